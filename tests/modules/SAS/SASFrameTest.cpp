/*
 * Checks the SAS framing without sockets or a running program: SASFrame against frames written out
 * byte by byte, and TSASFrameParser against streams that are cut, mixed with noise or damaged. The
 * parser is given two callbacks, one for bytes to write back and one for finished frames.
 * TParserRun merges both into one list of events, so the order between a reply and its frame is
 * tested too.
 */
#include "modules/SAS/SASFrame.h"

#include "Classes/Object/Exceptions.h"
#include "modules/SAS/SASTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray Hex(const char* iText) {
    return QByteArray::fromHex(QByteArray(iText).replace(' ', ""));
}

TEST(SASFrame, TheWorkedFramesAreByteExact) {
    struct TCase {
        quint8 Command;
        QByteArray Data;
        QByteArray Frame;
    };
    // A frame is 02, a length that counts command and data, the command, the data and a checksum.
    // The checksum brings command, data and itself to a multiple of 256: 03 + 05 + F8 = 100 hex.
    // Start byte and length are left out of the sum.
    const TCase cases[] = {
        {SAS_RESET, {}, Hex("02 01 72 8E")},
        {SAS_GET_FADERSTATUS, Hex("05"), Hex("02 02 03 05 F8")},
        {SAS_DEVSTATUS, Hex("77"), Hex("02 02 02 77 87")},
        {SAS_SET_FADER_START, Hex("05 01"), Hex("02 03 2D 05 01 CD")},
        {SAS_SET_FADER_LEVEL, Hex("05 F6 00 19"), Hex("02 05 0E 05 F6 00 19 DE")},
        {SAS_GET_DEVSTATUS, {}, Hex("02 01 01 FF")},
        {SAS_SET_GPI, Hex("04 01"), Hex("02 03 21 04 01 DA")},
        // A sum of 0 has the checksum 0, not 256.
        {0x80, Hex("80"), Hex("02 02 80 80 00")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Frame.toHex(' ').toStdString());
        EXPECT_EQ(SASFrame(c.Command, c.Data), c.Frame);
    }
}

TEST(SASFrame, DataBeyondWhatTheLengthByteDescribesIsRefused) {
    // The length byte counts the command as well, so 254 data bytes give 255, the most it can
    // hold. Start byte, length, command and checksum add four: 258 in all.
    EXPECT_EQ(SASFrame(1, QByteArray(254, 'x')).size(), 258);
    EXPECT_THROW(SASFrame(1, QByteArray(255, 'x')), ERangeError);
}

// What the parser writes back and hands on, in one stream of events.
struct TParserRun {
    TSASFrameParser Parser;
    QStringList Events;

    void Feed(const QByteArray& iChunk) {
        Parser.Process(
            iChunk,
            [&](const QByteArray& iReply) {
                // 06 and 15 are the ASCII codes of ACK and NAK. Any other reply becomes "?", which
                // no case expects.
                Events << (iReply == "\x06" ? "ACK" : iReply == "\x15" ? "NAK" : "?");
            },
            [&](quint8 iCommand, const QByteArray& iData) {
                // The command is written in decimal and the data in hex, so command 72 hex without
                // data reads "114:".
                Events << QStringLiteral("%1:%2").arg(iCommand).arg(QString::fromLatin1(iData.toHex()));
            });
    }
};

TEST(SASFrameParser, FindsEachFrameOnceWhateverSurroundsIt) {
    struct TCase {
        const char* Name;
        std::vector<QByteArray> Chunks;
        QStringList Events;
        QByteArray Kept;
    };
    // Bytes before a start byte vanish without a reply. A wrong checksum costs a NAK, and the next
    // frame is still found. A length of 0 is a special form of three bytes without a checksum,
    // accepted for 00 and 80. In the partial case the length 05 calls for eight bytes and four are
    // there, so they are kept from the 02 on.
    const TCase cases[] = {
        {"a frame split after its length", {Hex("02 02"), Hex("03"), Hex("05 F8")}, {"ACK", "3:05"}, {}},
        {"a frame split in every byte", {Hex("02"), Hex("01"), Hex("72"), Hex("8E")}, {"ACK", "114:"}, {}},
        {"garbage before a frame", {Hex("FF 00 41 42 02 01 72 8E")}, {"ACK", "114:"}, {}},
        {"the console's ACK and NAK before its answer",
         {Hex("06 15 06 02 02 03 05 F8")},
         {"ACK", "3:05"},
         {}},
        {"two frames in one chunk, in order",
         {Hex("02 01 72 8E 02 02 03 05 F8")},
         {"ACK", "114:", "ACK", "3:05"},
         {}},
        {"a wrong checksum, then a sound frame",
         {Hex("02 02 03 05 F7 02 02 03 05 F8")},
         {"NAK", "ACK", "3:05"},
         {}},
        {"an empty frame of byte 00", {Hex("02 00 00")}, {"ACK", "0:"}, {}},
        {"an empty frame of byte 80", {Hex("02 00 80")}, {"ACK", "128:"}, {}},
        {"an empty frame of another byte", {Hex("02 00 40")}, {"NAK"}, {}},
        {"a partial frame waits", {Hex("00 02 05 0E 05")}, {}, Hex("02 05 0E 05")},
        {"a lone STX waits", {Hex("02")}, {}, Hex("02")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new parser for each case, so bytes kept by one cannot complete a frame in the next.
        TParserRun run;
        for (const QByteArray& chunk : c.Chunks)
            run.Feed(chunk);
        EXPECT_EQ(run.Events, c.Events);
        EXPECT_EQ(run.Parser.Buffer(), c.Kept);
    }
}

TEST(SASFrameParser, TheAcknowledgementLeadsWhatTheHandlerSendsAndAFailingHandlerLosesOnlyItsFrame) {
    TSASFrameParser parser;
    QByteArray written;
    int handled = 0;
    const auto send = [&](const QByteArray& iData) { written += iData; };
    // Two whole frames and the first two bytes of a third, with a handler that throws on its first
    // call.
    EXPECT_THROW(parser.Process(Hex("02 01 01 FF 02 01 01 FF 02 01"), send,
                                [&](quint8, const QByteArray&) {
                                    ++handled;
                                    // Answers before throwing, so the written bytes show that the
                                    // ACK went out ahead of the handler's answer.
                                    send(SASFrame(SAS_DEVSTATUS, Hex("77")));
                                    if (handled == 1)
                                        throw EMessage(QStringLiteral("handler failed"));
                                }),
                 EMessage);
    // The first fails after its ACK and answer; the rest waits for the next chunk.
    EXPECT_EQ(written, Hex("06 02 02 02 77 87"));
    // The failed frame has already left the buffer; otherwise the next call would handle it a
    // second time.
    EXPECT_EQ(parser.Buffer(), Hex("02 01 01 FF 02 01"));
    written.clear();
    // Completes the third frame. The second, still waiting, is handled first, which brings the
    // count to three.
    parser.Process(Hex("01 FF"), send, [&](quint8, const QByteArray&) {
        ++handled;
        send(SASFrame(SAS_DEVSTATUS, Hex("77")));
    });
    EXPECT_EQ(written, Hex("06 02 02 02 77 87 06 02 02 02 77 87"));
    EXPECT_EQ(handled, 3);
    EXPECT_TRUE(parser.Buffer().isEmpty());
}

} // namespace
