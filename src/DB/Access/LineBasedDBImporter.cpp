/*
 * Reads another system's text file and hands it record by record to ParseLine, which fills the
 * lists of new and modified items. For a format that refuses damaged files, ReadExchangeFile
 * checks the encoding and the end of the whole text before the first ParseLine; other formats take
 * the lines as ReadTextFileLines returns them. ScanQuotedFields tells when a quoted field holds a
 * line break, so that the record runs on into the next line.
 */
#include "DB/Access/LineBasedDBImporter.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/Translation.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace {

// Line numbers count from 1. The message is filled in last, so that a "%1" inside it stays as it
// is.
EMessage LineError(int iLine, const QString& iMessage) {
    return EMessage(Translate("Line %1: %2").arg(iLine).arg(iMessage));
}

// Where each line of the bytes begins; a line ends at LF, CR LF or CR.
std::vector<qsizetype> LineStarts(const QByteArray& iBytes, qsizetype iFrom) {
    // For the bytes a CR LF b CR c the result is 0, 3, 5. A break at the very end adds a start
    // equal to the size, which gives an empty last line.
    std::vector<qsizetype> result{iFrom};
    for (qsizetype i = iFrom; i < iBytes.size(); ++i) {
        // Steps onto the LF, so that the pair counts as one break.
        if (iBytes[i] == '\r' && i + 1 < iBytes.size() && iBytes[i + 1] == '\n')
            ++i;
        if (iBytes[i] == '\r' || iBytes[i] == '\n')
            result.push_back(i + 1);
    }
    return result;
}

} // namespace

// A quote opens a quoted field only as the field's first character. In 5" mix,"a the first quote
// is plain text, while the second opens a field that is never closed, so EndsInsideQuotes is true.
TQuotedFieldScan ScanQuotedFields(const QString& iRecord) {
    TQuotedFieldScan result;
    bool fieldStart = true;
    for (qsizetype i = 0; i < iRecord.size(); ++i) {
        const QChar c = iRecord[i];
        if (result.EndsInsideQuotes) {
            if (c == QLatin1Char('"')) {
                // A doubled quote is a quote within the field: "a""b" closes only at its last
                // character.
                if (i + 1 < iRecord.size() && iRecord[i + 1] == QLatin1Char('"'))
                    ++i;
                else
                    result.EndsInsideQuotes = false;
            }
            continue;
        }
        if (c == QLatin1Char(',') || c == QLatin1Char('\t')) {
            // Tabs inside quotes never get here, so only those that separate fields count.
            result.HasTabOutsideQuotes = result.HasTabOutsideQuotes || c == QLatin1Char('\t');
            fieldStart = true;
            continue;
        }
        if (fieldStart && c == QLatin1Char('"'))
            result.EndsInsideQuotes = true;
        fieldStart = false;
    }
    return result;
}

