/*
 * Adds hand-written methods to the script interfaces IFactory, IPlaybackControl, IRecordDevice,
 * IInstanceData and IFileTypeHandler, each as a declaration in script syntax paired with a lambda
 * that runs it. When a script calls one, the lambda finds the C++ object behind the call's fSelf,
 * reads the arguments by position, runs the C++ method and hands any result back through the call.
 * The declaration text and the lambda have to agree, because argument positions, argument types
 * and the kind of result are matched by hand. Factory methods also need the program instance,
 * which they hold weakly, while the others work from fSelf alone.
 */
#include "modules/Core/ScriptApiMethods.h"

#include "Classes/FileData/FileData.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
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
#include "Playout/Playback/PlaybackControl.h"

namespace {

// Gets from the script's IInstanceData to the class behind it, for methods that are called on
// TInstanceData itself. The reference owns nothing, so use it within the call and do not store it.
TInstanceData& InstanceOf(const TScriptCall& iCall) {
    auto* instance = dynamic_cast<TInstanceData*>(ScriptSelf<IInstanceData>(iCall.fSelf).get());
    // A dynamic_cast of a null pointer is null too, so an absent object and an object of another
    // class both end in this exception.
    if (!instance)
        throw Exception(QStringLiteral("Interface not supported"));
    return *instance;
}

// A factory method that makes its object for the instance whose factory the script holds.
template <class F>
TScriptNative Made(const std::weak_ptr<IInstanceData>& iInstance, F iMake) {
    // The lambda copies the weak pointer, so a method registered in the engine does not keep the
    // instance alive. It copies iMake as well, because the lambda outlives this function's
    // arguments.
    return [iInstance, iMake](TScriptCall& ioCall) {
        // Locking gives a strong reference that lasts until the lambda returns, so the instance
        // cannot be destroyed while the object is being made.
        const IInstanceDataPtr instance = iInstance.lock();
        // Two cases stop here: the instance has ended, or the script holds the factory of another
        // instance. With methods declared for instance A, a call on B's factory compares two
        // different addresses and throws, instead of making an object that belongs to A. The null
        // test has to come first, since the second half dereferences the instance.
        if (!instance || &instance->GetFactory() != ScriptSelf<IFactory>(ioCall.fSelf).get())
            throw Exception(QStringLiteral("The factory's instance is gone"));
        // ToScript receives exactly the pointer type that iMake returns, which is why the makers
        // below return interface pointers that match the result named in their declaration.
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

// A script set arrives as a string, whose low bits are taken as a number and rebuilt into the C++
// set. The bit positions must therefore mean the same task in the script's TFileImportTasks and in
// the C++ one. iIndex counts the arguments from 0.
TFileImportTasks TasksOf(const TScriptCall& iCall, std::size_t iIndex) {
    return TFileImportTasks::FromBits(static_cast<TSetBits>(ScriptSetLowBits(iCall.String(iIndex))));
}

// The factory's methods that make the playlist model's lists and items.
void DeclareFactoryMethods(TScriptEngine& ioEngine, const std::weak_ptr<IInstanceData>& iInstance) {
    // One name serves all the declarations below, so each of them becomes a method of the same
    // script interface.
    const QString name = QStringLiteral("IFactory");
    // Lists that do not own their items, as the factory's lists are.
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Function CreatePlaylist : IPlaylist"),
                                Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall&) -> IPlaylistPtr {
                                    // The lambda states IPlaylistPtr as its result, so the script
                                    // gets the interface named in the declaration and not the
                                    // concrete class.
                                    return CreateObject<TPlaylist>(iI, false);
                                }));
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Function CreateTemporaryPlaylist : IPlaylist"),
                                Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall&) -> IPlaylistPtr {
                                    // Scripts see a temporary playlist as a plain IPlaylist; the
                                    // difference lies in the class made here, not in the declared
                                    // type.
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
    // New passes nothing but the instance to the constructor, so it suits classes that need no
    // ownership flag, unlike the lists above.
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Function CreateEventList : IEventList"),
                                Made(iInstance, New<TEventList, IEventList>()));
    ioEngine.AddInterfaceMethod(name,
                                QStringLiteral("Function CreateFilePlaylistItem( iFilename : string; iTasks "
                                               ": TFileImportTasks) : IFilePlaylistItem"),
                                Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall& ioCall) {
                                    // Positions follow the declaration: iFilename is argument 0
                                    // and iTasks is argument 1. A parameter inserted in the text
                                    // shifts these numbers too.
                                    return CreateFilePlaylistItem(iI, ioCall.String(0), TasksOf(ioCall, 1));
                                }));
    ioEngine.AddInterfaceMethod(
        name,
        QStringLiteral("Function CreatePlaylistItemFromFile( iFilename : string; iTasks : TFileImportTasks; "
                       "iReferenceDatabase : "
                       "IDatabase) : IPlaylistItem"),
        Made(iInstance, [](const IInstanceDataPtr& iI, TScriptCall& ioCall) {
            // The reference database is argument 2, after the file name at 0 and the tasks at 1.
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
            // The list is made and filled before it is returned. If loading throws, the local
            // pointer releases the list and the script receives no partly filled one.
            IPlaylistPtr playlist = CreateObject<TPlaylist>(iI, false);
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

// Gets from the script's IPlaybackControl to TPlaybackControl, on which the methods below are
// called. It is looked up anew on each call, so one registered lambda serves whichever control the
// script calls it on.
TPlaybackControl& ControlOf(const TScriptCall& iCall) {
    auto* control = dynamic_cast<TPlaybackControl*>(ScriptSelf<IPlaybackControl>(iCall.fSelf).get());
    if (!control)
        throw Exception(QStringLiteral("Interface not supported"));
    return *control;
}

// Reads argument 0, so it fits declarations whose item comes first. A method that takes its item
// in another place must read it itself.
IPlaylistItemPtr ItemOf(const TScriptCall& iCall) {
    return FromScript<IPlaylistItem>(iCall.Object(0));
}

// The playlist in playback: its players, automation, history and stored form.
void DeclarePlaybackControlMethods(TScriptEngine& ioEngine) {
    const QString name = QStringLiteral("IPlaybackControl");
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Procedure SetPlayerCount( iValue : integer)"),
        [](TScriptCall& ioCall) { ControlOf(ioCall).SetPlayerCount(static_cast<int>(ioCall.Int(0))); });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function IsPlaying : boolean"),
        [](TScriptCall& ioCall) { ioCall.ReturnBool(ControlOf(ioCall).IsPlaying()); });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function PlayerAutoLoad( iPlayer : integer; iAsync : boolean) : boolean"),
        [](TScriptCall& ioCall) {
            // The player is argument 0 and iAsync is argument 1; the method's own boolean goes
            // back to the script.
            ioCall.ReturnBool(
                ControlOf(ioCall).PlayerAutoLoad(static_cast<int>(ioCall.Int(0)), ioCall.Bool(1)));
        });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Procedure AutomationJump( iItem : IPlaylistItem)"),
        [](TScriptCall& ioCall) { ControlOf(ioCall).AutomationJump(ItemOf(ioCall)); });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Procedure AutomationJumpSoft( iItem : IPlaylistItem)"),
        [](TScriptCall& ioCall) { ControlOf(ioCall).AutomationJumpSoft(ItemOf(ioCall)); });
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Procedure AutomationBreak"),
                                [](TScriptCall& ioCall) { ControlOf(ioCall).AutomationBreak(); });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Procedure SwapPlayers( iPlayer1 : integer; iPlayer2 : integer)"),
        [](TScriptCall& ioCall) {
            ControlOf(ioCall).SwapPlayers(static_cast<int>(ioCall.Int(0)), static_cast<int>(ioCall.Int(1)));
        });
    ioEngine.AddInterfaceMethod(
        name,
        QStringLiteral(
            "Procedure PlayItemDetached( iItem : IPlaylistItem; iDevice : IPlaybackDevice; iRegionDevices : "
            "IPlaybackDeviceList)"),
        [](TScriptCall& ioCall) {
            // ItemOf takes argument 0, the device is argument 1 and the region devices are
            // argument 2, in the order of the declaration.
            ControlOf(ioCall).PlayItemDetached(ItemOf(ioCall), FromScript<IPlaybackDevice>(ioCall.Object(1)),
                                               FromScript<IPlaybackDeviceList>(ioCall.Object(2)));
        });
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Procedure ReleaseBackgroundSources"),
                                [](TScriptCall& ioCall) { ControlOf(ioCall).ReleaseBackgroundSources(); });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function GetMaxHistoryCount : integer"),
        [](TScriptCall& ioCall) { ioCall.ReturnInt(ControlOf(ioCall).GetMaxHistoryCount()); });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Procedure SetMaxHistoryCount( iValue : integer)"),
        [](TScriptCall& ioCall) { ControlOf(ioCall).SetMaxHistoryCount(static_cast<int>(ioCall.Int(0))); });
    // The timing pass's duration of the entries still to play.
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function GetRemainingDuration : TTimeValue"),
        [](TScriptCall& ioCall) { ioCall.ReturnFloat(ControlOf(ioCall).GetActiveDuration()); });
    ioEngine.AddInterfaceMethod(name,
                                QStringLiteral("Procedure SetOptions( iValue : TPlaybackControlOptions)"),
                                [](TScriptCall& ioCall) {
                                    // Options make the same trip as the import tasks in TasksOf:
                                    // string, low bits, TSetBits, then the typed set. Both sides
                                    // must number the options alike.
                                    ControlOf(ioCall).SetOptions(TPlaybackControlOptions::FromBits(
                                        static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0)))));
                                });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function GetNextIndex : integer"),
        [](TScriptCall& ioCall) { ioCall.ReturnInt(ControlOf(ioCall).GetNextIndex()); });
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Procedure MoveToHistory( iItem : IPlaylistItem)"),
                                [](TScriptCall& ioCall) { ControlOf(ioCall).MoveToHistory(ItemOf(ioCall)); });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Procedure RecycleFromHistory( iItem : IPlaylistItem)"),
        [](TScriptCall& ioCall) { ControlOf(ioCall).RecycleFromHistory(ItemOf(ioCall)); });
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Procedure SkipTo( iItem : IPlaylistItem)"),
                                [](TScriptCall& ioCall) { ControlOf(ioCall).SkipTo(ItemOf(ioCall)); });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Procedure UnpackEmbeddedPlaylist( iItem : IPlaylistItem)"),
        [](TScriptCall& ioCall) { ControlOf(ioCall).UnpackEmbeddedPlaylist(ItemOf(ioCall)); });
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Procedure LoadFromXMLEx( iXML : ISXMLNode)"),
                                [](TScriptCall& ioCall) {
                                    ControlOf(ioCall).LoadFromXMLEx(ScriptSelf<ISXMLNode>(ioCall.Object(0)));
                                });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function SaveAsXMLEx( iDocument : ISXMLDocument) : ISXMLNode"),
        [](TScriptCall& ioCall) {
            // Works from the inside out: the document is unwrapped, the control saves into it, and
            // the resulting node is wrapped for the script.
            ioCall.ReturnObject(
                ToScript(ControlOf(ioCall).SaveAsXMLEx(ScriptSelf<ISXMLDocument>(ioCall.Object(0)))));
        });
}

