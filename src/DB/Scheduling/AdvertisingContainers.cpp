/*
 * Refills the advertising containers of a playlist in two passes: it collects them under the read
 * lock, then rebuilds the block of each through a scheduler and copies the new content in where
 * the hashes differ. A container says itself what to rebuild, through the fields AdDatabase,
 * AdBlock and AdSlot that GetAdBlock set on it.
 */
#include "DB/Scheduling/AdvertisingContainers.h"

#include "DB/Scheduling/AdContainerPlaylistItem.h"
#include "DB/Scheduling/DBAdvertisingScheduler.h"

#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Model/Playlist.h"

#include <map>
#include <memory>
#include <vector>

namespace {

// Stops the progress however the run ends.
struct TProgressRun {
    explicit TProgressRun(IProgressIndicatorPtr iIndicator) : Indicator(std::move(iIndicator)) {}
    ~TProgressRun() { Indicator->StopProgress(); }
    TProgressRun(const TProgressRun&) = delete;
    TProgressRun& operator=(const TProgressRun&) = delete;
    IProgressIndicatorPtr Indicator;
};

} // namespace

void UpdateAdvertisingContainers(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iPlaylist,
                                 IProgressIndicatorPtr iProgressIndicator, int& oInspected, int& oChanged) {
    // Zeroed before anything can throw, so the caller can read both counts after a failure too.
    oInspected = 0;
    oChanged = 0;
    std::vector<IAdContainerPlaylistItemPtr> containers;
    {
        // The lock ends with this block, so the database work below runs without it; the shared
        // pointers keep the containers alive meanwhile.
        TUpdateObject::TReadLocker lock(*iPlaylist);
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            if (auto container = std::dynamic_pointer_cast<IAdContainerPlaylistItem>(iPlaylist->GetItem(i)))
                containers.push_back(container);
    }
    if (!iProgressIndicator)
        iProgressIndicator = std::make_shared<TDummyProgressIndicator>();
    iProgressIndicator->SetMax(std::int64_t(containers.size()));
    iProgressIndicator->StartProgress();
    // Comes after StartProgress, so only a started indicator is stopped.
    const TProgressRun run(iProgressIndicator);
    std::map<QString, std::unique_ptr<TDBAdvertisingScheduler>> schedulers;
    for (const IAdContainerPlaylistItemPtr& container : containers) {
        const QString id = container->GetField(QStringLiteral("AdDatabase")).toString();
        const IDatabasePtr database = iInstance->GetDatabases()->FindByUniqueID(id);
        if (!database)
            throw Exception(Translate("Unknown database: %1").arg(id));
        const auto connection = std::dynamic_pointer_cast<IDBConnection>(database);
        if (!connection)
            throw Exception(QStringLiteral("Invalid database type"));
        // A new ID gives an empty pointer here; later containers of that database share the
        // scheduler and the day's campaigns it holds.
        std::unique_ptr<TDBAdvertisingScheduler>& scheduler = schedulers[id];
        if (!scheduler)
            scheduler = std::make_unique<TDBAdvertisingScheduler>(iInstance, connection);
        // Counted before the block is built, so a container whose block fails is included.
        ++oInspected;
        const IPlaylistPtr block =
            scheduler->GetAdBlock(container->GetField(QStringLiteral("AdBlock")).toInt(),
                                  container->GetField(QStringLiteral("AdSlot")).toDouble());
        // A region container or loose content is no match and leaves the old container as it is.
        if (block->GetCount() == 1)
            if (const auto fresh = std::dynamic_pointer_cast<IAdContainerPlaylistItem>(block->GetItem(0));
                fresh && fresh->GetPlaylist()->GetHash(int(pidMetadata)) !=
                             container->GetPlaylist()->GetHash(int(pidMetadata))) {
                // Only the inner playlist is replaced; title, artist and colour of the container
                // stay.
                container->GetPlaylist()->AssignCopy(fresh->GetPlaylist());
                ++oChanged;
            }
        iProgressIndicator->StepIt();
    }
}
