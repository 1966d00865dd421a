#pragma once

#include "GUI/ToolWindows/Time/BaseTimeToolWindowForm.h"

#include <QElapsedTimer>

// "Talk timer": a stopwatch the presenter starts as the microphone opens, by a click on it
// or by the commands START, STOP, START/STOP and RESET under its remote ID ("TALKTIMER").
// It counts on the monotonic clock, so a change of the instance's time leaves it alone, and
// keeps nothing across a restart.
class TTalkTimerToolWindowForm : public TBaseTimeToolWindowForm {
    ONDALIS_FORM(TTalkTimerToolWindowForm, TBaseTimeToolWindowForm, ClassIDAttribute("TalkTimer"),
                 ClassDescriptionAttribute("Talk timer"))
public:
    TTalkTimerToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    TToolWindowCapabilities GetCapabilities() const override {
        return {TToolWindowCapability::twcExecuteCommand};
    }
    bool GetRunning() const { return fRunning; }
    // Only while running: the elapsed time, trimmed of its leading zeros, in the text format.
    void UpdateTick() override;
    // The text of iSeconds as the panel shows it.
    QString FormatElapsed(double iSeconds) const;

protected:
    void FormCreate() override;
    void DoExecuteCommand(const QString& iCommand) override;
    void PanelClicked() override;

private:
    void Restart();
    void ShowElapsed();

    bool fRunning = false;
    QElapsedTimer fStart;
};
