/*
 * A two-state stopwatch: fRunning decides whether a tick redraws, and fStart holds the moment it
 * counts from. Clicks and commands change these two and then redraw through UpdateTick.
 */
#include "GUI/ToolWindows/Time/TalkTimerToolWindowForm.h"

#include "Classes/Routines/TimeTexts.h"
#include "GUI/ToolWindows/Base/ToolWindowTextFormat.h"

#include <exception>

TTalkTimerToolWindowForm::TTalkTimerToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseTimeToolWindowForm(iOwner, iInstance) {
    fTimeFormat = QStringLiteral("hh:n!n:ss");
    // Started at once, because elapsed() is undefined on a timer never started.
    fStart.start();
}

void TTalkTimerToolWindowForm::FormCreate() {
    TBaseTimeToolWindowForm::FormCreate();
    // The base clears the remote ID as the window is made.
    SetRemoteID(QStringLiteral("TALKTIMER"));
}

QString TTalkTimerToolWindowForm::FormatElapsed(double iSeconds) const {
    return ApplyTextFormat(fTextFormat, FormatTimeValue(fTimeFormat, true, iSeconds));
}

void TTalkTimerToolWindowForm::ShowElapsed() {
    QString text;
    try {
        text = FormatElapsed(double(fStart.elapsed()) / 1000.0);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    }
    SetText(text);
}

void TTalkTimerToolWindowForm::UpdateTick() {
    // When stopped, the last text stays on the panel.
    if (fRunning)
        ShowElapsed();
}

void TTalkTimerToolWindowForm::Restart() {
    fStart.restart();
}

void TTalkTimerToolWindowForm::PanelClicked() {
    fRunning = !fRunning;
    if (fRunning)
        Restart();
    UpdateTick();
}

void TTalkTimerToolWindowForm::DoExecuteCommand(const QString& iCommand) {
    // START while running begins again at zero.
    if (iCommand == QLatin1String("START")) {
        fRunning = true;
        Restart();
    } else if (iCommand == QLatin1String("STOP")) {
        fRunning = false;
    } else if (iCommand == QLatin1String("START/STOP")) {
        // PanelClicked has already done its own tick, hence the return.
        PanelClicked();
        return;
    } else if (iCommand == QLatin1String("RESET")) {
        Restart();
        // Drawn directly, because UpdateTick does nothing while stopped and the old figure would
        // stay. A running timer goes on from zero.
        ShowElapsed();
    }
    UpdateTick();
}
