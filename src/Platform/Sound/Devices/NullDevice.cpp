/*
 * Renders the mixer without a sound card, either on a clock thread that keeps a card's pace or on
 * the caller of Render. Both ways go through RenderOutput into fBlock, which holds one period. The
 * real-time clock needs the sync thread to deliver its syncs; the driven one delivers them itself.
 */
#include "Platform/Sound/Devices/NullDevice.h"

TNullDevicePtr TNullDevice::Create(int iSampleRate, int iChannels, TNullClock iClock, const TDeviceBuffer& iBuffer) {
    TDeviceInfo info{QStringLiteral("null:0"), QStringLiteral("No sound"), QStringLiteral("null"), iChannels, iSampleRate, false};
    return TNullDevicePtr(new TNullDevice(info, iBuffer, iClock));
}

TNullDevice::TNullDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, TNullClock iClock)
    : TOutputDevice(iInfo, iBuffer), fClock(iClock), fBlock(size_t(iBuffer.PeriodFrames) * iInfo.Channels) {
    if (fClock == TNullClock::ncRealTime) {
        StartSyncThread();
        fClockThread = std::thread([this] {
            // For example, 256 frames at 48000 Hz give a period of 5333333 ns.
            const auto period = std::chrono::nanoseconds(int64_t(1e9 * Buffer().PeriodFrames / Info().SampleRate));
            auto next = std::chrono::steady_clock::now();
            while (!fStop.load(std::memory_order_acquire)) {
                // A card would take this period's frames when the next period begins.
                RenderOutput(fBlock.data(), size_t(Buffer().PeriodFrames), true, next + period);
                // Counted from the previous due time, not from now, so a late pass does not shift
                // the later ones: the sleep is shortened or skipped until the clock has caught up.
                next += period;
                std::this_thread::sleep_until(next);
            }
        });
    }
}

TNullDevice::~TNullDevice() {
    // The clock thread uses fBlock and the mixer, so it is joined before the sync thread stops and
    // the members go.
    fStop.store(true);
    if (fClockThread.joinable())
        fClockThread.join();
    StopSyncThread();
}

void TNullDevice::Render(size_t iFrames, std::vector<float>* oOutput) {
    if (fClock != TNullClock::ncDriven)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("Render: the null device runs on its own clock"));
    const size_t channels = size_t(Info().Channels);
    const size_t period = size_t(Buffer().PeriodFrames);
    // fBlock holds one period, so longer requests are split: 600 frames with a period of 256 are
    // rendered as 256, 256 and 88, with syncs delivered after each block.
    while (iFrames > 0) {
        const size_t n = std::min(iFrames, period);
        RenderOutput(fBlock.data(), n, false);
        if (oOutput)
            oOutput->insert(oOutput->end(), fBlock.begin(), fBlock.begin() + n * channels);
        iFrames -= n;
        DeliverSyncs();
    }
}
