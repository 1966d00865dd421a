/*
 * Starts and stops the audio side of the program. Initialize reads the general settings, registers
 * the module's classes with the factory, creates device objects for the outputs and inputs of the
 * backend, adds the no-audio devices and then has the slots resolve again. Finalize withdraws the
 * devices from the shared lists before it drops its own references. The settings and the no-audio
 * output are guarded by the module's lock, while the update period lives in a timing object shared
 * with the output devices.
 */
#include "modules/BassAudio/Module/BassAudioModule.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/ToolWindows/Base/ToolWindowInterfaces.h"
#include "modules/BassAudio/Analysis/BassPeakAnalyzer.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Devices/BassNativeConfigPageForm.h"
#include "modules/BassAudio/Devices/BassNoRecordDeviceAccess.h"
#include "modules/BassAudio/Devices/BassRecordDevice.h"
#include "modules/BassAudio/DSP/AdvancedCompressorDSPPlugin.h"
#include "modules/BassAudio/DSP/AmplificationDSPPlugin.h"
#include "modules/BassAudio/DSP/BaseParameterizedDSPPluginConfigForm.h"
#include "modules/BassAudio/DSP/BassDSPPluginList.h"
#include "modules/BassAudio/DSP/CompressorDSPPlugin.h"
#include "modules/BassAudio/DSP/CustomDownmixDSPPlugin.h"
#include "modules/BassAudio/DSP/CustomDownmixDSPPluginConfigForm.h"
#include "modules/BassAudio/DSP/DynamicAmplificationDSPPlugin.h"
#include "modules/BassAudio/DSP/EchoDelayDSPPlugin.h"
#include "modules/BassAudio/DSP/LeftChannelOnlyDSPPlugin.h"
#include "modules/BassAudio/DSP/LV2DSPPlugin.h"
#include "modules/BassAudio/DSP/LV2DSPPluginConfigForm.h"
#include "modules/BassAudio/DSP/NormalizeDSPPlugin.h"
#include "modules/BassAudio/DSP/RightChannelOnlyDSPPlugin.h"
#include "modules/BassAudio/DSP/StereoToMonoDSPPlugin.h"
#include "modules/BassAudio/Encoding/BassFileEncoder.h"
#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"
#include "modules/BassAudio/Encoding/BassFileEncoderSettingsConfigForm.h"
#include "modules/BassAudio/Files/BassFileTypeHandler.h"
#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"
#include "modules/BassAudio/Module/BassAudioConfigPageForm.h"
#include "modules/BassAudio/Module/BassAudioScriptPlugin.h"
#include "modules/BassAudio/Recording/AircheckRecorderToolWindowForm.h"
#include "modules/BassAudio/Sources/BassStreamFlags.h"

#include <algorithm>

