#pragma once

#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "Classes/Object/UpdateObject.h"
#include "modules/BassASIO/BassASIOPhysicalDeviceInterface.h"
#include "Platform/Sound/Devices/JackClient.h"
#include "Platform/Sound/Devices/JackDevice.h"
#include "Platform/Sound/Devices/JackInput.h"
#include "Platform/Sound/Render/SplitStream.h"

#include <functional>
#include <thread>
#include <vector>

// A JACK server in place of a multi-channel driver. Its physical playback ports are the
// device's output channels and its capture ports the input channels; every output group is a
// logical output on one mixer, whose channel k plays on the k-th enabled port, and every input
// group a logical input on one recording, whose channel k records the k-th enabled capture
// port. All output groups share one JACK client ("ondalis") and all input groups another
// ("ondalis-in"; a JACK client's ports go one way), each with one port per enabled channel
// connected to its physical port; both are opened for the first user of either direction and
// closed after the last. When the server shuts a client down, that is written to the system
// log; the groups stay silent until their last user has let go, and the next opening
// connects afresh.
//
// Logical IDs: "ASIO:<server>:<channels from 1 joined by "/">", settings in category "bass",
// section "ASIO Device <server>": both keep naming the same ports across starts, whatever
// order the servers are found in.
class TBassASIOPhysicalDevice : public TUpdateObject,
                                public virtual IBassASIOPhysicalDevice,
                                public virtual IBassMixerProvider,
                                public virtual IPlaybackDeviceAccess,
                                public virtual IRecordDeviceAccess {
    ONDALIS_OBJECT(TBassASIOPhysicalDevice, TUpdateObject)
public:
    // iServer empty: the default server. Reads the settings and registers the logical
    // outputs in the instance's playback device list; failures go to the system log.
    // Unless ignored, the server is asked for its ports, not opened.
    TBassASIOPhysicalDevice(IInstanceDataPtr iInstance, int iDeviceIndex, QString iServer);
    ~TBassASIOPhysicalDevice() override;

    int GetDeviceIndex() override { return fDeviceIndex; }
    QString GetDeviceName() override { return fDeviceName; }
    QString GetServerName() override;
    QString GetSummary() override;
    int GetSampleRate() override { return GetLocked(fSampleRate); }
    void SetSampleRate(int iValue) override { SetLocked(fSampleRate, iValue); }
    int GetBufferSize() override { return GetLocked(fBufferSize); }
    void SetBufferSize(int iValue) override { SetLocked(fBufferSize, iValue); }
    TBassASIODeviceOptions GetOptions() override { return GetLocked(fOptions); }
    void SetOptions(TBassASIODeviceOptions iValue) override { SetLocked(fOptions, iValue); }
    QString GetOutputChannelGroups() override { return GetLocked(fOutputChannelGroups); }
    void SetOutputChannelGroups(const QString& iValue) override { SetLocked(fOutputChannelGroups, iValue); }
    QString GetInputChannelGroups() override { return GetLocked(fInputChannelGroups); }
    void SetInputChannelGroups(const QString& iValue) override { SetLocked(fInputChannelGroups, iValue); }
    IStringsPtr GetOutputChannelNames() override;
    IStringsPtr GetInputChannelNames() override;
    void Acquire() override;
    void Release() override;

    // Sub-device 0: the outputs.
    IBassMixerPtr GetMixer(int iSubDevice) override;
    bool IsMixerMuted(int) override { return false; }
    TMixerStreamPtr AcquirePlaybackDevice(int iSubDevice) override;
    void ReleasePlaybackDevice(int iSubDevice) override;
    // Empty while the client is closed.
    ILevelInfoPtr GetPlaybackLevelInfo(int iSubDevice) override;

    // Sub-device 1: the inputs. The recording is handed out as a split that the logical
    // inputs' client streams are siblings of.
    TSoundChannelPtr AcquireRecordDevice(int iSubDevice) override;
    void ReleaseRecordDevice(int iSubDevice) override;
    // Empty while the client is closed.
    ILevelInfoPtr GetRecordLevelInfo(int iSubDevice) override;

    // The server's name as the configuration section and the IDs use it.
    static QString ConfigSectionName(const QString& iServerName);

    // What the server tells when asked now, open or not: its physical ports and the rate
    // and period of its clients. Raises EBassAudio when no server answers.
    struct TServerInfo {
        int Outputs = 0;
        int Inputs = 0;
        TJackClient::TServerFormat Format;
    };
    TServerInfo ReadServerInfo();

protected:
    void AfterConstruction() override;

private:
    void Create();
    void Open();
    void Close();
    // Publishes the logical devices of one direction's groups.
    template <class TLogical, class TParent>
    void AddGroups(const std::vector<std::vector<int>>& iGroups, const std::vector<QString>& iNames,
                   const QString& iSummary, const std::shared_ptr<TParent>& iParent);
    // iWait blocks until the server shut the client down (true: iMessage goes to the system
    // log) or it was closed; the copy of it that the thread keeps holds the client while it waits.
    void WatchShutdown(const std::function<bool()>& iWait, const QString& iMessage);

    const int fDeviceIndex;
    const QString fServer;
    QString fDeviceName;
    int fSampleRate = 44100;
    int fBufferSize = 0;
    // What the server runs at, which is what the outputs and inputs get: the configured rate
    // and buffer size do not reach JACK. Known once the device is created.
    TJackClient::TServerFormat fServerFormat;
    TBassASIODeviceOptions fOptions;
    QString fOutputChannelGroups;
    QString fInputChannelGroups;
    std::vector<QString> fOutputChannelNames;
    std::vector<QString> fInputChannelNames;
    std::vector<int> fEnabledOutputChannels;
    std::vector<int> fEnabledInputChannels;
    int fUseCount = 0;
    TJackDevicePtr fDevice;
    IBassMixerPtr fMixerInterface;
    ILevelInfoPtr fPlaybackLevelInfo;
    TJackInputPtr fInput;
    TSplitStreamPtr fRecording; // of fInput's channel
    ILevelInfoPtr fRecordLevelInfo;
    std::vector<std::thread> fShutdownWatches;
};
