/*
 * Plays the output mixer on a PulseAudio sink from a thread of its own. Open connects first, so a
 * refusal is thrown before any device or thread exists, then hands the connection to the
 * constructor. Run alternates rendering and writing one period until Close sets the stop flag or a
 * write fails.
 */
#include "Platform/Sound/Devices/PulseDevice.h"

#include "Platform/Sound/Devices/PulseServer.h"

TPulseDevicePtr TPulseDevice::Open(const QString& iSink, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer,
                                   const QString& iServer) {
    auto connection = std::make_unique<TPulseConnection>(iServer, iSink, false, iSampleRate, iChannels, iBuffer);
    TDeviceInfo info = TPulseServer::Describe(iServer, iSink, false);
    // The description holds the sink's own format; the device must report that of the opened
    // stream.
    info.Channels = iChannels;
    info.SampleRate = iSampleRate;
    info.Latency = connection->Latency();
    return TPulseDevicePtr(new TPulseDevice(info, iBuffer, std::move(connection)));
}

TPulseDevice::TPulseDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, std::unique_ptr<TPulseConnection> iConnection)
    : TOutputDevice(iInfo, iBuffer), fConnection(std::move(iConnection)), fBlock(size_t(iBuffer.PeriodFrames) * iInfo.Channels) {
    StartSyncThread();
    // Started last, as Run uses the connection and the block at once. The block holds samples: 512
    // stereo frames need 1024 floats.
    fThread = std::thread([this] { Run(); });
}

TPulseDevice::~TPulseDevice() { Close(); }

void TPulseDevice::Close() {
    fStop.store(true, std::memory_order_release);
    if (fThread.joinable())
        fThread.join(); // a write returns within about one period
    // Freed only after the join, since Run may be inside a write on it until then.
    fConnection.reset();
    StopSyncThread();
}

void TPulseDevice::Run() {
    const size_t period = size_t(Buffer().PeriodFrames);
    while (!fStop.load(std::memory_order_acquire)) {
        RenderOutput(fBlock.data(), period, true);
        if (!fConnection->Write(fBlock.data(), period))
            break; // the server went away: the output falls silent
    }
}
