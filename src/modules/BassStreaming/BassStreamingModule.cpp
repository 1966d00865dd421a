/*
 * Registers the encoder's classes with the instance's factory, declares its device slots, makes
 * the encoder and publishes its inputs and stages as devices. Initialize works in a fixed order:
 * classes and slots first, then the encoder, then PublishDevices, which takes the encoder back
 * through GetEncoder and hands it to each device it makes. Finalize takes the devices away before
 * it lets go of the encoder. The encoder pointer is the one piece of state here, and it is changed
 * only under the module's lock.
 */
#include "modules/BassStreaming/BassStreamingModule.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "GUI/ToolWindows/Base/ToolWindowInterfaces.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Devices/BassRecordDevice.h"
#include "modules/BassStreaming/AircheckEncoderConnection.h"
#include "modules/BassStreaming/AircheckEncoderConnectionConfigForm.h"
#include "modules/BassStreaming/BassStreamingConfigPageForm.h"
#include "modules/BassStreaming/BassStreamingEncoder.h"
#include "modules/BassStreaming/BassStreamingScriptPlugin.h"
#include "modules/BassStreaming/BassStreamingToolWindowForm.h"
#include "modules/BassStreaming/EncoderActions.h"
#include "modules/BassStreaming/EncoderRESTPlugin.h"
#include "modules/BassStreaming/EncoderSwitchInputActionConfigForm.h"
#include "modules/BassStreaming/IcecastEncoderConnection.h"
#include "modules/BassStreaming/IcecastEncoderConnectionConfigForm.h"
#include "modules/BassStreaming/InternalServerEncoderConnection.h"
#include "modules/BassStreaming/InternalServerEncoderConnectionConfigForm.h"
#include "modules/BassStreaming/LocalAudioEncoderConnection.h"
#include "modules/BassStreaming/LocalAudioEncoderConnectionConfigForm.h"
#include "modules/BassStreaming/ShoutcastEncoderConnection.h"
#include "modules/BassStreaming/ShoutcastEncoderConnectionConfigForm.h"

#include <algorithm>

namespace {

// Each of these becomes a playback device. The enum value itself is passed on as the sub-device
// number, which the encoder expects to lie between 0 and 2.
constexpr TEncoderInput cPlayerInputs[] = {TEncoderInput::eiPlayer, TEncoderInput::eiSecondary,
                                           TEncoderInput::eiHighPriority};
// These get a recording slot in the device configuration instead of a published device, as they
// take sound in from a device rather than offer one to the players.
constexpr TEncoderInput cRecordInputs[] = {TEncoderInput::eiMic, TEncoderInput::eiLine, TEncoderInput::eiAux};

} // namespace

QString TBassStreamingModule::GetDescription() {
    return Translate("Encoder");
}

IStringsPtr TBassStreamingModule::GetCommandList() {
    auto result = std::make_shared<TStringsAdapter>();
    for (const char* command :
         {"ENCODER LOCALOUTPUT ON", "ENCODER LOCALOUTPUT OFF", "ENCODER LOCALOUTPUT ON/OFF",
          "ENCODER CONNECT", "ENCODER DISCONNECT", "ENCODER CONNECT/DISCONNECT"})
        result->Add(QString::fromLatin1(command));
    // The commands are built from the enum key, so a new input gets its three without a change
    // here. The key Mic, for instance, gives ENCODER INPUT MIC ON, ENCODER INPUT MIC OFF and
    // ENCODER INPUT MIC ON/OFF.
    for (int input = 0; input < EnumCount<TEncoderInput>(); ++input) {
        const QString key = TEnum<TEncoderInput>::ToKey(TEncoderInput(input)).toUpper();
        for (const char* form : {"ENCODER INPUT %1 ON", "ENCODER INPUT %1 OFF", "ENCODER INPUT %1 ON/OFF"})
            result->Add(QString::fromLatin1(form).arg(key));
    }
    return result;
}

void TBassStreamingModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    // The connection kinds all register under IEncoderConnection. A further kind has to be added
    // here, and its settings dialog to the list of forms below.
    for (const TInstanceObjectClass* type :
         {&TShoutcastEncoderConnection::ClassType(), &TIcecastEncoderConnection::ClassType(),
          &TInternalServerEncoderConnection::ClassType(), &TAircheckEncoderConnection::ClassType(),
          &TLocalAudioEncoderConnection::ClassType()})
        factory.RegisterClass<IEncoderConnection>(type->CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TBassStreamingScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IRESTPlugin>(TEncoderRESTPlugin::ClassType().CreateAdapter(), 0);
    // The configuration utility and the running program's settings window each list the page.
    RegisterConfigPage<TBassStreamingConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TBassStreamingConfigPageForm, IRuntimeConfigPage>(factory);
    for (const TInstanceFormClass* dialog : {&TShoutcastEncoderConnectionConfigForm::FormClass(),
                                             &TIcecastEncoderConnectionConfigForm::FormClass(),
                                             &TInternalServerEncoderConnectionConfigForm::FormClass(),
                                             &TAircheckEncoderConnectionConfigForm::FormClass(),
                                             &TLocalAudioEncoderConnectionConfigForm::FormClass()})
        factory.RegisterClass<IConfigFormAdapter>(dialog->CreateAdapter(), 0);
    for (const TInstanceObjectClass* action :
         {&TEncoderConnectAction::ClassType(), &TEncoderDisconnectAction::ClassType(),
          &TEncoderSwitchInputAction::ClassType(), &TEncoderLocalOutputEnableAction::ClassType(),
          &TEncoderLocalOutputDisableAction::ClassType()})
        factory.RegisterClass<IAction>(action->CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(
        TEncoderSwitchInputActionConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IToolWindow>(TBassStreamingToolWindowForm::FormClass().CreateAdapter(), 0);

    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    const QString encoder = Translate("Encoder");
    devices->AddNode(TAudioDeviceType::adtPlayback, cDeviceClass, cNoAudioDeviceID,
                     encoder + QLatin1Char('\\') + Translate("Playback device"),
                     InterfaceID<IBassMixerPlaybackDevice>(), false);
    // The slot key is Encoder_ followed by the input's key, such as Encoder_Mic. The encoder looks
    // its live inputs up under the same names, so both places have to stay alike.
    for (const TEncoderInput input : cRecordInputs)
        devices->AddNode(TAudioDeviceType::adtRecording,
                         QStringLiteral("Encoder_") + TEnum<TEncoderInput>::ToKey(input), cNoAudioDeviceID,
                         encoder + QLatin1Char('\\') + Translate(TEnum<TEncoderInput>::ToCaption(input)),
                         InterfaceID<IBassRecordDevice>(), false);

    // Made after the slots are declared, because the encoder binds its inputs to them, and before
    // the lock is taken, so that the lock covers the pointer assignment and not the encoder's
    // construction.
    const auto created = CreateObject<TBassStreamingEncoder>(fInstance);
    {
        TUpdateLocker lock(*this);
        fEncoder = created;
    }
    // Needs fEncoder to be set already. UpdateDevices follows it so that it runs with the new
    // devices in both lists.
    PublishDevices();
    devices->UpdateDevices();
}

void TBassStreamingModule::PublishDevices() {
    const auto encoder = std::dynamic_pointer_cast<TBassStreamingEncoder>(GetEncoder());
    const int channels = encoder->GetEffectiveChannelCount();
    const int regions = encoder->GetEffectiveRegionCount();
    const IStringsPtr regionNames = fInstance->GetRegions();
    // Limits the region devices to regions that have a name, which keeps GetItem below in range.
    // With four effective regions and three names, regions 1 and 2 get devices of their own, while
    // the device for the whole input still spans four.
    const int regionDevices = std::min(regions, regionNames->GetCount());
    const QString name = Translate("Encoder");
    const IPlaybackDeviceListPtr playback = fInstance->GetPlaybackDevices();
    for (const TEncoderInput input : cPlayerInputs) {
        // The id is built from the device class or the enum key and from no translated text, so it
        // stays the same in whichever language the program runs.
        const QString id = input == TEncoderInput::eiPlayer
                               ? cDeviceClass
                               : QStringLiteral("Encoder_") + TEnum<TEncoderInput>::ToKey(input);
        const QString display = input == TEncoderInput::eiPlayer
                                    ? name
                                    : name + QStringLiteral(" - ") + TEnum<TEncoderInput>::ToCaption(input);
        const QString shown =
            regions > 1 ? display + QStringLiteral(" - ") + Translate("all regions") : display;
        // Covers the channels of all regions from channel 0 on: with three regions of two channels
        // it is six channels wide.
        playback->Add(CreateObject<TBassMixerPlaybackDevice>(fInstance, encoder, int(input), 0,
                                                             regions * channels, regions, cDeviceClass, id,
                                                             shown, QString()));
        // A region's device starts at region times channels and is one region wide. With two
        // channels, region 2 of the player input starts at channel 4 and has the id
        // Encoder_Region2. With a single region the loop does not run.
        for (int region = 1; region < regionDevices; ++region)
            playback->Add(CreateObject<TBassMixerPlaybackDevice>(
                fInstance, encoder, int(input), region * channels, channels, 1, cDeviceClass,
                QStringLiteral("%1_Region%2").arg(id).arg(region),
                display + QStringLiteral(" - ") + regionNames->GetItem(region), QString()));
    }
    const IRecordDeviceListPtr record = fInstance->GetRecordDevices();
    // Here the sub-device number is the ordinal of a stage, not of an input as for the playback
    // devices above.
    for (const TBassStreamingMixer stage :
         {TBassStreamingMixer::smMasterPreDSP, TBassStreamingMixer::smMaster})
        record->Add(CreateObject<TBassRecordDevice>(
            fInstance, QString(), name + QStringLiteral(" - ") + TEnum<TBassStreamingMixer>::ToCaption(stage),
            QStringLiteral("Encoder_") + TEnum<TBassStreamingMixer>::ToKey(stage), cDeviceClass, false, 1,
            channels, 0, int(stage), encoder));
}

void TBassStreamingModule::Finalize() {
    // The devices were made with the encoder, so they leave the lists before the module gives it
    // up.
    fInstance->GetPlaybackDevices()->DeleteByDeviceClass(cDeviceClass);
    fInstance->GetRecordDevices()->DeleteByDeviceClass(cDeviceClass);
    fInstance->GetDeviceConfig()->UpdateDevices();
    IBassStreamingEncoderPtr encoder;
    {
        TUpdateLocker lock(*this);
        // From here on GetEncoder gives null. The reference itself is dropped after the lock is
        // released: if it is the last one, the encoder is destroyed with the module unlocked, and
        // still before the base class finalizes.
        encoder.swap(fEncoder);
    }
    encoder.reset();
    TBaseModule::Finalize();
}

// Null until Initialize has stored the encoder, and again once Finalize has taken it out. A caller
// that keeps the pointer keeps the encoder alive beyond Finalize.
IBassStreamingEncoderPtr TBassStreamingModule::GetEncoder() {
    return GetLocked(fEncoder);
}
