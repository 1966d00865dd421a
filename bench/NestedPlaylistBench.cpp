// Reading an M3U file of containers within containers (every third a region container), 500
// levels deep, beside the same number of containers side by side in one playlist: the same
// lines, items and adds. A reader whose work per container grows with what it already read
// shows as a load time that grows with the depth; one that does a level's work once does not.
// The floor of each, in the same iterations: the same file read with std::ifstream line by line
// into a plain tree of nodes (a node per container and per entry, opened and closed by the
// same lines), the least any reader of the file must do. Counters: "load_ms" and "floor_ms"
// (means, with their min, median and max: "load_ms_min", ...), "ratio" the one divided by the
// other; both depths.

#include "BenchInstance.h"
#include "Classes/Object/Factory.h"
#include "Playlist/Files/PlaylistStorages.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSpread.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

QString Begin(int iLevel) {
    return iLevel % 3 == 2 ? QStringLiteral("#Ondalis BEGINREGIONCONTAINER R\n#Ondalis BEGINREGION 1\n")
                           : QStringLiteral("#Ondalis BEGINCONTAINER C\n");
}
QString End(int iLevel) {
    return iLevel % 3 == 2 ? QStringLiteral("#Ondalis ENDREGION\n#Ondalis ENDREGIONCONTAINER\n")
                           : QStringLiteral("#Ondalis ENDCONTAINER\n");
}

struct TNestedFile {
    std::shared_ptr<TInstanceData> Instance = BenchInstance();
    QTemporaryDir Folder;
    QString Path;

    TNestedFile(int iContainers, bool iNested) {
        IFactory& factory = Instance->GetFactory();
        for (const TInstanceObjectClass* itemClass :
             {&TSilencePlaylistItem::ClassType(), &TContainerPlaylistItem::ClassType(),
              &TRegionContainerPlaylistItem::ClassType()})
            factory.RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
        RegisterPlaylistStorages(factory);
        QString text;
        for (int i = 0; i < iContainers; ++i) {
            text += Begin(i);
            if (!iNested)
                text += QStringLiteral("#Ondalis SILENCE 1 Inside\n") + End(i);
        }
        if (iNested) {
            text += QStringLiteral("#Ondalis SILENCE 1 Inside\n");
            for (int i = iContainers - 1; i >= 0; --i)
                text += End(i);
        }
        Path = Folder.filePath(QStringLiteral("list.m3u"));
        QFile file(Path);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }
};

struct TPlainNode {
    std::string Line;
    std::vector<std::unique_ptr<TPlainNode>> Children;
};

// The floor's reader: a begin line opens a node, an end line closes it, any other line is an
// entry of the node open; the nodes made.
int PlainRead(const QString& iPath) {
    std::ifstream in(iPath.toStdString());
    TPlainNode root;
    std::vector<TPlainNode*> open{&root};
    std::string line;
    int nodes = 0;
    while (std::getline(in, line)) {
        if (line.rfind("#Ondalis END", 0) == 0) {
            if (line != "#Ondalis ENDREGION" && open.size() > 1)
                open.pop_back();
            continue;
        }
        auto node = std::make_unique<TPlainNode>();
        node->Line = line;
        TPlainNode* made = node.get();
        open.back()->Children.push_back(std::move(node));
        ++nodes;
        if (line.rfind("#Ondalis BEGINCONTAINER", 0) == 0 ||
            line.rfind("#Ondalis BEGINREGIONCONTAINER", 0) == 0)
            open.push_back(made);
    }
    return nodes;
}

void LoadM3U(benchmark::State& state, bool iNested) {
    using TClock = std::chrono::steady_clock;
    TNestedFile file(static_cast<int>(state.range(0)), iNested);
    std::vector<double> loads, floors;
    for (auto _ : state) {
        const auto start = TClock::now();
        const auto list = CreateObject<TPlaylist>(file.Instance);
        list->LoadFromFile(file.Path);
        benchmark::DoNotOptimize(list->GetCount());
        const auto loaded = TClock::now();
        benchmark::DoNotOptimize(PlainRead(file.Path));
        const auto read = TClock::now();
        loads.push_back(std::chrono::duration<double>(loaded - start).count());
        floors.push_back(std::chrono::duration<double>(read - loaded).count());
        state.SetIterationTime(loads.back());
    }
    const double load = ReportMeanAndSpread(state, "load_ms", loads, 1e3);
    state.counters["ratio"] = load / ReportMeanAndSpread(state, "floor_ms", floors, 1e3);
}

void BM_M3UContainersSideBySide(benchmark::State& state) {
    LoadM3U(state, false);
}
void BM_M3UContainersNested(benchmark::State& state) {
    LoadM3U(state, true);
}

} // namespace

BENCHMARK(BM_M3UContainersSideBySide)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_M3UContainersNested)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime();
