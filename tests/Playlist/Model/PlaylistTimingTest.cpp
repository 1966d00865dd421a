/*
 * Checks the times a playlist works out for its entries: starts, end time, status flags and
 * underruns, around fixed, backtimed, playing, streaming and excluded entries. Points in time are
 * in days, so one minute is 1/1440, while durations, offsets, anchors and underruns are in
 * seconds. Tests on a list fill it through the fixture's helpers, mostly between BeginUpdate and
 * EndUpdate, and then read the results by index. The fixture's clock stands at 10:00 on cDay and
 * decides which day a base time falls on.
 */
#include "Playlist/PlaylistFixtures.h"

using S = TPlaylistItemStatusFlag;
using TFlags = TPlaylistItemStatusFlags;

TEST(PlaylistNearestTime, DailyAndHourlyOccurrences) {
    struct TCase {
        TDateTime Reference, Time, Expected;
    };
    const TCase daily[] = {
        {cDay + At(23, 30), At(10, 0), cDay + 1 + At(10, 0)}, // more than 12 hours back: the next day's
        {cDay + At(21, 30), At(10, 0), cDay + At(10, 0)},
        {cDay + At(1, 0), At(23, 0), cDay - 1 + At(23, 0)},
        {cDay + At(0, 0), At(12, 0), cDay + At(12, 0)}, // exactly 12 hours: the later one
    };
    // Seen from 21:30, the same day's 10:00 is 11.5 hours back and the next day's 12.5 hours
    // ahead, so the same day wins.
    for (const TCase& c : daily)
        EXPECT_TIME(TPlaylist::NearestDailyTime(c.Reference, c.Time), c.Expected);
    const TCase hourly[] = {
        {cDay + At(10, 50), At(0, 5), cDay + At(11, 5)},
        {cDay + At(10, 20), At(0, 5), cDay + At(10, 5)},
        {cDay + At(10, 40), At(0, 5), cDay + At(11, 5)},
        {cDay + At(10, 36), At(7, 5), cDay + At(11, 5)}, // the hours of the fixed time do not count
    };
    // At 10:36, 10:05 is 31 minutes back and 11:05 is 29 minutes ahead, so the later one wins.
    for (const TCase& c : hourly)
        EXPECT_TIME(TPlaylist::NearestHourlyTime(c.Reference, c.Time), c.Expected);
}

TEST_F(PlaylistFixture, WithoutBaseTimeStartsAreDayFractionsFromZero) {
    const auto list = NewPlaylist();
    list->Add(Cueable(60));
    list->Add(Cueable(120));
    // With no base time the list counts from 0: 60 s put the second entry at 0:01, and 60 + 120 s
    // end the list at 0:03. These are no real times, hence no pisfRealtime.
    EXPECT_TIME(Start(list, 0), 0);
    EXPECT_TIME(Start(list, 1), At(0, 1));
    EXPECT_TIME(list->GetEndTime(), At(0, 3));
    EXPECT_FALSE(Flags(list, 1).Contains(S::pisfRealtime));
    EXPECT_DOUBLE_EQ(list->GetMetadata(1)->GetOffset(), 60);
    EXPECT_DOUBLE_EQ(list->GetEffectiveDuration(), 180);
    EXPECT_EQ(list->GetRemainingCount(), 2);
}

TEST_F(PlaylistFixture, BaseTimeStartsAtItsOccurrenceNearestToNow) {
    const auto list = NewPlaylist();
    list->Add(Cueable(60));
    for (auto [now, expected] : {std::pair{cDay + At(23, 30), cDay + 1 + At(10, 0)},
                                 std::pair{cDay + At(21, 30), cDay + At(10, 0)}}) {
        fNow = now;
        list->SetBaseTime(cDay - 300 + At(10, 0)); // the stored date does not count
        // Both rounds set the same base time, so the title, which differs between them, supplies a
        // change in the second.
        list->SetTitle(QString::number(now));      // any change recalculates
        EXPECT_TIME(Start(list, 0), expected);
        EXPECT_TRUE(Flags(list, 0).Contains(S::pisfRealtime));
    }
}

// A fixed entry behind a Normal entry, in a playlist planned for 11:00.
struct TFixedCase {
    const char* Name;
    TTiming Timing;
    // In seconds: 3480 ends at 11:58, two minutes before the fixed time, 3660 at 12:01 and 3620 at
    // 12:00:20.
    TTimeValue FirstDuration; // the Normal entry from 11:00
    // Seconds a soft entry may start late: with 30, an end above at 12:01 is cut back to 12:00:30,
    // while one at 12:00:20 is left to finish. With 0 the start at 12:01 stands, so zero sets no
    // limit.
    qint32 Frame;
    TBacktimingOptions Options;
    TDateTime ExpectedStart;
    TFlags ExpectedFlags;
    TTimeValue ExpectedUnderrun;
};

