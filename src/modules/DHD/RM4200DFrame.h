#pragma once

#include <QByteArray>

#include <functional>

// The console's packets: an identifier and at most 8 data bytes, in three framings. The
// serial framings escape every byte below 0x20 as 0x0A and the byte plus 0x20.
inline constexpr qsizetype cRM4200DMaxData = 8;
inline constexpr qsizetype cRM4200DTCPPacket = 16;
inline constexpr char cRM4200DAck = 0x06;
inline constexpr char cRM4200DNak = 0x05;

// The RM4200D serial frame: 0x02, the escaped length, low 29 bits of the identifier and
// data, the checksum unescaped, 0x08.
QByteArray RM4200DSerialFrame(quint32 iID, const QByteArray& iData);
// The RM3200D serial frame: 0x02, the escaped length and low 28 bits of the identifier,
// data and CRC byte, 0x03.
QByteArray RM3200DSerialFrame(quint32 iID, const QByteArray& iData);
// 16 bytes: length, 0, the identifier's low 29 bits, the data, zeros.
QByteArray RM4200DTCPPacket(quint32 iID, const QByteArray& iData);
quint8 RM4200DChecksum(const QByteArray& iBody);
// The low 8 bits of the CAN bus's CRC-15 over the bytes, least significant bit first.
quint8 RM3200DCRC(const QByteArray& iBody);

// Finds the frames of one serial framing in the console's byte stream, chunk by chunk.
// Bytes before 0x02 are dropped; a broken RM4200D frame is answered with NAK and dropped;
// a sound one (and every RM3200D frame, whose CRC is not checked) is answered with ACK and
// then handed on. What it keeps is the start of one frame, at most cMaxBuffer bytes: a
// frame that never ends is dropped whole, and the next 0x02 starts afresh.
class TRM4200DSerialParser {
public:
    using TSend = std::function<void(const QByteArray&)>;
    using THandle = std::function<void(quint32 iID, const QByteArray& iData)>;

    static constexpr qsizetype cMaxBuffer = qsizetype(64) * 1024;

    // False when a frame that never ended was dropped. A failure of iHandle leaves after its
    // frame is gone.
    bool Process(bool iRM3200D, const QByteArray& iChunk, const TSend& iSend, const THandle& iHandle);
    void Clear() { fBuffer.clear(); }
    const QByteArray& Buffer() const { return fBuffer; }

private:
    QByteArray fBuffer;
};
