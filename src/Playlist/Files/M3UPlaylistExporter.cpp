/*
 * Writes a playlist as M3U text, with "#Ondalis" directives for what plain M3U cannot express.
 * SavePlaylist creates the list of lines and saves it; SaveAsM3UData appends one playlist's items
 * and calls itself for the content of containers. Nested content therefore lands in the same list,
 * between its BEGIN and END lines.
 */
#include "Playlist/Files/M3UPlaylistExporter.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/CommandPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/TextRoutines.h"
#include "Playlist/Items/StreamPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <cmath>

namespace {

// Cuts off the fraction, so 59.9 becomes 59; the EXTINF length below is rounded up instead.
qint64 WholeSeconds(TTimeValue iSeconds) {
    return static_cast<qint64>(std::trunc(iSeconds));
}

} // namespace

void TBaseM3UPlaylistExporter::SavePlaylist(const IPlaylistPtr& iPlaylist, const QString& iFilename,
                                            const IProgressIndicatorPtr&) {
    const IStringsPtr lines = fInstance->GetFactory().CreateStrings();
    // Written here and not in SaveAsM3UData, which runs again for each container and would repeat
    // the header.
    if (fExtM3U)
        lines->Add(QStringLiteral("#EXTM3U"));
    SaveAsM3UData(iPlaylist, lines);
    lines->SaveToFile(iFilename);
}

void TBaseM3UPlaylistExporter::SaveAsM3UData(const IPlaylistPtr& iPlaylist, const IStringsPtr& ioLines) {
    // Each level of the recursion locks its own playlist while the outer ones stay locked.
    TUpdateObject::TReadLocker lock(*iPlaylist);
    for (int i = 0; i < iPlaylist->GetCount(); ++i) {
        const IPlaylistItemPtr item = iPlaylist->GetItem(i);
        if (const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(item)) {
            if (fExtM3U) {
                const TTimeValue cueOut = file->GetCuePosition(TCuePositionType::ptCueOut);
                // A cue-out of 0 counts as not set, and the file's duration is used. A cue-out at
                // 214.2 gives "#EXTINF:215,".
                const TTimeValue length = cueOut != 0 ? cueOut : file->GetDuration();
                ioLines->Add(QStringLiteral("#EXTINF:%1,%2")
                                 .arg(static_cast<qint64>(std::ceil(length)))
                                 .arg(ArtistTitleCaption(file->GetTitle(), file->GetArtist())));
            }
            ioLines->Add(file->GetFilename());
        } else if (std::dynamic_pointer_cast<IBreakPlaylistItem>(item)) {
            ioLines->Add(QStringLiteral("#Ondalis BREAK %1").arg(item->GetTitle()));
        } else if (std::dynamic_pointer_cast<IDummyPlaylistItem>(item)) {
            // The duration comes first because the importer reads the first word after DUMMY as
            // such: 30.7 seconds and the title "News" give "#Ondalis DUMMY 30 News".
            ioLines->Add(QStringLiteral("#Ondalis DUMMY %1 %2")
                             .arg(WholeSeconds(item->GetDuration()))
                             .arg(item->GetTitle()));
        } else if (const auto command = std::dynamic_pointer_cast<ICommandPlaylistItem>(item)) {
            ioLines->Add(
                QStringLiteral("#Ondalis COMMAND [%1] %2").arg(item->GetTitle(), command->GetCommand()));
        } else if (std::dynamic_pointer_cast<ISilencePlaylistItem>(item)) {
            ioLines->Add(QStringLiteral("#Ondalis SILENCE %1 %2")
                             .arg(WholeSeconds(item->GetDuration()))
                             .arg(item->GetTitle()));
        } else if (const auto stream = std::dynamic_pointer_cast<TStreamPlaylistItem>(item)) {
            // The brackets set the title apart from the URL, as a title may itself contain blanks.
            ioLines->Add(QStringLiteral("#Ondalis STREAM %1 [%2] %3")
                             .arg(WholeSeconds(item->GetDuration()))
                             .arg(item->GetTitle(), stream->GetURL()));
        } else if (const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(item)) {
            // Region containers are tested before plain ones, so an item that offers both
            // interfaces keeps its regions.
            ioLines->Add(QStringLiteral("#Ondalis BEGINREGIONCONTAINER %1").arg(item->GetTitle()));
            // The counter is an int on purpose: an 8-bit one would wrap from 255 to 0 and the loop
            // would not end.
            for (int region = 1; region <= 255; ++region) {
                const auto number = static_cast<std::uint8_t>(region);
                // Empty regions are left out; the number in BEGINREGION keeps the others in their
                // place.
                if (!regions->HasContent(number))
                    continue;
                ioLines->Add(QStringLiteral("#Ondalis BEGINREGION %1").arg(region));
                SaveAsM3UData(regions->GetContent(number), ioLines);
                ioLines->Add(QStringLiteral("#Ondalis ENDREGION"));
            }
            ioLines->Add(QStringLiteral("#Ondalis ENDREGIONCONTAINER"));
        } else if (const auto container = std::dynamic_pointer_cast<IContainerPlaylistItem>(item)) {
            ioLines->Add(QStringLiteral("#Ondalis BEGINCONTAINER %1").arg(item->GetTitle()));
            SaveAsM3UData(container->GetPlaylist(), ioLines);
            ioLines->Add(QStringLiteral("#Ondalis ENDCONTAINER"));
        }
    }
}
