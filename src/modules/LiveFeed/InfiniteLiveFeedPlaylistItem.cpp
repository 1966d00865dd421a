/*
 * Builds the source of a live input without an end, passing on what BuildLiveFeedSource returns.
 */
#include "modules/LiveFeed/InfiniteLiveFeedPlaylistItem.h"

#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"

IAudioSourcePtr TInfiniteLiveFeedPlaylistItem::BuildSource(const IPlaybackDevicePtr& iDevice,
                                                           const IPlaybackDeviceListPtr&) {
    QString recordDevice;
    TTimeValue delay = 0;
    {
        // Device and delay are copied under one lock, which is released before the source is
        // built.
        TReadLocker lock(*this);
        recordDevice = fRecordDevice;
        delay = fDelay;
    }
    return BuildLiveFeedSource(TargetDevice(iDevice), fInstance, SelfItem(), recordDevice, delay);
}
