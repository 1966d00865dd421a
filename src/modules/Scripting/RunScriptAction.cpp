#include "modules/Scripting/RunScriptAction.h"

#include "Classes/FileData/FileFilters.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"
#include "modules/Scripting/ScriptingModule.h"

QString TRunScriptAction::GetFilter() {
    return ScriptFileFilter();
}

void TRunScriptAction::DoExecute(qint32, qint32 iTimeOffset) {
    const IScriptingModulePtr module = FindModule<IScriptingModule>(fInstance, true);
    QString file = ExpandVariables(GetData(), iTimeOffset);
    // An action may be started from outside (a cart, an event, a remote's command): its file
    // is held to the run-script folder like the command's.
    if (const auto scripting = std::dynamic_pointer_cast<TScriptingModule>(module))
        file = scripting->ResolveRunScriptName(file);
    module->RunScript(file, QString(), nullptr);
}
