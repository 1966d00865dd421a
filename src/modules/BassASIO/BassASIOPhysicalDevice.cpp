#include "modules/BassASIO/BassASIOPhysicalDevice.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/DebugTrace.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassASIO/ChannelGroups.h"
#include "modules/BassAudio/BassAudioError.h"
#include "modules/BassAudio/BassLevelInfo.h"
#include "modules/BassAudio/BassMixer.h"
#include "modules/BassAudio/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/PlaybackDeviceAccessLocker.h"

#include <QStringList>

#include <pthread.h>

namespace {

const QString cCategory = QStringLiteral("bass");
const QString cDeviceClass = QStringLiteral("ASIO");
// One client name for every group of a server: the groups share its ports.
const QString cClientName = QStringLiteral("ondalis");
// After every other effect of the mixer, so that it reads what leaves it.
constexpr int cLevelInfoPriority = -999;

QString ServerName(const QString& iServer) {
    return iServer.isEmpty() ? QStringLiteral("default") : iServer;
}

IStringsPtr ToStrings(const std::vector<QString>& iNames) {
    IStringsPtr list = std::make_shared<TStringsAdapter>();
    for (const QString& name : iNames)
        list->Add(name);
    return list;
}

} // namespace

TBassASIOPhysicalDevice::TBassASIOPhysicalDevice(IInstanceDataPtr iInstance, int iDeviceIndex,
                                                 QString iServer)
    : TUpdateObject(iInstance), fDeviceIndex(iDeviceIndex), fServer(std::move(iServer)) {
    const QString section = ConfigSectionName(ServerName(fServer));
    IConfigurationPtr config = fInstance->GetConfig();
    fSampleRate = config->ReadInteger(cCategory, section, QStringLiteral("Samplerate"), 44100);
    fBufferSize = config->ReadInteger(cCategory, section, QStringLiteral("BufferSize"), 0);
    fOptions = ReadOnOffSet(*config, cCategory, section,
                            TBassASIODeviceOptions{TBassASIODeviceOption::badoSampleFloat});
    fOutputChannelGroups =
        config->ReadString(cCategory, section, QStringLiteral("OutputChannelGroups"), QString());
    fInputChannelGroups =
        config->ReadString(cCategory, section, QStringLiteral("InputChannelGroups"), QString());
    fDeviceName = QStringLiteral("JACK ") + ServerName(fServer);
}

// The logical devices hold this one: they are made once it is owned.
void TBassASIOPhysicalDevice::AfterConstruction() {
    TUpdateObject::AfterConstruction();
    if (fOptions.Contains(TBassASIODeviceOption::badoIgnoreDevice)) {
        fDeviceName += QLatin1Char(' ') + Translate("(ignored)");
        return;
    }
    try {
        Create();
    } catch (const std::exception& error) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                          Translate("Error initializing ASIO device %1: %2")
                                              .arg(fDeviceIndex)
                                              .arg(ExceptionMessage(error)));
    }
}

TBassASIOPhysicalDevice::~TBassASIOPhysicalDevice() {
    if (fUseCount > 0)
        Close();
}

QString TBassASIOPhysicalDevice::ConfigSectionName(const QString& iServerName) {
    return QStringLiteral("ASIO Device %1").arg(iServerName);
}

QString TBassASIOPhysicalDevice::GetServerName() {
    return ServerName(fServer);
}

void TBassASIOPhysicalDevice::Create() {
    Trace(QStringLiteral("Trying physical ASIO device: %1, %2").arg(fDeviceName, ServerName(fServer)));
    fOutputChannelNames = BassCheck(QStringLiteral("jack_get_ports"),
                                    [&] { return TJackClient::PhysicalPorts(fServer, false); });
    fInputChannelNames = BassCheck(QStringLiteral("jack_get_ports"),
                                   [&] { return TJackClient::PhysicalPorts(fServer, true); });
    Trace(QStringLiteral("Found physical ASIO device: %1, %2 outputs, %3 inputs")
              .arg(fDeviceName)
              .arg(fOutputChannelNames.size())
              .arg(fInputChannelNames.size()));

    const TChannelGroups outputs = BuildChannelGroups(fOutputChannelGroups, int(fOutputChannelNames.size()),
                                                      QStringLiteral("output"), fEnabledOutputChannels);
    const QString summary = GetSummary();
    auto self = std::dynamic_pointer_cast<IBassMixerProvider>(shared_from_this());
    int offset = 0;
    for (const TChannelGroup& group : outputs) {
        QStringList channels;
        QStringList names;
        for (const int channel : group) {
            channels << QString::number(channel + 1);
            names << fOutputChannelNames[size_t(channel)];
        }
        const QString id =
            QStringLiteral("ASIO:%1:%2").arg(ServerName(fServer), channels.join(QLatin1Char('/')));
        const QString name =
            QStringLiteral("ASIO: %1 (%2)").arg(fDeviceName, names.join(QStringLiteral(", ")));
        fInstance->GetPlaybackDevices()->Add(CreateObject<TBassMixerPlaybackDevice>(
            fInstance, self, 0, offset, int(group.size()), 1, cDeviceClass, id, name, summary));
        offset += int(group.size());
    }
    // The inputs' groups are checked as the outputs' are; record devices on them come with
    // the record device base.
    BuildChannelGroups(fInputChannelGroups, int(fInputChannelNames.size()), QStringLiteral("input"),
                       fEnabledInputChannels);
}

