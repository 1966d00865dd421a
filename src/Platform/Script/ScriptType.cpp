/*
 * Lookups walk from a type up its fParent chain, nearest first, and the text form recurses through
 * element types until it meets a named one.
 */
#include "Platform/Script/ScriptType.h"

const TScriptMethod* TScriptType::FindMethod(const QString& iUpperName) const {
    for (const TScriptType* type = this; type; type = type->fParent.get()) {
        for (const auto& method : type->fMethods) {
            // Only the declared name is upper-cased, so "Free" finds nothing where "FREE" does; a
            // type's own method hides a parent's of the same name.
            if (method->fSignature.fName.toUpper() == iUpperName)
                return method.get();
        }
    }
    return nullptr;
}

bool TScriptType::DerivesFrom(const TScriptType& iOther) const {
    for (const TScriptType* type = this; type; type = type->fParent.get()) {
        // Identity is the object's address: two separately built types with equal names or GUIDs
        // do not match.
        if (type == &iOther)
            return true;
    }
    return false;
}

QString TScriptType::Describe() const {
    if (!fName.isEmpty())
        return fName;
    switch (fKind) {
    case TScriptTypeKind::tkStaticArray:
    case TScriptTypeKind::tkDynArray:
        // Static bounds are left out: an unnamed array of unnamed arrays of Integer reads "array
        // of array of Integer".
        return QStringLiteral("array of %1").arg(fElement ? fElement->Describe() : QString());
    case TScriptTypeKind::tkRecord:
        return QStringLiteral("record");
    case TScriptTypeKind::tkNil:
        return QStringLiteral("nil");
    case TScriptTypeKind::tkProcedure:
        return QStringLiteral("procedure");
    case TScriptTypeKind::tkSet:
        // The literal [] has no element type and reads "set of nothing".
        return QStringLiteral("set of %1").arg(fElement ? fElement->Describe() : QStringLiteral("nothing"));
    default:
        return QStringLiteral("?");
    }
}
