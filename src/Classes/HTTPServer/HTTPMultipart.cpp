/*
 * Splits a multipart/form-data body into parts without loading it whole. ParseMultipart walks from
 * delimiter to delimiter and records for each part its names, type, and the offset and length of
 * its content in the body. Contents stay in the device; PartContent later fetches a short one, and
 * needs the same body that was parsed.
 */
#include "Classes/HTTPServer/HTTPMultipart.h"

#include "Classes/Object/Exceptions.h"

#include <QRegularExpression>

namespace {

// A part's own header lines, and a text part read into memory, at most.
constexpr qint64 cMaxPartHeader = qint64{16} * 1024;
constexpr qint64 cBlock = qint64{1024} * 1024;

[[noreturn]] void Broken() {
    throw EMessage(QStringLiteral("Invalid multipart body"));
}

// Where iNeedle first starts at or after iFrom, or -1.
qint64 Find(QIODevice& iBody, const QByteArray& iNeedle, qint64 iFrom, qint64 iWithin = -1) {
    // The body offset of the window's first byte; carried holds the bytes already read from there
    // on.
    qint64 position = iFrom;
    QByteArray carried;
    while (iWithin < 0 || position - iFrom < iWithin) {
        if (!iBody.seek(position + carried.size()))
            return -1;
        const QByteArray block = iBody.read(cBlock);
        if (block.isEmpty())
            return -1;
        const QByteArray window = carried + block;
        if (const qsizetype at = window.indexOf(iNeedle); at >= 0)
            return position + at;
        // Keeps one byte less than the needle, so a match split between two blocks is still found:
        // for a 6-byte needle the last 5 bytes are searched again with the next block.
        const qsizetype keep = std::min<qsizetype>(window.size(), iNeedle.size() - 1);
        position += window.size() - keep;
        carried = window.right(keep);
    }
    return -1;
}

QByteArray Read(QIODevice& iBody, qint64 iOffset, qint64 iLength) {
    if (!iBody.seek(iOffset))
        Broken();
    // Near the end of the body this may return fewer bytes than asked for, so callers compare or
    // check the result.
    return iBody.read(iLength);
}

std::string Attribute(const QString& iHeader, const QString& iName) {
    // The name must follow the start or a semicolon, so looking for "name" does not hit the end of
    // "filename". The value is either quoted, where semicolons may occur, or runs to the next
    // semicolon.
    const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*%1=(?:\"((?:[^\"\\\\]|\\\\.)*)\"|([^;]*))")
                                         .arg(QRegularExpression::escape(iName)),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(iHeader);
    if (!match.hasMatch())
        return {};
    // Testing the capture's position rather than its text tells an empty quoted value from an
    // unquoted one.
    QString value = match.capturedStart(1) >= 0 ? match.captured(1) : match.captured(2).trimmed();
    value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return value.toStdString();
}

} // namespace

std::vector<THTTPPart> ParseMultipart(QIODevice& iBody, const std::string& iContentType) {
    const QString type = QString::fromStdString(iContentType);
    if (type.section(QLatin1Char(';'), 0, 0)
            .trimmed()
            .compare(QLatin1String("multipart/form-data"), Qt::CaseInsensitive) != 0)
        Broken();
    const std::string boundary = Attribute(type.section(QLatin1Char(';'), 1), QStringLiteral("boundary"));
    if (boundary.empty() || boundary.size() > 200)
        Broken();
    const QByteArray delimiter = "--" + QByteArray::fromStdString(boundary);
    // The line break before a delimiter belongs to the delimiter, so it is searched for with it
    // and not counted as content.
    const QByteArray next = "\r\n" + delimiter;

    std::vector<THTTPPart> parts;
    // The first delimiter may open the body, so it is searched for without a line break; whatever
    // precedes it is skipped.
    qint64 at = Find(iBody, delimiter, 0, cMaxPartHeader);
    if (at < 0)
        Broken();
    at += delimiter.size();
    for (;;) {
        // Here at stands just behind a delimiter: "--" ends the body, a line break starts another
        // part, and anything else is an error.
        const QByteArray after = Read(iBody, at, 2);
        if (after == "--")
            return parts;
        if (after != "\r\n")
            Broken();
        const qint64 headerStart = at + 2;
        const qint64 headerEnd = Find(iBody, "\r\n\r\n", headerStart, cMaxPartHeader);
        if (headerEnd < 0)
            Broken();
        THTTPPart part;
        for (const QByteArray& line : Read(iBody, headerStart, headerEnd - headerStart).split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            const QString name = text.section(QLatin1Char(':'), 0, 0).trimmed();
            const QString value = text.section(QLatin1Char(':'), 1).trimmed();
            if (name.compare(QLatin1String("Content-Disposition"), Qt::CaseInsensitive) == 0) {
                part.Name = Attribute(value, QStringLiteral("name"));
                part.Filename = Attribute(value, QStringLiteral("filename"));
            } else if (name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0) {
                part.ContentType = value.toStdString();
            }
        }
        // Skips the four bytes of the blank line. If the next delimiter's line break follows
        // directly, Length is 0 and the part is empty.
        part.Offset = headerEnd + 4;
        const qint64 end = Find(iBody, next, part.Offset);
        if (end < 0)
            Broken();
        part.Length = end - part.Offset;
        parts.push_back(std::move(part));
        at = end + next.size();
    }
}

QByteArray PartContent(QIODevice& iBody, const THTTPPart& iPart) {
    // The length is checked before reading, so an oversized field never gets into memory.
    if (iPart.Length > cMaxPartHeader)
        throw EMessage(QStringLiteral("A text field of the upload is too long"));
    return Read(iBody, iPart.Offset, iPart.Length);
}
