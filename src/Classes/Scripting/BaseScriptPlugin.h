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
    // The code of a script function that a plug-in of class P implements.
    template <class P>
    using TScriptPluginMethod = std::function<void(P& iSelf, TScriptCall& ioCall)>;

    // What OnCompile adds its script functions with: called with a declaration and the code,
    // which gets this plug-in as the class P that it is. The script holds the plug-in weakly.
    template <class P>
    auto ScriptMethodAdder(const IScriptPtr& iScript) {
        const IInterfacePtr self = std::dynamic_pointer_cast<IInterface>(shared_from_this());
        return [iScript, self](const char* iDeclaration, TScriptPluginMethod<P> iCode) {
            iScript->AddMethod(
                self,
                [code = std::move(iCode)](const IInterfacePtr& iSelf, TScriptCall& ioCall) {
                    code(dynamic_cast<P&>(*iSelf), ioCall);
                },
                iDeclaration);
        };
    }

    IPlaylistPtr fCurrentPlaylist;
};
