#include "GUI/ToolWindows/Base/DetachedScreenObjectContainerForm.h"

#include <QCloseEvent>
#include <QVBoxLayout>

TDetachedScreenObjectContainerForm::TDetachedScreenObjectContainerForm(QWidget* iOwner,
                                                                       const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance) {
    // No owner window: the desktop's, so that it has a taskbar button of its own.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("VELMAR CORAVEL"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TDetachedScreenObjectContainerForm::Hold(QWidget* iControl) {
    iControl->setParent(this);
    layout()->addWidget(iControl);
    iControl->show();
}

void TDetachedScreenObjectContainerForm::closeEvent(QCloseEvent* iEvent) {
    // Every close (window menu, Alt+F4) is refused: it goes when the main window frees it.
    iEvent->ignore();
}
