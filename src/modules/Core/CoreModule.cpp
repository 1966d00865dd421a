#include "modules/Core/CoreModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "modules/Core/CoreScriptPlugin.h"
#include "Playlist/Actions/ActionListAction.h"
#include "Playlist/Actions/AutomationAction.h"
#include "Playlist/Actions/ComPortAction.h"
#include "Playlist/Actions/ExecuteCommandAction.h"
#include "Playlist/Actions/FileAction.h"
#include "Playlist/Actions/PlaylistFileAction.h"
#include "Playlist/Actions/StandardActionListRunner.h"
#include "Playlist/Cues/AddableCueDataItem.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Files/PlaylistFileLoader.h"
#include "Playlist/Files/PlaylistStorages.h"
#include "Playlist/Items/AddablePlaylistItem.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/EmbeddedPlaylistPlaylistItem.h"
#include "Playlist/Items/ErrorPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/RecycleBinPlaylist.h"
#include "Playlist/REST/PlaylistReadRESTPlugin.h"
#include "Playout/Cartwall/AudioCartwallItem.h"

QString TCoreModule::GetDescription() {
    return Translate("Core Module");
}

void TCoreModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    // Every script gets the core script API before any module's plug-in adds to it.
    factory.RegisterClass<IScriptPlugin>(TCoreScriptPlugin::ClassType().CreateAdapter(),
                                         cCoreScriptPluginPriority);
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
    // The playlists' REST paths exist in every installation, with or without the REST module.
    factory.RegisterClass<IRESTPlugin>(TPlaylistReadRESTPlugin::ClassType().CreateAdapter(), 0);
    if (auto* instance = dynamic_cast<TInstanceData*>(fInstance.get())) {
        // The instance keeps the recycle bin, whose class the foundation does not know.
        instance->SetRecycleBin(CreateObject<TRecycleBinPlaylist>(fInstance));
        auto lock = instance->LockClients();
        instance->GetClients()->AddStrong(std::make_shared<TStandardActionListRunner>());
        instance->GetClients()->AddStrong(std::make_shared<TPlaylistFileLoader>(fInstance));
    }
}

void TCoreModule::Finalize() {
    if (auto* instance = dynamic_cast<TInstanceData*>(fInstance.get()))
        instance->SetRecycleBin(nullptr);
    TBaseModule::Finalize();
}
