/*
 * Hands the instance's factory two log classes under ILogInterface and, under IConfigFormAdapter,
 * the dialog that edits each, so that both kinds can be found there by interface.
 */
#include "modules/CoreLogging/CoreLoggingModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/FileLogInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/CoreLogging/FileLogInterfaceConfigForm.h"
#include "modules/CoreLogging/SystemLogFileLogInterfaceConfigForm.h"

QString TCoreLoggingModule::GetDescription() {
    return Translate("Core Logging Mechanisms");
}

void TCoreLoggingModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    // Adapters stand for the classes here; this method creates no log object or dialog itself.
    factory.RegisterClass<ILogInterface>(TFileLogInterface::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<ILogInterface>(TSystemLogFileLogInterface::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TFileLogInterfaceConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(
        TSystemLogFileLogInterfaceConfigForm::FormClass().CreateAdapter(), 0);
}
