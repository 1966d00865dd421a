/*
 * Feeds the input base with a test signal or silence in place of a sound card. Period makes one
 * block and hands it to Captured; it is called by the clock thread in real time and by Capture
 * when driven, so a given input has just one of the two as its source. Close ends the clock thread
 * before it calls Finish.
 */
#include "Platform/Sound/Devices/NullInput.h"

#include <algorithm>

TNullInputPtr TNullInput::Create(int iSampleRate, int iChannels, TNullClock iClock, TStreamProc iSignal, const TDeviceBuffer& iBuffer,
                                 TPcmFormat iFormat, double iChannelSeconds) {
    TDeviceInfo info{QStringLiteral("null:0"), QStringLiteral("No sound input"), QStringLiteral("null"), iChannels, iSampleRate, false};
    return TNullInputPtr(new TNullInput(info, iBuffer, iFormat, iChannelSeconds, iClock, std::move(iSignal)));
}

TNullInput::TNullInput(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, TPcmFormat iFormat, double iChannelSeconds,
                       TNullClock iClock, TStreamProc iSignal)
    : TInputDevice(iInfo, iBuffer, iFormat, iChannelSeconds), fClock(iClock), fSignal(std::move(iSignal)),
      fBlock(size_t(iBuffer.PeriodFrames) * iInfo.Channels) {
    // The thread starts in the constructor's body, when the signal, the block and the stop flag
    // are already set up.
    if (fClock == TNullClock::ncRealTime)
        fClockThread = std::thread([this] {
            const auto period = std::chrono::nanoseconds(int64_t(1e9 * Buffer().PeriodFrames / Info().SampleRate));
            auto next = std::chrono::steady_clock::now();
            while (!fStop.load(std::memory_order_acquire)) {
                Period(size_t(Buffer().PeriodFrames));
                // Due times add up from the start, so a slow signal does not make the clock drift;
                // late periods follow each other without sleep until it has caught up.
                next += period;
                std::this_thread::sleep_until(next);
            }
        });
}

TNullInput::~TNullInput() { Close(); }

void TNullInput::Close() {
    fStop.store(true, std::memory_order_release);
    // After the first Close the thread is no longer joinable, so the destructor's call skips the
    // join.
    if (fClockThread.joinable())
        fClockThread.join();
    Finish();
}

void TNullInput::Period(size_t iFrames) {
    const size_t channels = size_t(Info().Channels);
    size_t got = 0;
    // The signal may end and still return frames: 100 of 256 with the end set give 100 frames of
    // signal and 156 of silence, and it is not called again. The minimum keeps a larger returned
    // count from moving the fill past the block.
    if (fSignal && !fSignalEnded)
        got = std::min(iFrames, fSignal(fBlock.data(), iFrames, fSignalEnded));
    std::fill(fBlock.begin() + got * channels, fBlock.begin() + iFrames * channels, 0.0f);
    Captured(fBlock.data(), iFrames);
}

void TNullInput::Capture(size_t iFrames) {
    if (fClock != TNullClock::ncDriven)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("Capture: the null input runs on its own clock"));
    const size_t period = size_t(Buffer().PeriodFrames);
    for (size_t done = 0; done < iFrames;) {
        // fBlock has room for one period, so no single call may ask for more.
        const size_t n = std::min(period, iFrames - done);
        Period(n);
        done += n;
    }
}
