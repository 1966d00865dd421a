/*
 * Checks the cue editor settings page: the captions and defaults of its three tabs, then how
 * ticked rows turn into configuration text and back. Favorite markers are kept together in one key
 * as a set written as text, while the other options have an on/off key each. The tests store
 * values, open the page, compare the ticked rows by number, tick others and save. The results are
 * also read through the ReadCueEditor functions, so page and readers have to agree on keys and
 * format.
 */
#include "GUI/Settings/GUI/CueEditorConfigPageForm.h"

#include "GUI/Editors/CueEditorSettings.h"
#include "GUI/Settings/ConfigPageFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

namespace {

using CueEditorConfigPageFormTest = ConfigPageFixture<TCueEditorConfigPageForm>;

// Gives the captions in row order, which the row numbers in the tests depend on.
QStringList Texts(const QListWidget* iList) {
    QStringList texts;
    for (int i = 0; i < iList->count(); ++i)
        texts << iList->item(i)->text();
    return texts;
}

// Returns row numbers in ascending order, so expected lists have to be written in that order too.
QList<int> Ticked(const QListWidget* iList) {
    QList<int> rows;
    for (int i = 0; i < iList->count(); ++i)
        if (iList->item(i)->checkState() == Qt::Checked)
            rows << i;
    return rows;
}

// Sets the whole list: rows that are not named are unticked, whatever they were before. Tick(list,
// {3, 6}) therefore leaves exactly 3 and 6 ticked.
void Tick(QListWidget* iList, const QList<int>& iRows) {
    for (int i = 0; i < iList->count(); ++i)
        iList->item(i)->setCheckState(iRows.contains(i) ? Qt::Checked : Qt::Unchecked);
}

TEST_F(CueEditorConfigPageFormTest, ThePageShowsTheMarkersOptionsAndWaveformOptionsWithTheirDefaults) {
    TCueEditorConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "GUI\\Cue Editor");
    ASSERT_EQ(page.GetPages()->count(), 3);
    EXPECT_EQ(page.GetPages()->tabText(0), "Favorites");
    EXPECT_EQ(page.GetPages()->tabText(1), "Options");
    EXPECT_EQ(page.GetPages()->tabText(2), "Waveform");
    EXPECT_NE(FindChildWithText<QLabel>(
                  &page, "Favorite cue marker types are displayed on a separate page in the "
                         "Cue Editor for easier access. Deselect all to disable this feature."),
              nullptr);
    EXPECT_EQ(
        Texts(page.GetFavoritesList()),
        QStringList({"Cue In", "Fade In", "Ramp 1", "Ramp 2", "Ramp 3", "Hook In", "Hook Fade", "Hook Out",
                     "Loop In", "Loop Out", "Outro", "Start Next", "Fade Out", "Cue Out", "Anchor"}));
    EXPECT_TRUE(Ticked(page.GetFavoritesList()).isEmpty());
    EXPECT_EQ(Texts(page.GetOptionsList()), QStringList({"Use \"stutter\" mode while cueing"}));
    EXPECT_TRUE(Ticked(page.GetOptionsList()).isEmpty());
    EXPECT_EQ(Texts(page.GetWaveformList()),
              QStringList({"Live update", "Show current position as line",
                           "Show segment before current position using a different color", "Show cue markers",
                           "Show cue marker labels", "Show cue marker position",
                           "Immediately test cue markers after modification", "Show fade envelope",
                           "Show volume envelope", "Show timeline", "Show scrollbar", "Mouse navigation"}));
    // Rows 0, 2 and 6 are off by default: live update, the different color and the immediate test
    // of markers.
    EXPECT_EQ(Ticked(page.GetWaveformList()), QList<int>({1, 3, 4, 5, 7, 8, 9, 10, 11}));
}

