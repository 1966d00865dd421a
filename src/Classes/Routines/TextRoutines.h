#pragma once

#include "Classes/Lists/StringList.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Types.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>

// Caption of an item: "title - artist", or the title alone without an artist.
QString TitleArtistCaption(const QString& iTitle, const QString& iArtist);
// "artist - title", or the title alone without an artist.
QString ArtistTitleCaption(const QString& iTitle, const QString& iArtist);

// The stored form of a password: "base64:" and the Base64 form of its 8-bit code-page
// bytes. Decoding gives back any text without that exact prefix unchanged, so that
// plain values of older configurations still read. The stored form is an encoding, not
// a protection.
QString EncodePassword(const QString& iText);
QString DecodePassword(const QString& iText);

// Appends the byte as "%XX" with upper-case hexadecimal digits.
void AppendPercentEscape(QString& ioText, std::uint8_t iByte);
// Percent-encodes every byte that is a blank, a control character, one of
// " # % & * + / < > [ ], 0x7F, or above it, with upper-case hexadecimal digits.
QString URLEncodeBytes(const QByteArray& iBytes);
// URLEncodeBytes of the text in the 8-bit code page.
QString URLEncode(const QString& iText);
// 0-9, A-Z, a-z and ! ' ( ) * - . _ ~
bool IsURLUnreservedChar(QChar iChar);
// Form encoding of the bytes: a byte that iKept keeps stays, a blank becomes "+", every
// other byte "%XX". Forms differ in the marks they keep.
QString URLEncodeFormBytes(const QByteArray& iBytes, bool (*iKept)(QChar));
// URLEncodeFormBytes of the UTF-8 bytes: unreserved bytes stay.
QString URLEncodeForm(const QString& iText);

// Every byte as two upper-case hexadecimal digits, separated by blanks.
QString BytesToHex(const QByteArray& iBytes);
inline QString AnsiToHex(const QByteArray& iBytes) {
    return BytesToHex(iBytes);
}
// Exactly 16 upper-case hexadecimal digits.
QString ObjectIDToHex(TObjectID iID);
// A new random GUID: braces, 8-4-4-4-12 upper-case hexadecimal digits.
QString NewGUIDString();
bool SameGUID(const QUuid& iA, const QUuid& iB);
// The MD5 digest of the UTF-8 bytes as 32 lower-case hexadecimal digits.
QString MD5Hex(const QString& iText);

// "#RRGGBB", or a decimal raw colour value; iDefault for anything else.
TColor HTMLColorToColor(const QString& iText, TColor iDefault);
// "#RRGGBB" of the colour; empty for ColorNone. System colours are resolved by the
// GUI before they come here.
QString ColorToHTMLColor(TColor iColor);

// Hours of the week, day-major: [day][hour], day 0 first.
using TWeekHourGrid = std::array<std::array<bool, 24>, 7>;
// 168 characters, "1" for a set hour and "0" otherwise.
QString WeekHourGridToText(const TWeekHourGrid& iGrid);
// Every hour iDefault, then hour k set from character k ("1" = true) for as many
// characters as the text has, up to 168.
void TextToWeekHourGrid(const QString& iText, bool iDefault, TWeekHourGrid& oGrid);

// The UTF-8 bytes of a value as text. QString::fromUtf8 takes a byte-order mark at the start
// for the mark of a file and drops it; at the start of a value (a JSON string, an XML text
// or attribute) it is the character U+FEFF and stays.
QString Utf8ValueToString(QByteArrayView iBytes);

// Every character outside the codes 32 to 127 replaced by "_".
QString ReplaceInvalidChars(const QString& iText);

// iText with every control character (C0 but those in iKept, DEL, C1) written as "\xHH",
// for a text from outside that goes into a log line or a header: a bare CR or an escape
// sequence there would let its sender forge what a reader or a terminal shows.
QString EscapeControlCharacters(const QString& iText, QStringView iKept = {});

// Replaces the lines (with their data) of iDest by those of iSource.
void CopyIStringsToStrings(const IStringsPtr& iSource, TStringList& iDest);
