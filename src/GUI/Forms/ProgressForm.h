#pragma once

#include "Classes/Routines/ProgressIndicator.h"
#include "GUI/Forms/BaseInstanceForm.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The unit in which byte counts are shown: bytes below 1024, kB below 1048576, else MB with
// one decimal.
struct TByteUnit {
    QString Unit;
    std::int64_t Factor = 1;
    int Decimals = 0;
};
TByteUnit ByteUnitOf(std::int64_t iValue);

// The rate line of a progress: what it shows for a mode, a position against the maximum and
// the rate measured at the last tick (units per second, -1 before the first tick).
QString ProgressRateText(TProgressRateMode iMode, std::int64_t iPosition, std::int64_t iMax,
                         std::int64_t iRate);

// The small window of a long operation: a progress bar, a line with the current item, a line
// with the rate (done, rate, remaining time), a list of messages and a Cancel button. Made
// and used by TProgressFormWrapper, on the GUI thread.
class TProgressForm : public TBaseInstanceForm {
    ONDALIS_FORM(TProgressForm, TBaseInstanceForm)
public:
    TProgressForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    void SetMax(std::int64_t iValue);
    void SetPosition(std::int64_t iValue);
    std::int64_t GetPosition() const { return fPosition; }
    void SetRateMode(TProgressRateMode iValue);
    void SetCurrentItem(const QString& iValue);
    void AddMessage(const QString& iValue);
    // What the timer does every second: measures the rate since the last tick.
    void RateTick();

    // Shared with the wrapper, which any thread may ask.
    const std::shared_ptr<std::atomic<bool>>& CanceledFlag() const { return fCanceled; }
    bool IsCanceled() const { return fCanceled->load(); }
    // The owner has finished: the window stays for reading, and its button closes it.
    void Abandon();
    bool IsAbandoned() const { return fAbandoned; }

    QString GetRateText() const;
    QString GetCurrentItemText() const;
    QStringList GetMessages() const;
    QPushButton* GetCancelButton() const { return btnCancel; }
    QProgressBar* GetProgressBar() const { return pbProgress; }

protected:
    void closeEvent(QCloseEvent* iEvent) override;

private:
    void CancelPressed();
    void UpdateRate();

    QPlainTextEdit* memMessages;
    QLabel* pnlItem;
    QProgressBar* pbProgress;
    QLabel* pnlRate;
    QPushButton* btnCancel;
    QTimer* timRate;

    std::shared_ptr<std::atomic<bool>> fCanceled = std::make_shared<std::atomic<bool>>(false);
    bool fAbandoned = false;
    TProgressRateMode fRateMode = TProgressRateMode::rmNone;
    std::int64_t fFactor = 1;
    std::int64_t fMax = 0;
    std::int64_t fPosition = 0;
    std::int64_t fLastTickPosition = 0;
    std::int64_t fCurrentRate = -1;
};
