/*
 * Makes windows through the class record given to the constructor, which is held by reference and
 * so must outlive the adapter. Both inherited ways of creating an object throw, which leaves
 * CreateForm as the one that yields a window.
 */
#include "GUI/Forms/BaseInstanceFormAdapter.h"

#include "GUI/Forms/InstanceFormClass.h"

TBaseInstanceFormAdapter::TBaseInstanceFormAdapter(const TInstanceFormClass& iClass)
    : TFactoryClassAdapter(iClass), fFormClass(iClass) {}

IInterfacePtr TBaseInstanceFormAdapter::CreateInstance(const IInstanceDataPtr&) {
    throw TInstanceFormClass::UseCreateForm();
}

IInterfacePtr TBaseInstanceFormAdapter::CreateInstanceWithParameters(const IInstanceDataPtr&,
                                                                     const TVariantArray&) {
    throw TInstanceFormClass::UseCreateForm();
}

TBaseInstanceForm* TBaseInstanceFormAdapter::CreateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance) {
    return fFormClass.CreateForm(iOwner, iInstance);
}
