/*
 * Mixes player and live inputs through four stages in series, from smPlayerLine through
 * smPlayerLineMic and smMasterPreDSP to smMaster, whose output goes to the encoder connections.
 * The no-audio mixer pulls the last stage silently, and a separate tap of one stage feeds the
 * local output. Setters take the update lock, change state and collect what changed in fChanged;
 * IncUpdateState then rebuilds the local output or the live inputs when their flags are set.
 * Messages drive the same public methods as direct callers, so connecting, ducking and muting
 * follow one path. The constructor needs the settings and DSP chains before the mixers, and
 * BeforeDestruction takes the graph apart while the mixers still exist.
 */
#include "modules/BassStreaming/BassStreamingEncoder.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Analysis/BassLevelInfo.h"
#include "modules/BassAudio/Devices/LiveInputHelpers.h"
#include "modules/BassAudio/DSP/BassDSPPluginList.h"
#include "modules/BassStreaming/EncoderConnectionList.h"
#include "modules/BassStreaming/EncoderSubmix.h"
#include "Platform/Sound/Render/ChannelMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

const QString cCategory = QStringLiteral("encoder");
const QString cGeneral = QStringLiteral("General");
const QString cLocalOutputSlot = QStringLiteral("Encoder");
constexpr int cLevelInfoPriority = -999;
constexpr int cMaxRegions = 255;

// The stage each input plays into.
TBassStreamingMixer FedMixer(TEncoderInput iInput) {
    // The entry point decides what can be silenced or left out together. High priority joins after
    // smPlayerLineMic, so fading that stage out leaves it audible. The microphone joins after
    // smPlayerLine, so a tap of smPlayerLine carries everything but the microphone and high
    // priority.
    switch (iInput) {
    case TEncoderInput::eiHighPriority:
        return TBassStreamingMixer::smMasterPreDSP;
    case TEncoderInput::eiMic:
        return TBassStreamingMixer::smPlayerLineMic;
    default:
        return TBassStreamingMixer::smPlayerLine;
    }
}

// Relies on the player inputs lying side by side in TEncoderInput, from eiPlayer to
// eiHighPriority. The constructor gives a Channel and a MixerInterface to the player inputs only,
// so this check also guards the getters below against handing out empty pointers for live inputs.
bool IsPlayerInput(int iSubDevice) {
    return iSubDevice >= int(TEncoderInput::eiPlayer) && iSubDevice <= int(TEncoderInput::eiHighPriority);
}

// Keeps just the two options that choose the tapped stage. Comparing these parts instead of the
// whole sets means that switching, say, eoForwardMetdata does not interrupt the local output.
TEncoderOptions LocalOutputPart(TEncoderOptions iOptions) {
    return iOptions & TEncoderOptions{TEncoderOption::eoNoMicPlayback, TEncoderOption::eoPreDSPPlayback};
}

} // namespace

