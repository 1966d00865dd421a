/*
 * Gives the item its silence type once the base is constructed, and builds a source that gets only
 * the ID of the target device; the region devices go unused.
 */
#include "Playlist/Items/InfiniteSilencePlaylistItem.h"

#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Playlist/Sources/InfiniteSilenceAudioSource.h"

void TInfiniteSilencePlaylistItem::AfterConstruction() {
    TPlayablePlaylistItem::AfterConstruction();
    fItemType = TPlaylistItemType::pitSilence;
}

IAudioSourcePtr TInfiniteSilencePlaylistItem::BuildSource(const IPlaybackDevicePtr& iDevice,
                                                          const IPlaybackDeviceListPtr&) {
    return CreateObject<TInfiniteSilenceAudioSource>(fInstance, SelfItem(), TargetDevice(iDevice).GetID());
}
