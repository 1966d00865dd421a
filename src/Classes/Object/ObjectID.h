#pragma once

#include "Classes/Object/Types.h"

// A new object ID: two draws below $7FFFFFFF, the first the high and the second the
// low 32 bits. IDs are not checked for uniqueness; the range makes a collision negligible.
TObjectID NewObjectID();
