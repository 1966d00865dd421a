#pragma once

#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Routines/ProgressIndicator.h"

#include <QStringList>

#include <memory>
#include <vector>

class IDBConnection;
using IDBConnectionPtr = std::shared_ptr<IDBConnection>;

// The files of a contents import and how they are read: files whose names tell the day (or
// the day and hour) they hold, read by one importer.
struct TPlaylistContentsSource {
    QStringList Filenames;
    IPlaylistImporterPtr Importer;
    TPlaylistImportStyle Style = TPlaylistImportStyle::isDay;
    // How a day's file is cut into its hours.
    TPlaylistSplitMode HourSplitMode = TPlaylistSplitMode::smAutomatic;
    QString HourSplitParameter;
};

// Reads every file into hour playlists whose base time is their slot: one per hour file,
// the 24 hours of a day's file (an hour the file does not hold is empty). Every name is
// dated before the first file is read, so an undatable name ("Cannot determine date/time
// from filename: %s") or block files ("Block-level import is not supported.") give nothing.
// iProgress gets the number of files and steps once per file; a cancel raises EAbort.
std::vector<IPlaylistPtr> ReadPlaylistContents(const TPlaylistContentsSource& iSource,
                                               const IDBConnectionPtr& iDatabase,
                                               const IProgressIndicatorPtr& iProgress);

// Saves every playlist into iSubPlaylist at the slot of its base time, in order; iProgress
// gets the number of playlists, steps once per playlist and is stopped also when a save
// fails, which ends the run. oSaved counts the playlists saved, whatever happened.
void SavePlaylistContents(const IDBConnectionPtr& iDatabase, const std::vector<IPlaylistPtr>& iPlaylists,
                          int iSubPlaylist, const IProgressIndicatorPtr& iProgress, int& oSaved);