// The methods are declared on IRecordDevice but run on IBassRecordDevice, so the object is
// converted to that interface first and an empty result is refused. The local handle ends with
// this function, so the reference relies on the calling script's hold on the device.
IBassRecordDevice& RecordDeviceOf(const TScriptCall& iCall) {
    const auto device = FromScript<IBassRecordDevice>(iCall.fSelf);
    if (!device)
        throw Exception(QStringLiteral("Interface not supported"));
    return *device;
}

// An input of the audio engine: its users' hold, its format and its recording into a file.
void DeclareRecordDeviceMethods(TScriptEngine& ioEngine) {
    const QString name = QStringLiteral("IRecordDevice");
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Procedure Acquire"),
                                [](TScriptCall& ioCall) { RecordDeviceOf(ioCall).Acquire(); });
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Procedure Release"),
                                [](TScriptCall& ioCall) { RecordDeviceOf(ioCall).Release(); });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function GetSamplerate : integer"),
        [](TScriptCall& ioCall) { ioCall.ReturnInt(RecordDeviceOf(ioCall).GetSamplerate()); });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function GetChannelCount : integer"),
        [](TScriptCall& ioCall) { ioCall.ReturnInt(RecordDeviceOf(ioCall).GetChannelCount()); });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function GetSampleFormat : TSampleFormat"), [](TScriptCall& ioCall) {
            // An enumeration crosses to the script as its number, so the script's TSampleFormat
            // must list its values with the same numbers as the C++ one.
            ioCall.ReturnInt(static_cast<qint64>(RecordDeviceOf(ioCall).GetSampleFormat()));
        });
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function RecordToFileData( iFileData : IWritableFileData) : IFileDataRecorder"),
        [](TScriptCall& ioCall) {
            ioCall.ReturnObject(ToScript(
                RecordDeviceOf(ioCall).RecordToFileData(ScriptSelf<IWritableFileData>(ioCall.Object(0)))));
        });
}

} // namespace

