#pragma once

#include <QByteArray>
#include <QString>

// The system's 8-bit code page (Windows-1252), in which texts for other programs and
// older stored values are written. A character the code page lacks becomes "?"; the
// five bytes it leaves undefined read as the control characters of the same code.
QByteArray StringToAnsi(const QString& iText);
QString AnsiToString(const QByteArray& iBytes);
