#pragma once

// A provider's bytes, built here from the published rules alone (BER with definite lengths,
// the tree's application and context tags, the framing's header, escapes and X.25 check
// sum), without the program's own encoder, so that a fault there cannot hide in both.

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QStringList>

#include <cstdint>

namespace GlowFixture {

// The user's locale for a scope: value texts and numeric conditions follow it.
class TLocaleScope {
public:
    explicit TLocaleScope(const QLocale& iLocale) { QLocale::setDefault(iLocale); }
    ~TLocaleScope() { QLocale::setDefault(fPrevious); }
    TLocaleScope(const TLocaleScope&) = delete;
    TLocaleScope& operator=(const TLocaleScope&) = delete;

private:
    QLocale fPrevious;
};

inline QByteArray Bytes(std::initializer_list<int> iBytes) {
    QByteArray result;
    for (const int byte : iBytes)
        result.append(char(byte));
    return result;
}

// "1.4.2" for the path 1, 4, 2.
template <class Path>
QString PathText(const Path& iPath) {
    QStringList numbers;
    for (const auto n : iPath)
        numbers << QString::number(n);
    return numbers.join('.');
}

// Tag byte, length (short form below 128, else 0x81 or 0x82 and the bytes), content.
inline QByteArray Tlv(int iTag, const QByteArray& iContent) {
    QByteArray result(1, char(iTag));
    const qsizetype length = iContent.size();
    if (length < 0x80)
        result.append(char(length));
    else if (length < 0x100)
        result += Bytes({0x81, int(length)});
    else
        result += Bytes({0x82, int(length >> 8), int(length & 0xFF)});
    return result + iContent;
}

// Universal INTEGER (tag 2), the fewest two's-complement bytes.
inline QByteArray Integer(std::int64_t iValue) {
    QByteArray content;
    std::int64_t rest = iValue;
    do {
        content.prepend(char(rest & 0xFF));
        rest >>= 8;
    } while (!((rest == 0 && (content.at(0) & 0x80) == 0) || (rest == -1 && (content.at(0) & 0x80) != 0)));
    return Tlv(0x02, content);
}

inline QByteArray Utf8(const QByteArray& iText) {
    return Tlv(0x0C, iText);
}

// [0] around one element of a collection.
inline QByteArray Entry(const QByteArray& iElement) {
    return Tlv(0xA0, iElement);
}

// Root [APPLICATION 0] { RootElementCollection [APPLICATION 11] { entries } }.
inline QByteArray Root(const QByteArray& iEntries) {
    return Tlv(0x60, Tlv(0x6B, iEntries));
}

// Node [APPLICATION 3] { number [0], contents [1] SET { identifier [0] }, children [2]
// ElementCollection [APPLICATION 4] }.
inline QByteArray Node(int iNumber, const QByteArray& iIdentifier,
                       const QByteArray& iChildren = QByteArray()) {
    QByteArray content = Tlv(0xA0, Integer(iNumber)) + Tlv(0xA1, Tlv(0x31, Tlv(0xA0, Utf8(iIdentifier))));
    if (!iChildren.isEmpty())
        content += Tlv(0xA2, Tlv(0x64, iChildren));
    return Tlv(0x63, content);
}

// ParameterContents SET { identifier [0] when given, value [2] when given }.
inline QByteArray Contents(const QByteArray& iIdentifier, const QByteArray& iValue) {
    QByteArray set;
    if (!iIdentifier.isEmpty())
        set += Tlv(0xA0, Utf8(iIdentifier));
    if (!iValue.isEmpty())
        set += Tlv(0xA2, iValue);
    return Tlv(0xA1, Tlv(0x31, set));
}

// Parameter [APPLICATION 1] { number [0], contents [1] }.
inline QByteArray Parameter(int iNumber, const QByteArray& iIdentifier, const QByteArray& iValue) {
    return Tlv(0x61, Tlv(0xA0, Integer(iNumber)) + Contents(iIdentifier, iValue));
}

// RELATIVE-OID (tag 13): each number in base 128, the high bit on all but its last byte.
inline QByteArray RelativeOID(const QList<int>& iPath) {
    QByteArray content;
    for (const int number : iPath) {
        QByteArray digits(1, char(number & 0x7F));
        for (int rest = number >> 7; rest != 0; rest >>= 7)
            digits.prepend(char(0x80 | (rest & 0x7F)));
        content += digits;
    }
    return Tlv(0x0D, content);
}

// QualifiedParameter [APPLICATION 9] { path [0], contents [1] }.
inline QByteArray QualifiedParameter(const QList<int>& iPath, const QByteArray& iIdentifier,
                                     const QByteArray& iValue) {
    return Tlv(0x69, Tlv(0xA0, RelativeOID(iPath)) + Contents(iIdentifier, iValue));
}

// QualifiedNode [APPLICATION 10] { path [0], contents [1], children [2] }.
inline QByteArray QualifiedNode(const QList<int>& iPath, const QByteArray& iIdentifier,
                                const QByteArray& iChildren = QByteArray()) {
    QByteArray content = Tlv(0xA0, RelativeOID(iPath));
    if (!iIdentifier.isEmpty())
        content += Tlv(0xA1, Tlv(0x31, Tlv(0xA0, Utf8(iIdentifier))));
    if (!iChildren.isEmpty())
        content += Tlv(0xA2, Tlv(0x64, iChildren));
    return Tlv(0x6A, content);
}

// Values: REAL (tag 9) in the binary form 0x80 | exponent length - 1, exponent, mantissa,
// as the test spells out; INTEGER; UTF8String; BOOLEAN.
inline QByteArray Real(std::initializer_list<int> iContent) {
    return Tlv(0x09, Bytes(iContent));
}

// The X.25 CRC bit by bit (reflected 0x1021, start 0xFFFF, complemented).
inline std::uint16_t Crc(const QByteArray& iBytes) {
    std::uint16_t crc = 0xFFFF;
    for (const char byte : iBytes) {
        crc ^= std::uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? std::uint16_t((crc >> 1) ^ 0x8408) : std::uint16_t(crc >> 1);
    }
    return std::uint16_t(~crc);
}

inline QByteArray Escaped(const QByteArray& iBytes) {
    QByteArray result;
    for (const char byte : iBytes) {
        if (std::uint8_t(byte) >= 0xFD)
            result += Bytes({0xFD, std::uint8_t(byte) ^ 0x20});
        else
            result.append(byte);
    }
    return result;
}

// Start byte, then escaped: slot 0, message 0x0E, command 0 (a tree package), version 1, the
// flags (0xC0: first and last package), payload type 1, two application bytes (the
// schema's version, minor 0x1F and major 2), the payload and the check sum (low byte
// first); then the end byte.
inline QByteArray Frame(const QByteArray& iPayload, int iFlags = 0xC0) {
    const QByteArray content = Bytes({0x00, 0x0E, 0x00, 0x01, iFlags, 0x01, 0x02, 0x1F, 0x02}) + iPayload;
    const std::uint16_t crc = Crc(content);
    return Bytes({0xFE}) + Escaped(content + Bytes({crc & 0xFF, crc >> 8})) + Bytes({0xFF});
}

// Keep-alive: slot 0, message 0x0E, command 1 (request) or 2 (response), version 1, check sum.
inline QByteArray KeepAlive(int iCommand) {
    const QByteArray content = Bytes({0x00, 0x0E, iCommand, 0x01});
    const std::uint16_t crc = Crc(content);
    return Bytes({0xFE}) + Escaped(content + Bytes({crc & 0xFF, crc >> 8})) + Bytes({0xFF});
}

// The request for the root's children: Root { RootElementCollection { [0] Command
// [APPLICATION 2] { number [0] INTEGER 32 } } }.
inline QByteArray GetDirectoryOfRoot() {
    return Frame(Root(Entry(Tlv(0x62, Tlv(0xA0, Integer(32))))));
}

// The same command as the only child of a qualified node of the path.
inline QByteArray GetDirectoryOf(const QList<int>& iPath) {
    return Frame(Root(Entry(Tlv(0x6A, Tlv(0xA0, RelativeOID(iPath)) +
                                          Tlv(0xA2, Tlv(0x64, Entry(Tlv(0x62, Tlv(0xA0, Integer(32))))))))));
}

} // namespace GlowFixture
