/*
 * Gives the advertising tests their common parts: an instance that knows the item classes and
 * importers a block needs, a short form for writing campaigns, and a text form for reading
 * results. Bookings are saved as campaigns and go to the scheduler, whose playlist DescribeBlock
 * turns into one string, so a test compares order, nesting and regions at a glance. Blocks that
 * come from files go through an importer whose answer tells which call the scheduler made.
 */
#pragma once

#include "DB/Scheduling/AdContainerPlaylistItem.h"
#include "DB/Scheduling/DBAdvertisingConfig.h"
#include "DB/Scheduling/DBAdvertisingScheduler.h"
#include "DB/Scheduling/DBCampaign.h"
#include "DB/ScriptedDBConnection.h"
#include "DB/Templates/DBTemplateItem.h"

#include "Classes/Object/Factory.h"
#include "Classes/Routines/TimeTexts.h"
#include "Playlist/Files/PlaylistImporter.h"
#include "Playlist/Files/PlaylistStorages.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/ErrorPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QFileInfo>

// An importer that reads nothing but tells how it was asked: a file that exists gives one
// dummy whose title is the call, numbered by the calls this object has served.
class TCallImporter : public TBasePlaylistImporter {
    // A source whose FileFormat is "CallImport" gets this importer.
    ONDALIS_OBJECT(TCallImporter, TBasePlaylistImporter, ClassIDAttribute("CallImport"))
public:
    using TBasePlaylistImporter::TBasePlaylistImporter;

    // Overridden beside DoLoadPlaylist, so that a whole-file load gives the same answer whichever
    // of the two is called.
    IPlaylistPtr LoadPlaylist(const QString& iFilename, const IDatabasePtr&,
                              const IProgressIndicatorPtr&) override {
        return Answer(iFilename, QStringLiteral("whole"));
    }
    IPlaylistPtr LoadPlaylistBlock(const QString& iFilename, int iHour, int iBlock,
                                   TPlaylistSplitMode iHourSplitMode, const QString& iHourSplitParameter,
                                   TPlaylistSplitMode iBlockSplitMode, const QString& iBlockSplitParameter,
                                   const IDatabasePtr&, const IProgressIndicatorPtr&) override {
        // The last four values go in with one call, so a percent sign in a split parameter is not
        // taken for a place marker. Hour 7 and block 7 split by title give "hour 7 block 7
        // Title(HOUR) ExactTitle(BREAK)".
        return Answer(iFilename,
                      QStringLiteral("hour %1 block %2 %3(%4) %5(%6)")
                          .arg(iHour)
                          .arg(iBlock)
                          .arg(TEnum<TPlaylistSplitMode>::ToKey(iHourSplitMode), iHourSplitParameter,
                               TEnum<TPlaylistSplitMode>::ToKey(iBlockSplitMode), iBlockSplitParameter));
    }

protected:
    IPlaylistPtr DoLoadPlaylist(const QString& iFilename, const IDatabasePtr&,
                                const IProgressIndicatorPtr&) override {
        return Answer(iFilename, QStringLiteral("whole"));
    }

private:
    IPlaylistPtr Answer(const QString& iFilename, const QString& iCall) {
        // Checked before the counter moves, so a failed load does not use up a number. The message
        // turns up as the title of the block's error item.
        if (!QFileInfo::exists(iFilename))
            throw Exception(QStringLiteral("File not found: %1").arg(iFilename));
        const IPlaylistPtr result = NewPlaylist();
        const auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(iFilename);
        // The first call for ads-007.txt gives "ads-007.txt #1 whole"; "#2" shows that the same
        // importer object was asked again.
        item->SetTitle(
            QStringLiteral("%1 #%2 %3").arg(QFileInfo(iFilename).fileName()).arg(++fCalls).arg(iCall));
        result->Add(item);
        return result;
    }
    int fCalls = 0;
};

