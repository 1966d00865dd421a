#pragma once

#include "Classes/Object/EnumKeys.h"

#include <QString>

// The test that a value received from a device must pass for a command to run; the
// configured value w is compared with the incoming value v.
ONDALIS_ENUM(TDataCondition, "dc",
             (dcEquals, dcNotEquals, dcLess, dcLessOrEqual, dcGreaterOrEqual, dcGreater, dcAny),
             ("=", "!=", "<", "<=", ">=", ">", "*"))

// Equals and NotEquals compare the texts exactly; the order tests compare the numbers that
// the texts hold in the user's locale (a text that holds none counts as 0), both rounded
// to single precision first; Any always holds.
bool DataConditionHolds(TDataCondition iCondition, const QString& iValue, const QString& iConfigured);
// The same tests on whole numbers, as a device's data bytes are compared.
bool DataConditionHolds(TDataCondition iCondition, int iValue, int iConfigured);
