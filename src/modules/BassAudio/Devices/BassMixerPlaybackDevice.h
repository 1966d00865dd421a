#pragma once

#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "modules/BassAudio/Devices/BasePlaybackDevice.h"

// A logical output on a channel range of a physical device's mixer. It opens its range (a
// mixer of its own inside the parent's) for the first hold and frees it after the last;
// every source built on it holds one through its own view of the range's mixer, so that
// each source's activity reaches the physical device. With the option boPitching its file
// sources can change tempo and pitch.
class TBassMixerPlaybackDevice : public TBasePlaybackDevice,
                                 public virtual IBassMixerPlaybackDevice,
                                 public virtual IPlaybackDeviceAccess {
    ONDALIS_OBJECT(TBassMixerPlaybackDevice, TBasePlaybackDevice)
public:
    // iChannelCount must be a multiple of iRegionCount.
    TBassMixerPlaybackDevice(IInstanceDataPtr iInstance, IBassMixerProviderPtr iParentDevice,
                             int iParentSubDevice, int iChannelOffset, int iChannelCount, int iRegionCount,
                             QString iDeviceClass, QString iID, QString iDisplayName, QString iSummary);

    QString GetID() override { return fID; }
    QString GetDisplayName() override { return fDisplayName; }
    QString GetSummary() override { return fSummary; }
    QString GetDeviceClass() override { return fDeviceClass; }
    TPlaybackDeviceCapabilities GetCapabilities() override;
    bool IsMuted() override;

    IAudioSourcePtr BuildFileSource(const IPlaylistItemPtr& iItem, const QString& iFilename) override;
    IAudioSourcePtr BuildFileDataSource(const IPlaylistItemPtr& iItem, const IFileDataPtr& iData) override;
    // The stream of the URL's shared download.
    IAudioSourcePtr BuildNetworkStreamSource(const IPlaylistItemPtr& iItem, const QString& iURL,
                                             TTimeValue iDelay, int iTimeout) override;
    // The input through a client stream of its own, taken with the default recording
    // pre-buffer; "The record device is not compatible with this output device" for any
    // other input.
    IAudioSourcePtr BuildRecordDeviceSource(const IPlaylistItemPtr& iItem,
                                            const IRecordDevicePtr& iRecordDevice, TTimeValue iDelay,
                                            int iTimeout) override;
    // The source of a container: its entries of iRegions on the output's first region.
    IMultiAudioSourcePtr BuildMultiSource(const IPlaylistItemPtr& iItem, const IMultiPlaylistPtr& iItems,
                                          const TByteSet& iRegions, bool iFailsafe) override;
    // Every region of the layout, each on its own channels; only with two regions or more.
    IMultiAudioSourcePtr BuildMultiRegionSource(const IPlaylistItemPtr& iItem,
                                                const IMultiPlaylistPtr& iItems, bool iFailsafe) override;

    // Sub-device 0 only. Opens the range for the view's lifetime.
    IBassMixerPtr GetMixer(int iSubDevice) override;

    // Under the update lock; the sub-device is not used.
    TMixerStreamPtr AcquirePlaybackDevice(int iSubDevice) override;
    void ReleasePlaybackDevice(int iSubDevice) override;
    // The meter of the range, the same one until the output closes; empty while it is closed.
    ILevelInfoPtr GetPlaybackLevelInfo(int iSubDevice) override;

protected:
    IInterfacePtr CreateLocker() override;

private:
    const IBassMixerProviderPtr fParentDevice;
    const int fParentSubDevice;
    const int fChannelOffset;
    const int fChannelCount;
    const int fRegionCount;
    const QString fDeviceClass;
    const QString fID;
    const QString fDisplayName;
    const QString fSummary;
    IBassMixerPtr fParentMixer;
    TMixerStreamPtr fMixerChannel;
    IBassMixerPtr fMixerInterface;
    int fMixerUseCount = 0;
    ILevelInfoPtr fLevelInfo;
    IBassManagerPtr fManager;
};
