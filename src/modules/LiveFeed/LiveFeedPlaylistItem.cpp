/*
 * Resolves a record device ID to a device of the instance and asks the playback device for a
 * source of it. Both live feed items build their audio through this one function, so they share
 * its checks and its timeout.
 */
#include "modules/LiveFeed/LiveFeedPlaylistItem.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

namespace {

// Seconds an input may deliver nothing before its source ends.
constexpr int cRecordTimeout = 10;

} // namespace

IAudioSourcePtr BuildLiveFeedSource(IPlaybackDevice& iDevice, const IInstanceDataPtr& iInstance,
                                    const IPlaylistItemPtr& iItem, const QString& iRecordDevice,
                                    TTimeValue iDelay) {
    if (iRecordDevice.isEmpty())
        throw EMessage(Translate("Record device is not set."));
    const IRecordDeviceListPtr devices = iInstance->GetRecordDevices();
    // The ID is looked up at each build, since a device's index may differ from one list to
    // another.
    const int index = devices->IndexOfID(iRecordDevice);
    if (index < 0)
        throw EMessage(Translate("Invalid record device: %1").arg(iRecordDevice));
    return iDevice.BuildRecordDeviceSource(iItem, devices->GetItem(index), iDelay, cRecordTimeout);
}
