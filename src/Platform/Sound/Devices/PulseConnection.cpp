/*
 * Carries sound to or from a PulseAudio server through the blocking "simple" API. The constructor
 * checks the format, converts the buffer sizes from frames to bytes and connects, or throws, so a
 * constructed object has a stream. Transfers count in frames and are scaled by the frame size
 * fixed at construction.
 */
#include "Platform/Sound/Devices/PulseConnection.h"

#include <pulse/error.h>
#include <pulse/simple.h>

TPulseConnection::TPulseConnection(const QString& iServer, const QString& iDevice, bool iInput, int iSampleRate, int iChannels,
                                   const TDeviceBuffer& iBuffer, TPcmFormat iFormat)
    : fFrameBytes(size_t(iChannels) * (iFormat == TPcmFormat::pf16Bit ? sizeof(int16_t) : sizeof(float))) {
    // Has to precede the narrowing casts below: 257 channels would otherwise become 1 in the
    // uint8_t.
    if (iChannels < 1 || iChannels > int(PA_CHANNELS_MAX) || iSampleRate <= 0)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("Unsupported format for PulseAudio: %1 Hz, %2 channels")
                                                        .arg(iSampleRate).arg(iChannels));
    pa_sample_spec sampleFormat{iFormat == TPcmFormat::pf16Bit ? PA_SAMPLE_S16LE : PA_SAMPLE_FLOAT32LE, uint32_t(iSampleRate), uint8_t(iChannels)};
    pa_buffer_attr attributes;
    // The value -1 leaves the choice to the server, here for the maximum length and the
    // prebuffering.
    attributes.maxlength = uint32_t(-1);
    attributes.prebuf = uint32_t(-1);
    // Bytes, not frames: 4096 frames of stereo float take 4096 * 8 = 32768. tlength and minreq
    // govern playback, fragsize recording; the server heeds those of the stream's direction.
    attributes.tlength = uint32_t(size_t(iBuffer.BufferFrames) * fFrameBytes);
    attributes.minreq = uint32_t(size_t(iBuffer.PeriodFrames) * fFrameBytes);
    attributes.fragsize = uint32_t(size_t(iBuffer.PeriodFrames) * fFrameBytes);
    // Named variables keep the UTF-8 bytes alive for as long as pa_simple_new reads the pointers.
    const QByteArray server = iServer.toUtf8();
    const QByteArray device = iDevice.toUtf8();
    int error = 0;
    fStream = pa_simple_new(iServer.isEmpty() ? nullptr : server.constData(), "ondalis", iInput ? PA_STREAM_RECORD : PA_STREAM_PLAYBACK,
                            iDevice.isEmpty() ? nullptr : device.constData(), iInput ? "record" : "playback", &sampleFormat, nullptr,
                            &attributes, &error);
    if (!fStream)
        throw ESoundError(TSoundError::seDevice, QStringLiteral("PulseAudio %1 \"%2\": %3")
                                                     .arg(iInput ? QStringLiteral("source") : QStringLiteral("sink"),
                                                          iDevice.isEmpty() ? QStringLiteral("default") : iDevice,
                                                          QString::fromUtf8(pa_strerror(error))));
}

TPulseConnection::~TPulseConnection() {
    if (fStream)
        pa_simple_free(fStream);
}

bool TPulseConnection::Write(const float* iFrames, size_t iCount) {
    int error = 0;
    return pa_simple_write(fStream, iFrames, iCount * fFrameBytes, &error) == 0;
}

bool TPulseConnection::Read(void* oFrames, size_t iCount) {
    int error = 0;
    return pa_simple_read(fStream, oFrames, iCount * fFrameBytes, &error) == 0;
}

double TPulseConnection::Latency() const {
    int error = 0;
    const pa_usec_t latency = pa_simple_get_latency(fStream, &error);
    // The server counts in microseconds, so 25000 becomes 0.025; a failed query, marked by -1,
    // reads as 0.
    return latency == pa_usec_t(-1) ? 0.0 : double(latency) / 1e6;
}
