#pragma once

#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "Classes/Interfaces/Modules/StreamingEncoderInterface.h"
#include "Classes/Object/UpdateObject.h"
#include "Platform/Sound/Render/MixerStream.h"
#include "Platform/Sound/Render/SplitStream.h"

#include <array>

class TEncoderSubmix;

// The encoder mix. Player-type inputs (player, secondary, high priority) are mixers that
// the playout's players play into; the live inputs (microphone, line, aux) play into the
// stage they feed. The stages run player + line, + microphone, + high priority (master
// before its effects), master; the master feeds the connections. The no-audio output pulls
// the whole graph in real time; a local output on a sound card becomes the clock of the
// stage it plays and everything before it.
//
// Settings are read once, from the category "encoder", when the encoder is made.
class TBassStreamingEncoder : public TUpdateObject,
                              public virtual IBassStreamingEncoder,
                              public virtual IBassMixerProvider,
                              public virtual IPlaybackDeviceAccess,
                              public virtual IRecordDeviceAccess {
    ONDALIS_OBJECT(TBassStreamingEncoder, TUpdateObject)
public:
    explicit TBassStreamingEncoder(const IInstanceDataPtr& iInstance);

    int GetSamplerate() override;
    void SetSamplerate(int iValue) override;
    int GetDuckLevel() override;
    // Applied at once while the microphone ducks the players.
    void SetDuckLevel(int iValue) override;
    int GetDuckSpeed() override;
    void SetDuckSpeed(int iValue) override;
    int GetHighPriorityFadeDuration() override;
    void SetHighPriorityFadeDuration(int iValue) override;
    bool GetInputEnabled(TEncoderInput iInput) override;
    // The player-type inputs only store the switch: what plays into them keeps flowing.
    // The microphone slides the ducking of player and secondary.
    void SetInputEnabled(TEncoderInput iInput, bool iValue) override;
    bool GetLocalOutputEnabled() override;
    void SetLocalOutputEnabled(bool iValue) override;
    TEncoderOptions GetOptions() override;
    void SetOptions(TEncoderOptions iValue) override;
    TEncoderState GetState() override;
    void Connect(bool iAsync) override;
    void Disconnect() override;
    IEncoderConnectionListPtr GetConnections() override { return fConnections; }
    int GetEffectiveChannelCount() override { return fEffectiveChannelCount; }
    int GetEffectiveRegionCount() override { return fEffectiveRegionCount; }
    IBassMixerPtr GetMixerInterface(TBassStreamingMixer iMixer) override;
    IBassDSPPluginListPtr GetDSPPlugins(TEncoderDSPHook iHook) override;
    IBassDSPPluginListPtr GetInputDSPPlugins(TEncoderInput iInput) override;
    int GetListeners() override;

    // The stems of the numbered sections the chains are stored in: "MasterDSPPlugin",
    // and the input's key followed by "InputDSPPlugin" ("MicInputDSPPlugin").
    static QString DSPSectionPrefix(TEncoderDSPHook iHook);
    static QString InputDSPSectionPrefix(TEncoderInput iInput);

    // Sub-devices are the player-type inputs (0 .. 2).
    IBassMixerPtr GetMixer(int iSubDevice) override;
    // Everything but the high-priority input is muted while the high-priority input plays.
    bool IsMixerMuted(int iSubDevice) override;
    TMixerStreamPtr AcquirePlaybackDevice(int iSubDevice) override;
    void ReleasePlaybackDevice(int) override {}
    ILevelInfoPtr GetPlaybackLevelInfo(int iSubDevice) override;
    // Sub-devices are the stages (TBassStreamingMixer ordinals).
    TSoundChannelPtr AcquireRecordDevice(int iSubDevice) override;
    void ReleaseRecordDevice(int) override {}
    ILevelInfoPtr GetRecordLevelInfo(int iSubDevice) override;

    // The duck gain of a level in dB: -999 dB and below mute.
    static float DuckGain(int iDuckLevel);

protected:
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void IncUpdateState() override;
    void BeforeDestruction() override;

private:
    struct TMixerInfo {
        TMixerStreamPtr Channel;
        std::shared_ptr<TEncoderSubmix> MixerInterface;
        ILevelInfoPtr LevelInfo;
    };
    struct TInputInfo {
        bool Enabled = false;
        // On the input's mixer, or on its live source while it has one.
        IBassDSPPluginListPtr DSPPlugins;
        // Player-type inputs only.
        TMixerStreamPtr Channel;
        IBassMixerPtr MixerInterface;
        ILevelInfoPtr LevelInfo;
        // Live inputs only: the device last bound (also when it gave no source), and the
        // client stream of it that plays into the input's stage, heard while the input is on.
        IBassRecordDevicePtr LastDevice;
        TSoundChannelPtr Source;
    };
    static constexpr int cInputCount = EnumCount<TEncoderInput>();
    static constexpr int cMixerCount = EnumCount<TBassStreamingMixer>();
    static constexpr int cHookCount = EnumCount<TEncoderDSPHook>();

    void ReadSettings();
    // Runs only in the playout: elsewhere (the configuration utility) it is kept for its
    // settings and processes nothing.
    IBassDSPPluginListPtr CreateDSPChain(const QString& iSectionPrefix);
    TMixerStreamPtr CreateMixerStream();
    TMixerInfo& Mixer(TBassStreamingMixer iMixer) { return fMixers[std::size_t(iMixer)]; }
    TInputInfo& Input(TEncoderInput iInput) { return fInputInfo[std::size_t(iInput)]; }
    bool Ducking() const;
    // The volume of player and secondary: slid over the duck speed, or at once.
    void ApplyDucking(bool iDucked, bool iSlide);
    void HighPriorityFade(bool iActive);
    void RebuildLocalOutput(bool iForce);
    // Binds the live inputs to the devices of their slots ("Encoder_Mic", ...), in the
    // playout only.
    void RebuildRecordInputs();
    void ReleaseRecordSource(TEncoderInput iInput);
    void ExecuteCommand(const QString& iCommand);

    int fSamplerate = 44100;
    int fDuckLevel = -12;
    int fDuckSpeed = 200;
    int fHighPriorityFadeDuration = 200;
    int fEffectiveChannelCount = 2;
    int fEffectiveRegionCount = 1;
    TEncoderOptions fOptions{TEncoderOption::eoForwardMetdata};
    TEncoderState fState = TEncoderState::esDisconnected;
    bool fLocalOutputEnabled = true;
    bool fPlayerLineMicMuted = false;
    IEncoderConnectionListPtr fConnections;
    std::array<IBassDSPPluginListPtr, cHookCount> fDSPPlugins;
    IBassMixerPtr fNoAudioMixer;
    std::array<TMixerInfo, cMixerCount> fMixers;
    std::array<TInputInfo, cInputCount> fInputInfo;
    // The local output: the split that plays the tapped stage, the mixer it plays on, and
    // what it was built for.
    TSplitStreamPtr fPlaybackChannel;
    IBassMixerPtr fPlaybackMixer;
    IPlaybackDevicePtr fLastPlaybackDevice;
    TEncoderOptions fLastPlaybackOptions;
};
