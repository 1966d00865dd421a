#include "DB/Access/PlaylistContentsImport.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "DB/Access/DBConnection.h"
#include "Playlist/Model/Playlist.h"

std::vector<IPlaylistPtr> ReadPlaylistContents(const TPlaylistContentsSource& iSource,
                                               const IDBConnectionPtr& iDatabase,
                                               const IProgressIndicatorPtr& iProgress) {
    if (iSource.Style == TPlaylistImportStyle::isBlock)
        throw EMessage(Translate("Block-level import is not supported."));
    if (!iSource.Importer)
        throw EMessage(Translate("Invalid file format."));
    // A file that cannot be placed stops the import before any file is read, so that an
    // operator mending the name starts again from a clean run.
    std::vector<TDateTime> slots;
    for (const QString& filename : iSource.Filenames) {
        TDateTime slot = 0;
        int block = 0;
        if (!iSource.Importer->FilenameToSlot(filename, iSource.Style, slot, block))
            throw EMessage(Translate("Cannot determine date/time from filename: %1").arg(filename));
        slots.push_back(slot);
    }
    const IProgressIndicatorPtr progress =
        iProgress ? iProgress : std::make_shared<TDummyProgressIndicator>();
    progress->SetMax(iSource.Filenames.size());
    std::vector<IPlaylistPtr> result;
    for (qsizetype i = 0; i < iSource.Filenames.size(); ++i) {
        if (progress->WasCanceled())
            throw EAbort();
        const QString& filename = iSource.Filenames[i];
        const TDateTime slot = slots[std::size_t(i)];
        progress->SetCurrentItem(filename);
        const IProgressIndicatorPtr sub = progress->CreateSubIndicator();
        if (iSource.Style == TPlaylistImportStyle::isHour) {
            const IPlaylistPtr playlist = iSource.Importer->LoadPlaylist(filename, iDatabase, sub);
            // The name tells the hour: what the file itself says of its start does not move it.
            playlist->SetBaseTime(slot);
            result.push_back(playlist);
        } else {
            for (int hour = 0; hour < 24; ++hour) {
                const IPlaylistPtr playlist = iSource.Importer->LoadPlaylistHour(
                    filename, hour, iSource.HourSplitMode, iSource.HourSplitParameter, iDatabase, sub);
                playlist->SetBaseTime(slot + hour / 24.0);
                result.push_back(playlist);
            }
        }
        progress->StepIt();
    }
    return result;
}

void SavePlaylistContents(const IDBConnectionPtr& iDatabase, const std::vector<IPlaylistPtr>& iPlaylists,
                          int iSubPlaylist, const IProgressIndicatorPtr& iProgress, int& oSaved) {
    oSaved = 0;
    const IProgressIndicatorPtr progress =
        iProgress ? iProgress : std::make_shared<TDummyProgressIndicator>();
    progress->SetMax(std::int64_t(iPlaylists.size()));
    progress->StartProgress();
    try {
        for (const IPlaylistPtr& playlist : iPlaylists) {
            iDatabase->SavePlaylist(playlist->GetBaseTime(), iSubPlaylist, playlist);
            ++oSaved;
            progress->StepIt();
        }
    } catch (...) {
        progress->StopProgress();
        throw;
    }
    progress->StopProgress();
}
