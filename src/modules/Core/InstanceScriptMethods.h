#pragma once

class TScriptEngine;

// The instance's methods of the script API that its C++ interface leaves to the instance
// class (going on and off air, the run mode, the repository's items): declared on
// IInstanceData after the interfaces.
void DeclareInstanceScriptMethods(TScriptEngine& ioEngine);