// The order matters throughout: the settings fix the format of every mixer stream, the chains must
// exist before they are attached, and the stages must be linked before the local output and live
// inputs are hung onto them.
TBassStreamingEncoder::TBassStreamingEncoder(const IInstanceDataPtr& iInstance) : TUpdateObject(iInstance) {
    fChangeMessage = QStringLiteral("ENCODER_CHANGE");
    const IBassManagerPtr manager = GetBassManager(fInstance);
    fConnections = CreateObject<TEncoderConnectionList>(fInstance);
    // The list works under the encoder's own mutex, as the DSP chains do, so calls between them do
    // not involve a second lock.
    fConnections->SetSharedLock(CurrentMutex());
    ReadSettings();
    for (int hook = 0; hook < cHookCount; ++hook)
        fDSPPlugins[std::size_t(hook)] = CreateDSPChain(DSPSectionPrefix(TEncoderDSPHook(hook)));
    for (int input = 0; input < cInputCount; ++input)
        fInputInfo[std::size_t(input)].DSPPlugins =
            CreateDSPChain(InputDSPSectionPrefix(TEncoderInput(input)));

    // Without regions the encoder still works with one, since the count is multiplied into the
    // channel count of each stream.
    fEffectiveRegionCount = std::clamp(fInstance->GetRegions()->GetCount(), 1, cMaxRegions);
    if (const IBassMixerPlaybackDevicePtr noAudio = manager->GetNoPlaybackDevice())
        fNoAudioMixer = noAudio->GetMixer(0);
    Check(fNoAudioMixer != nullptr, "No audio output");

    for (TMixerInfo& mixer : fMixers) {
        mixer.Channel = CreateMixerStream();
        mixer.MixerInterface = CreateObject<TEncoderSubmix>(fInstance, mixer.Channel, fEffectiveRegionCount);
    }
    // The no-audio mixer keeps pulling the master stage, and through it the whole chain, even with
    // no local output assigned. The volume is zero because this pull serves only to keep data
    // moving.
    const TSplitStreamPtr& masterPull = Mixer(TBassStreamingMixer::smMaster).MixerInterface->GetPullChannel();
    masterPull->SetAttribute(TSoundAttribute::saVolume, 0.0f);
    fNoAudioMixer->GetChannel()->AddSource(masterPull, 0);
    // Links the stages from back to front: each one plays the pull channel of the stage before it.
    // Something added to an early stage therefore passes through all the later ones.
    Mixer(TBassStreamingMixer::smMaster)
        .Channel->AddSource(Mixer(TBassStreamingMixer::smMasterPreDSP).MixerInterface->GetPullChannel(), 0);
    Mixer(TBassStreamingMixer::smMasterPreDSP)
        .Channel->AddSource(Mixer(TBassStreamingMixer::smPlayerLineMic).MixerInterface->GetPullChannel(), 0);
    Mixer(TBassStreamingMixer::smPlayerLineMic)
        .Channel->AddSource(Mixer(TBassStreamingMixer::smPlayerLine).MixerInterface->GetPullChannel(), 0);

    // Only the player inputs get a mixer stream here. Microphone, line and aux get their Source
    // from a record device in RebuildRecordInputs, and their chains are attached there.
    for (const TEncoderInput input :
         {TEncoderInput::eiPlayer, TEncoderInput::eiSecondary, TEncoderInput::eiHighPriority}) {
        TInputInfo& info = Input(input);
        info.Channel = CreateMixerStream();
        Mixer(FedMixer(input)).Channel->AddSource(info.Channel, 0);
        info.MixerInterface = CreateObject<TBassMixer>(fInstance, info.Channel, fEffectiveRegionCount);
        info.DSPPlugins->Attach(info.Channel);
    }

    fConnections->SetConfig(
        fInstance->GetConfig()->ReadMultiSectionValues(cCategory, fConnections->GetSectionPrefix()));
    fConnections->SetEncoderStream(Mixer(TBassStreamingMixer::smMaster).MixerInterface);
    // The master chain works on the channel of smMaster alone, so smMasterPreDSP still carries the
    // sum without it. That is what eoPreDSPPlayback taps.
    fDSPPlugins[std::size_t(TEncoderDSPHook::dspMaster)]->Attach(
        Mixer(TBassStreamingMixer::smMaster).Channel);
    // Forced, because there is no earlier tap or device to compare with.
    RebuildLocalOutput(true);
    RebuildRecordInputs();
}

// Must run before CreateMixerStream, which uses the sample rate and channel count. The channel
// count is clamped to 1 up to cMaxChannels for a single region; the product with the regions is
// checked when a stream is created. If nothing is configured, forwarding of metadata is the one
// option switched on.
void TBassStreamingEncoder::ReadSettings() {
    const IConfigurationPtr config = fInstance->GetConfig();
    fSamplerate = config->ReadInteger(cCategory, cGeneral, QStringLiteral("SampleRate"), 44100);
    fEffectiveChannelCount = std::clamp(
        config->ReadInteger(cCategory, cGeneral, QStringLiteral("ChannelCount"), 2), 1, cMaxChannels);
    fDuckLevel = config->ReadInteger(cCategory, cGeneral, QStringLiteral("DuckLevel"), -12);
    fDuckSpeed = config->ReadInteger(cCategory, cGeneral, QStringLiteral("DuckSpeed"), 200);
    fHighPriorityFadeDuration =
        config->ReadInteger(cCategory, cGeneral, QStringLiteral("HighPriorityFadeDuration"), 200);
    fOptions = TEncoderOptions::FromBits(RttiSetFromConfig(
        EnumType<TEncoderOption>(), config->ReadSectionValues(cCategory, QStringLiteral("Options")),
        TEncoderOptions{TEncoderOption::eoForwardMetdata}.Bits()));
}

IBassDSPPluginListPtr TBassStreamingEncoder::CreateDSPChain(const QString& iSectionPrefix) {
    const auto chain = CreateObject<TBassStreamDSPPluginList>(fInstance);
    chain->SetSharedLock(CurrentMutex());
    // Switched before loading, so that outside the playout no plug-in ever starts.
    chain->SetActive(IsPlayoutInstance(fInstance));
    // The chain loads its plug-ins from the sections with this prefix, the same ones the settings
    // page writes.
    chain->SetConfig(fInstance->GetConfig()->ReadMultiSectionValues(cCategory, iSectionPrefix));
    return chain;
}

