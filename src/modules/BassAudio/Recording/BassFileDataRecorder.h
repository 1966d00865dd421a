#pragma once

#include "Classes/FileData/FileData.h"
#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/UpdateObject.h"
#include "Platform/Sound/Render/SoundChannel.h"

#include <cstdint>
#include <memory>

// Records a client stream of an input into file data on a thread of its own, which reads
// 20 ms at a time and, after each read, gives the input 10 ms to gather more.
class TBassFileDataRecorder : public TUpdateObject, public virtual IFileDataRecorder {
    ONDALIS_OBJECT(TBassFileDataRecorder, TUpdateObject)
public:
    static constexpr int cPreBuffer = 20; // ms the client stream starts back
    static constexpr double cReadSeconds = 0.02;
    static constexpr int cPause = 10;    // ms after a read that found data
    static constexpr int cIdlePause = 5; // ms after one that found none

    TBassFileDataRecorder(IInstanceDataPtr iInstance, IBassRecordDevicePtr iDevice,
                          IWritableFileDataPtr iFileData);

    int GetSamplerate() override { return fInfo.SampleRate; }
    int GetChannelCount() override { return fInfo.Channels; }
    TSampleFormat GetSampleFormat() override {
        return fInfo.Format == TPcmFormat::pf16Bit ? TSampleFormat::sf16bit : TSampleFormat::sfFloat;
    }
    std::int64_t GetBytesWritten() override { return GetLocked(fBytesWritten); }
    TTimeValue GetDuration() override;

    // Reads that found nothing so far (tests).
    std::int64_t GetIdleReads() const { return fIdleReads.load(); }

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;

private:
    void Pull();

    const IBassRecordDevicePtr fDevice;
    const IWritableFileDataPtr fFileData;
    TSoundChannelPtr fStream;
    TChannelInfo fInfo;
    int fSampleSize = 4;
    std::int64_t fBytesWritten = 0;
    std::atomic<std::int64_t> fIdleReads{0};
    std::unique_ptr<TSimpleThread> fThread;
};
