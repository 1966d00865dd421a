/*
 * Turns one schedule line into a playlist item, or into a dummy that carries the error text. A
 * malformed line raises to the caller, whereas a failure to find or create the item is caught,
 * recorded in fWarnings and still takes its place in the playlist. fLastHour carries the hour from
 * line to line, so the hourly fixed starts depend on the order in which lines arrive.
 */
#include "Playlist/Files/CSVPlaylistImporter.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Playlist/Items/PlaylistItemFromFile.h"
#include "Playlist/Model/Playlist.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

void TCSVPlaylistImporter::ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int iHour, int,
                                     const IDatabasePtr& iReferenceDatabase, const IProgressIndicatorPtr&) {
    // Two hour digits are required: "08:15:30" passes as hour 8, "8:15" does not.
    static const QRegularExpression cStart(QStringLiteral("^(\\d\\d):\\d\\d"));
    TStringsAdapter fields;
    fields.SetCommaText(iLine);
    if (fields.GetCount() < 2)
        throw EInvalidLine();
    const QRegularExpressionMatch start = cStart.match(fields.GetItem(0));
    if (!start.hasMatch())
        throw EInvalidLine();
    const int hour = start.captured(1).toInt();
    if (iHour != -1 && hour != iHour)
        return;
    const auto field = [&](int iIndex) {
        return iIndex < fields.GetCount() ? fields.GetItem(iIndex) : QString();
    };

    IPlaylistItemPtr item;
    try {
        if (!field(1).isEmpty()) {
            item = iReferenceDatabase->CreatePlaylistItem(field(1));
        } else if (!field(2).isEmpty()) {
            // External IDs are resolved by the music database's own connections, which are
            // not among the databases this layer knows.
            throw EMessage(QStringLiteral("Invalid database type for import by external ID"));
        } else if (!field(3).isEmpty()) {
            // A relative name is resolved against the process's current directory, not the folder
            // of the schedule.
            const QString filename = QDir::cleanPath(QDir::current().absoluteFilePath(field(3)));
            // A schedule that names itself would be read into itself without end.
            if (QFileInfo(filename).canonicalFilePath() == QFileInfo(fCurrentFilename).canonicalFilePath())
                throw EMessage(QStringLiteral("The playlist %1 includes itself").arg(filename));
            item = iReferenceDatabase->ReverseLookup(filename);
            if (!item)
                item = CreatePlaylistItemFromFile(fInstance, filename, TFileImportTasks::All(), nullptr);
        }
    } catch (const std::exception& e) {
        const QString message = ExceptionMessage(e);
        fWarnings->Add(message);
        item = ErrorDummy(message);
    }
    // With all three fields empty there is no item. fLastHour is left alone, so the next item of
    // that hour can still get the fixed start.
    if (!item)
        return;
    if (hour != fLastHour && iHour == -1) {
        item->SetTiming(TTiming::timHard);
        // A fraction of the day: hour 6 gives 0.25, also for a line at 06:10. Dividing by 24 as an
        // integer would give 0.
        item->SetFixTime(hour / 24.0);
        item->SetCustomized(true);
    }
    fLastHour = hour;
    iPlaylist->Add(item);
}
