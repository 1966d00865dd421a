/*
 * Checks the text helpers with tables of inputs and exact results, and runs pairs of writer and
 * reader against each other. The encoding matters throughout: stored passwords, StringToAnsi and
 * URLEncode work on the bytes of the ANSI code page, while URLEncodeForm and MD5Hex work on UTF-8.
 * Exchanging the two changes each result that holds a character outside ASCII.
 */
#include "Classes/Routines/TextRoutines.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/AnsiCodePage.h"

#include "Classes/TestSupport.h"
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

TEST(TextRoutines, Captions) {
    EXPECT_EQ(TitleArtistCaption("T", ""), "T");
    EXPECT_EQ(TitleArtistCaption("T", "A"), "T - A");
    EXPECT_EQ(ArtistTitleCaption("T", ""), "T");
    EXPECT_EQ(ArtistTitleCaption("T", "A"), "A - T");
    EXPECT_EQ(TitleArtistCaption("%1", "%2"), "%1 - %2") << "no placeholder expansion in the values";
}

TEST(TextRoutines, Passwords) {
    struct Case {
        QString plain;
        QString stored;
    };
    // In the last row the code page gives the bytes E9 74 E9 80, one for each character, and
    // base64 turns these into 6XTpgA==. UTF-8 bytes would give a longer text.
    const Case cases[] = {
        {"", "base64:"},
        {"secret", "base64:c2VjcmV0"},
        {QString::fromUtf8("\xC3\xA9t\xC3\xA9\xE2\x82\xAC"), "base64:6XTpgA=="}, // é t é € in the code page
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodePassword(c.plain), c.stored);
        EXPECT_EQ(DecodePassword(c.stored), c.plain);
    }
    // 100 bytes become 136 base64 characters. Encoders that follow the mail format break the line
    // after 76 characters, which is 57 bytes, and a stored value must stay on one line.
    const QString longPassword(100, u'x');
    const QString stored = EncodePassword(longPassword);
    EXPECT_FALSE(stored.contains(u'\n')) << "one line also past 57 bytes";
    EXPECT_EQ(DecodePassword(stored), longPassword);
    // Plain values of older configurations, and anything without the exact prefix.
    for (const char* text : {"plain", "Base64:c2VjcmV0", "BASE64:x", "base64", ""})
        EXPECT_EQ(DecodePassword(text), text);
}

TEST(TextRoutines, AnsiCodePage) {
    const QString text = QString::fromUtf8("A\xC3\xA9\xE2\x82\xAC\xC5\x82");  // A é € ł
    // The code page has é as E9 and € as 80, but no ł, which becomes a question mark.
    EXPECT_EQ(StringToAnsi(text), QByteArray("A\xE9\x80?"));
    // Just the first three characters can come back, as the fourth has no byte of its own.
    EXPECT_EQ(AnsiToString(QByteArray("A\xE9\x80")), text.left(3));
    EXPECT_EQ(AnsiToString(QByteArray("\x81\x8D")), QString(QChar(0x81)) + QChar(0x8D)) << "undefined bytes";
    EXPECT_EQ(StringToAnsi(QString()), QByteArray());
}