namespace {

const QString cCategory = QStringLiteral("bass");
const QString cGeneral = QStringLiteral("General");
// Serves both as the device class that Finalize deletes by and as the prefix of the device IDs
// that ReportMissingAssignments looks for.
const QString cNativeClass = QStringLiteral("BASS");
constexpr int cAircheckInputs = 8;

// The value of a key that holds a whole number; false for an absent key or other text.
bool ReadNumber(IConfiguration& iConfig, const QString& iKey, int& oValue) {
    // toInt takes nothing but a whole number, so "500ms" fails, as does an absent key, which reads
    // as an empty text; a negative number is turned down as well. oValue is left alone then, so
    // callers must test the result before they use it.
    bool ok = false;
    const int value = iConfig.ReadString(cCategory, cGeneral, iKey, QString()).trimmed().toInt(&ok);
    if (ok && value >= 0)
        oValue = value;
    return ok && value >= 0;
}

// Each class under the chain kinds it may join: the dynamic amplification is for live
// streams only, the normalize plug-in for files only.
void RegisterDSPPlugins(IFactory& iFactory) {
    // The order matters to the loops below: element 0, the amplification, is registered for
    // streams on its own so that the dynamic amplification follows it directly, and the loop goes
    // on from 1. That gives ten stream classes, and ten file classes with the normalize plug-in
    // last.
    const std::vector<const TInstanceObjectClass*> both = {&TAmplificationDSPPlugin::ClassType(),
                                                           &TCompressorDSPPlugin::ClassType(),
                                                           &TAdvancedCompressorDSPPlugin::ClassType(),
                                                           &TEchoDelayDSPPlugin::ClassType(),
                                                           &TLeftChannelOnlyDSPPlugin::ClassType(),
                                                           &TRightChannelOnlyDSPPlugin::ClassType(),
                                                           &TStereoToMonoDSPPlugin::ClassType(),
                                                           &TCustomDownmixDSPPlugin::ClassType(),
                                                           &TLV2DSPPlugin::ClassType()};
    iFactory.RegisterClass<IBassStreamDSPPlugin>(TAmplificationDSPPlugin::ClassType().CreateAdapter(), 0);
    iFactory.RegisterClass<IBassStreamDSPPlugin>(TDynamicAmplificationDSPPlugin::ClassType().CreateAdapter(),
                                                 0);
    for (size_t i = 1; i < both.size(); ++i)
        iFactory.RegisterClass<IBassStreamDSPPlugin>(both[i]->CreateAdapter(), 0);
    for (const TInstanceObjectClass* type : both)
        iFactory.RegisterClass<IBassFileDSPPlugin>(type->CreateAdapter(), 0);
    iFactory.RegisterClass<IBassFileDSPPlugin>(TNormalizeDSPPlugin::ClassType().CreateAdapter(), 0);
    // The windows make their chains of file effects through the factory.
    iFactory.RegisterClass<IBassFileDSPPluginList>(TBassFileDSPPluginList::ClassType().CreateAdapter(), 0);
    // The left-only, right-only and stereo-to-mono plug-ins have nothing to set.
    iFactory.RegisterClass<IConfigFormAdapter>(
        TBaseParameterizedDSPPluginConfigForm::FormClass().CreateAdapter(), 0);
    iFactory.RegisterClass<IConfigFormAdapter>(TCustomDownmixDSPPluginConfigForm::FormClass().CreateAdapter(),
                                               0);
    iFactory.RegisterClass<IConfigFormAdapter>(TLV2DSPPluginConfigForm::FormClass().CreateAdapter(), 0);
}

} // namespace

TBassAudioModule::TBassAudioModule(const IInstanceDataPtr& iInstance)
    : TBassAudioModule(iInstance, CreatePortAudioBackend()) {}

// The caller supplies the backend here, while the constructor above passes a PortAudio one.
// fTiming is a shared object because the output devices receive it too.
TBassAudioModule::TBassAudioModule(const IInstanceDataPtr& iInstance, INativeAudioBackendPtr iBackend,
                                   TNullClock iNoAudioClock)
    : TBaseModule(iInstance), fBackend(std::move(iBackend)), fTiming(std::make_shared<TBassDeviceTiming>()),
      fNoAudioClock(iNoAudioClock) {}

QString TBassAudioModule::GetDescription() {
    return Translate("WDM Audio");
}

// Gathers the values in local variables and publishes them together under one lock, so that no
// reader gets a partly updated record and the configuration is not read while the lock is held.
// The update period goes straight into fTiming, outside that lock.
void TBassAudioModule::ApplyGeneralSettings() {
    IConfiguration& config = *fInstance->GetConfig();
    // The default is set first, so an absent, unreadable or zero UpdatePeriod leaves it in force.
    fTiming->SetUpdatePeriod(TBassDeviceTiming::cDefaultUpdatePeriod);
    int value = 0;
    if (ReadNumber(config, QStringLiteral("UpdatePeriod"), value) && value > 0)
        fTiming->SetUpdatePeriod(value);
    // A field keeps the default of TNetworkOptions unless its key holds a usable number; zero
    // counts as one here, unlike for the update period. The timeouts are in milliseconds.
    TNetworkOptions network;
    if (ReadNumber(config, QStringLiteral("NetworkBuffer"), value))
        network.BufferMs = value;
    if (ReadNumber(config, QStringLiteral("NetworkPreBuffer"), value))
        network.PreBufferPercent = std::min(value, 100);
    if (ReadNumber(config, QStringLiteral("NetworkConnectionTimeout"), value))
        network.ConnectTimeoutMs = value;
    if (ReadNumber(config, QStringLiteral("NetworkReadTimeout"), value))
        network.ReadTimeoutMs = value;
    // Each output renders on its own callback, and every file is decoded ahead on a thread of
    // its own into a buffer of decoded audio: there are no update threads and no buffer of
    // file bytes to size. The operator who set these learns that they do nothing here.
    std::optional<int> asyncFileBuffer;
    for (const QString& key : {QStringLiteral("UpdateThreads"), QStringLiteral("AsyncFileBuffer")})
        if (ReadNumber(config, key, value)) {
            // Kept although it has no effect, so that the settings page can show it and write it
            // back.
            if (key == QStringLiteral("AsyncFileBuffer"))
                asyncFileBuffer = value;
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcWarning,
                QStringLiteral("The audio setting \"%1\" (%2) has no effect here").arg(key).arg(value));
        }
    // The user agent and the playlist switch are set here; SetNetworkOptions leaves both as they
    // are.
    network.UserAgent = (QStringLiteral("Ondalis/") + GetVersion()).toLatin1();
    network.FollowPlaylists = true;
    const TBassOptions options = ReadOnOffSet(config, cCategory, QStringLiteral("Options"), TBassOptions{});
    const int prebuffer =
        config.ReadInteger(cCategory, cGeneral, QStringLiteral("DefaultRecordingPrebufferLength"), 0);
    TUpdateLocker lock(*this);
    fNetworkOptions = network;
    fAsyncFileBuffer = asyncFileBuffer;
    fOptions = options;
    fDefaultRecordingPrebufferLength = prebuffer;
}

