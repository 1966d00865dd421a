#pragma once

#include "Classes/Scripting/ScriptImport.h"

// The basic classes of the script platform: the streams (TStream, TFileStream,
// TMemoryStream, TStringStream) with their file modes and TSeekOrigin. A script makes them
// with Create and lets go of them with Free, or when its last reference goes; natives take
// them as IScriptStream.
class TPSImport_Classes : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override;
};
