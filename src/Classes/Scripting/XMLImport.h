#pragma once

#include "Classes/Scripting/ScriptImport.h"

// Makes the system's XML layer (ISXMLDocument, ISXMLNode, ISXMLNodeList) and its three
// creation functions available to scripts. Documents accept a document type declaration
// but never load external DTDs or expand entities.
class TPSImport_SimpleXMLInterface : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override;
};
