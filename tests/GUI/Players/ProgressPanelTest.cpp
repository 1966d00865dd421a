/*
 * Runs the progress panel against an engine double to check which settings it takes up and when it
 * hides itself. Each test writes its settings to the shared configuration before it builds the
 * panel that should pick them up. The tests of hiding then call TimerStep by hand and read the
 * widget's hidden flag and its painted image.
 */
#include "GUI/Players/ProgressPanel.h"

#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainFormFixtures.h"

#include <gtest/gtest.h>

namespace {

class ProgressPanelTest : public testing::Test {
protected:
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    TShutdownJournal fJournal;
    std::shared_ptr<TEngineDouble> fEngine = CreateObject<TEngineDouble>(fInstance, fJournal);
    std::unique_ptr<QWidget> fOwner = std::make_unique<QWidget>();
    // Created by Panel() with fOwner as its parent, so it goes when fOwner is reset and is not
    // deleted here.
    TProgressPanel* fPanel = nullptr;

    void SetUp() override { fEngine->AddPlaylists(1, 2); }
    void TearDown() override {
        // The owner goes first: it takes the panel along while the engine and the instance still
        // exist.
        fOwner.reset();
        fEngine.reset();
        ReleaseInstance(fInstance);
    }
    // Builds the panel on the first call and returns the same one later, so options must be
    // written before that call.
    TProgressPanel& Panel() {
        if (!fPanel) {
            fPanel = new TProgressPanel(fOwner.get(), fEngine, fInstance);
            fPanel->resize(400, TProgressPanel::cHeight);
            fOwner->resize(400, 100);
            // Qt shows a child that was not hidden explicitly together with its parent, so
            // isHidden() afterwards tells what the panel itself chose.
            fOwner->show();
        }
        return *fPanel;
    }
    void Option(const char* iKey, bool iOn) {
        fConfig->WriteOnOff(QStringLiteral("gui"), TProgressPanel::cSection, QString::fromLatin1(iKey), iOn);
    }
};

TEST_F(ProgressPanelTest, TheSettingsAndTheirDefaults) {
    const struct {
        QString Interval;
        int Expected;
    } cases[] = {
        {QString(), 100}, {QStringLiteral("250"), 250}, {QStringLiteral("0"), 1}, {QStringLiteral("-5"), 1}};
    for (const auto& test : cases) {
        // An empty string leaves the key unwritten. That tests the default of 100 only as the
        // first row, since later rows leave their value in fConfig. Values below 1 are raised to
        // 1, as with 0 and -5.
        if (!test.Interval.isEmpty())
            fConfig->Set(QStringLiteral("gui"), TProgressPanel::cSection, QStringLiteral("UpdateInterval"),
                         test.Interval);
        TProgressPanel panel(nullptr, fEngine, fInstance);
        EXPECT_EQ(panel.GetUpdateInterval(), test.Expected) << test.Interval.toStdString();
        EXPECT_EQ(panel.height(), TProgressPanel::cHeight);
    }
    TProgressPanel defaults(nullptr, fEngine, fInstance);
    EXPECT_EQ(defaults.GetOptions(),
              (TProgressBarOptions{TProgressBarOption::pboRamp, TProgressBarOption::pboSplit}));
    fConfig->WriteColor(cSkinCategory, TProgressPanel::cSection, QStringLiteral("ProgressBarIdleColor"),
                        0x123456);
    TProgressPanel skinned(nullptr, fEngine, fInstance);
    EXPECT_EQ(skinned.GetColors().Idle, TColor(0x123456));
}

TEST_F(ProgressPanelTest, AutoHideShowsTheBarWhileAPlayerIsActive) {
    Option("AutoHide", true);
    fConfig->WriteColor(cSkinCategory, TProgressPanel::cSection, QStringLiteral("ProgressBarIdleColor"),
                        0x0000FF);
    TProgressPanel& panel = Panel();
    panel.TimerStep();
    EXPECT_TRUE(panel.isHidden());

    // The second player is used, so the bar must come back for a player other than the first.
    const auto& control = fEngine->fControls[0];
    auto source = CreateObject<TViewSource>(fInstance, 30);
    control->fPlayers[1]->Set(TPlayerState::psPlaying, control->AddSong("Song", "Singer", 600), false,
                              source);
    panel.TimerStep();
    EXPECT_FALSE(panel.isHidden());
    // The bar of a playing item is not the idle fill.
    EXPECT_NE(panel.GetImage().pixelColor(200, 16), ColorOfTColor(0x0000FF));

    control->fPlayers[1]->Set(TPlayerState::psStopped, nullptr);
    panel.TimerStep();
    EXPECT_TRUE(panel.isHidden());
}

TEST_F(ProgressPanelTest, WithoutAutoHideTheIdleBarStays) {
    fConfig->WriteColor(cSkinCategory, TProgressPanel::cSection, QStringLiteral("ProgressBarIdleColor"),
                        0x0000FF);
    TProgressPanel& panel = Panel();
    panel.TimerStep();
    EXPECT_FALSE(panel.isHidden());
    // The panel is 400 pixels wide, so x 200 samples its middle.
    EXPECT_EQ(panel.GetImage().pixelColor(200, 16), ColorOfTColor(0x0000FF));
}

} // namespace