// Builds the section prefix from the enum key, so renaming a key would cut existing configurations
// off from their plug-ins. The suffix differs from that of the inputs, which keeps a hook and an
// input with the same key apart.
QString TBassStreamingEncoder::DSPSectionPrefix(TEncoderDSPHook iHook) {
    return TEnum<TEncoderDSPHook>::ToKey(iHook) + QStringLiteral("DSPPlugin");
}

QString TBassStreamingEncoder::InputDSPSectionPrefix(TEncoderInput iInput) {
    return TEnum<TEncoderInput>::ToKey(iInput) + QStringLiteral("InputDSPPlugin");
}

// Each region has its own group of channels in one stream: 4 regions of 2 channels make a stream
// of 8. A product above cMaxChannels raises an exception, and because the constructor calls this,
// the encoder is then not created.
TMixerStreamPtr TBassStreamingEncoder::CreateMixerStream() {
    const int channels = fEffectiveRegionCount * fEffectiveChannelCount;
    if (channels > cMaxChannels)
        throw Exception(
            Translate("BASS_MixerStreamCreate: %1 regions of %2 channels are more than %3 channels")
                .arg(fEffectiveRegionCount)
                .arg(fEffectiveChannelCount)
                .arg(cMaxChannels));
    return TMixerStream::Create(fSamplerate, channels, mfNonStop);
}

// Subscribes to the objects whose messages DoProcessMessage handles. Remote controller, logger and
// device configuration may be missing and are skipped, whereas the connection list and the
// high-priority mixer come from the constructor and are needed here.
void TBassStreamingEncoder::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
    fMessageQueue->BeginObserve(std::dynamic_pointer_cast<IObservable>(fInstance));
    if (const IRemoteControllerPtr remote = fInstance->GetRemoteController())
        fMessageQueue->BeginObserve(remote);
    if (const ILoggerPtr logger = fInstance->GetLogger())
        fMessageQueue->BeginObserve(logger);
    if (const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig())
        fMessageQueue->BeginObserve(devices);
    fMessageQueue->BeginObserve(fConnections);
    fMessageQueue->BeginObserve(Input(TEncoderInput::eiHighPriority).MixerInterface);
}

// Works from the outside in: first the connections stop and let go of the master, then the local
// tap leaves its mixer, then the live sources go back to their devices. The no-audio mixer is
// dropped last, as it pulls the master and may also have been standing in as the playback mixer.
void TBassStreamingEncoder::BeforeDestruction() {
    MarkDeleting();
    TUpdateObject::BeforeDestruction();
    TUpdateLocker lock(*this);
    fConnections->SetActive(false);
    fConnections->SetEncoderStream(nullptr);
    if (fPlaybackChannel && fPlaybackMixer)
        fPlaybackMixer->GetChannel()->RemoveSource(fPlaybackChannel);
    fPlaybackChannel.reset();
    fPlaybackMixer.reset();
    // Has to come before the chains are reset below, because ReleaseRecordSource detaches a chain
    // from its source before freeing the stream.
    for (const TEncoderInput input : {TEncoderInput::eiMic, TEncoderInput::eiLine, TEncoderInput::eiAux})
        ReleaseRecordSource(input);
    // The processing leaves the channels before they go.
    for (IBassDSPPluginListPtr& chain : fDSPPlugins)
        if (chain) {
            chain->Detach();
            chain.reset();
        }
    for (TInputInfo& info : fInputInfo)
        if (info.DSPPlugins) {
            info.DSPPlugins->Detach();
            info.DSPPlugins.reset();
        }
    fNoAudioMixer->GetChannel()->RemoveSource(
        Mixer(TBassStreamingMixer::smMaster).MixerInterface->GetPullChannel());
    fNoAudioMixer.reset();
}

// ---- settings ----------------------------------------------------------------------------

int TBassStreamingEncoder::GetSamplerate() {
    return GetLocked(fSamplerate);
}

// Stores the rate and reports the change. The mixer streams were created in the constructor and
// keep the rate they had then.
void TBassStreamingEncoder::SetSamplerate(int iValue) {
    SetLockedWithDetails(fSamplerate, iValue, cdEncoderSettings);
}

int TBassStreamingEncoder::GetDuckLevel() {
    return GetLocked(fDuckLevel);
}

