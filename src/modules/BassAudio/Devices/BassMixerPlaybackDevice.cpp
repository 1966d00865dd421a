/*
 * Implements an output that plays into a range of channels of another device's mixer, with no
 * hardware of its own. Each Build method first asks GetMixer(0) for a fresh view of the range.
 * That view carries a locker, whose hold keeps the range open as long as the view lives. The holds
 * are counted in fMixerUseCount: the first one builds the range mixer inside the parent's mixer,
 * and the last release takes it out again. The range's mixers, meter and count change together
 * under the object's update lock.
 */
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"

#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Analysis/BassLevelInfo.h"
#include "modules/BassAudio/Devices/PlaybackDeviceAccessLocker.h"
#include "modules/BassAudio/Mixing/BassMixer.h"
#include "modules/BassAudio/Mixing/ChannelRangeMixer.h"
#include "modules/BassAudio/Sources/BassFxMixCueableSource.h"
#include "modules/BassAudio/Sources/BassMultiAudioSource.h"
#include "modules/BassAudio/StreamData/BassHTTPStreamDataProvider.h"
#include "modules/BassAudio/StreamData/BassMixStreamDataSource.h"
#include "modules/BassAudio/StreamData/BassRecordStreamDataProvider.h"
#include "modules/BassAudio/StreamData/BassStreamData.h"

namespace {

// After every other effect of the range, so that it reads what leaves it.
constexpr int cLevelInfoPriority = -999;

} // namespace

TBassMixerPlaybackDevice::TBassMixerPlaybackDevice(IInstanceDataPtr iInstance,
                                                   IBassMixerProviderPtr iParentDevice, int iParentSubDevice,
                                                   int iChannelOffset, int iChannelCount, int iRegionCount,
                                                   QString iDeviceClass, QString iID, QString iDisplayName,
                                                   QString iSummary)
    : TBasePlaybackDevice(iInstance), fParentDevice(std::move(iParentDevice)),
      fParentSubDevice(iParentSubDevice), fChannelOffset(iChannelOffset), fChannelCount(iChannelCount),
      fRegionCount(iRegionCount), fDeviceClass(std::move(iDeviceClass)), fID(std::move(iID)),
      fDisplayName(std::move(iDisplayName)), fSummary(std::move(iSummary)) {
    // The members are tested because the parameters were moved from. The region count is tested
    // before the modulo, which would otherwise divide by zero. For example, 6 channels with 2
    // regions pass with 3 channels each, while 5 channels with 2 regions fail.
    Check(fParentDevice != nullptr && fRegionCount > 0 && fChannelCount % fRegionCount == 0,
          "Assertion failure");
    fManager = GetBassManager(iInstance);
}

// Two regions is the same limit that BuildMultiRegionSource checks, so the two must change
// together.
TPlaybackDeviceCapabilities TBassMixerPlaybackDevice::GetCapabilities() {
    return fRegionCount >= 2 ? TPlaybackDeviceCapabilities{TPlaybackDeviceCapability::pdcMultiRegion}
                             : TPlaybackDeviceCapabilities{};
}

// Asks the parent each time and keeps no copy, so the answer doesn't depend on whether the range
// is open.
bool TBassMixerPlaybackDevice::IsMuted() {
    return fParentDevice->IsMixerMuted(fParentSubDevice);
}

// shared_from_this needs the object to be owned by a shared_ptr already, so this can't be called
// from the constructor.
IInterfacePtr TBassMixerPlaybackDevice::CreateLocker() {
    return std::make_shared<TPlaybackDeviceAccessLocker>(
        std::dynamic_pointer_cast<IPlaybackDeviceAccess>(shared_from_this()), 0);
}

// Only the first hold builds anything; later ones raise the count and get the same channel. Each
// successful call needs one ReleasePlaybackDevice.
TMixerStreamPtr TBassMixerPlaybackDevice::AcquirePlaybackDevice(int) {
    TUpdateLocker lock(*this);
    if (!fMixerChannel) {
        IBassMixerPtr parent = fParentDevice->GetMixer(fParentSubDevice);
        Check(parent != nullptr, "Assertion failure");
        TMixerStreamPtr channel =
            CreateChannelRangeMixer(parent->GetChannel(), fChannelOffset, fChannelCount);
        try {
            // The new channel is already a source of the parent's mixer here. If the wrapper can't
            // be created, the channel must be taken out again, or the parent would keep a source
            // that this object no longer knows.
            fMixerInterface = CreateObject<TBassMixerWithParent>(fInstance, parent, channel, fRegionCount);
        } catch (...) {
            parent->GetChannel()->RemoveSource(channel);
            throw;
        }
        // Stored only once every step has succeeded. A failed open therefore leaves fMixerChannel
        // empty and the count unchanged, and the next call starts afresh.
        fParentMixer = std::move(parent);
        fMixerChannel = std::move(channel);
    }
    ++fMixerUseCount;
    return fMixerChannel;
}

