#pragma once

#include "Classes/Instance/Module.h"

#include <QString>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class INotificationScriptList;
using INotificationScriptListPtr = std::shared_ptr<INotificationScriptList>;

// What the rest of the program asks of the scripting module.
class IScriptingModule : public virtual IModule {
public:
    // Runs the script file with the parameter text; iCurrentPlaylist, which may be empty,
    // is the playlist the script sees as the current one. The configured folder of scripts
    // is the current directory while it runs.
    virtual void RunScript(const QString& iFilename, const QString& iParameters,
                           const IPlaylistPtr& iCurrentPlaylist) = 0;
    // The background scripts; none once the module is finalised.
    virtual INotificationScriptListPtr GetNotificationScripts() = 0;
};
using IScriptingModulePtr = std::shared_ptr<IScriptingModule>;
