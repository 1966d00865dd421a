#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

class IPlaybackControl;
using IPlaybackControlPtr = std::shared_ptr<IPlaybackControl>;

// Above every module's script plug-in in the factory.
inline constexpr qint32 cCoreScriptPluginPriority = 1000;

// The plug-in that every script receives first: the import units of the script API, and
// the global functions through which a script reaches the running system. It is the only
// plug-in that sees the script's current playlist.
//
// Scripts get no native library calls, no automation objects and no windows: of the
// platform's basic imports only what the language offers itself remains.
class TCoreScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TCoreScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("CoreScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}

private:
    IPlaybackControlPtr CurrentPlaybackControl();
    // A failure to start the program goes to the system log before it reaches the script.
    void Open(const QString& iProgram, const QString& iParameters,
              void (*iOpen)(const QString&, const QString&));

    // A selection lasts as long as the script object.
    IPlaybackControlPtr fSelectedPlaybackControl;
    int fSelectedDatabase = 0;
};
