#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts "MixdownPlaylist" and "MixdownPlaylistEx": a mixdown without a dialog, in
// the script's thread, that returns when the file is complete.
class TMixdownScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TMixdownScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("MixdownScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    // The encoder's formats and stereo modes and the set of regions, for the declarations.
    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