// While ducking is in force the new level is applied at once, without a slide; otherwise it waits
// for the next time ApplyDucking lowers the players.
void TBassStreamingEncoder::SetDuckLevel(int iValue) {
    TUpdateLocker lock(*this);
    if (fDuckLevel == iValue)
        return;
    fDuckLevel = iValue;
    fChanged |= cdEncoderSettings;
    if (Ducking())
        ApplyDucking(true, false);
}

int TBassStreamingEncoder::GetDuckSpeed() {
    return GetLocked(fDuckSpeed);
}

// Nothing is applied here, as the speed is read when the next slide begins.
void TBassStreamingEncoder::SetDuckSpeed(int iValue) {
    SetLockedWithDetails(fDuckSpeed, iValue, cdEncoderSettings);
}

int TBassStreamingEncoder::GetHighPriorityFadeDuration() {
    return GetLocked(fHighPriorityFadeDuration);
}

void TBassStreamingEncoder::SetHighPriorityFadeDuration(int iValue) {
    SetLockedWithDetails(fHighPriorityFadeDuration, iValue, cdEncoderSettings);
}

bool TBassStreamingEncoder::GetInputEnabled(TEncoderInput iInput) {
    TReadLocker lock(*this);
    return Input(iInput).Enabled;
}

// The flag is kept even when the input has no Source; RebuildRecordInputs uses it to set the
// volume once a device is opened. Disabling mutes the source and leaves it running, so enabling it
// again needs no restart of the device.
void TBassStreamingEncoder::SetInputEnabled(TEncoderInput iInput, bool iValue) {
    TUpdateLocker lock(*this);
    TInputInfo& info = Input(iInput);
    if (info.Enabled == iValue)
        return;
    info.Enabled = iValue;
    fChanged |= cdEncoderSettings;
    if (info.Source)
        info.Source->SetAttribute(TSoundAttribute::saVolume, iValue ? 1.0f : 0.0f);
    // Switching the microphone is the one case where the players slide to the new level, taking
    // fDuckSpeed milliseconds.
    if (iInput == TEncoderInput::eiMic && fOptions.Contains(TEncoderOption::eoDuckPlayerVolumeMic))
        ApplyDucking(iValue, true);
}

bool TBassStreamingEncoder::GetLocalOutputEnabled() {
    return GetLocked(fLocalOutputEnabled);
}

// Changes only the volume of the tap, which stays connected. RebuildLocalOutput applies the same
// flag whenever it adds a tap to a mixer.
void TBassStreamingEncoder::SetLocalOutputEnabled(bool iValue) {
    TUpdateLocker lock(*this);
    if (fLocalOutputEnabled == iValue)
        return;
    fLocalOutputEnabled = iValue;
    fChanged |= cdEncoderSettings;
    if (fPlaybackChannel)
        fPlaybackChannel->SetAttribute(TSoundAttribute::saVolume, iValue ? 1.0f : 0.0f);
}

TEncoderOptions TBassStreamingEncoder::GetOptions() {
    return GetLocked(fOptions);
}

void TBassStreamingEncoder::SetOptions(TEncoderOptions iValue) {
    TUpdateLocker lock(*this);
    if (fOptions == iValue)
        return;
    const TEncoderOptions old = fOptions;
    fOptions = iValue;
    fChanged |= cdEncoderSettings;
    const bool duckBefore = old.Contains(TEncoderOption::eoDuckPlayerVolumeMic);
    // Ducking has to follow the option only while the microphone is on. The condition holds just
    // when the option flipped, so !duckBefore is its new value: switching it on lowers the players
    // and switching it off brings them back, both without a slide.
    if (Input(TEncoderInput::eiMic).Enabled &&
        duckBefore != fOptions.Contains(TEncoderOption::eoDuckPlayerVolumeMic))
        ApplyDucking(!duckBefore, false);
    // The rebuild itself is left to IncUpdateState; here the need for it is only noted.
    if (LocalOutputPart(old) != LocalOutputPart(fOptions))
        fChanged |= cdEncoderLocalOutput;
}

TEncoderState TBassStreamingEncoder::GetState() {
    return GetLocked(fState);
}

