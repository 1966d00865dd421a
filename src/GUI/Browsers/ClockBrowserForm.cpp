/*
 * Shows the instance's time in a label that a 100 ms timer rewrites. FormCreate builds the label,
 * picks the format and starts the timer; each tick runs TimerStep, which formats the time afresh.
 */
#include "GUI/Browsers/ClockBrowserForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/DateTime.h"

#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

TClockBrowserForm::~TClockBrowserForm() {
    // Stopped first, so that no tick reaches TimerStep while the form is torn down.
    timTimer->stop();
    FormDestroy();
}

void TClockBrowserForm::FormCreate() {
    TBaseBrowserForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lblTime = new QLabel(this);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(64);
    lblTime->setFont(font);
    layout->addWidget(lblTime);
    // The system's long time format, in the date-time routines' letters.
    fFormatString =
        QLocale::system().timeFormat(QLocale::LongFormat).contains(QLatin1String("AP"), Qt::CaseInsensitive)
            ? QStringLiteral("h:nn:ss ampm")
            : QStringLiteral("hh:nn:ss");
    timTimer = new QTimer(this);
    timTimer->setInterval(100);
    QObject::connect(timTimer, &QTimer::timeout, this, [this] { TimerStep(); });
    timTimer->start();
    // Fills the label at once; it would otherwise stay blank until the first timeout.
    TimerStep();
}

void TClockBrowserForm::TimerStep() {
    lblTime->setText(FormatDateTime(fFormatString, fInstance->FakeNow()));
}

QString TClockBrowserForm::GetTimeText() const {
    return lblTime->text();
}
