/*
 * Adds the mount point and user name to the streaming dialog and copies them between the edits and
 * the edited object. The base class loads and saves the common settings first in both directions.
 */
#include "modules/HTTP/Icecast2LogInterfaceConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QLineEdit>

// iObject is moved into the base class, so later code reaches the object through fObject. The
// edits are created without a parent; the layout hands them to its widget.
TIcecast2LogInterfaceConfigForm::TIcecast2LogInterfaceConfigForm(QWidget* iOwner,
                                                                 const IInstanceDataPtr& iInstance,
                                                                 void* iData, IInterfacePtr iObject)
    : TBaseStreamingLogInterfaceConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    edMount = new QLineEdit;
    edMount->setObjectName(QStringLiteral("edMount"));
    GetStreamLayout()->addRow(Translate("Mount point:"), edMount);
    edUser = new QLineEdit;
    edUser->setObjectName(QStringLiteral("edUser"));
    GetStreamLayout()->addRow(Translate("User name:"), edUser);
}

// Returns 0 for an object of another kind and also for a null pointer.
int TIcecast2LogInterfaceConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IIcecast2LogInterface>(iObject) ? 2 : 0;
}

// Throws instead of returning null, so DoLoad and DoSave can use the result unchecked.
IIcecast2LogInterfacePtr TIcecast2LogInterfaceConfigForm::Icecast2LogInterface() const {
    auto logInterface = std::dynamic_pointer_cast<IIcecast2LogInterface>(fObject);
    if (!logInterface)
        throw EIntfCastError();
    return logInterface;
}

void TIcecast2LogInterfaceConfigForm::DoLoad() {
    TBaseStreamingLogInterfaceConfigForm::DoLoad();
    const IIcecast2LogInterfacePtr logInterface = Icecast2LogInterface();
    edMount->setText(logInterface->GetMount());
    edUser->setText(logInterface->GetUser());
}

void TIcecast2LogInterfaceConfigForm::DoSave() {
    TBaseStreamingLogInterfaceConfigForm::DoSave();
    const IIcecast2LogInterfacePtr logInterface = Icecast2LogInterface();
    // The mount is stored as typed; "live" and "/live" name the same mount, because SendTitle adds
    // a missing slash.
    logInterface->SetMount(edMount->text());
    logInterface->SetUser(edUser->text());
}
