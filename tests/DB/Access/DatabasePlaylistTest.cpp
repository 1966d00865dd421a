/*
 * Checks playlists that belong to a database connection: when items with fixed times start, what
 * copies keep, whether the content fingerprint survives saving and loading, and which playlist of
 * an hour starts at its slot. The playlists are built in memory with the connection's unique ID,
 * mostly from dummy items. The later tests save them through the fixture's connection and read
 * them back, and the recorded requests show what was sent.
 */
#include "DB/Access/DatabasePlaylist.h"
#include "DB/Access/LocalConnectionFixtures.h"

#include "Classes/Routines/TextRoutines.h"

#include <gtest/gtest.h>

namespace {

// The date is fixed so that the request paths of a slot are known: midnight gives
// /playlists/2026/01/05/00/0.
TDateTime At(int iHour, int iMinute) {
    return EncodeDateTime(QDate(2026, 1, 5), QTime(iHour, iMinute));
}

class DatabasePlaylistTest : public LiteConnectionFixture {
protected:
    std::shared_ptr<TDatabasePlaylist> NewPlaylist() {
        return CreateObject<TDatabasePlaylist>(fInstance, fConnection->GetUniqueID());
    }
    std::shared_ptr<TDummyPlaylistItem> Dummy(const QString& iTitle, TTimeValue iDuration) {
        auto item = CreateObject<TDummyPlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetDuration(iDuration);
        return item;
    }
};

TEST_F(DatabasePlaylistTest, FixedTimesWaitAsTheBacktimingOptionsSay) {
    const auto playlist = NewPlaylist();
    playlist->SetBaseTime(At(10, 0));
    playlist->Add(Dummy("Talk", 60));
    const auto hard = Dummy("News", 60);
    hard->SetTiming(TTiming::timHard);
    // A fix time is a time of day. Taking off the whole days leaves the fraction, for 10:05 about
    // 0.4201 of a day.
    hard->SetFixTime(At(10, 5) - std::floor(At(10, 5)));
    playlist->Add(hard);
    const auto soft = Dummy("Weather", 60);
    soft->SetTiming(TTiming::timSoft);
    soft->SetFixTime(At(10, 10) - std::floor(At(10, 10)));
    playlist->Add(soft);
    const auto startOf = [&](int iIndex) {
        return FormatDateTime("hh:nn", playlist->GetStartTime(iIndex, TStartTimeType::sttCalculated));
    };
    using B = TBacktimingOption;
    // A new database playlist waits for nothing, unlike a plain playlist.
    EXPECT_EQ(playlist->GetBacktimingOptions(), TBacktimingOptions{});
    // Without options the fixed times are ignored and the items follow each other: 10:00 plus 60
    // seconds is 10:01, then 10:02.
    EXPECT_EQ(startOf(1), "10:01");
    EXPECT_EQ(startOf(2), "10:02");
    playlist->SetBacktimingOptions({B::btoWaitHard});
    // News now waits for its hard time. Weather follows it a minute later, as its soft time of
    // 10:10 does not count yet.
    EXPECT_EQ(startOf(1), "10:05");
    EXPECT_EQ(startOf(2), "10:06");
    playlist->SetBacktimingOptions({B::btoWaitHard, B::btoWaitSoft});
    EXPECT_EQ(startOf(2), "10:10");

    // The update state tells whether a playlist changed, so setting the options it already has
    // must leave it alone.
    const int state = playlist->GetUpdateState();
    playlist->SetBacktimingOptions({B::btoWaitHard, B::btoWaitSoft});
    EXPECT_EQ(playlist->GetUpdateState(), state) << "an equal value changes nothing";
}

TEST_F(DatabasePlaylistTest, EmptyCopiesBelongToTheSameConnection) {
    const auto playlist = NewPlaylist();
    playlist->Add(Dummy("One", 10));
    // The cast gives null for any other playlist class, so it checks that the clone is still a
    // database playlist.
    const auto copy = std::dynamic_pointer_cast<TDatabasePlaylist>(playlist->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDatabaseUniqueID(), fConnection->GetUniqueID());
    EXPECT_EQ(copy->GetCount(), 1);
    const auto empty = std::dynamic_pointer_cast<TDatabasePlaylist>(playlist->CreateEmpty());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetCount(), 0);
}

