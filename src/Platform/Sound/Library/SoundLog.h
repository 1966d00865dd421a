#pragma once

#include <QLoggingCategory>
#include <QString>

// Failures that the sound library lives through reach the program as warnings of the Qt logging
// category "ondalis.sound", one line each: a callback or user file procedure that threw, a
// decoder, tempo processor or encoder that stopped, a render thread without real-time
// scheduling. The program takes them in its message handler (qInstallMessageHandler), like
// every other line it logs; the library keeps no hook of its own. Never called on a rendering
// thread: a line allocates.
Q_DECLARE_LOGGING_CATEGORY(lcOndalisSound)

void ReportSoundFailure(const QString& iText);
// The text of the exception being handled; only inside a catch block.
QString CurrentExceptionText();
