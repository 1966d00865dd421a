/*
 * Converts between texts and the forms in which they are stored, sent or logged: captions, encoded
 * passwords, URL and form escapes, hexadecimal, GUIDs, colours and week grids. The functions keep
 * no state of their own between calls. The URL encoders work on bytes, so the choice of character
 * set is made by the wrapper that turns the text into bytes, and they share AppendPercentEscape
 * for the escapes. Readers fall back to the caller's default or to the unchanged text when the
 * input does not have the expected form.
 */
#include "Classes/Routines/TextRoutines.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/AnsiCodePage.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr char cHexDigits[] = "0123456789ABCDEF";

bool IsURLReservedByte(std::uint8_t iByte) {
    static constexpr char cReserved[] = " \"#%&*+/<>[]";
    // The length leaves out the terminating zero of the literal. The percent sign is in the set,
    // so a literal one in the text cannot be mistaken for the start of an escape.
    return iByte < 0x21 || iByte >= 0x7F || std::char_traits<char>::find(cReserved, sizeof cReserved - 1, char(iByte));
}

int HexValue(QChar iChar) {
    const char16_t c = iChar.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

QString Caption(const QString& iFirst, const QString& iSecond) {
    // Both texts go into a single arg call, which replaces the markers in one pass; with two
    // chained calls, a "%2" inside the first text would be replaced as well.
    return QStringLiteral("%1 - %2").arg(iFirst, iSecond);
}

} // namespace

QString TitleArtistCaption(const QString& iTitle, const QString& iArtist) {
    return iArtist.isEmpty() ? iTitle : Caption(iTitle, iArtist);
}

QString ArtistTitleCaption(const QString& iTitle, const QString& iArtist) {
    return iArtist.isEmpty() ? iTitle : Caption(iArtist, iTitle);
}

QString EncodePassword(const QString& iText) {
    return QStringLiteral("base64:") + QString::fromLatin1(StringToAnsi(iText).toBase64());
}

QString DecodePassword(const QString& iText) {
    static constexpr QLatin1StringView cPrefix("base64:");
    if (!iText.startsWith(cPrefix))
        return iText;
    return AnsiToString(QByteArray::fromBase64(iText.mid(cPrefix.size()).toLatin1()));
}

void AppendPercentEscape(QString& ioText, std::uint8_t iByte) {
    ioText.append(u'%');
    ioText.append(QLatin1Char(cHexDigits[iByte >> 4]));
    ioText.append(QLatin1Char(cHexDigits[iByte & 15]));
}

QString URLEncodeBytes(const QByteArray& iBytes) {
    QString result;
    result.reserve(iBytes.size());
    for (char c : iBytes) {
        const auto byte = std::uint8_t(c);
        if (IsURLReservedByte(byte))
            AppendPercentEscape(result, byte);
        else
            result.append(QLatin1Char(c));
    }
    return result;
}

QString URLEncode(const QString& iText) {
    return URLEncodeBytes(StringToAnsi(iText));
}

bool IsURLUnreservedChar(QChar iChar) {
    const char16_t c = iChar.unicode();
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    return QStringView(u"!'()*-._~").contains(iChar);
}

QString URLEncodeFormBytes(const QByteArray& iBytes, bool (*iKept)(QChar)) {
    QString result;
    result.reserve(iBytes.size());
    for (char c : iBytes) {
        // iKept is asked first, so a predicate that accepts the blank keeps it from becoming "+".
        // Each byte is shown to it as the Latin-1 character of that code: "é" arrives as C3 and
        // A9, neither is unreserved, and URLEncodeForm gives "%C3%A9".
        if (iKept(QLatin1Char(c)))
            result.append(QLatin1Char(c));
        else if (c == ' ')
            result.append(u'+');
        else
            AppendPercentEscape(result, std::uint8_t(c));
    }
    return result;
}

QString URLEncodeForm(const QString& iText) {
    return URLEncodeFormBytes(iText.toUtf8(), IsURLUnreservedChar);
}

QString BytesToHex(const QByteArray& iBytes) {
    return QString::fromLatin1(iBytes.toHex(' ').toUpper());
}

QString ObjectIDToHex(TObjectID iID) {
    // Padded with zeros on the left: 255 gives "00000000000000FF".
    return QStringLiteral("%1").arg(quint64(iID), 16, 16, QLatin1Char('0')).toUpper();
}

QString NewGUIDString() {
    // A random (version 4) GUID from Qt's securely seeded generator: the system's own source
    // is a call into the kernel for each one, and a playlist takes one for every entry it
    // loads. Written in upper case at once, as the stored files have them.
    std::array<std::uint32_t, 4> words{};
    QRandomGenerator::global()->fillRange(words.data(), qsizetype(words.size()));
    std::array<std::uint8_t, 16> bytes{};
    std::memcpy(bytes.data(), words.data(), bytes.size());
    // The upper half of byte 6 carries the version, 4, and the top two bits of byte 8 the variant,
    // binary 10. A random E7 becomes 47 in byte 6 and A7 in byte 8; the other bits stay random.
    bytes[6] = std::uint8_t((bytes[6] & 0x0F) | 0x40);
    bytes[8] = std::uint8_t((bytes[8] & 0x3F) | 0x80);
    // 32 digits, 4 hyphens and 2 braces make exactly 38 characters; a change of the layout must
    // change this size too.
    std::array<char16_t, 38> text{};
    std::size_t at = 0;
    text[at++] = u'{';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text[at++] = u'-';
        text[at++] = char16_t(cHexDigits[bytes[i] >> 4]);
        text[at++] = char16_t(cHexDigits[bytes[i] & 15]);
    }
    text[at++] = u'}';
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(at));
}

