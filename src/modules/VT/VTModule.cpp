/*
 * Holds the voice tracking settings for the running program and tells others when recording begins
 * and ends. Initialize loads the settings, registers the module's classes and pages, adds the
 * device slots and subscribes to the remote controller; Finalize unsubscribes and releases the
 * shared objects. Recorders report through VTStarted and VTStopped, and the resulting count
 * decides whether a command with the "NOVT " prefix is run or dropped. The settings and the count
 * are guarded by the module's lock.
 */
#include "modules/VT/VTModule.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "Classes/Interfaces/Audio/DSPPluginListInterface.h"
#include "Classes/Interfaces/Audio/FileEncoderSettingsInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "modules/VT/VTConfigPageForm.h"
#include "modules/VT/VTMainWindowClass.h"
#include "modules/VT/VTNotificationScriptPlugin.h"

namespace {

// One section for two things: the encoder's values and the output folder.
const QString cOutput = QStringLiteral("Output");

} // namespace

QString TVTModule::GetDescription() {
    return Translate("Voice Tracking");
}

// Only names the commands. DoProcessMessage below does not carry them out; it handles the "NOVT "
// prefix alone.
IStringsPtr TVTModule::GetCommandList() {
    auto result = std::make_shared<TStringsAdapter>();
    for (const char* command : {"VT PLAYER A START", "VT PLAYER A FADEOUT", "VT PLAYER A STOP",
                                "VT PLAYER A VOLUME", "VT PLAYER B START", "VT PLAYER B FADEOUT",
                                "VT PLAYER B STOP", "VT PLAYER B VOLUME", "VT RECORD START", "VT RECORD STOP",
                                "VT RECORD CANCEL", "VT OPEN", "VT SAVE", "VT CANCEL", "VT EDIT"})
        result->Add(QString::fromLatin1(command));
    return result;
}

// Everything is read into locals first and stored in one go, so the lock is not held while the
// configuration is read or objects are created.
void TVTModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    IConfiguration& config = *fInstance->GetConfig();
    const QString category = QString::fromUtf16(cCategory);
    IFileEncoderSettingsPtr settings;
    // With no encoder class registered, settings stays null, and so does what
    // GetFileEncoderSettings returns. Callers have to expect that.
    if (!factory.GetClasses<IFileEncoderSettings>().empty()) {
        settings = factory.CreateObject<IFileEncoderSettings>(0);
        // Comes before the stored values are applied, so that these have the last word.
        settings->PreferLinear();
        // Without stored settings the voice tracks stay linear PCM, which the mix editor
        // edits best; the encoder's own defaults would replace that.
        if (const IConfigValuesPtr stored = config.ReadSectionValues(category, cOutput);
            stored->GetCount() > 0)
            settings->SetConfig(stored);
    }
    const TVTOptions options =
        ReadOnOffSet(config, category, QStringLiteral("Options"),
                     TVTOptions{TVTOption::vtoShowTitle, TVTOption::vtoAdjustPlayerVolume});
    // Without a stored folder the default is VoiceTracks behind the data folder prefix. Default
    // and stored value are expanded alike, so fOutputFolder holds the expanded path.
    const QString folder = ExpandDataFolderPath(
        fInstance, config.ReadString(category, cOutput, QStringLiteral("Folder"),
                                     QString::fromUtf16(cDataFolderPrefix) + QStringLiteral("VoiceTracks")));
    const TProgressBarOptions bars =
        ReadOnOffSet(config, category, QStringLiteral("ProgressBar"),
                     TProgressBarOptions{TProgressBarOption::pboEnabled, TProgressBarOption::pboRamp,
                                         TProgressBarOption::pboSplit});
    // Stays null like the encoder settings when no class for the list is registered.
    IBassFileDSPPluginListPtr effects;
    if (!factory.GetClasses<IBassFileDSPPluginList>().empty()) {
        effects = factory.CreateObject<IBassFileDSPPluginList>(0);
        effects->SetConfig(config.ReadMultiSectionValues(category, QStringLiteral("DefaultEffect")));
    }
    {
        TUpdateLocker lock(*this);
        fDefaultEffects = effects;
        fFileEncoderSettings = settings;
        fOptions = options;
        fOutputFolder = folder;
        fProgressBarOptions = bars;
    }
    // The registrations follow the loading, so a settings page created from now on finds the
    // loaded values in the module.
    factory.RegisterClass<INotificationScriptPlugin>(TVTNotificationScriptPlugin::ClassType().CreateAdapter(),
                                                     0);
    factory.RegisterClass<IMainWindowClass>(std::make_shared<TVTMainWindowClass>(), 0);
    // The configuration utility and the running program's settings window each list it.
    RegisterConfigPage<TVTConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TVTConfigPageForm, IRuntimeConfigPage>(factory);

    // The backslash separates the levels of the displayed path, with the translated module name
    // above the translated slot name.
    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    const QString path = Translate("Voice Tracking") + QLatin1Char('\\');
    const QString fallback = QStringLiteral("Default");
    devices->AddNode(TAudioDeviceType::adtPlayback, QStringLiteral("VT_PlayerA"), fallback,
                     path + Translate("Player A"), InterfaceID<IPlaybackDevice>(), true);
    devices->AddNode(TAudioDeviceType::adtPlayback, QStringLiteral("VT_PlayerB"), fallback,
                     path + Translate("Player B"), InterfaceID<IPlaybackDevice>(), true);
    // The name VT_Mic is used twice, here for the input and below for its monitor; the device type
    // tells the two apart.
    devices->AddNode(TAudioDeviceType::adtRecording, QStringLiteral("VT_Mic"), fallback,
                     path + Translate("Mic Input"), InterfaceID<IBassRecordDevice>(), false);
    devices->AddNode(TAudioDeviceType::adtPlayback, QStringLiteral("VT_Mic"), fallback,
                     path + Translate("Mic Monitor"), InterfaceID<IBassMixerPlaybackDevice>(), false);
    // Called once, after all four slots have been added.
    devices->UpdateDevices();
    // Subscribing comes last, so that messages from the remotes find the settings loaded and the
    // slots in place.
    fInstance->GetRemoteController()->AddObserver(GetMessageHandle());
}

