/*
 * Checks what the four URL actions do to a fake playlist in playback: which item they insert, at
 * which index, and which playback step they ask for. The tests make an action through the factory,
 * execute it against control 0, which already holds "A", "B" and "C", and read the result back
 * from the list and the journal. The control's fNextIndex and fPlaying steer the insert position
 * and the step, so a test that needs other values than the defaults sets them before Execute.
 */
#include "Playlist/Actions/URLAction.h"

#include "Classes/TestInstance.h"
#include "Playlist/AutomationControlFixtures.h"
#include "Playlist/Items/InfiniteStreamPlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"

#include <gtest/gtest.h>

namespace {

class URLActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const TInstanceObjectClass* actionClass :
             {&TPlayStreamAction::ClassType(), &TInsertStreamAction::ClassType(),
              &TPlayNetworkFileAction::ClassType(), &TInsertNetworkFileAction::ClassType()})
            fInstance->GetFactory().RegisterClass<IAction>(actionClass->CreateAdapter(), 0);
        // The clock stands 30 seconds before a full hour, so an action with an offset of 60
        // seconds falls into the next one: 13:59:30 becomes 14:00:30, and %h gives 14.
        fInstance->SetClock([] { return EncodeDateTime(QDate(2026, 12, 27), QTime(13, 59, 30)); });
        fScene.FillControl(0);
    }
    std::shared_ptr<IURLAction> Make(const char* iClassID, const QString& iURL,
                                     const QString& iTitle = QString()) {
        auto action = MakeAction<IURLAction>(fInstance, iClassID);
        action->SetURL(iURL);
        action->SetItemTitle(iTitle);
        return action;
    }

    // Must stay declared before fScene, whose initialiser takes it: members are built in the order
    // of their declaration.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    TAutomationScene fScene{fInstance};
};

} // namespace

TEST_F(URLActionTest, StreamActionsInsertAStreamOfTheirDurationOrAnEndlessOne) {
    TFakeAutomationControl& target = fScene.Control(0);
    target.fNextIndex = 1;
    target.fPlaying = true;
    auto endless = std::dynamic_pointer_cast<IStreamAction>(Make("PlayStream", "http://radio/live", "Live"));
    endless->Execute(0, 0);
    auto item = target.GetItem(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<TInfiniteStreamPlaylistItem>(item));
    EXPECT_EQ(std::dynamic_pointer_cast<IStreamPlaylistItem>(item)->GetURL(), "http://radio/live");
    EXPECT_EQ(item->GetTitle(), "Live");
    // The 1 is the update depth: the step was asked for while the action still held its update of
    // the playlist.
    EXPECT_EQ(target.fJournal, QStringList{"Next 1"});

    auto hour = std::dynamic_pointer_cast<IStreamAction>(Make("InsertStream", "http://radio/news"));
    hour->SetDuration(3600);
    hour->Execute(0, 0);
    // fNextIndex is still 1, so the timed stream takes index 1 and moves the endless one to 2.
    auto timed = std::dynamic_pointer_cast<TStreamPlaylistItem>(target.GetItem(1));
    ASSERT_TRUE(timed);
    EXPECT_DOUBLE_EQ(timed->GetDuration(), 3600);
    EXPECT_EQ(target.fJournal, QStringList{"Next 1"}) << "an insert starts nothing";
    EXPECT_EQ(target.fDepth, 0);

    EXPECT_EQ(hour->GetCaption(), "Insert stream (http://radio/news)") << "no title: the URL";
    EXPECT_EQ(endless->GetCaption(), "Play stream (Live)");
}

TEST_F(URLActionTest, TheURLIsExpandedAtTheActionsTimeTheTitleNot) {
    auto action = Make("InsertStream", "http://radio/news-%h.mp3", "News %h");
    action->SetTimeOffset(60);
    action->SetUseVariables(true);
    action->Execute(0, 0);
    auto item = std::dynamic_pointer_cast<IStreamPlaylistItem>(fScene.Control(0).GetItem(0));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetURL(), "http://radio/news-14.mp3");
    EXPECT_EQ(item->GetTitle(), "News %h");
}

TEST_F(URLActionTest, NetworkFileActionsInsertAFileItemOfTheURL) {
    TFakeAutomationControl& target = fScene.Control(0);
    target.fNextIndex = -1;
    auto action = Make("InsertNetworkFile", "https://files.example/jingle.mp3", "Jingle");
    action->Execute(0, 0);
    auto item = std::dynamic_pointer_cast<IFilePlaylistItem>(target.GetItem(0));
    ASSERT_TRUE(item) << "no next item: index 0";
    EXPECT_EQ(item->GetFilename(), "https://files.example/jingle.mp3");
    EXPECT_EQ(item->GetTitle(), "Jingle");
    EXPECT_TRUE(target.fJournal.isEmpty());
    // Unlike the captions of the stream actions, this one shows neither the title nor the URL.
    EXPECT_EQ(action->GetCaption(), "Insert network file");

    target.fPlaying = false;
    Make("PlayNetworkFile", "https://files.example/bed.mp3")->Execute(0, 0);
    // Nothing is playing, so the step is Play, where the playing control of the stream test got
    // Next.
    EXPECT_EQ(target.fJournal, QStringList{"Play 1"});
    // Three entries from FillControl and one from each of the two actions: 3 + 1 + 1 = 5.
    EXPECT_EQ(target.GetCount(), 5);
}
