/*
 * Pins the wire format of console packets byte by byte, for the serial frames of both modes and
 * for the TCP packet, and then runs the serial parser on sound, broken and endless input. Parse
 * feeds chunks to a parser and gathers what its two callbacks deliver, so that a case can compare
 * a whole run at once. The parser holds unfinished bytes between calls, so a caller that reuses
 * one also carries its leftovers on.
 */
#include "modules/DHD/RM4200DFrame.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QByteArray FromHex(const char* iText) {
    return QByteArray::fromHex(QByteArray(iText).replace(' ', ""));
}

TEST(RM4200DFrame, SetLogicFiveOnIsByteExactInEachFraming) {
    const QByteArray data = FromHex("00 05 01");
    EXPECT_EQ(RM4200DChecksum(FromHex("03 11 0E 00 00 00 05 01")), 0xC2);
    // Small bytes go out as 0A followed by the byte plus hex 20: the length 03 becomes 0a 23 and
    // 0E becomes 0a 2e. The checksum c2 stands bare in front of the end byte 08.
    EXPECT_EQ(RM4200DSerialFrame(0x110E0000, data).toHex(' '),
              "02 0a 23 0a 31 0a 2e 0a 20 0a 20 0a 20 0a 25 0a 21 c2 08");
    EXPECT_EQ(RM3200DCRC(FromHex("30 00 01 0E 00 05 01")), 0xF7);
    // This framing ends in 03 instead of 08, and the leading 30 goes out unescaped.
    EXPECT_EQ(RM3200DSerialFrame(0x0000010E, data).toHex(' '),
              "02 30 0a 20 0a 21 0a 2e 0a 20 0a 25 0a 21 f7 03");
    // Byte 0 is the length, bytes 2 to 5 are the identifier with its high byte first, and data
    // starts at byte 6; zeros fill the packet up to 16 bytes.
    EXPECT_EQ(RM4200DTCPPacket(0x110E0000, data).toHex(' '),
              "03 00 11 0e 00 00 00 05 01 00 00 00 00 00 00 00");
    // Only the identifier's low 29 bits go out.
    EXPECT_EQ(RM4200DTCPPacket(0xFFFFFFFF, {}).toHex(' '), "00 00 1f ff ff ff 00 00 00 00 00 00 00 00 00 00");
}

// Answers are joined over all chunks, so their number and order are checked, but not which packet
// each belongs to.
struct TParsed {
    QByteArray Answers;
    QStringList Packets;
};

TParsed Parse(TRM4200DSerialParser& ioParser, bool iRM3200D, const QList<QByteArray>& iChunks) {
    TParsed result;
    for (const QByteArray& chunk : iChunks)
        ioParser.Process(
            iRM3200D, chunk, [&](const QByteArray& iAnswer) { result.Answers += iAnswer; },
            [&](quint32 iID, const QByteArray& iData) {
                result.Packets << QStringLiteral("%1:%2")
                                      .arg(iID, 8, 16, QLatin1Char('0'))
                                      .arg(QString::fromLatin1(iData.toHex()));
            });
    return result;
}

TEST(RM4200DFrame, TheParserAnswersBrokenFramesDropsThemAndFindsTheNextOne) {
    const QByteArray logic = RM4200DSerialFrame(0x110E0000, FromHex("00 05 01"));
    QByteArray badChecksum = logic;
    // The checksum is the last byte but one, in front of the end byte.
    badChecksum[badChecksum.size() - 2] = char(0xC3);
    // Five data bytes announced, three there.
    const QByteArray shortData = FromHex("02 0A 25 0A 31 0A 2E 0A 20 0A 20 0A 20 0A 25 0A 21 C2 08");
    const QByteArray logic3200 = RM3200DSerialFrame(0x0000050E, FromHex("00 05 01"));
    QByteArray badCRC = logic3200;
    badCRC[badCRC.size() - 2] = char(0x11);
    QList<QByteArray> oneByOne;
    for (const char c : logic)
        oneByOne << QByteArray(1, c);
    struct TCase {
        const char* Name;
        bool RM3200D;
        QList<QByteArray> Chunks;
        QByteArray Answers;
        QStringList Packets;
    };
    const QString packet = QStringLiteral("110e0000:000501");
    // 06 accepts a frame and 05 refuses it. In the last case the frame contains no 03, the end
    // byte of RM3200D mode, so the parser just keeps waiting.
    const TCase cases[] = {
        {"a sound frame", false, {logic}, FromHex("06"), {packet}},
        {"garbage and the console's answers in front",
         false,
         {FromHex("FF 06 05 08") + logic},
         FromHex("06"),
         {packet}},
        {"a bad checksum, then a sound frame", false, {badChecksum + logic}, FromHex("05 06"), {packet}},
        {"too few data bytes", false, {shortData + logic}, FromHex("05 06"), {packet}},
        {"too short up to its end: no answer",
         false,
         {FromHex("02 01 02 03 08") + logic},
         FromHex("06"),
         {packet}},
        {"an escape in front of the end: no answer",
         false,
         {FromHex("02 23 31 2E 20 20 20 0A 08") + logic},
         FromHex("06"),
         {packet}},
        {"a frame in single bytes", false, oneByOne, FromHex("06"), {packet}},
        {"an RM3200D frame", true, {logic3200}, FromHex("06"), {"0000050e:000501"}},
        {"an RM3200D frame with a wrong CRC is taken", true, {badCRC}, FromHex("06"), {"0000050e:000501"}},
        {"an RM4200D frame in RM3200D mode has no end", true, {logic}, {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new parser for each case keeps an unfinished frame out of the next one.
        TRM4200DSerialParser parser;
        const TParsed parsed = Parse(parser, c.RM3200D, c.Chunks);
        EXPECT_EQ(parsed.Answers.toHex(' '), c.Answers.toHex(' '));
        EXPECT_EQ(parsed.Packets, c.Packets);
    }
}

TEST(RM4200DFrame, AFrameThatNeverEndsIsDroppedAtItsCapAndTheNextOneCounts) {
    TRM4200DSerialParser parser;
    const QByteArray endless = FromHex("02") + QByteArray(1000, 'A');
    bool whole = true;
    // Only the first chunk carries the start byte 02; mid(1) strips it from the later ones, so
    // they continue the same frame. The bound on sent ends the loop even if Process never returns
    // false.
    for (qsizetype sent = 0; whole && sent <= TRM4200DSerialParser::cMaxBuffer; sent += endless.size())
        whole = parser.Process(false, sent == 0 ? endless : endless.mid(1), {}, {});
    EXPECT_FALSE(whole);
    EXPECT_TRUE(parser.Buffer().isEmpty());
    const TParsed parsed = Parse(parser, false, {RM4200DSerialFrame(0x110E0000, FromHex("00 05 01"))});
    EXPECT_EQ(parsed.Packets, QStringList{"110e0000:000501"});
}

} // namespace
