#include "Playlist/ContainerFixtures.h"

#include "Playlist/Items/StreamPlaylistItem.h"

#include <thread>

namespace {

class AggregatedItemTest : public ContainerFixture {
protected:
    void TearDown() override {
        fDevice.reset();
        fRegionDevices.clear();
        ContainerFixture::TearDown();
    }
    IPlaybackDeviceListPtr RegionDevices(int iCount) {
        const auto list = CreateObject<TPlaybackDeviceList>(fInstance);
        for (int i = 0; i < iCount; ++i) {
            fRegionDevices.push_back(
                std::make_shared<TTestPlaybackDevice>(fInstance, QStringLiteral("REGION_%1").arg(i + 1)));
            list->Add(fRegionDevices.back());
        }
        return list;
    }
    static TTestAudioSourcePtr Test(const IAudioSourcePtr& iSource) {
        return std::dynamic_pointer_cast<TTestAudioSource>(iSource);
    }
    static TByteSet Regions(std::initializer_list<int> iRegions) {
        TByteSet result;
        for (int r : iRegions)
            result.set(std::size_t(r));
        return result;
    }
    QStringList Warnings(TLogWatcher& iLog) {
        QStringList lines;
        for (const IBaseMessagePtr& m : iLog.SettledLines())
            if (m->GetData(0).toInt() == int(TLogCategory::lcWarning))
                lines << m->GetData(1).toString();
        return lines;
    }

    std::shared_ptr<TTestPlaybackDevice> fDevice = std::make_shared<TTestPlaybackDevice>(fInstance);
    std::vector<std::shared_ptr<TTestPlaybackDevice>> fRegionDevices;
};

TEST_F(AggregatedItemTest, WithFailsafePlaybackABrokenItemIsLoggedLeftOutAndWarnedOf) {
    TLogWatcher log(fInstance);
    auto container = Container({Probed("A", 10), Probed("B", 20, true), Probed("C", 30)});
    container->SetOptions({TPlaylistItemOption::pioFailsafeContainerPlayback});
    const auto source = Test(container->BuildSource(fDevice, RegionDevices(0)));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->fKind, "multi");
    EXPECT_EQ(source->fItem, container);
    EXPECT_EQ(Titles(source->fItems), (QStringList{"A", "C"}));
    EXPECT_EQ(source->fRegions, Regions({0}));
    EXPECT_TRUE(source->GetOptions().Contains(TAudioSourceOption::asoWarning));
    EXPECT_EQ(Warnings(log), QStringList{"Error opening Probed (B): Cannot open B"});
}

TEST_F(AggregatedItemTest, WithoutFailsafePlaybackTheFirstBrokenItemFailsTheBuild) {
    auto container = Container({Probed("A", 10), Probed("B", 20, true), Probed("C", 30)});
    EXPECT_EQ(ErrorOf([&] { container->BuildSource(fDevice, RegionDevices(0)); }), "Cannot open B");
    ASSERT_EQ(fDevice->Built().size(), 1u) << "C is not probed";
    EXPECT_EQ(fDevice->Built()[0]->fItem->GetTitle(), "A");
}

TEST_F(AggregatedItemTest, NothingLeftToPlayIsAnEmptyContainer) {
    TLogWatcher log(fInstance);
    auto container = Container({Probed("A", 10, true), Probed("B", 20, true)});
    container->SetOptions({TPlaylistItemOption::pioFailsafeContainerPlayback});
    EXPECT_EQ(ErrorOf([&] { container->BuildSource(fDevice, RegionDevices(0)); }), "Container is empty.");
    EXPECT_EQ(Warnings(log).size(), 2);
    EXPECT_EQ(ErrorOf([&] { NewItem<TContainerPlaylistItem>()->BuildSource(fDevice, RegionDevices(0)); }),
              "Container is empty.");
}

// Content in regions 0 and 2: region 0 from the container's own items, region 2 from a
// region container inside it.
TEST_F(AggregatedItemTest, EachRegionPlaysOnItsDeviceAndRegionsWithoutOneGetNone) {
    auto regions = NewItem<TRegionContainerPlaylistItem>();
    regions->SetAutoFillMethod(TAutoFillMethod::afmNone);
    regions->GetContent(2)->Add(Probed("Two", 40));
    auto container = Container({Probed("Zero", 10), regions});
    fInstance->SetOptions({TGlobalOption::goFailsafeContainers});

    const auto single = Test(container->BuildSource(fDevice, RegionDevices(1)));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->fKind, "multi") << "one source is returned as it is";
    EXPECT_EQ(single->fRegions, Regions({0}));
    EXPECT_EQ(single->GetRegion(), 0);
    EXPECT_TRUE(single->fFailsafe);
    EXPECT_TRUE(fRegionDevices[0]->Built().empty()) << "region 1 has no content";
    EXPECT_FALSE(single->GetOptions().Contains(TAudioSourceOption::asoWarning));
}

