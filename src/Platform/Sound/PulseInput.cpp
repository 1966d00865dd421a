/*
 * Records from a PulseAudio source on a thread of its own, which reads one period at a time and
 * hands it to the base class. Opening connects first, then describes the source and builds the
 * object, whose constructor starts the thread.
 */
#include "Platform/Sound/PulseInput.h"

#include "Platform/Sound/PulseServer.h"

TPulseInputPtr TPulseInput::Open(const QString& iSource, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer,
                                 const QString& iServer, double iChannelSeconds) {
    auto connection = std::make_unique<TPulseConnection>(iServer, iSource, true, iSampleRate, iChannels, iBuffer);
    TDeviceInfo info = TPulseServer::Describe(iServer, iSource, true);
    // Set before construction, because the constructor sizes the block by this count.
    info.Channels = iChannels;
    info.SampleRate = iSampleRate;
    info.Latency = connection->Latency();
    return TPulseInputPtr(new TPulseInput(info, iBuffer, iChannelSeconds, std::move(connection)));
}

TPulseInput::TPulseInput(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, double iChannelSeconds,
                         std::unique_ptr<TPulseConnection> iConnection)
    : TInputDevice(iInfo, iBuffer, iChannelSeconds), fConnection(std::move(iConnection)),
      fBlock(size_t(iBuffer.PeriodFrames) * iInfo.Channels) {
    // Started last, when the connection and block it uses exist; 480 frames of 2 channels make a
    // block of 960 floats.
    fThread = std::thread([this] { Run(); });
}

TPulseInput::~TPulseInput() { Close(); }

// The order matters: the thread must have ended before the connection it reads from is destroyed.
void TPulseInput::Close() {
    fStop.store(true, std::memory_order_release);
    if (fThread.joinable())
        fThread.join(); // a read returns within about one period
    fConnection.reset();
    Finish();
}

void TPulseInput::Run() {
    const size_t period = size_t(Buffer().PeriodFrames);
    // A failed read also ends the loop; the thread is then still joined in Close.
    while (!fStop.load(std::memory_order_acquire) && fConnection->Read(fBlock.data(), period))
        Captured(fBlock.data(), period);
}
