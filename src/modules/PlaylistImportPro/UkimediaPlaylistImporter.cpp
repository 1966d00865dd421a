/*
 * Turns lines of comma text into scheduled items, using the minute of the start time as the block
 * number. Both filters are applied before the item is looked up.
 */
#include "modules/PlaylistImportPro/UkimediaPlaylistImporter.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Playlist/Model/Playlist.h"

#include <QRegularExpression>

void TUkimediaPlaylistImporter::ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int iHour,
                                          int iBlock, const IDatabasePtr& iReferenceDatabase,
                                          const IProgressIndicatorPtr&) {
    // Anchored at both ends, so a time with seconds is rejected.
    static const QRegularExpression cStart(QStringLiteral("^(\\d\\d):(\\d\\d)$"));
    TStringsAdapter fields;
    fields.SetCommaText(iLine);
    // Six fields are required although just the first and third are read.
    if (fields.GetCount() < 6)
        throw EInvalidLine();
    const QRegularExpressionMatch start = cStart.match(fields.GetItem(0));
    if (!start.hasMatch())
        throw EInvalidLine();
    const int hour = start.captured(1).toInt();
    const int minute = start.captured(2).toInt();
    if ((iHour != -1 && hour != iHour) || (iBlock != -1 && minute != iBlock))
        return;
    const IPlaylistItemPtr item = ScheduledItem(fields.GetItem(2), iReferenceDatabase);
    // The start is a day fraction: 06:30 gives 0.25 + 0.0208 = 0.2708.
    MarkStart(item, hour, minute, iHour, hour / 24.0 + minute / 1440.0);
    iPlaylist->Add(item);
}
