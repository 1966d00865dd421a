#pragma once

#include "Playlist/Model/Playlist.h"
#include "PlaylistItemFixtures.h"

#include <cmath>
#include <functional>

class TTestStreamItem : public TPlayablePlaylistItem {
    ONDALIS_OBJECT(TTestStreamItem, TPlayablePlaylistItem, ClassIDAttribute("TestStream"),
                   ClassDescriptionAttribute("Stream"))
public:
    using TPlayablePlaylistItem::TPlayablePlaylistItem;
};

// A playlist whose timing hooks the test sets, as the playback control fills them.
class TTestTimingPlaylist : public TPlaylist {
    ONDALIS_OBJECT(TTestTimingPlaylist, TPlaylist)
public:
    using TPlaylist::TPlaylist;
    using TPlaylist::BalanceFixTimes;

    TBacktimingOptions fOptions{TBacktimingOption::btoWaitHard};
    // Index of the entry the "player" reports active, and its start position.
    int fActiveIndex = -1;
    TTimeValue fStartPosition = 0;
    std::function<bool(const IPlaylistItemPtr&)> fExcluded;

protected:
    TBacktimingOptions DoGetBacktimingOptions() override { return fOptions; }
    void DoGetPlaybackInfo(int iIndex, bool& oActive, TTimeValue& oPosition, TTimeValue& oStartPosition,
                           TDateTime& oStartTime) override {
        oActive = iIndex == fActiveIndex;
        if (oActive)
            oStartPosition = fStartPosition;
        (void)oPosition;
        (void)oStartTime;
    }
    bool DoIsItemExcluded(const IPlaylistItemPtr& iItem) override { return fExcluded && fExcluded(iItem); }
};

// Day fractions of a time of day, and one day to put them on.
inline TDateTime At(int iHour, int iMinute, double iSecond = 0) {
    return (iHour * 3600 + iMinute * 60 + iSecond) / 86400.0;
}
inline constexpr TDateTime cDay = 45000;

class PlaylistFixture : public PlaylistItemFixture {
protected:
    void SetUp() override {
        PlaylistItemFixture::SetUp();
        // The instance may outlive the fixture by a delivery still under way: the clock
        // must not read the fixture.
        fInstance->SetClock([clock = fClock] { return *clock; });
    }
    std::shared_ptr<TTestTimingPlaylist> NewPlaylist() { return CreateObject<TTestTimingPlaylist>(fInstance, false); }
    IPlaylistItemPtr Cueable(TTimeValue iDuration, TTiming iTiming = TTiming::timNormal, TDateTime iFix = 0,
                             qint32 iFrame = 0) {
        const auto item = NewItem<TTestCueableItem>();
        item->SetDuration(iDuration);
        item->SetTiming(iTiming);
        item->SetFixTime(iFix);
        item->SetFixTimeFrame(iFrame);
        return item;
    }
    IPlaylistItemPtr Stream(TTimeValue iDuration) {
        const auto item = NewItem<TTestStreamItem>();
        item->SetDuration(iDuration);
        return item;
    }
    static TDateTime Start(const IPlaylistPtr& iList, int iIndex) {
        return iList->GetStartTime(iIndex, TStartTimeType::sttCalculated);
    }
    static TPlaylistItemStatusFlags Flags(const IPlaylistPtr& iList, int iIndex) {
        return iList->GetMetadata(iIndex)->GetStatusFlags();
    }
    static TTimeValue Underrun(const IPlaylistPtr& iList, int iIndex) {
        return iList->GetMetadata(iIndex)->GetCalculatedDuration(TCalculatedDurationType::cdtUnderrun);
    }

    std::shared_ptr<TDateTime> fClock = std::make_shared<TDateTime>(cDay + At(10, 0));
    TDateTime& fNow = *fClock;
};

// Start times compared to the millisecond.
#define EXPECT_TIME(actual, expected) EXPECT_NEAR((actual) * 86400.0, (expected) * 86400.0, 0.001)
