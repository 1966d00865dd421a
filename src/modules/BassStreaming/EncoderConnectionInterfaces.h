#pragma once

#include "Classes/Interfaces/Audio/FileEncoderSettingsInterface.h"
#include "Classes/Interfaces/Modules/EncoderConnectionInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Object/EnumKeys.h"

// The stream formats of the encoder programs.
ONDALIS_ENUM(TBassStreamingFormat, "sf", (sfMP3, sfOggVorbis, sfOpus, sfCustom),
             ("MP3", "Ogg Vorbis", "Opus", "Custom"))
using TBassStreamingFormats = TEnumSet<TBassStreamingFormat>;

ONDALIS_ENUM(TAudioMode, "am", (amMono, amStereo, amJointStereo), ("Mono", "Stereo", "Joint Stereo"))

// A connection whose signal an encoder program compresses.
class IBassEncEncoderConnection : public virtual IEncoderConnection {
public:
    // The formats the connection's dialog offers.
    virtual TBassStreamingFormats GetAllowedAudioFormats() = 0;
    virtual QString GetCommandLine() = 0;
    virtual int GetStreamSamplerate() = 0;
};
using IBassEncEncoderConnectionPtr = std::shared_ptr<IBassEncEncoderConnection>;

// A source connection to a streaming server.
class IBaseShoutcastEncoderConnection : public virtual IBassEncEncoderConnection {
public:
    virtual TPlaylistItemTypes GetIncludeItemTypes() = 0;
    virtual void SetIncludeItemTypes(TPlaylistItemTypes iValue) = 0;
};
using IBaseShoutcastEncoderConnectionPtr = std::shared_ptr<IBaseShoutcastEncoderConnection>;

class IShoutcastEncoderConnection : public virtual IBaseShoutcastEncoderConnection {};
class IIcecastEncoderConnection : public virtual IBaseShoutcastEncoderConnection {};
class IInternalServerEncoderConnection : public virtual IBassEncEncoderConnection {};

// Records the connection's signal into files.
class IAircheckEncoderConnection : public virtual IEncoderConnection {
public:
    virtual QString GetDirectory() = 0;
    virtual void SetDirectory(const QString& iValue) = 0;
    virtual QString GetFilenameFormat() = 0;
    virtual void SetFilenameFormat(const QString& iValue) = 0;
    // Minutes; 0: one file until the connection stops.
    virtual int GetSplitDuration() = 0;
    virtual void SetSplitDuration(int iValue) = 0;
    virtual IFileEncoderSettingsPtr GetEncoderSettings() = 0;
};
using IAircheckEncoderConnectionPtr = std::shared_ptr<IAircheckEncoderConnection>;

// Plays the connection's signal on one more output.
class ILocalAudioEncoderConnection : public virtual IEncoderConnection {
public:
    virtual QString GetPlaybackDevice() = 0;
    // Takes effect at the next activation.
    virtual void SetPlaybackDevice(const QString& iValue) = 0;
};
using ILocalAudioEncoderConnectionPtr = std::shared_ptr<ILocalAudioEncoderConnection>;
