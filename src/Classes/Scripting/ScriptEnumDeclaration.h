#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Platform/Script/ScriptEngine.h"

#include <QString>

// An enumeration of the system, as the subrange of its ordinals, with the value names and ordinals of its own
// declaration, then its set type when it has one, so that a script's ordinals are the program's own.
template <class E>
void DeclareEnum(TScriptEngine& ioEngine, const char* iSetName = nullptr) {
    const TEnumInfo* info = EnumTypeOf(E{});
    ioEngine.AddType(info->TypeName + QStringLiteral(" = 0..%1").arg(info->Count() - 1));
    for (int i = 0; i < info->Count(); ++i)
        ioEngine.AddIntConstant(info->Names.at(i), i);
    if (iSetName)
        ioEngine.AddType(QString::fromLatin1(iSetName) + QStringLiteral(" = set of ") + info->TypeName);
}
