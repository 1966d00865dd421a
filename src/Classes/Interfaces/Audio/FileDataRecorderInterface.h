#pragma once

#include "Classes/Audio/SampleFormat.h"
#include "Classes/Object/Interface.h"
#include "Classes/Object/Types.h"

#include <cstdint>
#include <memory>

// A recording of an input into file data, running from its creation until it goes: the raw
// samples, interleaved, in the format it reports.
class IFileDataRecorder : public virtual IInterface {
public:
    virtual int GetSamplerate() = 0;
    virtual int GetChannelCount() = 0;
    virtual TSampleFormat GetSampleFormat() = 0;
    virtual std::int64_t GetBytesWritten() = 0;
    // What has been written, in seconds.
    virtual TTimeValue GetDuration() = 0;
};
using IFileDataRecorderPtr = std::shared_ptr<IFileDataRecorder>;
