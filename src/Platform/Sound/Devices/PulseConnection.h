#pragma once

#include "Platform/Sound/Devices/OutputDevice.h"

#include <QString>

struct pa_simple;

// One playback or record stream on a PulseAudio server, in float (or 16-bit) frames. Its reads and writes
// block until the server takes or gives the data: they belong on a thread of their own.
class TPulseConnection {
public:
    // iDevice empty: the server's default sink or source. Raises ESoundError when the server
    // or the device refuses. iBuffer sets the server-side buffer and the size of one transfer.
    TPulseConnection(const QString& iServer, const QString& iDevice, bool iInput, int iSampleRate, int iChannels,
                     const TDeviceBuffer& iBuffer, TPcmFormat iFormat = TPcmFormat::pfFloat);
    ~TPulseConnection();
    TPulseConnection(const TPulseConnection&) = delete;
    TPulseConnection& operator=(const TPulseConnection&) = delete;

    // False when the connection failed.
    bool Write(const float* iFrames, size_t iCount);
    // In frames of the connection's format.
    bool Read(void* oFrames, size_t iCount);
    // Latency of the stream as the server reports it now, in seconds.
    double Latency() const;

private:
    pa_simple* fStream = nullptr;
    size_t fFrameBytes;
};
