#include "Classes/AnsiCodePage.h"

#include <cerrno>
#include <iconv.h>

namespace {

constexpr const char* cCodePage = "WINDOWS-1252";

class TConverter {
public:
    TConverter(const char* iTo, const char* iFrom) : fHandle(iconv_open(iTo, iFrom)) {}
    ~TConverter() {
        if (Valid())
            iconv_close(fHandle);
    }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    bool Valid() const { return fHandle != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; stops at an input sequence it cannot convert and
    // returns false, with ioIn behind the converted part.
    bool Convert(const char*& ioIn, std::size_t& ioInLeft, QByteArray& ioOut) {
        char buffer[256];
        while (ioInLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(fHandle, const_cast<char**>(&ioIn), &ioInLeft, &out, &outLeft);
            ioOut.append(buffer, qsizetype(out - buffer));
            if (result == std::size_t(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t fHandle;
};

} // namespace

QByteArray StringToAnsi(const QString& iText) {
    QByteArray result;
    TConverter converter(cCodePage, "UTF-32LE");
    if (!converter.Valid())
        return iText.toLatin1();
    const QList<uint> codes = iText.toUcs4();
    const char* in = reinterpret_cast<const char*>(codes.constData());
    std::size_t left = std::size_t(codes.size()) * 4;
    while (!converter.Convert(in, left, result)) {
        result.append('?');
        in += 4;
        left -= 4;
    }
    return result;
}

QString AnsiToString(const QByteArray& iBytes) {
    QByteArray utf8;
    TConverter converter("UTF-8", cCodePage);
    if (!converter.Valid())
        return QString::fromLatin1(iBytes);
    const char* in = iBytes.constData();
    std::size_t left = std::size_t(iBytes.size());
    while (!converter.Convert(in, left, utf8)) {
        utf8.append(QString(QChar(uchar(*in))).toUtf8());
        ++in;
        --left;
    }
    return QString::fromUtf8(utf8);
}
