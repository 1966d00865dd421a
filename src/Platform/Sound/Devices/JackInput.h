#pragma once

#include "Platform/Sound/Devices/InputDevice.h"
#include "Platform/Sound/Devices/JackClient.h"

#include <QString>

#include <vector>

class TJackInput;
using TJackInputPtr = std::shared_ptr<TJackInput>;

// A recording from a JACK server: one input port per channel ("in_1", "in_2" ...), which the
// JACK set-up connects to capture ports or to other clients' outputs. The process callback
// interleaves the ports and hands the frames on without waiting. Rate and period are the
// server's. JACK's samples are floats: a 16-bit input has them rounded to 16 bits.
class TJackInput : public TInputDevice {
public:
    // Connects as iClientName to the server iServer (empty: the default server; it is never
    // started on demand). Raises ESoundError when no server answers.
    static TJackInputPtr Open(const QString& iClientName, int iChannels, const QString& iServer = QString(),
                              TPcmFormat iFormat = TPcmFormat::pfFloat, double iChannelSeconds = 2.0);
    // "jack:default" while a default server runs (none is started for the question).
    static std::vector<TDeviceInfo> Inputs() { return TJackClient::DefaultServer(); }
    ~TJackInput() override;
    void Close() override;
    // Port iPort (from 0) of the input to the port iOther ("client:port") that it records.
    void Connect(size_t iPort, const QString& iOther) { fClient->Connect(iPort, iOther); }
    QString PortName(size_t iPort) const { return fClient->PortName(iPort); }
    // Blocks until the server shuts the input's client down (true) or Close (false).
    bool WaitForShutdown() const { return fClient->WaitForShutdown(); }

private:
    TJackInput(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, TPcmFormat iFormat, double iChannelSeconds,
               std::unique_ptr<TJackClient> iClient);
    static int Process(uint32_t iFrames, void* iSelf);
    std::unique_ptr<TJackClient> fClient;
    std::vector<float> fInterleaved;
};
