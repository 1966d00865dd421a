#pragma once

#include "Classes/Interfaces/Audio/FileEncoderInterface.h"
#include "Classes/Object/UpdateObject.h"
#include "Platform/Sound/Sinks/EncoderSink.h"

#include <functional>

// Decoding outruns most encoder programs: waits while more than a second of the iFed bytes
// handed to iSink is still on its way (its buffer holds that much), so that none is dropped.
// Returns early once iSink failed or lost frames, or iStop says so.
void WaitForEncoder(const TEncoderSink& iSink, std::uint64_t iFed, std::uint64_t iBytesPerSecond,
                    const std::function<bool()>& iStop = {});

// The audio module's encoder: attaches an encoder program or a WAV writer to a channel.
class IBassFileEncoder : public virtual IFileEncoder {
public:
    // Encodes what iStream renders from now on into ioFilename (which gains the settings'
    // extension when it has none), at most iLimit seconds of it (0: no limit), paused when
    // iPaused. Stopping the returned sink ends the program and completes the file. iEnded
    // runs once when the encoding ends by itself (at the limit, or when the program went
    // away), on a thread of the sink's that Stop joins.
    virtual TEncoderSinkPtr SetupEncoder(const IFileEncoderSettingsPtr& iSettings,
                                         const TSoundChannelPtr& iStream, QString& ioFilename, double iLimit,
                                         bool iPaused, std::function<void()> iEnded = {}) = 0;
    // Bytes of samples per second that the last set-up feeds its encoder.
    virtual int GetBytesPerSecond() = 0;
};
using IBassFileEncoderPtr = std::shared_ptr<IBassFileEncoder>;

class TBassFileEncoder : public TUpdateObject, public virtual IBassFileEncoder {
    ONDALIS_OBJECT(TBassFileEncoder, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;

    // "Invalid encoder settings class" for settings of another encoder; "Error starting
    // encoder process %s: %s missing?" when the program cannot be started (for MP3 after
    // the command "LAME_MISSING_NOTIFY"), "Error starting encoder for %s: %s" for other
    // failures.
    TEncoderSinkPtr SetupEncoder(const IFileEncoderSettingsPtr& iSettings, const TSoundChannelPtr& iStream,
                                 QString& ioFilename, double iLimit, bool iPaused,
                                 std::function<void()> iEnded = {}) override;
    int GetBytesPerSecond() override { return GetLocked(fBytesPerSecond); }
    void EncodeFileData(const IFileEncoderSettingsPtr& iSettings, const IFileDataPtr& iData,
                        QString& ioFilename, const IProgressIndicatorPtr& iProgress) override;

private:
    int fBytesPerSecond = 0;
};