// The argument has no influence. esConnected means that the connection list has been activated,
// not that each connection has reached its server.
void TBassStreamingEncoder::Connect(bool) {
    TUpdateLocker lock(*this);
    if (fState != TEncoderState::esDisconnected)
        return;
    fConnections->SetActive(true);
    // Set before the on-air state is touched. If the resulting on-air message leads back here
    // through eoLinkOnAir, the check at the top ends the round trip.
    fState = TEncoderState::esConnected;
    fChanged |= cdEncoderConnectState;
    if (fOptions.Contains(TEncoderOption::eoLinkOnAirReverse))
        if (const auto instance = std::dynamic_pointer_cast<TInstanceData>(fInstance))
            instance->SetOnAir(true);
}

// Mirrors Connect: a call while disconnected does nothing, and with eoLinkOnAirReverse the
// instance also goes off air.
void TBassStreamingEncoder::Disconnect() {
    TUpdateLocker lock(*this);
    if (fState != TEncoderState::esConnected)
        return;
    fConnections->SetActive(false);
    fState = TEncoderState::esDisconnected;
    fChanged |= cdEncoderConnectState;
    if (fOptions.Contains(TEncoderOption::eoLinkOnAirReverse))
        if (const auto instance = std::dynamic_pointer_cast<TInstanceData>(fInstance))
            instance->SetOnAir(false);
}

IBassMixerPtr TBassStreamingEncoder::GetMixerInterface(TBassStreamingMixer iMixer) {
    return Mixer(iMixer).MixerInterface;
}

IBassDSPPluginListPtr TBassStreamingEncoder::GetDSPPlugins(TEncoderDSPHook iHook) {
    TReadLocker lock(*this);
    return fDSPPlugins[std::size_t(iHook)];
}

IBassDSPPluginListPtr TBassStreamingEncoder::GetInputDSPPlugins(TEncoderInput iInput) {
    TReadLocker lock(*this);
    return Input(iInput).DSPPlugins;
}

// Adds up the listeners of all connections and skips empty entries; without connections the result
// is 0.
int TBassStreamingEncoder::GetListeners() {
    TReadLocker lock(*this);
    int listeners = 0;
    for (int i = 0; i < fConnections->GetCount(); ++i)
        if (const IEncoderConnectionPtr connection = fConnections->GetItem(i))
            listeners += connection->GetListeners();
    return listeners;
}

// ---- devices -----------------------------------------------------------------------------

IBassMixerPtr TBassStreamingEncoder::GetMixer(int iSubDevice) {
    Check(IsPlayerInput(iSubDevice), "Sub-device out of range");
    return fInputInfo[std::size_t(iSubDevice)].MixerInterface;
}

// Reports the high-priority fade: while it is active, the other player inputs count as muted and
// the high-priority input itself does not. The flag changes when the fade begins, not when it
// ends.
bool TBassStreamingEncoder::IsMixerMuted(int iSubDevice) {
    TReadLocker lock(*this);
    return iSubDevice != int(TEncoderInput::eiHighPriority) && fPlayerLineMicMuted;
}

TMixerStreamPtr TBassStreamingEncoder::AcquirePlaybackDevice(int iSubDevice) {
    Check(IsPlayerInput(iSubDevice), "Sub-device out of range");
    return fInputInfo[std::size_t(iSubDevice)].Channel;
}

ILevelInfoPtr TBassStreamingEncoder::GetPlaybackLevelInfo(int iSubDevice) {
    Check(IsPlayerInput(iSubDevice), "Sub-device out of range");
    // An update lock although this is a getter, because the first call creates the level object
    // and stores it for later callers.
    TUpdateLocker lock(*this);
    TInputInfo& info = fInputInfo[std::size_t(iSubDevice)];
    if (!info.LevelInfo)
        info.LevelInfo = CreateObject<TBassLevelInfo>(fInstance, info.Channel, cLevelInfoPriority);
    return info.LevelInfo;
}

// Record sub-devices number the mixer stages, whereas playback sub-devices number the inputs. The
// same index therefore means different things here and in AcquirePlaybackDevice: others play into
// an input and record from a stage.
TSoundChannelPtr TBassStreamingEncoder::AcquireRecordDevice(int iSubDevice) {
    Check(iSubDevice >= 0 && iSubDevice < cMixerCount, "Sub-device out of range");
    return fMixers[std::size_t(iSubDevice)].Channel;
}

ILevelInfoPtr TBassStreamingEncoder::GetRecordLevelInfo(int iSubDevice) {
    Check(iSubDevice >= 0 && iSubDevice < cMixerCount, "Sub-device out of range");
    TUpdateLocker lock(*this);
    TMixerInfo& info = fMixers[std::size_t(iSubDevice)];
    if (!info.LevelInfo)
        info.LevelInfo = CreateObject<TBassLevelInfo>(fInstance, info.Channel, cLevelInfoPriority);
    return info.LevelInfo;
}

