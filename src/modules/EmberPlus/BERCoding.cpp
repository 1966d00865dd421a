/*
 * Splits BER data into tag, length and content, and builds such values for sending. TReader walks
 * a stretch of bytes by calling ReadElement once per value; a nested level is handed out when
 * another TReader is opened on the element around it. Elements point into the input and carry
 * their depth, so the nesting limit holds from one reader to the next. The typed readers check an
 * element before they use its content, and bad input leaves as EBERError. Encoding works from the
 * inside out: the content is made first, then Encode puts tag and length in front.
 */
#include "modules/EmberPlus/BERCoding.h"

#include <cmath>
#include <limits>

namespace BER {

namespace {

// Where the value that starts at iData ends (after its content, or after the end marker of
// an indefinite length); its tag and content are returned through oElement.
const char* ReadElement(const char* iData, const char* iEnd, int iDepth, TElement& oElement) {
    // Depth grows in two ways, by the recursion for indefinite lengths below and by a TReader
    // opened on a parent element. Both count against this one limit.
    if (iDepth > cMaxDepth)
        throw EBERError(QStringLiteral("Values nested deeper than %1 levels").arg(cMaxDepth));
    const char* p = iData;
    // Tag and length bytes are all fetched through this, so a header cut short throws before
    // anything beyond iEnd is read.
    const auto next = [&]() -> std::uint8_t {
        if (p >= iEnd)
            throw EBERError(QStringLiteral("Value runs past the end of its container"));
        return std::uint8_t(*p++);
    };
    const std::uint8_t first = next();
    // The class bits stay where they are, unshifted, to compare directly with the cClass
    // constants. For example 0xA3 gives the context class, constructed, number 3.
    oElement.Tag.Class = first & 0xC0U;
    oElement.Tag.Constructed = (first & cConstructed) != 0;
    oElement.Tag.Number = first & 0x1FU;
    // Number 31 announces the long form: seven bits per byte, highest first, with the top bit set
    // on every byte but the last. The bytes 0x81 0x00 give 1 * 128 + 0 = 128. No more than four
    // bytes are taken, which keeps the number within 28 bits.
    if (oElement.Tag.Number == 0x1F) {
        std::uint32_t number = 0;
        for (int i = 0;; ++i) {
            if (i == 4)
                throw EBERError(QStringLiteral("Tag number too long"));
            const std::uint8_t byte = next();
            number = (number << 7U) | (byte & 0x7FU);
            if ((byte & 0x80U) == 0)
                break;
        }
        oElement.Tag.Number = number;
    }
    const std::uint8_t lengthByte = next();
    oElement.Depth = iDepth;
    if (lengthByte == 0x80) {
        // Indefinite: the content is the values up to an end marker (two zero bytes).
        if (!oElement.Tag.Constructed)
            throw EBERError(QStringLiteral("Indefinite length on a primitive value"));
        // Nothing states where this content ends, so the children are measured one after another
        // until the marker turns up. They are not kept; a TReader on this element reads them
        // again. Length leaves the marker out, while the returned position lies behind it.
        const char* content = p;
        for (;;) {
            if (iEnd - p >= 2 && p[0] == 0 && p[1] == 0) {
                oElement.Content = content;
                oElement.Length = p - content;
                return p + 2;
            }
            if (p >= iEnd)
                throw EBERError(QStringLiteral("Indefinite length without its end marker"));
            TElement child;
            p = ReadElement(p, iEnd, iDepth + 1, child);
        }
    }
    qsizetype length = lengthByte;
    if ((lengthByte & 0x80U) != 0) {
        // The low seven bits say how many length bytes follow, highest first: 0x82 0x01 0x2C means
        // 1 * 256 + 44 = 300.
        const int count = lengthByte & 0x7FU;
        if (count > 4)
            throw EBERError(QStringLiteral("Length field of %1 bytes").arg(count));
        length = 0;
        for (int i = 0; i < count; ++i)
            length = (length << 8) | next();
    }
    // Compared with the bytes that are left, so that p is not moved beyond the buffer by a length
    // that is too large.
    if (length > iEnd - p)
        throw EBERError(QStringLiteral("Length %1 runs past the end of its container").arg(length));
    oElement.Content = p;
    oElement.Length = length;
    return p + length;
}

void ExpectPrimitive(const TElement& iElement, std::uint32_t iTag, const char* iWhat) {
    if (!iElement.Tag.Is(cClassUniversal, iTag) || iElement.Tag.Constructed)
        throw EBERError(QStringLiteral("Expected %1").arg(QLatin1String(iWhat)));
}

std::int64_t SignedBigEndian(const char* iData, qsizetype iLength) {
    // Starting from all ones when the first bit is set extends the sign: 0xFF 0x38 becomes -200,
    // while 0x00 0xC8 becomes 200. The shifts are done unsigned because the high bits are meant to
    // drop out. Callers limit the length to 8 bytes.
    std::uint64_t value = (iLength > 0 && (iData[0] & 0x80) != 0) ? ~std::uint64_t(0) : 0;
    for (qsizetype i = 0; i < iLength; ++i)
        value = (value << 8U) | std::uint8_t(iData[i]);
    return std::int64_t(value);
}

} // namespace

TReader::TReader(const TElement& iParent)
    : fData(iParent.Content), fEnd(iParent.Content + iParent.Length), fDepth(iParent.Depth + 1) {
    // The content of a primitive value is plain data and must not be parsed as further values.
    if (!iParent.Tag.Constructed)
        throw EBERError(QStringLiteral("Expected a constructed value"));
}

// Returns the value at the current position and moves behind it. At the end of the stretch it
// throws, so loops ask AtEnd first. When ReadElement throws, the position stays where it was.
TElement TReader::Next() {
    TElement element;
    fData = ReadElement(fData, fEnd, fDepth, element);
    return element;
}

// Takes the first value inside the explicit tag; an empty one is refused with its own message.
TElement ReadInner(const TElement& iElement) {
    TReader reader(iElement);
    if (reader.AtEnd())
        throw EBERError(QStringLiteral("Empty explicit tag"));
    return reader.Next();
}

std::int64_t ReadInteger(const TElement& iElement) {
    ExpectPrimitive(iElement, cTagInteger, "an integer");
    if (iElement.Length < 1 || iElement.Length > 8)
        throw EBERError(QStringLiteral("Integer of %1 bytes").arg(iElement.Length));
    return SignedBigEndian(iElement.Content, iElement.Length);
}

bool ReadBoolean(const TElement& iElement) {
    ExpectPrimitive(iElement, cTagBoolean, "a Boolean");
    if (iElement.Length != 1)
        throw EBERError(QStringLiteral("Boolean of %1 bytes").arg(iElement.Length));
    return iElement.Content[0] != 0;
}

// Tests only that the value is primitive, not its tag, so the caller decides which tags may hold a
// string. The bytes are copied and may outlive the input buffer.
QByteArray ReadBytes(const TElement& iElement) {
    if (iElement.Tag.Constructed)
        throw EBERError(QStringLiteral("Constructed string"));
    return QByteArray(iElement.Content, iElement.Length);
}

double ReadReal(const TElement& iElement) {
    ExpectPrimitive(iElement, cTagReal, "a real number");
    const char* data = iElement.Content;
    const qsizetype length = iElement.Length;
    // Zero is encoded as empty content; returning here also means data[0] exists below.
    if (length == 0)
        return 0.0;
    const auto first = std::uint8_t(data[0]);
    if ((first & 0x80U) != 0) {
        // Binary: sign, base 2, 8 or 16, a scale factor, then exponent and mantissa.
        const double sign = (first & 0x40U) != 0 ? -1.0 : 1.0;
        const unsigned baseBits = (first >> 4U) & 3U;
        if (baseBits == 3)
            throw EBERError(QStringLiteral("Real number of a reserved base"));
        // The exponent counts digits of the base, and one digit of base 2, 8 or 16 is worth 1, 3
        // or 4 bits. Multiplying by this turns it into a power of two.
        const int bitsPerDigit = baseBits == 0 ? 1 : baseBits == 1 ? 3 : 4;
        const int scale = int((first >> 2U) & 3U);
        qsizetype at = 1;
        qsizetype exponentLength = (first & 3U) + 1;
        // The low two bits give an exponent of 1 to 3 bytes directly; their highest value means
        // that the next byte holds the exponent's length, and the exponent starts one byte later.
        if (exponentLength == 4) {
            if (length < 2)
                throw EBERError(QStringLiteral("Real number cut short"));
            exponentLength = std::uint8_t(data[1]);
            at = 2;
        }
        if (exponentLength < 1 || exponentLength > 4 || at + exponentLength > length)
            throw EBERError(QStringLiteral("Real number with an exponent of %1 bytes").arg(exponentLength));
        const std::int64_t exponent = SignedBigEndian(data + at, exponentLength);
        at += exponentLength;
        // Eight bytes are what the 64-bit mantissa can take without losing its top bits.
        if (length - at > 8)
            throw EBERError(QStringLiteral("Real number with a mantissa of %1 bytes").arg(length - at));
        std::uint64_t mantissa = 0;
        for (; at < length; ++at)
            mantissa = (mantissa << 8U) | std::uint8_t(data[at]);
        // Example: 0x80 0xFF 0x03 is positive, base 2, scale 0, exponent -1 and mantissa 3, so 3 *
        // 2^-1 = 1.5.
        return sign * std::ldexp(double(mantissa), int(exponent * bitsPerDigit + scale));
    }
    if ((first & 0x40U) != 0) {
        switch (first) {
        case 0x40:
            return std::numeric_limits<double>::infinity();
        case 0x41:
            return -std::numeric_limits<double>::infinity();
        case 0x42:
            return std::numeric_limits<double>::quiet_NaN();
        case 0x43:
            return -0.0;
        default:
            throw EBERError(QStringLiteral("Real number of an unknown special kind"));
        }
    }
    // Decimal: the number's text.
    bool ok = false;
    const double value = QString::fromLatin1(data + 1, length - 1)
                             .trimmed()
                             .replace(QLatin1Char(','), QLatin1Char('.'))
                             .toDouble(&ok);
    if (!ok)
        throw EBERError(QStringLiteral("Real number in an unreadable decimal form"));
    return value;
}

// Each path number is stored in groups of seven bits, with the top bit set while more bytes
// follow: 0x82 0x2C is 2 * 128 + 44 = 300. Empty content gives an empty path.
QList<std::uint32_t> ReadRelativeOID(const TElement& iElement) {
    ExpectPrimitive(iElement, cTagRelativeOID, "a path");
    QList<std::uint32_t> path;
    std::uint64_t number = 0;
    int bytes = 0;
    for (qsizetype i = 0; i < iElement.Length; ++i) {
        const auto byte = std::uint8_t(iElement.Content[i]);
        number = (number << 7U) | (byte & 0x7FU);
        // Five groups make 35 bits, so the sum is kept in 64 bits and tested against the 32-bit
        // limit as well as by its byte count.
        if (++bytes > 5 || number > std::numeric_limits<std::uint32_t>::max())
            throw EBERError(QStringLiteral("Path number too large"));
        if ((byte & 0x80U) == 0) {
            path.append(std::uint32_t(number));
            number = 0;
            bytes = 0;
        }
    }
    // A count left over means the last byte still announced another one.
    if (bytes != 0)
        throw EBERError(QStringLiteral("Path ends inside a number"));
    return path;
}

QByteArray EncodeTag(std::uint8_t iClass, bool iConstructed, std::uint32_t iNumber) {
    const auto first = std::uint8_t(iClass | (iConstructed ? cConstructed : 0U));
    QByteArray tag;
    if (iNumber < 0x1F) {
        tag.append(char(first | iNumber));
        return tag;
    }
    tag.append(char(first | 0x1FU));
    QByteArray digits;
    // Built from the lowest group upwards; the first one made ends up last and is the only one
    // without the continuation bit.
    for (std::uint32_t rest = iNumber; rest != 0 || digits.isEmpty(); rest >>= 7U)
        digits.prepend(char((rest & 0x7FU) | (digits.isEmpty() ? 0U : 0x80U)));
    return tag + digits;
}

// Lengths below 128 take one byte. Longer ones get a count byte with the top bit set, then the
// length: 300 becomes 0x82 0x01 0x2C.
QByteArray EncodeLength(qsizetype iLength) {
    QByteArray length;
    if (iLength < 0x80) {
        length.append(char(iLength));
        return length;
    }
    for (qsizetype rest = iLength; rest != 0; rest >>= 8)
        length.prepend(char(rest & 0xFF));
    length.prepend(char(0x80 | length.size()));
    return length;
}

QByteArray Encode(std::uint8_t iClass, bool iConstructed, std::uint32_t iNumber, const QByteArray& iContent) {
    return EncodeTag(iClass, iConstructed, iNumber) + EncodeLength(iContent.size()) + iContent;
}

QByteArray EncodeInteger(std::int64_t iValue) {
    // The fewest bytes whose first bit still carries the sign.
    int count = 1;
    // One byte holds -128 to 127, two hold -32768 to 32767, and so on. So 200 needs two bytes,
    // 0x00 0xC8, as 0xC8 alone would read back as -56. Stopping at 8 keeps the shift within 64
    // bits.
    while (count < 8 &&
           (iValue < -(std::int64_t(1) << (8 * count - 1)) || iValue >= (std::int64_t(1) << (8 * count - 1))))
        ++count;
    QByteArray content;
    for (int i = count - 1; i >= 0; --i)
        content.append(char((std::uint64_t(iValue) >> (8U * unsigned(i))) & 0xFFU));
    return Encode(cClassUniversal, false, cTagInteger, content);
}

QByteArray EncodeRelativeOID(const QList<std::uint32_t>& iPath) {
    QByteArray content;
    for (const std::uint32_t number : iPath) {
        QByteArray digits;
        // The test for empty digits lets the number 0 through once, so it is written as one zero
        // byte instead of vanishing from the path.
        for (std::uint32_t rest = number; rest != 0 || digits.isEmpty(); rest >>= 7U)
            digits.prepend(char((rest & 0x7FU) | (digits.isEmpty() ? 0U : 0x80U)));
        content.append(digits);
    }
    return Encode(cClassUniversal, false, cTagRelativeOID, content);
}

} // namespace BER
