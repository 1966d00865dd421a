#include "Classes/Routines/AnsiCodePage.h"

#include "Classes/Object/Exceptions.h"

#include <cerrno>
#include <iconv.h>

namespace {

const char AnsiCharset[] = "WINDOWS-1252";
const char WideCharset[] = "UTF-16LE";

class TIconv {
public:
    TIconv(const char* iTo, const char* iFrom) : fHandle(iconv_open(iTo, iFrom)) {
        // iconv_open's documented failure value.
        Check(fHandle != reinterpret_cast<iconv_t>(-1), // NOLINT(performance-no-int-to-ptr)
              "The code page converter is not available");
    }
    ~TIconv() { iconv_close(fHandle); }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    // Converts as much as it can; returns false at a sequence it cannot convert (iIn then
    // points at it).
    bool Convert(char*& ioIn, size_t& ioInLeft, char*& ioOut, size_t& ioOutLeft) {
        if (iconv(fHandle, &ioIn, &ioInLeft, &ioOut, &ioOutLeft) != size_t(-1))
            return true;
        Check(errno == EILSEQ || errno == EINVAL, "Code page conversion failed");
        return false;
    }

private:
    iconv_t fHandle;
};

// The bytes that the code page leaves undefined stand for the control characters of the same
// code in both directions.
bool IsUndefinedByte(char16_t iUnit) {
    return iUnit == 0x81 || iUnit == 0x8D || iUnit == 0x8F || iUnit == 0x90 || iUnit == 0x9D;
}

} // namespace

QByteArray StringToAnsi(const QString& iText) {
    TIconv converter(AnsiCharset, WideCharset);
    QByteArray result(iText.size(), Qt::Uninitialized);
    char* in =
        reinterpret_cast<char*>(const_cast<char16_t*>(reinterpret_cast<const char16_t*>(iText.utf16())));
    size_t inLeft = size_t(iText.size()) * 2;
    char* out = result.data();
    size_t outLeft = size_t(result.size());
    while (inLeft > 0 && !converter.Convert(in, inLeft, out, outLeft)) {
        // one character that has no byte: a surrogate pair counts as one
        char16_t unit =
            char16_t(static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8));
        size_t skip = (unit >= 0xD800 && unit < 0xDC00 && inLeft >= 4) ? 4 : 2;
        *out++ = IsUndefinedByte(unit) ? char(unit) : '?';
        --outLeft;
        in += skip;
        inLeft -= skip;
    }
    result.truncate(out - result.data());
    return result;
}

QString AnsiToString(const QByteArray& iBytes) {
    TIconv converter(WideCharset, AnsiCharset);
    QString result(iBytes.size(), Qt::Uninitialized);
    char* in = const_cast<char*>(iBytes.constData());
    size_t inLeft = size_t(iBytes.size());
    char* out = reinterpret_cast<char*>(result.data());
    size_t outLeft = size_t(result.size()) * 2;
    while (inLeft > 0 && !converter.Convert(in, inLeft, out, outLeft)) {
        char16_t unit = static_cast<unsigned char>(*in++);
        --inLeft;
        *out++ = char(unit & 0xFF);
        *out++ = 0;
        outLeft -= 2;
    }
    result.truncate((out - reinterpret_cast<char*>(result.data())) / 2);
    return result;
}