std::vector<TExchangeFileLine> ReadExchangeFile(const QString& iFilename, const QString& iEncoding,
                                                bool iQuotedLineBreaks) {
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(iFilename, file.errorString()));
    const QByteArray bytes = file.readAll();
    qsizetype start = 0;
    std::optional<QStringConverter::Encoding> unicode;
    // A byte-order mark overrules iEncoding; start skips it, so that it does not become part of
    // the first field.
    if (bytes.startsWith("\xef\xbb\xbf")) {
        unicode = QStringConverter::Utf8;
        start = 3;
    } else if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        unicode = bytes.startsWith("\xff\xfe") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        start = 2;
    }
    const QString encoding = unicode ? QString() : iEncoding;
    // Tried once up front, so that an unknown name raises its own error instead of one about a
    // line.
    if (!unicode && !encoding.isEmpty() && !QStringDecoder(encoding.toUtf8().constData()).isValid())
        throw Exception(QStringLiteral("Unknown text encoding: %1").arg(encoding));
    const auto notInEncoding = [&](int iLine) {
        return LineError(iLine, Translate("The text is not in the encoding of the file (%1).")
                                    .arg(unicode              ? QStringLiteral("Unicode")
                                         : encoding.isEmpty() ? QStringLiteral("Windows-1252")
                                                              : encoding));
    };

    // The text line by line with the break that ends each; UTF-16 is decoded whole, since
    // its line ends are two bytes.
    QStringList lines, breaks;
    if (unicode && *unicode != QStringConverter::Utf8) {
        QStringDecoder decoder(*unicode);
        const QString text = decoder.decode(bytes.mid(start));
        // Splits at LF and moves a CR before it into the break, so that a record joined later gets
        // the break back as it stood.
        lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString lineBreak = i + 1 < lines.size() ? QStringLiteral("\n") : QString();
            if (lines[i].endsWith(QLatin1Char('\r'))) {
                lines[i].chop(1);
                lineBreak.prepend(QLatin1Char('\r'));
            }
            breaks.append(lineBreak);
            // The decoder tells only that something failed somewhere, so the replacement character
            // finds the line; in text decoded without error it is an ordinary character. A NUL is
            // refused either way.
            if ((decoder.hasError() && lines[i].contains(QChar::ReplacementCharacter)) ||
                lines[i].contains(QChar(0)))
                throw notInEncoding(int(i + 1));
        }
        // An error that no line shows is reported for the last one.
        if (decoder.hasError())
            throw notInEncoding(int(lines.size()));
    } else {
        // UTF-8 may be cut at these bytes before decoding, because CR and LF never occur inside a
        // multi-byte character.
        const std::vector<qsizetype> starts = LineStarts(bytes, start);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
            QByteArray chunk = bytes.mid(starts[i], end - starts[i]);
            QString lineBreak;
            // Takes the LF, then the CR; prepending restores their order.
            while (chunk.endsWith('\n') || chunk.endsWith('\r')) {
                lineBreak.prepend(QLatin1Char(chunk.back()));
                chunk.chop(1);
            }
            breaks.append(lineBreak);
            // UTF-16 without its mark usually shows itself by such bytes.
            if (chunk.contains('\0'))
                throw notInEncoding(int(i + 1));
            QString line;
            if (unicode || !encoding.isEmpty()) {
                // A new decoder for each line, so that hasError speaks of this line alone.
                QStringDecoder decoder = unicode ? QStringDecoder(QStringConverter::Utf8)
                                                 : QStringDecoder(encoding.toUtf8().constData());
                line = decoder.decode(chunk);
                if (decoder.hasError())
                    throw notInEncoding(int(i + 1));
            } else {
                line = AnsiToString(chunk);
            }
            lines.append(line);
        }
    }
    // The text after the last line end is a last line only when there is some.
    const bool endsWithBreak = lines.isEmpty() || lines.last().isEmpty();
    // "a" LF was split into "a" and an empty entry, of which "a" stays. An empty file ends up with
    // no lines and raises no error.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    std::vector<TExchangeFileLine> result;
    bool quoted = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (quoted)
            result.back().Text += breaks[i - 1] + line;
        else
            result.push_back({int(i + 1), line});
        // Scans the whole record so far, since whether a quote opens or closes depends on the
        // lines before.
        quoted = iQuotedLineBreaks && ScanQuotedFields(result.back().Text).EndsInsideQuotes;
    }
    // A last line without a line end, or a quote still open, counts as a truncated file; the
    // number given is that of the record's first line.
    if (!endsWithBreak || quoted)
        throw LineError(result.empty() ? 1 : result.back().Number,
                        Translate("The file ends inside this line: it is cut off."));
    return result;
}

void TLineBasedDBImporter::ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                                      const IProgressIndicatorPtr& iProgressIndicator,
                                      std::vector<IPlaylistItemPtr>& oNewItems,
                                      std::vector<IPlaylistItemPtr>& oModifiedItems) {
    const IProgressIndicatorPtr progress =
        iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    const bool strict = RefusesDamagedFiles();
    std::vector<TExchangeFileLine> lines;
    if (strict) {
        lines = ReadExchangeFile(iFilename, GetEncoding(), QuotedLineBreaks());
    } else {
        const QStringList text = ReadTextFileLines(iFilename, GetEncoding());
        for (qsizetype i = 0; i < text.size(); ++i)
            lines.push_back({int(i + 1), text[i]});
    }
    // Collected apart from the caller's lists, so that a failure or a cancel leaves those
    // untouched.
    std::vector<IPlaylistItemPtr> added, modified;
    {
        // Counts records: one that spans three lines is a single step.
        progress->SetMax(int(lines.size()));
        progress->StartProgress();
        struct TStop {
            IProgressIndicator& fProgress;
            ~TStop() { fProgress.StopProgress(); }
        } stop{*progress};
        for (const TExchangeFileLine& line : lines) {
            progress->StepIt();
            QString message;
            try {
                message = ParseLine(iConnection, line.Text, added, modified);
            } catch (const Exception& e) {
                // Without strict reading the exception goes on unchanged; otherwise a new one puts
                // the number of the record's first line before its message.
                if (!strict)
                    throw;
                throw LineError(line.Number, e.Message());
            }
            progress->SetCurrentItem(message);
            // Outside the try block, so that this EAbort reaches the caller without a line number.
            if (progress->WasCanceled())
                throw EAbort();
        }
    }
    // Added behind what the lists already hold, so that several files can be gathered in the same
    // ones.
    oNewItems.insert(oNewItems.end(), added.begin(), added.end());
    oModifiedItems.insert(oModifiedItems.end(), modified.begin(), modified.end());
}
