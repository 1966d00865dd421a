/*
 * Checks how playlists are cut into one output per hour slot, and which files an export would name
 * for a range of days and hours. Inputs are built in memory, split by one of the modes, and
 * flattened by Describe into lines of slot and titles, so an expectation shows both where a cut
 * falls and which hour it gets. The export test compares file names and slots only.
 */
#include "DB/Access/BatchPlaylistExport.h"
#include "DB/Access/BatchPlaylistImport.h"
#include "DB/Access/LocalConnectionFixtures.h"

#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <gtest/gtest.h>

namespace {

TDateTime At(int iDay, int iHour, int iMinute = 0) {
    return EncodeDateTime(QDate(2026, 3, iDay), QTime(iHour, iMinute));
}

// The duration is in seconds, so the default is one hour. Modes that cut by title need iText as
// well.
TBatchPlaylistSplit Split(TPlaylistSplitMode iMode, double iDuration = 3600,
                          const QString& iText = QString()) {
    TBatchPlaylistSplit result;
    result.Mode = iMode;
    result.SplitDuration = iDuration;
    result.SplitText = iText;
    return result;
}

QString SlotText(TDateTime iSlot) {
    return DateTimeToQDateTime(iSlot).toString("dd HH:mm");
}

// The test framework builds a new fixture for each test, so every test gets its own instance,
// released in TearDown.
class BatchPlaylistTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseInstance(fInstance); }

    IPlaylistItemPtr Item(const QString& iTitle, double iDuration = 600) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetFilename("/music/" + iTitle + ".mp3");
        item->SetDuration(iDuration);
        return item;
    }
    IPlaylistPtr Playlist(const std::vector<IPlaylistItemPtr>& iItems) {
        auto playlist = CreateObject<TPlaylist>(fInstance);
        for (const IPlaylistItemPtr& item : iItems)
            playlist->Add(item);
        return playlist;
    }
    // Each output as "dd HH:mm: title title ...".
    static QStringList Describe(const std::vector<TOutputPlaylistInfo>& iOutputs) {
        QStringList result;
        for (const TOutputPlaylistInfo& output : iOutputs) {
            QStringList titles;
            for (int i = 0; i < output.Playlist->GetCount(); ++i)
                titles << output.Playlist->GetItem(i)->GetTitle();
            // Checked for every output on the way: the playlist's own base time must equal its
            // slot. EXPECT is needed here because ASSERT cannot be used in a function that returns
            // a value.
            EXPECT_EQ(output.Playlist->GetBaseTime(), output.Slot);
            result << SlotText(output.Slot) + ": " + titles.join(' ');
        }
        return result;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeDBItemInstance();
};

TEST_F(BatchPlaylistTest, DontSplitGivesOneHourPerInputAcrossMidnight) {
    const std::vector<IPlaylistPtr> inputs = {Playlist({Item("a"), Item("b")}), Playlist({Item("c")}),
                                              Playlist({Item("d")})};
    // Three inputs from 22:00 take 22:00, 23:00 and 00:00 of the next day, whatever their real
    // length.
    const auto outputs = SplitBatchPlaylists(fInstance, inputs, At(5, 22), Split(TPlaylistSplitMode::smNone));
    EXPECT_EQ(Describe(outputs), QStringList({"05 22:00: a b", "05 23:00: c", "06 00:00: d"}));
    // Compares the object pointers, not the contents.
    EXPECT_NE(outputs[0].Playlist->GetItem(0), inputs[0]->GetItem(0)) << "outputs hold copies";
}

