/*
 * Calls a bound script procedure and turns an EScriptError or Exception into an error entry in the
 * instance's log.
 */
#include "Classes/Scripting/BaseNotificationScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Platform/Script/ScriptError.h"

void TBaseNotificationScriptPlugin::CallProcedure(const TScriptProcMethod& iProcedure,
                                                  std::vector<TScriptValue> iArguments) {
    // A procedure that is not bound is skipped without a log entry.
    if (!iProcedure.IsBound())
        return;
    try {
        iProcedure.Call(std::move(iArguments));
    } catch (const EScriptError& e) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, e.Text());
    } catch (const Exception& e) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, e.Message());
    }
}
