/*
 * Accepts only objects that implement IDBAction, rated 3 instead of 0, and only databases that
 * implement IDBConnection; null fails both.
 */
#include "DB/GUI/BaseDBActionConfigForm.h"

#include "DB/Access/DBConnection.h"
#include "DB/Actions/BaseDBAction.h"

int TBaseDBActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IDBAction>(iObject) ? 3 : 0;
}

bool TBaseDBActionConfigForm::SupportsDatabase(const IDatabasePtr& iDatabase) {
    return std::dynamic_pointer_cast<IDBConnection>(iDatabase) != nullptr;
}
