/*
 * Makes IInterfaceList callable from scripts. A table pairs the script declaration of a method
 * with a small function that unpacks the arguments, calls the native list and packs the result.
 * Declare registers the interface first and then walks the table, wrapping each function so that
 * it finds the native list behind the script's object at the time of the call.
 */
#include "Classes/Scripting/InterfaceListImport.h"

#include "Classes/Lists/InterfaceList.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "Platform/Script/ScriptEngine.h"

#include <functional>

namespace {

using TListMethod = std::function<void(IInterfaceList& iList, TScriptCall& ioCall)>;

// The cast from an untyped pointer checks nothing, so this is just for arguments declared as
// IInterface. A nil argument stays a null pointer, and the result shares ownership with the
// script's object.
IInterfacePtr Item(const TScriptCall& iCall, size_t iIndex) {
    return std::static_pointer_cast<IInterface>(iCall.Object(iIndex));
}

// iIndex is the place of the argument in the call, not the index in the list. The value is passed
// on without a look at the list's bounds.
int Index(const TScriptCall& iCall, size_t iIndex) {
    return static_cast<int>(iCall.Int(iIndex));
}

} // namespace

void TPSImport_ExportInterfaces::Declare(TScriptEngine& ioEngine) {
    const QString name = QStringLiteral("IInterfaceList");
    // When the engine does not accept the interface, no methods are added either. The GUID given
    // here is also what TOndalisScript turns into the constant IID_IInterfaceList.
    if (!ioEngine.AddInterface(name, QStringLiteral("{285DEA8A-B865-11D1-AAA7-00C04FB17A72}"),
                               QStringLiteral("IUnknown"), ScriptSupports<IInterfaceList>()))
        return;
    // The argument numbers in the code follow the parameters in the text from 0: Put has Index as
    // 0 and Item as 1. Change both together, as the compiler of this file cannot compare them. An
    // entry declared as a Function has to set a result.
    const std::pair<const char*, TListMethod> cMethods[] = {
        {"Function Get( Index : Integer) : IInterface",
         [](IInterfaceList& iList, TScriptCall& ioCall) {
             ioCall.ReturnObject(ToScript(iList.Get(Index(ioCall, 0))));
         }},
        {"Function GetCapacity : Integer",
         [](IInterfaceList& iList, TScriptCall& ioCall) { ioCall.ReturnInt(iList.GetCapacity()); }},
        {"Function GetCount : Integer",
         [](IInterfaceList& iList, TScriptCall& ioCall) { ioCall.ReturnInt(iList.GetCount()); }},
        {"Procedure Put( Index : Integer; const Item : IInterface)",
         [](IInterfaceList& iList, TScriptCall& ioCall) { iList.Put(Index(ioCall, 0), Item(ioCall, 1)); }},
        {"Procedure SetCapacity( NewCapacity : Integer)",
         [](IInterfaceList& iList, TScriptCall& ioCall) { iList.SetCapacity(Index(ioCall, 0)); }},
        {"Procedure SetCount( NewCount : Integer)",
         [](IInterfaceList& iList, TScriptCall& ioCall) { iList.SetCount(Index(ioCall, 0)); }},
        {"Procedure Clear", [](IInterfaceList& iList, TScriptCall&) { iList.Clear(); }},
        {"Procedure Delete( Index : Integer)",
         [](IInterfaceList& iList, TScriptCall& ioCall) { iList.Delete(Index(ioCall, 0)); }},
        {"Procedure Exchange( Index1, Index2 : Integer)",
         [](IInterfaceList& iList, TScriptCall& ioCall) {
             // "Index1, Index2 : Integer" is one group in the declaration but two arguments.
             iList.Exchange(Index(ioCall, 0), Index(ioCall, 1));
         }},
        {"Function First : IInterface",
         [](IInterfaceList& iList, TScriptCall& ioCall) { ioCall.ReturnObject(ToScript(iList.First())); }},
        {"Function IndexOf( const Item : IInterface) : Integer",
         [](IInterfaceList& iList, TScriptCall& ioCall) {
             ioCall.ReturnInt(iList.IndexOf(Item(ioCall, 0)));
         }},
        {"Function Add( const Item : IInterface) : Integer",
         [](IInterfaceList& iList, TScriptCall& ioCall) { ioCall.ReturnInt(iList.Add(Item(ioCall, 0))); }},
        {"Procedure Insert( Index : Integer; const Item : IInterface)",
         [](IInterfaceList& iList, TScriptCall& ioCall) { iList.Insert(Index(ioCall, 0), Item(ioCall, 1)); }},
        {"Function Last : IInterface",
         [](IInterfaceList& iList, TScriptCall& ioCall) { ioCall.ReturnObject(ToScript(iList.Last())); }},
        {"Function Remove( const Item : IInterface) : Integer",
         [](IInterfaceList& iList, TScriptCall& ioCall) { ioCall.ReturnInt(iList.Remove(Item(ioCall, 0))); }},
        {"Procedure Lock", [](IInterfaceList& iList, TScriptCall&) { iList.Lock(); }},
        {"Procedure Unlock", [](IInterfaceList& iList, TScriptCall&) { iList.Unlock(); }},
    };
    // Registration follows the order of the table.
    for (const auto& entry : cMethods) {
        const TListMethod& method = entry.second;
        // The table is gone when Declare returns, while the engine calls the function later, so
        // the lambda holds its own copy of method and not a reference to the entry.
        ioEngine.AddInterfaceMethod(name, QString::fromLatin1(entry.first), [method](TScriptCall& ioCall) {
            method(*ScriptSelf<IInterfaceList>(ioCall.fSelf), ioCall);
        });
    }
}
