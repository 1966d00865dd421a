/*
 * Checks and builds a live input that ends after the item's duration. BuildSource gets the endless
 * input from BuildLiveFeedSource and wraps it in a slave source of the same device, which carries
 * the duration.
 */
#include "modules/LiveFeed/FiniteLiveFeedPlaylistItem.h"

#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Routines/Translation.h"

void TFiniteLiveFeedPlaylistItem::DoConsistencyCheck(const IStringsPtr& ioProblems) {
    TCueablePlaylistItem::DoConsistencyCheck(ioProblems);
    if (!(fDuration > 0))
        ioProblems->Add(Translate("Duration should be greater than 0 seconds."));
}

IAudioSourcePtr TFiniteLiveFeedPlaylistItem::BuildSource(const IPlaybackDevicePtr& iDevice,
                                                         const IPlaybackDeviceListPtr&) {
    QString recordDevice;
    TTimeValue delay = 0;
    TTimeValue duration = 0;
    {
        // One lock covers all three reads, so the values belong together; it is released before
        // the device is asked to build anything.
        TReadLocker lock(*this);
        recordDevice = fRecordDevice;
        delay = fDelay;
        duration = fDuration;
    }
    IPlaybackDevice& device = TargetDevice(iDevice);
    const IPlaylistItemPtr self = SelfItem();
    const IAudioSourcePtr live = BuildLiveFeedSource(device, fInstance, self, recordDevice, delay);
    return device.BuildSlaveSource(self, {live}, duration);
}
