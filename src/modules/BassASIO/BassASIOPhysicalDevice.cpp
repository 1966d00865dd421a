/*
 * Turns one JACK server into logical playback and record devices, one for each configured channel
 * group. Construction reads the settings, then AfterConstruction asks the server for its ports and
 * adds the groups to the instance's device lists. The logical devices share one use count: the
 * first Acquire opens a client for each direction that has channels, and the last Release closes
 * them. Mixer, recording and level meters exist only between those two calls, and the object's
 * lock guards them.
 */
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
#include "modules/BassAudio/Analysis/BassLevelInfo.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Devices/BassRecordDevice.h"
#include "modules/BassAudio/Devices/LiveInputHelpers.h"
#include "modules/BassAudio/Devices/PlaybackDeviceAccessLocker.h"
#include "modules/BassAudio/Devices/RenderSchedulingReport.h"
#include "modules/BassAudio/Mixing/BassMixer.h"
#include "modules/BassAudio/Module/BassAudioError.h"

#include <QStringList>

#include <type_traits>

#include <pthread.h>

namespace {

const QString cCategory = QStringLiteral("bass");
const QString cDeviceClass = QStringLiteral("ASIO");
// One client name for every group of a server and direction: the groups share its ports.
const QString cClientName = QStringLiteral("ondalis");
const QString cInputClientName = QStringLiteral("ondalis-in");
// Sub-device numbers: the logical devices get them when they are made, and the access methods
// below check them, so a playback device can't reach the inputs or the other way round.
constexpr int cOutputs = 0;
constexpr int cInputs = 1;
// After every other effect of the mixer, so that it reads what leaves it.
constexpr int cLevelInfoPriority = -999;

// The fallback name serves for the configuration section, the device IDs and the texts. The JACK
// calls get fServer itself, unchanged.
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

// Only reads settings and does not contact the server. Whatever needs shared_from_this has to wait
// for AfterConstruction.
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
    // An ignored device stays in the module's list but is never asked for its ports and gets no
    // logical devices. The suffix on its name also shows in GetSummary.
    if (fOptions.Contains(TBassASIODeviceOption::badoIgnoreDevice)) {
        fDeviceName += QLatin1Char(' ') + Translate("(ignored)");
        return;
    }
    // A server that fails here costs only its own logical devices: the error is logged and
    // construction goes on, so the settings page can still list the device.
    try {
        Create();
    } catch (const std::exception& error) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                          Translate("Error initializing ASIO device %1: %2")
                                              .arg(fDeviceIndex)
                                              .arg(ExceptionMessage(error)));
    }
}

// A device still in use is closed here, because destroying a std::thread that has not been joined
// ends the program.
TBassASIOPhysicalDevice::~TBassASIOPhysicalDevice() {
    if (fUseCount > 0)
        Close();
}

QString TBassASIOPhysicalDevice::ConfigSectionName(const QString& iServerName) {
    return QStringLiteral("ASIO Device %1").arg(iServerName);
}

// Asks the server anew and returns the answer without touching the fields, so the names and format
// that Create stored stay as the open clients use them.
TBassASIOPhysicalDevice::TServerInfo TBassASIOPhysicalDevice::ReadServerInfo() {
    TServerInfo info;
    info.Outputs = int(BassCheck(QStringLiteral("jack_get_ports"), [&] {
                           return TJackClient::PhysicalPorts(fServer, false);
                       }).size());
    info.Inputs = int(BassCheck(QStringLiteral("jack_get_ports"), [&] {
                          return TJackClient::PhysicalPorts(fServer, true);
                      }).size());
    info.Format =
        BassCheck(QStringLiteral("jack_get_sample_rate"), [&] { return TJackClient::ServerFormat(fServer); });
    return info;
}

QString TBassASIOPhysicalDevice::GetServerName() {
    return ServerName(fServer);
}

