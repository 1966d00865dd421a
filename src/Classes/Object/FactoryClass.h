#pragma once

#include "Classes/Object/InstanceObject.h"

// The record through which the class factory lists, describes and creates a class.
class IFactoryClass : public virtual IInterface {
public:
    virtual QString GetClassID() const = 0;
    virtual QString GetClassDescription() const = 0;
    virtual QString GetClassTypeDescription() const = 0;
    virtual QString GetClassCategory() const = 0;
    virtual qint32 GetClassPriority() const = 0;
    virtual TColor GetClassColor() const = 0;
    virtual void InitializeClass(const IInstanceDataPtr& iInstance) = 0;
    virtual IInterfacePtr CreateInstance(const IInstanceDataPtr& iInstance) = 0;
    virtual IInterfacePtr CreateInstanceWithParameters(const IInstanceDataPtr& iInstance,
                                                       const TVariantArray& iParameters) = 0;
    // The class this record stands for.
    virtual const TInstanceObjectClass& GetInstanceClass() const = 0;
};

// Presents a class derived from TInstanceObject as an IFactoryClass. Adapters that
// add interfaces of their own (file storages, file types…) derive from it.
class TFactoryClassAdapter : public virtual IFactoryClass {
public:
    explicit TFactoryClassAdapter(const TInstanceObjectClass& iClass) : fClass(iClass) {}

    QString GetClassID() const override { return fClass.GetClassID(); }
    QString GetClassDescription() const override { return fClass.GetClassDescription(); }
    QString GetClassTypeDescription() const override { return fClass.GetClassTypeDescription(); }
    QString GetClassCategory() const override { return fClass.GetClassCategory(); }
    qint32 GetClassPriority() const override { return fClass.GetClassPriority(); }
    TColor GetClassColor() const override { return fClass.GetClassColor(); }
    void InitializeClass(const IInstanceDataPtr& iInstance) override { fClass.InitializeClass(iInstance); }
    IInterfacePtr CreateInstance(const IInstanceDataPtr& iInstance) override {
        return fClass.CreateInstance(iInstance);
    }
    IInterfacePtr CreateInstanceWithParameters(const IInstanceDataPtr& iInstance,
                                               const TVariantArray& iParameters) override {
        return fClass.CreateInstanceWithParameters(iInstance, iParameters);
    }
    const TInstanceObjectClass& GetInstanceClass() const override { return fClass; }

protected:
    const TInstanceObjectClass& fClass;
};
