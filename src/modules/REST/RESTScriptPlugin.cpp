/*
 * Registers a script procedure whose handler captures nothing: it gets the plug-in back as iSelf
 * and takes the instance from it at the time of the call.
 */
#include "modules/REST/RESTScriptPlugin.h"

#include "modules/REST/RESTClient.h"

void TRESTScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const IInterfacePtr self = std::dynamic_pointer_cast<IInterface>(shared_from_this());
    iScript->AddMethod(
        self,
        [](const IInterfacePtr& iSelf, TScriptCall& ioCall) {
            auto& plugin = dynamic_cast<TRESTScriptPlugin&>(*iSelf);
            RESTExecuteCommand(plugin.GetInstance(), ioCall.String(0), ioCall.String(1));
        },
        "procedure RESTExecuteCommand(iURL, iCommand: string);");
}
