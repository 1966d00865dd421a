#pragma once

#include "DB/Access/DBConnection.h"
#include "DB/Access/DBOption.h"

#include <functional>

// The connection that a run mode of its own (the database server, the automatic importer)
// works on, when the choice needs no one: among the instance's enabled databases that
// iAccepts, the only one, provided its options lack iLoginOption, connected. Otherwise,
// or when it cannot connect, none, and oError says why for the operator. The choice among
// several, and a login, are the database login dialog's.
IDBConnectionPtr ConnectModeDatabase(const IInstanceDataPtr& iInstance,
                                     const std::function<bool(const IDBConnectionPtr&)>& iAccepts,
                                     TDBOption iLoginOption, QString& oError);
