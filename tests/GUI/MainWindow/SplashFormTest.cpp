/*
 * Checks which log entries the splash window shows as its status, and how it goes away. Tests
 * write to the instance's logger, open the splash and compare its status text. The logger works
 * through entries in the background, so tests either wait for the entry count or rely on the
 * splash to catch up.
 */
#include "GUI/MainWindow/SplashForm.h"

#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "GUI/GUITestSupport.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class SplashFormTest : public testing::Test {
protected:
    // The splash can delete itself by its timer; the QPointer is null then, which prevents a
    // second delete.
    void TearDown() override {
        if (fSplash)
            delete fSplash.data();
        ReleaseInstance(fInstance);
    }
    bool Logged(int iCount) {
        return ProcessEventsUntil([&] { return fInstance->GetLogger()->GetEntries()->GetCount() >= iCount; });
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    QPointer<TSplashForm> fSplash;
};

TEST_F(SplashFormTest, StartsWithTheNewestStatusAndFollowsLaterOnes) {
    const ILoggerPtr logger = fInstance->GetLogger();
    logger->SystemLog(TLogCategory::lcStatus, "Loading modules");
    logger->SystemLog(TLogCategory::lcStatus, "Opening audio devices");
    logger->SystemLog(TLogCategory::lcInfo, "not a status");
    // With all three entries in, the newest is no status, so the splash has to look past it.
    ASSERT_TRUE(Logged(3));

    fSplash = TSplashForm::Splash(fInstance);
    ASSERT_TRUE(fSplash);
    EXPECT_TRUE(fSplash->isVisible());
    EXPECT_EQ(fSplash->size(), QSize(404, 348));
    EXPECT_TRUE(fSplash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(fSplash->GetVersionText().startsWith("Version "));
    EXPECT_EQ(fSplash->GetStatus(), "Opening audio devices");

    logger->SystemLog(TLogCategory::lcWarning, "a warning is no status");
    logger->SystemLog(TLogCategory::lcStatus, "Connecting databases");
    EXPECT_TRUE(ProcessEventsUntil([&] { return fSplash->GetStatus() == "Connecting databases"; }));
    // Three entries from before the splash and two after it make five; the status is checked again
    // once all are in.
    EXPECT_TRUE(Logged(5));
    EXPECT_EQ(fSplash->GetStatus(), "Connecting databases");
}

TEST_F(SplashFormTest, AStatusReportedJustBeforeTheSplashIsTheOneItShows) {
    const ILoggerPtr logger = fInstance->GetLogger();
    // The logger is still working through these when the splash comes up.
    for (int i = 1; i <= 500; ++i)
        logger->SystemLog(TLogCategory::lcStatus, QString("Step %1").arg(i));
    fSplash = TSplashForm::Splash(fInstance);
    ASSERT_TRUE(fSplash);
    // No events are processed and nothing is waited for after the 500th entry, so the splash must
    // have the newest status by the time Splash returns.
    EXPECT_EQ(fSplash->GetStatus(), "Step 500");
}

TEST_F(SplashFormTest, WithoutAStatusItSaysInitializingAndGoesByItself) {
    fSplash = TSplashForm::Splash(fInstance);
    ASSERT_TRUE(fSplash);
    EXPECT_EQ(fSplash->GetStatus(), "Initializing...");
    EXPECT_TRUE(fSplash->GetCloseTimer().isActive());
    EXPECT_EQ(fSplash->GetCloseTimer().interval(), 3000);
    EXPECT_FALSE(fSplash->testAttribute(Qt::WA_QuitOnClose)) << "its going must not end the application";
    // Null means the splash was destroyed, not just hidden, without any call from the test.
    EXPECT_TRUE(ProcessEventsUntil([&] { return fSplash.isNull(); }));
}

} // namespace
