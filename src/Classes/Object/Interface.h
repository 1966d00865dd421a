#pragma once

#include <memory>

// Root of every interface of the system. Interfaces derive from it virtually, so an
// object that implements several of them has one IInterface: any interface reference
// can be turned into any other the object implements with std::dynamic_pointer_cast.
class IInterface {
public:
    virtual ~IInterface() = default;
};

using IInterfacePtr = std::shared_ptr<IInterface>;
using IUnknown = IInterface;
using IUnknownPtr = IInterfacePtr;

// True when the object behind iObject implements interface I.
template <class I, class T>
bool Supports(const std::shared_ptr<T>& iObject) {
    return iObject && dynamic_cast<I*>(iObject.get()) != nullptr;
}

// The object behind iObject as interface I, or an empty reference.
template <class I, class T>
bool Supports(const std::shared_ptr<T>& iObject, std::shared_ptr<I>& oResult) {
    oResult = std::dynamic_pointer_cast<I>(iObject);
    return static_cast<bool>(oResult);
}
