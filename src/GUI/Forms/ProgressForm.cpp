/*
 * Shows the progress of a running operation: a bar, a rate line and, once used, the current item
 * and a message log. SetMax and SetPosition feed the bar, while a one-second timer measures the
 * speed from the distance covered since its last tick; ProgressRateText turns both into text.
 * Cancelling only sets a flag for the operation to notice, and the window stays open. After
 * Abandon the same button closes the window, which then deletes itself.
 */
#include "GUI/Forms/ProgressForm.h"

#include "Classes/Routines/Translation.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

constexpr int cClientWidth = 461;
constexpr int cClientHeight = 93;
constexpr int cMinWidth = 400;
constexpr int cMinHeight = 100;
constexpr int cLineHeight = 19;
constexpr int cItemGrowth = 25;
constexpr int cMessagesGrowth = 124;
constexpr int cTimerInterval = 1000;

QString Number(double iValue, int iDecimals) {
    return QLocale().toString(iValue, 'f', iDecimals);
}

QString RemainingText(std::int64_t iPosition, std::int64_t iMax, std::int64_t iRate) {
    // The order matters: a finished operation may also have the rate 0 and would otherwise read as
    // stalled. A negative rate means not measured yet (-1 from SetRateMode) or a position that
    // moved back.
    if (iPosition == iMax)
        return Translate("finished");
    if (iRate == 0)
        return Translate("stalled");
    if (iRate < 0)
        return Translate("wait");
    // 3000 left at 40 a second make 75 seconds, shown as 00:01:15; 90 left at 4 make 22.5, rounded
    // to 23 seconds.
    const double remaining = double(iMax - iPosition) / double(iRate);
    QString time;
    if (remaining >= 60) {
        const auto seconds = std::int64_t(remaining);
        time = QStringLiteral("%1:%2:%3")
                   .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                   .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                   .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    } else {
        time = Translate("%1 seconds").arg(std::lround(remaining));
    }
    return Translate("%1 remaining").arg(time);
}

QLabel* NewLine(QWidget* iParent) {
    auto* line = new QLabel(iParent);
    line->setMinimumHeight(std::max(cLineHeight, line->fontMetrics().height() + 4));
    // Plain text keeps an item name with angle brackets from being taken for markup.
    line->setTextFormat(Qt::PlainText);
    return line;
}

} // namespace

// 1023 stays in bytes, 1024 starts kB without decimals, and 1572864 is shown as 1.5 MB.
TByteUnit ByteUnitOf(std::int64_t iValue) {
    if (iValue < 1024)
        return {Translate("bytes"), 1, 0};
    if (iValue < 1048576)
        return {Translate("kB"), 1024, 0};
    return {Translate("MB"), 1048576, 1};
}

QString ProgressRateText(TProgressRateMode iMode, std::int64_t iPosition, std::int64_t iMax,
                         std::int64_t iRate) {
    // A maximum of 0 would make the percentage divide by zero.
    if (iMode == TProgressRateMode::rmNone || iMax == 0)
        return QString();
    QString state = RemainingText(iPosition, iMax, iRate);
    switch (iMode) {
    case TProgressRateMode::rmNone:
    case TProgressRateMode::rmNormal:
        return state;
    case TProgressRateMode::rmPercent:
        return Translate("%1% done").arg(Number(double(iPosition) / double(iMax) * 100, 1)) +
               QStringLiteral(", ") + state;
    case TProgressRateMode::rmNumber:
        return Translate("%1 of %2").arg(iPosition).arg(iMax) + QStringLiteral(", ") + state;
    case TProgressRateMode::rmBytes: {
        // The total picks the unit for both numbers, so it does not change on the way: 524288 of
        // 10485760 reads 0.5 of 10.0 MB. The speed gets a unit of its own.
        const TByteUnit unit = ByteUnitOf(iMax);
        QString text = Translate("%1 of %2 %3")
                           .arg(Number(double(iPosition) / double(unit.Factor), unit.Decimals),
                                Number(double(iMax) / double(unit.Factor), unit.Decimals), unit.Unit);
        if (iPosition < iMax && iRate > 0) {
            const TByteUnit rateUnit = ByteUnitOf(iRate);
            text +=
                QStringLiteral(", ") +
                Translate("%1 %2/sec")
                    .arg(Number(double(iRate) / double(rateUnit.Factor), rateUnit.Decimals), rateUnit.Unit);
        }
        return text + QStringLiteral(", ") + state;
    }
    }
    return state;
}

