#pragma once

#include "DB/Access/DBItemCache.h"
#include "DB/Scheduling/DBAdvertisingConfig.h"
#include "DB/Scheduling/DBCampaign.h"

#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TDBAdvertisingScheduler;
using TAdvertisingLogEvent = std::function<void(TDBAdvertisingScheduler& iSender, const QString& iText)>;

// Builds the content of one advertising block for one hour of the connection's station:
// from the day's campaigns in the database, or from the files of an outside traffic
// system. It lives for one generation run or one refresh and reads the station's
// "AdvertisingConfig" once, when it is made; the campaigns of the last day asked, the
// items and the importers are kept for its life. One thread at a time.
class TDBAdvertisingScheduler {
public:
    TDBAdvertisingScheduler(IInstanceDataPtr iInstance, IDBConnectionPtr iDatabase);

    // A new playlist with the block's content for the hour of iSlot: its items, or one
    // container (an advertising container or a region container) that holds them. Raises
    // "Advertising block %d is not defined" for a block the station does not have, and
    // what the campaign request raises; an import that fails becomes an error item.
    IPlaylistPtr GetAdBlock(int iBlock, TDateTime iSlot);

    const TDBAdvertisingConfig& GetConfig() const { return fAdConfig; }
    // Receives every log line; none are kept without it.
    TAdvertisingLogEvent OnLog;

private:
    // The regions that share one content, and which campaigns of the slot list play there.
    struct TRegionGroup {
        TByteSet Regions;
        std::vector<bool> Spots;
    };

    void Log(const QString& iText);
    IPlaylistPtr NewPlaylist();
    // Opener first and closer last, unless the content is empty.
    void AddOpenerAndCloser(const TAdBlockInfo& iBlock, const IPlaylistPtr& ioContent);
    IPlaylistImporterPtr Importer(const QString& iFormat, const QString& iFilename);
    IPlaylistPtr ReadImport(const TAdBlockImportSource& iSource, const QString& iFilename, int iHour,
                            int iBlock);
    IPlaylistPtr ErrorContent(const QString& iMessage);
    IRegionContainerPlaylistItemPtr NewRegionContainer();
    void LoadDayCampaigns(TDateTime iDay);
    IPlaylistPtr BuildGroup(const std::vector<bool>& iSpots);

    IInstanceDataPtr fInstance;
    IDBConnectionPtr fDatabase;
    TDBItemCache fItemCache;
    std::map<std::pair<QString, QString>, IPlaylistImporterPtr> fPlaylistImporterCache;
    TDBAdvertisingConfig fAdConfig;
    std::vector<std::unique_ptr<TDBCampaign>> fCurrentDayCampaigns;
    // The midnight of the cached day; none before the first request, or after one failed.
    std::optional<TDateTime> fCurrentDayCampaignsDate;
    std::vector<const TDBCampaign*> fCurrentSlotCampaigns;
};
