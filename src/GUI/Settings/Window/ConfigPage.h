#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/Interface.h"

#include <QString>

#include <memory>

class QWidget;
class TBaseConfigPageForm;

// A settings page as its host sees it: the host applies the edited values to the running
// instance (Save) and writes them to the configuration store (SavePermanently). Both may run
// on a page the user never looked at, and Save more than once.
class IConfigPage : public virtual IInterface {
public:
    virtual void Save() = 0;
    virtual void SavePermanently() = 0;
};
using IConfigPagePtr = std::shared_ptr<IConfigPage>;

// The factory record of a page class. The pages of the configuration utility are registered
// under this interface, those of the running program's settings window under
// IRuntimeConfigPage.
class IConfigPageAdapter : public virtual IInterface {
public:
    // A new page owned by iOwner; iRuntime tells it whether a running instance hosts it.
    virtual TBaseConfigPageForm* CreateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                            bool iRuntime) = 0;
    // The page's place in the tree, translated segment by segment, without making a page.
    virtual QString GetPath() = 0;
};
using IConfigPageAdapterPtr = std::shared_ptr<IConfigPageAdapter>;

// Only a key: the pages of the settings window of the running program.
class IRuntimeConfigPage : public virtual IInterface {};

// Only a key: asks the settings window for the page that was active when it last closed.
class ILastActivePage : public virtual IInterface {};