TEST_F(CueEditorConfigPageFormTest, FavoriteMarkersAreStoredAsSetText) {
    // One round trip: Stored is the text in the configuration, Shown the rows it ticks, Ticked the
    // rows set afterwards and Written the text expected after saving.
    struct TCase {
        const char* Stored;
        QList<int> Shown;
        QList<int> Ticked;
        const char* Written;
    };
    QList<int> all;
    // The 15 is the number of marker types on the favorites tab and has to grow with it.
    for (int i = 0; i < 15; ++i)
        all << i;
    // An empty selection is written as "-" and a full one as "All". The last case shows that
    // blanks after a comma are accepted and an unknown name is skipped: "CueIn,
    // FadeOut,Nonsense,CueOut" ticks rows 0, 12 and 13. Names are written without blanks, so rows
    // 13 and 14 become "CueOut,Anchor".
    const TCase cases[] = {
        {"", {}, {}, "-"},
        {"All", all, all, "All"},
        {"-", {}, {0, 12}, "CueIn,FadeOut"},
        {"CueIn, FadeOut,Nonsense,CueOut", {0, 12, 13}, {13, 14}, "CueOut,Anchor"},
    };
    for (const TCase& c : cases) {
        // The text has to be stored before the page is opened, as the ticks are compared right
        // after that. It also replaces what the previous case saved.
        fConfig->Set("gui", "CueEditor", "FavoriteMarkers", c.Stored);
        TCueEditorConfigPageForm& page = OpenPage();
        EXPECT_EQ(Ticked(page.GetFavoritesList()), c.Shown) << c.Stored;
        Tick(page.GetFavoritesList(), c.Ticked);
        page.SavePermanently();
        EXPECT_EQ(Stored("gui", "CueEditor", "FavoriteMarkers"), c.Written) << c.Stored;
        // The cue editors read back what was ticked.
        EXPECT_EQ(ReadCueEditorFavoriteMarkers(*fConfig).Bits(),
                  TEnum<TCuePositionType>::SetFromText(c.Written, {}).Bits());
    }
}

TEST_F(CueEditorConfigPageFormTest, TheOptionAndTheWaveformOptionsRoundTripAsOnOffKeys) {
    fConfig->Set("gui", "CueEditor", "WaveformCueData", "off");
    fConfig->Set("gui", "CueEditor", "WaveformLiveUpdate", "on");
    fConfig->Set("gui", "CueEditor", "WaveformVisible", "off");
    TCueEditorConfigPageForm& page = OpenPage();
    // Compared with the defaults, row 0 has come in and row 3 has gone. WaveformVisible changes no
    // row because the page does not list it.
    EXPECT_EQ(Ticked(page.GetWaveformList()), QList<int>({0, 1, 4, 5, 7, 8, 9, 10, 11}));
    Tick(page.GetOptionsList(), {0});
    Tick(page.GetWaveformList(), {3, 6});
    page.SavePermanently();
    EXPECT_EQ(Stored("gui", "CueEditor", "Stutter"), "on");
    // The first twelve entries follow the rows of the waveform list, so ticking 3 and 6 turns on
    // WaveformCueData and WaveformCueDataTest and writes "off" for the other ten.
    const std::pair<const char*, const char*> written[] = {
        {"WaveformLiveUpdate", "off"},
        {"WaveformCurrentPositionLine", "off"},
        {"WaveformCurrentPositionColor", "off"},
        {"WaveformCueData", "on"},
        {"WaveformCueDataLabel", "off"},
        {"WaveformCueDataPosition", "off"},
        {"WaveformCueDataTest", "on"},
        {"WaveformFadeEnvelope", "off"},
        {"WaveformVolumeEnvelope", "off"},
        {"WaveformTimeline", "off"},
        {"WaveformScrollbar", "off"},
        {"WaveformMouseNavigation", "off"},
        // The options the page does not show keep what they were.
        {"WaveformVisible", "off"},
        {"WaveformTitles", "absent"},
        {"WaveformReadOnly", "absent"}};
    for (const auto& [key, value] : written)
        EXPECT_EQ(Stored("gui", "CueEditor", key), value) << key;
    EXPECT_TRUE(ReadCueEditorOptions(*fConfig).Contains(TCueEditorOption::ceoStutter));
    // The reader must map the keys to the same options as the page, so two that are on and one
    // that is off are checked.
    const TWaveformOptions read = ReadCueEditorWaveformOptions(*fConfig);
    EXPECT_TRUE(read.Contains(TWaveformOption::woCueData));
    EXPECT_TRUE(read.Contains(TWaveformOption::woCueDataTest));
    EXPECT_FALSE(read.Contains(TWaveformOption::woTimeline));

    // A second page shows what the first one stored.
    TCueEditorConfigPageForm& again = OpenPage();
    EXPECT_EQ(Ticked(again.GetOptionsList()), QList<int>({0}));
    EXPECT_EQ(Ticked(again.GetWaveformList()), QList<int>({3, 6}));
}

} // namespace
