#include "Playlist/Items/AggregatedPlaylistItem.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Audio/MultiAudioSourceInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Model/Playlist.h"

#include <algorithm>

IMultiPlaylistPtr TAggregatedPlaylistItem::LayOut(const IPlaylistPtr& iBlacklist, int& oErrorCount) {
    TReadLocker lock(*this);
    return BuildMultiPlaylist(iBlacklist, oErrorCount);
}

// The content is laid out under the item's lock, but the inner sources are opened and the
// region sources built without it: opening a stream may wait long on the network, while
// the item, and the playlist whose lock it shares, must stay readable and editable; and a
// source reads its item under the item's lock, which comes after the source's own.
IAudioSourcePtr TAggregatedPlaylistItem::BuildSource(const IPlaybackDevicePtr& iDevice,
                                                     const IPlaybackDeviceListPtr& iRegionDevices) {
    IPlaybackDevice& device = TargetDevice(iDevice);
    const IPlaylistItemPtr self = SelfItem();
    const bool failsafeProbe = GetOptions().Contains(TPlaylistItemOption::pioFailsafeContainerPlayback);
    const IPlaylistPtr blacklist = CreateObject<TTemporaryPlaylist>(fInstance, false);

    int errors = 0;
    IMultiPlaylistPtr content = LayOut(nullptr, errors);
    // Released with the call, unplayed: they only show that each item opens.
    std::vector<IAudioSourcePtr> probes;
    for (int i = 0; i < content->GetCount(); ++i) {
        const IPlaylistItemPtr item = content->GetItem(i);
        try {
            const IAudioSourcePtr source = item->BuildSource(iDevice, iRegionDevices);
            item->SetDuration(source->GetDuration());
            probes.push_back(source);
        } catch (const Exception& error) {
            if (!failsafeProbe)
                throw;
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcWarning, Translate("Error opening %1: %2")
                                             .arg(NameWithoutUserInfo(item->GetSummary()), error.Message()));
            blacklist->Add(item);
        }
    }

    content = LayOut(blacklist, errors);
    if (content->GetCount() == 0)
        throw EMessage(Translate("Container is empty."));

    IAudioSourcePtr result;
    if (device.GetCapabilities().Contains(TPlaybackDeviceCapability::pdcMultiRegion)) {
        result = device.BuildMultiRegionSource(self, content, false);
    } else {
        const TByteSet regions = content->GetRegions();
        const bool failsafe = fInstance->GetOptions().Contains(TGlobalOption::goFailsafeContainers);
        const int regionDevices = iRegionDevices ? std::min(iRegionDevices->GetCount(), 255) : 0;
        std::vector<IAudioSourcePtr> sources;
        for (int region = 0; region <= regionDevices; ++region) {
            if (!regions.test(std::size_t(region)))
                continue;
            const IPlaybackDevicePtr target = region == 0 ? iDevice : iRegionDevices->GetItem(region - 1);
            TByteSet only;
            only.set(std::size_t(region));
            const IAudioSourcePtr source =
                TargetDevice(target).BuildMultiSource(self, content, only, failsafe);
            source->SetRegion(quint8(region));
            sources.push_back(source);
        }
        result = sources.size() == 1 ? sources.front()
                                     : device.BuildSlaveSource(self, sources, content->GetDuration());
    }
    if (blacklist->GetCount() > 0 || errors > 0) {
        TAudioSourceOptions options = result->GetOptions();
        options.Include(TAudioSourceOption::asoWarning);
        result->SetOptions(options);
    }
    return result;
}
