/*
 * Checks the item page that edits folders, playing restrictions and campaigns of a database item,
 * and the count of a campaign's plays over a period. The page tests script the backend's answers,
 * load the page for item 42, act on it through its handlers and widgets, and then compare the PUT
 * requests that SaveItem leaves in fPuts. Answers have to be set before the page is loaded, and a
 * test may replace one given in SetUp. The campaign tests at the end need no page: they compare
 * the count with an hour-by-hour loop or with numbers worked out by hand.
 */
#include "DB/GUI/Items/DBEditPlaylistItemPageForm.h"
#include "DB/GUI/Items/ItemPageFixtures.h"

#include "Classes/TimeZoneScope.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class DBEditPlaylistItemPageFormTest : public ItemPageTest {
protected:
    // The base class creates the backend, so its SetUp has to run before the answers are given.
    void SetUp() override {
        ItemPageTest::SetUp();
        // Folder 12 has the child 13, while 20 stands alone. The nesting is what lets a test bring
        // a parent into the mixed state.
        fBackend->Answer(
            "GET /folders/",
            R"([{"_id":"12","Name":"Jingles","Subfolders":[{"_id":"13","Name":"Short","Subfolders":[]}]},)"
            R"({"_id":"20","Name":"Music","Subfolders":[]}])");
        // The item starts in folder 20 only, so "Music" is the one box checked after loading.
        fBackend->Answer("GET /items/42/folders", R"(["20"])");
        // Monday 00:00 forbidden, the rest of the week (the missing characters) allowed.
        fBackend->Answer("GET /items/42/restrictions", R"({"Hours":"0","NotBefore":"2026-03-02T08:30:00"})");
        fBackend->Answer("GET /items/42/campaigns", "[]");
        fBackend->AnswerStationConfig("1", "AdvertisingConfig", "");
    }
    // Asks SupportsItem first and then loads, with the same item as the one shown and the one
    // edited. Answers, user level and module availability must be set before this call to have a
    // bearing on loading.
    std::unique_ptr<TDBEditPlaylistItemPageForm> LoadedPage() {
        std::unique_ptr<TDBEditPlaylistItemPageForm> page(
            CreateInstanceForm<TDBEditPlaylistItemPageForm>(nullptr, fInstance));
        EXPECT_TRUE(page->SupportsItem(fItem, nullptr));
        page->LoadItem(fItem, nullptr, fItem, nullptr);
        return page;
    }
    // Searches all levels, since "Short" is a child of "Jingles". Gives null when no caption
    // matches exactly, and the first hit when several do.
    static QTreeWidgetItem* Folder(TDBEditPlaylistItemPageForm& iPage, const QString& iCaption) {
        const auto found = iPage.vstFolders->findItems(iCaption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
};

TEST_F(DBEditPlaylistItemPageFormTest, AllowingEveryHourSendsHoursAsNullAndOnlyTheRestrictions) {
    auto page = LoadedPage();
    // Day 1 is Monday. The stored text "0" has one character, the one for Monday 00:00, so that
    // hour is forbidden; hour 1 and the last hour of Sunday lie beyond the text.
    EXPECT_FALSE(page->IsHourAllowed(1, 0));
    EXPECT_TRUE(page->IsHourAllowed(1, 1)) << "a short text leaves the other hours allowed";
    EXPECT_TRUE(page->IsHourAllowed(7, 23));
    EXPECT_TRUE(page->cbNotBefore->isChecked());
    // Row 0 is the hour from 00:00 and column 1 is Monday. The click turns the one forbidden hour
    // into an allowed one.
    page->RestrictionCellClick(0, 1, false);
    page->SaveItem();
    // One request in all: the folders and campaigns were not touched, so they are not sent along.
    ASSERT_EQ(fPuts.size(), 1) << fPuts.join('\n').toStdString();
    EXPECT_EQ(fPuts[0],
              R"(/items/42/restrictions {"Hours":null,"NotBefore":"2026-03-02T08:30:00","NotAfter":null})");

    // One forbidden hour is sent as the whole week's text.
    fPuts.clear();
    // This starts from a week with all hours allowed. The click on row 23 in column 0, with true
    // as the last argument, leaves just hour 23 allowed, on all seven days.
    page->RestrictionCellClick(23, 0, true);
    page->SaveItem();
    ASSERT_EQ(fPuts.size(), 1);
    // The text runs day by day with 24 characters each, 7 * 24 = 168 in all: 23 zeros for the
    // hours 0 to 22 and a one for hour 23.
    QString expected;
    for (int day = 0; day < 7; ++day)
        expected += QString(23, u'0') + u'1';
    EXPECT_TRUE(fPuts[0].contains(QStringLiteral("\"Hours\":\"%1\"").arg(expected)))
        << fPuts[0].toStdString();
}

TEST_F(DBEditPlaylistItemPageFormTest, FoldersAreSentOnlyWhenChangedAndMixedParentsAreLeftOut) {
    auto page = LoadedPage();
    QTreeWidgetItem* jingles = Folder(*page, "Jingles");
    QTreeWidgetItem* shorts = Folder(*page, "Short");
    ASSERT_TRUE(jingles && shorts);
    EXPECT_EQ(Folder(*page, "Music")->checkState(0), Qt::Checked);
    // Checking the only child of a parent that is not marked itself puts the parent into the mixed
    // state. Its ID 12 is then missing from the request, which lists 13 and the unchanged 20.
    shorts->setCheckState(0, Qt::Checked);
    EXPECT_EQ(jingles->checkState(0), Qt::PartiallyChecked);
    page->SaveItem();
    ASSERT_EQ(fPuts.size(), 1) << fPuts.join('\n').toStdString();
    EXPECT_EQ(fPuts[0], R"(/items/42/folders ["13","20"])");

    shorts->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(jingles->checkState(0), Qt::Unchecked) << "no marked child is left";
}

TEST_F(DBEditPlaylistItemPageFormTest, BelowTheManagerNothingChangesAndNothingIsSent) {
    // The level is lowered before loading, so the checks cover the state that the controls get
    // while the page loads.
    fDB->SetGrantedLevel(TDBUserLevel::ulDJ);
    auto page = LoadedPage();
    // The handlers are called directly, past any disabled control, so they have to refuse the
    // change themselves.
    page->RestrictionCellClick(0, 1, false);
    page->RestrictionHeaderClick(0);
    EXPECT_FALSE(page->IsHourAllowed(1, 0));
    EXPECT_FALSE(page->cbNotBefore->isEnabled());
    EXPECT_FALSE(Folder(*page, "Music")->flags().testFlag(Qt::ItemIsEnabled));
    page->ShowAdvertisingPage();
    page->AddCampaign();
    EXPECT_TRUE(page->GetCampaigns().empty());
    page->SaveItem();
    EXPECT_TRUE(fPuts.isEmpty()) << fPuts.join('\n').toStdString();
}

TEST_F(DBEditPlaylistItemPageFormTest, ACampaignEditIsSavedWithTheWholeListWithoutItsItem) {
    // Replaces the empty configuration from SetUp. Together with the campaigns and the module flag
    // below, it must be in place before the page is loaded.
    fBackend->AnswerStationConfig("1", "AdvertisingConfig", TDBAdvertisingConfig().ToJSON());
    fBackend->Answer("GET /items/42/campaigns", R"([{"Item":"42","Description":"Spring","Stations":["1"]}])");
    fDB->SetAdvertisingModuleAvailable();
    auto page = LoadedPage();
    EXPECT_FALSE(page->pcPages->tabBar()->isHidden());
    page->ShowAdvertisingPage();
    ASSERT_EQ(page->GetCampaigns().size(), 1u);
    page->SaveItem();
    EXPECT_TRUE(fPuts.isEmpty()) << "showing the campaigns changes nothing";

    // The edits that follow go to the current campaign, so a row has to be selected first.
    page->vstCampaign->setCurrentRow(0);
    ASSERT_NE(page->GetCurrentCampaign(), nullptr);
    page->cbCampaignEnabled->setChecked(false);
    // A row stands for one block of one hour, with four blocks an hour: 7 * 4 + 1 = 29. Backwards,
    // 29 / 4 gives hour 7 and the remainder 1 gives block 2, as blocks count from 1.
    page->CampaignEntryCellClick(7 * 4 + 1, 1, false);
    EXPECT_TRUE(page->GetCurrentCampaign()->GetEntry(1, 7, 2)) << "row 29 is hour 7, block 2";
    page->SaveItem();
    ASSERT_EQ(fPuts.size(), 1) << fPuts.join('\n').toStdString();
    EXPECT_TRUE(fPuts[0].startsWith("/items/42/campaigns [{")) << fPuts[0].toStdString();
    // The loaded campaign had an "Item" field; the saved one leaves it out, and the item is named
    // by the request path alone.
    EXPECT_FALSE(fPuts[0].contains("\"Item\"")) << fPuts[0].toStdString();
    EXPECT_TRUE(fPuts[0].contains("\"Enabled\":false")) << fPuts[0].toStdString();

    // The copy goes to the end of the list, takes over the grid entries and becomes the current
    // campaign.
    page->CopyCampaign();
    ASSERT_EQ(page->GetCampaigns().size(), 2u);
    EXPECT_EQ(page->GetCampaigns()[1]->Description, "Spring (Copy)");
    EXPECT_TRUE(page->GetCampaigns()[1]->GetEntry(1, 7, 2));
    EXPECT_EQ(page->GetCurrentCampaign(), page->GetCampaigns()[1].get());
    // A new campaign starts with station 1, which the fixture set on the connection. The text is
    // trimmed so that a line break at its end does not matter.
    page->AddCampaign();
    ASSERT_EQ(page->GetCampaigns().size(), 3u);
    EXPECT_EQ(page->GetCampaigns()[2]->Stations->GetText().trimmed(), "1") << "the connection's station";
    // Takes out the selected campaign only, so three become two.
    page->DeleteCampaigns();
    EXPECT_EQ(page->GetCampaigns().size(), 2u) << "the selected one goes";
}

TEST_F(DBEditPlaylistItemPageFormTest, WithoutTheAdvertisingModuleThereAreNoTabsAndNoCampaignRequest) {
    auto page = LoadedPage();
    EXPECT_TRUE(page->pcPages->tabBar()->isHidden());
    // Asking for the page has to have no effect here; the backend's call count shows that no
    // campaigns were fetched.
    page->ShowAdvertisingPage();
    EXPECT_EQ(fBackend->Calls("GET /items/42/campaigns"), 0);
}

TEST_F(DBEditPlaylistItemPageFormTest, TheDatabaseOptionADisconnectedDatabaseOrAnOddIDHidesThePage) {
    std::unique_ptr<TDBEditPlaylistItemPageForm> page(
        CreateInstanceForm<TDBEditPlaylistItemPageForm>(nullptr, fInstance));
    fDB->SetOptions(TDBOptions{TDBOption::dboDisableSchedulingTab});
    EXPECT_FALSE(page->SupportsItem(fItem, nullptr));
    // The page is accepted again between the refusals, so that each refusal has a single cause.
    fDB->SetOptions(TDBOptions{});
    EXPECT_TRUE(page->SupportsItem(fItem, nullptr));
    fItem->SetDatabaseID("../config");
    EXPECT_FALSE(page->SupportsItem(fItem, nullptr)) << "an ID that would leave its request path";
    // With the plain ID back, the closed connection is the only reason left for the last refusal.
    fItem->SetDatabaseID("42");
    fDB->SetActive(false);
    EXPECT_FALSE(page->SupportsItem(fItem, nullptr));
}

// Every hour of the wall clock counted on its own, as the grid reads.
qint64 PlaysHourByHour(const TDBCampaign& iCampaign, int iBlocks, const QDateTime& iStart,
                       const QDateTime& iEnd) {
    // The slow but simple reference for CountCampaignPlays. The start is cut down to its full
    // hour, so an hour touched only in part still counts, while the end is exclusive: 17:59 to
    // 18:00 covers hour 17 and nothing else.
    qint64 result = 0;
    // The local date and time are relabelled as UTC, where a day has 24 hours of 3600 seconds, so
    // a clock change cannot skip or repeat a step of the loop.
    const QDateTime end(iEnd.date(), iEnd.time(), Qt::UTC);
    for (QDateTime t(iStart.date(), QTime(iStart.time().hour(), 0), Qt::UTC); t < end; t = t.addSecs(3600))
        for (int block = 1; block <= iBlocks; ++block)
            result += iCampaign.HasEntry(t.date().dayOfWeek(), t.time().hour(), block) ? 1 : 0;
    return result;
}

TEST(CampaignPlaysTest, WholeWeeksCountAsTheHoursOneByOne) {
    TDBCampaign campaign;
    campaign.SetEntry(1, 0, 1, true);
    // A Monday, day 1 of the campaign's week. The single entry at Monday 00:00 lies in the seven
    // days once.
    const QDateTime monday(QDate(2026, 3, 2), QTime(0, 0));
    EXPECT_EQ(
        CountCampaignPlays(campaign, 4, QDateTimeToDateTime(monday), QDateTimeToDateTime(monday.addDays(7))),
        1);
    campaign.SetEntry(3, 17, 2, true);
    campaign.SetEntry(7, 23, 4, true);
    campaign.SetEntry(5, 9, 5, true); // beyond the block count
    // The periods cover a start and end within an hour, a single minute, a start before the Monday
    // and an empty period. The second runs from Wednesday 17:59 to 18:00 and holds the entry of
    // day 3, hour 17 once; the last has no length and gives 0.
    const struct {
        QDateTime Start, End;
    } cases[] = {
        {monday.addSecs(17 * 3600 + 1800), monday.addDays(23).addSecs(3600 + 1)},
        {monday.addDays(2).addSecs(17 * 3600 + 59 * 60), monday.addDays(2).addSecs(18 * 3600)},
        {monday.addDays(-3), monday.addDays(61).addSecs(7 * 3600)},
        {monday, monday},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountCampaignPlays(campaign, 4, QDateTimeToDateTime(c.Start), QDateTimeToDateTime(c.End)),
                  PlaysHourByHour(campaign, 4, c.Start, c.End))
            << c.Start.toString(Qt::ISODate).toStdString() << " "
            << c.End.toString(Qt::ISODate).toStdString();
}

TEST(CampaignPlaysTest, TheChangeoverNightsOfDaylightSavingCountEachHourOfTheClockOnce) {
    // Set before any date is converted, because the meaning of local midnight depends on the zone.
    TTimeZoneScope zone("Europe/Berlin");
    // The clocks go from 02:00 to 03:00 on Sunday 29 March 2026 and back from 03:00 to 02:00 on
    // Sunday 25 October; the database's hours are those of the wall clock, 24 a day.
    TDBCampaign campaign;
    // Hours 2 and 3 of Sunday are the ones around the change, so a count by elapsed time would
    // lose or double one of them.
    campaign.SetEntry(7, 2, 1, true);
    campaign.SetEntry(7, 3, 1, true);
    for (const QDate sunday : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
        SCOPED_TRACE(sunday.toString(Qt::ISODate).toStdString());
        // A TDateTime counts days: adding 1 leads to the next midnight and 2.5 / 24 to half past
        // two.
        const TDateTime midnight = EncodeDateTime(sunday);
        EXPECT_EQ(CountCampaignPlays(campaign, 4, midnight, midnight + 1), 2);
        // From 02:30 to 03:30 touches the hours 2 and 3 of the clock, so both entries count on
        // either Sunday.
        EXPECT_EQ(CountCampaignPlays(campaign, 4, midnight + 2.5 / 24, midnight + 3.5 / 24), 2);
        // A week from the Monday before holds the Sunday once.
        EXPECT_EQ(CountCampaignPlays(campaign, 4, midnight - 6, midnight + 1), 2);
        // From the Monday before to the Monday eight days after this Sunday there are two Sundays
        // with two entries each, which makes 4.
        EXPECT_EQ(CountCampaignPlays(campaign, 4, midnight - 6, midnight + 8), 4);
    }
}

} // namespace
