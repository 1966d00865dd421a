#include "modules/Core/ScriptApiMethods.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Interfaces/Playlist/CommandPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/StreamPlaylistItemInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "Platform/Script/ScriptEngine.h"
#include "Playlist/Actions/ActionList.h"
#include "Playlist/Actions/EventList.h"
#include "Playlist/Items/BreakPlaylistItem.h"
#include "Playlist/Items/CommandPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/HookContainer.h"
#include "Playlist/Items/PlaylistItemFromFile.h"
#include "Playlist/Items/PlaylistItemFromStorage.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"
#include "Playlist/Model/MultiPlaylist.h"
#include "Playlist/Model/Playlist.h"

namespace {

TInstanceData& InstanceOf(const TScriptCall& iCall) {
    auto* instance = dynamic_cast<TInstanceData*>(ScriptSelf<IInstanceData>(iCall.fSelf).get());
    if (!instance)
        throw Exception(QStringLiteral("Interface not supported"));
    return *instance;
}

// A factory method that makes its object for the instance whose factory the script holds.
template <class F>
TScriptNative Made(const std::weak_ptr<IInstanceData>& iInstance, F iMake) {
    return [iInstance, iMake](TScriptCall& ioCall) {
        const IInstanceDataPtr instance = iInstance.lock();
        if (!instance || &instance->GetFactory() != ScriptSelf<IFactory>(ioCall.fSelf).get())
            throw Exception(QStringLiteral("The factory's instance is gone"));
        ioCall.ReturnObject(ToScript(iMake(instance, ioCall)));
    };
}

// A new object of class T of the playlist model, as its interface I.
template <class T, class I>
auto New() {
    return [](const IInstanceDataPtr& iInstance, TScriptCall&) -> std::shared_ptr<I> {
        return CreateObject<T>(iInstance);
    };
}

TFileImportTasks TasksOf(const TScriptCall& iCall, std::size_t iIndex) {
    return TFileImportTasks::FromBits(static_cast<TSetBits>(ScriptSetLowBits(iCall.String(iIndex))));
}

// The factory's methods that make the playlist model's lists and items.
void DeclareFactoryMethods(TScriptEngine& ioEngine, const std::weak_ptr<IInstanceData>& iInstance) {
    const QString name = QStringLiteral("IFactory");
    // Lists that do not own their items, as the factory's lists are.
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Function CreatePlaylist : IPlaylist"),
                                Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall&) -> IPlaylistPtr {
                                    return CreateObject<TPlaylist>(iI, false);
                                }));
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Function CreateTemporaryPlaylist : IPlaylist"),
                                Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall&) -> IPlaylistPtr {
                                    return CreateObject<TTemporaryPlaylist>(iI, false);
                                }));
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function CreateMultiPlaylist : IMultiPlaylist"),
        Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall&) -> IMultiPlaylistPtr {
            return CreateObject<TMultiPlaylist>(iI, false);
        }));
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function CreateActionList : IActionList"),
        Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall&) -> IActionListPtr {
            return CreateObject<TActionList>(iI, false);
        }));
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Function CreateEventList : IEventList"),
                                Made(iInstance, New<TEventList, IEventList>()));
    ioEngine.AddInterfaceMethod(name,
                                QStringLiteral("Function CreateFilePlaylistItem( iFilename : string; iTasks "
                                               ": TFileImportTasks) : IFilePlaylistItem"),
                                Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall& ioCall) {
                                    return CreateFilePlaylistItem(iI, ioCall.String(0), TasksOf(ioCall, 1));
                                }));
    ioEngine.AddInterfaceMethod(
        name,
        QStringLiteral("Function CreatePlaylistItemFromFile( iFilename : string; iTasks : TFileImportTasks; "
                       "iReferenceDatabase : "
                       "IDatabase) : IPlaylistItem"),
        Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall& ioCall) {
            return CreatePlaylistItemFromFile(iI, ioCall.String(0), TasksOf(ioCall, 1),
                                              FromScript<IDatabase>(ioCall.Object(2)));
        }));
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function CreatePlaylistItemFromXML( iNode : ISXMLNode) : IPlaylistItem"),
        Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall& ioCall) {
            return CreatePlaylistItemFromXML(iI, ScriptSelf<ISXMLNode>(ioCall.Object(0)));
        }));
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function CreatePlaylistItemFromXMLString( iXML : string) : IPlaylistItem"),
        Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall& ioCall) {
            return CreatePlaylistItemFromXMLString(iI, ioCall.String(0));
        }));
    ioEngine.AddInterfaceMethod(
        name,
        QStringLiteral(
            "Function CreatePlaylistItemFromPersistentObject( iValue : IPersistentObject) : IPlaylistItem"),
        Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall& ioCall) {
            return CreatePlaylistItemFromPersistentObject(iI,
                                                          ScriptSelf<IPersistentObject>(ioCall.Object(0)));
        }));
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Function CreateBreakPlaylistItem : IBreakPlaylistItem"),
                                Made(iInstance, New<TBreakPlaylistItem, IBreakPlaylistItem>()));
    ioEngine.AddInterfaceMethod(name,
                                QStringLiteral("Function CreateCommandPlaylistItem : ICommandPlaylistItem"),
                                Made(iInstance, New<TCommandPlaylistItem, ICommandPlaylistItem>()));
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function CreateRegionContainerPlaylistItem : IRegionContainerPlaylistItem"),
        Made(iInstance, New<TRegionContainerPlaylistItem, IRegionContainerPlaylistItem>()));
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Function CreateDummyPlaylistItem : IDummyPlaylistItem"),
                                Made(iInstance, New<TDummyPlaylistItem, IDummyPlaylistItem>()));
    ioEngine.AddInterfaceMethod(name,
                                QStringLiteral("Function CreateSilencePlaylistItem : ISilencePlaylistItem"),
                                Made(iInstance, New<TSilencePlaylistItem, ISilencePlaylistItem>()));
    ioEngine.AddInterfaceMethod(name,
                                QStringLiteral("Function CreateStreamPlaylistItem : IStreamPlaylistItem"),
                                Made(iInstance, New<TStreamPlaylistItem, IStreamPlaylistItem>()));
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function CreatePlaylistFromFile( iFilename : string) : IPlaylist"),
        Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall& ioCall) -> IPlaylistPtr {
            const IPlaylistPtr playlist = CreateObject<TPlaylist>(iI, false);
            playlist->LoadFromFile(ioCall.String(0));
            return playlist;
        }));
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function CreateHookContainer( iItems : IPlaylist) : IContainerPlaylistItem"),
        Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall& ioCall) {
            return CreateHookContainer(iI, FromScript<IPlaylist>(ioCall.Object(0)));
        }));
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Function CreateEventListItem : IEventListItem"),
                                Made(iInstance, New<TEventListItem, IEventListItem>()));
}

} // namespace

