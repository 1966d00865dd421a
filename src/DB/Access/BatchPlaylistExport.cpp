/*
 * Plans a batch export as a list of slots and file names, then carries that list out. The first
 * function checks its input and builds the names without using the database or the exporter, and
 * its result can be handed unchanged to the second. The second loads, stamps and saves one
 * playlist per entry, in list order.
 */
#include "DB/Access/BatchPlaylistExport.h"

#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Model/Playlist.h"

#include <cmath>

std::vector<TBatchExportFile> BatchExportFiles(const IInstanceDataPtr& iInstance, const QString& iFolder,
                                               const QString& iFormat, const QString& iExtension,
                                               TDateTime iFirstDay, TDateTime iLastDay,
                                               const std::set<int>& iHours) {
    if (iFolder.isEmpty())
        throw EMessage(Translate("Please choose an output folder."));
    if (iFormat.isEmpty())
        throw EMessage(Translate("Please enter a filename format."));
    if (iHours.empty())
        throw EMessage(Translate("Please select at least one hour."));
    std::vector<TBatchExportFile> result;
    const double from = std::floor(iFirstDay);
    // The end is exclusive: midnight after the last day, so equal first and last days still yield
    // hours 0 to 23. The loop's 1e-9 margin keeps rounding from admitting that midnight too.
    const double to = std::floor(iLastDay) + 1;
    const QString folder = IncludeTrailingDelimiter(iFolder);
    // Whole hours counted from the first day, so that sums of fractions cannot drift.
    for (int hour = 0; from + hour / 24.0 < to - 1e-9; ++hour) {
        // The remainder is the hour of the day because counting starts at midnight: hour 26 is
        // 02:00 on the second day.
        if (!iHours.contains(hour % 24))
            continue;
        const TDateTime slot = from + hour / 24.0;
        // Item fields and run-time data cannot bring a separator into the name.
        result.push_back({slot, folder +
                                    ExpandVariables(iFormat, iInstance, nullptr, QString(), slot, 0,
                                                    TExpansionTarget::etFileName) +
                                    iExtension});
    }
    return result;
}

void RunBatchExport(const IDatabasePtr& iDatabase, const IPlaylistExporterPtr& iExporter, int iSubPlaylist,
                    const std::vector<TBatchExportFile>& iFiles, const IProgressIndicatorPtr& iProgress) {
    for (const TBatchExportFile& file : iFiles) {
        if (iProgress && iProgress->WasCanceled())
            return;
        if (iProgress) {
            iProgress->SetCurrentItem(file.Filename);
            iProgress->StepIt();
        }
        const IPlaylistPtr playlist = iDatabase->GetPlaylist(file.Slot, iSubPlaylist);
        playlist->SetBaseTime(file.Slot);
        iExporter->SavePlaylist(playlist, file.Filename, nullptr);
    }
}
