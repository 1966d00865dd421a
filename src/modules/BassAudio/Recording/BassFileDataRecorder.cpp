/*
 * Copies audio from a recording device's client stream into file data on a separate thread.
 * Construction opens the stream, notes its format and starts the thread; the thread then renders
 * float samples, converts them to 16 bits if the stream's format asks for it, and appends them.
 * The byte count is shared with callers under the object's lock, and the duration is worked out
 * from it.
 */
#include "modules/BassAudio/Recording/BassFileDataRecorder.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"

#include <algorithm>
#include <vector>

TBassFileDataRecorder::TBassFileDataRecorder(IInstanceDataPtr iInstance, IBassRecordDevicePtr iDevice,
                                             IWritableFileDataPtr iFileData)
    : TUpdateObject(std::move(iInstance)), fDevice(std::move(iDevice)), fFileData(std::move(iFileData)) {
    Check(fDevice != nullptr && fFileData != nullptr, "Assertion failure");
}

void TBassFileDataRecorder::AfterConstruction() {
    TUpdateObject::AfterConstruction();
    // The stream, its info and the sample size must be set before the thread starts, since Pull
    // reads them without a lock.
    fStream = fDevice->CreateClientStream(cPreBuffer);
    fInfo = fStream->Info();
    fSampleSize = fInfo.Format == TPcmFormat::pf16Bit ? 2 : 4;
    fThread = std::make_unique<TSimpleThread>(
        true, [this] { Pull(); }, QStringLiteral("BassFileDataRecorder PullThread"));
    fThread->Start();
}

void TBassFileDataRecorder::BeforeDestruction() {
    // The thread has to end before the stream is freed, because Pull may still be rendering from
    // it.
    if (fThread)
        fThread->TerminateAndWait();
    fThread.reset();
    if (fStream)
        fDevice->FreeClientStream(fStream);
    TUpdateObject::BeforeDestruction();
}

TTimeValue TBassFileDataRecorder::GetDuration() {
    // Widened to 64 bits before multiplying. 48000 Hz, 2 channels and 4 bytes make 384000 bytes
    // per second, so 3840000 bytes last 10 seconds.
    const std::int64_t bytesPerSecond = std::int64_t(fInfo.SampleRate) * fInfo.Channels * fSampleSize;
    return bytesPerSecond > 0 ? TTimeValue(GetBytesWritten()) / TTimeValue(bytesPerSecond) : 0;
}

void TBassFileDataRecorder::Pull() {
    const std::size_t channels = std::size_t(std::max(1, fInfo.Channels));
    const std::size_t frames = std::max<std::size_t>(1, std::size_t(fStream->SecondsToFrames(cReadSeconds)));
    std::vector<float> buffer(frames * channels);
    // Both buffers are sized once for the largest read; the 16-bit one stays empty for float
    // streams.
    std::vector<std::int16_t> pcm16(fSampleSize == 2 ? buffer.size() : 0);
    const TRenderContext context{false, nullptr};
    while (!fThread->Terminated()) {
        const std::size_t got = fStream->Render(context, buffer.data(), frames);
        if (got == 0) {
            // Nothing recorded yet: the input is given time rather than asked again at once.
            ++fIdleReads;
            fThread->WaitForEvent(cIdlePause);
            continue;
        }
        // Render counts frames, the buffers count samples: 960 stereo frames are 1920 samples, or
        // 3840 bytes at 16 bits.
        const std::size_t samples = got * channels;
        int bytes = 0;
        try {
            if (fSampleSize == 2) {
                std::transform(buffer.begin(), buffer.begin() + std::ptrdiff_t(samples), pcm16.begin(),
                               ToPcm16);
                bytes = int(samples * sizeof(std::int16_t));
                fFileData->Append(pcm16.data(), bytes);
            } else {
                bytes = int(samples * sizeof(float));
                fFileData->Append(buffer.data(), bytes);
            }
        } catch (const std::exception& error) {
            // The recording stops where its target failed; what it holds so far stays.
            fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(error));
            return;
        }
        {
            // Counted only after Append returned, so a block that failed is not included. The lock
            // is not held during the file write.
            TUpdateLocker lock(*this);
            fBytesWritten += bytes;
        }
        fThread->WaitForEvent(cPause);
    }
}
