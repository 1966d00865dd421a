#pragma once

#include "Classes/Object/Exceptions.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

// The basic encoding rules of ASN.1 as the console protocol's tree uses them: a tag (class,
// constructed bit, number), a length (short, long or indefinite form) and the content.
namespace BER {

inline constexpr std::uint8_t cClassUniversal = 0x00;
inline constexpr std::uint8_t cClassApplication = 0x40;
inline constexpr std::uint8_t cClassContext = 0x80;
inline constexpr std::uint8_t cConstructed = 0x20;

inline constexpr std::uint32_t cTagBoolean = 1;
inline constexpr std::uint32_t cTagInteger = 2;
inline constexpr std::uint32_t cTagOctetString = 4;
inline constexpr std::uint32_t cTagNull = 5;
inline constexpr std::uint32_t cTagReal = 9;
inline constexpr std::uint32_t cTagUTF8String = 12;
inline constexpr std::uint32_t cTagRelativeOID = 13;
inline constexpr std::uint32_t cTagSequence = 16;
inline constexpr std::uint32_t cTagSet = 17;

// Values nested deeper than this are refused, so that input cannot exhaust the stack.
inline constexpr int cMaxDepth = 200;

// Input that does not follow the rules (or passes a limit).
class EBERError : public Exception {
public:
    using Exception::Exception;
};

struct TTag {
    std::uint8_t Class = cClassUniversal; // one of the cClass values
    bool Constructed = false;
    std::uint32_t Number = 0;

    bool Is(std::uint8_t iClass, std::uint32_t iNumber) const { return Class == iClass && Number == iNumber; }
};

// One value: its tag and where its content lies (within the buffer read, which must outlive
// it), at its depth of nesting.
struct TElement {
    TTag Tag;
    const char* Content = nullptr;
    qsizetype Length = 0;
    int Depth = 0;
};

// Reads the values that follow one another in a stretch of bytes (a whole buffer, or the
// content of a constructed value). Every length is checked against the stretch it lies in.
class TReader {
public:
    TReader(const char* iData, qsizetype iSize, int iDepth = 0)
        : fData(iData), fEnd(iData + iSize), fDepth(iDepth) {}
    explicit TReader(const TElement& iParent);

    bool AtEnd() const { return fData == fEnd; }
    TElement Next();

private:
    const char* fData;
    const char* fEnd;
    int fDepth;
};

// The content read as one of the universal types; EBERError when the tag or the content
// does not fit.
std::int64_t ReadInteger(const TElement& iElement);
double ReadReal(const TElement& iElement);
bool ReadBoolean(const TElement& iElement);
QByteArray ReadBytes(const TElement& iElement);
QList<std::uint32_t> ReadRelativeOID(const TElement& iElement);
// The single value inside a constructed value (an explicit tag's content).
TElement ReadInner(const TElement& iElement);

// Definite-length encodings.
QByteArray EncodeTag(std::uint8_t iClass, bool iConstructed, std::uint32_t iNumber);
QByteArray EncodeLength(qsizetype iLength);
QByteArray Encode(std::uint8_t iClass, bool iConstructed, std::uint32_t iNumber, const QByteArray& iContent);
QByteArray EncodeInteger(std::int64_t iValue);
QByteArray EncodeRelativeOID(const QList<std::uint32_t>& iPath);

} // namespace BER
