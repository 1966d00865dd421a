#include "Playlist/ContainerFixtures.h"

#include "Classes/Config/Configuration.h"

namespace {

class RegionContainerTest : public ContainerFixture {
protected:
    std::shared_ptr<TRegionContainerPlaylistItem>
    Regions(std::shared_ptr<TInstanceData> iInstance = nullptr) {
        return CreateObject<TRegionContainerPlaylistItem>(iInstance ? iInstance : fInstance);
    }
    // Per region "title@offset", and the fades of fillers as "title@offset[in>fadein|out<fadeout]".
    static QStringList Layout(const IMultiPlaylistPtr& iList) {
        QStringList result;
        for (int i = 0; i < iList->GetCount(); ++i) {
            const IPlaylistItemPtr item = iList->GetItem(i);
            QString entry = QStringLiteral("%1:%2@%3")
                                .arg(iList->GetMetadata(i)->GetRegion())
                                .arg(item->GetTitle())
                                .arg(iList->GetMetadata(i)->GetOffset());
            const TTimeValue cueIn = item->GetCuePosition(TCuePositionType::ptCueIn);
            const TTimeValue fadeIn = item->GetCuePosition(TCuePositionType::ptFadeIn);
            const TTimeValue fadeOut = item->GetCuePosition(TCuePositionType::ptFadeOut);
            if (cueIn > 0 || fadeIn > 0)
                entry += QStringLiteral("[in %1>%2]").arg(cueIn).arg(fadeIn);
            if (fadeOut > 0)
                entry += QStringLiteral("[out<%1]").arg(fadeOut);
            result << entry;
        }
        return result;
    }
    IMultiPlaylistPtr Build(const std::shared_ptr<TRegionContainerPlaylistItem>& iItem) {
        int errors = -1;
        return iItem->BuildMultiPlaylist(nullptr, errors);
    }
};

TEST_F(RegionContainerTest, ANewRegionContainerHasNoContentAndRefusesRegionZero) {
    auto item = Regions();
    EXPECT_EQ(item->GetTitle(), "Region Container");
    EXPECT_EQ(item->GetAutoFillMethod(), TAutoFillMethod::afmSilence);
    EXPECT_DOUBLE_EQ(item->GetDuration(), 0);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptStartNext), 0);
    EXPECT_FALSE(item->HasContent(1));
    EXPECT_EQ(item->GetContent(1)->GetCount(), 0);
    EXPECT_FALSE(item->HasContent(1)) << "an empty region has no content";
    EXPECT_EQ(ErrorOf([&] { item->HasContent(0); }), "Range check error");
    EXPECT_EQ(ErrorOf([&] { item->GetContent(0); }), "Range check error");
}

TEST_F(RegionContainerTest, ItLastsAsLongAsItsLongestRegion) {
    auto item = Regions();
    item->GetContent(1)->Add(Cueable("One", 50));
    item->GetContent(3)->Add(Cueable("Three", 80));
    Settle();
    EXPECT_DOUBLE_EQ(item->GetDuration(), 80);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptStartNext), 80);
    TByteSet expected;
    expected.set(1).set(3);
    EXPECT_EQ(item->GetRegions(0), expected);
    item->GetContent(3)->GetItem(0)->SetCuePosition(TCuePositionType::ptStartNext, 70);
    Settle();
    Settle();
    EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptStartNext), 70);
}

