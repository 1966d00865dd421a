#pragma once

#include "Classes/Audio/SampleFormat.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/FileDataRecorderInterface.h"

#include <memory>

class IWritableFileData;
using IWritableFileDataPtr = std::shared_ptr<IWritableFileData>;
class TSoundChannel;
using TSoundChannelPtr = std::shared_ptr<TSoundChannel>;

// An input of the audio engine that hands each of its users a stream of its own: a decoding
// copy of what the input records, carrying only the input's channels. The input is open
// while it has users (acquisitions and client streams).
class IBassRecordDevice : public virtual IRecordDevice {
public:
    virtual void Acquire() = 0;
    virtual void Release() = 0;
    // Of the open input; raise "Device is not open" while it is closed.
    virtual int GetSamplerate() = 0;
    virtual TSampleFormat GetSampleFormat() = 0;
    virtual int GetChannelCount() = 0;
    // A new client stream that starts iPreBufferAmount ms back in what the input has
    // recorded (as far as it has); each is given back with FreeClientStream.
    virtual TSoundChannelPtr CreateClientStream(int iPreBufferAmount) = 0;
    virtual void FreeClientStream(const TSoundChannelPtr& iStream) = 0;
    // Records the input into iFileData until the recorder goes.
    virtual IFileDataRecorderPtr RecordToFileData(const IWritableFileDataPtr& iFileData) = 0;
};
using IBassRecordDevicePtr = std::shared_ptr<IBassRecordDevice>;