QString TBassASIOPhysicalDevice::GetSummary() {
    TReadLocker lock(*this);
    return QStringLiteral("%1, SampleRate=%2, Channels=%3, BufferSize=%4, Options=%5")
        .arg(fDeviceName)
        .arg(fSampleRate)
        .arg(fOutputChannelNames.size())
        .arg(fBufferSize)
        .arg(TEnum<TBassASIODeviceOption>::SetToText(fOptions));
}

IStringsPtr TBassASIOPhysicalDevice::GetOutputChannelNames() {
    TReadLocker lock(*this);
    return ToStrings(fOutputChannelNames);
}

IStringsPtr TBassASIOPhysicalDevice::GetInputChannelNames() {
    TReadLocker lock(*this);
    return ToStrings(fInputChannelNames);
}

void TBassASIOPhysicalDevice::Acquire() {
    TUpdateLocker lock(*this);
    if (fUseCount == 0)
        Open();
    ++fUseCount;
}

void TBassASIOPhysicalDevice::Release() {
    TUpdateLocker lock(*this);
    Check(fUseCount > 0, "Assertion failure");
    if (--fUseCount == 0)
        Close();
}

void TBassASIOPhysicalDevice::Open() {
    Check(!fEnabledOutputChannels.empty(), "Assertion failure");
    const int channels = int(fEnabledOutputChannels.size());
    TJackDevicePtr device = BassCheck(QStringLiteral("jack_client_open"),
                                      [&] { return TJackDevice::Open(cClientName, channels, fServer); });
    try {
        for (size_t k = 0; k < fEnabledOutputChannels.size(); ++k) {
            const QString port = fOutputChannelNames[size_t(fEnabledOutputChannels[k])];
            BassCheck(QStringLiteral("jack_connect(%1)").arg(port), [&] { device->Connect(k, port); });
        }
        fMixerInterface = CreateObject<TBassMixer>(fInstance, device->Mixer(), 1);
    } catch (...) {
        fMixerInterface.reset();
        device->Close();
        throw;
    }
    fDevice = device;
    fShutdownWatch = std::thread(&TBassASIOPhysicalDevice::WatchShutdown, this, std::move(device));
}

void TBassASIOPhysicalDevice::Close() {
    fPlaybackLevelInfo.reset();
    fMixerInterface.reset();
    if (fDevice)
        fDevice->Close();
    if (fShutdownWatch.joinable())
        fShutdownWatch.join();
    fDevice.reset();
}

// Its own thread while the client is open: the server's notice may not do the program's work.
void TBassASIOPhysicalDevice::WatchShutdown(const TJackDevicePtr& iDevice) {
    pthread_setname_np(pthread_self(), "JackShutdown");
    if (!iDevice->WaitForShutdown())
        return;
    fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                      Translate("ASIO device %1: the JACK server shut its client down; its "
                                                "outputs play again once they are reopened")
                                          .arg(fDeviceName));
}

TMixerStreamPtr TBassASIOPhysicalDevice::AcquirePlaybackDevice(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    Acquire();
    return fDevice->Mixer();
}

void TBassASIOPhysicalDevice::ReleasePlaybackDevice(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    Release();
}

ILevelInfoPtr TBassASIOPhysicalDevice::GetPlaybackLevelInfo(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    if (!fPlaybackLevelInfo && fDevice)
        fPlaybackLevelInfo = CreateObject<TBassLevelInfo>(fInstance, fDevice->Mixer(), cLevelInfoPriority);
    return fPlaybackLevelInfo;
}

IBassMixerPtr TBassASIOPhysicalDevice::GetMixer(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    auto locker = std::make_shared<TPlaybackDeviceAccessLocker>(
        std::dynamic_pointer_cast<IPlaybackDeviceAccess>(shared_from_this()), 0);
    return CreateObject<TBassSlaveMixer>(fInstance, fMixerInterface, std::move(locker));
}
