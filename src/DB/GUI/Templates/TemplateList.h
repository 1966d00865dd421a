#pragma once

#include "DB/Access/DBConnection.h"

#include <vector>

// One template of the answer of "/hourtemplates/" or "/musictemplates/".
struct TTemplateListEntry {
    QString ID;
    QString Name;
};

// The templates of the list route, in answer order; entries that are no objects are left
// out. Request errors pass to the caller.
std::vector<TTemplateListEntry> RequestTemplateList(const IDBConnectionPtr& iDatabase, const QString& iURL);
