#pragma once

#include "Platform/Sound/Devices/JackClient.h"
#include "Platform/Sound/Devices/OutputDevice.h"

#include <QString>

#include <vector>

class TJackDevice;
using TJackDevicePtr = std::shared_ptr<TJackDevice>;

// An output on a JACK server (in place of ASIO): one port per channel, rendered in the JACK
// process callback. The buffer size and rate are the server's.
class TJackDevice : public TOutputDevice {
public:
    // Connects as iClientName to the server iServer (empty: the default server; it is never
    // started on demand). Raises ESoundError when no server answers.
    static TJackDevicePtr Open(const QString& iClientName, int iChannels, const QString& iServer = QString());
    // "jack:default" while a default server runs (none is started for the question).
    static std::vector<TDeviceInfo> Outputs() { return TJackClient::DefaultServer(); }
    ~TJackDevice() override;
    void Close() override;
    // Port iPort (from 0) of the device to the port iOther ("client:port") that plays it.
    void Connect(size_t iPort, const QString& iOther) { fClient->Connect(iPort, iOther); }
    QString PortName(size_t iPort) const { return fClient->PortName(iPort); }
    // Blocks until the server shuts the device's client down (true) or Close (false). A server
    // that went takes the callback with it: the mixer is told that nothing renders it any more.
    bool WaitForShutdown() const;

private:
    TJackDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, std::unique_ptr<TJackClient> iClient);
    static int Process(uint32_t iFrames, void* iSelf);
    std::unique_ptr<TJackClient> fClient;
    std::vector<float> fInterleaved;
};
