/*
 * Shows the instance's clock in a tool window: the constructor picks a 12- or 24-hour format from
 * the system locale, and each value request reads the clock anew.
 */
#include "GUI/ToolWindows/Time/TimeToolWindowForm.h"

#include "Classes/Instance/InstanceData.h"
#include "GUI/ToolWindows/Time/AdjustTimeForm.h"

#include <QLocale>

#include <memory>

TTimeToolWindowForm::TTimeToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseTimeToolWindowForm(iOwner, iInstance) {
    // The locale's long time, in the letters of the date-time formatter.
    fTimeFormat =
        QLocale::system().timeFormat(QLocale::LongFormat).contains(QLatin1String("AP"), Qt::CaseInsensitive)
            ? QStringLiteral("h:nn:ss ampm")
            : QStringLiteral("hh:nn:ss");
}

QString TTimeToolWindowForm::GetCaption() const {
    return QStringLiteral("%1 (%2)").arg(TBaseTimeToolWindowForm::GetCaption(), fTimeFormat);
}

TDateTime TTimeToolWindowForm::GetTimeValue() {
    return fInstance->FakeNow();
}

void TTimeToolWindowForm::PanelDoubleClicked() {
    // exec returns when the dialog closes, and the unique_ptr then deletes it; this window, its
    // owner, lives on.
    std::unique_ptr<TAdjustTimeForm> dialog(CreateInstanceForm<TAdjustTimeForm>(this, fInstance));
    dialog->exec();
}