// With two holds, the first release only lowers the count to 1; the second brings it to 0 and
// closes the range. A release without a hold fails the check before the count can go negative.
void TBassMixerPlaybackDevice::ReleasePlaybackDevice(int) {
    TUpdateLocker lock(*this);
    Check(fMixerUseCount > 0, "Assertion failure");
    if (--fMixerUseCount > 0)
        return;
    // The meter and the wrapper were both built on the channel, so they are let go before it
    // leaves the parent. fParentMixer goes last because RemoveSource is still called through it.
    fLevelInfo.reset();
    fMixerInterface.reset();
    fParentMixer->GetChannel()->RemoveSource(fMixerChannel);
    fMixerChannel.reset();
    fParentMixer.reset();
}

// Creates the meter at the first request while the range is open. Asking for it adds no hold, so a
// caller that polls the level doesn't keep the output open.
ILevelInfoPtr TBassMixerPlaybackDevice::GetPlaybackLevelInfo(int) {
    TUpdateLocker lock(*this);
    if (!fLevelInfo && fMixerChannel)
        fLevelInfo = CreateObject<TBassLevelInfo>(fInstance, fMixerChannel, cLevelInfoPriority);
    return fLevelInfo;
}

IBassMixerPtr TBassMixerPlaybackDevice::GetMixer(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    // The locker must come before the view: its hold opens the range and so fills fMixerInterface,
    // which is empty while the output is closed. Acquiring takes the update lock again inside this
    // one.
    IInterfacePtr locker = CreateLocker();
    return CreateObject<TBassSlaveMixer>(fInstance, fMixerInterface, std::move(locker));
}

IAudioSourcePtr TBassMixerPlaybackDevice::BuildFileSource(const IPlaylistItemPtr& iItem,
                                                          const QString& iFilename) {
    const IBassMixerPtr mixer = GetMixer(0);
    // The option is read for each source as it is built, and only decides the class; both classes
    // get the same arguments.
    if (fManager->GetOptions().Contains(TBassOption::boPitching))
        return CreateObject<TBassFxMixCueableSource>(fInstance, iItem, fID, iFilename, mixer);
    return CreateObject<TBassMixCueableSource>(fInstance, iItem, fID, iFilename, mixer);
}

// Makes the same choice as BuildFileSource, but from file data instead of a file name.
IAudioSourcePtr TBassMixerPlaybackDevice::BuildFileDataSource(const IPlaylistItemPtr& iItem,
                                                              const IFileDataPtr& iData) {
    const IBassMixerPtr mixer = GetMixer(0);
    if (fManager->GetOptions().Contains(TBassOption::boPitching))
        return CreateObject<TBassFxMixCueableSource>(fInstance, iItem, fID, iData, mixer);
    return CreateObject<TBassMixCueableSource>(fInstance, iItem, fID, iData, mixer);
}

IAudioSourcePtr TBassMixerPlaybackDevice::BuildNetworkStreamSource(const IPlaylistItemPtr& iItem,
                                                                   const QString& iURL, TTimeValue iDelay,
                                                                   int iTimeout) {
    const IBassMixerPtr mixer = GetMixer(0);
    // The timeout goes to the stream data, while the delay goes to the source that plays it.
    const IBassStreamDataPtr data =
        CreateObject<TBassStreamData>(fInstance, iTimeout, GetHTTPStreamDataProvider(fInstance, iURL));
    return CreateObject<TBassMixStreamDataSource>(fInstance, iItem, fID, data, iDelay, mixer);
}

IAudioSourcePtr TBassMixerPlaybackDevice::BuildRecordDeviceSource(const IPlaylistItemPtr& iItem,
                                                                  const IRecordDevicePtr& iRecordDevice,
                                                                  TTimeValue iDelay, int iTimeout) {
    // Tested before GetMixer, so that an input of another kind is refused without opening the
    // range.
    const auto input = std::dynamic_pointer_cast<IBassRecordDevice>(iRecordDevice);
    if (!input)
        throw EMessage(Translate("The record device is not compatible with this output device"));
    const IBassMixerPtr mixer = GetMixer(0);
    const auto provider = CreateObject<TBassRecordStreamDataProvider>(
        fInstance, fManager->GetDefaultRecordingPrebufferLength(), input);
    const IBassStreamDataPtr data = CreateObject<TBassStreamData>(fInstance, iTimeout, provider);
    return CreateObject<TBassMixStreamDataSource>(fInstance, iItem, fID, data, iDelay, mixer);
}

IMultiAudioSourcePtr TBassMixerPlaybackDevice::BuildMultiSource(const IPlaylistItemPtr& iItem,
                                                                const IMultiPlaylistPtr& iItems,
                                                                const TByteSet& iRegions, bool iFailsafe) {
    // The caller's region set is passed on as it is; it isn't compared with fRegionCount here.
    return CreateObject<TBassMultiAudioSource>(fInstance, iItem, fID, iItems, iRegions, GetMixer(0), 0,
                                               iFailsafe);
}

IMultiAudioSourcePtr TBassMixerPlaybackDevice::BuildMultiRegionSource(const IPlaylistItemPtr& iItem,
                                                                      const IMultiPlaylistPtr& iItems,
                                                                      bool iFailsafe) {
    Check(fRegionCount > 1, "Assertion failure");
    // set() turns on every bit, so entries of all region numbers are taken, without listing those
    // this output has.
    return CreateObject<TBassMultiAudioSource>(fInstance, iItem, fID, iItems, TByteSet().set(), GetMixer(0),
                                               0, iFailsafe);
}
