#include "modules/Core/CoreModule.h"

#include "Classes/ClientList.h"
#include "Classes/Factory.h"
#include "Classes/InstanceData.h"
#include "Classes/StandardAttribute.h"
#include "Classes/Translation.h"
#include "Playlist/AddableCueDataItem.h"
#include "Playlist/CueData.h"
#include "Playlist/StandardActionListRunner.h"

QString TCoreModule::GetDescription() {
    return Translate("Core Module");
}

void TCoreModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAddableCueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IStandardAttribute>(TStandardAttribute::ClassType().CreateAdapter(), 0);
    if (auto* instance = dynamic_cast<TInstanceData*>(fInstance.get())) {
        auto lock = instance->LockClients();
        instance->GetClients()->AddStrong(std::make_shared<TStandardActionListRunner>());
    }
}