// The worked cases of the fill methods: region 1 is the longest.
TEST_F(RegionContainerTest, ShorterRegionsArePaddedAsTheFillMethodSays) {
    const struct {
        const char* Case;
        TAutoFillMethod Method;
        std::vector<TTimeValue> One, Two;
        TTimeValue Filler;
        QStringList Layout;
    } cases[] = {
        {"silence between the items",
         TAutoFillMethod::afmSilence,
         {60, 60},
         {30, 30, 30},
         20,
         {"1:1-0@0", "1:1-1@60", "2:2-0@0", "2:2-1@45", "2:2-2@90"}},
        {"silence needs two items", TAutoFillMethod::afmSilence, {100}, {30}, 20, {"1:1-0@0", "2:2-0@0"}},
        {"nothing", TAutoFillMethod::afmNone, {60, 60}, {30}, 20, {"1:1-0@0", "1:1-1@60", "2:2-0@0"}},
        {"fillers, the last faded out",
         TAutoFillMethod::afmFillerFadeOut,
         {100},
         {30},
         20,
         {"1:1-0@0", "2:2-0@0", "2:Filler@30", "2:Filler@50", "2:Filler@70", "2:Filler@90[out<10]"}},
        {"fillers, the last entered near its end",
         TAutoFillMethod::afmFillerFadeIn,
         {100},
         {30},
         20,
         {"1:1-0@0", "2:2-0@0", "2:Filler@30", "2:Filler@50", "2:Filler@70", "2:Filler@80[in 10>12]"}},
        {"a filler of no length",
         TAutoFillMethod::afmFillerFadeOut,
         {100},
         {30},
         0,
         {"1:1-0@0", "2:2-0@0", "2:Filler@30[out<70]"}},
    };
    for (const auto& c : cases) {
        auto item = Regions();
        item->SetAutoFillMethod(c.Method);
        for (std::size_t i = 0; i < c.One.size(); ++i)
            item->GetContent(1)->Add(Cueable(QStringLiteral("1-%1").arg(i), c.One[i]));
        for (std::size_t i = 0; i < c.Two.size(); ++i)
            item->GetContent(2)->Add(Cueable(QStringLiteral("2-%1").arg(i), c.Two[i]));
        item->SetFiller(Cueable("Filler", c.Filler));
        EXPECT_EQ(Layout(Build(item)), c.Layout) << c.Case;
        EXPECT_EQ(item->GetContent(2)->GetCount(), int(c.Two.size())) << c.Case << ": the content stays";
    }
}

TEST_F(RegionContainerTest, AConfiguredRegionWithoutContentIsFilledFromTheStart) {
    auto config = std::make_shared<TTestConfiguration>();
    for (int i = 1; i <= 3; ++i)
        config->Set(cMainCategory, "Regions", QStringLiteral("Item%1").arg(i),
                    QStringLiteral("Region %1").arg(i));
    auto item = Regions(MakeTestInstance(config));
    item->SetAutoFillMethod(TAutoFillMethod::afmFillerFadeOut);
    item->GetContent(1)->Add(Cueable("Long", 100));
    item->SetFiller(Cueable("Filler", 30));
    EXPECT_EQ(Layout(Build(item)),
              (QStringList{"1:Long@0", "2:Filler@0", "2:Filler@30", "2:Filler@60", "2:Filler@90[out<10]",
                           "3:Filler@0", "3:Filler@30", "3:Filler@60", "3:Filler@90[out<10]"}));
}

TEST_F(RegionContainerTest, TheFillerMethodsNeedACueableFiller) {
    auto item = Regions();
    item->GetContent(1)->Add(Cueable("One", 10));
    item->SetAutoFillMethod(TAutoFillMethod::afmFillerFadeIn);
    EXPECT_EQ(ErrorOf([&] { Build(item); }), "Filler item is not set.");
    item->SetFiller(NewItem<TTestItem>());
    EXPECT_EQ(ErrorOf([&] { Build(item); }), "Invalid filler item (not a file).");
    item->SetAutoFillMethod(TAutoFillMethod::afmSilence);
    EXPECT_EQ(Build(item)->GetCount(), 1);
}

TEST_F(RegionContainerTest, TheBlacklistAndTheErrorItemsOfEveryRegionCount) {
    auto item = Regions();
    auto broken = Cueable("Broken", 10);
    item->GetContent(1)->Add(Cueable("One", 10));
    item->GetContent(1)->Add(broken);
    item->GetContent(2)->Add(NewItem<TErrorPlaylistItem>());
    item->GetContent(2)->Add(NewItem<TErrorPlaylistItem>());
    item->SetAutoFillMethod(TAutoFillMethod::afmNone);
    int errors = 0;
    const IMultiPlaylistPtr built = item->BuildMultiPlaylist(List({broken}), errors);
    EXPECT_EQ(Layout(built), QStringList{"1:One@0"});
    EXPECT_EQ(errors, 2);
}

