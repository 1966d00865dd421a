/*
 * Shows the progress of long operations in a bar and a status label, either of which may be null.
 * SetStatusText sets the resting text: it is remembered while the bar is visible, and StopProgress
 * puts it back over whatever SetTitle and SetCurrentItem wrote meanwhile. SetMax fixes the factor
 * by which SetPosition divides, so it comes first in a run. Setting a title or an item also
 * processes events, so user input can arrive in the middle of an operation.
 */
#include "DB/GUI/DBMainProgressIndicator.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressFormWrapper.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include <limits>

TDBMainProgressIndicator::TDBMainProgressIndicator(IInstanceDataPtr iInstance, QProgressBar* iBar,
                                                   QLabel* iStatus)
    : fInstance(std::move(iInstance)), fBar(iBar), fStatus(iStatus) {}

void TDBMainProgressIndicator::SetStatusText(const QString& iValue) {
    fStatusText = iValue;
    if (fStatus && (!fBar || !fBar->isVisible()))
        fStatus->setText(iValue);
}

void TDBMainProgressIndicator::StartProgress() {
    fPosition = 0;
    if (fBar) {
        fBar->setValue(0);
        fBar->setVisible(true);
    }
}

void TDBMainProgressIndicator::StopProgress() {
    fCanceled = false;
    if (fBar)
        fBar->setVisible(false);
    if (fStatus)
        fStatus->setText(fStatusText);
}

void TDBMainProgressIndicator::SetMax(std::int64_t iValue) {
    constexpr std::int64_t cIntMax = std::numeric_limits<int>::max();
    // The bar counts in int, so larger ranges are scaled down. A maximum of 5000000000 gives
    // 5000000000 / 2147483647 + 1 = 3 and a bar maximum of 1666666666. The factor is at least 1,
    // so SetPosition can divide by it.
    fFactor = std::max<std::int64_t>(iValue, 0) / cIntMax + 1;
    if (fBar) {
        fBar->setMinimum(0);
        fBar->setMaximum(int(std::max<std::int64_t>(iValue, 0) / fFactor));
    }
}

void TDBMainProgressIndicator::SetPosition(std::int64_t iValue) {
    fPosition = iValue;
    if (fBar)
        fBar->setValue(int(std::clamp<std::int64_t>(iValue / fFactor, 0, fBar->maximum())));
}

void TDBMainProgressIndicator::StepIt() {
    SetPosition(fPosition + 1);
}

void TDBMainProgressIndicator::SetTitle(const QString& iValue) {
    if (fStatus)
        fStatus->setText(iValue);
    ProcessEvents();
}

void TDBMainProgressIndicator::SetCurrentItem(const QString& iValue) {
    if (fStatus)
        fStatus->setText(QStringLiteral("(%1/%2) %3")
                             .arg(fBar ? fBar->value() : 0)
                             .arg(fBar ? fBar->maximum() : 0)
                             .arg(iValue));
    ProcessEvents();
}

TSkipRetryAbort TDBMainProgressIndicator::SkipRetryAbort(const QString& iMessage) {
    const int pressed = MessageDlgEx(iMessage, TMsgDlgType::mtError, Translate("Error"), 2, 1,
                                     {Translate("Skip"), Translate("Retry"), Translate("Abort")});
    switch (pressed) {
    case 0:
        return TSkipRetryAbort::srtSkip;
    case 1:
        return TSkipRetryAbort::srtRetry;
    // Any result other than Skip or Retry ends the operation.
    default:
        return TSkipRetryAbort::srtAbort;
    }
}

IProgressIndicatorPtr TDBMainProgressIndicator::CreateSubIndicator() {
    return std::make_shared<TProgressFormWrapper>(fInstance, true);
}

void TDBMainProgressIndicator::ProcessEvents() {
    // Lets a long operation on the GUI thread repaint and take a cancel.
    QApplication::processEvents();
}
