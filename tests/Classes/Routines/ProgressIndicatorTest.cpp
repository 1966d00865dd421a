/*
 * Drives a dummy indicator through a whole run and checks the answers it gives back: a failed step
 * is skipped, and a cancel lasts.
 */
#include "Classes/Routines/ProgressIndicator.h"

#include <gtest/gtest.h>

TEST(DummyProgressIndicator, SkipsFailedStepsAndRemembersACancel) {
    auto indicator = std::make_shared<TDummyProgressIndicator>();
    indicator->StartProgress();
    indicator->SetRateMode(TProgressRateMode::rmBytes);
    // 2^40 does not fit in 32 bits, as a byte count may not.
    indicator->SetMax(1LL << 40);
    indicator->SetPosition(5);
    indicator->StepIt();
    indicator->SetTitle("Import");
    indicator->SetCurrentItem("a.mp3");
    indicator->AddMessage("failed");
    EXPECT_EQ(indicator->SkipRetryAbort("Cannot read a.mp3"), TSkipRetryAbort::srtSkip);
    EXPECT_FALSE(indicator->WasCanceled());

    indicator->Cancel();
    EXPECT_TRUE(indicator->WasCanceled());
    IProgressIndicatorPtr sub = indicator->CreateSubIndicator();
    ASSERT_TRUE(sub);
    EXPECT_NE(sub.get(), indicator.get());
    EXPECT_FALSE(sub->WasCanceled()) << "a sub-indicator starts on its own";
    sub->Cancel();
    EXPECT_TRUE(sub->WasCanceled());
    // The parent is canceled by now, yet another sub-indicator still starts uncanceled.
    EXPECT_FALSE(indicator->CreateSubIndicator()->WasCanceled());
    indicator->StopProgress();
}
