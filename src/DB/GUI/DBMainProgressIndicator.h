#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Routines/ProgressIndicator.h"

#include <QPointer>

#include <functional>

class QLabel;
class QProgressBar;

// The database window's progress, shown in its status bar: a bar that 64-bit counts are
// scaled into, and the status text, which the current step replaces while it runs.
class TDBMainProgressIndicator : public IProgressIndicator {
public:
    TDBMainProgressIndicator(IInstanceDataPtr iInstance, QProgressBar* iBar, QLabel* iStatus);

    // The text that stands when no operation runs.
    void SetStatusText(const QString& iValue);
    const QString& GetStatusText() const { return fStatusText; }
    std::int64_t GetFactor() const { return fFactor; }

    void StartProgress() override;
    void StopProgress() override;
    void SetRateMode(TProgressRateMode) override {}
    // The bar's range is an int: larger counts are divided by a factor that brings them
    // into it.
    void SetMax(std::int64_t iValue) override;
    void SetPosition(std::int64_t iValue) override;
    void StepIt() override;
    void SetTitle(const QString& iValue) override;
    void SetCurrentItem(const QString& iValue) override;
    void AddMessage(const QString&) override {}
    TSkipRetryAbort SkipRetryAbort(const QString& iMessage) override;
    void Cancel() override { fCanceled = true; }
    bool WasCanceled() override { return fCanceled; }
    IProgressIndicatorPtr CreateSubIndicator() override;

private:
    void ProcessEvents();

    IInstanceDataPtr fInstance;
    QPointer<QProgressBar> fBar;
    QPointer<QLabel> fStatus;
    QString fStatusText;
    bool fCanceled = false;
    std::int64_t fPosition = 0;
    std::int64_t fFactor = 1;
};
