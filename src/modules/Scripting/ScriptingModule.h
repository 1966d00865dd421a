#pragma once

#include "Classes/Instance/Module.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"

// Scripting in the instance: runs script files (the "RUNSCRIPT" command on the module's own
// thread, the run-script action and the script function on their callers' threads), keeps
// the background scripts, which load when the playout starts, and registers the script
// database. A name that a command or an action gives is held to the run-script folder: a
// command may come from the network, a serial line or a cart, and a script can do all that
// the script API allows.
class TScriptingModule : public TBaseModule, public virtual IScriptingModule {
    ONDALIS_OBJECT(TScriptingModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // "OndalisScript".
    QString GetDescription() override;
    void Initialize() override;
    void Finalize() override;

    // A relative name resolves in the run-script folder; exceptions reach the caller.
    void RunScript(const QString& iFilename, const QString& iParameters,
                   const IPlaylistPtr& iCurrentPlaylist) override;
    INotificationScriptListPtr GetNotificationScripts() override;

    // The folder of scripts to run ("defaultdirectories", key of ddRunScript); the root
    // folder when none is configured.
    QString RunScriptFolder();
    // The file of the run-script folder that iName names; raises for any other.
    QString ResolveRunScriptName(const QString& iName);

protected:
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    INotificationScriptListPtr fNotificationScripts;
};
