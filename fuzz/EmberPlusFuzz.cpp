// The console protocol's consumer over whatever a provider might send: framing, BER and the
// tree's decoding must refuse bad input without a crash and within their limits, and the
// bytes fed one at a time must give the same tree and the same requests as fed at once.

#include "FuzzSupport.h"

#include "modules/EmberPlus/EmberPlusConsumer.h"
#include "modules/EmberPlus/GlowTreeDump.h"

namespace {

struct TRun {
    QStringList Tree;
    QList<QByteArray> Sent;
};

TRun Feed(const QByteArray& iInput, qsizetype iChunk) {
    TRun run;
    TEmberPlusConsumer consumer;
    consumer.fOnSendBytes = [&](TEmberPlusConsumer&, const QByteArray& iBytes) { run.Sent << iBytes; };
    consumer.GetTree().Enumerate();
    for (qsizetype at = 0; at < iInput.size(); at += iChunk)
        consumer.DataReceived(iInput.mid(at, iChunk));
    run.Tree = GlowTreeLines(consumer.GetTree());
    return run;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    const QByteArray input = FuzzBytes(iData, iSize);
    const TRun whole = Feed(input, std::max<qsizetype>(input.size(), 1));
    const TRun bytes = Feed(input, 1);
    if (whole.Tree != bytes.Tree)
        FuzzFailure("the tree depends on how the bytes were split", whole.Tree.join('\n'));
    if (whole.Sent != bytes.Sent)
        FuzzFailure("the requests depend on how the bytes were split");
    return 0;
}
