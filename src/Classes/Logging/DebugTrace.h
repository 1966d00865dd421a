#pragma once

#include <QLoggingCategory>
#include <QString>

// The debug trace: the sink of diagnostic lines of the dispatcher and the queues.
// It goes to the Qt logging category "ondalis.trace", which is silent unless enabled
// (QT_LOGGING_RULES="ondalis.trace.debug=true"); nothing in the system relies on it.
Q_DECLARE_LOGGING_CATEGORY(lcOndalisTrace)

void Trace(const QString& iText);
// printf-style formatting (%s takes UTF-8 text, e.g. qUtf8Printable).
void TraceFmt(const char* iFormat, ...) __attribute__((format(printf, 1, 2)));
