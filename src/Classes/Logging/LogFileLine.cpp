/*
 * Formats system log lines and writes single lines to text files. The file is opened and closed
 * again for each line, so no handle stays open between calls.
 */
#include "Classes/Logging/LogFileLine.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/TextRoutines.h"

#include <QFile>

void WriteLogFileLine(const QString& iFilename, const QString& iLine, bool iOverwrite) {
    QFile file(iFilename);
    // Truncate also covers the missing file, which opening for writing creates.
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (!iOverwrite && file.exists() ? QIODevice::Append : QIODevice::Truncate);
    if (!file.open(mode))
        throw EOSError(int(file.error()), QStringLiteral("Cannot open %1: %2").arg(iFilename, file.errorString()));
    // One line whatever its texts hold; tabs separate fields.
    const QByteArray bytes = StringToAnsi(EscapeControlCharacters(iLine, u"\t") + QStringLiteral("\r\n"));
    // Flushing here makes a full disk show up as a failed write, because close() reports no
    // result.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    // Read before close(), which can clear the error text.
    const QString error = file.errorString();
    file.close();
    if (!written)
        throw EOSError(int(QFileDevice::WriteError), QStringLiteral("Cannot write %1: %2").arg(iFilename, error));
}

QString SystemLogFileLine(TDateTime iTime, TLogCategory iCategory, const QString& iMessage) {
    // Quoted separators: the pattern's ":" stands for the locale's time separator.
    return FormatDateTime(QStringLiteral("yyyy'-'mm'-'dd hh':'nn':'ss"), iTime) + QLatin1Char('\t') +
           TEnum<TLogCategory>::ToCaption(iCategory) + QLatin1Char('\t') + EscapeControlCharacters(iMessage);
}
