#pragma once

#include "Classes/Object/UpdateObject.h"
#include "Classes/Scripting/ScriptInterface.h"

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// The base of every script plug-in. A plug-in that the factory creates for a script has no
// current playlist; only the script's own core plug-in receives one.
class TBaseScriptPlugin : public TUpdateObject, public virtual IScriptPlugin {
    ONDALIS_OBJECT(TBaseScriptPlugin, TUpdateObject)
public:
    explicit TBaseScriptPlugin(IInstanceDataPtr iInstance, IPlaylistPtr iCurrentPlaylist = nullptr)
        : TUpdateObject(std::move(iInstance)), fCurrentPlaylist(std::move(iCurrentPlaylist)) {}

    static QString ClassTypeDescription(const TInstanceObjectClass& iClass);

protected:
    IPlaylistPtr fCurrentPlaylist;
};
