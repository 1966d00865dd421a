/*
 * Builds outgoing frames and cuts incoming bytes back into frames. SASFrame wraps one command with
 * its data; Process collects chunks in fBuffer, answers each complete frame through iSend and
 * passes the sound ones to iHandle. An incomplete frame stays in fBuffer until later chunks
 * complete it, so the chunks of one connection must go through the same parser in order.
 */
#include "modules/SAS/SASFrame.h"

#include "Classes/Object/Exceptions.h"

namespace {

constexpr char cSTX = 0x02;

quint8 Sum(const char* iBytes, qsizetype iCount) {
    quint8 sum = 0;
    for (qsizetype i = 0; i < iCount; ++i)
        sum = quint8(sum + quint8(iBytes[i]));
    return sum;
}

} // namespace

QByteArray SASFrame(quint8 iCommand, const QByteArray& iData) {
    if (iData.size() > cSASMaxData)
        throw ERangeError(QStringLiteral("SAS: A frame holds at most %1 data bytes, not %2")
                              .arg(cSASMaxData)
                              .arg(iData.size()));
    QByteArray frame;
    frame.reserve(iData.size() + 4);
    frame.append(cSTX);
    frame.append(char(iData.size() + 1));
    frame.append(char(iCommand));
    frame.append(iData);
    // Command 0x10 with data 0x01 sums to 0x11, so the checksum is 0xEF and the frame reads 02 02
    // 10 01 EF.
    frame.append(char(quint8(-Sum(frame.constData() + 2, iData.size() + 1))));
    return frame;
}

void TSASFrameParser::Process(const QByteArray& iChunk, const TSend& iSend, const THandle& iHandle) {
    fBuffer.append(iChunk);
    for (;;) {
        const qsizetype start = fBuffer.indexOf(cSTX);
        // With no STX the whole buffer goes; otherwise the STX moves to index 0, which the fixed
        // offsets below rely on.
        fBuffer.remove(0, start < 0 ? fBuffer.size() : start);
        if (fBuffer.size() < 2)
            return;
        const qsizetype length = quint8(fBuffer.at(1));
        // The length byte counts command and data; the other 3 bytes are the STX, the length byte
        // itself and the checksum.
        const qsizetype size = length + 3;
        if (fBuffer.size() < size)
            return;
        // With L = 0 the one byte after the length is both the command and the checksum, and
        // counts twice.
        const quint8 body = Sum(fBuffer.constData() + 2, qMax<qsizetype>(length, 1));
        const bool sound = quint8(body + quint8(fBuffer.at(length + 2))) == 0;
        if (!sound) {
            iSend(QByteArray(1, cSASNak));
            fBuffer.remove(0, size);
            continue;
        }
        const quint8 command = quint8(fBuffer.at(2));
        const QByteArray data = length > 0 ? fBuffer.mid(3, length - 1) : QByteArray();
        iSend(QByteArray(1, cSASAck));
        // Removes the frame when the scope is left, also by an exception from iHandle, so that the
        // next chunk does not hand it on a second time.
        struct TRemoveFrame {
            QByteArray& Buffer;
            qsizetype Size;
            ~TRemoveFrame() { Buffer.remove(0, Size); }
        } remove{fBuffer, size};
        iHandle(command, data);
    }
}