TEST_F(AggregatedItemTest, SeveralRegionSourcesOrNoneAreJoinedUnderASlaveSource) {
    auto regions = NewItem<TRegionContainerPlaylistItem>();
    regions->SetAutoFillMethod(TAutoFillMethod::afmNone);
    regions->GetContent(1)->Add(Probed("One", 30));
    regions->GetContent(2)->Add(Probed("Two", 50));
    const auto slave = Test(regions->BuildSource(fDevice, RegionDevices(2)));
    ASSERT_TRUE(slave);
    EXPECT_EQ(slave->fKind, "slave");
    EXPECT_EQ(slave->fItem, regions);
    EXPECT_DOUBLE_EQ(slave->GetDuration(), 50);
    ASSERT_EQ(slave->fSlaves.size(), 2u);
    for (int r = 1; r <= 2; ++r) {
        const auto part = Test(slave->fSlaves[std::size_t(r - 1)]);
        EXPECT_EQ(part, fRegionDevices[std::size_t(r - 1)]->Last()) << r;
        EXPECT_EQ(part->fRegions, Regions({r}));
        EXPECT_EQ(part->GetRegion(), r);
    }

    auto third = NewItem<TRegionContainerPlaylistItem>();
    third->SetAutoFillMethod(TAutoFillMethod::afmNone);
    third->GetContent(3)->Add(Probed("Three", 25));
    const auto none = Test(third->BuildSource(fDevice, RegionDevices(0)));
    EXPECT_EQ(none->fKind, "slave");
    EXPECT_TRUE(none->fSlaves.empty());
    EXPECT_DOUBLE_EQ(none->GetDuration(), 25);
}

TEST_F(AggregatedItemTest, ADeviceThatPlaysEveryRegionBuildsOneSourceWithoutFailsafe) {
    fDevice->fCapabilities = {TPlaybackDeviceCapability::pdcMultiRegion};
    fInstance->SetOptions({TGlobalOption::goFailsafeContainers});
    auto regions = NewItem<TRegionContainerPlaylistItem>();
    regions->GetContent(1)->Add(Probed("One", 30));
    regions->GetContent(2)->Add(Probed("Two", 50));
    const auto source = Test(regions->BuildSource(fDevice, nullptr));
    EXPECT_EQ(source->fKind, "multiregion");
    EXPECT_FALSE(source->fFailsafe);
}

TEST_F(AggregatedItemTest, ErrorItemsInTheContentWarnAndTheProbeSetsTheInnerDurations) {
    auto a = Probed("A", 10);
    a->fLength = 12.5;
    auto container = Container({NewItem<TErrorPlaylistItem>(), a});
    const auto source = Test(container->BuildSource(fDevice, RegionDevices(0)));
    EXPECT_TRUE(source->GetOptions().Contains(TAudioSourceOption::asoWarning));
    EXPECT_EQ(Titles(source->fItems), QStringList{"A"});
    EXPECT_DOUBLE_EQ(a->GetDuration(), 12.5);
}

// Opening a stream may wait long on the network: meanwhile another thread can still
// change the container (and the playlist that shares its lock).
TEST_F(AggregatedItemTest, InnerStreamsAreOpenedWithoutTheItemsLock) {
    auto stream = NewItem<TStreamPlaylistItem>();
    stream->SetURL("http://dj:s3cret@radio.example/live");
    stream->SetDuration(60);
    auto container = Container({stream});
    container->SetOptions({TPlaylistItemOption::pioFailsafeContainerPlayback});
    std::vector<bool> lockFree;
    // Observers that handle the container's changes take its lock for a moment: the other
    // thread waits for them, but not for an open that would hold it to the end.
    fDevice->fOnNetworkOpen = [&](const QString&) {
        bool free = false;
        std::thread other([&] {
            free = container->BeginUpdateWithTimeout(10000);
            if (free)
                container->EndUpdate();
        });
        other.join();
        lockFree.push_back(free);
    };
    container->BuildSource(fDevice, RegionDevices(0));
    EXPECT_EQ(lockFree, std::vector<bool>{true});

    // A stream that fails is logged without the password of its address.
    TLogWatcher log(fInstance);
    fDevice->fUnreachable.insert("http://dj:s3cret@radio.example/live");
    container->GetPlaylist()->Add(Probed("Backup", 30));
    container->BuildSource(fDevice, RegionDevices(0));
    const QStringList warnings = Warnings(log);
    ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(warnings[0].contains("s3cret")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("http://radio.example/live")) << warnings[0].toStdString();
    EXPECT_EQ(lockFree, (std::vector<bool>{true, true}));
}

} // namespace
