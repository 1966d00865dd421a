/*
 * Builds the console's packets for the wire and cuts its serial byte stream back into packets. The
 * serial builders compute the check byte over the plain body and escape afterwards; the TCP packet
 * needs neither, as its size is fixed. The parser works the other way round: it cuts at the end
 * byte, unescapes, checks, answers and hands on. Unfinished input stays in fBuffer between calls,
 * so one parser serves one stream, and a change of stream calls for Clear.
 */
#include "modules/DHD/RM4200DFrame.h"

#include <algorithm>

namespace {

constexpr char cStart = 0x02;
constexpr char cEnd4200 = 0x08;
constexpr char cEnd3200 = 0x03;
constexpr char cEscape = 0x0A;
constexpr quint8 cEscapeOffset = 0x20;

quint8 Byte(const QByteArray& iBytes, qsizetype iIndex) {
    return quint8(iBytes.at(iIndex));
}

// Because low bytes become pairs, the markers 0x02, 0x03 and 0x08 cannot occur in the result: a
// length of 3 goes out as 0x0A 0x23. Twice the size covers the worst case.
QByteArray Escaped(const QByteArray& iBody) {
    QByteArray result;
    result.reserve(iBody.size() * 2);
    for (const char c : iBody) {
        if (quint8(c) < cEscapeOffset) {
            result += cEscape;
            result += char(quint8(c) + cEscapeOffset);
        } else {
            result += c;
        }
    }
    return result;
}

QByteArray Unescaped(const QByteArray& iBytes) {
    QByteArray result;
    result.reserve(iBytes.size());
    for (qsizetype i = 0; i < iBytes.size(); ++i) {
        // An escape in last place has no partner and is kept as it stands.
        if (iBytes.at(i) == cEscape && i + 1 < iBytes.size()) {
            result += char(quint8(Byte(iBytes, i + 1) - cEscapeOffset));
            ++i;
        } else {
            result += iBytes.at(i);
        }
    }
    return result;
}

// The identifier's bytes, most significant first, with iTopMask on the first.
QByteArray IDBytes(quint32 iID, quint8 iTopMask) {
    QByteArray bytes;
    bytes += char((iID >> 24) & iTopMask);
    bytes += char((iID >> 16) & 0xFF);
    bytes += char((iID >> 8) & 0xFF);
    bytes += char(iID & 0xFF);
    return bytes;
}

} // namespace

quint8 RM4200DChecksum(const QByteArray& iBody) {
    quint8 sum = 0;
    for (const char c : iBody) {
        // Works modulo 256: for a body of the single byte 0x01, 0x01 ^ 0xAA is 0xAB, which doubled
        // is 0x156 and is cut to 0x56.
        sum = quint8(sum + (quint8(c) ^ 0xAA));
        sum = quint8(sum * 2);
    }
    return sum;
}

quint8 RM3200DCRC(const QByteArray& iBody) {
    quint16 crc = 0;
    for (const char c : iBody) {
        for (int bit = 0; bit < 8; ++bit) {
            crc = quint16(crc << 1);
            // After the shift, bit 15 holds the bit that left the 15-bit register; the next shift
            // drops it.
            if ((((quint8(c) >> bit) & 1) != 0) != ((crc & 0x8000) != 0))
                crc ^= 0x4599;
        }
    }
    return quint8(crc & 0xFF);
}

QByteArray RM4200DSerialFrame(quint32 iID, const QByteArray& iData) {
    const QByteArray body = char(iData.size()) + IDBytes(iID, 0x1F) + iData;
    return cStart + Escaped(body) + char(RM4200DChecksum(body)) + cEnd4200;
}

QByteArray RM3200DSerialFrame(quint32 iID, const QByteArray& iData) {
    QByteArray body = IDBytes(iID, 0x0F) + iData;
    // The identifier is masked to 28 bits, which frees the top four bits for the length:
    // identifier 0x10E with 3 data bytes starts 0x30 0x00 0x01 0x0E.
    body[0] = char(quint8(std::min<qsizetype>(iData.size(), cRM4200DMaxData) << 4) | Byte(body, 0));
    body += char(RM3200DCRC(body));
    return cStart + Escaped(body) + cEnd3200;
}

QByteArray RM4200DTCPPacket(quint32 iID, const QByteArray& iData) {
    QByteArray packet = char(iData.size()) + QByteArray(1, 0) + IDBytes(iID, 0x1F) + iData;
    // The head takes 6 bytes, so the 8 data bytes a caller may pass make 14, and at least 2 zeros
    // follow.
    packet.append(cRM4200DTCPPacket - packet.size(), 0);
    return packet;
}

bool TRM4200DSerialParser::Process(bool iRM3200D, const QByteArray& iChunk, const TSend& iSend,
                                   const THandle& iHandle) {
    fBuffer += iChunk;
    const char end = iRM3200D ? cEnd3200 : cEnd4200;
    // The index of the end byte below which a frame is too short to be one.
    const qsizetype shortest = iRM3200D ? 6 : 7;
    for (;;) {
        const qsizetype start = fBuffer.indexOf(cStart);
        if (start < 0) {
            fBuffer.clear();
            return true;
        }
        fBuffer.remove(0, start);
        const qsizetype at = fBuffer.indexOf(end, 1);
        if (at < 0)
            break;
        const QByteArray escaped = fBuffer.mid(1, at - 1);
        // The frame leaves the buffer before it is examined, so an exception from a callback
        // cannot bring it back on the next call.
        fBuffer.remove(0, at + 1);
        // An RM4200D frame without data has its end byte at index 7, after 0x02, length, four
        // identifier bytes and checksum. What ends earlier is dropped without an answer.
        if (at < shortest || escaped.endsWith(cEscape))
            continue;
        QByteArray frame = Unescaped(escaped);
        if (frame.size() < 4) {
            iSend(QByteArray(1, cRM4200DNak));
            continue;
        }
        quint32 id;
        QByteArray data;
        if (iRM3200D) {
            const qsizetype n = Byte(frame, 0) >> 4;
            if (frame.size() < n + 5) {
                iSend(QByteArray(1, cRM4200DNak));
                continue;
            }
            id = (quint32(Byte(frame, 0) & 0x0F) << 24) + (quint32(Byte(frame, 1)) << 16) +
                 (quint32(Byte(frame, 2)) << 8) + Byte(frame, 3);
            data = frame.mid(4, n);
        } else {
            const qsizetype n = Byte(frame, 0);
            if (frame.size() < n + 6) {
                iSend(QByteArray(1, cRM4200DNak));
                continue;
            }
            frame.truncate(n + 6);
            if (RM4200DChecksum(frame.left(n + 5)) != Byte(frame, n + 5)) {
                iSend(QByteArray(1, cRM4200DNak));
                continue;
            }
            id = (quint32(Byte(frame, 1) & 0x1F) << 24) + (quint32(Byte(frame, 2)) << 16) +
                 (quint32(Byte(frame, 3)) << 8) + Byte(frame, 4);
            data = frame.mid(5, n);
        }
        // The ACK goes out before the handler runs: it confirms receipt, not that the packet was
        // acted on.
        iSend(QByteArray(1, cRM4200DAck));
        iHandle(id, data);
    }
    // Reached only with a start byte and no end byte in the buffer, so the size measured is that
    // of one unfinished frame.
    if (fBuffer.size() > cMaxBuffer) {
        fBuffer.clear();
        return false;
    }
    return true;
}
