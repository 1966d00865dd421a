#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/InterfaceID.h"
#include "DB/Access/DBConnection.h"

// Finds and connects the database connection that a run mode works on: among the enabled
// databases of the instance that implement iRequired, the only one is connected directly
// unless its login option (the ordinal iLoginOption of TDBOption; above 15 counts as not
// set) asks for the login dialog; with several the user picks one there. The typed login is
// handed to that connection only, never stored. True with oConnection connected; false when
// there is none, the direct connect failed or the user cancelled.
bool LoginToDatabase(const IInstanceDataPtr& iInstance, const TInterfaceID& iRequired, int iLoginOption,
                     IDBConnectionPtr& oConnection);
