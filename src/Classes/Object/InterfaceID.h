#pragma once

#include "Classes/Object/Interface.h"

#include <QString>

#include <typeindex>
#include <typeinfo>

// The key of an interface, by which classes are registered in the factory and lists tell
// which interface their items implement. Every interface has exactly one, made on first
// use by InterfaceID<I>(); nothing has to be declared beside the interface.
class TInterfaceID {
public:
    using TSupports = bool (*)(const IInterface*);

    TInterfaceID(const std::type_info& iType, TSupports iSupports) : fType(iType), fSupports(iSupports) {}
    TInterfaceID(const TInterfaceID&) = delete;
    TInterfaceID& operator=(const TInterfaceID&) = delete;

    std::type_index Type() const { return fType; }
    // The (compiler's) name of the interface type, for diagnostics.
    QString Name() const { return QString::fromLatin1(fType.name()); }
    // True when the object implements the interface.
    bool IsImplementedBy(const IInterface* iObject) const { return iObject && fSupports(iObject); }

    bool operator==(const TInterfaceID& iOther) const { return fType == iOther.fType; }

private:
    std::type_index fType;
    TSupports fSupports;
};

template <class I>
const TInterfaceID& InterfaceID() {
    static_assert(std::is_base_of_v<IInterface, I>, "an interface derives from IInterface");
    static const TInterfaceID sID(typeid(I), [](const IInterface* iObject) {
        return dynamic_cast<const I*>(iObject) != nullptr;
    });
    return sID;
}