void TBassASIOPhysicalDevice::Create() {
    Trace(QStringLiteral("Trying physical ASIO device: %1, %2").arg(fDeviceName, ServerName(fServer)));
    // The position of a port in these lists is its channel number: the groups and the enabled
    // channels index into them, so the order must stay as read for the device's whole life.
    fOutputChannelNames = BassCheck(QStringLiteral("jack_get_ports"),
                                    [&] { return TJackClient::PhysicalPorts(fServer, false); });
    fInputChannelNames = BassCheck(QStringLiteral("jack_get_ports"),
                                   [&] { return TJackClient::PhysicalPorts(fServer, true); });
    // Has to come before GetSummary below, which would otherwise report the configured rate and
    // buffer size instead of the server's.
    fServerFormat =
        BassCheck(QStringLiteral("jack_get_sample_rate"), [&] { return TJackClient::ServerFormat(fServer); });
    Trace(QStringLiteral("Found physical ASIO device: %1, %2 outputs, %3 inputs")
              .arg(fDeviceName)
              .arg(fOutputChannelNames.size())
              .arg(fInputChannelNames.size()));

    // BuildChannelGroups gets the group text and the number of ports, and also fills the list of
    // enabled channels from which Open later sizes and connects the client.
    const TChannelGroups outputs = BuildChannelGroups(fOutputChannelGroups, int(fOutputChannelNames.size()),
                                                      QStringLiteral("output"), fEnabledOutputChannels);
    const QString summary = GetSummary();
    AddGroups<TBassMixerPlaybackDevice>(outputs, fOutputChannelNames, summary,
                                        std::dynamic_pointer_cast<IBassMixerProvider>(shared_from_this()));
    const TChannelGroups inputs = BuildChannelGroups(fInputChannelGroups, int(fInputChannelNames.size()),
                                                     QStringLiteral("input"), fEnabledInputChannels);
    AddGroups<TBassRecordDevice>(inputs, fInputChannelNames, summary,
                                 std::dynamic_pointer_cast<IRecordDeviceAccess>(shared_from_this()));
}

// An output group and an input group of the same channels have the same ID, one in each list.
template <class TLogical, class TParent>
void TBassASIOPhysicalDevice::AddGroups(const std::vector<std::vector<int>>& iGroups,
                                        const std::vector<QString>& iNames, const QString& iSummary,
                                        const std::shared_ptr<TParent>& iParent) {
    // Where the group starts among the client's ports, not the server's. Groups of channels 0, 1
    // and 4, 5 get offsets 0 and 2, since the client has ports only for enabled channels. This
    // holds as long as the enabled list names the channels in the order of the groups.
    int offset = 0;
    for (const TChannelGroup& group : iGroups) {
        QStringList channels;
        QStringList names;
        for (const int channel : group) {
            channels << QString::number(channel + 1);
            names << iNames[size_t(channel)];
        }
        // Channels count from 1 in the ID: channels 0 and 1 of the server "default" give
        // "ASIO:default:1/2". The ID depends on the channels and not on the group's position, so
        // reordering the groups keeps it.
        const QString id =
            QStringLiteral("ASIO:%1:%2").arg(ServerName(fServer), channels.join(QLatin1Char('/')));
        const QString name =
            QStringLiteral("ASIO: %1 (%2)").arg(fDeviceName, names.join(QStringLiteral(", ")));
        if constexpr (std::is_same_v<TLogical, TBassRecordDevice>)
            // Not in slave mode: no split of the recording is drained for them, so every client
            // stream reads the recording as far as it needs.
            fInstance->GetRecordDevices()->Add(
                CreateObject<TBassRecordDevice>(fInstance, iSummary, name, id, cDeviceClass, false, 1,
                                                int(group.size()), offset, cInputs, iParent));
        else
            fInstance->GetPlaybackDevices()->Add(CreateObject<TBassMixerPlaybackDevice>(
                fInstance, iParent, cOutputs, offset, int(group.size()), 1, cDeviceClass, id, name,
                iSummary));
        offset += int(group.size());
    }
}

QString TBassASIOPhysicalDevice::GetSummary() {
    TReadLocker lock(*this);
    // Until a format has been read from the server, as with an ignored device, the configured
    // values stand in.
    const bool known = fServerFormat.SampleRate > 0;
    return QStringLiteral("%1, SampleRate=%2, Channels=%3, BufferSize=%4, Options=%5")
        .arg(fDeviceName)
        .arg(known ? fServerFormat.SampleRate : fSampleRate)
        .arg(fOutputChannelNames.size())
        .arg(known ? fServerFormat.PeriodFrames : fBufferSize)
        .arg(TEnum<TBassASIODeviceOption>::SetToText(fOptions));
}

