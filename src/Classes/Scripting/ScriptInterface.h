#pragma once

#include "Classes/Object/Interface.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptProcMethod.h"
#include "Platform/Script/ScriptCall.h"

#include <QByteArray>

#include <functional>
#include <memory>

class IBaseMessage;
using IBaseMessagePtr = std::shared_ptr<const IBaseMessage>;

class IScript;
using IScriptPtr = std::shared_ptr<IScript>;

// The code of a script function that a plug-in implements as one of its methods: called
// with the plug-in object (Slf) and the call.
using TScriptMethodCode = std::function<void(const IInterfacePtr& iSelf, TScriptCall& ioCall)>;

// What plug-ins and callers see of a script.
class IScript : public virtual IInterface {
public:
    // Registers a script function implemented by a method of iSlf, which the script holds
    // weakly; only while the compiler sets up its declarations (from a plug-in's OnCompile).
    // False when the declaration does not parse or adding is not allowed now.
    virtual bool AddMethod(const IInterfacePtr& iSlf, TScriptMethodCode iPtr, const QByteArray& iDecl) = 0;
    // The same for a plain function.
    virtual bool AddFunction(TScriptNative iPtr, const QByteArray& iDecl) = 0;
    // A handle of the script's procedure of that name; unbound when it has none.
    virtual TScriptProcMethod GetProcMethod(const QByteArray& iProcName) = 0;
    // Appends an import unit; the script owns and frees it.
    virtual void AddPSPlugin(std::unique_ptr<TScriptImport> iPlugin) = 0;
    // Compiles the loaded text; raises Exception with every compiler message on failure.
    virtual void Compile() = 0;
    // Runs the main block; raises Exception ("Runtime error: (%d,%d) %s") on failure.
    virtual void Execute() = 0;
};

// A module's extension of the script API: created for every script.
class IScriptPlugin : public virtual IInterface {
public:
    // Once, right after the plug-in was created for the script: adds import units.
    virtual void OnCreate(const IScriptPtr& iScript) = 0;
    // At every compile, while the compiler sets up its declarations: adds global functions.
    virtual void OnCompile(const IScriptPtr& iScript) = 0;
    // Once, when the script object is freed.
    virtual void Finalize() = 0;
};
using IScriptPluginPtr = std::shared_ptr<IScriptPlugin>;

// A module's extension of background scripts: their own declarations, the binding of their
// event procedures by name, and the calls of those procedures for the messages that arrive.
class INotificationScriptPlugin : public virtual IInterface {
public:
    virtual void OnCompile(const IScriptPtr& iScript) = 0;
    virtual void AfterCompile(const IScriptPtr& iScript) = 0;
    virtual void ProcessMessage(const IBaseMessagePtr& iMessage) = 0;
};
using INotificationScriptPluginPtr = std::shared_ptr<INotificationScriptPlugin>;