// Unsubscribing comes first, so that the controller no longer holds the handle of a queue that is
// about to be destroyed. The shared objects are released under the lock because their getters read
// them under it.
void TVTModule::Finalize() {
    if (const IRemoteControllerPtr remotes = fInstance->GetRemoteController())
        remotes->RemoveObserver(GetMessageHandle());
    fMessageQueue.reset();
    {
        TUpdateLocker lock(*this);
        fFileEncoderSettings.reset();
        fDefaultEffects.reset();
    }
    TBaseModule::Finalize();
}

void TVTModule::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

void TVTModule::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseModule::DoProcessMessage(iMessage);
    // The order of the tests matters: GetData(0) further down needs the count checked here. An
    // open recorder ends the handling for every EXECUTE message.
    if (iMessage->GetMessageType() != QLatin1String("EXECUTE") || iMessage->GetDataCount() < 1 || IsStarted())
        return;
    // Commands that must not disturb a presenter who is recording: they run only while no
    // recorder is open, and are dropped otherwise.
    const QString command = iMessage->GetData(0).toString();
    // The prefix is five characters long with its blank, so "NOVT VT OPEN" runs "VT OPEN". The
    // comparison is case-sensitive, and a command without the prefix is ignored here.
    if (command.startsWith(QLatin1String("NOVT ")))
        fInstance->GetRemoteController()->ExecuteCommand(command.mid(5));
}

// Sets are returned by value, so a caller changes its own copy and must hand it back through the
// setter.
TVTOptions TVTModule::GetOptions() {
    return GetLocked(fOptions);
}

void TVTModule::SetOptions(TVTOptions iValue) {
    SetLocked(fOptions, iValue);
}

QString TVTModule::GetOutputFolder() {
    return GetLocked(fOutputFolder);
}

void TVTModule::SetOutputFolder(const QString& iValue) {
    SetLocked(fOutputFolder, iValue);
}

TProgressBarOptions TVTModule::GetProgressBarOptions() {
    return GetLocked(fProgressBarOptions);
}

void TVTModule::SetProgressBarOptions(TProgressBarOptions iValue) {
    SetLocked(fProgressBarOptions, iValue);
}

// Announces only the step from no recorder to one. With two recorders overlapping the count goes
// 1, 2, 1, 0, which gives one VT_START and one VT_STOP.
void TVTModule::VTStarted() {
    bool first = false;
    {
        TUpdateLocker lock(*this);
        // Counting and comparing happen under one lock, so of two recorders opening at once
        // exactly one sees the 1. The message is sent after the lock is released, so sending does
        // not hold up others who need it.
        first = ++fVTCount == 1;
    }
    if (first)
        SendMessage(QStringLiteral("VT_START"));
}

// Must be called once for each VTStarted. A surplus call would take the count to -1; the next
// start would then reach 0 instead of 1 and send no VT_START.
void TVTModule::VTStopped() {
    bool last = false;
    {
        TUpdateLocker lock(*this);
        last = --fVTCount == 0;
    }
    if (last)
        SendMessage(QStringLiteral("VT_STOP"));
}

bool TVTModule::IsStarted() {
    return GetLocked(fVTCount) > 0;
}
