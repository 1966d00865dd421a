#pragma once

#include "Classes/Interfaces/Audio/BassMixerInterface.h"
#include "Classes/Interfaces/Audio/DSPPluginListInterface.h"
#include "Classes/Interfaces/Modules/EncoderConnectionInterface.h"
#include "Classes/Object/EnumKeys.h"

#include <memory>

// The inputs of the encoder mix, in the order the text commands search them.
ONDALIS_ENUM(TEncoderInput, "ei", (eiPlayer, eiSecondary, eiHighPriority, eiMic, eiLine, eiAux),
             ("Player Input", "Secondary Input", "High Priority Input", "Mic Input", "Line Input",
              "Aux Input"))

// The stages of the encoder mix: player, secondary, line and aux meet in PlayerLine, the
// microphone joins in PlayerLineMic, the high-priority input in MasterPreDSP; Master feeds
// the connections.
ONDALIS_ENUM(TBassStreamingMixer, "sm", (smPlayerLine, smPlayerLineMic, smMasterPreDSP, smMaster),
             ("Player + Line submix", "Player + Line + Mic submix", "Master (Pre-DSP)", "Master"))

// Where a sound-processing chain of the encoder sits, besides the inputs' own chains.
ONDALIS_ENUM(TEncoderDSPHook, "dsp", (dspMaster), ("Master"))

ONDALIS_ENUM(TEncoderState, "es", (esConnected, esDisconnected), ())

// The value name eoForwardMetdata is stored as "ForwardMetdata"; existing settings use that key.
ONDALIS_ENUM(TEncoderOption, "eo",
             (eoLinkOnAir, eoLinkOnAirReverse, eoDuckPlayerVolumeMic, eoNoMicPlayback, eoPreDSPPlayback,
              eoPFLMute, eoForwardMetdata),
             ("Connect/disconnect encoder when switching ON AIR mode",
              "Switch ON AIR mode when connecting/disconnecting encoder",
              "Duck player volume while microphone is active", "Filter microphone signal from local playback",
              "Local playback is pre-DSP", "Mute local output during PFL",
              "Forward song title updates of relayed streams"))
using TEncoderOptions = TEnumSet<TEncoderOption>;

// Change bits of "ENCODER_CHANGE".
inline constexpr std::uint32_t cdEncoderSettings = 0x1;
inline constexpr std::uint32_t cdEncoderLocalOutput = 0x2;
inline constexpr std::uint32_t cdEncoderRecordInputs = 0x4;
inline constexpr std::uint32_t cdEncoderConnections = 0x10;
inline constexpr std::uint32_t cdEncoderConnectState = 0x20;

// The one encoder of a running instance: the mix of what goes to the stream and the
// connections that take it.
class IBassStreamingEncoder : public virtual IInterface {
public:
    virtual int GetSamplerate() = 0;
    // Stored for the next start; the running mixers keep their rate.
    virtual void SetSamplerate(int iValue) = 0;
    virtual int GetDuckLevel() = 0;
    virtual void SetDuckLevel(int iValue) = 0;
    virtual int GetDuckSpeed() = 0;
    virtual void SetDuckSpeed(int iValue) = 0;
    virtual int GetHighPriorityFadeDuration() = 0;
    virtual void SetHighPriorityFadeDuration(int iValue) = 0;
    virtual bool GetInputEnabled(TEncoderInput iInput) = 0;
    virtual void SetInputEnabled(TEncoderInput iInput, bool iValue) = 0;
    virtual bool GetLocalOutputEnabled() = 0;
    virtual void SetLocalOutputEnabled(bool iValue) = 0;
    virtual TEncoderOptions GetOptions() = 0;
    virtual void SetOptions(TEncoderOptions iValue) = 0;
    virtual TEncoderState GetState() = 0;
    virtual void Connect(bool iAsync) = 0;
    virtual void Disconnect() = 0;
    virtual IEncoderConnectionListPtr GetConnections() = 0;
    virtual int GetEffectiveChannelCount() = 0;
    virtual int GetEffectiveRegionCount() = 0;
    virtual IBassMixerPtr GetMixerInterface(TBassStreamingMixer iMixer) = 0;
    // The chain on the master, ahead of the connections.
    virtual IBassDSPPluginListPtr GetDSPPlugins(TEncoderDSPHook iHook) = 0;
    // The chain on what the input plays into the mix.
    virtual IBassDSPPluginListPtr GetInputDSPPlugins(TEncoderInput iInput) = 0;
    // The sum of the listener counts of all the encoder's connections.
    virtual int GetListeners() = 0;
};
using IBassStreamingEncoderPtr = std::shared_ptr<IBassStreamingEncoder>;