// The instance goes to the factory methods alone, because a factory call must know for whom it
// makes an object. The rest find their object in the call, so they work on whatever instance,
// control or device the script holds.
void DeclareScriptApiMethods(TScriptEngine& ioEngine, const std::weak_ptr<IInstanceData>& iInstance) {
    DeclareFactoryMethods(ioEngine, iInstance);
    DeclarePlaybackControlMethods(ioEngine);
    DeclareRecordDeviceMethods(ioEngine);
    const QString name = QStringLiteral("IInstanceData");
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function GetRepositoryItem( iItem : TRepositoryItem) : IPlaylistItem"),
        [](TScriptCall& ioCall) {
            // GetRepositoryItem takes the interface pointer itself, so this method does without
            // InstanceOf and its demand for a TInstanceData. The requested item arrives as a
            // number and is cast to the enumeration.
            ioCall.ReturnObject(ToScript(GetRepositoryItem(ScriptSelf<IInstanceData>(ioCall.fSelf),
                                                           static_cast<TRepositoryItem>(ioCall.Int(0)))));
        });
    ioEngine.AddInterfaceMethod(name, QStringLiteral("Procedure SetOnAir( iValue : boolean)"),
                                [](TScriptCall& ioCall) { InstanceOf(ioCall).SetOnAir(ioCall.Bool(0)); });
    // An instance that the program did not start from its command line has no run mode.
    ioEngine.AddInterfaceMethod(
        name, QStringLiteral("Function GetRunMode : TRunMode"), [](TScriptCall& ioCall) {
            // Casting a pointer gives null for an instance of another class, where casting a
            // reference would throw. InstanceOf has already thrown if the object is no
            // TInstanceData at all.
            const auto* instance = dynamic_cast<const TOndalisInstance*>(&InstanceOf(ioCall));
            // A TInstanceData that is not a TOndalisInstance answers rmUnknown, so the script gets
            // a value rather than an exception.
            ioCall.ReturnInt(static_cast<qint64>(instance ? instance->GetRunMode() : TRunMode::rmUnknown));
        });

    // The handler's own reading, without telling what it found.
    const QString handler = QStringLiteral("IFileTypeHandler");
    ioEngine.AddInterfaceMethod(handler, QStringLiteral("Procedure ReadNativeTags"), [](TScriptCall& ioCall) {
        // ReadNativeTagsEx needs two flags to report into. They start as false, live for this one
        // call and are dropped, because the script procedure has no result to carry them.
        bool cueMarkersFound = false;
        bool amplificationFound = false;
        ScriptSelf<IFileTypeHandler>(ioCall.fSelf)->ReadNativeTagsEx(cueMarkersFound, amplificationFound);
    });
}