void TBassAudioModule::Initialize() {
    TBaseModule::Initialize();
    ApplyGeneralSettings();

    // The slot names are fixed text, Aircheck_Input1 to Aircheck_Input8, while the names shown are
    // translated, so a slot keeps its name in every language. The slots are added before the
    // devices exist and resolve in UpdateDevices below.
    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    for (int i = 1; i <= cAircheckInputs; ++i)
        devices->AddNode(TAudioDeviceType::adtRecording, QStringLiteral("Aircheck_Input%1").arg(i),
                         cNoAudioDeviceID,
                         Translate("Aircheck") + QLatin1Char('\\') + Translate("Aircheck Input %1").arg(i),
                         InterfaceID<IBassRecordDevice>(), false);

    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IFileTypeHandler>(TBassFileTypeHandler::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPeakAnalyzer>(TBassPeakAnalyzer::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IFileEncoder>(TBassFileEncoder::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IFileEncoderSettings>(TBassFileEncoderSettings::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TBassFileEncoderSettingsConfigForm::FormClass().CreateAdapter(),
                                              0);
    // Its settings dialog comes with the window (GetConfigForm).
    factory.RegisterClass<IToolWindow>(TAircheckRecorderToolWindowForm::FormClass().CreateAdapter(), 0);
    RegisterDSPPlugins(factory);
    factory.RegisterClass<IScriptPlugin>(TBassAudioScriptPlugin::ClassType().CreateAdapter(), 0);
    // The configuration utility and the running program's settings window each list them.
    RegisterConfigPage<TBassAudioConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TBassNativeConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TBassAudioConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TBassNativeConfigPageForm, IRuntimeConfigPage>(factory);

    // shared_from_this needs a shared_ptr that already owns the module, so this cannot move into
    // the constructor. Finalize removes the same pointer.
    WithInstanceClients(fInstance, [this](IClientList& iClients) {
        iClients.Add(std::dynamic_pointer_cast<IInterface>(shared_from_this()));
    });

    EnumerateOutputs();

    for (const char* extension : {"mp3", "mp2", "mus", "00", "01", "02", "03", "mpa", "ogg", "wav", "aif",
                                  "aiff", "m4a", "m4b", "aac", "3gp"})
        factory.RegisterAudioFileExtension(QString::fromLatin1(extension));
    // What add-ons of the library bring elsewhere the sound layer decodes itself.
    factory.RegisterAudioFileExtension(QStringLiteral("flac"));

    EnumerateInputs();
    CreateNoAudioDevices();
    // The slots resolve again, now that their devices are there.
    fInstance->GetDeviceConfig()->UpdateDevices();
    // Runs after UpdateDevices, since it asks the slots which device they have fallen back to.
    ReportMissingAssignments();
}

// Device numbers start at 1 and follow the backend's list, so an ignored or failing output leaves
// a gap instead of shifting the numbers after it: with BASS:2 ignored, the third output is still
// created as number 3. An output that throws is logged and the loop goes on.
void TBassAudioModule::EnumerateOutputs() {
    IConfiguration& config = *fInstance->GetConfig();
    const std::vector<TDeviceInfo> outputs = fBackend->Outputs();
    for (int n = 1; n <= int(outputs.size()); ++n) {
        if (config.ReadOnOff(QStringLiteral("devices"), QStringLiteral("IgnoreDevice"),
                             QStringLiteral("BASS:%1").arg(n), false))
            continue;
        try {
            auto device = CreateObject<TBassNativePhysicalPlaybackDevice>(fInstance, fBackend, fTiming, n,
                                                                          outputs[size_t(n - 1)]);
            device->PublishDevices();
            // Kept only after PublishDevices has returned, so a device that fails on the way does
            // not enter the list that GetPlaybackDevice serves.
            fPlaybackDevices.push_back(std::move(device));
        } catch (const std::exception& error) {
            fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                              Translate("Error initializing native audio device %1: %2")
                                                  .arg(n)
                                                  .arg(ExceptionMessage(error)));
        }
    }
}

// One input that fails is logged and left out: the others and the rest of the start-up go on.
void TBassAudioModule::EnumerateInputs() {
    const std::vector<TDeviceInfo> inputs = fBackend->Inputs();
    // Numbers start at 0 here, unlike those of the outputs, so n is also the index into the
    // backend's list. No IgnoreDevice switch is read for inputs.
    for (int n = 0; n < int(inputs.size()); ++n) {
        try {
            auto device = CreateObject<TBassNativeRecordDevice>(fInstance, fBackend, n, inputs[size_t(n)]);
            device->PublishDevice();
            fRecordDevices.push_back(std::move(device));
        } catch (const std::exception& error) {
            fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                              Translate("Error initializing native record device %1: %2")
                                                  .arg(n)
                                                  .arg(ExceptionMessage(error)));
        }
    }
}

// The mixer is made first because the output is built on it. Its buffer size and update interval
// come from section NoAudio, with 500 and 100 as defaults.
void TBassAudioModule::CreateNoAudioDevices() {
    IConfiguration& config = *fInstance->GetConfig();
    const QString section = QStringLiteral("NoAudio");
    fNoAudioMixer = CreateObject<TBassNoAudioMixer>(
        fInstance, config.ReadInteger(cCategory, section, QStringLiteral("BufferSize"), 500),
        config.ReadInteger(cCategory, section, QStringLiteral("UpdateInterval"), 100), fNoAudioClock);
    const auto output =
        CreateObject<TBassMixerPlaybackDevice>(fInstance, fNoAudioMixer, 0, 0, 2, 1, cNoAudioDeviceID,
                                               cNoAudioDeviceID, Translate("No audio output"), QString());
    {
        // GetNoPlaybackDevice reads this member under the same lock. The block ends before the
        // device is added to the shared list, so the module's lock is not held during that call.
        TUpdateLocker lock(*this);
        fNoPlaybackDevice = output;
    }
    fInstance->GetPlaybackDevices()->Add(output);
    const auto silence = CreateObject<TBassNoRecordDeviceAccess>(fInstance, 44100);
    fInstance->GetRecordDevices()->Add(
        CreateObject<TBassRecordDevice>(fInstance, QString(), Translate("No audio input"), cNoAudioDeviceID,
                                        cNoAudioDeviceID, false, 1, 2, 0, 0, silence));
}

// A stored output of a card that is gone falls to its slot's default chain; the operator
// learns it here rather than from a silent studio.
void TBassAudioModule::ReportMissingAssignments() {
    const IAudioDeviceConfigPtr config = fInstance->GetDeviceConfig();
    const IStringsPtr assignment = config->GetAssignment(TAudioDeviceType::adtPlayback);
    const IPlaybackDeviceListPtr list = fInstance->GetPlaybackDevices();
    for (int i = 0; i < assignment->GetCount(); ++i) {
        const QString device = assignment->GetValueFromIndex(i);
        // The assignment pairs a slot name with a device ID. The colon is part of the test, so
        // that a device class whose name merely begins with BASS does not match.
        if (!device.startsWith(cNativeClass + QLatin1Char(':')) || list->FindByID(device))
            continue;
        const QString slot = assignment->GetName(i);
        // The slot may resolve to nothing; the message then says "no device".
        const IAudioDevicePtr fallback = config->GetAudioDevice(TAudioDeviceType::adtPlayback, slot);
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            Translate("Audio device %1 of %2 is not present; %2 plays on %3")
                .arg(device, slot, fallback ? fallback->GetDisplayName() : Translate("no device")));
    }
}

