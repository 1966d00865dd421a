#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Interface.h"
#include "Platform/Sound/Decode/FFmpegDecoder.h"

#include <cstdint>
#include <memory>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class IBassMixerPlaybackDevice;
using IBassMixerPlaybackDevicePtr = std::shared_ptr<IBassMixerPlaybackDevice>;

// The global audio options. Stored in the category "bass", section "Options", one switch
// per option named by its key ("Pitching", "StreamPrescan", ...), each "off" by default.
ONDALIS_ENUM(TBassOption, "bo", (boPitching, boStreamPrescan, boCacheRemoteFiles, boAsyncFileReading),
             ("Pitch and tempo adjustment using BASS_FX.DLL",
              "Force high precision cueing for VBR files (BASS_STREAM_PRESCAN)",
              "Cache remote files (faster opening, needs RAM)", "Use asynchronous file reading"))
using TBassOptions = TEnumSet<TBassOption>;

// The process-wide audio settings that every audio class asks for: the audio module offers
// it in the instance's client list. Every operation may be called from any thread.
class IBassManager : public virtual IInterface {
public:
    virtual TBassOptions GetOptions() = 0;
    // Milliseconds of pre-buffer for the sources of record devices ("General" /
    // "DefaultRecordingPrebufferLength" of "bass", 0 by default).
    virtual int GetDefaultRecordingPrebufferLength() = 0;
    // The "NOAUDIO" output.
    virtual IBassMixerPlaybackDevicePtr GetNoPlaybackDevice() = 0;
    // The flags with which the streams of iItem (none: of no item) are created.
    virtual std::uint32_t GetCreateFlags(const IPlaylistItemPtr& iItem) = 0;
    // How network streams are opened: the connection and read time-outs of "bass" /
    // "General" ("NetworkConnectionTimeout", "NetworkReadTimeout", milliseconds; the sound
    // library's own where they are not set) and the program's user agent.
    virtual TNetworkOptions GetNetworkOptions() = 0;
};
using IBassManagerPtr = std::shared_ptr<IBassManager>;

// The first client of the instance that offers the audio settings; raises "BassManager
// module not found" when none does.
IBassManagerPtr GetBassManager(const IInstanceDataPtr& iInstance);
