#pragma once

#include "GUI/ToolWindows/Display/BaseTextToolWindowConfigForm.h"

class QLineEdit;

// The settings dialog of the on-air lamps: the texts and looks of the on-air and the
// off-air panel, each previewed as it is typed.
class TOnAirStatusToolWindowConfigForm : public TBaseTextToolWindowConfigForm {
    ONDALIS_FORM(TOnAirStatusToolWindowConfigForm, TBaseTextToolWindowConfigForm)
public:
    TOnAirStatusToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                     TBaseToolWindowForm* iForm);

    // 3 for an on-air status or switch, else 0.
    static int SupportsObject(const IInterfacePtr& iObject);

    void LoadValues() override;
    void SaveValues() override;

    QLineEdit* GetOnAirTextEdit() const { return edOnAirText; }
    QLineEdit* GetOffAirTextEdit() const { return edOffAirText; }
    TToolWindowPanel* GetOffAirPreview() const { return fOffAir.Preview; }

private:
    TPanelGroup fOffAir;
    QLineEdit* edOnAirText;
    QLineEdit* edOffAirText;
};
