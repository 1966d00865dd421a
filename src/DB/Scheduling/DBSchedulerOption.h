#pragma once

#include "Classes/Object/EnumKeys.h"

// The scheduler's switches kept in the database configuration, one value each, named by
// its key.
ONDALIS_ENUM(TDBSchedulerOption, "dbso", (dbsoDummy), ())
using TDBSchedulerOptions = TEnumSet<TDBSchedulerOption>;