TEST(TextRoutines, URLEncodeBytesTable) {
    struct Case {
        QByteArray bytes;
        QString encoded;
    };
    // Byte arrays that hold a zero are given their length, since the constructor would otherwise
    // stop at the zero.
    const Case cases[] = {
        {" ", "%20"},
        {"#%&*+/<>[]", "%23%25%26%2A%2B%2F%3C%3E%5B%5D"},
        {"a\"b", "a%22b"},
        {QByteArray("\x7F\x80\x81\xFF", 4), "%7F%80%81%FF"},
        {QByteArray("\x00\x01\x1F", 3), "%00%01%1F"},
        {"az-AZ_09.~!$'(),;:=?@^`{|}", "az-AZ_09.~!$'(),;:=?@^`{|}"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(URLEncodeBytes(c.bytes), c.encoded) << c.bytes.toHex().toStdString();
    EXPECT_EQ(URLEncode(" "), "%20");
    // One byte for each character, é as %E9 and € as %80, where the form encoding below writes é
    // as %C3%A9.
    EXPECT_EQ(URLEncode(QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC")), "caf%E9%20%80");
}

TEST(TextRoutines, URLEncodeForm) {
    EXPECT_EQ(URLEncodeForm(" "), "+");
    EXPECT_EQ(URLEncodeForm(QString(QChar(0xE9))), "%C3%A9");
    EXPECT_EQ(URLEncodeForm("a-b_c.d~e!f'g(h)i*j"), "a-b_c.d~e!f'g(h)i*j");
    // Since a blank is written as a plus, a real plus has to become %2B, or a reader could not
    // tell them apart.
    EXPECT_EQ(URLEncodeForm("a+b=c&d/e\"\x7F"), "a%2Bb%3Dc%26d%2Fe%22%7F");
    for (QChar c : QStringLiteral("09AZaz!'()*-._~"))
        EXPECT_TRUE(IsURLUnreservedChar(c)) << c.toLatin1();
    for (QChar c : QStringLiteral(" \"#$%&+,/:;<=>?@[\\]^`{|}"))
        EXPECT_FALSE(IsURLUnreservedChar(c)) << c.toLatin1();
    // é is a letter to Unicode, but only ASCII letters may count as unreserved here.
    EXPECT_FALSE(IsURLUnreservedChar(QChar(0xE9)));
}

TEST(TextRoutines, HexAndIdentifiers) {
    EXPECT_EQ(BytesToHex(QByteArray("\x00\x0f\xab\xff", 4)), "00 0F AB FF");
    EXPECT_EQ(BytesToHex(QByteArray()), "");
    EXPECT_EQ(AnsiToHex("AZ"), "41 5A");
    EXPECT_EQ(ObjectIDToHex(0), "0000000000000000");
    EXPECT_EQ(ObjectIDToHex(0x1234ABCD), "000000001234ABCD");
    // A negative ID is written as its 64-bit two's complement, so -1 is sixteen times F.
    EXPECT_EQ(ObjectIDToHex(-1), "FFFFFFFFFFFFFFFF");

    const QString guid = NewGUIDString();
    // Braces, capital hex digits and groups of 8, 4, 4, 4 and 12.
    EXPECT_TRUE(QRegularExpression(R"(^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$)")
                    .match(guid)
                    .hasMatch())
        << guid.toStdString();
    EXPECT_NE(NewGUIDString(), guid);
    // Random GUIDs as other programs read them: version 4, the standard variant, none twice.
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString next = NewGUIDString();
        const QUuid parsed = QUuid::fromString(next);
        ASSERT_EQ(parsed.version(), QUuid::Random) << next.toStdString();
        ASSERT_EQ(parsed.variant(), QUuid::DCE) << next.toStdString();
        // QUuid writes small letters, hence toUpper before the comparison.
        ASSERT_EQ(parsed.toString(QUuid::WithBraces).toUpper(), next);
        seen.insert(next);
    }
    EXPECT_EQ(seen.size(), 1000);
    // GUIDs are compared by value, so the case of the text they were read from does not matter.
    EXPECT_TRUE(SameGUID(QUuid::fromString(guid), QUuid::fromString(guid.toLower())));
    EXPECT_FALSE(SameGUID(QUuid::fromString(guid), QUuid::createUuid()));
}

TEST(TextRoutines, MD5) {
    EXPECT_EQ(MD5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(MD5Hex(QString(QChar(0xE9))), "66ddcd97cfdeabb2f6fb8a999b4bc76f") << "of the UTF-8 bytes";
}

TEST(TextRoutines, HTMLColours) {
    // Differs from the result of each readable row. Even "#123456" gives 0x563412, so a fallback
    // cannot pass for a parsed colour.
    constexpr TColor cDefault = 0x123456;
    struct Case {
        const char* text;
        TColor color;
    };
    // A TColor holds red in its lowest byte, so the pairs of digits change places: #123456 becomes
    // 0x563412. Of eight digits the last two are ignored, and a text without # is read as a
    // decimal number. Five digits or a letter that is not hex give the default.
    const Case cases[] = {
        {"#FF0000", 0x0000FF}, {"#00ff00", 0x00FF00}, {"#0000FF", 0xFF0000}, {"#123456", 0x563412},
        {"#12345678", 0x563412}, {"255", 255},        {"-1", 0xFFFFFFFF},    {"", cDefault},
        {"#GG0000", cDefault}, {"#FF000", cDefault},  {"red", cDefault},     {"#", cDefault},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HTMLColorToColor(c.text, cDefault), c.color) << c.text;
    EXPECT_EQ(ColorToHTMLColor(0x0000FF), "#FF0000");
    EXPECT_EQ(ColorToHTMLColor(0x563412), "#123456");
    EXPECT_EQ(ColorToHTMLColor(0), "#000000");
    EXPECT_EQ(ColorToHTMLColor(ColorNone), "");
    // 0xABCDEF has three different bytes, so a swap in one direction alone would show.
    for (TColor color : {TColor(0), TColor(0xFFFFFF), TColor(0xABCDEF)})
        EXPECT_EQ(HTMLColorToColor(ColorToHTMLColor(color), cDefault), color);
}

TEST(TextRoutines, WeekHourGrid) {
    TWeekHourGrid grid{};
    grid[0][0] = grid[0][23] = grid[6][23] = grid[3][12] = true;
    const QString text = WeekHourGridToText(grid);
    // 7 days of 24 hours make 168 characters, and an hour stands at day * 24 + hour. Hour 12 of
    // day 3 is at 84, and the last hour of day 6 at 167.
    ASSERT_EQ(text.size(), 168);
    EXPECT_EQ(text.at(0), u'1');
    EXPECT_EQ(text.at(23), u'1');
    EXPECT_EQ(text.at(3 * 24 + 12), u'1');
    EXPECT_EQ(text.at(167), u'1');
    EXPECT_EQ(text.count(u'1'), 4);

    // Has no values yet, so the reader has to fill every cell and not just those set to 1.
    TWeekHourGrid read;
    TextToWeekHourGrid(text, true, read);
    EXPECT_EQ(read, grid);

    QString day0(24, u'0');
    day0[5] = u'1';
    // The text covers one day; the default of true fills the other six.
    TextToWeekHourGrid(day0, true, read);
    EXPECT_TRUE(read[0][5]);
    EXPECT_FALSE(read[0][4]);
    for (std::size_t day = 1; day < 7; ++day)
        for (bool hour : read[day])
            EXPECT_TRUE(hour) << "days after the text keep the default";

    // The text has 202 characters, and those after the first 168 are ignored.
    TextToWeekHourGrid("1x" + QString(200, u'1'), false, read);
    EXPECT_TRUE(read[0][0]);
    EXPECT_FALSE(read[0][1]) << "anything but 1 is false";
    EXPECT_TRUE(read[6][23]);
}

TEST(TextRoutines, ReplaceInvalidChars) {
    // The tab and é become one underscore each; the blank, the tilde and 7F stay.
    EXPECT_EQ(ReplaceInvalidChars(QString::fromUtf8("a b\tc\xC3\xA9~\x7F")), "a b_c_~\x7F");
    EXPECT_EQ(ReplaceInvalidChars(""), "");
}

TEST(TextRoutines, CopyIStringsToStrings) {
    auto source = std::make_shared<TStringsAdapter>();
    source->AddObject("one", 1);
    source->AddObject("two=2", 7);
    TStringList dest;
    // Three old lines against two new ones, so a line left over from before would show in the
    // count.
    dest.Items = {{"old", 9}, {"older", 3}, {"oldest", 4}};
    dest.Encoding = TTextEncoding::teUTF8;
    CopyIStringsToStrings(source, dest);
    ASSERT_EQ(dest.Items.size(), 2);
    EXPECT_EQ(dest.Items[0].Text, "one");
    EXPECT_EQ(dest.Items[0].Data, 1u);
    // A line with an equals sign is copied whole and not split into name and value.
    EXPECT_EQ(dest.Items[1].Text, "two=2");
    EXPECT_EQ(dest.Items[1].Data, 7u);
    EXPECT_EQ(dest.Encoding, TTextEncoding::teUTF8) << "only the lines are replaced";
    EXPECT_EQ(source->GetCount(), 2);
    // An empty source empties the destination too.
    CopyIStringsToStrings(std::make_shared<TStringsAdapter>(), dest);
    EXPECT_TRUE(dest.Items.isEmpty());
}