// Each call builds a new list, so a caller may change its copy without affecting the port names
// that Open connects to.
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
    // Counted only after Open has succeeded: if it throws, the count stays 0 and the next Acquire
    // tries again.
    if (fUseCount == 0)
        Open();
    ++fUseCount;
}

void TBassASIOPhysicalDevice::Release() {
    TUpdateLocker lock(*this);
    // Each Release needs an earlier Acquire. One too many raises here, before the count can go
    // below zero.
    Check(fUseCount > 0, "Assertion failure");
    if (--fUseCount == 0)
        Close();
}

// Opens both directions together, whichever one was asked for. Everything is built in local
// variables and moved to the fields only once all ports are connected, so a failure leaves the
// device closed as before. Called with the lock held and a use count of 0.
void TBassASIOPhysicalDevice::Open() {
    Check(!fEnabledOutputChannels.empty() || !fEnabledInputChannels.empty(), "Assertion failure");
    TJackDevicePtr device;
    TJackInputPtr input;
    IBassMixerPtr mixer;
    try {
        if (!fEnabledOutputChannels.empty()) {
            const int channels = int(fEnabledOutputChannels.size());
            device = BassCheck(QStringLiteral("jack_client_open"),
                               [&] { return TJackDevice::Open(cClientName, channels, fServer); });
            ReportRenderSchedulingToSystemLog(fInstance, *device);
            // Client port k goes to the k-th enabled channel. With channels 4 and 5 enabled,
            // client port 0 connects to the server's fifth output and port 1 to its sixth.
            for (size_t k = 0; k < fEnabledOutputChannels.size(); ++k) {
                const QString port = fOutputChannelNames[size_t(fEnabledOutputChannels[k])];
                BassCheck(QStringLiteral("jack_connect(%1)").arg(port), [&] { device->Connect(k, port); });
            }
            mixer = CreateObject<TBassMixer>(fInstance, device->Mixer(), 1);
        }
        if (!fEnabledInputChannels.empty()) {
            const int channels = int(fEnabledInputChannels.size());
            // The option decides only the sample format of the input client; the output client is
            // opened without one.
            const TPcmFormat format = fOptions.Contains(TBassASIODeviceOption::badoSampleFloat)
                                          ? TPcmFormat::pfFloat
                                          : TPcmFormat::pf16Bit;
            input = BassCheck(QStringLiteral("jack_client_open"),
                              [&] { return TJackInput::Open(cInputClientName, channels, fServer, format); });
            for (size_t k = 0; k < fEnabledInputChannels.size(); ++k) {
                const QString port = fInputChannelNames[size_t(fEnabledInputChannels[k])];
                BassCheck(QStringLiteral("jack_connect(%1)").arg(port), [&] { input->Connect(k, port); });
            }
        }
    } catch (...) {
        // The mixer was made on the device's own mixer, so it goes before the device is closed.
        mixer.reset();
        if (device)
            device->Close();
        if (input)
            input->Close();
        throw;
    }
    fDevice = device;
    fMixerInterface = std::move(mixer);
    fInput = input;
    // The lambda holds its own pointer to the client, which therefore lives at least as long as
    // the thread that waits on it.
    if (device)
        WatchShutdown(
            [device] { return device->WaitForShutdown(); },
            Translate("ASIO device %1: the JACK server shut its client down; its outputs play again "
                      "once they are reopened")
                .arg(fDeviceName));
    if (input) {
        // All record users are handed this one split, while the level meter reads the input's
        // channel directly.
        fRecording = RecordingSplit(input->Channel());
        WatchShutdown([input] { return input->WaitForShutdown(); },
                      Translate("ASIO device %1: the JACK server shut its input client down; its inputs "
                                "record again once they are reopened")
                          .arg(fDeviceName));
    }
}

// The order matters: first whatever was made on the clients' channels, then the clients, then the
// threads that wait on them, and last the pointers. A direction that was never opened is skipped.
void TBassASIOPhysicalDevice::Close() {
    fPlaybackLevelInfo.reset();
    fRecordLevelInfo.reset();
    fMixerInterface.reset();
    fRecording.reset();
    if (fDevice)
        fDevice->Close();
    if (fInput)
        fInput->Close();
    // The clients are closed first because a watch ends only when its WaitForShutdown returns;
    // joining earlier could wait forever. Release joins while holding the device's lock, so a
    // watch must never ask for that lock.
    for (std::thread& watch : fShutdownWatches)
        watch.join();
    fShutdownWatches.clear();
    fDevice.reset();
    fInput.reset();
}

