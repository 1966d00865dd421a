/*
 * Builds the playlist of one advertising block for one hour slot, from the day's campaigns in the
 * database or from import files, and usually wraps it in a container. GetAdBlock drives
 * everything: for campaigns it loads the day, filters it down to the slot, groups the regions that
 * hear the same spots and builds each group once. Invalid items and failed imports become error
 * items, so the break shows what went wrong. The campaigns of one day and the importers are kept
 * between calls, and the slot list points into the day list.
 */
#include "DB/Scheduling/DBAdvertisingScheduler.h"

#include "DB/Access/DBTools.h"
#include "DB/Scheduling/AdContainerPlaylistItem.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Items/ErrorPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

// The parameters are moved from, so the later initialisers read the members instead; fInstance and
// fDatabase must therefore be declared before fItemCache and fAdConfig.
TDBAdvertisingScheduler::TDBAdvertisingScheduler(IInstanceDataPtr iInstance, IDBConnectionPtr iDatabase)
    : fInstance(std::move(iInstance)), fDatabase(std::move(iDatabase)), fItemCache(fInstance, fDatabase),
      fAdConfig(fDatabase->GetStationConfigValue(QStringLiteral("AdvertisingConfig"), QString())) {
    // Puts an error item in place of an item the cache reports as invalid, so building goes on.
    // The handler captures this, so the scheduler must stay at its address while the cache can
    // call it.
    fItemCache.OnInvalidItem = [this](TDBItemCache&, const QString&, const QString& iMessage,
                                      IPlaylistItemPtr& oItem) {
        Log(QStringLiteral("Error: %1").arg(iMessage));
        oItem = TErrorPlaylistItem::CreateWithMessage(fInstance, iMessage);
    };
}

void TDBAdvertisingScheduler::Log(const QString& iText) {
    if (OnLog)
        OnLog(*this, iText);
}

IPlaylistPtr TDBAdvertisingScheduler::NewPlaylist() {
    return CreateObject<TPlaylist>(fInstance);
}

IRegionContainerPlaylistItemPtr TDBAdvertisingScheduler::NewRegionContainer() {
    auto container = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(
        fInstance->GetFactory().CreateObjectByClassID<IPlaylistItem>(QStringLiteral("RegionContainer")));
    // Callers use the result without a check, so a missing or unsuitable class must raise here.
    if (!container)
        throw EIntfCastError();
    return container;
}

IPlaylistPtr TDBAdvertisingScheduler::ErrorContent(const QString& iMessage) {
    IPlaylistPtr content = NewPlaylist();
    content->Add(TErrorPlaylistItem::CreateWithMessage(fInstance, iMessage));
    return content;
}

void TDBAdvertisingScheduler::AddOpenerAndCloser(const TAdBlockInfo& iBlock, const IPlaylistPtr& ioContent) {
    // An empty block stays empty: an opener and closer with nothing between them would otherwise
    // go on air.
    if (ioContent->GetCount() == 0)
        return;
    if (!iBlock.Opener.isEmpty())
        ioContent->Insert(0, fItemCache.CreatePlaylistItem(iBlock.Opener));
    if (!iBlock.Closer.isEmpty())
        ioContent->Add(fItemCache.CreatePlaylistItem(iBlock.Closer));
}

IPlaylistImporterPtr TDBAdvertisingScheduler::Importer(const QString& iFormat, const QString& iFilename) {
    // Format and filename together form the key, so reading several blocks of one file goes
    // through the same importer, while the same file in another format gets its own.
    const std::pair key(iFormat, iFilename);
    if (const auto found = fPlaylistImporterCache.find(key); found != fPlaylistImporterCache.end())
        return found->second;
    IPlaylistImporterPtr importer = fInstance->GetFactory().CreateObjectByClassID<IPlaylistImporter>(iFormat);
    // Raised before the emplace, so no null importer gets into the cache.
    if (!importer)
        throw EIntfCastError();
    fPlaylistImporterCache.emplace(key, importer);
    return importer;
}

IPlaylistPtr TDBAdvertisingScheduler::ReadImport(const TAdBlockImportSource& iSource,
                                                 const QString& iFilename, int iHour, int iBlock) {
    const IPlaylistImporterPtr importer = Importer(iSource.FileFormat, iFilename);
    switch (iSource.ImportStyle) {
    case TPlaylistImportStyle::isDay:
        // A day file holds all hours and blocks, so both are cut out of it.
        return importer->LoadPlaylistBlock(iFilename, iHour, iBlock, iSource.HourSplitMode,
                                           iSource.HourSplitParameter, iSource.BlockSplitMode,
                                           iSource.BlockSplitParameter, fDatabase, nullptr);
    case TPlaylistImportStyle::isHour:
        // The file already covers a single hour: -1 and smNone switch the hour split off, and only
        // the block is cut out.
        return importer->LoadPlaylistBlock(iFilename, -1, iBlock, TPlaylistSplitMode::smNone, QString(),
                                           iSource.BlockSplitMode, iSource.BlockSplitParameter, fDatabase,
                                           nullptr);
    case TPlaylistImportStyle::isBlock:
        break;
    }
    // A block file is taken whole, without any splitting.
    return importer->LoadPlaylist(iFilename, fDatabase, nullptr);
}

