#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

// The framing of the console protocol's byte stream: each package lies between a start byte
// and an end byte, with the bytes from 0xFD up escaped, and carries a header (slot, message
// type, command, version, flags, payload type, application bytes), the payload and a 16-bit
// check sum (the X.25 CRC of the unescaped bytes from the slot to the payload's end).
namespace S101 {

inline constexpr std::uint8_t cBeginOfFrame = 0xFE;
inline constexpr std::uint8_t cEndOfFrame = 0xFF;
inline constexpr std::uint8_t cEscape = 0xFD;
inline constexpr std::uint8_t cEscapeXor = 0x20;

inline constexpr std::uint8_t cMessageEmber = 0x0E;
inline constexpr std::uint8_t cCommandEmberPacket = 0x00;
inline constexpr std::uint8_t cCommandKeepAliveRequest = 0x01;
inline constexpr std::uint8_t cCommandKeepAliveResponse = 0x02;
inline constexpr std::uint8_t cVersion = 0x01;
inline constexpr std::uint8_t cFlagFirstPackage = 0x80;
inline constexpr std::uint8_t cFlagLastPackage = 0x40;
inline constexpr std::uint8_t cFlagEmptyPackage = 0x20;
inline constexpr std::uint8_t cPayloadGlow = 0x01;
// The version of the tree's schema that the packages announce: minor, then major.
inline constexpr std::uint8_t cGlowVersionMinor = 0x1F;
inline constexpr std::uint8_t cGlowVersionMajor = 0x02;

// A frame longer than this (escaped, between its start and end bytes) is dropped whole, so
// that a peer that never ends one cannot grow the buffer without bound.
inline constexpr qsizetype cMaxFrameSize = qsizetype(64) * 1024;
// The payloads of the packages of one message, put together.
inline constexpr qsizetype cMaxMessageSize = qsizetype(1024) * 1024;

// The check sum as the receiver finds it in the frame (complemented, low byte first).
std::uint16_t Crc(const QByteArray& iBytes);

// One frame of a Glow package of slot 0 with the flags given.
QByteArray EncodePackage(const QByteArray& iPayload, std::uint8_t iFlags);
// The answer to a provider's keep-alive request, without which a provider may take the
// connection for dead.
QByteArray EncodeKeepAliveResponse();

// Takes any split of the byte stream and hands on the payload of every complete Glow message
// (one package, or the packages from a first to a last one put together). Frames that are
// broken, too long or of a kind it does not know are dropped with a report and it waits for
// the next start byte; it never throws.
class TDecoder {
public:
    using TMessageEvent = std::function<void(const QByteArray& iPayload)>;
    using TErrorEvent = std::function<void(const QString& iError)>;
    using TKeepAliveEvent = std::function<void()>;

    // iOnKeepAlive (when given) is called for every keep-alive request.
    TDecoder(TMessageEvent iOnMessage, TErrorEvent iOnError, TKeepAliveEvent iOnKeepAlive = {});

    void ReadBytes(const char* iData, qsizetype iCount);
    // Forgets a frame or message begun: the next bytes come from a new connection.
    void Reset();

private:
    void FrameEnded();
    void PackageReceived(const QByteArray& iFrame);

    TMessageEvent fOnMessage;
    TErrorEvent fOnError;
    TKeepAliveEvent fOnKeepAlive;
    // Unescaped bytes since the start byte.
    QByteArray fFrame;
    bool fInFrame = false;
    bool fEscaped = false;
    // The frame in hand grew too long: the rest up to its end byte is skipped.
    bool fSkipping = false;
    QByteArray fMessage;
    bool fInMessage = false;
};

} // namespace S101
