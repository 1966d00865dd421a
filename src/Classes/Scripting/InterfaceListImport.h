#pragma once

#include "Classes/Scripting/ScriptImport.h"

// Makes the interface list (IInterfaceList) known to scripts, with its methods in the order
// of the native interface.
class TPSImport_ExportInterfaces : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override;
};
