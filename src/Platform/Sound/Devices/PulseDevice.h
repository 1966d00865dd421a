#pragma once

#include "Platform/Sound/Devices/OutputDevice.h"
#include "Platform/Sound/Devices/PulseConnection.h"

#include <QString>

#include <vector>

class TPulseDevice;
using TPulseDevicePtr = std::shared_ptr<TPulseDevice>;

// An output on a sink of a PulseAudio (or PipeWire) server. The device's own thread renders
// one period of the output mixer (never waiting for sources) and hands it to the server,
// which paces the thread: the write is where it waits, never the render.
class TPulseDevice : public TOutputDevice {
public:
    // Opens the sink iSink (empty: the server's default sink) on iServer (empty: the default
    // server). iBuffer asks for the server-side buffer and the period of one write.
    static TPulseDevicePtr Open(const QString& iSink, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer = {},
                                const QString& iServer = QString());
    ~TPulseDevice() override;
    void Close() override;

private:
    TPulseDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, std::unique_ptr<TPulseConnection> iConnection);
    void Run();
    std::unique_ptr<TPulseConnection> fConnection;
    std::atomic<bool> fStop{false};
    std::vector<float> fBlock;
    std::thread fThread;
};
