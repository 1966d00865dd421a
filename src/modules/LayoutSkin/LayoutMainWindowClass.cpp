/*
 * Creates the main form of the free layout, handing it the flag that chooses the designer.
 */
#include "modules/LayoutSkin/LayoutMainWindowClass.h"

#include "GUI/Layout/LayoutMainForm.h"

std::unique_ptr<QWidget> TLayoutMainWindowClass::DoCreateForm(const IInstanceDataPtr& iInstance) {
    return std::unique_ptr<QWidget>(CreateInstanceForm<TLayoutMainForm>(nullptr, iInstance, fDesigner));
}
