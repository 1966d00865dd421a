#include "modules/TCPRemote/TCPRemoteModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/TCPRemote/TCPClientRemote.h"
#include "modules/TCPRemote/TCPClientRemoteConfigForm.h"
#include "modules/TCPRemote/TCPServerRemote.h"
#include "modules/TCPRemote/TCPServerRemoteConfigForm.h"

void TTCPRemoteModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TTCPClientRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IRemote>(TTCPServerRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TTCPClientRemoteConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TTCPServerRemoteConfigForm::FormClass().CreateAdapter(), 0);
}
