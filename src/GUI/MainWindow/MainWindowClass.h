#pragma once

#include "Classes/Instance/Startup.h"

// The base of the run modes' main window classes. A class is its own factory record and is
// never made through the factory: Run is how a mode starts.
class TBaseMainWindowClass : public virtual IMainWindowClass {
public:
    QString GetClassDescription() const override { return QString(); }
    // The translated "Main window".
    QString GetClassTypeDescription() const override;
    QString GetClassCategory() const override { return QString(); }
    qint32 GetClassPriority() const override { return 0; }
    TColor GetClassColor() const override { return ColorNone; }
    void InitializeClass(const IInstanceDataPtr&) override {}
    // Both raise "Call Run() instead.".
    IInterfacePtr CreateInstance(const IInstanceDataPtr& iInstance) override;
    IInterfacePtr CreateInstanceWithParameters(const IInstanceDataPtr& iInstance,
                                               const TVariantArray& iParameters) override;
    // A main window class stands for no object class of its own.
    const TInstanceObjectClass& GetInstanceClass() const override { return TInstanceObject::ClassType(); }
};
