/*
 * Reads a playlist line by line, carrying the current hour and block in members from one line to
 * the next. ParseLine splits the line, updates the hour, applies the hour filter, handles block
 * lines, applies the block filter and then makes an item by line type. Lines must therefore be
 * parsed in file order.
 */
#include "modules/PlaylistImportPro/TPIPlaylistImporter.h"

#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "modules/PlaylistImportPro/NamedFileItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QRegularExpression>

#include <optional>

// An empty line gives one empty field, and a trailing delimiter adds an empty last one.
QStringList TTPIPlaylistImporter::SplitStrict(const QString& iLine, QChar iDelimiter) {
    QStringList result;
    qsizetype i = 0;
    const qsizetype length = iLine.size();
    for (;;) {
        QString field;
        if (i < length && iLine[i] == QLatin1Char('"')) {
            ++i;
            // Delimiters inside quotes are kept. A quote that is not closed takes the rest of the
            // line.
            while (i < length) {
                if (iLine[i] == QLatin1Char('"')) {
                    // Two quotes in a row stand for one, so "a""b" in quotes reads as a"b.
                    if (i + 1 < length && iLine[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += iLine[i++];
            }
        }
        // Also collects text that follows a closing quote, up to the next delimiter.
        while (i < length && iLine[i] != iDelimiter)
            field += iLine[i++];
        result.append(field);
        if (i >= length)
            break;
        ++i;
    }
    return result;
}

namespace {

// Letters are case-sensitive. No value means that the line leaves the item's own timing alone.
std::optional<TTiming> TimingOf(const QString& iLetter) {
    if (iLetter == QStringLiteral("N"))
        return TTiming::timNormal;
    if (iLetter == QStringLiteral("H"))
        return TTiming::timHard;
    if (iLetter == QStringLiteral("S"))
        return TTiming::timSoft;
    if (iLetter == QStringLiteral("B"))
        return TTiming::timBacktimed;
    if (iLetter == QStringLiteral("E"))
        return TTiming::timExcluded;
    return std::nullopt;
}

} // namespace

void TTPIPlaylistImporter::ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int iHour,
                                     int iBlock, const IDatabasePtr& iReferenceDatabase,
                                     const IProgressIndicatorPtr&) {
    static const QRegularExpression cTime(QStringLiteral("^(\\d\\d):(\\d\\d)(:(\\d\\d))?"));
    // One tab anywhere makes tab the delimiter, and commas then count as text.
    QStringList fields =
        SplitStrict(iLine, iLine.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(','));
    // Short lines are padded so that the four fields below can be read by index.
    while (fields.size() < 4)
        fields.append(QString());

    std::optional<TDateTime> time;
    const QRegularExpressionMatch start = cTime.match(fields[0]);
    if (start.hasMatch()) {
        const int hour = start.captured(1).toInt();
        // A fraction of a day: "06:30" gives 0.25 + 0.0208 = 0.2708. Absent seconds capture as
        // empty text and count as 0.
        time = hour / 24.0 + start.captured(2).toInt() / 1440.0 + start.captured(4).toInt() / 86400.0;
        // Stored before the filter, so lines without a time belong to the hour of the last timed
        // line.
        fCurrentHour = hour;
    }
    if (iHour != -1 && fCurrentHour != iHour)
        return;
    const std::optional<TTiming> timing = TimingOf(fields[1]);
    const bool fixed = timing == TTiming::timHard || timing == TTiming::timSoft;
    if (fixed && !time)
        throw EInvalidLine(QStringLiteral("Start time must be given if timing is H or S"));

    const QString& type = fields[2];
    // Block lines come before the block filter because they move the block it tests. A number sets
    // the block; otherwise it goes up by one, or starts at 1 while there is no content. After "5",
    // an unnumbered line gives 6.
    if (type == QStringLiteral("B")) {
        bool isNumber = false;
        const int number = fields[3].toInt(&isNumber);
        if (isNumber)
            fCurrentBlock = number;
        else
            fCurrentBlock = fHaveContent ? fCurrentBlock + 1 : 1;
        fHaveContent = true;
        return;
    }
    if (iBlock != -1 && fCurrentBlock != iBlock)
        return;

    IPlaylistItemPtr item;
    if (type == QStringLiteral("D")) {
        const auto dummy = CreateObject<TDummyPlaylistItem>(fInstance);
        dummy->SetTitle(fields[3]);
        item = dummy;
    } else if (type == QStringLiteral("E")) {
        const QString id = fields[3].trimmed();
        if (id.isEmpty())
            throw EInvalidLine(QStringLiteral("ID field missing"));
        item = CreateItemByExternalID(id);
    } else if (type == QStringLiteral("F")) {
        item = NamedFileItem(fInstance, fields[3], TFileImportTasks::All(), fCurrentFilename);
    } else if (type == QStringLiteral("I")) {
        const QString id = fields[3].trimmed();
        if (id.isEmpty())
            throw EInvalidLine(QStringLiteral("ID field missing"));
        if (!iReferenceDatabase)
            throw EInvalidLine(QStringLiteral("Line type I requires a working database connection"));
        item = iReferenceDatabase->CreatePlaylistItem(id);
    } else if (type == QStringLiteral("R")) {
        return;
    } else {
        throw EInvalidLine(QStringLiteral("Unsupported line type: %1").arg(type));
    }
    // A lookup that yields no item drops the line without an error.
    if (!item)
        return;

    // A fixed timing has a time here, as lines without one were rejected above.
    if (timing) {
        item->SetTiming(*timing);
        if (fixed)
            item->SetFixTime(*time);
        item->SetCustomized(true);
    }
    // Marked with the hour, not the exact time, which only fixed items carry.
    MarkStart(item, fCurrentHour, -1, iHour, fCurrentHour / 24.0);
    iPlaylist->Add(item);
}
