#pragma once

#include "Classes/Object/FactoryClass.h"

class QWidget;
class TBaseInstanceForm;
class TInstanceFormClass;

// The factory record of a window class: the factory lists and describes it like any class;
// its windows are made by CreateForm. Callers that get an IFactoryClass from the factory
// ask it for this interface.
class IInstanceFormAdapter : public virtual IFactoryClass {
public:
    // A new window, owned by iOwner when given, else by the caller.
    virtual TBaseInstanceForm* CreateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance) = 0;
};
using IInstanceFormAdapterPtr = std::shared_ptr<IInstanceFormAdapter>;

class TBaseInstanceFormAdapter : public TFactoryClassAdapter, public virtual IInstanceFormAdapter {
public:
    explicit TBaseInstanceFormAdapter(const TInstanceFormClass& iClass);

    // Windows are not objects of the model: "Use CreateForm.".
    IInterfacePtr CreateInstance(const IInstanceDataPtr& iInstance) override;
    IInterfacePtr CreateInstanceWithParameters(const IInstanceDataPtr& iInstance,
                                               const TVariantArray& iParameters) override;
    TBaseInstanceForm* CreateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance) override;

    const TInstanceFormClass& GetFormClass() const { return fFormClass; }

private:
    const TInstanceFormClass& fFormClass;
};