TEST_F(RegionContainerTest, ContentAndFillerRoundTripThroughXMLAndTheStorage) {
    auto item = Regions();
    item->SetAutoFillMethod(TAutoFillMethod::afmFillerFadeIn);
    item->GetContent(2)->Add(Cueable("Two", 20, 1));
    item->GetContent(5)->Add(Cueable("Five a", 30));
    item->GetContent(5)->Add(Cueable("Five b", 40));
    item->GetContent(7); // empty: not stored
    item->SetFiller(Cueable("Filler", 15));
    Settle();

    const auto check = [&](const std::shared_ptr<TRegionContainerPlaylistItem>& iLoaded, const char* iForm) {
        Settle();
        for (int r = 1; r <= 255; ++r)
            EXPECT_EQ(iLoaded->HasContent(std::uint8_t(r)), r == 2 || r == 5) << iForm << " " << r;
        EXPECT_EQ(iLoaded->GetContent(5)->GetItem(1)->GetTitle(), "Five b") << iForm;
        EXPECT_DOUBLE_EQ(iLoaded->GetContent(2)->GetItem(0)->GetCuePosition(TCuePositionType::ptCueIn), 1)
            << iForm;
        EXPECT_EQ(iLoaded->GetContent(5)->GetMetadata(0)->GetUniqueID(),
                  item->GetContent(5)->GetMetadata(0)->GetUniqueID())
            << iForm;
        ASSERT_TRUE(iLoaded->GetFiller()) << iForm;
        EXPECT_EQ(iLoaded->GetFiller()->GetTitle(), "Filler") << iForm;
        EXPECT_EQ(iLoaded->GetAutoFillMethod(), TAutoFillMethod::afmFillerFadeIn) << iForm;
        EXPECT_DOUBLE_EQ(iLoaded->GetDuration(), 70) << iForm;
    };
    const QString xml = item->GetXML(false);
    EXPECT_TRUE(xml.contains("Region=\"5\"")) << xml.toStdString();
    check(Load<TRegionContainerPlaylistItem>(xml), "XML");
    const auto stored = Regions();
    stored->Load(item->Save(0));
    check(stored, "storage");

    // The content filter leaves both out of the XML, but not out of the storage form.
    const QString filtered = item->GetFilteredXML(pidContainerContent);
    EXPECT_FALSE(filtered.contains("RegionContent")) << filtered.toStdString();
    EXPECT_FALSE(filtered.contains("<Filler")) << filtered.toStdString();
    const auto filteredStorage = item->Save(pidContainerContent)->AsObject();
    EXPECT_TRUE(filteredStorage->FindValue("Content"));
    EXPECT_TRUE(filteredStorage->FindValue("Filler"));

    // Loading replaces what was there.
    const auto reloaded = Regions();
    reloaded->GetContent(9)->Add(Cueable("Old", 5));
    reloaded->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    EXPECT_FALSE(reloaded->HasContent(9));
}

TEST_F(RegionContainerTest, ABadRegionNumberInAFileIsAnErrorAndAMissingOneIsSkipped) {
    const QString bad = "<PlaylistItem Class=\"RegionContainer\"><RegionContent Region=\"300\"><PlaylistItem "
                        "Class=\"TestCueable\">"
                        "<Title>x</Title></PlaylistItem></RegionContent></PlaylistItem>";
    EXPECT_EQ(ErrorOf([&] { Load<TRegionContainerPlaylistItem>(bad); }), "Range check error");
    const QString missing = QString(bad).replace(" Region=\"300\"", "");
    EXPECT_EQ(Load<TRegionContainerPlaylistItem>(missing)->GetRegions(0).count(), 0u);
}

TEST_F(RegionContainerTest, ACopySharesOrClonesTheItemsButNeverTheFiller) {
    auto item = Regions();
    auto one = Cueable("One", 10);
    item->GetContent(1)->Add(one);
    item->SetFiller(Cueable("Filler", 5));
    const auto shared = Regions();
    shared->GetContent(4)->Add(Cueable("Old", 5));
    shared->Assign(item);
    EXPECT_FALSE(shared->HasContent(4));
    EXPECT_EQ(shared->GetContent(1)->GetItem(0), one);
    ASSERT_TRUE(shared->GetFiller());
    EXPECT_NE(shared->GetFiller(), item->GetFiller());

    const auto copy = std::dynamic_pointer_cast<TRegionContainerPlaylistItem>(item->Clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetContent(1)->GetItem(0), one);
    EXPECT_EQ(copy->GetContent(1)->GetItem(0)->GetTitle(), "One");
}

} // namespace
