// Reading an M3U file of containers within containers (every third a region container), 500
// levels deep, against the reference of the same number of containers side by side in one
// playlist: the same lines, items and adds. A reader whose work per container grows with
// what it already read shows as a ratio that grows with the depth; one that does a level's
// work once stays near 1. Reported as the median of the repetitions, with both depths.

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

void LoadM3U(benchmark::State& state, bool iNested) {
    TNestedFile file(static_cast<int>(state.range(0)), iNested);
    for (auto _ : state) {
        const auto list = CreateObject<TPlaylist>(file.Instance);
        list->LoadFromFile(file.Path);
        benchmark::DoNotOptimize(list->GetCount());
    }
}

void BM_M3UContainersSideBySide_Reference(benchmark::State& state) {
    LoadM3U(state, false);
}
void BM_M3UContainersNested(benchmark::State& state) {
    LoadM3U(state, true);
}

} // namespace

BENCHMARK(BM_M3UContainersSideBySide_Reference)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_M3UContainersNested)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
