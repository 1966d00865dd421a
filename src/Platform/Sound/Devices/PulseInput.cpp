/*
 * Records from a PulseAudio source on a thread of its own. Open connects, describes the source
 * with the stream's actual format and passes the connection to the constructor, which starts the
 * thread. Run blocks in Read for one period at a time and gives it to Captured, until Close or a
 * failed read ends it.
 */
#include "Platform/Sound/Devices/PulseInput.h"

#include "Platform/Sound/Devices/PulseServer.h"

TPulseInputPtr TPulseInput::Open(const QString& iSource, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer,
                                 const QString& iServer, TPcmFormat iFormat, double iChannelSeconds) {
    auto connection = std::make_unique<TPulseConnection>(iServer, iSource, true, iSampleRate, iChannels, iBuffer, iFormat);
    TDeviceInfo info = TPulseServer::Describe(iServer, iSource, true);
    info.Channels = iChannels;
    info.SampleRate = iSampleRate;
    info.Latency = connection->Latency();
    return TPulseInputPtr(new TPulseInput(info, iBuffer, iFormat, iChannelSeconds, std::move(connection)));
}

TPulseInput::TPulseInput(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, TPcmFormat iFormat, double iChannelSeconds,
                         std::unique_ptr<TPulseConnection> iConnection)
    : TInputDevice(iInfo, iBuffer, iFormat, iChannelSeconds), fConnection(std::move(iConnection)) {
    const size_t samples = size_t(iBuffer.PeriodFrames) * iInfo.Channels;
    // One of the two blocks gets memory, in line with the format the connection was opened with;
    // Run picks by the same format.
    if (iFormat == TPcmFormat::pf16Bit)
        fBlock16.resize(samples);
    else
        fBlock.resize(samples);
    fThread = std::thread([this] { Run(); });
}

// Runs while the thread's members still exist: destroying a joinable std::thread would terminate
// the program.
TPulseInput::~TPulseInput() { Close(); }

void TPulseInput::Close() {
    fStop.store(true, std::memory_order_release);
    if (fThread.joinable())
        fThread.join(); // a read returns within about one period
    fConnection.reset();
    // Comes after the join, so no Captured call from this thread can follow it.
    Finish();
}

void TPulseInput::Run() {
    const size_t period = size_t(Buffer().PeriodFrames);
    const bool pcm16 = Format() == TPcmFormat::pf16Bit;
    // The stop flag is tested first, so no new read begins once its setting is seen. The cast
    // gives both branches the common type void*.
    while (!fStop.load(std::memory_order_acquire) && fConnection->Read(pcm16 ? static_cast<void*>(fBlock16.data()) : fBlock.data(), period)) {
        if (pcm16)
            Captured(fBlock16.data(), period);
        else
            Captured(fBlock.data(), period);
    }
}
