#pragma once

#include "Classes/Object/FactoryClass.h"

class QWidget;

// The configuration dialog of a kind of object, registered in the factory under this
// interface; the dialog for an object is the registered one that scores it highest.
class IConfigFormAdapter : public virtual IInterface {
public:
    // 0 or less: not suitable for the object.
    virtual int SupportsObject(const IInterfacePtr& iObject) = 0;
    virtual bool PreConfigureObject(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject,
                                    void* iData) = 0;
    // Shows the object's dialog; true when the user confirmed.
    virtual bool ConfigureObject(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject,
                                 void* iData) = 0;
    virtual QWidget* CreateEmbeddedConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                              const IInterfacePtr& iObject, void* iData) = 0;
};
using IConfigFormAdapterPtr = std::shared_ptr<IConfigFormAdapter>;

// The registered adapter with the highest score above 0 for the object (of equal scores the
// first registered), or none.
IConfigFormAdapterPtr FindConfigFormAdapter(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject);
// The object's dialog; true without an object or without a dialog for it.
bool ShowObjectConfigForm(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject, void* iData);
