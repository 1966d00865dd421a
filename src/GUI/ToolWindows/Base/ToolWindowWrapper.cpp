#include "GUI/ToolWindows/Base/ToolWindowWrapper.h"

#include "Classes/Object/Exceptions.h"
#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"

#include <QThread>

TToolWindowWrapper::TToolWindowWrapper(IInstanceDataPtr iInstance, const TInstanceFormClass& iFormClass)
    : TConfigObject(std::move(iInstance)), fFormClass(iFormClass) {
    TBaseInstanceForm* form = iFormClass.CreateForm(nullptr, fInstance);
    fForm = dynamic_cast<TBaseToolWindowForm*>(form);
    if (!fForm) {
        delete form;
        throw EIntfCastError();
    }
}

TToolWindowWrapper::~TToolWindowWrapper() {
    TBaseToolWindowForm* form = fForm.data();
    if (!form)
        return;
    // The last reference may go on a message thread (a delivery held the list of screen
    // objects while the main window let go of it): a window is only ever freed on its own
    // thread.
    if (QThread::currentThread() == form->thread())
        delete form;
    else
        form->deleteLater();
}

TBaseInstanceForm* TToolWindowWrapper::GetForm() {
    return fForm.data();
}

TBaseToolWindowForm* TToolWindowWrapper::GetToolWindowForm() {
    return fForm.data();
}

QString TToolWindowWrapper::GetObjectClassID() const {
    return fFormClass.GetClassID();
}

QString TToolWindowWrapper::GetObjectClassDescription() const {
    return fFormClass.GetClassDescription();
}

QString TToolWindowWrapper::DoGetCaption() {
    return fForm ? fForm->GetCaption() : GetObjectClassDescription();
}

void TToolWindowWrapper::DoGetConfig(const IConfigValuesPtr& iValues) {
    TConfigObject::DoGetConfig(iValues);
    if (fForm)
        iValues->AddStrings(fForm->GetConfig());
}

void TToolWindowWrapper::DoSetConfig(const IConfigValuesPtr& iValues) {
    TConfigObject::DoSetConfig(iValues);
    if (fForm)
        fForm->SetConfig(iValues);
}
