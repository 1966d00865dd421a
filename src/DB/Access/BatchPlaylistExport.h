#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/ProgressIndicator.h"

#include <set>
#include <vector>

class IDatabase;
using IDatabasePtr = std::shared_ptr<IDatabase>;

// One file of a batch export: the hour and the file it is written to.
struct TBatchExportFile {
    TDateTime Slot = 0;
    QString Filename;
};

// What a batch export writes: every ticked hour of the days iFirstDay to iLastDay
// (whole days), into iFolder under iFormat with its %-variables expanded for the hour,
// followed by iExtension (".m3u"). A last day before the first gives nothing. Raises the
// operator's message when the folder, the format or the hours are missing.
std::vector<TBatchExportFile> BatchExportFiles(const IInstanceDataPtr& iInstance, const QString& iFolder,
                                               const QString& iFormat, const QString& iExtension,
                                               TDateTime iFirstDay, TDateTime iLastDay,
                                               const std::set<int>& iHours);

// Writes the sub-playlist of every file's hour with the exporter, each with the hour as its
// base time; stops before the next file once iProgress is cancelled. iProgress steps once
// per file. Errors of the database or the exporter end the run and propagate.
void RunBatchExport(const IDatabasePtr& iDatabase, const IPlaylistExporterPtr& iExporter, int iSubPlaylist,
                    const std::vector<TBatchExportFile>& iFiles, const IProgressIndicatorPtr& iProgress);
