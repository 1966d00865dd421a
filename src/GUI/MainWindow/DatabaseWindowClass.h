#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/FactoryClass.h"

#include <memory>

class IDBConnection;
class QWidget;

// How the playout's main window opens the database window of one of its databases: the
// database windows register it in the factory (the playout's windows know none of them).
class IDatabaseWindowClass : public virtual IFactoryClass {
public:
    // A window of its own beside iOwner, not yet shown; iOwner frees it at the latest.
    virtual QWidget* CreateSubWindow(QWidget* iOwner, const std::shared_ptr<IDBConnection>& iDatabase,
                                     const IInstanceDataPtr& iInstance) = 0;
};
using IDatabaseWindowClassPtr = std::shared_ptr<IDatabaseWindowClass>;
