#include "GUI/ToolWindowWrapper.h"

#include "Classes/Object/Exceptions.h"
#include "GUI/BaseToolWindowForm.h"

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
    delete fForm.data();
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
