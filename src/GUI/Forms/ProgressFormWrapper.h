#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Routines/ProgressIndicator.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class QWidget;
class TProgressForm;

// The progress of a long operation in a progress window. Any thread may report through it:
// on the GUI thread each report updates the window at once and then lets the GUI handle
// what is pending, so that Cancel works while the operation runs there (only the progress
// window takes input meanwhile, and a report made while that runs does not let it run
// again); from another thread the reports go to the GUI thread and the operation never
// waits for the GUI, except for the Skip/Retry/Abort question and for a new sub-indicator.
//
// When the last reference goes, a window that closes by itself, or was cancelled, goes
// with it; any other stays open for reading, with its button captioned "Close".
class TProgressFormWrapper : public IProgressIndicator {
public:
    TProgressFormWrapper(const IInstanceDataPtr& iInstance, bool iAutoClose);
    TProgressFormWrapper(const IInstanceDataPtr& iInstance, const QString& iTitle, std::int64_t iMax,
                         bool iAutoClose);
    ~TProgressFormWrapper() override;
    TProgressFormWrapper(const TProgressFormWrapper&) = delete;
    TProgressFormWrapper& operator=(const TProgressFormWrapper&) = delete;

    void StartProgress() override {}
    void StopProgress() override;
    void SetRateMode(TProgressRateMode iValue) override;
    void SetMax(std::int64_t iValue) override;
    void SetPosition(std::int64_t iValue) override;
    void StepIt() override;
    void SetTitle(const QString& iValue) override;
    void SetCurrentItem(const QString& iValue) override;
    void AddMessage(const QString& iValue) override;
    // "Skip", "Retry" or "Abort" for the failed step, asked with the message titled "Error".
    TSkipRetryAbort SkipRetryAbort(const QString& iMessage) override;
    void Cancel() override;
    bool WasCanceled() override;
    // A window of its own that closes by itself, placed 8 pixels below this one and 64 to
    // the right of its left edge.
    IProgressIndicatorPtr CreateSubIndicator() override;

    // The window, while it exists; for the GUI thread only.
    TProgressForm* GetForm() const;

private:
    // Runs iWork on the window on the GUI thread: at once when called there (and then lets
    // the GUI handle what is pending), later when called from another thread.
    void OnForm(std::function<void(TProgressForm&)> iWork);

    IInstanceDataPtr fInstance;
    bool fAutoClose;
    QPointer<TProgressForm> fForm;
    // Lives on the GUI thread until the calls queued before the wrapper went have run.
    QObject* fCallReceiver = nullptr;
    std::shared_ptr<std::atomic<bool>> fCanceled;
    // The position as the reporting thread sees it, so that StepIt counts every step.
    std::atomic<std::int64_t> fPosition{0};
};

// Lets the GUI thread handle its pending events while an operation runs on it, with only
// iWindow (and the dialogs it opens) taking input; does nothing when called from within
// another such call or on another thread.
void ProcessPendingEvents(QWidget* iWindow);
