/*
 * Drives the consumer without a socket: bytes are handed to DataReceived, and what it wants to
 * send or report comes back through callbacks into lists. The tests compare those lists and the
 * resulting tree after each message. As everything happens inside the calls, no waiting is needed.
 */
#include "modules/EmberPlus/EmberPlusConsumer.h"

#include "modules/EmberPlus/GlowFixtures.h"
#include "modules/EmberPlus/GlowTreeDump.h"

#include <gtest/gtest.h>

namespace {

using namespace GlowFixture;

// A consumer that answers every request it sends with the provider's reply to it, fed in
// pieces of a given size.
struct TConsumerFixture {
    // The callbacks record but do not reply; each test feeds the replies itself. They keep the
    // fixture's address, so it must stay where it was built. The piece size must be above 0, or
    // Feed would not advance.
    explicit TConsumerFixture(qsizetype iChunk) : fChunk(iChunk) {
        fConsumer.fOnSendBytes = [this](TEmberPlusConsumer&, const QByteArray& iBytes) { fSent << iBytes; };
        fConsumer.fOnError = [this](TEmberPlusConsumer&, const QString& iError) { fErrors << iError; };
    }
    void Feed(const QByteArray& iBytes) {
        // The last piece may be shorter: 10 bytes in pieces of 3 arrive as 3, 3, 3 and 1.
        for (qsizetype at = 0; at < iBytes.size(); at += fChunk)
            fConsumer.DataReceived(iBytes.mid(at, fChunk));
    }
    QStringList Tree() { return GlowTreeLines(fConsumer.GetTree()); }

    qsizetype fChunk;
    TEmberPlusConsumer fConsumer;
    QList<QByteArray> fSent;
    QStringList fErrors;
};

TEST(EmberPlusConsumer, DiscoversTheWholeTreeOneRequestPerNodeWhateverTheSplit) {
    const TLocaleScope point(QLocale::c());
    // The root holds nodes 1 "A" and 2 "B"; A holds the parameter 3 "gain" (REAL 9: 80 00
    // 09, 9 * 2^0) and a node 4 "sub", whose directory holds a parameter "on" (BOOLEAN).
    const QByteArray rootReply = Frame(Root(Entry(Node(1, "A")) + Entry(Node(2, "B"))));
    const QByteArray aReply = Frame(Root(Entry(QualifiedNode(
        {1}, "A", Entry(Parameter(3, "gain", Real({0x80, 0x00, 0x09}))) + Entry(Node(4, "sub"))))));
    // The parameter comes with its full path 1.4.1 and no enclosing node, so the consumer must
    // find "sub" by the path.
    const QByteArray subReply =
        Frame(Root(Entry(QualifiedParameter({1, 4, 1}, "on", Tlv(0x01, Bytes({0x00}))))));
    const QStringList expectedTree{"1 /A", "1.3 /A/gain = 9", "1.4 /A/sub", "1.4.1 /A/sub/on = false",
                                   "2 /B"};
    // Single bytes, pieces that cut across the fields, and a size that passes each message whole.
    for (const qsizetype chunk : {qsizetype(1), qsizetype(3), qsizetype(1 << 20)}) {
        TConsumerFixture f(chunk);
        f.fConsumer.GetTree().Enumerate();
        ASSERT_EQ(f.fSent, QList<QByteArray>{GetDirectoryOfRoot()});
        // Both nodes are asked for from inside the call that brought them.
        f.Feed(rootReply);
        EXPECT_EQ(f.fSent,
                  (QList<QByteArray>{GetDirectoryOfRoot(), GetDirectoryOf({1}), GetDirectoryOf({2})}));
        f.Feed(aReply);
        // Of A's two children only the node "sub" is asked for, one request more than the three
        // before. B gets no reply and stays in the tree without children.
        EXPECT_EQ(f.fSent.size(), 4);
        EXPECT_EQ(f.fSent.last(), GetDirectoryOf({1, 4}));
        f.Feed(subReply);
        EXPECT_EQ(f.Tree(), expectedTree) << "chunk " << chunk;
        EXPECT_EQ(f.fErrors, QStringList()) << "chunk " << chunk;
    }
}

TEST(EmberPlusConsumer, AKeepAliveRequestIsAnsweredAndItsAnswerIgnored) {
    TConsumerFixture f(1);
    // Command 1 is a request and is answered with command 2; the response fed after it causes no
    // further sending.
    f.Feed(KeepAlive(1) + KeepAlive(2));
    EXPECT_EQ(f.fSent, QList<QByteArray>{KeepAlive(2)});
    EXPECT_EQ(f.fErrors, QStringList());
    EXPECT_EQ(f.Tree(), QStringList());
}

TEST(EmberPlusConsumer, AnIdentifierTakenTwiceIsReportedAndTheRestOfTheMessageCounts) {
    TConsumerFixture f(1 << 20);
    f.Feed(Frame(Root(Entry(Node(1, "A")) + Entry(Node(2, "A")) + Entry(Node(3, "C")))));
    EXPECT_EQ(f.Tree(), (QStringList{"1 /A", "3 /C"}));
    EXPECT_EQ(f.fErrors, QStringList{"Node with ID A already exists"});
    // The refused node 2 is not asked for, while node 3 behind it is.
    EXPECT_EQ(f.fSent, (QList<QByteArray>{GetDirectoryOf({1}), GetDirectoryOf({3})}));
}

TEST(EmberPlusConsumer, ANodeDeeperThanARequestCanAddressIsReportedNotAskedFor) {
    TConsumerFixture f(1 << 20);
    QList<int> path;
    QByteArray nodes;
    for (int level = 1; level <= 33; ++level) {
        // The path grows by one number per round (1, 1.1, 1.1.1), so each node's parent stands
        // before it in the message.
        path << 1;
        nodes += Entry(QualifiedNode(path, QByteArray::number(level)));
    }
    f.Feed(Frame(Root(nodes)));
    // Levels 1 to 32 are each requested; level 33 gives the one error instead.
    EXPECT_EQ(f.fSent.size(), 32);
    EXPECT_EQ(f.fErrors, QStringList{"Node deeper than 32 levels not requested"});
}

} // namespace