void TDBAdvertisingScheduler::LoadDayCampaigns(TDateTime iDay) {
    // One day is kept at a time, so the slots of a day share one request and a change of day loads
    // again.
    if (fCurrentDayCampaignsDate == iDay)
        return;
    // The date is cleared first, so that a failing request is not taken for a loaded day next
    // time. The slot list goes before the day list because it holds raw pointers into it.
    fCurrentDayCampaignsDate.reset();
    fCurrentSlotCampaigns.clear();
    fCurrentDayCampaigns.clear();
    const IStringsPtr parameters = std::make_shared<TStringsAdapter>();
    parameters->Add(QStringLiteral("date=") + DateToISO(false, iDay));
    const IPersistentStoragePtr answer = fDatabase->ProcessRequest(
        QStringLiteral("GET"), QStringLiteral("/campaigns/"), nullptr, parameters, nullptr);
    try {
        const IPersistentArrayPtr campaigns = answer->AsArray();
        for (int i = 0; i < campaigns->GetCount(); ++i) {
            auto campaign = std::make_unique<TDBCampaign>();
            campaign->Load(campaigns->GetItem(i)->AsObject());
            fCurrentDayCampaigns.push_back(std::move(campaign));
        }
    } catch (...) {
        // Drops the campaigns read before the failure; half a day must not be used.
        fCurrentDayCampaigns.clear();
        throw;
    }
    // Set only after everything has loaded, as it marks the list as valid.
    fCurrentDayCampaignsDate = iDay;
}

// Builds the spots of one region group, followed by their reminders. iSpots runs parallel to
// fCurrentSlotCampaigns: entry k tells whether campaign k belongs to the group.
IPlaylistPtr TDBAdvertisingScheduler::BuildGroup(const std::vector<bool>& iSpots) {
    IPlaylistPtr spots = NewPlaylist();
    const IPlaylistPtr reminders = NewPlaylist();
    std::vector<const TDBCampaign*> working;
    for (std::size_t k = 0; k < fCurrentSlotCampaigns.size(); ++k) {
        if (!iSpots[k])
            continue;
        // Never behind the last one: the list is short, and the sort below decides.
        const auto index = working.empty() ? 0 : QRandomGenerator::global()->bounded(int(working.size()));
        working.insert(working.begin() + index, fCurrentSlotCampaigns[k]);
    }
    // Position decides first, then the lower Priority number. Campaigns equal in both have no
    // fixed order, so two calls may give different sequences.
    std::sort(working.begin(), working.end(), [](const TDBCampaign* iA, const TDBCampaign* iB) {
        if (iA->Position != iB->Position)
            return int(iA->Position) < int(iB->Position);
        return iA->Priority < iB->Priority;
    });
    for (const TDBCampaign* campaign : working) {
        spots->Add(fItemCache.CreatePlaylistItem(campaign->Item));
        if (!campaign->Reminder.isEmpty())
            reminders->Add(fItemCache.CreatePlaylistItem(campaign->Reminder));
    }
    // Reminders come after all spots, in the order of the spots they belong to.
    spots->Append(reminders, true);
    return spots;
}