void DeclareScriptApiMethods(TScriptEngine& ioEngine, std::weak_ptr<IInstanceData> iInstance) {
    DeclareFactoryMethods(ioEngine, iInstance);
    const QString name = QStringLiteral("IInstanceData");
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function GetRepositoryItem( iItem : TRepositoryItem) : IPlaylistItem"),
        [](TScriptCall& ioCall) {
            ioCall.ReturnObject(ToScript(GetRepositoryItem(ScriptSelf<IInstanceData>(ioCall.fSelf),
                                                           static_cast<TRepositoryItem>(ioCall.Int(0)))));
        });
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Procedure SetOnAir( iValue : boolean)"),
                                [](TScriptCall& ioCall) { InstanceOf(ioCall).SetOnAir(ioCall.Bool(0)); });
    // An instance that the program did not start from its command line has no run mode.
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function GetRunMode : TRunMode"), [](TScriptCall& ioCall) {
            const auto* instance = dynamic_cast<const TOndalisInstance*>(&InstanceOf(ioCall));
            ioCall.ReturnInt(static_cast<qint64>(instance ? instance->GetRunMode() : TRunMode::rmUnknown));
        });

    // The handler's own reading, without telling what it found.
    const QString handler = QStringLiteral("IFileTypeHandler");
    ioEngine.AddInterfaceMethod(handler, QStringLiteral("Procedure ReadNativeTags"), [](TScriptCall& ioCall) {
        bool cueMarkersFound = false;
        bool amplificationFound = false;
        ScriptSelf<IFileTypeHandler>(ioCall.fSelf)->ReadNativeTagsEx(cueMarkersFound, amplificationFound);
    });
}