TEST_F(PlaylistFixture, FixedTimeBehindANormalEntry) {
    const TBacktimingOptions waitHard{TBacktimingOption::btoWaitHard};
    const TFixedCase cases[] = {
        {"hard, waiting, gap",
         TTiming::timHard,
         3480,
         0,
         waitHard,
         At(12, 0),
         {S::pisfFixedStart, S::pisfFixedStartWait, S::pisfRealtime},
         120},
        {"hard, not waiting, gap",
         TTiming::timHard,
         3480,
         0,
         {},
         At(11, 58),
         {S::pisfFixedStart, S::pisfRealtime},
         120},
        {"hard cuts the entry above",
         TTiming::timHard,
         3660,
         0,
         waitHard,
         At(12, 0),
         {S::pisfFixedStart, S::pisfFixedStartWait, S::pisfRealtime},
         0},
        {"soft within its frame",
         TTiming::timSoft,
         3660,
         30,
         waitHard,
         At(12, 0, 30),
         {S::pisfFixedStart, S::pisfRealtime},
         0},
        {"soft without frame",
         TTiming::timSoft,
         3660,
         0,
         waitHard,
         At(12, 1),
         {S::pisfFixedStart, S::pisfRealtime},
         0},
        {"soft frame beyond the end above",
         TTiming::timSoft,
         3620,
         30,
         waitHard,
         At(12, 0, 20),
         {S::pisfFixedStart, S::pisfRealtime},
         0},
    };
    for (const TFixedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto list = NewPlaylist();
        list->fOptions = c.Options;
        list->BeginUpdate();
        list->SetBaseTime(At(11, 0));
        list->Add(Cueable(c.FirstDuration));
        list->Add(Cueable(10, c.Timing, At(12, 0), c.Frame));
        list->Add(Cueable(60));
        list->EndUpdate();
        EXPECT_TIME(Start(list, 1), cDay + c.ExpectedStart);
        EXPECT_EQ(Flags(list, 1), c.ExpectedFlags);
        EXPECT_NEAR(Underrun(list, 1), c.ExpectedUnderrun, 0.001);
        EXPECT_EQ(list->GetUnderrunCount(), c.ExpectedUnderrun > 0 ? 1 : 0);
        // Entries behind follow the start really reached, not the fixed time: 10 s for the fixed
        // entry and 60 s for the last make 1:10 to the end.
        EXPECT_TIME(Start(list, 2), cDay + c.ExpectedStart + At(0, 0, 10));
        EXPECT_TIME(list->GetEndTime(), cDay + c.ExpectedStart + At(0, 1, 10));
    }
}

TEST_F(PlaylistFixture, EntriesPastAFixedTimeOverflowAndTheEntryBeforeThemDecides) {
    const auto list = NewPlaylist();
    list->BeginUpdate();
    list->SetBaseTime(At(11, 0));
    list->Add(Cueable(3480)); // 11:00 - 11:58
    list->Add(Cueable(300));  // 11:58 - 12:03, runs past: cut
    list->Add(Cueable(60));   // 12:03: overflow
    list->Add(Cueable(10, TTiming::timHard, At(12, 0)));
    list->EndUpdate();
    // The second entry starts at 11:58, still before 12:00, so it is not overflow although it runs
    // over. The underrun is measured from it, and as it passes the fixed time there is no gap.
    EXPECT_FALSE(Flags(list, 1).Contains(S::pisfOverflow));
    EXPECT_TRUE(Flags(list, 2).Contains(S::pisfOverflow));
    EXPECT_TIME(Start(list, 2), cDay + At(12, 3)); // keeps its own start
    EXPECT_TIME(Start(list, 3), cDay + At(12, 0));
    EXPECT_DOUBLE_EQ(Underrun(list, 3), 0);
}

TEST_F(PlaylistFixture, OfConsecutiveEntriesFixedToOneTimeOnlyTheLastKeepsIt) {
    const auto list = NewPlaylist();
    list->BeginUpdate();
    list->SetBaseTime(At(11, 0));
    list->Add(Cueable(3600));
    list->Add(Cueable(10, TTiming::timHard, At(12, 0)));
    list->Add(Cueable(10, TTiming::timHard, At(12, 0)));
    list->EndUpdate();
    // Both entries want 12:00. The first gives way and is marked as overflow, like an entry that
    // comes too late.
    EXPECT_TRUE(Flags(list, 1).Contains(S::pisfOverflow));
    EXPECT_FALSE(Flags(list, 1).Contains(S::pisfFixedStart));
    EXPECT_TRUE(Flags(list, 2).Contains(S::pisfFixedStart));
    EXPECT_FALSE(Flags(list, 2).Contains(S::pisfOverflow));
    EXPECT_TIME(Start(list, 2), cDay + At(12, 0));
}

