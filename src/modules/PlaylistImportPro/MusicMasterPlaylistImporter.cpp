/*
 * Turns each line of a day file into a scheduled item, placed by its hour alone. Malformed lines
 * raise EInvalidLine.
 */
#include "modules/PlaylistImportPro/MusicMasterPlaylistImporter.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Playlist/Model/Playlist.h"

#include <QRegularExpression>

void TMusicMasterPlaylistImporter::ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int iHour,
                                             int, const IDatabasePtr& iReferenceDatabase,
                                             const IProgressIndicatorPtr&) {
    // Minutes must be present but are not captured; text after them is accepted.
    static const QRegularExpression cStart(QStringLiteral("^(\\d\\d):\\d\\d"));
    TStringsAdapter fields;
    fields.SetCommaText(iLine);
    if (fields.GetCount() < 2)
        throw EInvalidLine();
    const QRegularExpressionMatch start = cStart.match(fields.GetItem(0));
    if (!start.hasMatch())
        throw EInvalidLine();
    const int hour = start.captured(1).toInt();
    // -1 means the whole day. Returning here spares other hours the item lookup.
    if (iHour != -1 && hour != iHour)
        return;
    const IPlaylistItemPtr item = ScheduledItem(fields.GetItem(1), iReferenceDatabase);
    // The start is a fraction of a day: hour 6 gives 0.25.
    MarkStart(item, hour, -1, iHour, hour / 24.0);
    iPlaylist->Add(item);
}