IPlaylistPtr TDBAdvertisingScheduler::GetAdBlock(int iBlock, TDateTime iSlot) {
    QDate date;
    QTime time;
    DecodeDateTime(iSlot, date, time);
    // Qt counts weekdays from 1 for Monday to 7 for Sunday.
    const int weekday = date.dayOfWeek();
    const int hour = time.hour();
    if (iBlock < 1 || iBlock > fAdConfig.GetBlockCount())
        throw Exception(QStringLiteral("Advertising block %1 is not defined").arg(iBlock));
    const TAdBlockInfo block = fAdConfig.Block(iBlock);
    IPlaylistPtr content = NewPlaylist();
    IPlaylistItemPtr container;
    // Entry 0 of the region list is not a region of its own here: four entries give regions 1 to
    // 3, and an empty list gives 0 instead of -1.
    const int regionCount = std::max(0, fInstance->GetRegions()->GetCount() - 1);

    if (block.Source != 0) {
        // A Source outside 1 to 4 raises ERangeError to the caller, not an error item, because the
        // handlers below start later.
        const TAdBlockImportSource& source = fAdConfig.ImportSource(block.Source);
        // With AliasNumber 7 on block 2, the filename and the importer get 7, while the container
        // below still stores 2.
        const int fileBlock = block.AliasNumber != 0 ? block.AliasNumber : iBlock;
        // Region 0 stands for a file without regions. Opener and closer are added in here, so a
        // failed import gives the error item alone.
        const auto import = [&](int iRegion) {
            const QString filename = ExpandImportFilename(fInstance, source.SourceFolder,
                                                          source.FilenameFormat, iRegion, fileBlock, iSlot);
            CheckImportFilename(source.SourceFolder, filename);
            Log(iRegion == 0 ? QStringLiteral("Advertising import file: %1, format %2")
                                   .arg(filename, source.FileFormat)
                             : QStringLiteral("Advertising import file for region %1: %2, format %3")
                                   .arg(iRegion)
                                   .arg(filename, source.FileFormat));
            IPlaylistPtr playlist = ReadImport(source, filename, hour, fileBlock);
            AddOpenerAndCloser(block, playlist);
            return playlist;
        };
        const auto failed = [&](const Exception& iError) {
            SaveBugReportInDebugMode(fInstance);
            return ErrorContent(iError.Message());
        };
        if (source.Regionalized) {
            const IRegionContainerPlaylistItemPtr regional = NewRegionContainer();
            container = regional;
            // Each region on its own: one missing file must neither silence the others nor
            // leave its region empty without a trace.
            for (int r = 1; r <= regionCount; ++r) {
                IPlaylistPtr playlist;
                try {
                    playlist = import(r);
                } catch (const Exception& e) {
                    Log(QStringLiteral("Error: %1").arg(e.Message()));
                    playlist = failed(e);
                }
                regional->GetContent(std::uint8_t(r))->AssignCopy(playlist);
            }
        } else {
            try {
                content = import(0);
            } catch (const Exception& e) {
                content = failed(e);
            }
        }
    } else {
        // The whole part of the slot is its day: 45000.75, which is 18:00, loads day 45000.
        LoadDayCampaigns(std::floor(iSlot));
        fCurrentSlotCampaigns.clear();
        for (const auto& campaign : fCurrentDayCampaigns)
            if (campaign->Enabled && (campaign->NotBefore == 0 || campaign->NotBefore <= iSlot) &&
                (campaign->NotAfter == 0 || campaign->NotAfter > iSlot) &&
                campaign->HasEntry(weekday, hour, iBlock))
                fCurrentSlotCampaigns.push_back(campaign.get());

        std::vector<TRegionGroup> groups;
        // Without regions one group takes every campaign of the slot, whatever its Regions say.
        if (regionCount == 0)
            groups.push_back({TByteSet(), std::vector<bool>(fCurrentSlotCampaigns.size(), true)});
        for (int r = 1; r <= regionCount; ++r) {
            std::vector<bool> spots;
            for (const TDBCampaign* campaign : fCurrentSlotCampaigns)
                spots.push_back(campaign->Regions.test(std::size_t(r)));
            // Regions with the same selection share a group. If regions 1 and 3 hear only the
            // first campaign and region 2 hears both, the groups are {1, 3} and {2}.
            const auto same = std::find_if(groups.begin(), groups.end(),
                                           [&](const TRegionGroup& iGroup) { return iGroup.Spots == spots; });
            if (same != groups.end())
                same->Regions.set(std::size_t(r));
            else
                groups.push_back({TByteSet().set(std::size_t(r)), spots});
        }
        // Everyone hears the same, so no region container is needed. A slot without campaigns ends
        // here too, with empty content.
        if (groups.size() == 1) {
            content = BuildGroup(groups.front().Spots);
            AddOpenerAndCloser(block, content);
        } else {
            const IRegionContainerPlaylistItemPtr regional = NewRegionContainer();
            container = regional;
            for (const TRegionGroup& group : groups) {
                // Built once per group, so its regions get the same order of spots; a second call
                // could order them differently.
                const IPlaylistPtr playlist = BuildGroup(group.Spots);
                AddOpenerAndCloser(block, playlist);
                // The counter is an int because an 8-bit one would wrap from 255 to 0 and never
                // end the loop.
                for (int r = 1; r <= 255; ++r)
                    if (group.Regions.test(std::size_t(r)))
                        regional->GetContent(std::uint8_t(r))->AssignCopy(playlist);
            }
        }
    }

    // Regional content already has its container. Error content from a failed import is wrapped
    // like any other.
    if (!container && block.AlwaysContainer) {
        const auto adContainer = CreateObject<TAdContainerPlaylistItem>(fInstance);
        // UpdateAdvertisingContainers reads these three fields to call GetAdBlock again, so their
        // names and meaning must match there.
        adContainer->SetField(QStringLiteral("AdDatabase"), fDatabase->GetUniqueID());
        adContainer->SetField(QStringLiteral("AdSlot"), iSlot);
        adContainer->SetField(QStringLiteral("AdBlock"), iBlock);
        adContainer->GetPlaylist()->AssignCopy(content);
        container = adContainer;
    }
    // Without a container the items are returned loose, so the result may hold none or several.
    if (!container)
        return content;
    QString title = block.ContainerTitle;
    if (title.isEmpty())
        title = fAdConfig.GetBlockName(iBlock, false);
    container->SetTitle(title);
    container->SetArtist(block.ContainerArtist);
    // Replaces the type that AfterConstruction set with the configured one.
    container->SetItemType(block.ContainerItemType);
    container->SetColor(block.ContainerColor);
    // The caller gets exactly one item here, the container, which is what
    // UpdateAdvertisingContainers looks for.
    IPlaylistPtr result = NewPlaylist();
    result->Add(container);
    return result;
}
