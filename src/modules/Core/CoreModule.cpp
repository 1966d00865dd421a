#include "modules/Core/CoreModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/ActionListAction.h"
#include "Playlist/AddableCueDataItem.h"
#include "Playlist/AddablePlaylistItem.h"
#include "Playlist/AutomationAction.h"
#include "Playlist/ComPortAction.h"
#include "Playlist/ContainerPlaylistItem.h"
#include "Playlist/CueData.h"
#include "Playlist/DummyPlaylistItem.h"
#include "Playlist/EmbeddedPlaylistPlaylistItem.h"
#include "Playlist/ErrorPlaylistItem.h"
#include "Playlist/ExecuteCommandAction.h"
#include "Playlist/FileAction.h"
#include "Playlist/FilePlaylistItem.h"
#include "Playlist/PlaylistFileAction.h"
#include "Playlist/PlaylistStorages.h"
#include "Playlist/RecycleBinPlaylist.h"
#include "Playlist/StandardActionListRunner.h"
#include "Playout/AudioCartwallItem.h"

QString TCoreModule::GetDescription() {
    return Translate("Core Module");
}

void TCoreModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPlaylistItem>(TDummyPlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPlaylistItem>(TErrorPlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPlaylistItem>(TContainerPlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPlaylistItem>(TEmbeddedPlaylistPlaylistItem::ClassType().CreateAdapter(), 0);
    for (const TInstanceObjectClass* itemClass :
         {&TDummyPlaylistItem::ClassType(), &TContainerPlaylistItem::ClassType(),
          &TEmbeddedPlaylistPlaylistItem::ClassType()}) {
        factory.RegisterClass<IAddablePlaylistItem>(itemClass->CreateAdapter(), 0);
        factory.RegisterClass<IDBAddablePlaylistItem>(itemClass->CreateAdapter(), 0);
    }
    for (const TInstanceObjectClass* actionClass :
         {&TComPortAction::ClassType(), &TExecuteCommandAction::ClassType(), &TActionListAction::ClassType(),
          &TEmergencyActionListAction::ClassType(), &TDummyAction::ClassType(), &TPlayFileAction::ClassType(),
          &TInsertFileAction::ClassType(), &TLoadPlaylistAction::ClassType(),
          &TLoadAndPlayPlaylistAction::ClassType(), &TInsertPlaylistAction::ClassType(),
          &TInsertAndPlayPlaylistAction::ClassType(), &TAppendPlaylistAction::ClassType(),
          &TAutomationOnAction::ClassType(), &TAutomationOffAction::ClassType(),
          &TAutomationPlayAction::ClassType(), &TAutomationNextAction::ClassType(),
          &TAutomationStopAction::ClassType()})
        factory.RegisterClass<IAction>(actionClass->CreateAdapter(), 0);
    factory.RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAddableCueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IStandardAttribute>(TStandardAttribute::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<ICartwallItem>(TAudioCartwallItem::ClassType().CreateAdapter(), 0);
    RegisterPlaylistStorages(factory);
    if (auto* instance = dynamic_cast<TInstanceData*>(fInstance.get())) {
        // The instance keeps the recycle bin, whose class the foundation does not know.
        instance->SetRecycleBin(CreateObject<TRecycleBinPlaylist>(fInstance));
        auto lock = instance->LockClients();
        instance->GetClients()->AddStrong(std::make_shared<TStandardActionListRunner>());
    }
}
