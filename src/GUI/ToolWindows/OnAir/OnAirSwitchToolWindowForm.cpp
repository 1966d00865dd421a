/*
 * Makes both lamp panels clickable and passes the wanted state to the instance.
 */
#include "GUI/ToolWindows/OnAir/OnAirSwitchToolWindowForm.h"

#include "Classes/Instance/InstanceData.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"

TOnAirSwitchToolWindowForm::TOnAirSwitchToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TOnAirStatusToolWindowForm(iOwner, iInstance) {
    // The on-air panel is visible only while on air, so a click on it asks for off air, and the
    // other way round.
    pnlText->SetOnClick([this] { SwitchTo(false); });
    pnlOffAir->SetOnClick([this] { SwitchTo(true); });
    pnlText->setCursor(Qt::PointingHandCursor);
    pnlOffAir->setCursor(Qt::PointingHandCursor);
}

// Setting the state needs a TInstanceData; with another implementation the click has no effect.
void TOnAirSwitchToolWindowForm::SwitchTo(bool iOnAir) {
    // The panels follow the instance's announcement, as every lamp of the state does.
    if (auto instance = std::dynamic_pointer_cast<TInstanceData>(fInstance))
        instance->SetOnAir(iOnAir);
}