// Its own thread while the client is open: the server's notice may not do the program's work.
void TBassASIOPhysicalDevice::WatchShutdown(const std::function<bool()>& iWait, const QString& iMessage) {
    // The log as it is now, weakly: the instance lets go of its services on another thread
    // (a device that outlives them, its last user letting go late, has no log any more), and
    // its own pointer to the log is not for this thread to read meanwhile.
    const std::weak_ptr<ILogger> log = fInstance->GetLogger();
    fShutdownWatches.emplace_back([iWait, iMessage, log] {
        // Linux allows thread names of at most 15 characters; this one has 12.
        pthread_setname_np(pthread_self(), "JackShutdown");
        // Only a wait that returns true is reported; with false the thread ends silently.
        if (!iWait())
            return;
        if (const ILoggerPtr logger = log.lock())
            logger->SystemLog(TLogCategory::lcError, iMessage);
    });
}

TMixerStreamPtr TBassASIOPhysicalDevice::AcquirePlaybackDevice(int iSubDevice) {
    Check(iSubDevice == cOutputs && !fEnabledOutputChannels.empty(), "Assertion failure");
    // Held across both steps, so that no other thread can release the device between Acquire and
    // the reading of fDevice. Acquire takes the same lock again, which therefore has to be
    // re-entrant.
    TUpdateLocker lock(*this);
    Acquire();
    return fDevice->Mixer();
}

void TBassASIOPhysicalDevice::ReleasePlaybackDevice(int iSubDevice) {
    Check(iSubDevice == cOutputs, "Assertion failure");
    Release();
}

TSoundChannelPtr TBassASIOPhysicalDevice::AcquireRecordDevice(int iSubDevice) {
    Check(iSubDevice == cInputs && !fEnabledInputChannels.empty(), "Assertion failure");
    TUpdateLocker lock(*this);
    Acquire();
    // Each successful call counts as one use and needs its own ReleaseRecordDevice, even though
    // the same channel is returned every time.
    return fRecording;
}

void TBassASIOPhysicalDevice::ReleaseRecordDevice(int iSubDevice) {
    Check(iSubDevice == cInputs, "Assertion failure");
    Release();
}

ILevelInfoPtr TBassASIOPhysicalDevice::GetRecordLevelInfo(int iSubDevice) {
    Check(iSubDevice == cInputs, "Assertion failure");
    TUpdateLocker lock(*this);
    // Made on first request and kept until Close. While the input client is closed the result is
    // null, and asking does not open it.
    if (!fRecordLevelInfo && fInput)
        fRecordLevelInfo = CreateObject<TBassLevelInfo>(fInstance, fInput->Channel(), cLevelInfoPriority);
    return fRecordLevelInfo;
}

ILevelInfoPtr TBassASIOPhysicalDevice::GetPlaybackLevelInfo(int iSubDevice) {
    Check(iSubDevice == cOutputs, "Assertion failure");
    TUpdateLocker lock(*this);
    // Same rule as for the recording: null while the output client is closed, otherwise one shared
    // object that reads the whole mixer, not a single group.
    if (!fPlaybackLevelInfo && fDevice)
        fPlaybackLevelInfo = CreateObject<TBassLevelInfo>(fInstance, fDevice->Mixer(), cLevelInfoPriority);
    return fPlaybackLevelInfo;
}

IBassMixerPtr TBassASIOPhysicalDevice::GetMixer(int iSubDevice) {
    Check(iSubDevice == cOutputs, "Assertion failure");
    TUpdateLocker lock(*this);
    // Comes before fMixerInterface is read, which is set only while the device is open. The slave
    // mixer takes over the locker, and with it a reference to this device.
    auto locker = std::make_shared<TPlaybackDeviceAccessLocker>(
        std::dynamic_pointer_cast<IPlaybackDeviceAccess>(shared_from_this()), 0);
    return CreateObject<TBassSlaveMixer>(fInstance, fMixerInterface, std::move(locker));
}
