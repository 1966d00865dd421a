#pragma once

#include "Platform/Sound/Devices/InputDevice.h"
#include "Platform/Sound/Devices/PulseConnection.h"

#include <thread>
#include <vector>

class TPulseInput;
using TPulseInputPtr = std::shared_ptr<TPulseInput>;

// A recording from a source of a PulseAudio (or PipeWire) server (a monitor source records
// what a sink plays), in 16-bit samples for a 16-bit input. The input's own thread waits for
// the server's data and hands it on.
class TPulseInput : public TInputDevice {
public:
    // iSource empty: the server's default source; iServer empty: the default server.
    static TPulseInputPtr Open(const QString& iSource, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer = {},
                               const QString& iServer = QString(), TPcmFormat iFormat = TPcmFormat::pfFloat,
                               double iChannelSeconds = 2.0);
    ~TPulseInput() override;
    void Close() override;

private:
    TPulseInput(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, TPcmFormat iFormat, double iChannelSeconds,
                std::unique_ptr<TPulseConnection> iConnection);
    void Run();
    std::unique_ptr<TPulseConnection> fConnection;
    std::atomic<bool> fStop{false};
    std::vector<float> fBlock;
    std::vector<int16_t> fBlock16;
    std::thread fThread;
};