bool SameGUID(const QUuid& iA, const QUuid& iB) {
    return iA == iB;
}

QString MD5Hex(const QString& iText) {
    return QString::fromLatin1(QCryptographicHash::hash(iText.toUtf8(), QCryptographicHash::Md5).toHex());
}

TColor HTMLColorToColor(const QString& iText, TColor iDefault) {
    if (iText.isEmpty())
        return iDefault;
    if (!iText.startsWith(u'#')) {
        bool ok = false;
        const int value = iText.toInt(&ok, 10);
        return ok ? TColor(value) : iDefault;
    }
    if (iText.size() < 7)
        return iDefault;
    // The raw value holds red in its lowest byte, so the pairs are placed from the bottom up:
    // "#FF8000" gives 0x0080FF. Characters after the seventh are ignored.
    TColor color = 0;
    for (int part = 0; part < 3; ++part) {
        const int high = HexValue(iText.at(1 + 2 * part));
        const int low = HexValue(iText.at(2 + 2 * part));
        if (high < 0 || low < 0)
            return iDefault;
        color |= TColor(high * 16 + low) << (8 * part);
    }
    return color;
}

QString ColorToHTMLColor(TColor iColor) {
    if (iColor == ColorNone)
        return QString();
    // Swaps red and blue back into reading order and drops the bits above the lower 24, so that
    // six digits are enough: 0x0080FF gives "#FF8000".
    const TColor rgb = ((iColor & 0xFF) << 16) | (iColor & 0xFF00) | ((iColor >> 16) & 0xFF);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QString WeekHourGridToText(const TWeekHourGrid& iGrid) {
    QString text;
    text.reserve(168);
    for (const auto& day : iGrid)
        for (bool hour : day)
            text.append(hour ? u'1' : u'0');
    return text;
}

void TextToWeekHourGrid(const QString& iText, bool iDefault, TWeekHourGrid& oGrid) {
    for (auto& day : oGrid)
        day.fill(iDefault);
    const qsizetype count = std::min<qsizetype>(iText.size(), 168);
    // Character 25 is hour 1 of day 1. Any character but "1" clears its hour, even where iDefault
    // is true; only hours beyond the end of the text keep the default.
    for (qsizetype k = 0; k < count; ++k)
        oGrid[std::size_t(k / 24)][std::size_t(k % 24)] = iText.at(k) == u'1';
}

QString Utf8ValueToString(QByteArrayView iBytes) {
    static constexpr QByteArrayView cMark("\xEF\xBB\xBF");
    // All leading marks are counted and cut off before the conversion, then put back as U+FEFF, so
    // the result does not depend on how many of them fromUtf8 would drop.
    qsizetype marks = 0;
    while (iBytes.sliced(marks * cMark.size()).startsWith(cMark))
        ++marks;
    QString text = QString::fromUtf8(iBytes.sliced(marks * cMark.size()));
    if (marks > 0)
        text.prepend(QString(marks, QChar(0xFEFF)));
    return text;
}

QString ReplaceInvalidChars(const QString& iText) {
    QString result = iText;
    // Works on UTF-16 units, so a character outside the basic plane becomes two underscores.
    for (QChar& c : result)
        if (c.unicode() < 32 || c.unicode() > 127)
            c = u'_';
    return result;
}

void CopyIStringsToStrings(const IStringsPtr& iSource, TStringList& iDest) {
    std::make_shared<TStringsAdapter>(&iDest, nullptr)->Assign(iSource);
}

QString EscapeControlCharacters(const QString& iText, QStringView iKept) {
    const auto isControl = [iKept](QChar iChar) {
        const char16_t c = iChar.unicode();
        return (c < 0x20 || (c >= 0x7F && c <= 0x9F)) && !iKept.contains(iChar);
    };
    // Most texts need no escape and are returned without building a copy character by character.
    if (std::none_of(iText.begin(), iText.end(), isControl))
        return iText;
    QString result;
    result.reserve(iText.size() + 8);
    for (const QChar c : iText) {
        if (isControl(c)) {
            static constexpr char cHex[] = "0123456789ABCDEF";
            // The highest control code is 9F, so two digits are enough: an escape character (1B)
            // becomes "\x1B".
            result += QLatin1String("\\x");
            result += QLatin1Char(cHex[c.unicode() >> 4]);
            result += QLatin1Char(cHex[c.unicode() & 15]);
        } else {
            result += c;
        }
    }
    return result;
}