TEST_F(PlaylistFixture, BacktimedEntriesEndAtTheFixedTime) {
    const auto list = NewPlaylist();
    list->BeginUpdate();
    list->SetBaseTime(At(11, 0));
    list->Add(Cueable(3000)); // ends 11:50
    list->Add(Cueable(60, TTiming::timBacktimed));
    list->Add(Cueable(60, TTiming::timBacktimed));
    list->Add(Cueable(10, TTiming::timHard, At(12, 0)));
    list->EndUpdate();
    // Counted backwards from 12:00, two entries of 60 s start at 11:58 and 11:59. The gap after
    // 11:50, 480 s, is booked on the first entry of the block, and pisfFixedStart is there too
    // instead of on the hard entry.
    EXPECT_TIME(Start(list, 1), cDay + At(11, 58));
    EXPECT_TIME(Start(list, 2), cDay + At(11, 59));
    EXPECT_TIME(Start(list, 3), cDay + At(12, 0));
    EXPECT_EQ(Flags(list, 1), (TFlags{S::pisfFixedStart, S::pisfFixedStartWait, S::pisfRealtime}));
    EXPECT_EQ(Flags(list, 2), (TFlags{S::pisfFixedStartWait, S::pisfRealtime}));
    EXPECT_EQ(Flags(list, 3), (TFlags{S::pisfFixedStartWait, S::pisfRealtime}));
    EXPECT_NEAR(Underrun(list, 1), 480, 0.001);
}

TEST_F(PlaylistFixture, TheAnchorOfACueableFixedEntryFallsOnTheFixedTime) {
    const auto list = NewPlaylist();
    list->BeginUpdate();
    list->SetBaseTime(At(11, 0));
    list->Add(Cueable(3600));
    const IPlaylistItemPtr fixed = Cueable(60, TTiming::timHard, At(12, 0));
    // The anchor lies 10 s into the item, so the item starts at 11:59:50, ten seconds before the
    // entry above would have ended.
    fixed->SetCuePosition(TCuePositionType::ptAnchor, 10);
    list->Add(fixed);
    list->EndUpdate();
    EXPECT_TIME(Start(list, 1), cDay + At(11, 59, 50));
}

TEST_F(PlaylistFixture, HourlyFixedTimeFollowsTheReference) {
    const auto list = NewPlaylist();
    list->BeginUpdate();
    list->SetBaseTime(At(10, 0));
    list->Add(Cueable(50 * 60)); // to 10:50
    // Of 3:05 just the five minutes count. The entry above ends at 10:50, from where 11:05 is 15
    // minutes away and 10:05 is 45.
    const IPlaylistItemPtr fixed = Cueable(10, TTiming::timHard, At(3, 5));
    fixed->SetOptions({TPlaylistItemOption::pioHourlyFixTime});
    list->Add(fixed);
    list->EndUpdate();
    EXPECT_TIME(Start(list, 1), cDay + At(11, 5));
    EXPECT_NEAR(Underrun(list, 1), 15 * 60, 0.001);
}

TEST_F(PlaylistFixture, APlayingEntryMovesTheClockAndPassesOverTheEntriesAbove) {
    const auto list = NewPlaylist();
    list->BeginUpdate();
    list->Add(Cueable(60));
    list->Add(Cueable(185));
    list->Add(Cueable(60));
    const IPlaylistItemMetadataPtr playing = list->GetMetadata(1);
    playing->SetState(TPlaylistItemState::pisPlaying);
    playing->SetStartTime(TStartTimeType::sttStarted, cDay + At(10, 0));
    list->fActiveIndex = 1;
    list->fStartPosition = 5;
    list->EndUpdate();
    EXPECT_TIME(Start(list, 1), cDay + At(10, 0));
    // Playback began 5 s into the 185 s entry, so 180 s were left from 10:00 and the next entry
    // starts at 10:03.
    EXPECT_TIME(Start(list, 2), cDay + At(10, 3));
    // The entry above the playing one counts as overflow and gets no real time, although no fixed
    // time is involved.
    EXPECT_TRUE(Flags(list, 0).Contains(S::pisfOverflow));
    EXPECT_TRUE(Flags(list, 2).Contains(S::pisfRealtime));
    EXPECT_FALSE(Flags(list, 0).Contains(S::pisfRealtime));
    EXPECT_TIME(list->GetEndTime(), cDay + At(10, 4));
}

