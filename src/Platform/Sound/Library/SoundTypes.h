#pragma once

#include <QString>

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

// Identifies a channel in sync events and in the lists of mixers and devices. Handles are
// unique within the process for its lifetime (a counter, never reused).
using TSoundHandle = uint32_t;
// Identifies a sync or an effect on its channel; 0 is never a valid id.
using TSyncId = uint32_t;
using TDspId = uint32_t;

// Reasons the library refuses an operation.
enum class TSoundError {
    seFileOpen,     // the file, URL or user file could not be opened, or an encoder program started
    seFormat,       // no decoder for the data, or a bad sample format
    seParameter,    // an illegal argument
    sePosition,     // a position outside the channel, or a channel that cannot seek
    seDevice,       // the device cannot be opened or is not open
    seNotAvailable, // the feature or data is not available for this channel
    seFull,         // a fixed table (syncs, effects, sources) is full
    seNetwork,      // connection or protocol failure of a URL stream
    seEncoder,      // the encoder process or sink failed
};

// Failure of the sound library. The message names the operation and the reason.
class ESoundError : public std::exception {
public:
    ESoundError(TSoundError iCode, QString iMessage)
        : fCode(iCode), fMessage(std::move(iMessage)), fWhat(fMessage.toStdString()) {}
    TSoundError Code() const noexcept { return fCode; }
    const QString& Message() const noexcept { return fMessage; }
    const char* what() const noexcept override { return fWhat.c_str(); }

private:
    TSoundError fCode;
    QString fMessage;
    std::string fWhat;
};

// Attributes with their ranges:
// saVolume    linear gain, 0 .. any (1 = unchanged)
// saPan       -1 (left) .. +1 (right), applied to stereo channels
// saFrequency playback sample rate in Hz; 0 means the channel's own rate (mixer sources only)
// saTempo     tempo change in percent (0 = unchanged), tempo streams only
// saPitch     pitch change in semitones (0 = unchanged), tempo streams only
enum class TSoundAttribute { saVolume, saPan, saFrequency, saTempo, saPitch };
constexpr int cSoundAttributeCount = 5;

// Flags of a channel that can change while it plays (TSoundChannel::SetFlags).
enum TChannelFlag : uint32_t {
    cfLoop = 0x1, // restart from position 0 at the end instead of ending
};

// Flags of a mixer source (TMixerStream::AddSource, TMixerStream::SetSourceFlags).
enum TMixerSourceFlag : uint32_t {
    msfMatrix = 0x10000,    // mix through the source's matrix (SetMatrix)
    msfDownmix = 0x400000,  // fold the source onto the mixer's channel count
    msfPaused = 0x200000,   // the source is in the mixer but not pulled
    msfBuffer = 0x2000,     // keep positions and levels as heard at the output
};

// Flags of a mixer stream.
enum TMixerFlag : uint32_t {
    mfNonStop = 0x20000,    // produce silence while no source is active
    mfEnd = 0x10000,        // end once every source has ended (and at least one was added)
};

// What a sync waits for. Position syncs take a position in frames of the channel.
enum class TSyncType {
    stPosition, // the channel reaches the frame given
    stEnd,      // the channel reaches its end (data of the event: 0)
    stSlide,    // an attribute slide finished (data: the attribute ordinal)
    stStall,    // playback stalled for want of data (data 0) or resumed (data 1)
    stMeta,     // the stream's metadata (title) changed
};

enum TSyncOption : uint32_t {
    soOneTime = 0x1, // removed after it fired once
    soMixTime = 0x2, // called inside the mixing pass, on the rendering thread, at the frame
};

// One firing of a sync.
struct TSyncEvent {
    TSyncId Sync = 0;
    TSoundHandle Channel = 0;
    TSyncType Type = TSyncType::stPosition;
    uint64_t Position = 0; // the channel's position in frames when it fired
    int64_t Data = 0;
    // The frames the channel had delivered in the render call during which it fired: a mixer
    // that pulls the channel finds the sync's frame of its own pass from it.
    size_t Offset = 0;
};
using TSyncProc = std::function<void(const TSyncEvent&)>;

// An effect in a channel's chain: processes iFrames interleaved float frames in place.
// It runs on the rendering thread (see the threading contract in Sound.h).
using TDspProc = std::function<void(float* ioBuffer, size_t iFrames, int iChannels)>;

// The samples a channel carries. Every channel renders 32-bit floats; a 16-bit channel holds
// only values of 16-bit samples (k / 32768), which its readers may take as 16-bit integers.
enum class TPcmFormat { pfFloat, pf16Bit };

// One sample as a 16-bit integer (clipped) and back.
// Clipped before rounding: lround of an infinity or of a value past long's range has no
// answer, and gave the most negative one, so +inf came out as full negative scale.
inline int16_t ToPcm16(float iSample) {
    const double v = double(iSample) * 32768.0;
    if (!(v >= -32768.0)) // NaN too
        return -32768;
    if (v >= 32767.0)
        return 32767;
    return int16_t(std::lround(v));
}
constexpr float FromPcm16(int16_t iSample) { return float(iSample) / 32768.0f; }

// The fixed format of a channel: every channel delivers interleaved 32-bit float frames.
struct TChannelInfo {
    int SampleRate = 44100;
    int Channels = 2;
    bool FloatSource = true; // the decoded source data was floating point (else integer PCM)
    QString CodecName;       // decoder name, empty for synthetic channels
    TPcmFormat Format = TPcmFormat::pfFloat;
};

enum class TChannelActivity { caStopped, caPlaying, caPaused, caStalled, caEnded };

constexpr int cMaxChannels = 32;
// The highest rate of audio interfaces; a file that declares more is damaged, and its rate
// would size the decoder's buffer (2 s of frames) beyond any memory.
constexpr int cMaxSampleRate = 768000;
