/*
 * Checks the edit page for live feed items by driving its widgets directly. The fixture adds three
 * inputs to a test instance and then creates the page; each test loads an item into the page,
 * reads or changes the controls, saves, and looks at the item again. Data thus goes from the item
 * to the widgets in LoadItem and back in SaveItem, and the item stays as it was between the two.
 */
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/TestInstance.h"
#include "modules/LiveFeed/FiniteLiveFeedPlaylistItem.h"
#include "modules/LiveFeed/InfiniteLiveFeedPlaylistItem.h"
#include "modules/LiveFeed/LiveFeedEditPlaylistItemPageForm.h"
#include "Playlist/Items/StreamPlaylistItem.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// An input of the device list, known only by its ID and name.
class TNamedInput final : public IRecordDevice {
public:
    TNamedInput(QString iID, QString iName) : fID(std::move(iID)), fName(std::move(iName)) {}
    QString GetID() override { return fID; }
    QString GetDisplayName() override { return fName; }
    QString GetSummary() override { return {}; }
    QString GetDeviceClass() override { return QStringLiteral("TEST"); }

private:
    const QString fID;
    const QString fName;
};

class LiveFeedEditPlaylistItemPageTest : public testing::Test {
protected:
    void SetUp() override {
        // The expected texts "1.5" and "0.123" need a point as decimal separator, whatever the
        // locale of the machine.
        QLocale::setDefault(QLocale::c());
        for (const auto& [id, name] :
             {std::pair{"IN:1", "Line"}, std::pair{"IN:2", "Line"}, std::pair{"IN:3", "Mic"}})
            fInstance->GetRecordDevices()->Add(std::make_shared<TNamedInput>(id, name));
        // The inputs are added before the page is created, so its list can offer them from the
        // start.
        fPage.reset(CreateInstanceForm<TLiveFeedEditPlaylistItemPageForm>(nullptr, fInstance));
    }
    void TearDown() override {
        // The page was created on the instance, so it goes before the instance is released.
        fPage.reset();
        ReleaseInstance(fInstance);
    }
    void Load(const IPlaylistItemPtr& iItem) { fPage->LoadItem(iItem, nullptr, iItem, nullptr); }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::unique_ptr<TLiveFeedEditPlaylistItemPageForm> fPage;
};

TEST_F(LiveFeedEditPlaylistItemPageTest,
       TheListOffersNoRecordingAndEveryInputAndTellsEqualNamesApartByIndex) {
    // Three inputs and the entry "No recording" at index 0, so an input's index is its place in
    // the device list plus one.
    ASSERT_EQ(fPage->cbRecordDevice->count(), 4);
    EXPECT_EQ(fPage->cbRecordDevice->itemText(0), "No recording");
    EXPECT_EQ(fPage->cbRecordDevice->itemText(1), "Line");
    EXPECT_EQ(fPage->cbRecordDevice->itemText(2), "Line");
    EXPECT_TRUE(fPage->SupportsItem(CreateObject<TInfiniteLiveFeedPlaylistItem>(fInstance), nullptr));
    EXPECT_FALSE(fPage->SupportsItem(CreateObject<TStreamPlaylistItem>(fInstance), nullptr));

    auto item = CreateObject<TFiniteLiveFeedPlaylistItem>(fInstance);
    Load(item);
    EXPECT_EQ(fPage->cbRecordDevice->currentIndex(), 0) << "an item without a device shows no recording";
    // Both IN:1 and IN:2 are named Line, so only a choice by ID can lead to index 2 here.
    item->SetRecordDevice("IN:2");
    Load(item);
    EXPECT_EQ(fPage->cbRecordDevice->currentIndex(), 2) << "the second of the two inputs named Line";
    // Index 1 is the first Line; saving must write its ID, not the shared name.
    fPage->cbRecordDevice->setCurrentIndex(1);
    fPage->SaveItem();
    EXPECT_EQ(item->GetRecordDevice(), "IN:1");

    // A device gone from the list shows as no recording; its ID is lost only by saving.
    item->SetRecordDevice("IN:GONE");
    Load(item);
    EXPECT_EQ(fPage->cbRecordDevice->currentIndex(), 0);
    EXPECT_EQ(item->GetRecordDevice(), "IN:GONE");
    fPage->SaveItem();
    EXPECT_EQ(item->GetRecordDevice(), "");
}

TEST_F(LiveFeedEditPlaylistItemPageTest, TheDelayShowsUpToThreeDecimalsAndAnythingButANumberSavesAsZero) {
    auto item = CreateObject<TInfiniteLiveFeedPlaylistItem>(fInstance);
    const std::pair<double, const char*> shown[] = {
        {0, ""}, {1.5, "1.5"}, {2, "2"}, {0.1234, "0.123"}, {10, "10"}};
    for (const auto& [delay, text] : shown) {
        item->SetDelay(delay);
        Load(item);
        EXPECT_EQ(fPage->edDelay->text(), text) << delay;
    }
    const std::pair<const char*, double> typed[] = {{"2.25", 2.25}, {"", 0}, {"soon", 0}, {" 3 ", 3}};
    for (const auto& [text, delay] : typed) {
        // 7 is not among the expected values, so a save that left the delay alone would fail in
        // every row.
        item->SetDelay(7);
        Load(item);
        fPage->edDelay->setText(text);
        fPage->SaveItem();
        EXPECT_DOUBLE_EQ(item->GetDelay(), delay) << text;
    }
}

} // namespace