TEST_F(PlaylistFixture, AStreamUnanchorsUntilAFixedEntry) {
    const auto list = NewPlaylist();
    list->BeginUpdate();
    list->SetBaseTime(At(11, 0));
    list->Add(Cueable(600));
    list->Add(Stream(600));
    list->Add(Cueable(60));
    list->EndUpdate();
    EXPECT_TIME(Start(list, 1), cDay + At(11, 10));
    // The stream's 600 s are not relied on, so the entry behind it has no start and the list no
    // end. The value -1 stands for that and is compared exactly.
    EXPECT_DOUBLE_EQ(Start(list, 2), -1);
    EXPECT_DOUBLE_EQ(list->GetEndTime(), -1);

    // The hard entry gives the list a known time again: starts count on from 12:00, and the entry
    // stranded between stream and fixed time turns into overflow.
    list->Add(Cueable(10, TTiming::timHard, At(12, 0)));
    list->Add(Cueable(60));
    EXPECT_TRUE(Flags(list, 2).Contains(S::pisfOverflow));
    EXPECT_TIME(Start(list, 3), cDay + At(12, 0));
    EXPECT_DOUBLE_EQ(Underrun(list, 3), 0);
    EXPECT_TIME(Start(list, 4), cDay + At(12, 0, 10));
    EXPECT_TIME(list->GetEndTime(), cDay + At(12, 1, 10));
}

TEST_F(PlaylistFixture, ExcludedEntriesAndTimeSinceBreak) {
    const auto list = NewPlaylist();
    const IPlaylistItemPtr excluded = Cueable(60);
    list->fExcluded = [excluded](const IPlaylistItemPtr& iItem) { return iItem == excluded; };
    const auto breakItem = NewItem<TTestItem>();
    breakItem->SetItemType(TPlaylistItemType::pitBreak);
    list->BeginUpdate();
    list->Add(Cueable(60));
    list->Add(excluded);
    list->Add(breakItem);
    list->Add(Cueable(30));
    list->Add(Cueable(30));
    list->EndUpdate();
    // An excluded entry has no start and takes up no time: the break follows the first entry
    // directly at 0:01.
    EXPECT_DOUBLE_EQ(Start(list, 1), -1);
    EXPECT_TIME(Start(list, 2), At(0, 1));
    // Before the first break there is nothing to count from, which gives -1; behind it the count
    // starts at 0 and runs on by 30 s.
    EXPECT_DOUBLE_EQ(list->GetStartTime(0, TStartTimeType::sttSinceLastBreak), -1);
    EXPECT_TIME(list->GetStartTime(3, TStartTimeType::sttSinceLastBreak), 0);
    EXPECT_TIME(list->GetStartTime(4, TStartTimeType::sttSinceLastBreak), At(0, 0, 30));
}

TEST_F(PlaylistFixture, BalanceFixTimesMovesOverflowBehindTheFixedEntry) {
    const auto list = NewPlaylist();
    const IPlaylistItemPtr a = Cueable(180), h = Cueable(10, TTiming::timHard, At(12, 0)), b = Cueable(60);
    list->BeginUpdate();
    list->SetBaseTime(At(12, 30)); // A starts after H's fixed time
    list->Add(a);
    list->Add(h);
    list->Add(b);
    list->EndUpdate();
    ASSERT_TRUE(Flags(list, 0).Contains(S::pisfOverflow));
    // Taken before the move, as metadata is looked up by index and A goes from 0 to 1. The same ID
    // afterwards shows that the metadata moved along with the item.
    const QString id = list->GetMetadata(0)->GetUniqueID();
    list->BalanceFixTimes();
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetItem(0), h);
    EXPECT_EQ(list->GetItem(1), a);
    EXPECT_EQ(list->GetItem(2), b);
    EXPECT_EQ(list->GetMetadata(1)->GetUniqueID(), id);
}

TEST_F(PlaylistFixture, BalanceFixTimesAppendsPassedOverEntriesWithNewMetadata) {
    const auto list = NewPlaylist();
    const IPlaylistItemPtr a = Cueable(60), p = Cueable(120);
    list->BeginUpdate();
    list->Add(a);
    list->Add(p);
    list->GetMetadata(1)->SetState(TPlaylistItemState::pisPlaying);
    list->GetMetadata(1)->SetStartTime(TStartTimeType::sttStarted, fNow);
    list->EndUpdate();
    // Unlike overflow before a fixed entry, an entry passed over by playback goes to the end of
    // the list as a new one: the same item, but with another unique ID and in the normal state.
    const QString id = list->GetMetadata(0)->GetUniqueID();
    list->BalanceFixTimes();
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItem(0), p);
    EXPECT_EQ(list->GetItem(1), a);
    EXPECT_NE(list->GetMetadata(1)->GetUniqueID(), id);
    EXPECT_EQ(list->GetMetadata(1)->GetState(), TPlaylistItemState::pisNormal);
}
