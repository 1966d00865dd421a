#pragma once

#include "Classes/Object/EnumKeys.h"

// What a class of database connection can do: keep a login (user and password), run the
// playlist cache, let storage locations be overridden on this computer.
ONDALIS_ENUM(TDBCapability, "dbc", (dbcLoginCredentials, dbcPlaylistCaching, dbcStorageRedirection), ())
using TDBCapabilities = TEnumSet<TDBCapability>;
