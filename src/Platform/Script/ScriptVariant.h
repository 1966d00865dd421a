#pragma once

#include "Platform/Script/ScriptType.h"
#include "Platform/Script/ScriptValue.h"

#include <memory>

// What a Variant holds: a value and the kind it has (Integer, Double, Boolean, string or an
// interface). A Variant slot keeps it in fRef, never changed once made, so that copies of a
// Variant share it; an empty fRef is a Variant that holds nothing (Unassigned).
struct TScriptVariant {
    TScriptTypeKind fKind = TScriptTypeKind::tkVoid;
    TScriptValue fValue;
};

inline std::shared_ptr<void> MakeScriptVariant(TScriptTypeKind iKind, TScriptValue iValue) {
    auto variant = std::make_shared<TScriptVariant>();
    variant->fKind = iKind;
    variant->fValue = std::move(iValue);
    return variant;
}

inline const TScriptVariant* ScriptVariantOf(const TScriptValue& iSlot) {
    return static_cast<const TScriptVariant*>(iSlot.fRef.get());
}
