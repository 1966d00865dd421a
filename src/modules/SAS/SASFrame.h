#pragma once

#include <QByteArray>

#include <functional>

// One frame: STX, the length of command and data, the command, the data, and the checksum
// that makes command, data and checksum add up to 0 modulo 256. Data longer than 254 bytes
// cannot be described by the length byte: ERangeError, nothing built.
QByteArray SASFrame(quint8 iCommand, const QByteArray& iData = QByteArray());

inline constexpr char cSASAck = 0x06;
inline constexpr char cSASNak = 0x15;
inline constexpr qsizetype cSASMaxData = 254;

// Takes the console's byte stream chunk by chunk and finds its frames. Bytes before an STX
// (the console's own ACK and NAK among them) are dropped; a frame whose checksum does not add
// up is answered with NAK and dropped; a sound one is answered with ACK before it is handed
// on, so that the acknowledgement leads whatever the command causes. Whatever it keeps is
// the start of one frame, at most 257 bytes.
class TSASFrameParser {
public:
    using TSend = std::function<void(const QByteArray&)>;
    using THandle = std::function<void(quint8 iCommand, const QByteArray& iData)>;

    // A failure of iHandle leaves after its frame is gone; the frames still buffered wait
    // for the next chunk. A failure of iSend leaves the unanswered frame in the buffer.
    void Process(const QByteArray& iChunk, const TSend& iSend, const THandle& iHandle);
    // A new connection: nothing of the old one may lead its first frame.
    void Clear() { fBuffer.clear(); }
    const QByteArray& Buffer() const { return fBuffer; }

private:
    QByteArray fBuffer;
};
