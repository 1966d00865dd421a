#pragma once

class TScriptEngine;

// The methods of the script API that the C++ interfaces leave to their classes or to one of
// their other methods (the instance going on and off air, its run mode and the repository's
// items; a file type handler's reading of native tags): declared after the interfaces.
void DeclareScriptApiMethods(TScriptEngine& ioEngine);
