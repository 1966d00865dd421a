/*
 * Expands the configured template once per playlist item, with the item's calculated start time
 * and duration, and saves the resulting lines as a text file.
 */
#include "Playlist/Files/CustomTextPlaylistExporter.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Object/Factory.h"
#include "Playlist/Model/Playlist.h"

void TCustomTextPlaylistExporter::SavePlaylist(const IPlaylistPtr& iPlaylist, const QString& iFilename,
                                               const IProgressIndicatorPtr&) {
    const QString format = fInstance->GetConfig()->ReadString(
        cMainCategory, QStringLiteral("CustomTextExport"), QStringLiteral("Format"), QString());
    const IStringsPtr lines = fInstance->GetFactory().CreateStrings();
    {
        // One lock spans the loop, so the count, the items and their start times come from the
        // same state of the playlist. The block ends before the file is written, so this lock is
        // not held during disk access.
        TUpdateObject::TReadLocker lock(*iPlaylist);
        for (int i = 0; i < iPlaylist->GetCount(); ++i) {
            const IPlaylistItemPtr item = iPlaylist->GetItem(i);
            // A value with a line break would split the item's line in two.
            lines->Add(ExpandVariables(format, fInstance, item, QString(),
                                       iPlaylist->GetStartTime(i, TStartTimeType::sttCalculated),
                                       item->GetDuration(), TExpansionTarget::etLine));
        }
    }
    lines->SaveToFile(iFilename);
}
