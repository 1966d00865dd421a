#include "modules/BassAudio/Devices/BassNativeDirectPlaybackDevice.h"

#include "modules/BassAudio/Devices/BassSpeakers.h"

#include <algorithm>

namespace {

// Pair 0 is the card's first channels (one on a mono card); pair n its channels 2n-1, 2n.
int PairOffset(int iSpeakers) {
    return iSpeakers == 0 ? 0 : 2 * (iSpeakers - 1);
}

int PairChannels(int iSpeakers, int iSpeakerCount) {
    return iSpeakers == 0 ? std::clamp(iSpeakerCount, 1, 2) : 2;
}

} // namespace

TBassNativeDirectPlaybackDevice::TBassNativeDirectPlaybackDevice(
    IInstanceDataPtr iInstance, std::shared_ptr<TBassNativePhysicalPlaybackDevice> iPhysicalDevice,
    int iSpeakers)
    : TBassMixerPlaybackDevice(
          iInstance, iPhysicalDevice, 0, PairOffset(iSpeakers),
          PairChannels(iSpeakers, iPhysicalDevice->GetSpeakerCount()), 1, QStringLiteral("BASS"),
          QStringLiteral("BASS:%1:%2").arg(iPhysicalDevice->GetDeviceIndex()).arg(iSpeakers),
          QStringLiteral("%1: %2 - %3")
              .arg(NativeDeviceKind(), iPhysicalDevice->GetDeviceName(), SpeakerName(iSpeakers)),
          QString()),
      fPhysicalDevice(std::move(iPhysicalDevice)), fSpeakers(iSpeakers) {}

IAudioSourcePtr TBassNativeDirectPlaybackDevice::BuildFileSource(const IPlaylistItemPtr& iItem,
                                                                 const QString& iFilename) {
    fPhysicalDevice->UseBufferSize(fPhysicalDevice->GetBufferSize());
    return TBassMixerPlaybackDevice::BuildFileSource(iItem, iFilename);
}

IAudioSourcePtr TBassNativeDirectPlaybackDevice::BuildFileDataSource(const IPlaylistItemPtr& iItem,
                                                                     const IFileDataPtr& iData) {
    fPhysicalDevice->UseBufferSize(fPhysicalDevice->GetBufferSize());
    return TBassMixerPlaybackDevice::BuildFileDataSource(iItem, iData);
}
