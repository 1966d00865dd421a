#pragma once

#include "Classes/Object/EnumKeys.h"

// Which listeners a database server runs: plain HTTP on its port, TLS on its SSL port, or
// both.
ONDALIS_ENUM(TDBServerMode, "sm", (smHTTP, smHTTPS, smBoth), ("HTTP only", "HTTPS only", "HTTP and HTTPS"))