// ---- ducking and the high-priority fade --------------------------------------------------

float TBassStreamingEncoder::DuckGain(int iDuckLevel) {
    return iDuckLevel <= -999 ? 0.0f : float(std::pow(10.0, double(iDuckLevel) / 20.0));
}

// Takes no lock itself, so the caller must already hold one, as SetDuckLevel does.
bool TBassStreamingEncoder::Ducking() const {
    return fInputInfo[std::size_t(TEncoderInput::eiMic)].Enabled &&
           fOptions.Contains(TEncoderOption::eoDuckPlayerVolumeMic);
}

// Acts on the player and secondary channels only; high priority, line and aux keep their volume.
// With a speed of 200 the slide lasts 0.2 seconds, and a negative speed counts as 0.
void TBassStreamingEncoder::ApplyDucking(bool iDucked, bool iSlide) {
    const float gain = iDucked ? DuckGain(fDuckLevel) : 1.0f;
    for (const TEncoderInput input : {TEncoderInput::eiPlayer, TEncoderInput::eiSecondary}) {
        const TMixerStreamPtr& channel = Input(input).Channel;
        if (iSlide)
            channel->SlideAttribute(TSoundAttribute::saVolume, gain,
                                    double(std::max(0, fDuckSpeed)) / 1000.0);
        else
            channel->SetAttribute(TSoundAttribute::saVolume, gain);
    }
}

// Fades the pull of smPlayerLineMic, which silences the players, line, aux and microphone
// together, while high priority enters one stage later and stays audible. This volume is separate
// from the channel volumes set by ApplyDucking, so both can be in force and neither overwrites the
// other.
void TBassStreamingEncoder::HighPriorityFade(bool iActive) {
    const TSplitStreamPtr& pull =
        Mixer(TBassStreamingMixer::smPlayerLineMic).MixerInterface->GetPullChannel();
    pull->SlideAttribute(TSoundAttribute::saVolume, iActive ? 0.0f : 1.0f,
                         double(std::max(0, fHighPriorityFadeDuration)) / 1000.0);
    fPlayerLineMicMuted = iActive;
}

// ---- local output ------------------------------------------------------------------------

void TBassStreamingEncoder::RebuildLocalOutput(bool iForce) {
    bool readd = false;
    IPlaybackDevicePtr device;
    if (const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig())
        device = devices->GetPlaybackDevice(cLocalOutputSlot);
    if (iForce || device != fLastPlaybackDevice || !fPlaybackMixer) {
        // The tap must leave the old mixer before the pointer is dropped, since afterwards there
        // is no way left to reach that mixer.
        if (fPlaybackChannel && fPlaybackMixer)
            fPlaybackMixer->GetChannel()->RemoveSource(fPlaybackChannel);
        fPlaybackMixer.reset();
        fLastPlaybackDevice = device;
        try {
            // A device that does not offer mixers gives a null cast, which is not an error and
            // ends in the silent fallback below.
            if (const auto mixerDevice = std::dynamic_pointer_cast<IBassMixerPlaybackDevice>(device))
                fPlaybackMixer = mixerDevice->GetMixer(0);
        } catch (const Exception& error) {
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcError,
                Translate("Error starting encoder output on %1: %2")
                    .arg(device ? device->GetID() : cLocalOutputSlot, error.Message()));
        }
        // No output of mixers (none assigned, or one that failed): the tap still runs, silent.
        if (!fPlaybackMixer)
            fPlaybackMixer = fNoAudioMixer;
        readd = true;
    }
    if (iForce || !fPlaybackChannel || LocalOutputPart(fOptions) != LocalOutputPart(fLastPlaybackOptions)) {
        // With readd already set, the tap was taken out of the old mixer above, and fPlaybackMixer
        // is a new one that never held it.
        if (fPlaybackChannel && !readd)
            fPlaybackMixer->GetChannel()->RemoveSource(fPlaybackChannel);
        fPlaybackChannel.reset();
        fLastPlaybackOptions = fOptions;
        TBassStreamingMixer tap = TBassStreamingMixer::smMaster;
        // eoNoMicPlayback wins when both options are set, because smMasterPreDSP would contain the
        // microphone.
        if (fOptions.Contains(TEncoderOption::eoNoMicPlayback))
            tap = TBassStreamingMixer::smPlayerLine;
        else if (fOptions.Contains(TEncoderOption::eoPreDSPPlayback))
            tap = TBassStreamingMixer::smMasterPreDSP;
        // The tap reads its stage; the stage's own pull then only follows it.
        for (const TBassStreamingMixer stage :
             {TBassStreamingMixer::smMaster, TBassStreamingMixer::smMasterPreDSP,
              TBassStreamingMixer::smPlayerLine})
            Mixer(stage).MixerInterface->GetPullChannel()->SetSlave(stage == tap);
        fPlaybackChannel = TSplitStream::CreateSibling(Mixer(tap).MixerInterface->GetPullChannel(), false);
        readd = true;
    }
    if (readd) {
        fPlaybackMixer->GetChannel()->AddSource(fPlaybackChannel, msfDownmix);
        // Runs only after the tap has its mixer. The volume is set again because a newly created
        // tap knows nothing of fLocalOutputEnabled.
        fPlaybackChannel->Reset();
        fPlaybackChannel->SetAttribute(TSoundAttribute::saVolume, fLocalOutputEnabled ? 1.0f : 0.0f);
    }
}