// Withdraws the module from the outside in: it leaves the client list, its devices leave the
// shared lists, and UpdateDevices lets the slots resolve without them; only then are its own
// references dropped. The base class comes last, as it came first in Initialize.
void TBassAudioModule::Finalize() {
    WithInstanceClients(fInstance, [this](IClientList& iClients) {
        iClients.Remove(std::dynamic_pointer_cast<IInterface>(shared_from_this()));
    });
    for (const QString& deviceClass : {cNativeClass, cNoAudioDeviceID}) {
        fInstance->GetPlaybackDevices()->DeleteByDeviceClass(deviceClass);
        fInstance->GetRecordDevices()->DeleteByDeviceClass(deviceClass);
    }
    fInstance->GetDeviceConfig()->UpdateDevices();
    fPlaybackDevices.clear();
    fRecordDevices.clear();
    {
        TUpdateLocker lock(*this);
        fNoPlaybackDevice.reset();
    }
    // Released after the output built on this mixer, the reverse of the order in
    // CreateNoAudioDevices.
    fNoAudioMixer.reset();
    TBaseModule::Finalize();
}

TBassOptions TBassAudioModule::GetOptions() {
    return GetLocked(fOptions);
}

void TBassAudioModule::SetOptions(TBassOptions iValue) {
    SetLocked(fOptions, iValue);
}

