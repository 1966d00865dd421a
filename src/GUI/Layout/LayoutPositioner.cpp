/*
 * Fetches each part's place from the configuration through the cascade, moves the part into a
 * container window if it is detached, and applies the bounds. The resulting widget is noted for
 * stacking, which happens separately once the parts are in.
 */
#include "GUI/Layout/LayoutPositioner.h"

#include "Classes/Instance/InstanceData.h"
#include "GUI/Layout/LayoutDesignerForm.h"
#include "GUI/ToolWindows/Base/DetachedScreenObjectContainerForm.h"

// The cascade keeps a reference to this object's own fStore, which a member-wise copy would leave
// pointing into the old positioner.
TLayoutPositioner::TLayoutPositioner(QWidget* iMainWindow, const IInstanceDataPtr& iInstance,
                                     TLayoutDesignerForm* iDesigner)
    : fMainWindow(iMainWindow), fInstance(iInstance), fDesigner(iDesigner), fStore(iInstance->GetConfig()),
      fCascade(fStore) {}

TLayoutPositioner::~TLayoutPositioner() = default;

QWidget* TLayoutPositioner::PositionScreenObject(const QString& iSection, QWidget* iControl,
                                                 bool iShowInDesigner) {
    const bool onMainWindow = iControl->parentWidget() == fMainWindow;
    const TLayoutPlacement placement = fCascade.Next(iSection, onMainWindow);
    QWidget* control = iControl;
    if (placement.Detached) {
        fContainers.emplace_back(CreateInstanceForm<TDetachedScreenObjectContainerForm>(nullptr, fInstance));
        TDetachedScreenObjectContainerForm* container = fContainers.back().get();
        container->Hold(iControl);
        container->show();
        control = container;
    }
    // For a detached part control is now the container, so bounds, designer entry and z-order
    // apply to that window and not to the part inside.
    control->setGeometry(placement.Bounds);
    if (fDesigner && iShowInDesigner)
        fDesigner->AddControl(iSection, control, placement.ZOrder, placement.Detached);
    fZOrders.push_back({control, placement.ZOrder});
    return control;
}

void TLayoutPositioner::ApplyStacking() {
    // The QPointer also turns null if the designer is destroyed, and stacking then uses the
    // positioner's own list.
    if (fDesigner)
        fDesigner->ZOrderChanged();
    else
        ApplyZOrders(fZOrders);
}
