/*
 * Plays silence by giving the device generated file data as long as the item's duration, so that
 * the file source path serves it too.
 */
#include "Playlist/Items/SilencePlaylistItem.h"

#include "Classes/FileData/VirtualWAVFile.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Routines/Translation.h"

void TSilencePlaylistItem::AfterConstruction() {
    TCueablePlaylistItem::AfterConstruction();
    fItemType = TPlaylistItemType::pitSilence;
}

void TSilencePlaylistItem::DoConsistencyCheck(const IStringsPtr& ioProblems) {
    TCueablePlaylistItem::DoConsistencyCheck(ioProblems);
    // The negated comparison also reports a duration that is not a number, which a plain "<= 0"
    // would miss.
    if (!(fDuration > 0))
        ioProblems->Add(Translate("Duration should be greater than 0 seconds."));
}

IAudioSourcePtr TSilencePlaylistItem::BuildSource(const IPlaybackDevicePtr& iDevice,
                                                  const IPlaybackDeviceListPtr&) {
    // The file data holds whole frames for any duration, also beyond the 4 GB of a
    // plain RIFF header.
    const IFileDataPtr silence = CreateObject<TSilenceFileData>(fInstance, GetDuration());
    // The item passes itself along as the one the source belongs to.
    return TargetDevice(iDevice).BuildFileDataSource(SelfItem(), silence);
}
