#pragma once

#include "DB/Actions/DatabasePlaylistAction.h"

// An action on a music database connection of the instance's list. The dialogs of these
// actions offer only such connections.
class IDBAction : public virtual IDatabaseAction {};

class TBaseDBAction : public TBaseDatabaseAction, public virtual IDBAction {
    ONDALIS_OBJECT(TBaseDBAction, TBaseDatabaseAction)
public:
    using TBaseDatabaseAction::TBaseDatabaseAction;
};
