#pragma once

#include "Classes/Instance/OndalisInstance.h"

// Every module of the system in its fixed load order; a module that this build does not
// contain yet holds its place without a constructor.
TModuleConstructors ProgramModules();
