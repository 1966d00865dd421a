/*
 * Finds a time and an ID in each line and adds the scheduled item at the start of that hour.
 */
#include "modules/PlaylistImportPro/PowergoldPlaylistImporter.h"

#include "Playlist/Model/Playlist.h"

#include <QRegularExpression>

void TPowergoldPlaylistImporter::ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int iHour,
                                           int, const IDatabasePtr& iReferenceDatabase,
                                           const IProgressIndicatorPtr&) {
    // Not anchored, so leading text is skipped: "x 14:05:30 00123" gives hour 14 and ID "00123",
    // zeros included.
    static const QRegularExpression cEntry(QStringLiteral("(\\d\\d):\\d\\d:\\d\\d\\s+(\\d+)"));
    const QRegularExpressionMatch entry = cEntry.match(iLine);
    if (!entry.hasMatch())
        throw EInvalidLine();
    const int hour = entry.captured(1).toInt();
    // -1 lets every hour through.
    if (iHour != -1 && hour != iHour)
        return;
    const IPlaylistItemPtr item = ScheduledItem(entry.captured(2), iReferenceDatabase);
    MarkStart(item, hour, -1, iHour, hour / 24.0);
    iPlaylist->Add(item);
}