// Setters and message handlers only raise flags; the costly rebuilds happen here, so several
// changes within one update lead to a single rebuild. The flags are read after the base call,
// which therefore must not clear them.
void TBassStreamingEncoder::IncUpdateState() {
    TUpdateObject::IncUpdateState();
    if (fChanged & cdEncoderLocalOutput)
        RebuildLocalOutput(false);
    if (fChanged & cdEncoderRecordInputs)
        RebuildRecordInputs();
}

// ---- live inputs -------------------------------------------------------------------------

void TBassStreamingEncoder::RebuildRecordInputs() {
    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    const bool playout = IsPlayoutInstance(fInstance);
    for (const TEncoderInput input : {TEncoderInput::eiMic, TEncoderInput::eiLine, TEncoderInput::eiAux}) {
        TInputInfo& info = Input(input);
        const QString slot = QStringLiteral("Encoder_") + TEnum<TEncoderInput>::ToKey(input);
        const IBassRecordDevicePtr device =
            devices ? std::dynamic_pointer_cast<IBassRecordDevice>(devices->GetRecordDevice(slot)) : nullptr;
        if (device == info.LastDevice)
            continue;
        ReleaseRecordSource(input);
        // Set between release and opening for a reason: the old stream had to go back to the old
        // device, and if opening fails, ReleaseRecordSource must find the new one here.
        info.LastDevice = device;
        // The device is remembered even when it is not opened. Outside the playout no live input
        // is recorded, so the input just stays without a Source.
        if (!device || device->GetID() == cNoAudioDeviceID || !playout)
            continue;
        const QString deviceID = device->GetID();
        try {
            info.Source = device->CreateClientStream(0);
            const TMixerStreamPtr& stage = Mixer(FedMixer(input)).Channel;
            // The common region of the stage, as a live input has one program.
            stage->AddSource(info.Source, msfMatrix);
            stage->SetMatrix(info.Source,
                             TChannelMatrix::BuildRegion(info.Source->Info().Channels, stage->Info().Channels,
                                                         0, fEffectiveChannelCount));
            // Restores the switch state, as SetInputEnabled may have been called while there was
            // no source.
            info.Source->SetAttribute(TSoundAttribute::saVolume, info.Enabled ? 1.0f : 0.0f);
            info.DSPPlugins->Attach(info.Source);
        } catch (const Exception& error) {
            // Undoes whatever part of the set-up was reached; if no stream was created, this does
            // nothing. LastDevice stays set, so the same device is not tried again on every
            // rebuild, only after another one has been assigned.
            ReleaseRecordSource(input);
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcError,
                Translate("Unable to start recording on %1: %2").arg(deviceID, error.Message()));
        } catch (const ESoundError& error) {
            ReleaseRecordSource(input);
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcError,
                Translate("Unable to start recording on %1: %2").arg(deviceID, error.Message()));
        }
    }
}

// Undoes the set-up in reverse: processing off, out of the stage, back to the device. The device
// comes from LastDevice, so this must run before that field is changed. Without a source it does
// nothing and may be called repeatedly.
void TBassStreamingEncoder::ReleaseRecordSource(TEncoderInput iInput) {
    TInputInfo& info = Input(iInput);
    if (!info.Source)
        return;
    if (info.DSPPlugins)
        info.DSPPlugins->Detach();
    Mixer(FedMixer(iInput)).Channel->RemoveSource(info.Source);
    if (info.LastDevice)
        info.LastDevice->FreeClientStream(info.Source);
    info.Source.reset();
}

// ---- messages ----------------------------------------------------------------------------