TEST_F(BatchPlaylistTest, EachModeCutsWhereItsRuleSays) {
    // Items of 25 minutes: an hour is full after three; the rule carries across inputs.
    const std::vector<IPlaylistPtr> longItems = {Playlist({Item("1", 1500), Item("2", 1500)}),
                                                 Playlist({Item("3", 1500), Item("4", 1500)})};
    // Two items make 3000 seconds, still under 3600, so a third is added and the hour closes at
    // 4500. Item 3 comes from the second input, yet joins the first output.
    EXPECT_EQ(Describe(SplitBatchPlaylists(fInstance, longItems, At(5, 10),
                                           Split(TPlaylistSplitMode::smDuration, 3600))),
              QStringList({"05 10:00: 1 2 3", "05 11:00: 4"}));

    const std::vector<IPlaylistPtr> titled = {
        Playlist({Item("Intro"), Item("News at ten"), Item("Song"), Item("NEWS"), Item("Weather")})};
    // The text matches regardless of case and as part of a title, so both "News at ten" and "NEWS"
    // open a new hour. The matching item goes into the new output.
    EXPECT_EQ(Describe(SplitBatchPlaylists(fInstance, titled, At(5, 10),
                                           Split(TPlaylistSplitMode::smTitle, 0, "news"))),
              QStringList({"05 10:00: Intro", "05 11:00: News at ten Song", "05 12:00: NEWS Weather"}));
    // Only the title that equals the text cuts here, so "News at ten" stays in the first hour.
    EXPECT_EQ(Describe(SplitBatchPlaylists(fInstance, titled, At(5, 10),
                                           Split(TPlaylistSplitMode::smExactTitle, 0, "NEWS"))),
              QStringList({"05 10:00: Intro News at ten Song", "05 11:00: NEWS Weather"}));

    EXPECT_TRUE(
        SplitBatchPlaylists(fInstance, titled, At(5, 10), Split(TPlaylistSplitMode::smAutomatic)).empty());
    // A title split without a text throws, while the automatic mode above just returns no outputs.
    EXPECT_THROW(SplitBatchPlaylists(fInstance, titled, At(5, 10), Split(TPlaylistSplitMode::smTitle)),
                 EMessage);
}

TEST_F(BatchPlaylistTest, AFixedTimeOnTheHourOpensThatHourAndIsDropped) {
    const IPlaylistItemPtr onTheHour = Item("fourteen");
    onTheHour->SetTiming(TTiming::timHard);
    // Fixed times are stored as fractions of a day, hence the conversion from seconds.
    onTheHour->SetFixTime(SecondsToDays(14 * 3600));
    const IPlaylistItemPtr halfPast = Item("halfpast");
    halfPast->SetTiming(TTiming::timSoft);
    halfPast->SetFixTime(SecondsToDays(14.5 * 3600));
    const auto outputs = SplitBatchPlaylists(fInstance, {Playlist({Item("first"), onTheHour, halfPast})},
                                             At(5, 10), Split(TPlaylistSplitMode::smFixedTime));
    // The item fixed at 14:00 moves the slot straight from 10:00 to 14:00, with no outputs for the
    // hours between. The one at 14:30 is not on the hour, so it causes no cut and keeps its
    // timing.
    EXPECT_EQ(Describe(outputs), QStringList({"05 10:00: first", "05 14:00: fourteen halfpast"}));
    const IPlaylistItemPtr stored = outputs[1].Playlist->GetItem(0);
    // The slot now carries the start time, so the copy is reset to normal timing with no fixed
    // time.
    EXPECT_EQ(stored->GetTiming(), TTiming::timNormal);
    EXPECT_EQ(stored->GetFixTime(), 0);
    EXPECT_EQ(outputs[1].Playlist->GetItem(1)->GetTiming(), TTiming::timSoft);
    EXPECT_EQ(onTheHour->GetTiming(), TTiming::timHard) << "the input is left as it was";
}

TEST_F(BatchPlaylistTest, AnExportNamesOneFilePerTickedHourOfTheDays) {
    // Three days with two hours each give six files, ordered by day and then hour. The last day
    // counts in full: its end is given as midnight, yet 06 and 07 of that day are included.
    const auto files = BatchExportFiles(fInstance, "/out", "%Y-%M-%D-%h", ".m3u", At(5, 0), At(7, 0), {6, 7});
    QStringList names;
    for (const TBatchExportFile& file : files)
        names << file.Filename;
    EXPECT_EQ(names,
              QStringList({"/out/2026-03-05-06.m3u", "/out/2026-03-05-07.m3u", "/out/2026-03-06-06.m3u",
                           "/out/2026-03-06-07.m3u", "/out/2026-03-07-06.m3u", "/out/2026-03-07-07.m3u"}));
    EXPECT_EQ(files[5].Slot, At(7, 7));
    // A range that ends before it starts gives an empty list, whereas a missing folder or an empty
    // set of hours throws.
    EXPECT_TRUE(BatchExportFiles(fInstance, "/out", "%h", ".m3u", At(7, 0), At(5, 0), {6}).empty());
    EXPECT_THROW(BatchExportFiles(fInstance, "", "%h", ".m3u", At(5, 0), At(5, 0), {6}), EMessage);
    EXPECT_THROW(BatchExportFiles(fInstance, "/out", "%h", ".m3u", At(5, 0), At(5, 0), {}), EMessage);
}

} // namespace
