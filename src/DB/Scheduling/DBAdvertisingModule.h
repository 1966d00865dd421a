#pragma once

#include "Classes/Instance/Module.h"

// The advertising module; connections only ask whether one is loaded.
class IDBAdvertisingModule : public virtual IModule {};
