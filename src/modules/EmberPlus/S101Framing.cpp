#include "modules/EmberPlus/S101Framing.h"

#include <array>
#include <utility>

namespace S101 {

namespace {

// The CRC of X.25 (polynomial 0x1021 taken bit-reversed, 0x8408), one entry per byte value.
constexpr std::array<std::uint16_t, 256> MakeCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned value = 0; value < 256; ++value) {
        unsigned crc = value;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1U) != 0 ? (crc >> 1U) ^ 0x8408U : crc >> 1U;
        table[value] = std::uint16_t(crc);
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> cCrcTable = MakeCrcTable();

// A complete package's bytes run into this value when its own check sum is included.
constexpr std::uint16_t cCrcResidue = 0xF0B8;

std::uint16_t CrcRegister(const char* iData, qsizetype iCount) {
    unsigned crc = 0xFFFF;
    for (qsizetype i = 0; i < iCount; ++i)
        crc = (crc >> 8U) ^ cCrcTable[(crc ^ std::uint8_t(iData[i])) & 0xFFU];
    return std::uint16_t(crc);
}

void AppendEscaped(QByteArray& ioFrame, std::uint8_t iByte) {
    if (iByte >= cEscape) {
        ioFrame.append(char(cEscape));
        ioFrame.append(char(iByte ^ cEscapeXor));
    } else {
        ioFrame.append(char(iByte));
    }
}

constexpr qsizetype cHeaderSize = 9;

// Start byte, the content and its check sum escaped, end byte.
QByteArray FrameOf(const QByteArray& iContent) {
    const std::uint16_t crc = Crc(iContent);
    QByteArray frame;
    frame.reserve(iContent.size() * 2 + 6);
    frame.append(char(cBeginOfFrame));
    for (const char byte : iContent)
        AppendEscaped(frame, std::uint8_t(byte));
    AppendEscaped(frame, std::uint8_t(crc & 0xFFU));
    AppendEscaped(frame, std::uint8_t(crc >> 8U));
    frame.append(char(cEndOfFrame));
    return frame;
}

} // namespace

std::uint16_t Crc(const QByteArray& iBytes) {
    return std::uint16_t(~CrcRegister(iBytes.constData(), iBytes.size()));
}

QByteArray EncodePackage(const QByteArray& iPayload, std::uint8_t iFlags) {
    QByteArray content;
    content.reserve(cHeaderSize + iPayload.size());
    for (const std::uint8_t byte : {std::uint8_t(0), cMessageEmber, cCommandEmberPacket, cVersion, iFlags,
                                    cPayloadGlow, std::uint8_t(2), cGlowVersionMinor, cGlowVersionMajor})
        content.append(char(byte));
    content.append(iPayload);
    return FrameOf(content);
}

QByteArray EncodeKeepAliveResponse() {
    QByteArray content;
    for (const std::uint8_t byte : {std::uint8_t(0), cMessageEmber, cCommandKeepAliveResponse, cVersion})
        content.append(char(byte));
    return FrameOf(content);
}

TDecoder::TDecoder(TMessageEvent iOnMessage, TErrorEvent iOnError, TKeepAliveEvent iOnKeepAlive)
    : fOnMessage(std::move(iOnMessage)), fOnError(std::move(iOnError)),
      fOnKeepAlive(std::move(iOnKeepAlive)) {}

void TDecoder::Reset() {
    fFrame.clear();
    fInFrame = false;
    fEscaped = false;
    fSkipping = false;
    fMessage.clear();
    fInMessage = false;
}

void TDecoder::ReadBytes(const char* iData, qsizetype iCount) {
    for (qsizetype i = 0; i < iCount; ++i) {
        const auto byte = std::uint8_t(iData[i]);
        if (byte == cBeginOfFrame) {
            if (fInFrame && !fSkipping)
                fOnError(QStringLiteral("Frame without its end byte dropped"));
            fFrame.clear();
            fInFrame = true;
            fEscaped = false;
            fSkipping = false;
            continue;
        }
        if (!fInFrame)
            continue; // between frames: noise until the next start byte
        if (byte == cEndOfFrame) {
            fInFrame = false;
            if (fSkipping)
                fSkipping = false;
            else
                FrameEnded();
            continue;
        }
        if (fSkipping)
            continue;
        if (byte == cEscape) {
            fEscaped = true;
            continue;
        }
        fFrame.append(char(fEscaped ? byte ^ cEscapeXor : byte));
        fEscaped = false;
        if (fFrame.size() > cMaxFrameSize) {
            fOnError(QStringLiteral("Frame longer than %1 bytes dropped").arg(cMaxFrameSize));
            fFrame.clear();
            fSkipping = true;
        }
    }
}

void TDecoder::FrameEnded() {
    QByteArray frame = std::exchange(fFrame, QByteArray());
    if (fEscaped) {
        fEscaped = false;
        fOnError(QStringLiteral("Frame ends inside an escape: dropped"));
        return;
    }
    if (frame.size() < 4 + 2) {
        fOnError(QStringLiteral("Frame too short: dropped"));
        return;
    }
    if (CrcRegister(frame.constData(), frame.size()) != cCrcResidue) {
        fOnError(QStringLiteral("Frame with a wrong check sum dropped"));
        return;
    }
    frame.chop(2);
    PackageReceived(frame);
}

void TDecoder::PackageReceived(const QByteArray& iFrame) {
    const auto at = [&](qsizetype iIndex) { return std::uint8_t(iFrame.at(iIndex)); };
    if (at(1) != cMessageEmber) {
        fOnError(QStringLiteral("Frame of message type %1 ignored").arg(at(1)));
        return;
    }
    // Keep-alive requests are answered; their answers and other commands carry no tree.
    if (at(2) == cCommandKeepAliveRequest) {
        if (fOnKeepAlive)
            fOnKeepAlive();
        return;
    }
    if (at(2) != cCommandEmberPacket)
        return;
    if (iFrame.size() < 7 || at(3) != cVersion) {
        fOnError(QStringLiteral("Package of an unknown version or header ignored"));
        return;
    }
    const std::uint8_t flags = at(4);
    const std::uint8_t payloadType = at(5);
    const qsizetype appBytes = at(6);
    const qsizetype payloadStart = 7 + appBytes;
    if (payloadStart > iFrame.size()) {
        fOnError(QStringLiteral("Package header longer than its frame: dropped"));
        return;
    }
    if (payloadType != cPayloadGlow) {
        fOnError(QStringLiteral("Package of payload type %1 ignored").arg(payloadType));
        return;
    }
    if ((flags & cFlagEmptyPackage) != 0)
        return;
    if ((flags & cFlagFirstPackage) != 0) {
        if (fInMessage)
            fOnError(QStringLiteral("Message without its last package dropped"));
        fMessage.clear();
        fInMessage = true;
    } else if (!fInMessage) {
        fOnError(QStringLiteral("Package without the first of its message dropped"));
        return;
    }
    if (fMessage.size() + (iFrame.size() - payloadStart) > cMaxMessageSize) {
        fOnError(QStringLiteral("Message longer than %1 bytes dropped").arg(cMaxMessageSize));
        fMessage.clear();
        fInMessage = false;
        return;
    }
    fMessage.append(iFrame.constData() + payloadStart, iFrame.size() - payloadStart);
    if ((flags & cFlagLastPackage) != 0) {
        fInMessage = false;
        fOnMessage(std::exchange(fMessage, QByteArray()));
    }
}

} // namespace S101
