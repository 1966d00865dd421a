/*
 * Tests how TMultiPlaylist lays playlists and single items out on one time line, and what it
 * derives from that: duration, regions, cue sheet and XML. The tests fill fMulti through
 * AddPlaylist or AddItem and compare Titles and Entries, where an entry reads offset/region/level.
 * The offset is the moment of the file start in seconds, so the audible start lies at offset plus
 * Cue In. Clear comes between cases because entries add up over calls.
 */
#include "Playlist/ContainerFixtures.h"

#include "Playlist/Model/MultiPlaylist.h"

namespace {

class MultiPlaylistTest : public ContainerFixture {
protected:
    void TearDown() override {
        // The list was created with fInstance, so it is released before the base class tears down.
        fMulti.reset();
        ContainerFixture::TearDown();
    }
    std::shared_ptr<TMultiPlaylist> fMulti = CreateObject<TMultiPlaylist>(fInstance);
};

// Each item starts where the one before hands over, its Cue In on that moment; only the
// first item of the outermost list keeps its file start at the offset.
TEST_F(MultiPlaylistTest, ItemsAreLaidOutWhereTheOneBeforeHandsOver) {
    // Cueable takes title, length, Cue In and Start Next in seconds. In the plain case A plays
    // from 2 to 10, so B lies at 10 - 2 = 8 and C at 18 - 2 = 16. With Start Next at 7, B hands
    // over at 8 + 7 = 15 and C lies at 13. With the pause, B's Cue In moves to 15 and its offset
    // to 13.
    const struct {
        const char* Case;
        TTimeValue SecondStartNext;
        TTimeValue ExtraOffset;
        QStringList Entries;
        // Runs from the first Cue In to the end of the last item: 26 - 2 = 24, 23 - 2 = 21 and 36
        // - 2 = 34. No pause is counted after the last item.
        TTimeValue Duration;
    } cases[] = {
        {"plain", 0, 0, {"0/0/0", "8/0/0", "16/0/0"}, 24},
        {"Start Next of the second at 7 s", 7, 0, {"0/0/0", "8/0/0", "13/0/0"}, 21},
        {"a pause of 5 s after every item", 0, 5, {"0/0/0", "13/0/0", "26/0/0"}, 34},
    };
    for (const auto& c : cases) {
        fMulti->Clear();
        const IPlaylistPtr list =
            List({Cueable("A", 10, 2), Cueable("B", 10, 2, c.SecondStartNext), Cueable("C", 10, 2)});
        fMulti->AddPlaylist(list, 0, true, 0, 0, c.ExtraOffset, nullptr);
        EXPECT_EQ(Entries(fMulti), c.Entries) << c.Case;
        EXPECT_DOUBLE_EQ(fMulti->GetDuration(), c.Duration) << c.Case;
    }

    fMulti->Clear();
    fMulti->AddPlaylist(List({Cueable("A", 10), Cueable("B", 10)}), 0, true, 0, 0, 5, nullptr);
    EXPECT_EQ(Entries(fMulti), (QStringList{"0/0/0", "15/0/0"}));
}

TEST_F(MultiPlaylistTest, ErrorItemsAndTheBlacklistAreLeftOutWithoutMovingTheTime) {
    auto error = NewItem<TErrorPlaylistItem>();
    auto second = Cueable("B", 10, 2);
    fMulti->AddPlaylist(List({error, second, Cueable("C", 10, 2)}), 0, true, 0, 0, 0, nullptr);
    // B is at index 1, not the first index: it is pulled back by its Cue In.
    EXPECT_EQ(Titles(fMulti), (QStringList{"B", "C"}));
    // Offsets can be negative: B lies at 0 - 2 = -2 and ends at 8, which puts C at 8 - 2 = 6.
    EXPECT_EQ(Entries(fMulti), (QStringList{"-2/0/0", "6/0/0"}));

    fMulti->Clear();
    const IPlaylistPtr blacklist = List({second});
    // The blacklisted item takes no time either, so C follows A directly at 10.
    fMulti->AddPlaylist(List({Cueable("A", 10), second, Cueable("C", 10)}), 0, true, 0, 0, 0, blacklist);
    EXPECT_EQ(Titles(fMulti), (QStringList{"A", "C"}));
    EXPECT_EQ(Entries(fMulti), (QStringList{"0/0/0", "10/0/0"}));
    // AddItem honours the blacklist as well, so the count does not grow.
    fMulti->AddItem(second, 0, true, 0, 0, blacklist);
    EXPECT_EQ(fMulti->GetCount(), 2);
}

TEST_F(MultiPlaylistTest, ContainersAreOpenedUpIntoTheirItemsOneLevelDeeper) {
    auto container = Container({Cueable("X", 10), Cueable("Y", 10)});
    fMulti->AddPlaylist(List({Cueable("A", 10), container}), 0, true, 0, 0, 0, nullptr);
    EXPECT_EQ(Titles(fMulti), (QStringList{"A", "X", "Y"}));
    // The container gets no entry of its own; its items carry level 1 and follow A without a gap.
    EXPECT_EQ(Entries(fMulti), (QStringList{"0/0/0", "10/0/1", "20/0/1"}));

    fMulti->Clear();
    fMulti->AddPlaylist(List({Cueable("A", 10), container}), 0, false, 0, 0, 0, nullptr);
    EXPECT_EQ(Titles(fMulti), (QStringList{"A", "Container"})) << "without expanding";

    fMulti->Clear();
    auto embedded = NewItem<TEmbeddedPlaylistPlaylistItem>();
    embedded->GetPlaylist()->Add(Cueable("E", 10));
    fMulti->AddItem(embedded, 0, true, 0, 0, nullptr);
    EXPECT_EQ(Titles(fMulti), QStringList{"Embedded Playlist"}) << "an embedded playlist is not opened";
}

TEST_F(MultiPlaylistTest, ARegionContainerGivesEachRegionItsOwnEntriesFromTheSameStart) {
    auto regions = NewItem<TRegionContainerPlaylistItem>();
    regions->GetContent(1)->Add(Cueable("R1a", 10, 2));
    regions->GetContent(1)->Add(Cueable("R1b", 10, 3));
    regions->GetContent(3)->Add(Cueable("R3", 20, 4));
    regions->GetContent(2); // exists, empty
    fMulti->AddItem(regions, 5, true, 0, 0, nullptr);
    EXPECT_EQ(Titles(fMulti), (QStringList{"R1a", "R1b", "R3"}));
    // Both regions begin at 5. R1a lies at 5 - 2 = 3 and ends at 13, R1b at 13 - 3 = 10, and R3 at
    // 5 - 4 = 1. These lists are nested, so even their first items are pulled back by their Cue
    // In.
    EXPECT_EQ(Entries(fMulti), (QStringList{"3/1/1", "10/1/1", "1/3/1"}));
    TByteSet expected;
    expected.set(1).set(3);
    // Region 2 has content but no entry in it, so it is not reported.
    EXPECT_EQ(fMulti->GetRegions(), expected);
}

TEST_F(MultiPlaylistTest, ANonCueableItemStopsTheLayoutAfterTheEntriesBeforeIt) {
    auto plain = NewItem<TTestItem>();
    plain->SetTitle("Plain");
    const QString error = ErrorOf([&] {
        fMulti->AddPlaylist(List({Cueable("A", 10), plain, Cueable("C", 10)}), 0, true, 0, 0, 0, nullptr);
    });
    EXPECT_EQ(error, "Item 'Break (Plain)' is not cueable.");
    // Nothing is rolled back: A stays, and C after the failing item is not reached.
    EXPECT_EQ(Titles(fMulti), QStringList{"A"});
}

TEST_F(MultiPlaylistTest, TheCueSheetHasATrackPerWrittenEntry) {
    auto a = Cueable("Intro", 10, 2);
    a->SetArtist("Band");
    a->SetItemType(TPlaylistItemType::pitMusic);
    auto jingle = Cueable("Jingle", 5);
    jingle->SetItemType(TPlaylistItemType::pitJingle);
    auto b = Cueable("Song", 200, 1.5);
    b->SetArtist("Singer");
    b->SetItemType(TPlaylistItemType::pitMusic);
    // Intro ends at 10 and the jingle at 15, so the song's offset is 15 - 1.5 = 13.5. The jingle
    // takes up time although its type keeps it out of the cue sheet.
    fMulti->AddPlaylist(List({a, jingle, b}), 0, true, 0, 0, 0, nullptr);
    // Music too, but placed in region 2, which the cue sheet is not asked for. Track numbers count
    // written entries only, so Song becomes track 02.
    auto other = Cueable("Elsewhere", 10);
    other->SetItemType(TPlaylistItemType::pitMusic);
    fMulti->AddItem(other, 0, true, 2, 0, nullptr);

    TByteSet common;
    common.set(0);
    // Song: its Cue In 1.5 + its offset 13.5 - 3 = 12 s; Intro: 2 + 0 - 3 < 0 gives 0.
    EXPECT_EQ(Lines(fMulti->CreateCueSheet("/tmp/out/Mix.wav", 3, common, {TPlaylistItemType::pitMusic})),
              (QStringList{"FILE \"Mix.wav\" WAVE", "  TRACK 01 AUDIO", "    TITLE \"Intro\"",
                           "    PERFORMER \"Band\"", "    INDEX 01 00:00:00", "  TRACK 02 AUDIO",
                           "    TITLE \"Song\"", "    PERFORMER \"Singer\"", "    INDEX 01 00:12:00"}));
}

TEST_F(MultiPlaylistTest, EntriesRoundTripThroughXMLWithTheirPlaces) {
    fMulti->AddPlaylist(List({Cueable("A", 10), Cueable("B", 10, 2)}), 0, true, 4, 0, 0, nullptr);
    const auto loaded = CreateObject<TMultiPlaylist>(fInstance);
    loaded->LoadFromXML(CreateXMLDocFromXML(fMulti->GetXML(false))->GetDocumentElement());
    EXPECT_EQ(Titles(loaded), (QStringList{"A", "B"}));
    // Offset and region come back as stored: B at 10 - 2 = 8, both entries in region 4.
    EXPECT_EQ(Entries(loaded), (QStringList{"0/4/0", "8/4/0"}));
    EXPECT_TRUE(fMulti->GetXML(false).startsWith("<MultiPlaylist")) << fMulti->GetXML(false).toStdString();
}

} // namespace
