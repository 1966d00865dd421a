#pragma once

#include "GUI/ToolWindows/Display/BaseTextToolWindowForm.h"

// "On Air Status": a lamp of the instance's on-air state, one of two panels, each with its
// own text, font, colours and alignment. The state is read from the instance at creation
// and on every change it announces, never kept.
class TOnAirStatusToolWindowForm : public TBaseTextToolWindowForm {
    ONDALIS_FORM(TOnAirStatusToolWindowForm, TBaseTextToolWindowForm, ClassIDAttribute("OnAirStatus"),
                 ClassDescriptionAttribute("On Air Status"))
public:
    TOnAirStatusToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TOnAirStatusToolWindowForm() override;

    TToolWindowPanel* GetOnAirPanel() const { return pnlText; }
    TToolWindowPanel* GetOffAirPanel() const { return pnlOffAir; }
    TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner) override;
    IConfigValuesPtr GetConfig() override;
    void SetConfig(const IConfigValuesPtr& iConfig) override;

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void UpdatePanels();

    TToolWindowPanel* pnlOffAir;

private:
    void ObserveInstance(bool iOn);

    bool fObservingInstance = false;
};