TProgressForm::TProgressForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(cMinWidth, cMinHeight);

    memMessages = new QPlainTextEdit(this);
    memMessages->setReadOnly(true);
    memMessages->hide();
    pnlItem = NewLine(this);
    pnlItem->hide();
    pbProgress = new QProgressBar(this);
    // An empty range makes the bar show a busy state until SetMax gives it a maximum.
    pbProgress->setRange(0, 0);
    pbProgress->setTextVisible(false);
    pnlRate = NewLine(this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setAutoDefault(false);
    SetCancelButton(btnCancel);
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelPressed(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(memMessages, 1);
    layout->addWidget(pnlItem);
    layout->addWidget(pbProgress);
    layout->addWidget(pnlRate);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    layout->addStretch(0);

    resize(cClientWidth, std::max(cClientHeight, layout->sizeHint().height()));
    timRate = new QTimer(this);
    timRate->setInterval(cTimerInterval);
    connect(timRate, &QTimer::timeout, this, [this] { RateTick(); });
    timRate->start();
}

void TProgressForm::SetMax(std::int64_t iValue) {
    // QProgressBar counts in int, so larger values are divided down: 5000000000 / 2147483647 + 1 =
    // 3 gives the range 0 to 1666666666. A position already shown is not rescaled, so set the
    // maximum first.
    fFactor = iValue / std::numeric_limits<std::int32_t>::max() + 1;
    fMax = iValue;
    pbProgress->setRange(0, int(iValue / fFactor));
    UpdateRate();
}

void TProgressForm::SetPosition(std::int64_t iValue) {
    fPosition = iValue;
    // The bar ignores values outside its range, so they are clamped; fPosition keeps the real
    // value for the text.
    pbProgress->setValue(int(std::clamp<std::int64_t>(iValue / fFactor, 0, pbProgress->maximum())));
    UpdateRate();
}

void TProgressForm::SetRateMode(TProgressRateMode iValue) {
    fRateMode = iValue;
    fCurrentRate = -1;
    UpdateRate();
}

void TProgressForm::RateTick() {
    fCurrentRate = std::llround(double(fPosition - fLastTickPosition) / (timRate->interval() / 1000.0));
    fLastTickPosition = fPosition;
    UpdateRate();
}

void TProgressForm::UpdateRate() {
    pnlRate->setText(ProgressRateText(fRateMode, fPosition, fMax, fCurrentRate));
}

void TProgressForm::SetCurrentItem(const QString& iValue) {
    // isHidden, unlike isVisible, is also right before the window itself is shown, so the window
    // grows on the first item only.
    if (pnlItem->isHidden()) {
        pnlItem->show();
        resize(width(), height() + std::max(cItemGrowth, pnlItem->minimumHeight() + 4));
    }
    pnlItem->setText(iValue);
}

void TProgressForm::AddMessage(const QString& iValue) {
    if (memMessages->isHidden()) {
        memMessages->show();
        resize(width(), height() + cMessagesGrowth);
    }
    memMessages->appendPlainText(iValue);
    memMessages->verticalScrollBar()->setValue(memMessages->verticalScrollBar()->maximum());
}

QString TProgressForm::GetRateText() const {
    return pnlRate->text();
}

QString TProgressForm::GetCurrentItemText() const {
    return pnlItem->isHidden() ? QString() : pnlItem->text();
}

QStringList TProgressForm::GetMessages() const {
    // A message of several lines comes back as several entries, and blank lines are dropped.
    return memMessages->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TProgressForm::Abandon() {
    fAbandoned = true;
    timRate->stop();
    btnCancel->setText(Translate("Close"));
    // Changing the flags hides the window, hence the show after it.
    setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);
    show();
}

void TProgressForm::CancelPressed() {
    if (fAbandoned) {
        close();
        return;
    }
    fCanceled->store(true);
}

void TProgressForm::closeEvent(QCloseEvent* iEvent) {
    if (!fAbandoned) {
        // The operation still reports here: closing the window asks it to stop.
        CancelPressed();
        iEvent->ignore();
        return;
    }
    iEvent->accept();
    // Deletion waits for the event loop because this can run inside the button's click handler, by
    // way of close(). The form must therefore live on the heap, and nobody may use it after
    // closing.
    deleteLater();
}