void TBassStreamingEncoder::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TUpdateObject::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    // A message with fewer values than expected yields an empty QVariant, which converts to false,
    // 0 or an empty string instead of reading past the end.
    const auto data = [&](int iIndex) {
        return iIndex < iMessage->GetDataCount() ? iMessage->GetData(iIndex) : QVariant();
    };
    // Only the first matching branch runs. Where an option is part of the condition, a message
    // whose option is off falls through to the later tests, including the one for the sender.
    if (type == QLatin1String("INSTANCE_ONAIRCHANGE") && fOptions.Contains(TEncoderOption::eoLinkOnAir)) {
        if (data(0).toBool())
            Connect(true);
        else
            Disconnect();
    } else if (type == QLatin1String("INSTANCE_SHUTDOWN")) {
        // Needs no option: the encoder disconnects on every shutdown, and the call has no effect
        // if it is not connected.
        Disconnect();
    } else if ((type == QLatin1String("INSTANCE_PFLON") || type == QLatin1String("INSTANCE_PFLOFF")) &&
               fOptions.Contains(TEncoderOption::eoPFLMute)) {
        SetLocalOutputEnabled(type == QLatin1String("INSTANCE_PFLOFF"));
    } else if (type == QLatin1String("ITEM_START")) {
        fConnections->ItemStarted(data(0).value<IPlaylistItemPtr>(), quint8(data(1).toUInt()));
    } else if (type == QLatin1String("ITEM_CURRENTTITLE") &&
               fOptions.Contains(TEncoderOption::eoForwardMetdata)) {
        fConnections->SetStreamTitle(data(3).toString(), false);
    } else if (iMessage->GetSender() == fConnections->GetObjectID()) {
        fChanged |= cdEncoderConnections;
    } else if (type == QLatin1String("EXECUTE")) {
        ExecuteCommand(data(0).toString());
    } else if (type == QLatin1String("AUDIODEVICECONFIG_CHANGE")) {
        // One configuration message may concern either side, so both are flagged. The rebuilds
        // compare devices themselves and leave the unchanged ones running.
        fChanged |= cdEncoderLocalOutput | cdEncoderRecordInputs;
    } else if ((type == QLatin1String("MIXER_ACTIVE") || type == QLatin1String("MIXER_INACTIVE")) &&
               iMessage->GetSender() == Input(TEncoderInput::eiHighPriority).MixerInterface->GetObjectID()) {
        HighPriorityFade(type == QLatin1String("MIXER_ACTIVE"));
    }
}

// Commands are compared exactly, including upper case, and unknown ones are ignored without an
// error. The toggling forms choose their direction from the current state.
void TBassStreamingEncoder::ExecuteCommand(const QString& iCommand) {
    if (iCommand == QLatin1String("ENCODER CONNECT")) {
        Connect(true);
    } else if (iCommand == QLatin1String("ENCODER DISCONNECT")) {
        Disconnect();
    } else if (iCommand == QLatin1String("ENCODER CONNECT/DISCONNECT")) {
        if (fState == TEncoderState::esDisconnected)
            Connect(true);
        else
            Disconnect();
    } else if (iCommand == QLatin1String("ENCODER LOCALOUTPUT ON")) {
        SetLocalOutputEnabled(true);
    } else if (iCommand == QLatin1String("ENCODER LOCALOUTPUT OFF")) {
        SetLocalOutputEnabled(false);
    } else if (iCommand == QLatin1String("ENCODER LOCALOUTPUT ON/OFF")) {
        SetLocalOutputEnabled(!fLocalOutputEnabled);
    } else if (iCommand.startsWith(QLatin1String("ENCODER INPUT"))) {
        for (int i = 0; i < cInputCount; ++i) {
            const auto input = TEncoderInput(i);
            // The names come from the enum keys, so a new input gets its commands without a change
            // here. For a key K they are "ENCODER INPUT K ON", "OFF" and "ON/OFF". The loop ends
            // at the first match, and a name that fits no input has no effect.
            const QString stem =
                QStringLiteral("ENCODER INPUT %1 ").arg(TEnum<TEncoderInput>::ToKey(input).toUpper());
            if (iCommand == stem + QLatin1String("ON")) {
                SetInputEnabled(input, true);
            } else if (iCommand == stem + QLatin1String("OFF")) {
                SetInputEnabled(input, false);
            } else if (iCommand == stem + QLatin1String("ON/OFF")) {
                SetInputEnabled(input, !Input(input).Enabled);
            } else {
                continue;
            }
            break;
        }
    }
}
