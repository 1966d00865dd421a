#pragma once

#include "Classes/Lists/ConfigObjectList.h"

class TBaseInstanceForm;
class TBaseToolWindowForm;

// An object of the model that stands for a window it owns.
class IFactoryForm : public virtual IInterface {
public:
    virtual TBaseInstanceForm* GetForm() = 0;
};
using IFactoryFormPtr = std::shared_ptr<IFactoryForm>;

// A screen object: a configurable object around one tool window form.
class IToolWindow : public virtual IFactoryForm, public virtual IConfigObject {
public:
    virtual TBaseToolWindowForm* GetToolWindowForm() = 0;
};
using IToolWindowPtr = std::shared_ptr<IToolWindow>;

// The configured screen objects; an object's index is its identity in the free layout.
class IToolWindowList : public virtual IConfigObjectList {
public:
    virtual IToolWindowPtr GetToolWindow(int iIndex) = 0;
};
using IToolWindowListPtr = std::shared_ptr<IToolWindowList>;
