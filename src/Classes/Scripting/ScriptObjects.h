#pragma once

#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Interface.h"
#include "Platform/Script/ScriptType.h"

#include <memory>

// How the system's objects travel through a script: an interface value of the script holds
// the object as its IInterface, whatever interface the script sees it as.
inline std::shared_ptr<void> ToScript(const IInterfacePtr& iObject) {
    return std::static_pointer_cast<void>(iObject);
}

// The script's object as interface I; empty for nil and for an object that lacks I.
template <class I>
std::shared_ptr<I> FromScript(const std::shared_ptr<void>& iObject) {
    return std::dynamic_pointer_cast<I>(std::static_pointer_cast<IInterface>(iObject));
}

// The object a method of interface I is called on; raises when it lacks I.
template <class I>
std::shared_ptr<I> ScriptSelf(const std::shared_ptr<void>& iObject) {
    std::shared_ptr<I> self = FromScript<I>(iObject);
    if (!self)
        throw Exception(QStringLiteral("Interface not supported"));
    return self;
}

// The test of "as" for interface I.
template <class I>
TScriptSupports ScriptSupports() {
    return [](const std::shared_ptr<void>& iObject) { return FromScript<I>(iObject) != nullptr; };
}
