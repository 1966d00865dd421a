#pragma once

#include "GUI/ToolWindows/Time/BaseTimeToolWindowConfigForm.h"

class QComboBox;
class QListWidget;

// The player countdown's settings dialog: the time dialog with the page "Countdown" (the
// figure it shows and its options) and the patterns that suit a countdown.
class TPlayerCountdownToolWindowConfigForm : public TBaseTimeToolWindowConfigForm {
    ONDALIS_FORM(TPlayerCountdownToolWindowConfigForm, TBaseTimeToolWindowConfigForm)
public:
    TPlayerCountdownToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                         TBaseToolWindowForm* iForm);

    // 4 for a player countdown, else 0.
    static int SupportsObject(const IInterfacePtr& iObject);

    void LoadValues() override;
    void SaveValues() override;

    QComboBox* GetCountdownTypeBox() const { return cbCountdownType; }
    QListWidget* GetOptionsList() const { return clbOptions; }

private:
    QComboBox* cbCountdownType;
    QListWidget* clbOptions;
};