int TBassAudioModule::GetDefaultRecordingPrebufferLength() {
    return GetLocked(fDefaultRecordingPrebufferLength);
}

void TBassAudioModule::SetDefaultRecordingPrebufferLength(int iValue) {
    SetLocked(fDefaultRecordingPrebufferLength, iValue);
}

IBassMixerPlaybackDevicePtr TBassAudioModule::GetNoPlaybackDevice() {
    return GetLocked(fNoPlaybackDevice);
}

// Works on a copy of the options: the lock taken by GetOptions is released before the flags are
// worked out.
std::uint32_t TBassAudioModule::GetCreateFlags(const IPlaylistItemPtr& iItem) {
    return CreateFlagsForItem(GetOptions(), iItem);
}

// Returns a copy, so a caller can alter the record without touching the module and hand it back
// through SetNetworkOptions.
TNetworkOptions TBassAudioModule::GetNetworkOptions() {
    TReadLocker lock(*this);
    return fNetworkOptions;
}

// Takes over the four numeric fields and leaves the others as start-up set them. Negative numbers
// become 0, and a pre-buffer of 150 becomes 100.
void TBassAudioModule::SetNetworkOptions(const TNetworkOptions& iValue) {
    TUpdateLocker lock(*this);
    fNetworkOptions.BufferMs = std::max(iValue.BufferMs, 0);
    // As the start-up reads it: a share of the buffer.
    fNetworkOptions.PreBufferPercent = std::clamp(iValue.PreBufferPercent, 0, 100);
    fNetworkOptions.ConnectTimeoutMs = std::max(iValue.ConnectTimeoutMs, 0);
    fNetworkOptions.ReadTimeoutMs = std::max(iValue.ReadTimeoutMs, 0);
}

// Comes from the timing object that the output devices share, so it may differ from the value last
// set here.
int TBassAudioModule::GetUpdatePeriod() {
    return fTiming->UpdatePeriod();
}

void TBassAudioModule::SetUpdatePeriod(int iValue) {
    if (iValue > 0)
        fTiming->SetUpdatePeriod(iValue);
}

// Empty unless the configuration held a usable number at start-up. The value is in bytes, which
// the settings page divides by 1024.
std::optional<int> TBassAudioModule::GetAsyncFileBuffer() {
    return GetLocked(fAsyncFileBuffer);
}

int TBassAudioModule::GetPlaybackDeviceCount() {
    return int(fPlaybackDevices.size());
}

// iIndex counts from 1 through the devices that were created, not by backend number: with output 2
// of three ignored, index 2 returns the device numbered 3. An index of 0 or above the count raises
// ERangeError.
IBassNativePhysicalPlaybackDevicePtr TBassAudioModule::GetPlaybackDevice(int iIndex) {
    if (iIndex < 1 || iIndex > int(fPlaybackDevices.size()))
        throw ERangeError();
    return fPlaybackDevices[size_t(iIndex - 1)];
}

int TBassAudioModule::GetRecordDeviceCount() {
    return int(fRecordDevices.size());
}

// Counts from 0, unlike GetPlaybackDevice, and over the inputs that were created; an index equal
// to the count raises ERangeError.
IBassNativeRecordDevicePtr TBassAudioModule::GetRecordDevice(int iIndex) {
    if (iIndex < 0 || iIndex >= int(fRecordDevices.size()))
        throw ERangeError();
    return fRecordDevices[size_t(iIndex)];
}

// Gives a new, empty list at each call rather than a null pointer, as the settings page asks for
// its count without a test.
IStringsPtr TBassAudioModule::GetPlugins() {
    return std::make_shared<TStringsAdapter>();
}
