#pragma once

#include "Platform/Sound/Devices/OutputDevice.h"

#include <QString>

#include <memory>
#include <vector>

// A client of a JACK server with one audio port per channel, all of one direction: outputs
// "out_1", "out_2" ... or inputs "in_1", "in_2" ... The rate and period are the server's.
// Devices of both directions on one server share the id "jack:<server>" ("jack:default" for
// the default server).
class TJackClient {
public:
    using TProcess = int (*)(uint32_t iFrames, void* iUser);
    // Connects as iClientName to the server iServer (empty: the default server; it is never
    // started on demand) and registers the ports. Raises ESoundError when no server answers.
    TJackClient(const QString& iClientName, const QString& iServer, bool iInput, int iChannels);
    ~TJackClient();
    TJackClient(const TJackClient&) = delete;
    TJackClient& operator=(const TJackClient&) = delete;

    // iProcess runs on JACK's real-time thread from now until Close.
    void Activate(TProcess iProcess, void* iUser);
    // Stops the callback (waiting for a running one to return) and leaves the server.
    void Close();
    // Connects port iPort (from 0) of this client to the port iOther ("client:port") of
    // another client. Raises ESoundError when the server refuses.
    void Connect(size_t iPort, const QString& iOther);
    // "client:port" of port iPort, as the server names it.
    QString PortName(size_t iPort) const;
    // Blocks until the server shuts the client down (true) or Close is called (false).
    bool WaitForShutdown() const;

    int SampleRate() const noexcept { return fSampleRate; }
    int PeriodFrames() const noexcept { return fPeriodFrames; }
    size_t Channels() const noexcept { return fPorts.size(); }
    // Process callback only, for a period of iPeriod frames. ReadPorts interleaves iCount
    // frames of every port from frame iFrom of the period into oFrames; WritePorts spreads
    // iCount interleaved frames over the ports and silences the rest of the period.
    void ReadPorts(uint32_t iPeriod, size_t iFrom, size_t iCount, float* oFrames) const noexcept;
    void WritePorts(uint32_t iPeriod, const float* iFrames, size_t iCount) const noexcept;
    // The device the client stands for, with iChannels channels.
    TDeviceInfo Describe(int iChannels) const;
    // "jack:default" while a default server runs (none is started for the question).
    static std::vector<TDeviceInfo> DefaultServer();
    // The names ("system:playback_1" ...) of the server's physical playback ports (iCapture
    // false) or capture ports, in the server's order. Raises ESoundError when no server answers.
    static std::vector<QString> PhysicalPorts(const QString& iServer, bool iCapture);
    // The rate (Hz) and period (frames) that every client of the server runs at. Raises
    // ESoundError when no server answers.
    struct TServerFormat {
        int SampleRate = 0;
        int PeriodFrames = 0;
    };
    static TServerFormat ServerFormat(const QString& iServer);
    // The version of the JACK library the program runs with ("1.9.21").
    static QString LibraryVersion();

private:
    struct TState;
    std::unique_ptr<TState> fState;
    std::vector<void*> fPorts;
    QString fServer;
    int fSampleRate = 0;
    int fPeriodFrames = 0;
};