// An instance with regions "Region 1" to iRegions that knows the item classes of a block,
// the program's playlist files and the importer "CallImport".
inline std::shared_ptr<TInstanceData> MakeAdvertisingInstance(int iRegions,
                                                              const QString& iRootFolder = QString()) {
    auto config = std::make_shared<TTestConfiguration>();
    // Item numbers start at 1; with iRegions 0 nothing is set and the instance has no regions.
    for (int r = 1; r <= iRegions; ++r)
        config->Set("Ondalis", "Regions", QString("Item%1").arg(r), QString("Region %1").arg(r));
    auto instance = MakeTestInstance(config, iRootFolder);
    IFactory& factory = instance->GetFactory();
    for (const TInstanceObjectClass* itemClass :
         {&TFilePlaylistItem::ClassType(), &TDummyPlaylistItem::ClassType(),
          &TContainerPlaylistItem::ClassType(), &TRegionContainerPlaylistItem::ClassType(),
          &TErrorPlaylistItem::ClassType(), &TAdContainerPlaylistItem::ClassType()})
        factory.RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
    RegisterPlaylistStorages(factory);
    factory.RegisterClass<IPlaylistImporter>(TCallImporter::ClassType().CreateAdapter(), 0);
    return instance;
}

// A campaign of an item as the day's campaign list carries it.
struct TBooking {
    // The defaults let a table row stop early: item, position, priority, reminder and cells alone
    // make an enabled booking without regions or time limits.
    TBooking(QString iItem, TDBCampaignPosition iPosition, int iPriority, QString iReminder,
             std::vector<std::array<int, 3>> iCells, std::vector<int> iRegions = {}, QString iNotBefore = {},
             QString iNotAfter = {}, bool iEnabled = true)
        : Item(std::move(iItem)), Position(iPosition), Priority(iPriority), Reminder(std::move(iReminder)),
          Cells(std::move(iCells)), Regions(std::move(iRegions)), NotBefore(std::move(iNotBefore)),
          NotAfter(std::move(iNotAfter)), Enabled(iEnabled) {}

    QString Item;
    TDBCampaignPosition Position;
    int Priority;
    QString Reminder;
    // Cells of weekday, hour and block.
    std::vector<std::array<int, 3>> Cells;
    // Without regions the spot plays nowhere once the instance has regions; in an instance with
    // none it plays all the same.
    std::vector<int> Regions;
    QString NotBefore;
    QString NotAfter;
    bool Enabled;

    IPersistentObjectPtr Save() const {
        TDBCampaign campaign;
        campaign.Item = Item;
        campaign.Position = Position;
        campaign.Priority = Priority;
        campaign.Reminder = Reminder;
        // A limit left out becomes 0, which the campaign treats as no limit on that side.
        campaign.NotBefore = ISOToDateTime(NotBefore, 0);
        campaign.NotAfter = ISOToDateTime(NotAfter, 0);
        campaign.Enabled = Enabled;
        campaign.Stations->Add(QStringLiteral("1"));
        for (const auto& [day, hour, block] : Cells)
            campaign.SetEntry(day, hour, block, true);
        for (int region : Regions)
            campaign.Regions.set(std::size_t(region));
        // The item goes along here, since one day's list holds campaigns of several items.
        return campaign.Save(true);
    }
};

// What a block holds, as an operator reads it: titles joined by ", "; a container as
// "[title: its items]", a region container as "{1: ...; 2: ...}" over the regions that
// have content.
inline QString DescribeBlock(const IPlaylistPtr& iPlaylist) {
    QStringList parts;
    for (int i = 0; i < iPlaylist->GetCount(); ++i) {
        const IPlaylistItemPtr item = iPlaylist->GetItem(i);
        // Tested first, so an item that is both a region container and container-like is shown
        // region by region.
        if (const auto regional = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(item)) {
            QStringList regions;
            // An int, because a std::uint8_t could not exceed 255 and the loop would not end.
            // Region 0 is not shown.
            for (int r = 1; r <= 255; ++r)
                if (regional->HasContent(std::uint8_t(r)))
                    regions << QStringLiteral("%1: %2").arg(r).arg(
                        DescribeBlock(regional->GetContent(std::uint8_t(r))));
            parts << QStringLiteral("{%1}").arg(regions.join(QStringLiteral("; ")));
        } else if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(item)) {
            // The content is described by the same function, so containers may nest; one without
            // items ends right after the colon, as in "[Block 2: ]".
            parts
                << QStringLiteral("[%1: %2]").arg(item->GetTitle(), DescribeBlock(container->GetPlaylist()));
        } else {
            parts << item->GetTitle();
        }
    }
    return parts.join(QStringLiteral(", "));
}
