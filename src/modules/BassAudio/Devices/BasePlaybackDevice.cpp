/*
 * Supplies what outputs have in common: a hold on the device that survives a failed opening, and
 * sources that carry others along. GetLocker wraps the overridable CreateLocker, so a device only
 * has to open itself and may throw.
 */
#include "modules/BassAudio/Devices/BasePlaybackDevice.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Sources/SlaveAudioSource.h"

namespace {

// What a device gives when it holds nothing open.
class TEmptyLocker final : public IInterface {};

} // namespace

IInterfacePtr TBasePlaybackDevice::CreateLocker() {
    return std::make_shared<TEmptyLocker>();
}

// CreateLocker runs under the read lock. Its standard exceptions end here as a log entry, and the
// caller still gets an object rather than null.
IInterfacePtr TBasePlaybackDevice::GetLocker() {
    TReadLocker lock(*this);
    try {
        return CreateLocker();
    } catch (const std::exception& error) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            Translate("Error opening audio device %1: %2").arg(GetDisplayName(), ExceptionMessage(error)));
        return std::make_shared<TEmptyLocker>();
    }
}

IAudioSourcePtr TBasePlaybackDevice::BuildSlaveSource(const IPlaylistItemPtr& iItem,
                                                      const std::vector<IAudioSourcePtr>& iSlaves,
                                                      TTimeValue iDuration) {
    // The source carries this device's ID along with the item, the duration and the slaves.
    return CreateObject<TSlaveAudioSource>(fInstance, iItem, GetID(), iDuration, iSlaves);
}

IMultiAudioSourcePtr TBasePlaybackDevice::BuildMultiRegionSource(const IPlaylistItemPtr&,
                                                                 const IMultiPlaylistPtr&, bool) {
    // Throws rather than returning null; an output with several regions has to override it.
    throw EMessage(QStringLiteral("Not supported."));
}
