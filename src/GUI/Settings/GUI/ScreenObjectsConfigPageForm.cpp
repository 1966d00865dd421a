#include "GUI/Settings/GUI/ScreenObjectsConfigPageForm.h"

#include "GUI/ToolWindows/Base/ToolWindowList.h"

QString TScreenObjectsConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("GUI"), QStringLiteral("Custom Screen Objects")});
}

TScreenObjectsConfigPageForm::TScreenObjectsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                           bool iRuntime)
    : TConfigObjectListConfigPageForm(iOwner, iInstance, iRuntime),
      fToolWindows(CreateObject<TToolWindowList>(iInstance)) {
    fToolWindows->LoadFromConfiguration();
    fConfigObjectList = fToolWindows;
}

void TScreenObjectsConfigPageForm::SavePermanently() {
    fToolWindows->SaveToConfiguration();
}
