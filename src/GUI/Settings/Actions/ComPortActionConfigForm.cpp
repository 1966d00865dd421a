/*
 * Extends the string action's tab with a box of serial ports. The constructor places the box in
 * the grid that the base has laid out, DoLoad fills it from the instance's port manager and
 * selects the action's port by name, and DoSave stores the selected name.
 */
#include "GUI/Settings/Actions/ComPortActionConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/SerialPortManager.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Actions/ComPortAction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

std::shared_ptr<IComPortAction> ComPortActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<IComPortAction>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

} // namespace

TComPortActionConfigForm::TComPortActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   void* iData, IInterfacePtr iObject)
    : TBaseStringActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // The cast is unchecked: it relies on the base constructor having given the tab a grid layout.
    auto* layout = static_cast<QGridLayout*>(tsAction->layout());
    cbPort = new QComboBox(tsAction);
    cbPort->setObjectName(QStringLiteral("cbPort"));
    auto* label = new QLabel(Translate("Port:"), tsAction);
    label->setBuddy(cbPort);
    layout->addWidget(label, 2, 0);
    layout->addWidget(cbPort, 3, 0);
    // The port box now occupies row 3, so the spare height is moved to the empty row 4 below it.
    layout->setRowStretch(3, 0);
    layout->setRowStretch(4, 1);
}

int TComPortActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    // A higher answer than the 1 that the base gives for every action, so this dialog ranks as the
    // closer match.
    return std::dynamic_pointer_cast<IComPortAction>(iObject) ? 3 : 0;
}

void TComPortActionConfigForm::DoLoad() {
    TBaseStringActionConfigForm::DoLoad();
    cbPort->clear();
    if (const ISerialPortManagerPtr ports = fInstance->GetSerialPortManager())
        if (const IStringsPtr list = ports->GetPortList())
            for (int i = 0; i < list->GetCount(); ++i)
                cbPort->addItem(list->GetItem(i));
    // The port is matched by its text, not by a position, so the order of the ports may change
    // between two sessions. If the name is not listed, the first port is selected, or nothing when
    // there are no ports.
    const int index = cbPort->findText(ComPortActionOf(fObject)->GetPort());
    cbPort->setCurrentIndex(index >= 0 ? index : (cbPort->count() > 0 ? 0 : -1));
}

void TComPortActionConfigForm::DoSave() {
    TBaseStringActionConfigForm::DoSave();
    // With nothing selected the text is empty, and an empty port name is stored.
    ComPortActionOf(fObject)->SetPort(cbPort->currentText());
}
