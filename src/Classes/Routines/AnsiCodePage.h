#pragma once

#include <QByteArray>
#include <QString>

// The system's 8-bit code page (Windows-1252), in which other systems' text files and
// older configuration texts are written.

// Characters that the code page cannot hold become "?".
QByteArray StringToAnsi(const QString& iText);
// The five bytes that the code page leaves undefined read as the control characters of the
// same code, as Windows reads them.
QString AnsiToString(const QByteArray& iBytes);
