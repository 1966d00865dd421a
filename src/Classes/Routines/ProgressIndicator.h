#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Interface.h"

#include <QString>

#include <atomic>
#include <cstdint>

// How progress is shown.
ONDALIS_ENUM(TProgressRateMode, "rm", (rmNone, rmNormal, rmPercent, rmNumber, rmBytes), ())

// The answer to a failed step.
ONDALIS_ENUM(TSkipRetryAbort, "srt", (srtSkip, srtRetry, srtAbort), ())

class IProgressIndicator;
using IProgressIndicatorPtr = std::shared_ptr<IProgressIndicator>;

// What long operations (imports, exports, mixdowns, database jobs) report their progress
// through.
class IProgressIndicator : public virtual IInterface {
public:
    virtual void StartProgress() = 0;
    virtual void StopProgress() = 0;
    virtual void SetRateMode(TProgressRateMode iValue) = 0;
    virtual void SetMax(std::int64_t iValue) = 0;
    virtual void SetPosition(std::int64_t iValue) = 0;
    virtual void StepIt() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual void SetCurrentItem(const QString& iValue) = 0;
    virtual void AddMessage(const QString& iValue) = 0;
    // Asks what to do after a failed step.
    virtual TSkipRetryAbort SkipRetryAbort(const QString& iMessage) = 0;
    virtual void Cancel() = 0;
    virtual bool WasCanceled() = 0;
    // An indicator for a nested operation.
    virtual IProgressIndicatorPtr CreateSubIndicator() = 0;
};

// For callers that show no progress: shows nothing, skips every failed step and only
// remembers a cancel.
class TDummyProgressIndicator : public IProgressIndicator {
public:
    void StartProgress() override {}
    void StopProgress() override {}
    void SetRateMode(TProgressRateMode) override {}
    void SetMax(std::int64_t) override {}
    void SetPosition(std::int64_t) override {}
    void StepIt() override {}
    void SetTitle(const QString&) override {}
    void SetCurrentItem(const QString&) override {}
    void AddMessage(const QString&) override {}
    TSkipRetryAbort SkipRetryAbort(const QString&) override { return TSkipRetryAbort::srtSkip; }
    void Cancel() override { fWasCanceled = true; }
    bool WasCanceled() override { return fWasCanceled; }
    // A new, independent indicator: cancelling this one does not cancel it.
    IProgressIndicatorPtr CreateSubIndicator() override {
        return std::make_shared<TDummyProgressIndicator>();
    }

private:
    // Cancelled from one thread, asked from the one doing the work.
    std::atomic<bool> fWasCanceled{false};
};
