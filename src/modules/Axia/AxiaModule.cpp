/*
 * Registers the TCP remote and its settings dialog with the instance's factory at start-up, after
 * the base module's own initialization; neither is created here.
 */
#include "modules/Axia/AxiaModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/Axia/AxiaRemote.h"
#include "modules/Axia/AxiaRemoteConfigForm.h"

void TAxiaModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IRemote>(TTCPAxiaRemote::ClassType().CreateAdapter(), 0);
    fInstance->GetFactory().RegisterClass<IConfigFormAdapter>(
        TTCPAxiaRemoteConfigForm::FormClass().CreateAdapter(), 0);
}
