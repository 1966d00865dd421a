#pragma once

#include "Classes/Object/Exceptions.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "Platform/Script/ScriptCall.h"
#include "Platform/Script/ScriptEngine.h"

#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>

// The code of a script method of interface I, called with the object it is called on.
template <class I>
using TScriptMethodOf = std::function<void(I& iSelf, TScriptCall& ioCall)>;

// Declares methods of the script interface iInterface, which objects of interface I serve.
template <class I>
void DeclareScriptMethods(TScriptEngine& ioEngine, const char* iInterface,
                          std::initializer_list<std::pair<const char*, TScriptMethodOf<I>>> iMethods) {
    for (const auto& method : iMethods)
        ioEngine.AddInterfaceMethod(
            QLatin1String(iInterface), QLatin1String(method.first),
            [code = method.second](TScriptCall& ioCall) { code(*ScriptSelf<I>(ioCall.fSelf), ioCall); });
}

// A whole number from a script for a parameter of an unsigned type (byte, word, cardinal):
// ERangeError when it does not fit.
template <class T>
T ScriptUnsigned(const TScriptCall& iCall, std::size_t iIndex) {
    const qint64 value = iCall.Int(iIndex);
    if (value < 0 || value > qint64(std::numeric_limits<T>::max()))
        throw ERangeError(QStringLiteral("Range check error: %1").arg(value));
    return T(value);
}