TEST_F(DatabasePlaylistTest, TheFingerprintFollowsTheContentThroughTheDatabase) {
    // Saved first, so that the hour below refers to an item the database already holds under an
    // ID.
    const IPlaylistItemPtr own = fConnection->SavePlaylistItemEx(LooseFileItem("Own", fStorage + "/own.mp3"),
                                                                 {TDBSaveOption::soAddItem}, "");
    const TDateTime slot = At(0, 0);
    {
        // This playlist just fills the slot and ends with the block; the rest of the test works on
        // what is read back.
        const auto hour = NewPlaylist();
        hour->Add(own);
        hour->Add(Dummy("Station ID", 8));
        fConnection->SavePlaylist(slot, 0, hour);
    }
    // Leaves the item and the first save out of the request list compared below.
    fConnection->ClearRequests();
    const auto edited = NewPlaylist();
    edited->Assign(fConnection->GetPlaylistEx(slot, QString(), 0));
    ASSERT_EQ(edited->GetCount(), 2);
    const QString loaded = PlaylistContentHash(edited);
    EXPECT_EQ(loaded.size(), 32);
    EXPECT_EQ(loaded, loaded.toUpper());
    // The fingerprint is the MD5 of the playlist's JSON in upper case hex, hence the 32
    // characters.
    EXPECT_EQ(loaded, MD5Hex(edited->Save(0)->AsJSon(false, true)).toUpper());

    // Saving an unchanged hour keeps its fingerprint, also when the hour is saved again.
    fConnection->SavePlaylist(slot, 0, edited);
    EXPECT_EQ(PlaylistContentHash(edited), loaded);
    fConnection->SavePlaylist(slot, 0, edited);
    EXPECT_EQ(PlaylistContentHash(edited), loaded);
    // One load and two saves are all that was sent: computing the fingerprint makes no request.
    EXPECT_EQ(fConnection->RequestTexts(),
              (QStringList{"GET /playlists/2026/01/05/00/0", "PUT /playlists/2026/01/05/00/0",
                           "PUT /playlists/2026/01/05/00/0"}));
    // What was saved is what was edited: read back, the hour holds the same items.
    const auto again = NewPlaylist();
    again->Assign(fConnection->GetPlaylistEx(slot, QString(), 0));
    ASSERT_EQ(again->GetCount(), 2);
    EXPECT_EQ(again->GetItem(0)->GetDatabaseID(), own->GetDatabaseID());
    EXPECT_EQ(again->GetItem(1)->GetTitle(), "Station ID");

    // A comment is part of the saved JSON, so changing it alone gives another fingerprint.
    edited->GetItem(1)->SetComment("check the level");
    EXPECT_NE(PlaylistContentHash(edited), loaded);
}

TEST_F(DatabasePlaylistTest, OnlyTheMainPlaylistOfAnHourTakesTheSlotAsItsBaseTime) {
    const TDateTime slot = At(7, 0);
    // Both playlists start at 7:30 but are saved into the 7:00 slot. Number 0 is the hour's main
    // playlist, and it comes back with 7:00 as its base time; number 2 does not.
    for (const int sub : {0, 2}) {
        const auto hour = NewPlaylist();
        hour->SetBaseTime(At(7, 30));
        hour->Add(Dummy("Jingle", 5));
        fConnection->SavePlaylist(slot, sub, hour);
    }
    EXPECT_EQ(fConnection->GetPlaylistEx(slot, QString(), 0)->GetBaseTime(), slot);
    EXPECT_NE(fConnection->GetPlaylistEx(slot, QString(), 2)->GetBaseTime(), slot);
}

} // namespace
