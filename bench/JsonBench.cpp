// JSON writing and reading of the storage value tree against nlohmann::json's own dump and
// parse of the same ~10 MB document, timed inside the same iterations. The counter "ratio"
// is our throughput divided by nlohmann's (above 1: ours is faster); "ours_ms" and
// "nlohmann_ms" give the min, median and max of one pass of each over the iterations.

#include "Classes/Storage/PersistentJSON.h"

#include "BenchSpread.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QBuffer>

#include <chrono>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Grows the tree in batches until the text from AsJSon reaches iTargetBytes. The result can
// overshoot by up to one batch, and a target of zero or less leaves "Items" empty. The length is
// that of the text before Document's UTF-8 conversion, so the byte count may differ.
IPersistentStoragePtr BuildTree(qsizetype iTargetBytes) {
    auto root = std::make_shared<TPersistentObject>();
    root->SetString("Name", "Benchmark playlist")->SetNumber("Version", 3);
    IPersistentArrayPtr items = root->CreateArray("Items");
    // The outer loop has no step of its own: the inner one advances i. The condition writes out
    // the whole tree on every check, which is why it runs once per 2000 items and not after each.
    for (int i = 0; root->AsJSon(false, true).size() < iTargetBytes;) {
        // i carries on across batches, so IDs stay unique: the second batch starts at i = 2000
        // with ID 1002000.
        for (int j = 0; j < 2000; ++j, ++i) {
            IPersistentObjectPtr item = items->AddObject();
            item->SetString("Class", "FilePlaylistItem")
                ->SetNumber("ID", 1000000 + i)
                ->SetString("Title", QStringLiteral("Title number %1 \u00e9t\u00e9 \"live\"").arg(i))
                ->SetString("Artist", QStringLiteral("Artist %1").arg(i % 97))
                ->SetString("Filename",
                            QStringLiteral("C:\\Music\\Archive\\%1\\track%2.mp3").arg(i % 13).arg(i))
                ->SetNumber("Duration", 180.25 + i * 0.001)
                ->SetBoolean("Fixed", i % 3 == 0)
                ->SetNull("Envelope");
            // For i = 100 the cues run from 1.0 to 22.0 in steps of 1.5.
            IPersistentArrayPtr cues = item->CreateArray("Cues");
            for (int k = 0; k < 15; ++k)
                cues->AddNumber(k * 1.5 + i * 0.01);
            IPersistentObjectPtr attributes = item->CreateObject("Attributes");
            for (int k = 0; k < 4; ++k)
                attributes->SetString(QStringLiteral("Attribute%1").arg(k),
                                      QStringLiteral("Value %1/%2").arg(i).arg(k));
        }
    }
    return root;
}

// One document in every form the benchmarks need. Each member is initialised from an earlier one,
// so the declaration order must stay as it is.
struct TDocument {
    IPersistentStoragePtr Tree = BuildTree(10 * 1000 * 1000);
    QString Text = Tree->AsJSon(false, true);
    QByteArray Bytes = Text.toUtf8();
    std::string StdText = Bytes.toStdString();
    nlohmann::json Reference = nlohmann::json::parse(StdText);
};

// Built on the first call and then shared by all benchmarks. They fetch it before their timed
// loop, so building it is not measured.
const TDocument& Document() {
    static const TDocument document;
    return document;
}

double Seconds(TClock::duration iDuration) {
    return std::chrono::duration<double>(iDuration).count();
}

// Runs ours and the reference once per iteration and reports both throughputs and their ratio.
template <class Ours, class Reference>
void Compare(benchmark::State& ioState, Ours&& iOurs, Reference&& iReference) {
    const double megabytes = double(Document().Bytes.size()) / 1e6;
    TClock::duration ours{}, reference{};
    std::vector<double> oursMs, referenceMs;
    for (auto _ : ioState) {
        TClock::time_point start = TClock::now();
        iOurs();
        TClock::time_point middle = TClock::now();
        iReference();
        const TClock::time_point end = TClock::now();
        // Both durations share the middle time stamp, so nothing between the two calls goes
        // uncounted.
        reference += end - middle;
        ours += middle - start;
        oursMs.push_back(1000 * Seconds(middle - start));
        referenceMs.push_back(1000 * Seconds(end - middle));
    }
    ReportSpread(ioState, "ours_ms", oursMs);
    ReportSpread(ioState, "nlohmann_ms", referenceMs);
    double iterations = double(ioState.iterations());
    ioState.counters["MB"] = megabytes;
    ioState.counters["ours_MB/s"] = megabytes * iterations / Seconds(ours);
    ioState.counters["nlohmann_MB/s"] = megabytes * iterations / Seconds(reference);
    // Megabytes and iterations cancel out, leaving the times inverted: 2 s for ours against 3 s
    // for the reference gives 1.5.
    ioState.counters["ratio"] = Seconds(reference) / Seconds(ours);
}

// The temporary results are destroyed inside the lambdas, so freeing them counts on both sides.
void JsonWrite(benchmark::State& ioState) {
    const TDocument& document = Document();
    Compare(
        ioState, [&] { benchmark::DoNotOptimize(document.Tree->AsJSon(false, true)); },
        [&] { benchmark::DoNotOptimize(document.Reference.dump()); });
}

void JsonReadText(benchmark::State& ioState) {
    const TDocument& document = Document();
    Compare(
        ioState, [&] { benchmark::DoNotOptimize(ParsePersistentJSON(document.Text)); },
        [&] { benchmark::DoNotOptimize(nlohmann::json::parse(document.StdText)); });
}

void JsonReadStream(benchmark::State& ioState) {
    const TDocument& document = Document();
    Compare(
        ioState,
        [&] {
            // A new buffer per pass starts reading at position 0. setData must come before open,
            // because QBuffer ignores it while open. This setup counts towards our time.
            QBuffer stream;
            stream.setData(document.Bytes);
            stream.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(ParsePersistentJSONStream(stream));
        },
        [&] { benchmark::DoNotOptimize(nlohmann::json::parse(document.StdText)); });
}

} // namespace

// The time the library prints per iteration covers both sides together; only the counters tell
// them apart.
BENCHMARK(JsonWrite)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(JsonReadText)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(JsonReadStream)->Unit(benchmark::kMillisecond)->MinTime(2);
