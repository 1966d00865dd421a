#pragma once

#include "Classes/Instance/Module.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Lists/Strings.h"

// Every concrete command of the playout with the given counts, followed by the modules'
// own commands (in load order), sorted naturally without regard to case (as string lists
// sort): the choice that the dialogs of remote inputs and command actions offer.
IStringsPtr BuildCommandList(IEngineInfo& iEngineInfo, const IModuleListPtr& iModules);
