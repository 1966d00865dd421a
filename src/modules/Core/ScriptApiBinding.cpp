// Written by scripts/generate-script-api.py from the interfaces' declarations; do not edit.
// clang-format off
#include "modules/Core/ScriptApiBinding.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Config/Configuration.h"
#include "Classes/FileData/FileData.h"
#include "Classes/FileData/FileManager.h"
#include "Classes/Instance/ComPortAdapter.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Instance/SerialPortManager.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Audio/AutoCueEngineInterface.h"
#include "Classes/Interfaces/Audio/FileDataRecorderInterface.h"
#include "Classes/Interfaces/Audio/FileEncoderInterface.h"
#include "Classes/Interfaces/Audio/FileEncoderSettingsInterface.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "Classes/Interfaces/Audio/MultiAudioSourceInterface.h"
#include "Classes/Interfaces/Audio/PeakAnalyzerInterface.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Interfaces/Database/DatabaseTreeInterface.h"
#include "Classes/Interfaces/Modules/AlbumArtServiceInterface.h"
#include "Classes/Interfaces/Playlist/CommandPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/InlineDataInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Interfaces/Playlist/StreamPlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Interfaces/Playout/CartPlayerControlInterface.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Interfaces/Playout/PlaylistPlayerControlInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Classes/Lists/BaseList.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Lists/ConfigObjectList.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Lists/ObservableList.h"
#include "Classes/Lists/PersistentList.h"
#include "Classes/Lists/RemoteList.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/LogInterface.h"
#include "Classes/Logging/LogInterfaceList.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/Runnable.h"
#include "Classes/Object/Factory.h"
#include "Classes/Object/FactoryClass.h"
#include "Classes/Object/InstanceObject.h"
#include "Classes/Object/Mutex.h"
#include "Classes/Object/Observable.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Remote/BaseComPortRemote.h"
#include "Classes/Remote/BaseTCPRemote.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "Classes/Scripting/ScriptStream.h"
#include "Classes/Storage/ConfigObject.h"
#include "Classes/Storage/ConfigValues.h"
#include "Classes/Storage/Persistent.h"
#include "Classes/Storage/PersistentStorage.h"
#include "Classes/Storage/SerializableObject.h"
#include "Classes/Storage/XMLDocument.h"
#include "DB/Actions/DatabasePlaylistAction.h"
#include "Platform/Script/ScriptEngine.h"
#include "Playlist/Actions/ActionListAction.h"
#include "Playlist/Actions/BaseRemoteAction.h"
#include "Playlist/Actions/EventList.h"
#include "Playlist/Cues/AddableCueDataItem.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Cues/Envelope.h"
#include "Playlist/Items/AddablePlaylistItem.h"
#include "Playlist/Model/ActivePlaylist.h"
#include "Playlist/Model/ActivePlaylistItemMetadata.h"
#include "Playlist/Model/MultiPlaylist.h"
#include "Playlist/Model/MultiPlaylistItemMetadata.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/PlaylistItemMetadata.h"
#include "Playlist/Model/RecycleBinPlaylist.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

#include <QHash>
#include <QUuid>

namespace {

// A stable identifier of an interface, made from its name.
QString GuidOf(const char* iName) {
    static const QUuid cNamespace(QStringLiteral("{9b2f6c1e-5a7d-4e8b-9c3f-1d2e4a6b8c0d}"));
    return QUuid::createUuidV5(cNamespace, QByteArray(iName)).toString(QUuid::WithBraces).toUpper();
}

// An interface that no object of the program has yet.
bool SupportsNone(const std::shared_ptr<void>&) {
    return false;
}

// A node's data as the script's record TDatabaseNodeData, its fields in declared order.
std::shared_ptr<void> NodeDataToScript(const TDatabaseNodeData& iData) {
    auto record = MakeAggregate(8, nullptr, {});
    record->fItems[0].fRef = ToScript(iData.Database);
    record->fItems[1].fInt = static_cast<qint64>(iData.NodeType);
    record->fItems[2].fString = iData.Caption;
    record->fItems[3].fFloat = iData.Duration;
    record->fItems[4].fInt = iData.ExpectChildren ? 1 : 0;
    record->fItems[5].fString = iData.Data;
    record->fItems[6].fString = iData.Data2;
    record->fItems[7].fInt = iData.SubType;
    return record;
}

TDatabaseNodeData NodeDataFromScript(const std::shared_ptr<void>& iRecord) {
    const auto& items = std::static_pointer_cast<TScriptAggregate>(iRecord)->fItems;
    TDatabaseNodeData data;
    data.Database = FromScript<IDatabase>(items.at(0).fRef);
    data.NodeType = static_cast<TDatabaseTreeNodeType>(items.at(1).fInt);
    data.Caption = items.at(2).fString;
    data.Duration = items.at(3).fFloat;
    data.ExpectChildren = items.at(4).fInt != 0;
    data.Data = items.at(5).fString;
    data.Data2 = items.at(6).fString;
    data.SubType = static_cast<qint32>(items.at(7).fInt);
    return data;
}

// A script's procedure value as a queue's procedure: each message to the script's procedure,
// on the thread that delivers it; the script's EMessage comes out as the system's, which the
// queue writes to the system log.
TMessageProc ScriptMessageProc(const TScriptValue& iValue) {
    TScriptEngine::TCallback call = TScriptEngine::CallbackOf(iValue);
    if (!call)
        throw Exception(QStringLiteral("A message queue needs a procedure"));
    return [call = std::move(call)](const IBaseMessagePtr& iMessage) {
        try {
            call({TScriptValue::Object(ToScript(std::const_pointer_cast<IBaseMessage>(iMessage)))});
        } catch (const EScriptRuntime& error) {
            if (error.fClass == QLatin1String("EMessage"))
                throw EMessage(error.Text());
            throw Exception(error.Text());
        }
    };
}

// A script's array of Variants as the system's list of values (nil is the empty list).
TVariantArray ScriptVariantList(const std::shared_ptr<void>& iArray) {
    TVariantArray list;
    if (const auto items = std::static_pointer_cast<TScriptAggregate>(iArray)) {
        for (const TScriptValue& item : items->fItems)
            list << ScriptToQVariant(item);
    }
    return list;
}

// A script's array of objects as the system's list of them; an element that lacks the
// interface fails, as a nil one does.
template <class I>
std::vector<std::shared_ptr<I>> ScriptObjectList(const std::shared_ptr<void>& iArray) {
    std::vector<std::shared_ptr<I>> list;
    if (const auto items = std::static_pointer_cast<TScriptAggregate>(iArray)) {
        for (const TScriptValue& item : items->fItems)
            list.push_back(ScriptSelf<I>(item.fRef));
    }
    return list;
}

// The records of whole numbers (TPoint, TRect) as the script has them, and back.
std::shared_ptr<void> RecordToScript(std::initializer_list<qint64> iFields) {
    auto record = MakeAggregate(iFields.size(), nullptr, {});
    std::size_t index = 0;
    for (const qint64 field : iFields)
        record->fItems[index++].fInt = field;
    return record;
}

qint32 RecordField(const std::shared_ptr<void>& iRecord, std::size_t iIndex) {
    return static_cast<qint32>(std::static_pointer_cast<TScriptAggregate>(iRecord)->fItems.at(iIndex).fInt);
}

QPoint PointFromScript(const std::shared_ptr<void>& iRecord) {
    return {RecordField(iRecord, 0), RecordField(iRecord, 1)};
}

TCartwallRect RectFromScript(const std::shared_ptr<void>& iRecord) {
    return {RecordField(iRecord, 0), RecordField(iRecord, 1), RecordField(iRecord, 2), RecordField(iRecord, 3)};
}

// The GUID of an interface as scripts know it.
QString ScriptGuid(const char* iName) {
    static const QHash<QString, QString> cGuids = {
        {QStringLiteral("IFileData"), QStringLiteral("{A37A6D96-AB33-4A42-8DE8-212C6DED6FFC}")},
        {QStringLiteral("IWritableFileData"), QStringLiteral("{72BFC274-76A6-4EF0-AA18-E40D08876870}")},
        {QStringLiteral("IStream"), QStringLiteral("{01B2CFDE-9214-4753-A178-FA565DF7C92E}")},
        {QStringLiteral("IClientList"), QStringLiteral("{0A3567CE-07A9-4DF1-A01D-D53BD9F34763}")},
        {QStringLiteral("IDatabase"), QStringLiteral("{66386898-74FF-40C7-AC37-95C3034B9214}")},
        {QStringLiteral("IDatabaseList"), QStringLiteral("{3CB43F40-31DC-4DE8-8FD3-150C428AD0E0}")},
        {QStringLiteral("IAudioDevice"), QStringLiteral("{F8608D73-5F98-4A8D-90C4-93E2348BF806}")},
        {QStringLiteral("IAudioDeviceList"), QStringLiteral("{4FBF5F74-3525-42C1-98A1-EED31545D37A}")},
        {QStringLiteral("IPlaybackDevice"), QStringLiteral("{08A3010F-D7EC-4229-AF2B-3235C1F103DF}")},
        {QStringLiteral("IPlaybackDeviceList"), QStringLiteral("{7581B187-AD10-472D-8B0C-4FFD45DE6DC5}")},
        {QStringLiteral("IRecordDevice"), QStringLiteral("{610A68E8-7665-46E4-86C6-341C19428933}")},
        {QStringLiteral("IRecordDeviceList"), QStringLiteral("{A2B61669-E51F-47FD-A0F3-DD6B23CDC19C}")},
        {QStringLiteral("IAudioDeviceConfig"), QStringLiteral("{5B61984A-7526-4FD0-A5A6-2785FDA02A0B}")},
        {QStringLiteral("IAction"), QStringLiteral("{9B7C20A6-80BC-43AB-8508-B1F6ED98E38B}")},
        {QStringLiteral("IRemoteAction"), QStringLiteral("{3697FF73-14C8-459F-9F98-755B91828E84}")},
        {QStringLiteral("IEmergencyAction"), QStringLiteral("{C8FE9B7B-898B-4FDA-8A7C-82AEFEBC896E}")},
        {QStringLiteral("IPlaylistItem"), QStringLiteral("{3F7CD9B8-D90C-46AC-9373-720A1423AB4C}")},
        {QStringLiteral("IPlaylist"), QStringLiteral("{080ABDEE-191D-4702-9A5E-C4BFE8EA815F}")},
        {QStringLiteral("IRemote"), QStringLiteral("{DB9EEC57-0991-49FF-9D7B-2B2E49379E60}")},
        {QStringLiteral("ITCPRemote"), QStringLiteral("{036A338B-BBBB-45D5-AFFB-7A55A3854C84}")},
        {QStringLiteral("ILogInterface"), QStringLiteral("{423A6BDA-D7FD-44D7-9995-07F7277E5892}")},
        {QStringLiteral("ISerialPortManager"), QStringLiteral("{42011D6F-542A-431D-85D8-F93FB7B83D4C}")},
        {QStringLiteral("IComPort"), QStringLiteral("{B5931A7C-4F77-483F-8E95-D1C77CD046A3}")},
        {QStringLiteral("IAutoCueEngine"), QStringLiteral("{35BC17F8-6AD8-412C-A55C-6D65ECD67647}")},
        {QStringLiteral("IFileManager"), QStringLiteral("{EE0C18B4-F30D-4D36-A4E0-1CB89024D36F}")},
        {QStringLiteral("ILogInterfaceList"), QStringLiteral("{E6AEB200-EAA1-44CE-AADE-36952DD1E384}")},
        {QStringLiteral("IStandardAttribute"), QStringLiteral("{66EBCB86-54DD-4026-9ED2-3D9787363018}")},
        {QStringLiteral("IStandardAttributeList"), QStringLiteral("{3306EE71-7768-4EC9-832D-54DDCA62D173}")},
    };
    return cGuids.value(QString::fromLatin1(iName), GuidOf(iName));
}

// The system's key of each interface that scripts pass by its GUID, and back.
const std::vector<std::pair<QString, const TInterfaceID*>>& InterfaceKeys() {
    static const std::vector<std::pair<QString, const TInterfaceID*>> cKeys = {
        {ScriptGuid("IBaseMessage"), &InterfaceID<IBaseMessage>()},
        {ScriptGuid("IFactoryClass"), &InterfaceID<IFactoryClass>()},
        {ScriptGuid("IProgressIndicator"), &InterfaceID<IProgressIndicator>()},
        {ScriptGuid("IPersistentStorage"), &InterfaceID<IPersistentStorage>()},
        {ScriptGuid("IPersistentNull"), &InterfaceID<IPersistentNull>()},
        {ScriptGuid("IPersistentNumber"), &InterfaceID<IPersistentNumber>()},
        {ScriptGuid("IPersistentString"), &InterfaceID<IPersistentString>()},
        {ScriptGuid("IPersistentBoolean"), &InterfaceID<IPersistentBoolean>()},
        {ScriptGuid("IPersistentArray"), &InterfaceID<IPersistentArray>()},
        {ScriptGuid("IPersistentObject"), &InterfaceID<IPersistentObject>()},
        {ScriptGuid("IPersistent"), &InterfaceID<IPersistent>()},
        {ScriptGuid("IObservable"), &InterfaceID<IObservable>()},
        {ScriptGuid("IMutex"), &InterfaceID<IMutex>()},
        {ScriptGuid("IUpdateObject"), &InterfaceID<IUpdateObject>()},
        {ScriptGuid("ISerializable"), &InterfaceID<ISerializable>()},
        {ScriptGuid("IPersistentListItem"), &InterfaceID<IPersistentListItem>()},
        {ScriptGuid("IPersistentListItemMetadata"), &InterfaceID<IPersistentListItemMetadata>()},
        {ScriptGuid("IConfigObject"), &InterfaceID<IConfigObject>()},
        {ScriptGuid("IBaseList"), &InterfaceID<IBaseList>()},
        {ScriptGuid("IObservableList"), &InterfaceID<IObservableList>()},
        {ScriptGuid("IPersistentList"), &InterfaceID<IPersistentList>()},
        {ScriptGuid("IConfigObjectList"), &InterfaceID<IConfigObjectList>()},
        {ScriptGuid("IStrings"), &InterfaceID<IStrings>()},
        {ScriptGuid("IFileData"), &InterfaceID<IFileData>()},
        {ScriptGuid("IWritableFileData"), &InterfaceID<IWritableFileData>()},
        {ScriptGuid("IStream"), &InterfaceID<IStream>()},
        {ScriptGuid("IInlineData"), &InterfaceID<IInlineData>()},
        {ScriptGuid("IClientList"), &InterfaceID<IClientList>()},
        {ScriptGuid("IDummyAction"), &InterfaceID<IDummyAction>()},
        {ScriptGuid("IDatabaseTree"), &InterfaceID<IDatabaseTree>()},
        {ScriptGuid("IDatabaseSearchHandler"), &InterfaceID<IDatabaseSearchHandler>()},
        {ScriptGuid("IDatabase"), &InterfaceID<IDatabase>()},
        {ScriptGuid("IDatabaseList"), &InterfaceID<IDatabaseList>()},
        {ScriptGuid("ICueDataItem"), &InterfaceID<ICueDataItem>()},
        {ScriptGuid("IAddableCueDataItem"), &InterfaceID<IAddableCueDataItem>()},
        {ScriptGuid("ITrackCueDataItem"), &InterfaceID<ITrackCueDataItem>()},
        {ScriptGuid("IEOFWarningCueDataItem"), &InterfaceID<IEOFWarningCueDataItem>()},
        {ScriptGuid("ICueData"), &InterfaceID<ICueData>()},
        {ScriptGuid("IEnvelopePoint"), &InterfaceID<IEnvelopePoint>()},
        {ScriptGuid("IEnvelope"), &InterfaceID<IEnvelope>()},
        {ScriptGuid("IAudioSource"), &InterfaceID<IAudioSource>()},
        {ScriptGuid("IMultiAudioSource"), &InterfaceID<IMultiAudioSource>()},
        {ScriptGuid("IAudioDevice"), &InterfaceID<IAudioDevice>()},
        {ScriptGuid("IAudioDeviceList"), &InterfaceID<IAudioDeviceList>()},
        {ScriptGuid("IPlaybackDevice"), &InterfaceID<IPlaybackDevice>()},
        {ScriptGuid("IPlaybackDeviceList"), &InterfaceID<IPlaybackDeviceList>()},
        {ScriptGuid("IFileDataRecorder"), &InterfaceID<IFileDataRecorder>()},
        {ScriptGuid("IRecordDevice"), &InterfaceID<IRecordDevice>()},
        {ScriptGuid("IRecordDeviceList"), &InterfaceID<IRecordDeviceList>()},
        {ScriptGuid("IAudioDeviceConfig"), &InterfaceID<IAudioDeviceConfig>()},
        {ScriptGuid("IAction"), &InterfaceID<IAction>()},
        {ScriptGuid("IRemoteAction"), &InterfaceID<IRemoteAction>()},
        {ScriptGuid("IActionList"), &InterfaceID<IActionList>()},
        {ScriptGuid("IEmergencyAction"), &InterfaceID<IEmergencyAction>()},
        {ScriptGuid("IDatabaseAction"), &InterfaceID<IDatabaseAction>()},
        {ScriptGuid("IPlaylistItem"), &InterfaceID<IPlaylistItem>()},
        {ScriptGuid("IFilePlaylistItem"), &InterfaceID<IFilePlaylistItem>()},
        {ScriptGuid("IFileTypeHandler"), &InterfaceID<IFileTypeHandler>()},
        {ScriptGuid("IFileTypeHandlerClass"), &InterfaceID<IFileTypeHandlerClass>()},
        {ScriptGuid("IStreamPlaylistItem"), &InterfaceID<IStreamPlaylistItem>()},
        {ScriptGuid("IContainerLikePlaylistItem"), &InterfaceID<IContainerLikePlaylistItem>()},
        {ScriptGuid("IEmbeddedPlaylistPlaylistItem"), &InterfaceID<IEmbeddedPlaylistPlaylistItem>()},
        {ScriptGuid("IContainerPlaylistItem"), &InterfaceID<IContainerPlaylistItem>()},
        {ScriptGuid("IRegionContainerPlaylistItem"), &InterfaceID<IRegionContainerPlaylistItem>()},
        {ScriptGuid("IDummyPlaylistItem"), &InterfaceID<IDummyPlaylistItem>()},
        {ScriptGuid("IErrorPlaylistItem"), &InterfaceID<IErrorPlaylistItem>()},
        {ScriptGuid("ICommandPlaylistItem"), &InterfaceID<ICommandPlaylistItem>()},
        {ScriptGuid("IBreakPlaylistItem"), &InterfaceID<IBreakPlaylistItem>()},
        {ScriptGuid("ISilencePlaylistItem"), &InterfaceID<ISilencePlaylistItem>()},
        {ScriptGuid("IInfiniteSilencePlaylistItem"), &InterfaceID<IInfiniteSilencePlaylistItem>()},
        {ScriptGuid("IAddablePlaylistItem"), &InterfaceID<IAddablePlaylistItem>()},
        {ScriptGuid("IPersistentPlaylistItemMetadata"), &InterfaceID<IPersistentPlaylistItemMetadata>()},
        {ScriptGuid("IPlaylistItemMetadata"), &InterfaceID<IPlaylistItemMetadata>()},
        {ScriptGuid("IPlaylist"), &InterfaceID<IPlaylist>()},
        {ScriptGuid("IMultiPlaylistItemMetadata"), &InterfaceID<IMultiPlaylistItemMetadata>()},
        {ScriptGuid("IMultiPlaylist"), &InterfaceID<IMultiPlaylist>()},
        {ScriptGuid("ISourceControl"), &InterfaceID<ISourceControl>()},
        {ScriptGuid("IPlayerControl"), &InterfaceID<IPlayerControl>()},
        {ScriptGuid("IPlaylistPlayerControl"), &InterfaceID<IPlaylistPlayerControl>()},
        {ScriptGuid("IActivePlaylistItemMetadata"), &InterfaceID<IActivePlaylistItemMetadata>()},
        {ScriptGuid("IActivePlaylist"), &InterfaceID<IActivePlaylist>()},
        {ScriptGuid("IPlaybackControl"), &InterfaceID<IPlaybackControl>()},
        {ScriptGuid("IEventListItem"), &InterfaceID<IEventListItem>()},
        {ScriptGuid("IEventList"), &InterfaceID<IEventList>()},
        {ScriptGuid("IRemote"), &InterfaceID<IRemote>()},
        {ScriptGuid("IBaseComPortRemote"), &InterfaceID<IBaseComPortRemote>()},
        {ScriptGuid("ITCPRemote"), &InterfaceID<ITCPRemote>()},
        {ScriptGuid("IRemoteList"), &InterfaceID<IRemoteList>()},
        {ScriptGuid("IRemoteController"), &InterfaceID<IRemoteController>()},
        {ScriptGuid("ILogInterface"), &InterfaceID<ILogInterface>()},
        {ScriptGuid("IEngineDesktopPlugin"), &InterfaceID<IEngineDesktopPlugin>()},
        {ScriptGuid("IEngine"), &InterfaceID<IEngine>()},
        {ScriptGuid("IEngineInfo"), &InterfaceID<IEngineInfo>()},
        {ScriptGuid("ISerialPortManager"), &InterfaceID<ISerialPortManager>()},
        {ScriptGuid("IComPort"), &InterfaceID<IComPort>()},
        {ScriptGuid("IFilePlaylistItemClass"), &InterfaceID<IFilePlaylistItemClass>()},
        {ScriptGuid("IFactory"), &InterfaceID<IFactory>()},
        {ScriptGuid("IConfigValuesList"), &InterfaceID<IConfigValuesList>()},
        {ScriptGuid("IConfigValues"), &InterfaceID<IConfigValues>()},
        {ScriptGuid("IConfiguration"), &InterfaceID<IConfiguration>()},
        {ScriptGuid("IFileStorage"), &InterfaceID<IFileStorage>()},
        {ScriptGuid("IPlaylistStorage"), &InterfaceID<IPlaylistStorage>()},
        {ScriptGuid("IPlaylistImporter"), &InterfaceID<IPlaylistImporter>()},
        {ScriptGuid("IPlaylistExporter"), &InterfaceID<IPlaylistExporter>()},
        {ScriptGuid("IFileStorageClass"), &InterfaceID<IFileStorageClass>()},
        {ScriptGuid("IAutoCueEngine"), &InterfaceID<IAutoCueEngine>()},
        {ScriptGuid("IModule"), &InterfaceID<IModule>()},
        {ScriptGuid("IModuleList"), &InterfaceID<IModuleList>()},
        {ScriptGuid("IFileManager"), &InterfaceID<IFileManager>()},
        {ScriptGuid("ILogEntry"), &InterfaceID<ILogEntry>()},
        {ScriptGuid("ILogEntryList"), &InterfaceID<ILogEntryList>()},
        {ScriptGuid("ILogInterfaceList"), &InterfaceID<ILogInterfaceList>()},
        {ScriptGuid("ILogger"), &InterfaceID<ILogger>()},
        {ScriptGuid("IMessageDispatcher"), &InterfaceID<IMessageDispatcher>()},
        {ScriptGuid("IRecycleBinPlaylist"), &InterfaceID<IRecycleBinPlaylist>()},
        {ScriptGuid("ILevelInfo"), &InterfaceID<ILevelInfo>()},
        {ScriptGuid("IStandardAttribute"), &InterfaceID<IStandardAttribute>()},
        {ScriptGuid("IStandardAttributeList"), &InterfaceID<IStandardAttributeList>()},
        {ScriptGuid("IInstanceData"), &InterfaceID<IInstanceData>()},
        {ScriptGuid("INotifyItemStarted"), &InterfaceID<INotifyItemStarted>()},
        {ScriptGuid("IDebugObject"), &InterfaceID<IDebugObject>()},
        {ScriptGuid("IRunnable"), &InterfaceID<IRunnable>()},
        {ScriptGuid("IPeakAnalyzer"), &InterfaceID<IPeakAnalyzer>()},
        {ScriptGuid("IEventsModule"), &InterfaceID<IEventsModule>()},
        {ScriptGuid("IPlayoutModule"), &InterfaceID<IPlayoutModule>()},
        {ScriptGuid("IAdvancedCoreModule"), &InterfaceID<IAdvancedCoreModule>()},
        {ScriptGuid("IFileEncoderSettings"), &InterfaceID<IFileEncoderSettings>()},
        {ScriptGuid("IFileEncoder"), &InterfaceID<IFileEncoder>()},
        {ScriptGuid("ICartwallTrigger"), &InterfaceID<ICartwallTrigger>()},
        {ScriptGuid("ICartwallTriggerList"), &InterfaceID<ICartwallTriggerList>()},
        {ScriptGuid("ICartwallItem"), &InterfaceID<ICartwallItem>()},
        {ScriptGuid("IAudioCartwallItem"), &InterfaceID<IAudioCartwallItem>()},
        {ScriptGuid("ICartwallItemList"), &InterfaceID<ICartwallItemList>()},
        {ScriptGuid("ICartPlayerControl"), &InterfaceID<ICartPlayerControl>()},
        {ScriptGuid("ICartwallPageControl"), &InterfaceID<ICartwallPageControl>()},
        {ScriptGuid("ICartwallPageControlList"), &InterfaceID<ICartwallPageControlList>()},
        {ScriptGuid("ICartwallControl"), &InterfaceID<ICartwallControl>()},
        {ScriptGuid("ICartwallModule"), &InterfaceID<ICartwallModule>()},
        {ScriptGuid("IAlbumArtService"), &InterfaceID<IAlbumArtService>()},
    };
    return cKeys;
}

const TInterfaceID& InterfaceOfGuid(const QString& iGuid) {
    for (const auto& [guid, key] : InterfaceKeys()) {
        if (guid.compare(iGuid.trimmed(), Qt::CaseInsensitive) == 0)
            return *key;
    }
    throw Exception(QStringLiteral("No interface of the GUID %1").arg(iGuid));
}

QString GuidOfInterface(const TInterfaceID& iKey) {
    for (const auto& [guid, key] : InterfaceKeys()) {
        if (*key == iKey)
            return guid;
    }
    return {};
}

} // namespace

const std::vector<TScriptApiInterface>& ScriptApiInterfaces() {
    static const std::vector<TScriptApiInterface> cInterfaces = {
        {"IBaseMessage", "IUnknown", "Classes/Messaging/BaseMessage.h", {
            {"GetSender", "Function GetSender : TObjectID"},
            {"GetMessageType", "Function GetMessageType : string"},
            {"GetDataCount", "Function GetDataCount : integer"},
            {"GetData", "Function GetData( iIndex : integer) : Variant"},
            {"GetInfo", "Function GetInfo : string"},
            {"GetCreated", "Function GetCreated : TDateTime"},
        }},
        {"IFactoryClass", "IUnknown", "Classes/Object/FactoryClass.h", {
            {"GetClassID", "Function GetClassID : string"},
            {"GetClassDescription", "Function GetClassDescription : string"},
            {"GetClassTypeDescription", "Function GetClassTypeDescription : string"},
            {"GetClassCategory", "Function GetClassCategory : string"},
            {"GetClassPriority", "Function GetClassPriority : integer"},
            {"GetClassColor", "Function GetClassColor : TColor"},
            {"InitializeClass", "Procedure InitializeClass( iInstance : IInstanceData)"},
            {"CreateInstance", "Function CreateInstance( iInstance : IInstanceData) : IUnknown"},
            {"CreateInstanceWithParameters", "Function CreateInstanceWithParameters( iInstance : IInstanceData; iParameters : array of Variant) : IUnknown"},
            {"GetInstanceClass", nullptr},
        }},
        {"IProgressIndicator", "IUnknown", "Classes/Routines/ProgressIndicator.h", {
            {"StartProgress", "Procedure StartProgress"},
            {"StopProgress", "Procedure StopProgress"},
            {"SetRateMode", "Procedure SetRateMode( iValue : TProgressRateMode)"},
            {"SetMax", "Procedure SetMax( iValue : int64)"},
            {"SetPosition", "Procedure SetPosition( iValue : int64)"},
            {"StepIt", "Procedure StepIt"},
            {"SetTitle", "Procedure SetTitle( iValue : string)"},
            {"SetCurrentItem", "Procedure SetCurrentItem( iValue : string)"},
            {"AddMessage", "Procedure AddMessage( iValue : string)"},
            {"SkipRetryAbort", "Function SkipRetryAbort( iMessage : string) : TSkipRetryAbort"},
            {"Cancel", "Procedure Cancel"},
            {"WasCanceled", "Function WasCanceled : boolean"},
            {"CreateSubIndicator", "Function CreateSubIndicator : IProgressIndicator"},
        }},
        {"IPersistentStorage", "IUnknown", "Classes/Storage/PersistentStorage.h", {
            {"GetType", "Function GetType : TPersistentType"},
            {"AsNull", "Function AsNull : IPersistentNull"},
            {"AsNumber", "Function AsNumber : IPersistentNumber"},
            {"AsString", "Function AsString : IPersistentString"},
            {"AsBoolean", "Function AsBoolean : IPersistentBoolean"},
            {"AsArray", "Function AsArray : IPersistentArray"},
            {"AsObject", "Function AsObject : IPersistentObject"},
            {"AsJSon", "Function AsJSon( iIndent : boolean; iEscape : boolean) : string"},
            {"Save", "Procedure Save( iFilename : string)"},
            {"WriteJSON", nullptr},
        }},
        {"IPersistentNull", "IPersistentStorage", "Classes/Storage/PersistentStorage.h", {
        }},
        {"IPersistentNumber", "IPersistentStorage", "Classes/Storage/PersistentStorage.h", {
            {"GetValue", "Function GetValue : double"},
            {"SetValue", "Procedure SetValue( iValue : double)"},
            {"GetIntValue", "Function GetIntValue : int64"},
        }},
        {"IPersistentString", "IPersistentStorage", "Classes/Storage/PersistentStorage.h", {
            {"GetValue", "Function GetValue : string"},
            {"SetValue", "Procedure SetValue( iValue : string)"},
        }},
        {"IPersistentBoolean", "IPersistentStorage", "Classes/Storage/PersistentStorage.h", {
            {"GetValue", "Function GetValue : boolean"},
            {"SetValue", "Procedure SetValue( iValue : boolean)"},
        }},
        {"IPersistentDateTime", "IPersistentStorage", "", {
        }},
        {"IPersistentArray", "IPersistentStorage", "Classes/Storage/PersistentStorage.h", {
            {"GetCount", "Function GetCount : integer"},
            {"GetItem", "Function GetItem( iIndex : integer) : IPersistentStorage"},
            {"Add", "Procedure Add( iItem : IPersistentStorage)"},
            {"AddNumber", "Function AddNumber( iValue : double) : IPersistentNumber"},
            {"AddString", "Function AddString( iValue : string) : IPersistentString"},
            {"AddBoolean", "Function AddBoolean( iValue : boolean) : IPersistentBoolean"},
            {"AddObject", "Function AddObject : IPersistentObject"},
            {"Delete", "Procedure Delete( iIndex : integer)"},
            {"Clear", "Procedure Clear"},
        }},
        {"IPersistentObject", "IPersistentStorage", "Classes/Storage/PersistentStorage.h", {
            {"GetCount", "Function GetCount : integer"},
            {"GetNames", "Function GetNames : IStrings"},
            {"GetValue", "Function GetValue( iName : string) : IPersistentStorage"},
            {"GetValues", "Function GetValues : IPersistentArray"},
            {"TryGetValue", "Function TryGetValue( iName : string; var oValue : IPersistentStorage) : boolean"},
            {"FindValue", "Function FindValue( iName : string) : IPersistentStorage"},
            {"FindNumber", "Function FindNumber( iName : string; iDefault : double) : double"},
            {"FindInteger", "Function FindInteger( iName : string; iDefault : int64) : int64"},
            {"FindString", "Function FindString( iName : string; iDefault : string) : string"},
            {"FindBoolean", "Function FindBoolean( iName : string; iDefault : boolean) : boolean"},
            {"FindArray", "Function FindArray( iName : string; var oResult : IPersistentArray) : boolean"},
            {"FindObject", "Function FindObject( iName : string; var oResult : IPersistentObject) : boolean"},
            {"Add", "Procedure Add( iName : string; iItem : IPersistentStorage)"},
            {"SetValue", "Procedure SetValue( iName : string; iItem : IPersistentStorage)"},
            {"SetNull", "Function SetNull( iName : string) : IPersistentObject"},
            {"SetNumber", "Function SetNumber( iName : string; iValue : double) : IPersistentObject"},
            {"SetString", "Function SetString( iName : string; iValue : string) : IPersistentObject"},
            {"SetBoolean", "Function SetBoolean( iName : string; iValue : boolean) : IPersistentObject"},
            {"SetArray", "Function SetArray( iName : string; iValue : IPersistentArray) : IPersistentObject"},
            {"SetObject", "Function SetObject( iName : string; iValue : IPersistentObject) : IPersistentObject"},
            {"CreateArray", "Function CreateArray( iName : string) : IPersistentArray"},
            {"CreateObject", "Function CreateObject( iName : string) : IPersistentObject"},
            {"FindOrCreateObject", "Function FindOrCreateObject( iName : string) : IPersistentObject"},
            {"DeleteValue", "Procedure DeleteValue( iName : string)"},
            {"Merge", "Function Merge( iValue : IPersistentObject) : IPersistentObject"},
        }},
        {"IPersistent", "IUnknown", "Classes/Storage/Persistent.h", {
            {"Load", "Procedure Load( iSource : IPersistentStorage)"},
            {"Save", "Function Save : IPersistentStorage"},
        }},
        {"IObservable", "IUnknown", "Classes/Object/Observable.h", {
            {"AddObserver", "Procedure AddObserver( iHandle : TMessageHandle)"},
            {"RemoveObserver", "Procedure RemoveObserver( iHandle : TMessageHandle)"},
            {"GetObjectID", "Function GetObjectID : TObjectID"},
        }},
        {"IMutex", "IUnknown", "Classes/Object/Mutex.h", {
            {"Lock", "Procedure Lock"},
            {"LockWithTimeout", "Function LockWithTimeout( iTimeout : cardinal) : boolean"},
            {"TryLock", "Function TryLock : boolean"},
            {"Unlock", "Procedure Unlock"},
            {"SetRank", nullptr},
        }},
        {"IUpdateObject", "IObservable", "Classes/Object/UpdateObject.h", {
            {"BeginRead", "Procedure BeginRead"},
            {"EndRead", "Procedure EndRead"},
            {"BeginUpdate", "Procedure BeginUpdate"},
            {"BeginUpdateWithTimeout", "Function BeginUpdateWithTimeout( iTimeout : cardinal) : boolean"},
            {"EndUpdate", "Procedure EndUpdate"},
            {"Invalidate", "Procedure Invalidate"},
            {"SetSharedLock", "Procedure SetSharedLock( iValue : IMutex)"},
            {"GetUpdateState", "Function GetUpdateState : integer"},
            {"GetMessageHandle", "Function GetMessageHandle : TMessageHandle"},
            {"GetTempData", "Function GetTempData : IStrings"},
            {"GetOwner", "Function GetOwner : IUnknown"},
            {"SetOwner", "Procedure SetOwner( iValue : IUnknown)"},
            {"GetObjectClassID", "Function GetObjectClassID : string"},
            {"GetObjectClassDescription", "Function GetObjectClassDescription : string"},
            {"GetObjectClassColor", "Function GetObjectClassColor : TColor"},
        }},
        {"ISerializable", "IUpdateObject", "Classes/Storage/SerializableObject.h", {
            {"IsEmpty", "Function IsEmpty : boolean"},
            {"Load", "Procedure Load( iSource : IPersistentStorage)"},
            {"Save", "Function Save( iFilter : cardinal) : IPersistentStorage"},
            {"SaveXMLData", "Procedure SaveXMLData( iParent : ISXMLNode; iFilter : cardinal)"},
            {"SaveAsXML", "Function SaveAsXML( iDocument : ISXMLDocument; iFilter : cardinal) : ISXMLNode"},
            {"SaveAsXMLRenamed", "Function SaveAsXMLRenamed( iDocument : ISXMLDocument; iTagName : string; iFilter : cardinal) : ISXMLNode"},
            {"LoadFromXML", "Procedure LoadFromXML( iXML : ISXMLNode)"},
            {"GetXMLDoc", "Function GetXMLDoc : ISXMLDocument"},
            {"GetXML", "Function GetXML( iIndent : boolean) : string"},
            {"GetField", "Function GetField( iName : string) : Variant"},
            {"SetField", "Procedure SetField( iName : string; iValue : Variant)"},
            {"Clear", "Procedure Clear"},
            {"Assign", "Procedure Assign( iItem : ISerializable)"},
            {"AssignCopy", "Procedure AssignCopy( iSource : ISerializable)"},
            {"Clone", "Function Clone : ISerializable"},
            {"GetImplementor", nullptr},
            {"GetHash", "Function GetHash( iFilter : integer) : string"},
            {"Equals", "Function Equals( iOther : ISerializable) : boolean"},
        }},
        {"IPersistentListItem", "ISerializable", "Classes/Lists/PersistentList.h", {
            {"HandleTranslatedClassName", "Procedure HandleTranslatedClassName( iClassName : string)"},
        }},
        {"IPersistentListItemMetadata", "IPersistentListItem", "Classes/Lists/PersistentList.h", {
            {"GetTag", "Function GetTag : integer"},
            {"SetTag", "Procedure SetTag( iValue : integer)"},
            {"ReleaseOwner", "Procedure ReleaseOwner"},
        }},
        {"IConfigObject", "IPersistentListItem", "Classes/Storage/ConfigObject.h", {
            {"GetEnabled", "Function GetEnabled : boolean"},
            {"SetEnabled", "Procedure SetEnabled( iValue : boolean)"},
            {"GetActive", "Function GetActive : boolean"},
            {"SetActive", "Procedure SetActive( iValue : boolean)"},
            {"GetConfig", "Function GetConfig : IConfigValues"},
            {"SetConfig", "Procedure SetConfig( iConfig : IConfigValues)"},
            {"GetCaption", "Function GetCaption : string"},
        }},
        {"IBaseList", "ISerializable", "Classes/Lists/BaseList.h", {
            {"CreateEmpty", "Function CreateEmpty : IBaseList"},
            {"GetCount", "Function GetCount : integer"},
            {"Add", "Function Add( iItem : IUnknown) : integer"},
            {"AddWithMetadata", "Function AddWithMetadata( iItem : IUnknown; iMetadata : IUnknown) : integer"},
            {"Insert", "Procedure Insert( iIndex : integer; iItem : IUnknown)"},
            {"InsertWithMetadata", "Procedure InsertWithMetadata( iIndex : integer; iItem : IUnknown; iMetadata : IUnknown)"},
            {"Move", "Procedure Move( iOldIndex : integer; iNewIndex : integer)"},
            {"Delete", "Function Delete( iIndex : integer) : boolean"},
            {"Remove", "Procedure Remove( iItem : IUnknown)"},
            {"Append", "Procedure Append( iValue : IBaseList; iWithMetadata : boolean)"},
            {"InsertList", "Procedure InsertList( iIndex : integer; iValue : IBaseList; iWithMetadata : boolean)"},
            {"Sync", "Procedure Sync( iValue : IBaseList; iWithMetadata : boolean)"},
            {"IndexOf", "Function IndexOf( iItem : IUnknown) : integer"},
            {"Contains", "Function Contains( iItem : IUnknown) : boolean"},
            {"GetListItem", "Function GetListItem( iIndex : integer) : IUnknown"},
            {"GetListItemMetadata", "Function GetListItemMetadata( iIndex : integer) : IUnknown"},
            {"FindItemByGUID", "Function FindItemByGUID( iInterface : TGUID; iIndex : integer) : IUnknown"},
            {"Shuffle", "Procedure Shuffle"},
        }},
        {"IObservableList", "IBaseList", "Classes/Lists/ObservableList.h", {
            {"IndexOfID", "Function IndexOfID( iID : TObjectID) : integer"},
            {"FindByID", "Function FindByID( iID : TObjectID) : IObservable"},
            {"FindByMetadataID", "Function FindByMetadataID( iID : TObjectID) : IObservable"},
        }},
        {"IPersistentList", "IObservableList", "Classes/Lists/PersistentList.h", {
            {"GetPersistentListItem", "Function GetPersistentListItem( iIndex : integer) : IPersistentListItem"},
            {"GetPersistentListItemMetadata", "Function GetPersistentListItemMetadata( iIndex : integer) : IPersistentListItemMetadata"},
            {"Copy", "Procedure Copy( iValue : IPersistentList)"},
            {"LoadFromFile", "Procedure LoadFromFile( iFilename : string)"},
            {"SaveToFile", "Procedure SaveToFile( iFilename : string)"},
            {"GetGUID", "Function GetGUID : TGUID"},
            {"GetItemGUID", "Function GetItemGUID : TGUID"},
            {"GetClipboardFormatName", "Function GetClipboardFormatName : string"},
        }},
        {"IConfigObjectList", "IPersistentList", "Classes/Lists/ConfigObjectList.h", {
            {"GetActive", "Function GetActive : boolean"},
            {"SetActive", "Procedure SetActive( iValue : boolean)"},
            {"GetConfig", "Function GetConfig : IConfigValuesList"},
            {"SetConfig", "Procedure SetConfig( iValue : IConfigValuesList)"},
            {"GetSectionPrefix", "Function GetSectionPrefix : string"},
            {"GetConfigObject", "Function GetConfigObject( iIndex : integer) : IConfigObject"},
        }},
        {"IStrings", "IUnknown", "Classes/Lists/Strings.h", {
            {"GetCount", "Function GetCount : integer"},
            {"GetItem", "Function GetItem( iIndex : integer) : string"},
            {"SetItem", "Procedure SetItem( iIndex : integer; iValue : string)"},
            {"Delete", "Procedure Delete( iIndex : integer)"},
            {"Clear", "Procedure Clear"},
            {"Assign", "Procedure Assign( iValue : IStrings)"},
            {"Add", "Function Add( iValue : string) : IStrings"},
            {"AddValue", "Function AddValue( iName : string; iValue : string) : IStrings"},
            {"AddObject", "Procedure AddObject( iValue : string; iData : cardinal)"},
            {"AddStrings", "Procedure AddStrings( iValues : IStrings)"},
            {"Insert", "Procedure Insert( iIndex : integer; iValue : string)"},
            {"GetValue", "Function GetValue( iKey : string) : string"},
            {"SetValue", "Procedure SetValue( iKey : string; iValue : string)"},
            {"GetValueFromIndex", "Function GetValueFromIndex( iIndex : integer) : string"},
            {"GetName", "Function GetName( iIndex : integer) : string"},
            {"IndexOf", "Function IndexOf( iValue : string) : integer"},
            {"IndexOfName", "Function IndexOfName( iValue : string) : integer"},
            {"GetSorted", "Function GetSorted : boolean"},
            {"SetSorted", "Procedure SetSorted( iValue : boolean)"},
            {"Clone", "Function Clone : IStrings"},
            {"GetText", "Function GetText : string"},
            {"SetText", "Procedure SetText( iValue : string)"},
            {"GetCommaText", "Function GetCommaText : string"},
            {"SetCommaText", "Procedure SetCommaText( iValue : string)"},
            {"Join", "Function Join( iDelimiter : string) : string"},
            {"GetData", "Function GetData( iIndex : integer) : cardinal"},
            {"LoadFromFile", "Procedure LoadFromFile( iFilename : string)"},
            {"SaveToFile", "Procedure SaveToFile( iFilename : string)"},
            {"Shuffle", "Procedure Shuffle"},
            {"SortNatural", "Procedure SortNatural"},
            {"BeginRead", "Procedure BeginRead"},
            {"EndRead", "Procedure EndRead"},
            {"BeginWrite", "Function BeginWrite : boolean"},
            {"EndWrite", "Procedure EndWrite"},
            {"Load", "Procedure Load( iSource : IPersistentStorage)"},
            {"Save", "Function Save : IPersistentStorage"},
            {"LoadMap", "Procedure LoadMap( iSource : IPersistentStorage)"},
            {"SaveMap", "Function SaveMap : IPersistentObject"},
            {"LoadFromXML", "Procedure LoadFromXML( iXML : ISXMLNode; iItemTag : string)"},
            {"SaveToXML", "Function SaveToXML( iDocument : ISXMLDocument; iElementName : string; iItemTag : string) : ISXMLNode"},
            {"LoadMapFromXML", "Procedure LoadMapFromXML( iXML : ISXMLNode; iItemTag : string; iNameTag : string; iValueTag : string; iUseAttributes : boolean)"},
            {"SaveMapAsXML", "Function SaveMapAsXML( iDocument : ISXMLDocument; iNodeName : string; iItemTag : string; iNameTag : string; iValueTag : string; iUseAttributes : boolean) : ISXMLNode"},
        }},
        {"IFileData", "IUnknown", "Classes/FileData/FileData.h", {
            {"GetSize", "Function GetSize : int64"},
            {"GetDownloadPosition", "Function GetDownloadPosition : int64"},
            {"WaitForPosition", "Procedure WaitForPosition( iPosition : int64)"},
            {"Read", nullptr},
            {"IsIncomplete", "Function IsIncomplete : boolean"},
            {"WaitForCompletion", "Function WaitForCompletion( iTimeout : cardinal) : boolean"},
        }},
        {"IWritableFileData", "IFileData", "Classes/FileData/FileData.h", {
            {"Append", nullptr},
        }},
        {"IStream", "IUnknown", "Classes/FileData/FileData.h", {
            {"Lock", "Procedure Lock"},
            {"Unlock", "Procedure Unlock"},
            {"Seek", "Function Seek( iOffset : int64; iOrigin : TSeekOrigin) : int64"},
            {"Read", nullptr},
            {"GetSize", "Function GetSize : int64"},
        }},
        {"IWritableStream", "IStream", "", {
        }},
        {"IIncompleteStream", "IStream", "", {
        }},
        {"IInlineData", "IUpdateObject", "Classes/Interfaces/Playlist/InlineDataInterface.h", {
            {"Assign", "Procedure Assign( iOther : IInlineData)"},
            {"Clear", "Procedure Clear"},
            {"HasData", "Function HasData : boolean"},
            {"GetBase64String", "Function GetBase64String : string"},
            {"GetSize", "Function GetSize : int64"},
            {"GetHash", "Function GetHash : string"},
            {"AsString", "Function AsString : RawByteString"},
            {"SetBase64String", "Procedure SetBase64String( iValue : string)"},
            {"Write", nullptr},
            {"WriteToStream", "Procedure WriteToStream( iStream : TStream)"},
            {"SaveToFile", "Procedure SaveToFile( iFilename : string)"},
            {"LoadFromFile", "Procedure LoadFromFile( iFilename : string)"},
            {"LoadFromStream", "Procedure LoadFromStream( iStream : TStream)"},
            {"LoadFromStreamPersist", nullptr},
        }},
        {"IClientList", "IUnknown", "Classes/Lists/ClientList.h", {
            {"GetCount", "Function GetCount : integer"},
            {"Add", "Procedure Add( iClient : IUnknown)"},
            {"AddStrong", "Procedure AddStrong( iClient : IUnknown)"},
            {"Insert", "Procedure Insert( iIndex : integer; iClient : IUnknown)"},
            {"Remove", "Procedure Remove( iClient : IUnknown)"},
            {"GetItem", "Function GetItem( iIndex : integer) : IUnknown"},
            {"Clone", "Function Clone : IClientList"},
            {"CloneStrong", "Function CloneStrong : array of IUnknown"},
        }},
        {"IDummyAction", "IUnknown", "Playlist/Actions/ActionListAction.h", {
        }},
        {"IDatabaseTree", "IUnknown", "Classes/Interfaces/Database/DatabaseTreeInterface.h", {
            {"AddNode", "Function AddNode( iParent : cardinal; iDatabase : IDatabase; iNodeType : TDatabaseTreeNodeType; iCaption : string; iExpectChildren : boolean; iDuration : TTimeValue; iData : string; iData2 : string; iSubType : integer) : cardinal"},
            {"GetDataOfNode", "Function GetDataOfNode( iNode : cardinal) : TDatabaseNodeData"},
            {"GetCaptionOfNode", "Function GetCaptionOfNode( iNode : cardinal) : string"},
        }},
        {"IDatabaseSearchHandler", "IObservable", "Classes/Interfaces/Database/DatabaseInterface.h", {
            {"IsActive", "Function IsActive : boolean"},
            {"Stop", "Procedure Stop"},
        }},
        {"IDatabase", "IConfigObject", "Classes/Interfaces/Database/DatabaseInterface.h", {
            {"SetActiveSync", "Procedure SetActiveSync"},
            {"GetState", "Function GetState : TDatabaseState"},
            {"GetErrorMessage", "Function GetErrorMessage : string"},
            {"GetID", "Function GetID : string"},
            {"GetUniqueID", "Function GetUniqueID : string"},
            {"SearchItems", "Function SearchItems( iSearchText : string; iFields : TDatabaseSearchFields; iResultPlaylist : IPlaylist) : IDatabaseSearchHandler"},
            {"CreatePlaylistItem", "Function CreatePlaylistItem( iID : string) : IPlaylistItem"},
            {"SavePlaylistItem", "Procedure SavePlaylistItem( iItem : IPlaylistItem)"},
            {"GetPlaylist", "Function GetPlaylist( iSlot : TDateTime; iSubPlaylist : integer) : IPlaylist"},
            {"GetCurrentPlaylist", "Function GetCurrentPlaylist( iSubPlaylist : integer) : IPlaylist"},
            {"GetNextPlaylist", "Function GetNextPlaylist( iSubPlaylist : integer) : IPlaylist"},
            {"GetPlaylistByID", "Function GetPlaylistByID( iID : string) : IPlaylist"},
            {"ExecuteSQL", "Procedure ExecuteSQL( iSQL : string)"},
            {"GetCapabilities", "Function GetCapabilities : TDatabaseCapabilities"},
            {"FillDatabaseTree", "Procedure FillDatabaseTree( iTree : IDatabaseTree; iParent : cardinal; iParentData : TDatabaseNodeData)"},
            {"GetCustomCaption", "Function GetCustomCaption : string"},
            {"SetCustomCaption", "Procedure SetCustomCaption( iValue : string)"},
            {"ReverseLookup", "Function ReverseLookup( iFilename : string) : IPlaylistItem"},
            {"GetSubPlaylists", "Function GetSubPlaylists : IStrings"},
            {"GetStandardAttributes", "Function GetStandardAttributes : IStandardAttributeList"},
        }},
        {"IDatabaseInlineLoader", "IUnknown", "", {
        }},
        {"IDatabaseList", "IConfigObjectList", "Classes/Lists/DatabaseList.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : IDatabase"},
            {"ConnectAllSync", "Procedure ConnectAllSync"},
            {"FindByUniqueID", "Function FindByUniqueID( iUniqueID : string) : IDatabase"},
        }},
        {"ICueDataItem", "IPersistentListItem", "Playlist/Cues/CueData.h", {
            {"GetDescription", "Function GetDescription : string"},
            {"GetPosition", "Function GetPosition : TTimeValue"},
            {"SetPosition", "Procedure SetPosition( iValue : TTimeValue)"},
            {"GetParameters", "Function GetParameters : string"},
        }},
        {"IAddableCueDataItem", "ICueDataItem", "Playlist/Cues/AddableCueDataItem.h", {
        }},
        {"ITrackCueDataItem", "ICueDataItem", "Playlist/Cues/CueData.h", {
            {"GetTitle", "Function GetTitle : string"},
            {"SetTitle", "Procedure SetTitle( iValue : string)"},
            {"GetArtist", "Function GetArtist : string"},
            {"SetArtist", "Procedure SetArtist( iValue : string)"},
            {"GetFilename", "Function GetFilename : string"},
            {"SetFilename", "Procedure SetFilename( iValue : string)"},
            {"GetDatabaseID", "Function GetDatabaseID : string"},
            {"SetDatabaseID", "Procedure SetDatabaseID( iValue : string)"},
        }},
        {"IEOFWarningCueDataItem", "ICueDataItem", "Playlist/Cues/CueData.h", {
        }},
        {"IMetaCueDataItem", "ICueDataItem", "", {
        }},
        {"ICueData", "IPersistentList", "Playlist/Cues/CueData.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : ICueDataItem"},
            {"LoadFromCueSheet", "Procedure LoadFromCueSheet( iFilename : string)"},
        }},
        {"IEnvelopePoint", "IPersistentListItem", "Playlist/Cues/Envelope.h", {
            {"GetPosition", "Function GetPosition : TTimeValue"},
            {"SetPosition", "Procedure SetPosition( iValue : TTimeValue)"},
            {"GetValue", "Function GetValue : single"},
            {"SetValue", "Procedure SetValue( iValue : single)"},
            {"GetTag", "Function GetTag : string"},
            {"SetTag", "Procedure SetTag( iValue : string)"},
        }},
        {"IEnvelope", "IPersistentList", "Playlist/Cues/Envelope.h", {
            {"AddPoint", "Function AddPoint( iPosition : TTimeValue; iValue : single; iTag : string) : IEnvelopePoint"},
            {"GetPosition", "Function GetPosition( iIndex : integer) : TTimeValue"},
            {"GetValue", "Function GetValue( iIndex : integer) : single"},
            {"GetSortedPoints", "Procedure GetSortedPoints( var oPositions : TTimeValueArray; var oValues : TSingleArray)"},
            {"GetValueAtPosition", "Function GetValueAtPosition( iPosition : TTimeValue; iDuration : TTimeValue) : single"},
            {"GetItem", "Function GetItem( iIndex : integer) : IEnvelopePoint"},
            {"RemoveByTag", "Procedure RemoveByTag( iTag : string)"},
            {"Merge", "Function Merge( iOther : IEnvelope; iDuration : TTimeValue) : IEnvelope"},
        }},
        {"IAudioSource", "IUpdateObject", "Classes/Interfaces/Audio/AudioSourceInterface.h", {
            {"GetItem", "Function GetItem : IPlaylistItem"},
            {"GetRegion", "Function GetRegion : byte"},
            {"SetRegion", "Procedure SetRegion( iValue : byte)"},
            {"GetCapabilities", "Function GetCapabilities : TAudioSourceCapabilities"},
            {"GetOptions", "Function GetOptions : TAudioSourceOptions"},
            {"SetOptions", "Procedure SetOptions( iValue : TAudioSourceOptions)"},
            {"GetAmplification", "Function GetAmplification : single"},
            {"SetAmplification", "Procedure SetAmplification( iValue : single)"},
            {"GetVolume", "Function GetVolume : single"},
            {"SetVolume", "Procedure SetVolume( iValue : single)"},
            {"GetIsPlaying", "Function GetIsPlaying : boolean"},
            {"Start", "Procedure Start"},
            {"Pause", "Procedure Pause"},
            {"Stop", "Procedure Stop"},
            {"FadeOut", "Procedure FadeOut( iDuration : TTimeValue)"},
            {"SetAutoFadeOut", "Procedure SetAutoFadeOut( iMarker : TCuePositionType; iDuration : TTimeValue)"},
            {"Reset", "Procedure Reset( iHookMode : boolean)"},
            {"StartWith", "Function StartWith( iTrigger : IAudioSource) : boolean"},
            {"CancelStartWith", "Procedure CancelStartWith"},
            {"CanChangeDevice", "Function CanChangeDevice( iDevice : IPlaybackDevice; iRegionDevices : IPlaybackDeviceList) : boolean"},
            {"ChangeDevice", "Procedure ChangeDevice( iDevice : IPlaybackDevice; iRegionDevices : IPlaybackDeviceList)"},
            {"SetCueData", "Procedure SetCueData( iValue : ICueData)"},
            {"GetDuration", "Function GetDuration : TTimeValue"},
            {"GetPosition", "Function GetPosition : TTimeValue"},
            {"SetPosition", "Procedure SetPosition( iValue : TTimeValue)"},
            {"GetPitch", "Function GetPitch : single"},
            {"SetPitch", "Procedure SetPitch( iValue : single)"},
            {"GetTempo", "Function GetTempo : single"},
            {"SetTempo", "Procedure SetTempo( iValue : single)"},
            {"SetVolumeEnvelope", "Procedure SetVolumeEnvelope( iValue : IEnvelope)"},
            {"GetDynamicTitle", "Function GetDynamicTitle : string"},
            {"IsCueable", "Function IsCueable : boolean"},
            {"CueModeOn", "Procedure CueModeOn( iPosition : TTimeValue)"},
            {"CueModeOff", "Procedure CueModeOff"},
        }},
        {"IMultiAudioSource", "IAudioSource", "Classes/Interfaces/Audio/MultiAudioSourceInterface.h", {
            {"GetMinCueIn", "Function GetMinCueIn : TTimeValue"},
            {"FindPreviousOffset", "Function FindPreviousOffset( iFrom : TTimeValue; iBefore : TTimeValue) : TTimeValue"},
            {"FindNextOffset", "Function FindNextOffset( iFrom : TTimeValue; iBefore : TTimeValue) : TTimeValue"},
            {"GetItemOffset", "Function GetItemOffset( iIndex : integer) : TTimeValue"},
            {"SyncPlaylist", "Procedure SyncPlaylist( iPlaylist : IMultiPlaylist)"},
        }},
        {"IAudioDevice", "IUpdateObject", "Classes/Interfaces/Audio/AudioDeviceInterfaces.h", {
            {"GetID", "Function GetID : string"},
            {"GetDisplayName", "Function GetDisplayName : string"},
            {"GetSummary", "Function GetSummary : string"},
            {"GetDeviceClass", "Function GetDeviceClass : string"},
        }},
        {"IAudioDeviceList", "IBaseList", "Classes/Audio/AudioDeviceList.h", {
            {"IndexOfID", "Function IndexOfID( iID : string) : integer"},
            {"FindByID", "Function FindByID( iID : string) : IAudioDevice"},
            {"GetAudioDevice", "Function GetAudioDevice( iIndex : integer) : IAudioDevice"},
            {"Equals", "Function Equals( iValue : IAudioDeviceList) : boolean"},
            {"DeleteByDeviceClass", "Procedure DeleteByDeviceClass( iClass : string)"},
        }},
        {"IPlaybackDevice", "IAudioDevice", "Classes/Interfaces/Audio/AudioDeviceInterfaces.h", {
            {"GetCapabilities", "Function GetCapabilities : TPlaybackDeviceCapabilities"},
            {"GetLocker", "Function GetLocker : IUnknown"},
            {"BuildFileSource", "Function BuildFileSource( iItem : IPlaylistItem; iFilename : string) : IAudioSource"},
            {"BuildFileDataSource", "Function BuildFileDataSource( iItem : IPlaylistItem; iData : IFileData) : IAudioSource"},
            {"BuildNetworkStreamSource", "Function BuildNetworkStreamSource( iItem : IPlaylistItem; iURL : string; iDelay : TTimeValue; iTimeout : integer) : IAudioSource"},
            {"BuildRecordDeviceSource", "Function BuildRecordDeviceSource( iItem : IPlaylistItem; iRecordDevice : IRecordDevice; iDelay : TTimeValue; iTimeout : integer) : IAudioSource"},
            {"BuildSlaveSource", "Function BuildSlaveSource( iItem : IPlaylistItem; iSlaves : array of IAudioSource; iDuration : TTimeValue) : IAudioSource"},
            {"BuildMultiSource", "Function BuildMultiSource( iItem : IPlaylistItem; iItems : IMultiPlaylist; iRegions : TSetOfByte; iFailsafe : boolean) : IMultiAudioSource"},
            {"BuildMultiRegionSource", "Function BuildMultiRegionSource( iItem : IPlaylistItem; iItems : IMultiPlaylist; iFailsafe : boolean) : IMultiAudioSource"},
            {"IsMuted", "Function IsMuted : boolean"},
        }},
        {"IPlaybackDeviceList", "IAudioDeviceList", "Classes/Audio/AudioDeviceList.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : IPlaybackDevice"},
        }},
        {"IFileDataRecorder", "IUnknown", "Classes/Interfaces/Audio/FileDataRecorderInterface.h", {
            {"GetSamplerate", "Function GetSamplerate : integer"},
            {"GetChannelCount", "Function GetChannelCount : integer"},
            {"GetSampleFormat", "Function GetSampleFormat : TSampleFormat"},
            {"GetBytesWritten", "Function GetBytesWritten : int64"},
            {"GetDuration", "Function GetDuration : TTimeValue"},
        }},
        {"IRecordDevice", "IAudioDevice", "Classes/Interfaces/Audio/AudioDeviceInterfaces.h", {
        }},
        {"IRecordDeviceList", "IAudioDeviceList", "Classes/Audio/AudioDeviceList.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : IRecordDevice"},
        }},
        {"IAudioDeviceConfig", "IUpdateObject", "Classes/Audio/AudioDeviceConfig.h", {
            {"AddNode", "Procedure AddNode( iDeviceType : TAudioDeviceType; iID : string; iDefaultID : string; iReadablePath : string; iFilterGUID : TGUID; iAutoAddRegions : boolean)"},
            {"DeleteNodesByPrefix", "Procedure DeleteNodesByPrefix( iDeviceType : TAudioDeviceType; iPrefix : string)"},
            {"GetNodeCount", "Function GetNodeCount : integer"},
            {"GetNode", "Procedure GetNode( iIndex : integer; out oDeviceType : TAudioDeviceType; out oID : string; out oDefaultID : string; out oReadablePath : string; out oFilterGUID : TGUID)"},
            {"GetAssignment", "Function GetAssignment( iDeviceType : TAudioDeviceType) : IStrings"},
            {"SetAssignment", "Procedure SetAssignment( iDeviceType : TAudioDeviceType; iValue : IStrings)"},
            {"SetSingleAssignment", "Procedure SetSingleAssignment( iDeviceType : TAudioDeviceType; iID : string; iDevice : string)"},
            {"GetDefaultDevice", "Function GetDefaultDevice( iDeviceType : TAudioDeviceType) : IAudioDevice"},
            {"GetNoAudioDevice", "Function GetNoAudioDevice( iDeviceType : TAudioDeviceType) : IAudioDevice"},
            {"GetNoAudioPlaybackDevice", "Function GetNoAudioPlaybackDevice : IPlaybackDevice"},
            {"GetNoAudioRegionDevices", "Function GetNoAudioRegionDevices : IPlaybackDeviceList"},
            {"UpdateDevices", "Procedure UpdateDevices"},
            {"GetAudioDevice", "Function GetAudioDevice( iDeviceType : TAudioDeviceType; iID : string) : IAudioDevice"},
            {"GetPlaybackDevice", "Function GetPlaybackDevice( iID : string) : IPlaybackDevice"},
            {"GetRegionDevices", "Function GetRegionDevices( iID : string) : IPlaybackDeviceList"},
            {"GetRecordDevice", "Function GetRecordDevice( iID : string) : IRecordDevice"},
        }},
        {"IMixdownEngine", "IUpdateObject", "", {
        }},
        {"IMixdownEngine2", "IUnknown", "", {
        }},
        {"IAction", "IPersistentListItem", "Classes/Interfaces/Playout/ActionInterfaces.h", {
            {"GetCaption", "Function GetCaption : string"},
            {"Execute", "Procedure Execute( iPlaylist : integer; iTimeOffset : integer)"},
            {"ExecuteAsync", "Procedure ExecuteAsync( iDefaultPlaylist : integer; iTimeOffset : integer)"},
            {"GetTitle", "Function GetTitle : string"},
            {"SetTitle", "Procedure SetTitle( iValue : string)"},
            {"GetTimeOffset", "Function GetTimeOffset : integer"},
            {"SetTimeOffset", "Procedure SetTimeOffset( iValue : integer)"},
            {"GetUseVariables", "Function GetUseVariables : boolean"},
            {"SetUseVariables", "Procedure SetUseVariables( iValue : boolean)"},
            {"GetPlaylist", "Function GetPlaylist : integer"},
            {"SetPlaylist", "Procedure SetPlaylist( iValue : integer)"},
            {"CloneAsAction", "Function CloneAsAction : IAction"},
        }},
        {"IRemoteAction", "IAction", "Playlist/Actions/BaseRemoteAction.h", {
            {"GetRemoteID", "Function GetRemoteID : integer"},
            {"SetRemoteID", "Procedure SetRemoteID( iValue : integer)"},
        }},
        {"IActionList", "IPersistentList", "Classes/Interfaces/Playout/ActionInterfaces.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : IAction"},
            {"Execute", "Procedure Execute( iPlaylist : integer; iTimeOffset : integer)"},
            {"ExecuteAsync", "Procedure ExecuteAsync( iDefaultPlaylist : integer; iTimeOffset : integer)"},
        }},
        {"IEmergencyAction", "IAction", "Classes/Interfaces/Playout/ActionInterfaces.h", {
        }},
        {"IDatabaseAction", "IAction", "DB/Actions/DatabasePlaylistAction.h", {
            {"GetDatabaseID", "Function GetDatabaseID : string"},
            {"SetDatabaseID", "Procedure SetDatabaseID( iValue : string)"},
            {"GetSubPlaylist", "Function GetSubPlaylist : integer"},
            {"SetSubPlaylist", "Procedure SetSubPlaylist( iValue : integer)"},
        }},
        {"IPlaylistItem", "IPersistentListItem", "Classes/Interfaces/Playlist/PlaylistItemInterface.h", {
            {"GetTitle", "Function GetTitle : string"},
            {"SetTitle", "Procedure SetTitle( iValue : string)"},
            {"GetArtist", "Function GetArtist : string"},
            {"SetArtist", "Procedure SetArtist( iValue : string)"},
            {"GetComment", "Function GetComment : string"},
            {"SetComment", "Procedure SetComment( iValue : string)"},
            {"GetItemType", "Function GetItemType : TPlaylistItemType"},
            {"SetItemType", "Procedure SetItemType( iValue : TPlaylistItemType)"},
            {"GetDuration", "Function GetDuration : TTimeValue"},
            {"SetDuration", "Procedure SetDuration( iValue : TTimeValue)"},
            {"GetEffectivePlaybackDuration", "Function GetEffectivePlaybackDuration : TTimeValue"},
            {"GetEffectivePlaybackEnd", "Function GetEffectivePlaybackEnd : TTimeValue"},
            {"GetEffectiveDisplayDuration", "Function GetEffectiveDisplayDuration : TTimeValue"},
            {"GetEffectiveDisplayEnd", "Function GetEffectiveDisplayEnd : TTimeValue"},
            {"GetHearableDuration", "Function GetHearableDuration : TTimeValue"},
            {"GetEndType", "Function GetEndType : string"},
            {"SetEndType", "Procedure SetEndType( iValue : string)"},
            {"GetColor", "Function GetColor : TColor"},
            {"SetColor", "Procedure SetColor( iValue : TColor)"},
            {"GetDatabase", "Function GetDatabase : string"},
            {"SetDatabase", "Procedure SetDatabase( iValue : string)"},
            {"GetDatabaseID", "Function GetDatabaseID : string"},
            {"SetDatabaseID", "Procedure SetDatabaseID( iValue : string)"},
            {"GetExternalID", "Function GetExternalID : string"},
            {"SetExternalID", "Procedure SetExternalID( iValue : string)"},
            {"GetAttributes", "Function GetAttributes : IStrings"},
            {"GetCapabilities", "Function GetCapabilities : TPlaylistItemCapabilities"},
            {"GetOptions", "Function GetOptions : TPlaylistItemOptions"},
            {"SetOptions", "Procedure SetOptions( iValue : TPlaylistItemOptions)"},
            {"GetCustomized", "Function GetCustomized : boolean"},
            {"SetCustomized", "Procedure SetCustomized( iValue : boolean)"},
            {"GetTiming", "Function GetTiming : TTiming"},
            {"SetTiming", "Procedure SetTiming( iValue : TTiming)"},
            {"GetFixTime", "Function GetFixTime : TDateTime"},
            {"SetFixTime", "Procedure SetFixTime( iValue : TDateTime)"},
            {"GetFixTimeFrame", "Function GetFixTimeFrame : integer"},
            {"SetFixTimeFrame", "Procedure SetFixTimeFrame( iValue : integer)"},
            {"GetFilteredXML", "Function GetFilteredXML( iFilter : cardinal) : string"},
            {"ErrorCheck", "Function ErrorCheck : string"},
            {"ConsistencyCheck", "Function ConsistencyCheck : IStrings"},
            {"GetVolumeEnvelope", "Function GetVolumeEnvelope : IEnvelope"},
            {"GetIconFilename", "Function GetIconFilename : string"},
            {"SetIconFilename", "Procedure SetIconFilename( iValue : string)"},
            {"GetIconData", "Function GetIconData : IInlineData"},
            {"GetSummary", "Function GetSummary : string"},
            {"IsPlayable", "Function IsPlayable : boolean"},
            {"IsCueable", "Function IsCueable : boolean"},
            {"IsFile", "Function IsFile : boolean"},
            {"AsFile", "Function AsFile : IFilePlaylistItem"},
            {"GetRegions", "Function GetRegions( iDefault : byte) : TSetOfByte"},
            {"GetStartActions", "Function GetStartActions : IActionList"},
            {"GetStopActions", "Function GetStopActions : IActionList"},
            {"GetFadeDuration", "Function GetFadeDuration : TTimeValue"},
            {"SetFadeDuration", "Procedure SetFadeDuration( iValue : TTimeValue)"},
            {"GetAmplification", "Function GetAmplification : double"},
            {"SetAmplification", "Procedure SetAmplification( iValue : double)"},
            {"BuildSource", "Function BuildSource( iDevice : IPlaybackDevice; iRegionDevices : IPlaybackDeviceList) : IAudioSource"},
            {"GetCuePosition", "Function GetCuePosition( iType : TCuePositionType) : TTimeValue"},
            {"SetCuePosition", "Procedure SetCuePosition( iType : TCuePositionType; iValue : TTimeValue)"},
            {"GetCueData", "Function GetCueData : ICueData"},
            {"GetPitch", "Function GetPitch : double"},
            {"SetPitch", "Procedure SetPitch( iValue : double)"},
            {"GetTempo", "Function GetTempo : double"},
            {"SetTempo", "Procedure SetTempo( iValue : double)"},
            {"SetVolumeEnvelope", "Procedure SetVolumeEnvelope( iValue : IEnvelope)"},
            {"GetFadeEnd", "Function GetFadeEnd : TTimeValue"},
            {"AutoSearchPosition", "Procedure AutoSearchPosition( iType : TCuePositionType)"},
        }},
        {"IFilePlaylistItem", "IPlaylistItem", "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h", {
            {"GetFilename", "Function GetFilename : string"},
            {"SetFilename", "Procedure SetFilename( iValue : string)"},
            {"GetBackupFilename", "Function GetBackupFilename : string"},
            {"SetBackupFilename", "Procedure SetBackupFilename( iValue : string)"},
            {"GetRAMFileData", "Function GetRAMFileData : IFileData"},
            {"SetRAMFileData", "Procedure SetRAMFileData( iValue : IFileData)"},
            {"GetFileTagData", "Function GetFileTagData( iTag : string) : string"},
            {"LoadKMD", "Function LoadKMD : boolean"},
            {"SaveKMD", "Procedure SaveKMD"},
            {"UpdateTilde", "Function UpdateTilde : TCuePositionTypes"},
            {"GetFileTypeHandler", "Function GetFileTypeHandler : IFileTypeHandler"},
            {"ReleaseFileTypeHandler", "Procedure ReleaseFileTypeHandler"},
            {"CreateFileData", "Function CreateFileData : IFileData"},
            {"GetFileDate", "Function GetFileDate( var oDate : TDateTime) : boolean"},
        }},
        {"IFileTypeHandler", "IUnknown", "Classes/Interfaces/Audio/FileTypeHandlerInterface.h", {
            {"SetItem", "Procedure SetItem( iItem : IFilePlaylistItem)"},
            {"GetCapabilities", "Function GetCapabilities : TFileTypeHandlerCapabilities"},
            {"GetTagData", "Function GetTagData( iTagName : string) : string"},
            {"ReadDuration", "Procedure ReadDuration"},
            {"ReadTags", "Function ReadTags : boolean"},
            {"WriteTags", "Procedure WriteTags"},
            {"ReadNativeTagsEx", "Procedure ReadNativeTagsEx( var oCueMarkersFound : boolean; var oAmplificationFound : boolean)"},
        }},
        {"IFileTypeHandlerClass", "IFactoryClass", "Classes/Interfaces/Audio/FileTypeHandlerInterface.h", {
            {"SupportsItem", "Function SupportsItem( iItem : IFilePlaylistItem) : integer"},
        }},
        {"IInlineFilePlaylistItem", "IPlaylistItem", "", {
        }},
        {"IStreamPlaylistItem", "IPlaylistItem", "Classes/Interfaces/Playlist/StreamPlaylistItemInterface.h", {
            {"GetURL", "Function GetURL : string"},
            {"SetURL", "Procedure SetURL( iValue : string)"},
            {"GetTimeout", "Function GetTimeout : integer"},
            {"SetTimeout", "Procedure SetTimeout( iValue : integer)"},
        }},
        {"IContainerLikePlaylistItem", "IPlaylistItem", "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h", {
            {"GetPlaylist", "Function GetPlaylist : IPlaylist"},
        }},
        {"IEmbeddedPlaylistPlaylistItem", "IContainerLikePlaylistItem", "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h", {
        }},
        {"IContainerPlaylistItem", "IContainerLikePlaylistItem", "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h", {
            {"GetInnerFadeDuration", "Function GetInnerFadeDuration : TTimeValue"},
            {"SetInnerFadeDuration", "Procedure SetInnerFadeDuration( iValue : TTimeValue)"},
        }},
        {"IRegionContainerPlaylistItem", "IPlaylistItem", "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h", {
            {"HasContent", "Function HasContent( iRegion : byte) : boolean"},
            {"GetContent", "Function GetContent( iRegion : byte) : IPlaylist"},
            {"GetAutoFillMethod", "Function GetAutoFillMethod : TAutoFillMethod"},
            {"SetAutoFillMethod", "Procedure SetAutoFillMethod( iValue : TAutoFillMethod)"},
            {"GetFiller", "Function GetFiller : IPlaylistItem"},
            {"SetFiller", "Procedure SetFiller( iValue : IPlaylistItem)"},
        }},
        {"IDummyPlaylistItem", "IPlaylistItem", "Classes/Interfaces/Playlist/PlaylistItemInterface.h", {
        }},
        {"IErrorPlaylistItem", "IPlaylistItem", "Classes/Interfaces/Playlist/PlaylistItemInterface.h", {
        }},
        {"ICommandPlaylistItem", "IPlaylistItem", "Classes/Interfaces/Playlist/CommandPlaylistItemInterface.h", {
            {"GetCommand", "Function GetCommand : string"},
            {"SetCommand", "Procedure SetCommand( iValue : string)"},
        }},
        {"IBreakPlaylistItem", "IPlaylistItem", "Classes/Interfaces/Playlist/PlaylistItemInterface.h", {
        }},
        {"ISilencePlaylistItem", "IPlaylistItem", "Classes/Interfaces/Playlist/PlaylistItemInterface.h", {
        }},
        {"IInfiniteSilencePlaylistItem", "IPlaylistItem", "Classes/Interfaces/Playlist/PlaylistItemInterface.h", {
        }},
        {"IPlaylistFilePlaylistItem", "IPlaylistItem", "", {
        }},
        {"IStubPlaylistItem", "IUnknown", "", {
        }},
        {"IAddablePlaylistItem", "IPlaylistItem", "Playlist/Items/AddablePlaylistItem.h", {
        }},
        {"IPersistentPlaylistItemMetadata", "IPersistentListItemMetadata", "Playlist/Model/PlaylistItemMetadata.h", {
            {"GetUniqueID", "Function GetUniqueID : string"},
            {"SetUniqueID", "Procedure SetUniqueID( iValue : string)"},
            {"GetState", "Function GetState : TPlaylistItemState"},
            {"SetState", "Procedure SetState( iValue : TPlaylistItemState)"},
            {"GetFlags", "Function GetFlags : TPlaylistItemFlags"},
            {"SetFlags", "Procedure SetFlags( iValue : TPlaylistItemFlags)"},
        }},
        {"IPlaylistItemMetadata", "IPersistentPlaylistItemMetadata", "Playlist/Model/PlaylistItemMetadata.h", {
            {"GetOffset", "Function GetOffset : TTimeValue"},
            {"SetOffset", "Procedure SetOffset( iValue : TTimeValue)"},
            {"GetStatusFlags", "Function GetStatusFlags : TPlaylistItemStatusFlags"},
            {"SetStatusFlags", "Procedure SetStatusFlags( iValue : TPlaylistItemStatusFlags)"},
            {"GetStartTime", "Function GetStartTime( iType : TStartTimeType) : TDateTime"},
            {"SetStartTime", "Procedure SetStartTime( iType : TStartTimeType; iValue : TDateTime)"},
            {"GetCalculatedDuration", "Function GetCalculatedDuration( iType : TCalculatedDurationType) : TTimeValue"},
            {"SetCalculatedDuration", "Procedure SetCalculatedDuration( iType : TCalculatedDurationType; iValue : TTimeValue)"},
        }},
        {"IPlaylist", "IPersistentList", "Playlist/Model/Playlist.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : IPlaylistItem"},
            {"GetMetadata", "Function GetMetadata( iIndex : integer) : IPlaylistItemMetadata"},
            {"GetMetadataOfItem", "Function GetMetadataOfItem( iItem : IPlaylistItem) : IPlaylistItemMetadata"},
            {"GetHistoryCount", "Function GetHistoryCount : integer"},
            {"GetDuration", "Function GetDuration : TTimeValue"},
            {"GetEffectiveDuration", "Function GetEffectiveDuration : TTimeValue"},
            {"GetActiveDuration", "Function GetActiveDuration : TTimeValue"},
            {"InsertFile", "Function InsertFile( iIndex : integer; iFilename : string; iTasks : TFileImportTasks) : integer"},
            {"InsertDirectory", "Function InsertDirectory( iIndex : integer; iDirectory : string; iTasks : TFileImportTasks) : integer"},
            {"InsertFiles", "Function InsertFiles( iIndex : integer; iFiles : IStrings; iTasks : TFileImportTasks) : integer"},
            {"InsertFilesEx", "Function InsertFilesEx( iIndex : integer; iFiles : IStrings; iTasks : TFileImportTasks; iProgressIndicator : IProgressIndicator) : integer"},
            {"ErrorCheck", "Function ErrorCheck( iMessages : IStrings; iProgressIndicator : IProgressIndicator) : integer"},
            {"SkipToTime", "Procedure SkipToTime( iTime : TDateTime)"},
            {"GetNext", "Function GetNext( iItem : IPlaylistItem) : IPlaylistItem"},
            {"GetStartTime", "Function GetStartTime( iIndex : integer; iType : TStartTimeType) : TDateTime"},
            {"GetBaseTime", "Function GetBaseTime : TDateTime"},
            {"SetBaseTime", "Procedure SetBaseTime( iValue : TDateTime)"},
            {"GetBacktimingBaseTime", "Function GetBacktimingBaseTime : TDateTime"},
            {"GetEndTime", "Function GetEndTime : TDateTime"},
            {"GetErrorCount", "Function GetErrorCount : integer"},
            {"GetUnderrunCount", "Function GetUnderrunCount : integer"},
            {"GetTitle", "Function GetTitle : string"},
            {"SetTitle", "Procedure SetTitle( iValue : string)"},
            {"GetTag", "Function GetTag : integer"},
            {"SetTag", "Procedure SetTag( iValue : integer)"},
            {"GetRemainingCount", "Function GetRemainingCount : integer"},
            {"GetRegions", "Function GetRegions( iDefault : byte) : TSetOfByte"},
            {"LoadFromFileWithFilter", "Procedure LoadFromFileWithFilter( iFilename : string; iFilter : string)"},
            {"LoadFromFileEx", "Procedure LoadFromFileEx( iFilename : string; iFilter : string; iReferenceDatabase : IDatabase; iProgressIndicator : IProgressIndicator)"},
            {"SaveToFileWithFilter", "Procedure SaveToFileWithFilter( iFilename : string; iFilter : string)"},
            {"BalanceFixTimes", "Procedure BalanceFixTimes"},
        }},
        {"IMultiPlaylistItemMetadata", "IPersistentListItemMetadata", "Playlist/Model/MultiPlaylistItemMetadata.h", {
            {"GetLevel", "Function GetLevel : integer"},
            {"SetLevel", "Procedure SetLevel( iValue : integer)"},
            {"GetRegion", "Function GetRegion : integer"},
            {"SetRegion", "Procedure SetRegion( iValue : integer)"},
            {"GetExpanded", "Function GetExpanded : boolean"},
            {"SetExpanded", "Procedure SetExpanded( iValue : boolean)"},
            {"GetOffset", "Function GetOffset : TTimeValue"},
            {"SetOffset", "Procedure SetOffset( iValue : TTimeValue)"},
        }},
        {"IMultiPlaylist", "IPersistentList", "Playlist/Model/MultiPlaylist.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : IPlaylistItem"},
            {"GetMetadata", "Function GetMetadata( iIndex : integer) : IMultiPlaylistItemMetadata"},
            {"GetDuration", "Function GetDuration : TTimeValue"},
            {"GetRegions", "Function GetRegions : TSetOfByte"},
            {"AddItem", "Procedure AddItem( iItem : IPlaylistItem; iOffset : TTimeValue; iExpand : boolean; iRegion : byte; iLevel : integer; iBlacklist : IPlaylist)"},
            {"AddPlaylist", "Procedure AddPlaylist( iList : IPlaylist; iOffset : TTimeValue; iExpand : boolean; iRegion : byte; iLevel : integer; iExtraOffset : TTimeValue; iBlacklist : IPlaylist)"},
            {"CreateCueSheet", "Function CreateCueSheet( iFilename : string; iMinCueIn : TTimeValue; iRegions : TSetOfByte; iItemTypes : TPlaylistItemTypes) : IStrings"},
        }},
        {"ISourceControl", "IUpdateObject", "Classes/Interfaces/Playout/SourceControlInterface.h", {
            {"GetItem", "Function GetItem : IPlaylistItem"},
            {"GetSource", "Function GetSource : IAudioSource"},
            {"IsCueable", "Function IsCueable : boolean"},
            {"IsPlaying", "Function IsPlaying : boolean"},
            {"GetDuration", "Function GetDuration : TTimeValue"},
            {"GetPosition", "Function GetPosition : TTimeValue"},
            {"SetPosition", "Procedure SetPosition( iValue : TTimeValue)"},
            {"GetState", "Function GetState : TSourceControlState"},
            {"GetOptions", "Function GetOptions : TSourceControlOptions"},
            {"SetOptions", "Procedure SetOptions( iValue : TSourceControlOptions)"},
            {"GetStartTime", "Function GetStartTime : TDateTime"},
            {"GetStartPosition", "Function GetStartPosition : TTimeValue"},
            {"GetStartTickCount", "Function GetStartTickCount : int64"},
            {"GetVolume", "Function GetVolume : single"},
            {"SetVolume", "Procedure SetVolume( iValue : single)"},
            {"GetEOFWarning", "Function GetEOFWarning : TTimeValue"},
            {"SetEOFWarning", "Procedure SetEOFWarning( iValue : TTimeValue)"},
            {"GetFadeDuration", "Function GetFadeDuration : TTimeValue"},
            {"SetFadeDuration", "Procedure SetFadeDuration( iValue : TTimeValue)"},
            {"GetPlaybackDuration", "Function GetPlaybackDuration : TTimeValue"},
            {"IsAfterStartNext", "Function IsAfterStartNext : boolean"},
            {"Play", "Procedure Play"},
            {"Pause", "Procedure Pause"},
            {"Stop", "Procedure Stop"},
            {"FadeOut", "Procedure FadeOut"},
            {"EndMon", "Procedure EndMon( iDuration : TTimeValue)"},
        }},
        {"IPlayerControl", "IUpdateObject", "Classes/Interfaces/Playout/PlayerControlInterface.h", {
            {"GetState", "Function GetState : TPlayerState"},
            {"GetItem", "Function GetItem : IPlaylistItem"},
            {"GetCaption", "Function GetCaption : string"},
            {"SetCaption", "Procedure SetCaption( iValue : string)"},
            {"GetColor", "Function GetColor : TColor"},
            {"SetColor", "Procedure SetColor( iValue : TColor)"},
            {"GetPFL", "Function GetPFL : boolean"},
            {"SetPFL", "Procedure SetPFL( iValue : boolean)"},
            {"GetPosition", "Function GetPosition : TTimeValue"},
            {"GetIsNext", "Function GetIsNext : boolean"},
            {"SetIsNext", "Procedure SetIsNext( iValue : boolean)"},
            {"GetAutoFadeOut", "Function GetAutoFadeOut : boolean"},
            {"SetAutoFadeOut", "Procedure SetAutoFadeOut( iValue : boolean)"},
            {"GetHookMode", "Function GetHookMode : boolean"},
            {"GetIndex", "Function GetIndex : integer"},
            {"GetPlaybackControlIndex", "Function GetPlaybackControlIndex : integer"},
            {"GetCommandID", "Function GetCommandID : string"},
            {"GetDeviceConfigID", "Function GetDeviceConfigID : string"},
            {"GetSource", "Function GetSource : IAudioSource"},
            {"GetOnAirSourceControl", "Function GetOnAirSourceControl : ISourceControl"},
            {"GetPFLSourceControl", "Function GetPFLSourceControl : ISourceControl"},
            {"GetPFLSource", "Function GetPFLSource : IAudioSource"},
            {"GetEOFWarning", "Function GetEOFWarning : TTimeValue"},
            {"SetEOFWarning", "Procedure SetEOFWarning( iValue : TTimeValue)"},
            {"GetFadeDuration", "Function GetFadeDuration : TTimeValue"},
            {"SetFadeDuration", "Procedure SetFadeDuration( iValue : TTimeValue)"},
            {"GetVolume", "Function GetVolume : single"},
            {"SetVolume", "Procedure SetVolume( iValue : single)"},
            {"GetOptions", "Function GetOptions : TPlayerControlOptions"},
            {"SetOptions", "Procedure SetOptions( iValue : TPlayerControlOptions)"},
            {"IsActive", "Function IsActive : boolean"},
            {"IsAfterStartNext", "Function IsAfterStartNext : boolean"},
            {"IsAfterEOFWarning", "Function IsAfterEOFWarning : boolean"},
            {"Open", "Procedure Open( iItem : IPlaylistItem; iSourceControl : ISourceControl)"},
            {"Close", "Procedure Close"},
            {"ReleaseItem", "Procedure ReleaseItem"},
            {"Start", "Procedure Start"},
            {"Stop", "Procedure Stop"},
            {"Pause", "Procedure Pause"},
            {"Reset", "Procedure Reset"},
            {"FadeOut", "Procedure FadeOut"},
            {"CanOpen", "Procedure CanOpen( iItem : IPlaylistItem; var ioAccept : boolean)"},
            {"GetErrorMessage", "Function GetErrorMessage : string"},
            {"ExecutePlayerCommand", "Procedure ExecutePlayerCommand( iCommand : TPlayerCommand)"},
        }},
        {"IPlaylistPlayerControl", "IPlayerControl", "Classes/Interfaces/Playout/PlaylistPlayerControlInterface.h", {
            {"GetAutoLoadItemTypes", "Function GetAutoLoadItemTypes : TPlaylistItemTypes"},
            {"SetAutoLoadItemTypes", "Procedure SetAutoLoadItemTypes( iValue : TPlaylistItemTypes)"},
        }},
        {"IActivePlaylistItemMetadata", "IPlaylistItemMetadata", "Playlist/Model/ActivePlaylistItemMetadata.h", {
            {"GetSourceControl", "Function GetSourceControl : ISourceControl"},
            {"SetSourceControl", "Procedure SetSourceControl( iValue : ISourceControl)"},
        }},
        {"IActivePlaylist", "IPlaylist", "Playlist/Model/ActivePlaylist.h", {
            {"GetItemPlaybackState", "Procedure GetItemPlaybackState( iIndex : integer; var oState : TPlaybackState; var oPlayerIndex : integer; var oPosition : TTimeValue)"},
            {"GetAutomation", "Function GetAutomation : boolean"},
            {"SetAutomation", "Procedure SetAutomation( iValue : boolean)"},
            {"GetAutomationPlaying", "Function GetAutomationPlaying : boolean"},
            {"AutomationPlay", "Procedure AutomationPlay"},
            {"AutomationStop", "Procedure AutomationStop"},
            {"AutomationNext", "Procedure AutomationNext"},
            {"AutomationForceNext", "Procedure AutomationForceNext"},
            {"AutomationBreak", "Procedure AutomationBreak"},
            {"GetSourceControl", "Function GetSourceControl( iIndex : integer) : ISourceControl"},
            {"GetOptions", "Function GetOptions : TPlaybackControlOptions"},
            {"SetOptions", "Procedure SetOptions( iValue : TPlaybackControlOptions)"},
            {"GetNextIndex", "Function GetNextIndex : integer"},
            {"MoveToHistory", "Procedure MoveToHistory( iItem : IPlaylistItem)"},
            {"RecycleFromHistory", "Procedure RecycleFromHistory( iItem : IPlaylistItem)"},
            {"SkipTo", "Procedure SkipTo( iItem : IPlaylistItem)"},
            {"UnpackEmbeddedPlaylist", "Procedure UnpackEmbeddedPlaylist( iItem : IPlaylistItem)"},
            {"OpenInPlayer", "Procedure OpenInPlayer( iPlayer : integer; iItem : IPlaylistItem)"},
            {"GetActivePlaylistItemMetadata", "Function GetActivePlaylistItemMetadata( iIndex : integer) : IActivePlaylistItemMetadata"},
        }},
        {"IPlaybackControl", "IActivePlaylist", "Classes/Interfaces/Playout/EngineInterface.h", {
            {"IndexOfItem", "Function IndexOfItem( iItem : IPlaylistItem) : integer"},
            {"GetUpcomingItems", "Function GetUpcomingItems( iTypes : TPlaylistItemTypes) : array of IPlaylistItem"},
            {"GetIndex", "Function GetIndex : integer"},
            {"GetPlayerCount", "Function GetPlayerCount : integer"},
            {"GetPlayer", "Function GetPlayer( iIndex : integer) : IPlayerControl"},
            {"GetPlayerOfItem", "Function GetPlayerOfItem( iItem : IPlaylistItem) : integer"},
            {"AssistNext", "Procedure AssistNext"},
            {"GetEventList", "Function GetEventList : IEventList"},
            {"GetOptions", "Function GetOptions : TPlaybackControlOptions"},
        }},
        {"IEventListItem", "IPersistentListItem", "Playlist/Actions/EventList.h", {
            {"GetYear", "Function GetYear : integer"},
            {"SetYear", "Procedure SetYear( iValue : integer)"},
            {"GetMonth", "Function GetMonth : string"},
            {"SetMonth", "Procedure SetMonth( iValue : string)"},
            {"GetDay", "Function GetDay : string"},
            {"SetDay", "Procedure SetDay( iValue : string)"},
            {"GetWeekday", "Function GetWeekday : string"},
            {"SetWeekday", "Procedure SetWeekday( iValue : string)"},
            {"GetHour", "Function GetHour : string"},
            {"SetHour", "Procedure SetHour( iValue : string)"},
            {"GetMinute", "Function GetMinute : string"},
            {"SetMinute", "Procedure SetMinute( iValue : string)"},
            {"GetSecond", "Function GetSecond : string"},
            {"SetSecond", "Procedure SetSecond( iValue : string)"},
            {"GetExpiration", "Function GetExpiration : TDateTime"},
            {"SetExpiration", "Procedure SetExpiration( iValue : TDateTime)"},
            {"GetLastExecution", "Function GetLastExecution : TDateTime"},
            {"SetLastExecution", "Procedure SetLastExecution( iValue : TDateTime)"},
            {"GetActions", "Function GetActions : IActionList"},
            {"GetDescription", "Function GetDescription : string"},
            {"SetDescription", "Procedure SetDescription( iValue : string)"},
            {"GetNextExecution", "Function GetNextExecution : TDateTime"},
            {"GetRunInAutomation", "Function GetRunInAutomation : boolean"},
            {"SetRunInAutomation", "Procedure SetRunInAutomation( iValue : boolean)"},
            {"GetRunInAssist", "Function GetRunInAssist : boolean"},
            {"SetRunInAssist", "Procedure SetRunInAssist( iValue : boolean)"},
            {"GetEnabled", "Function GetEnabled : boolean"},
            {"SetEnabled", "Procedure SetEnabled( iValue : boolean)"},
        }},
        {"IEventList", "IPersistentList", "Playlist/Actions/EventList.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : IEventListItem"},
            {"GetNextExecution", "Function GetNextExecution : TDateTime"},
            {"GetNextItem", "Function GetNextItem : IEventListItem"},
            {"GetNextItemAssist", "Function GetNextItemAssist : IEventListItem"},
            {"GetNextItemAutomation", "Function GetNextItemAutomation : IEventListItem"},
            {"GetEnabled", "Function GetEnabled : boolean"},
            {"SetEnabled", "Procedure SetEnabled( iValue : boolean)"},
        }},
        {"IRemote", "IConfigObject", "Classes/Lists/RemoteList.h", {
        }},
        {"IBaseComPortRemote", "IUnknown", "Classes/Remote/BaseComPortRemote.h", {
            {"GetPort", "Function GetPort : string"},
            {"SetPort", "Procedure SetPort( iValue : string)"},
        }},
        {"ITCPRemote", "IRemote", "Classes/Remote/BaseTCPRemote.h", {
            {"GetHost", "Function GetHost : string"},
            {"SetHost", "Procedure SetHost( iValue : string)"},
            {"GetPort", "Function GetPort : integer"},
            {"SetPort", "Procedure SetPort( iValue : integer)"},
            {"SendString", "Procedure SendString( iData : RawByteString)"},
        }},
        {"IRemoteList", "IConfigObjectList", "Classes/Lists/RemoteList.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : IRemote"},
        }},
        {"IRemoteController", "IRemoteList", "Classes/Instance/RemoteController.h", {
            {"BeginPFL", "Procedure BeginPFL"},
            {"EndPFL", "Procedure EndPFL"},
            {"GetPFLCount", "Function GetPFLCount : integer"},
            {"ExecuteCommand", "Procedure ExecuteCommand( iCommand : string)"},
        }},
        {"ILogInterface", "IConfigObject", "Classes/Logging/LogInterface.h", {
            {"GetIncludeItemTypes", "Function GetIncludeItemTypes : TPlaylistItemTypes"},
            {"SetIncludeItemTypes", "Procedure SetIncludeItemTypes( iValue : TPlaylistItemTypes)"},
            {"GetRegions", "Function GetRegions : TSetOfByte"},
            {"SetRegions", "Procedure SetRegions( iValue : TSetOfByte)"},
            {"StartLog", "Procedure StartLog( iItem : IPlaylistItem; iRegion : byte; iUniqueID : string)"},
            {"StopLog", "Procedure StopLog( iItem : IPlaylistItem; iRegion : byte; iUniqueID : string; iDuration : TTimeValue)"},
            {"SystemLog", "Procedure SystemLog( iCategory : TLogCategory; iMessage : string)"},
        }},
        {"IEngineDesktopPlugin", "IUnknown", "Classes/Interfaces/Playout/EngineInterface.h", {
            {"LoadDesktopContents", "Procedure LoadDesktopContents( iXML : ISXMLNode)"},
            {"SaveDesktopContents", "Procedure SaveDesktopContents( iDocument : ISXMLDocument; iParentNode : ISXMLNode; iAsTemplate : boolean)"},
            {"ClearDesktopContents", "Procedure ClearDesktopContents"},
        }},
        {"IEngine", "IUpdateObject", "Classes/Interfaces/Playout/EngineInterface.h", {
            {"GetPlaybackControlCount", "Function GetPlaybackControlCount : integer"},
            {"GetPlaybackControl", "Function GetPlaybackControl( iIndex : integer) : IPlaybackControl"},
            {"GetCartwallControl", "Function GetCartwallControl : ICartwallControl"},
            {"GetActivePlayers", "Function GetActivePlayers : array of IPlayerControl"},
            {"GetDesktopFilename", "Function GetDesktopFilename : string"},
            {"GetModified", "Function GetModified : boolean"},
            {"SetModified", "Procedure SetModified( iValue : boolean)"},
            {"LoadDesktop", "Procedure LoadDesktop( iFilename : string)"},
            {"SaveDesktop", "Procedure SaveDesktop"},
            {"SaveDesktopAs", "Procedure SaveDesktopAs( iFilename : string)"},
            {"NewDesktop", "Procedure NewDesktop"},
            {"SaveAsXML", "Function SaveAsXML( iDocument : ISXMLDocument; iAsTemplate : boolean) : ISXMLNode"},
            {"LoadFromXML", "Procedure LoadFromXML( iXML : ISXMLNode)"},
            {"Initialize", "Procedure Initialize"},
            {"Finalize", "Procedure Finalize"},
            {"AddDesktopPlugin", "Procedure AddDesktopPlugin( iPlugin : IEngineDesktopPlugin)"},
            {"RemoveDesktopPlugin", "Procedure RemoveDesktopPlugin( iPlugin : IEngineDesktopPlugin)"},
        }},
        {"IEngineInfo", "IUnknown", "Classes/Interfaces/Playout/EngineInterface.h", {
            {"GetPlaybackControlCount", "Function GetPlaybackControlCount : integer"},
            {"GetPlayerCount", "Function GetPlayerCount( iIndex : integer) : integer"},
            {"GetCartPlayerCount", "Function GetCartPlayerCount : integer"},
            {"SetCartPlayerCount", "Procedure SetCartPlayerCount( iValue : integer)"},
        }},
        {"IMixer", "IUnknown", "", {
        }},
        {"ISerialPortManager", "IUnknown", "Classes/Instance/SerialPortManager.h", {
            {"GetPortList", "Function GetPortList : IStrings"},
            {"GetPort", "Function GetPort( iName : string) : IComPort"},
        }},
        {"IComPort", "IObservable", "Classes/Instance/ComPortAdapter.h", {
            {"SetParameters", "Procedure SetParameters( iBaudRate : integer; iByteSize : byte; iParity : Char; iStopBits : single)"},
            {"SetRxBuffer", "Procedure SetRxBuffer( iSize : integer)"},
            {"SetTxBuffer", "Procedure SetTxBuffer( iSize : integer)"},
            {"Open", "Procedure Open"},
            {"Close", "Procedure Close"},
            {"IsOpen", "Function IsOpen : boolean"},
            {"SendStr", "Procedure SendStr( iData : RawByteString)"},
            {"GetPort", "Function GetPort : integer"},
            {"SetDTR", "Procedure SetDTR( iValue : boolean)"},
        }},
        {"IFilePlaylistItemClass", "IUnknown", "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h", {
            {"SupportsExtension", "Function SupportsExtension( iExtension : string) : boolean"},
        }},
        {"IFactory", "IUnknown", "Classes/Object/Factory.h", {
            {"CreateStrings", "Function CreateStrings : IStrings"},
            {"CreateContainerPlaylistItem", "Function CreateContainerPlaylistItem : IContainerPlaylistItem"},
            {"CreatePersistentNull", "Function CreatePersistentNull : IPersistentNull"},
            {"CreatePersistentNumber", "Function CreatePersistentNumber( iValue : double) : IPersistentNumber"},
            {"CreatePersistentString", "Function CreatePersistentString( iValue : string) : IPersistentString"},
            {"CreatePersistentBoolean", "Function CreatePersistentBoolean( iValue : boolean) : IPersistentBoolean"},
            {"CreatePersistentObject", "Function CreatePersistentObject : IPersistentObject"},
            {"CreatePersistentArray", "Function CreatePersistentArray : IPersistentArray"},
            {"GetClasses", "Function GetClasses( iInterface : TGUID) : array of IFactoryClass"},
            {"CreateObject", "Function CreateObject( iInterface : TGUID; iIndex : integer) : IUnknown"},
            {"CreateObjectByClassID", "Function CreateObjectByClassID( iInterface : TGUID; iClassID : string) : IUnknown"},
            {"TryCreateObject", "Function TryCreateObject( iInterface : TGUID; iIndex : integer) : IUnknown"},
            {"CreateXMLDocument", "Function CreateXMLDocument : ISXMLDocument"},
            {"CreateXMLDocumentFromString", "Function CreateXMLDocumentFromString( iString : string) : ISXMLDocument"},
            {"RegisterClass", "Procedure RegisterClass( iInterface : TGUID; iClass : IFactoryClass; iPriority : integer)"},
            {"GetFileImportOptions", "Function GetFileImportOptions : TFileImportOptions"},
            {"SetFileImportOptions", "Procedure SetFileImportOptions( iValue : TFileImportOptions)"},
            {"GetDefaultItemType", "Function GetDefaultItemType : TPlaylistItemType"},
            {"SetDefaultItemType", "Procedure SetDefaultItemType( iValue : TPlaylistItemType)"},
            {"GetKMDFolder", "Function GetKMDFolder : string"},
            {"SetKMDFolder", "Procedure SetKMDFolder( iValue : string)"},
            {"RegisterAudioFileExtension", "Procedure RegisterAudioFileExtension( iExtension : string)"},
            {"GetAudioFileExtensions", "Function GetAudioFileExtensions : IStrings"},
            {"IsAudioFile", "Function IsAudioFile( iFilename : string) : boolean"},
            {"IsPlaylistFile", "Function IsPlaylistFile( iFilename : string) : boolean"},
        }},
        {"IConfigValuesList", "IInterfaceList", "Classes/Storage/ConfigValues.h", {
            {"GetCount", "Function GetCount : integer"},
            {"GetItem", "Function GetItem( iIndex : integer) : IConfigValues"},
            {"Add", "Function Add( iValues : IConfigValues) : integer"},
            {"Delete", "Procedure Delete( iIndex : integer)"},
            {"Clear", "Procedure Clear"},
        }},
        {"IConfigValues", "IStrings", "Classes/Storage/ConfigValues.h", {
            {"ReadString", "Function ReadString( iKey : string; iDefault : string) : string"},
            {"ReadPassword", "Function ReadPassword( iKey : string; iDefault : string) : string"},
            {"ReadInteger", "Function ReadInteger( iKey : string; iDefault : integer) : integer"},
            {"ReadFloat", "Function ReadFloat( iKey : string; iDefault : single) : single"},
            {"ReadOnOff", "Function ReadOnOff( iKey : string; iDefault : boolean) : boolean"},
            {"ReadColor", "Function ReadColor( iKey : string; iDefault : TColor) : TColor"},
            {"ReadFont", nullptr},
            {"ReadList", "Function ReadList( iKey : string) : IStrings"},
            {"ReadNameValueList", "Function ReadNameValueList( iKey1 : string; iKey2 : string) : IStrings"},
            {"ReadValues", "Function ReadValues( iPrefix : string) : IConfigValues"},
            {"ReadSubSection", "Function ReadSubSection( iPrefix : string) : IConfigValuesList"},
            {"WriteString", "Procedure WriteString( iKey : string; iValue : string)"},
            {"WritePassword", "Procedure WritePassword( iKey : string; iValue : string)"},
            {"WriteInteger", "Procedure WriteInteger( iKey : string; iValue : integer)"},
            {"WriteFloat", "Procedure WriteFloat( iKey : string; iValue : single)"},
            {"WriteOnOff", "Procedure WriteOnOff( iKey : string; iValue : boolean)"},
            {"WriteColor", "Procedure WriteColor( iKey : string; iValue : TColor)"},
            {"WriteFont", nullptr},
            {"WriteList", "Procedure WriteList( iKey : string; iList : IStrings)"},
            {"WriteNameValueList", "Procedure WriteNameValueList( iKey1 : string; iKey2 : string; iList : IStrings)"},
            {"WriteValues", "Procedure WriteValues( iPrefix : string; iValues : IConfigValues)"},
            {"WriteSubSection", "Procedure WriteSubSection( iPrefix : string; iValues : IConfigValuesList)"},
            {"DeleteKey", "Procedure DeleteKey( iKey : string)"},
        }},
        {"IConfiguration", "IUnknown", "Classes/Config/Configuration.h", {
            {"ConfigExists", "Function ConfigExists( iCategory : string) : boolean"},
            {"SectionExists", "Function SectionExists( iCategory : string; iSection : string) : boolean"},
            {"ReadString", "Function ReadString( iCategory : string; iSection : string; iKey : string; iDefault : string) : string"},
            {"ReadStringEx", "Function ReadStringEx( iCategory : string; iSections : array of string; iKey : string; iDefault : string) : string"},
            {"ReadStringSafe", "Function ReadStringSafe( iCategory : string; iSection : string; iKey : string; iDefault : string) : string"},
            {"WriteString", "Procedure WriteString( iCategory : string; iSection : string; iKey : string; iValue : string)"},
            {"ReadInteger", "Function ReadInteger( iCategory : string; iSection : string; iKey : string; iDefault : integer) : integer"},
            {"ReadIntegerEx", "Function ReadIntegerEx( iCategory : string; iSections : array of string; iKey : string; iDefault : integer) : integer"},
            {"WriteInteger", "Procedure WriteInteger( iCategory : string; iSection : string; iKey : string; iValue : integer)"},
            {"ReadPassword", "Function ReadPassword( iCategory : string; iSection : string; iKey : string; iDefault : string) : string"},
            {"WritePassword", "Procedure WritePassword( iCategory : string; iSection : string; iKey : string; iValue : string)"},
            {"ReadFloat", "Function ReadFloat( iCategory : string; iSection : string; iKey : string; iDefault : single) : single"},
            {"ReadFloatEx", "Function ReadFloatEx( iCategory : string; iSections : array of string; iKey : string; iDefault : single) : single"},
            {"WriteFloat", "Procedure WriteFloat( iCategory : string; iSection : string; iKey : string; iValue : single)"},
            {"ReadOnOff", "Function ReadOnOff( iCategory : string; iSection : string; iKey : string; iDefault : boolean) : boolean"},
            {"ReadOnOffEx", "Function ReadOnOffEx( iCategory : string; iSections : array of string; iKey : string; iDefault : boolean) : boolean"},
            {"WriteOnOff", "Procedure WriteOnOff( iCategory : string; iSection : string; iKey : string; iValue : boolean)"},
            {"ReadColor", "Function ReadColor( iCategory : string; iSection : string; iKey : string; iDefault : TColor) : TColor"},
            {"ReadColorEx", "Function ReadColorEx( iCategory : string; iSections : array of string; iKey : string; iDefault : TColor) : TColor"},
            {"WriteColor", "Procedure WriteColor( iCategory : string; iSection : string; iKey : string; iValue : TColor)"},
            {"ReadFont", nullptr},
            {"ReadFontEx", nullptr},
            {"WriteFont", nullptr},
            {"ReadSectionValues", "Function ReadSectionValues( iCategory : string; iSection : string) : IConfigValues"},
            {"WriteSectionValues", "Procedure WriteSectionValues( iCategory : string; iSection : string; iValues : IConfigValues)"},
            {"AppendSectionValues", "Procedure AppendSectionValues( iCategory : string; iSection : string; iValues : IConfigValues)"},
            {"ReadSectionValuesEx", "Function ReadSectionValuesEx( iCategory : string; iSections : array of string) : IStrings"},
            {"ReadSectionItems", "Function ReadSectionItems( iCategory : string; iSection : string) : IStrings"},
            {"WriteSectionItems", "Procedure WriteSectionItems( iCategory : string; iSection : string; iItems : IStrings)"},
            {"GetSections", "Function GetSections( iCategory : string) : IStrings"},
            {"EraseSection", "Procedure EraseSection( iCategory : string; iSection : string)"},
            {"EraseCategory", "Procedure EraseCategory( iCategory : string)"},
            {"ReadMultiSectionValues", "Function ReadMultiSectionValues( iCategory : string; iPrefix : string) : IConfigValuesList"},
            {"WriteMultiSectionValues", "Procedure WriteMultiSectionValues( iCategory : string; iPrefix : string; iValues : IConfigValuesList)"},
            {"DeleteKey", "Procedure DeleteKey( iCategory : string; iSection : string; iKey : string)"},
            {"Flush", "Procedure Flush"},
            {"ReleaseAllFiles", "Procedure ReleaseAllFiles"},
        }},
        {"IFileStorage", "IUnknown", "Classes/Interfaces/Playlist/PlaylistStorageInterface.h", {
            {"GetWarnings", "Function GetWarnings : IStrings"},
        }},
        {"IPlaylistStorage", "IFileStorage", "Classes/Interfaces/Playlist/PlaylistStorageInterface.h", {
        }},
        {"IPlaylistImporter", "IPlaylistStorage", "Classes/Interfaces/Playlist/PlaylistStorageInterface.h", {
            {"FilenameToSlot", "Function FilenameToSlot( iFilename : string; iStyle : TPlaylistImportStyle; var oSlot : TDateTime; var oBlock : integer) : boolean"},
            {"LoadPlaylist", "Function LoadPlaylist( iFilename : string; iReferenceDatabase : IDatabase; iProgressIndicator : IProgressIndicator) : IPlaylist"},
            {"LoadPlaylistHour", "Function LoadPlaylistHour( iFilename : string; iHour : integer; iHourSplitMode : TPlaylistSplitMode; iHourSplitParameter : string; iReferenceDatabase : IDatabase; iProgressIndicator : IProgressIndicator) : IPlaylist"},
            {"LoadPlaylistBlock", "Function LoadPlaylistBlock( iFilename : string; iHour : integer; iBlock : integer; iHourSplitMode : TPlaylistSplitMode; iHourSplitParameter : string; iBlockSplitMode : TPlaylistSplitMode; iBlockSplitParameter : string; iReferenceDatabase : IDatabase; iProgressIndicator : IProgressIndicator) : IPlaylist"},
        }},
        {"IPlaylistExporter", "IPlaylistStorage", "Classes/Interfaces/Playlist/PlaylistStorageInterface.h", {
            {"SavePlaylist", "Procedure SavePlaylist( iPlaylist : IPlaylist; iFilename : string; iProgressIndicator : IProgressIndicator)"},
        }},
        {"IFileStorageClass", "IFactoryClass", "Classes/Interfaces/Playlist/PlaylistStorageInterface.h", {
            {"SupportsExtension", "Function SupportsExtension( iExtension : string) : boolean"},
            {"GetFileFilter", "Function GetFileFilter : IStrings"},
            {"GetExtensions", "Function GetExtensions : IStrings"},
            {"GetDefaultExtension", "Function GetDefaultExtension : string"},
        }},
        {"IAutoCueEngine", "IUnknown", "Classes/Interfaces/Audio/AutoCueEngineInterface.h", {
            {"PerformAutoCue", "Procedure PerformAutoCue( iItem : IFilePlaylistItem)"},
            {"PerformAutoCueSelective", "Procedure PerformAutoCueSelective( iItem : IFilePlaylistItem; iTypes : TCuePositionTypes)"},
            {"GetPeakLevel", "Function GetPeakLevel( iFileData : IFileData; iProgressIndicator : IProgressIndicator) : double"},
            {"NormalizeFile", "Procedure NormalizeFile( iItem : IPlaylistItem; iProgressIndicator : IProgressIndicator)"},
            {"NormalizeFiles", "Procedure NormalizeFiles( iItems : IPlaylist; iProgressIndicator : IProgressIndicator)"},
        }},
        {"IModule", "IUpdateObject", "Classes/Instance/Module.h", {
            {"GetID", "Function GetID : string"},
            {"GetDescription", "Function GetDescription : string"},
            {"GetAuthor", "Function GetAuthor : string"},
            {"GetVersion", "Function GetVersion : string"},
            {"GetCommandList", "Function GetCommandList : IStrings"},
            {"Initialize", "Procedure Initialize"},
            {"Finalize", "Procedure Finalize"},
        }},
        {"IHiddenModule", "IModule", "", {
        }},
        {"IModuleList", "IUnknown", "Classes/Instance/Module.h", {
            {"Add", "Procedure Add( iModule : IModule)"},
            {"GetCount", "Function GetCount : integer"},
            {"GetItem", "Function GetItem( iIndex : integer) : IModule"},
        }},
        {"IFileManager", "IUpdateObject", "Classes/FileData/FileManager.h", {
            {"GetEnabled", "Function GetEnabled : boolean"},
            {"SetEnabled", "Procedure SetEnabled( iValue : boolean)"},
            {"GetOptions", "Function GetOptions : TFileManagementOptions"},
            {"SetOptions", "Procedure SetOptions( iValue : TFileManagementOptions)"},
            {"GetMemoryFileLimit", "Function GetMemoryFileLimit : integer"},
            {"SetMemoryFileLimit", "Procedure SetMemoryFileLimit( iValue : integer)"},
            {"CreateFileDataForFile", "Function CreateFileDataForFile( iFilename : string) : IFileData"},
        }},
        {"INotifiedMessageReceiver", "IUnknown", "", {
        }},
        {"ILogEntry", "IUnknown", "Classes/Logging/LogEntry.h", {
            {"GetSerial", "Function GetSerial : cardinal"},
            {"GetTime", "Function GetTime : TDateTime"},
            {"GetCategory", "Function GetCategory : TLogCategory"},
            {"GetSender", "Function GetSender : string"},
            {"GetMessage", "Function GetMessage : string"},
        }},
        {"ILogEntryList", "IBaseList", "Classes/Logging/LogEntry.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : ILogEntry"},
            {"GetEntryCount", "Function GetEntryCount( iCategory : TLogCategory) : integer"},
        }},
        {"ILogInterfaceList", "IConfigObjectList", "Classes/Logging/LogInterfaceList.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : ILogInterface"},
            {"InternalGetItem", "Function InternalGetItem( iIndex : integer) : ILogInterface"},
            {"StartLog", "Procedure StartLog( iItem : IPlaylistItem; iRegion : byte; iUniqueID : string)"},
            {"StopLog", "Procedure StopLog( iItem : IPlaylistItem; iRegion : byte; iUniqueID : string; iDuration : TTimeValue)"},
            {"SystemLog", "Procedure SystemLog( iCategory : TLogCategory; iMessage : string)"},
        }},
        {"ILogger", "IUpdateObject", "Classes/Logging/Logger.h", {
            {"GetLogInterfaces", "Function GetLogInterfaces : ILogInterfaceList"},
            {"GetEntries", "Function GetEntries : ILogEntryList"},
            {"LoadConfig", "Procedure LoadConfig"},
            {"StartLog", "Procedure StartLog( iItem : IPlaylistItem; iPlaybackDeviceID : string; iRegion : byte; iUniqueID : string)"},
            {"StopLog", "Procedure StopLog( iItem : IPlaylistItem; iPlaybackDeviceID : string; iRegion : byte; iUniqueID : string; iDuration : TTimeValue)"},
            {"CurrentTitleLog", "Procedure CurrentTitleLog( iItem : IPlaylistItem; iPlaybackDeviceID : string; iRegion : byte; iUniqueID : string; iTitle : string)"},
            {"SystemLog", "Procedure SystemLog( iCategory : TLogCategory; iMessage : string; iLocalOnly : boolean)"},
        }},
        {"IMessageDispatcher", "IUnknown", "Classes/Messaging/MessageDispatcher.h", {
            {"CreateQueue", "Function CreateQueue( iProc : TMessageProc; iDirect : boolean) : TMessageHandle"},
            {"DeleteQueue", "Procedure DeleteQueue( iHandle : TMessageHandle)"},
            {"PostMessage", "Procedure PostMessage( iHandle : TMessageHandle; iMessage : IBaseMessage)"},
            {"PostMessageDelayed", "Procedure PostMessageDelayed( iHandle : TMessageHandle; iDelay : integer; iMessage : IBaseMessage)"},
            {"BroadcastMessage", "Procedure BroadcastMessage( iMessage : IBaseMessage)"},
            {"SetCatchAll", "Procedure SetCatchAll( iHandle : TMessageHandle; iValue : boolean)"},
            {"IsCallbackActive", "Function IsCallbackActive : boolean"},
        }},
        {"IRecycleBinPlaylist", "IPlaylist", "Playlist/Model/RecycleBinPlaylist.h", {
            {"GetMaxSize", "Function GetMaxSize : integer"},
            {"SetMaxSize", "Procedure SetMaxSize( iValue : integer)"},
        }},
        {"ILevelInfo", "IObservable", "Classes/Interfaces/Audio/LevelInfoInterface.h", {
            {"GetLevelChannelCount", "Function GetLevelChannelCount : integer"},
            {"GetLevels", "Function GetLevels( var oLevels : TLevelArray) : boolean"},
        }},
        {"IStandardAttribute", "IPersistentListItem", "Classes/Instance/StandardAttribute.h", {
            {"GetName", "Function GetName : string"},
            {"SetName", "Procedure SetName( iValue : string)"},
            {"GetKind", "Function GetKind : TAttributeKind"},
            {"SetKind", "Procedure SetKind( iValue : TAttributeKind)"},
            {"GetValues", "Function GetValues : IStrings"},
        }},
        {"IStandardAttributeList", "IPersistentList", "Classes/Instance/StandardAttribute.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : IStandardAttribute"},
            {"GetNames", "Function GetNames : IStrings"},
            {"FindByName", "Function FindByName( iName : string) : IStandardAttribute"},
            {"Merge", "Procedure Merge( iOtherList : IStandardAttributeList)"},
        }},
        {"IInstanceData", "IUnknown", "Classes/Instance/InstanceData.h", {
            {"GetProductName", "Function GetProductName : string"},
            {"GetName", "Function GetName : string"},
            {"SetName", "Procedure SetName( iValue : string)"},
            {"GetDescription", "Function GetDescription : string"},
            {"SetDescription", "Procedure SetDescription( iValue : string)"},
            {"GetInstanceName", "Function GetInstanceName : string"},
            {"GetIconText", "Function GetIconText : string"},
            {"GetIconFolder", "Function GetIconFolder : string"},
            {"GetTempDir", "Function GetTempDir : string"},
            {"GetMessageDispatcher", "Function GetMessageDispatcher : IMessageDispatcher"},
            {"GetFactory", "Function GetFactory : IFactory"},
            {"GetLogger", "Function GetLogger : ILogger"},
            {"GetConfig", "Function GetConfig : IConfiguration"},
            {"GetOptions", "Function GetOptions : TGlobalOptions"},
            {"SetOptions", "Procedure SetOptions( iOptions : TGlobalOptions)"},
            {"GetRootFolder", "Function GetRootFolder : string"},
            {"GetTempFilename", "Function GetTempFilename( iExtension : string) : string"},
            {"FakeNow", "Function FakeNow : TDateTime"},
            {"GetTimeCorrection", "Function GetTimeCorrection : double"},
            {"SetTimeCorrection", "Procedure SetTimeCorrection( iSeconds : double)"},
            {"GetProductVersion", "Procedure GetProductVersion( out oMajor : integer; out oMinor : integer; out oRelease : integer; out oBuild : integer; var oBetaname : string)"},
            {"GetFileManager", "Function GetFileManager : IFileManager"},
            {"GetSerialPortManager", "Function GetSerialPortManager : ISerialPortManager"},
            {"GetRecycleBin", "Function GetRecycleBin : IRecycleBinPlaylist"},
            {"GetRuntimeData", "Function GetRuntimeData( iKey : string) : string"},
            {"SetRuntimeData", "Procedure SetRuntimeData( iKey : string; iValue : string)"},
            {"GetRemoteController", "Function GetRemoteController : IRemoteController"},
            {"GetDatabases", "Function GetDatabases : IDatabaseList"},
            {"GetClients", "Function GetClients : IClientList"},
            {"GetPlaybackDevices", "Function GetPlaybackDevices : IPlaybackDeviceList"},
            {"GetRecordDevices", "Function GetRecordDevices : IRecordDeviceList"},
            {"GetDeviceConfig", "Function GetDeviceConfig : IAudioDeviceConfig"},
            {"GetRegions", "Function GetRegions : IStrings"},
            {"ExecuteAsync", "Procedure ExecuteAsync( iRunnable : IRunnable)"},
            {"GetEngine", "Function GetEngine : IEngine"},
            {"GetDefaultFadeDuration", "Function GetDefaultFadeDuration : TTimeValue"},
            {"SetDefaultFadeDuration", "Procedure SetDefaultFadeDuration( iSeconds : TTimeValue)"},
            {"GetOnAir", "Function GetOnAir : boolean"},
            {"GetModules", "Function GetModules : IModuleList"},
            {"GetCommandList", "Function GetCommandList : IStrings"},
            {"GetEngineInfo", "Function GetEngineInfo : IEngineInfo"},
            {"GetStandardAttributes", "Function GetStandardAttributes : IStandardAttributeList"},
            {"IncPFLCount", "Function IncPFLCount : integer"},
            {"DecPFLCount", "Function DecPFLCount : integer"},
            {"IncExtPFLCount", "Function IncExtPFLCount : integer"},
            {"DecExtPFLCount", "Function DecExtPFLCount : integer"},
            {"GetFeatures", "Function GetFeatures : TOndalisFeatures"},
            {"GetFileImportOptions", "Function GetFileImportOptions : TFileImportOptions"},
            {"GetEndMonDuration", "Function GetEndMonDuration : TTimeValue"},
            {"SetEndMonDuration", "Procedure SetEndMonDuration( iSeconds : TTimeValue)"},
            {"Startup", "Procedure Startup"},
            {"Shutdown", "Procedure Shutdown"},
        }},
        {"IOndalisInstance", "IInstanceData", "", {
        }},
        {"INotifyItemStarted", "IUnknown", "Classes/Interfaces/Audio/AudioSourceInterface.h", {
            {"ItemStarted", "Procedure ItemStarted( iSource : IAudioSource)"},
        }},
        {"IDummyObject", "IUnknown", "", {
        }},
        {"IDebugObject", "IUnknown", "Classes/Object/InstanceObject.h", {
            {"GetObjectInfo", "Function GetObjectInfo : string"},
        }},
        {"IRunnable", "IUnknown", "Classes/Messaging/Runnable.h", {
            {"Run", "Procedure Run"},
        }},
        {"IPeakAnalyzer", "IUpdateObject", "Classes/Interfaces/Audio/PeakAnalyzerInterface.h", {
            {"Initialize", "Procedure Initialize( iItem : IPlaylistItem)"},
            {"GetState", "Function GetState : TPeakAnalyzerState"},
            {"GetData", "Function GetData( iOffset : TTimeValue; iResolution : double; var oData : TSingleArray) : boolean"},
            {"SetCacheData", nullptr},
            {"ClearCache", "Procedure ClearCache"},
        }},
        {"IEventsModule", "IModule", "Classes/Instance/Module.h", {
        }},
        {"IPlayoutModule", "IModule", "Classes/Instance/Module.h", {
        }},
        {"IAdvancedCoreModule", "IModule", "Classes/Instance/Module.h", {
        }},
        {"IFileEncoderSettings", "IConfigObject", "Classes/Interfaces/Audio/FileEncoderSettingsInterface.h", {
            {"GetExtension", "Function GetExtension : string"},
            {"GetSummary", "Function GetSummary : string"},
            {"PreferLinear", "Procedure PreferLinear"},
        }},
        {"IFileEncoder", "IUpdateObject", "Classes/Interfaces/Audio/FileEncoderInterface.h", {
            {"EncodeFileData", "Procedure EncodeFileData( iSettings : IFileEncoderSettings; iData : IFileData; var ioFilename : string; iProgress : IProgressIndicator)"},
        }},
        {"ICartwallTrigger", "IPersistentListItem", "Playout/Cartwall/CartwallInterfaces.h", {
            {"GetCondition", "Function GetCondition : TCartwallTriggerCondition"},
            {"SetCondition", "Procedure SetCondition( iValue : TCartwallTriggerCondition)"},
            {"GetAction", "Function GetAction : TCartwallTriggerAction"},
            {"SetAction", "Procedure SetAction( iValue : TCartwallTriggerAction)"},
            {"GetOtherItem", "Function GetOtherItem : string"},
            {"SetOtherItem", "Procedure SetOtherItem( iValue : string)"},
            {"GetAdditionalActions", "Function GetAdditionalActions : IActionList"},
        }},
        {"ICartwallTriggerList", "IPersistentList", "Playout/Cartwall/CartwallInterfaces.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : ICartwallTrigger"},
        }},
        {"ICartwallItem", "IPersistentListItem", "Playout/Cartwall/CartwallInterfaces.h", {
            {"GetIndex", "Function GetIndex : integer"},
            {"SetIndex", "Procedure SetIndex( iValue : integer)"},
            {"GetLeft", "Function GetLeft : integer"},
            {"SetLeft", "Procedure SetLeft( iValue : integer)"},
            {"GetTop", "Function GetTop : integer"},
            {"SetTop", "Procedure SetTop( iValue : integer)"},
            {"GetWidth", "Function GetWidth : integer"},
            {"SetWidth", "Procedure SetWidth( iValue : integer)"},
            {"GetHeight", "Function GetHeight : integer"},
            {"SetHeight", "Procedure SetHeight( iValue : integer)"},
            {"GetRect", "Function GetRect : TRect"},
            {"SetRect", "Procedure SetRect( iValue : TRect)"},
            {"GetOptions", "Function GetOptions : TCartwallItemOptions"},
            {"SetOptions", "Procedure SetOptions( iValue : TCartwallItemOptions)"},
            {"GetTriggers", "Function GetTriggers : ICartwallTriggerList"},
            {"GetCaption", "Function GetCaption : string"},
        }},
        {"IAudioCartwallItem", "ICartwallItem", "Playout/Cartwall/CartwallInterfaces.h", {
            {"GetPlaylistItem", "Function GetPlaylistItem : IPlaylistItem"},
        }},
        {"ICartwallItemList", "IPersistentList", "Playout/Cartwall/CartwallInterfaces.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : ICartwallItem"},
            {"IndexOfUniqueID", "Function IndexOfUniqueID( iID : string) : integer"},
            {"FindByUniqueID", "Function FindByUniqueID( iID : string) : ICartwallItem"},
            {"FindByIndex", "Function FindByIndex( iIndex : integer) : ICartwallItem"},
            {"GetOtherItems", "Function GetOtherItems( iItem : ICartwallItem) : ICartwallItemList"},
        }},
        {"ICartPlayerControl", "IUpdateObject", "Classes/Interfaces/Playout/CartPlayerControlInterface.h", {
            {"GetItem", "Function GetItem : IAudioCartwallItem"},
            {"GetState", "Function GetState : TPlayerState"},
            {"GetCurrentSourceControl", "Function GetCurrentSourceControl : ISourceControl"},
            {"GetErrorMessage", "Function GetErrorMessage : string"},
            {"Play", "Procedure Play"},
            {"Pause", "Procedure Pause"},
            {"Stop", "Procedure Stop"},
            {"FadeOut", "Procedure FadeOut"},
            {"StopOrFadeOut", "Procedure StopOrFadeOut"},
            {"Click", "Procedure Click"},
            {"ExecuteCommand", "Procedure ExecuteCommand( iCommand : string)"},
            {"ExecuteItemCommand", "Procedure ExecuteItemCommand( iCommand : TCartwallItemCommand)"},
            {"GetVolume", "Function GetVolume : single"},
            {"SetVolume", "Procedure SetVolume( iValue : single)"},
        }},
        {"ICartwallPageControl", "IPersistentListItem", "Playout/Cartwall/CartwallInterfaces.h", {
            {"GetCartwallControl", "Function GetCartwallControl : ICartwallControl"},
            {"GetCaption", "Function GetCaption : string"},
            {"SetCaption", "Procedure SetCaption( iValue : string)"},
            {"GetFilename", "Function GetFilename : string"},
            {"SetFilename", "Procedure SetFilename( iValue : string)"},
            {"GetModified", "Function GetModified : boolean"},
            {"SetModified", "Procedure SetModified( iValue : boolean)"},
            {"GetItems", "Function GetItems : ICartwallItemList"},
            {"GetSequence", "Function GetSequence : IStrings"},
            {"SetSequence", "Procedure SetSequence( iValue : IStrings)"},
            {"GetPlayerControl", "Function GetPlayerControl( iIndex : integer) : ICartPlayerControl"},
            {"GetPlayerControlOfItem", "Function GetPlayerControlOfItem( iItem : ICartwallItem) : ICartPlayerControl"},
            {"GetCurrentItem", "Function GetCurrentItem : ICartwallItem"},
            {"GetCurrentItemEx", "Procedure GetCurrentItemEx( var oItem : ICartwallItem; var oStartTickCount : int64)"},
            {"PositionItem", "Function PositionItem( iItem : ICartwallItem; iRect : TRect) : boolean"},
            {"GetItemAtPos", "Function GetItemAtPos( iCell : TPoint) : ICartwallItem"},
            {"GetFirstFreeSpot", "Function GetFirstFreeSpot( iFrom : TPoint; var oCell : TPoint) : boolean"},
            {"AddPlaylistItems", "Function AddPlaylistItems( iPlaylist : IPlaylist; iCell : TPoint; iReplaceFirst : boolean) : boolean"},
            {"GetActiveItemCount", "Function GetActiveItemCount : integer"},
            {"GetCurrentInSequence", "Function GetCurrentInSequence : ICartwallItem"},
            {"GetNextInSequence", "Function GetNextInSequence : ICartwallItem"},
            {"StartNext", "Procedure StartNext"},
            {"StopAll", "Procedure StopAll"},
            {"FadeOutAll", "Procedure FadeOutAll"},
            {"CanCloseItem", "Function CanCloseItem( iItem : ICartwallItem) : boolean"},
            {"LoadFromFile", "Procedure LoadFromFile( iFilename : string)"},
            {"LoadFromV4XML", "Procedure LoadFromV4XML( iElement : ISXMLNode)"},
        }},
        {"ICartwallPageControlList", "IPersistentList", "Playout/Cartwall/CartwallInterfaces.h", {
            {"GetItem", "Function GetItem( iIndex : integer) : ICartwallPageControl"},
        }},
        {"ICartwallControl", "IUpdateObject", "Playout/Cartwall/CartwallInterfaces.h", {
            {"GetPages", "Function GetPages : ICartwallPageControlList"},
            {"GetGridWidth", "Function GetGridWidth : integer"},
            {"GetGridHeight", "Function GetGridHeight : integer"},
            {"GetPlayerCount", "Function GetPlayerCount : integer"},
            {"GetPadding", "Function GetPadding : integer"},
            {"SetPadding", "Procedure SetPadding( iValue : integer)"},
            {"GetDefaultWidth", "Function GetDefaultWidth : integer"},
            {"SetDefaultWidth", "Procedure SetDefaultWidth( iValue : integer)"},
            {"GetDefaultHeight", "Function GetDefaultHeight : integer"},
            {"SetDefaultHeight", "Procedure SetDefaultHeight( iValue : integer)"},
            {"GetOptions", "Function GetOptions : TCartwallOptions"},
            {"SetOptions", "Procedure SetOptions( iValue : TCartwallOptions)"},
            {"GetNumbering", "Function GetNumbering : TCartwallNumbering"},
            {"SetNumbering", "Procedure SetNumbering( iValue : TCartwallNumbering)"},
            {"GetOnAirMode", "Function GetOnAirMode : TCartwallOnAirMode"},
            {"SetOnAirMode", "Procedure SetOnAirMode( iValue : TCartwallOnAirMode)"},
            {"GetActivePage", "Function GetActivePage : ICartwallPageControl"},
            {"SetActivePage", "Procedure SetActivePage( iValue : ICartwallPageControl)"},
            {"GetActivePagePlayerStates", "Procedure GetActivePagePlayerStates( var oStates : TPlayerStateArray)"},
            {"CreatePage", "Function CreatePage : ICartwallPageControl"},
            {"LoadPageListFromXML", "Procedure LoadPageListFromXML( iNode : ISXMLNode)"},
            {"SavePageListAsXML", "Function SavePageListAsXML( iDocument : ISXMLDocument) : ISXMLNode"},
        }},
        {"ICartwallModule", "IModule", "Classes/Instance/Module.h", {
            {"GetCartwallControl", "Function GetCartwallControl : ICartwallControl"},
        }},
        {"IAlbumArtService", "IUnknown", "Classes/Interfaces/Modules/AlbumArtServiceInterface.h", {
            {"ExtractArtwork", "Function ExtractArtwork( iFilename : string; var oMimeType : string; var oData : IInlineData) : boolean"},
        }},
    };
    return cInterfaces;
}

QStringList DeclareScriptApiInterfaces(TScriptEngine& ioEngine) {
    QStringList refused;
    const auto interface = [&](const char* iName, const char* iParent, TScriptSupports iSupports) {
        const QString guid = ScriptGuid(iName);
        if (!ioEngine.AddInterface(QString::fromLatin1(iName), guid, QString::fromLatin1(iParent),
                                   std::move(iSupports)))
            refused << QString::fromLatin1(iName);
    };
    const auto method = [&](const char* iInterface, const char* iDeclaration, TScriptNative iCode) {
        if (!ioEngine.AddInterfaceMethod(QString::fromLatin1(iInterface), QString::fromLatin1(iDeclaration),
                                         std::move(iCode)))
            refused << QString::fromLatin1(iInterface) + QLatin1Char('.') + QString::fromLatin1(iDeclaration);
    };
    const auto type = [&](const char* iDeclaration) {
        if (!ioEngine.AddType(QString::fromLatin1(iDeclaration)))
            refused << QString::fromLatin1(iDeclaration);
    };
    type("RawByteString = AnsiString");
    interface("IBaseMessage", "", ScriptSupports<IBaseMessage>());
    interface("IFactoryClass", "", ScriptSupports<IFactoryClass>());
    interface("IProgressIndicator", "", ScriptSupports<IProgressIndicator>());
    interface("IPersistentStorage", "", ScriptSupports<IPersistentStorage>());
    interface("IPersistentNull", "IPersistentStorage", ScriptSupports<IPersistentNull>());
    interface("IPersistentNumber", "IPersistentStorage", ScriptSupports<IPersistentNumber>());
    interface("IPersistentString", "IPersistentStorage", ScriptSupports<IPersistentString>());
    interface("IPersistentBoolean", "IPersistentStorage", ScriptSupports<IPersistentBoolean>());
    interface("IPersistentDateTime", "IPersistentStorage", SupportsNone);
    interface("IPersistentArray", "IPersistentStorage", ScriptSupports<IPersistentArray>());
    interface("IPersistentObject", "IPersistentStorage", ScriptSupports<IPersistentObject>());
    interface("IPersistent", "", ScriptSupports<IPersistent>());
    interface("IObservable", "", ScriptSupports<IObservable>());
    interface("IMutex", "", ScriptSupports<IMutex>());
    interface("IUpdateObject", "IObservable", ScriptSupports<IUpdateObject>());
    interface("ISerializable", "IUpdateObject", ScriptSupports<ISerializable>());
    interface("IPersistentListItem", "ISerializable", ScriptSupports<IPersistentListItem>());
    interface("IPersistentListItemMetadata", "IPersistentListItem", ScriptSupports<IPersistentListItemMetadata>());
    interface("IConfigObject", "IPersistentListItem", ScriptSupports<IConfigObject>());
    interface("IBaseList", "ISerializable", ScriptSupports<IBaseList>());
    interface("IObservableList", "IBaseList", ScriptSupports<IObservableList>());
    interface("IPersistentList", "IObservableList", ScriptSupports<IPersistentList>());
    interface("IConfigObjectList", "IPersistentList", ScriptSupports<IConfigObjectList>());
    interface("IStrings", "", ScriptSupports<IStrings>());
    interface("IFileData", "", ScriptSupports<IFileData>());
    interface("IWritableFileData", "IFileData", ScriptSupports<IWritableFileData>());
    interface("IStream", "", ScriptSupports<IStream>());
    interface("IWritableStream", "IStream", SupportsNone);
    interface("IIncompleteStream", "IStream", SupportsNone);
    interface("IInlineData", "IUpdateObject", ScriptSupports<IInlineData>());
    interface("IClientList", "", ScriptSupports<IClientList>());
    interface("IDummyAction", "", ScriptSupports<IDummyAction>());
    interface("IDatabaseTree", "", ScriptSupports<IDatabaseTree>());
    interface("IDatabaseSearchHandler", "IObservable", ScriptSupports<IDatabaseSearchHandler>());
    interface("IDatabase", "IConfigObject", ScriptSupports<IDatabase>());
    interface("IDatabaseInlineLoader", "", SupportsNone);
    interface("IDatabaseList", "IConfigObjectList", ScriptSupports<IDatabaseList>());
    interface("ICueDataItem", "IPersistentListItem", ScriptSupports<ICueDataItem>());
    interface("IAddableCueDataItem", "ICueDataItem", ScriptSupports<IAddableCueDataItem>());
    interface("ITrackCueDataItem", "ICueDataItem", ScriptSupports<ITrackCueDataItem>());
    interface("IEOFWarningCueDataItem", "ICueDataItem", ScriptSupports<IEOFWarningCueDataItem>());
    interface("IMetaCueDataItem", "ICueDataItem", SupportsNone);
    interface("ICueData", "IPersistentList", ScriptSupports<ICueData>());
    interface("IEnvelopePoint", "IPersistentListItem", ScriptSupports<IEnvelopePoint>());
    interface("IEnvelope", "IPersistentList", ScriptSupports<IEnvelope>());
    interface("IAudioSource", "IUpdateObject", ScriptSupports<IAudioSource>());
    interface("IMultiAudioSource", "IAudioSource", ScriptSupports<IMultiAudioSource>());
    interface("IAudioDevice", "IUpdateObject", ScriptSupports<IAudioDevice>());
    interface("IAudioDeviceList", "IBaseList", ScriptSupports<IAudioDeviceList>());
    interface("IPlaybackDevice", "IAudioDevice", ScriptSupports<IPlaybackDevice>());
    interface("IPlaybackDeviceList", "IAudioDeviceList", ScriptSupports<IPlaybackDeviceList>());
    interface("IFileDataRecorder", "", ScriptSupports<IFileDataRecorder>());
    interface("IRecordDevice", "IAudioDevice", ScriptSupports<IRecordDevice>());
    interface("IRecordDeviceList", "IAudioDeviceList", ScriptSupports<IRecordDeviceList>());
    interface("IAudioDeviceConfig", "IUpdateObject", ScriptSupports<IAudioDeviceConfig>());
    interface("IMixdownEngine", "IUpdateObject", SupportsNone);
    interface("IMixdownEngine2", "", SupportsNone);
    interface("IAction", "IPersistentListItem", ScriptSupports<IAction>());
    interface("IRemoteAction", "IAction", ScriptSupports<IRemoteAction>());
    interface("IActionList", "IPersistentList", ScriptSupports<IActionList>());
    interface("IEmergencyAction", "IAction", ScriptSupports<IEmergencyAction>());
    interface("IDatabaseAction", "IAction", ScriptSupports<IDatabaseAction>());
    interface("IPlaylistItem", "IPersistentListItem", ScriptSupports<IPlaylistItem>());
    interface("IFilePlaylistItem", "IPlaylistItem", ScriptSupports<IFilePlaylistItem>());
    interface("IFileTypeHandler", "", ScriptSupports<IFileTypeHandler>());
    interface("IFileTypeHandlerClass", "IFactoryClass", ScriptSupports<IFileTypeHandlerClass>());
    interface("IInlineFilePlaylistItem", "IPlaylistItem", SupportsNone);
    interface("IStreamPlaylistItem", "IPlaylistItem", ScriptSupports<IStreamPlaylistItem>());
    interface("IContainerLikePlaylistItem", "IPlaylistItem", ScriptSupports<IContainerLikePlaylistItem>());
    interface("IEmbeddedPlaylistPlaylistItem", "IContainerLikePlaylistItem", ScriptSupports<IEmbeddedPlaylistPlaylistItem>());
    interface("IContainerPlaylistItem", "IContainerLikePlaylistItem", ScriptSupports<IContainerPlaylistItem>());
    interface("IRegionContainerPlaylistItem", "IPlaylistItem", ScriptSupports<IRegionContainerPlaylistItem>());
    interface("IDummyPlaylistItem", "IPlaylistItem", ScriptSupports<IDummyPlaylistItem>());
    interface("IErrorPlaylistItem", "IPlaylistItem", ScriptSupports<IErrorPlaylistItem>());
    interface("ICommandPlaylistItem", "IPlaylistItem", ScriptSupports<ICommandPlaylistItem>());
    interface("IBreakPlaylistItem", "IPlaylistItem", ScriptSupports<IBreakPlaylistItem>());
    interface("ISilencePlaylistItem", "IPlaylistItem", ScriptSupports<ISilencePlaylistItem>());
    interface("IInfiniteSilencePlaylistItem", "IPlaylistItem", ScriptSupports<IInfiniteSilencePlaylistItem>());
    interface("IPlaylistFilePlaylistItem", "IPlaylistItem", SupportsNone);
    interface("IStubPlaylistItem", "", SupportsNone);
    interface("IAddablePlaylistItem", "IPlaylistItem", ScriptSupports<IAddablePlaylistItem>());
    interface("IPersistentPlaylistItemMetadata", "IPersistentListItemMetadata", ScriptSupports<IPersistentPlaylistItemMetadata>());
    interface("IPlaylistItemMetadata", "IPersistentPlaylistItemMetadata", ScriptSupports<IPlaylistItemMetadata>());
    interface("IPlaylist", "IPersistentList", ScriptSupports<IPlaylist>());
    interface("IMultiPlaylistItemMetadata", "IPersistentListItemMetadata", ScriptSupports<IMultiPlaylistItemMetadata>());
    interface("IMultiPlaylist", "IPersistentList", ScriptSupports<IMultiPlaylist>());
    interface("ISourceControl", "IUpdateObject", ScriptSupports<ISourceControl>());
    interface("IPlayerControl", "IUpdateObject", ScriptSupports<IPlayerControl>());
    interface("IPlaylistPlayerControl", "IPlayerControl", ScriptSupports<IPlaylistPlayerControl>());
    interface("IActivePlaylistItemMetadata", "IPlaylistItemMetadata", ScriptSupports<IActivePlaylistItemMetadata>());
    interface("IActivePlaylist", "IPlaylist", ScriptSupports<IActivePlaylist>());
    interface("IPlaybackControl", "IActivePlaylist", ScriptSupports<IPlaybackControl>());
    interface("IEventListItem", "IPersistentListItem", ScriptSupports<IEventListItem>());
    interface("IEventList", "IPersistentList", ScriptSupports<IEventList>());
    interface("IRemote", "IConfigObject", ScriptSupports<IRemote>());
    interface("IBaseComPortRemote", "", ScriptSupports<IBaseComPortRemote>());
    interface("ITCPRemote", "IRemote", ScriptSupports<ITCPRemote>());
    interface("IRemoteList", "IConfigObjectList", ScriptSupports<IRemoteList>());
    interface("IRemoteController", "IRemoteList", ScriptSupports<IRemoteController>());
    interface("ILogInterface", "IConfigObject", ScriptSupports<ILogInterface>());
    interface("IEngineDesktopPlugin", "", ScriptSupports<IEngineDesktopPlugin>());
    interface("IEngine", "IUpdateObject", ScriptSupports<IEngine>());
    interface("IEngineInfo", "", ScriptSupports<IEngineInfo>());
    interface("IMixer", "", SupportsNone);
    interface("ISerialPortManager", "", ScriptSupports<ISerialPortManager>());
    interface("IComPort", "IObservable", ScriptSupports<IComPort>());
    interface("IFilePlaylistItemClass", "", ScriptSupports<IFilePlaylistItemClass>());
    interface("IFactory", "", ScriptSupports<IFactory>());
    interface("IConfigValuesList", "IInterfaceList", ScriptSupports<IConfigValuesList>());
    interface("IConfigValues", "IStrings", ScriptSupports<IConfigValues>());
    interface("IConfiguration", "", ScriptSupports<IConfiguration>());
    interface("IFileStorage", "", ScriptSupports<IFileStorage>());
    interface("IPlaylistStorage", "IFileStorage", ScriptSupports<IPlaylistStorage>());
    interface("IPlaylistImporter", "IPlaylistStorage", ScriptSupports<IPlaylistImporter>());
    interface("IPlaylistExporter", "IPlaylistStorage", ScriptSupports<IPlaylistExporter>());
    interface("IFileStorageClass", "IFactoryClass", ScriptSupports<IFileStorageClass>());
    interface("IAutoCueEngine", "", ScriptSupports<IAutoCueEngine>());
    interface("IModule", "IUpdateObject", ScriptSupports<IModule>());
    interface("IHiddenModule", "IModule", SupportsNone);
    interface("IModuleList", "", ScriptSupports<IModuleList>());
    interface("IFileManager", "IUpdateObject", ScriptSupports<IFileManager>());
    interface("INotifiedMessageReceiver", "", SupportsNone);
    interface("ILogEntry", "", ScriptSupports<ILogEntry>());
    interface("ILogEntryList", "IBaseList", ScriptSupports<ILogEntryList>());
    interface("ILogInterfaceList", "IConfigObjectList", ScriptSupports<ILogInterfaceList>());
    interface("ILogger", "IUpdateObject", ScriptSupports<ILogger>());
    interface("IMessageDispatcher", "", ScriptSupports<IMessageDispatcher>());
    interface("IRecycleBinPlaylist", "IPlaylist", ScriptSupports<IRecycleBinPlaylist>());
    interface("ILevelInfo", "IObservable", ScriptSupports<ILevelInfo>());
    interface("IStandardAttribute", "IPersistentListItem", ScriptSupports<IStandardAttribute>());
    interface("IStandardAttributeList", "IPersistentList", ScriptSupports<IStandardAttributeList>());
    interface("IInstanceData", "", ScriptSupports<IInstanceData>());
    interface("IOndalisInstance", "IInstanceData", ScriptSupports<IInstanceData>());
    interface("INotifyItemStarted", "", ScriptSupports<INotifyItemStarted>());
    interface("IDummyObject", "", SupportsNone);
    interface("IDebugObject", "", ScriptSupports<IDebugObject>());
    interface("IRunnable", "", ScriptSupports<IRunnable>());
    interface("IPeakAnalyzer", "IUpdateObject", ScriptSupports<IPeakAnalyzer>());
    interface("IEventsModule", "IModule", ScriptSupports<IEventsModule>());
    interface("IPlayoutModule", "IModule", ScriptSupports<IPlayoutModule>());
    interface("IAdvancedCoreModule", "IModule", ScriptSupports<IAdvancedCoreModule>());
    interface("IFileEncoderSettings", "IConfigObject", ScriptSupports<IFileEncoderSettings>());
    interface("IFileEncoder", "IUpdateObject", ScriptSupports<IFileEncoder>());
    interface("ICartwallTrigger", "IPersistentListItem", ScriptSupports<ICartwallTrigger>());
    interface("ICartwallTriggerList", "IPersistentList", ScriptSupports<ICartwallTriggerList>());
    interface("ICartwallItem", "IPersistentListItem", ScriptSupports<ICartwallItem>());
    interface("IAudioCartwallItem", "ICartwallItem", ScriptSupports<IAudioCartwallItem>());
    interface("ICartwallItemList", "IPersistentList", ScriptSupports<ICartwallItemList>());
    interface("ICartPlayerControl", "IUpdateObject", ScriptSupports<ICartPlayerControl>());
    interface("ICartwallPageControl", "IPersistentListItem", ScriptSupports<ICartwallPageControl>());
    interface("ICartwallPageControlList", "IPersistentList", ScriptSupports<ICartwallPageControlList>());
    interface("ICartwallControl", "IUpdateObject", ScriptSupports<ICartwallControl>());
    interface("ICartwallModule", "IModule", ScriptSupports<ICartwallModule>());
    interface("IAlbumArtService", "", ScriptSupports<IAlbumArtService>());
    type("TMessageProc = procedure(iMessage: IBaseMessage)");
    type("TDatabaseNodeData = record Database: IDatabase; NodeType: TDatabaseTreeNodeType; Caption: string; Duration: TTimeValue; ExpectChildren: boolean; Data: string; Data2: string; SubType: integer; end");
    type("IAudioSourceArray = array of IAudioSource");
    method("IBaseMessage", "Function GetSender : TObjectID", [](TScriptCall& ioCall) {
        IBaseMessage& iSelf = *ScriptSelf<IBaseMessage>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetSender()); });
    method("IBaseMessage", "Function GetMessageType : string", [](TScriptCall& ioCall) {
        IBaseMessage& iSelf = *ScriptSelf<IBaseMessage>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetMessageType(); });
    method("IBaseMessage", "Function GetDataCount : integer", [](TScriptCall& ioCall) {
        IBaseMessage& iSelf = *ScriptSelf<IBaseMessage>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetDataCount()); });
    method("IBaseMessage", "Function GetData( iIndex : integer) : Variant", [](TScriptCall& ioCall) {
        IBaseMessage& iSelf = *ScriptSelf<IBaseMessage>(ioCall.fSelf); ioCall.fResult.fRef = QVariantToScript(iSelf.GetData(static_cast<int>(ioCall.Int(0)))); });
    method("IBaseMessage", "Function GetInfo : string", [](TScriptCall& ioCall) {
        IBaseMessage& iSelf = *ScriptSelf<IBaseMessage>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetInfo(); });
    method("IBaseMessage", "Function GetCreated : TDateTime", [](TScriptCall& ioCall) {
        IBaseMessage& iSelf = *ScriptSelf<IBaseMessage>(ioCall.fSelf); ioCall.fResult.fFloat = QDateTimeToDateTime(iSelf.GetCreated()); });
    method("IFactoryClass", "Function GetClassID : string", [](TScriptCall& ioCall) {
        IFactoryClass& iSelf = *ScriptSelf<IFactoryClass>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetClassID(); });
    method("IFactoryClass", "Function GetClassDescription : string", [](TScriptCall& ioCall) {
        IFactoryClass& iSelf = *ScriptSelf<IFactoryClass>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetClassDescription(); });
    method("IFactoryClass", "Function GetClassTypeDescription : string", [](TScriptCall& ioCall) {
        IFactoryClass& iSelf = *ScriptSelf<IFactoryClass>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetClassTypeDescription(); });
    method("IFactoryClass", "Function GetClassCategory : string", [](TScriptCall& ioCall) {
        IFactoryClass& iSelf = *ScriptSelf<IFactoryClass>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetClassCategory(); });
    method("IFactoryClass", "Function GetClassPriority : integer", [](TScriptCall& ioCall) {
        IFactoryClass& iSelf = *ScriptSelf<IFactoryClass>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetClassPriority()); });
    method("IFactoryClass", "Function GetClassColor : TColor", [](TScriptCall& ioCall) {
        IFactoryClass& iSelf = *ScriptSelf<IFactoryClass>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetClassColor()); });
    method("IFactoryClass", "Procedure InitializeClass( iInstance : IInstanceData)", [](TScriptCall& ioCall) {
        IFactoryClass& iSelf = *ScriptSelf<IFactoryClass>(ioCall.fSelf); iSelf.InitializeClass(FromScript<IInstanceData>(ioCall.Object(0))); });
    method("IFactoryClass", "Function CreateInstance( iInstance : IInstanceData) : IUnknown", [](TScriptCall& ioCall) {
        IFactoryClass& iSelf = *ScriptSelf<IFactoryClass>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(iSelf.CreateInstance(FromScript<IInstanceData>(ioCall.Object(0)))); });
    method("IFactoryClass", "Function CreateInstanceWithParameters( iInstance : IInstanceData; iParameters : array of Variant) : IUnknown", [](TScriptCall& ioCall) {
        IFactoryClass& iSelf = *ScriptSelf<IFactoryClass>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(iSelf.CreateInstanceWithParameters(FromScript<IInstanceData>(ioCall.Object(0)), ScriptVariantList(ioCall.Object(1)))); });
    method("IProgressIndicator", "Procedure StartProgress", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); iSelf.StartProgress(); });
    method("IProgressIndicator", "Procedure StopProgress", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); iSelf.StopProgress(); });
    method("IProgressIndicator", "Procedure SetRateMode( iValue : TProgressRateMode)", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); iSelf.SetRateMode(static_cast<TProgressRateMode>(ioCall.Int(0))); });
    method("IProgressIndicator", "Procedure SetMax( iValue : int64)", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); iSelf.SetMax(ioCall.Int(0)); });
    method("IProgressIndicator", "Procedure SetPosition( iValue : int64)", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); iSelf.SetPosition(ioCall.Int(0)); });
    method("IProgressIndicator", "Procedure StepIt", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); iSelf.StepIt(); });
    method("IProgressIndicator", "Procedure SetTitle( iValue : string)", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); iSelf.SetTitle(ioCall.String(0)); });
    method("IProgressIndicator", "Procedure SetCurrentItem( iValue : string)", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); iSelf.SetCurrentItem(ioCall.String(0)); });
    method("IProgressIndicator", "Procedure AddMessage( iValue : string)", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); iSelf.AddMessage(ioCall.String(0)); });
    method("IProgressIndicator", "Function SkipRetryAbort( iMessage : string) : TSkipRetryAbort", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.SkipRetryAbort(ioCall.String(0))); });
    method("IProgressIndicator", "Procedure Cancel", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); iSelf.Cancel(); });
    method("IProgressIndicator", "Function WasCanceled : boolean", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.WasCanceled()) ? 1 : 0; });
    method("IProgressIndicator", "Function CreateSubIndicator : IProgressIndicator", [](TScriptCall& ioCall) {
        IProgressIndicator& iSelf = *ScriptSelf<IProgressIndicator>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IProgressIndicator>(iSelf.CreateSubIndicator())); });
    method("IPersistentStorage", "Function GetType : TPersistentType", [](TScriptCall& ioCall) {
        IPersistentStorage& iSelf = *ScriptSelf<IPersistentStorage>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetType()); });
    method("IPersistentStorage", "Function AsNull : IPersistentNull", [](TScriptCall& ioCall) {
        IPersistentStorage& iSelf = *ScriptSelf<IPersistentStorage>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentNull>(iSelf.AsNull())); });
    method("IPersistentStorage", "Function AsNumber : IPersistentNumber", [](TScriptCall& ioCall) {
        IPersistentStorage& iSelf = *ScriptSelf<IPersistentStorage>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentNumber>(iSelf.AsNumber())); });
    method("IPersistentStorage", "Function AsString : IPersistentString", [](TScriptCall& ioCall) {
        IPersistentStorage& iSelf = *ScriptSelf<IPersistentStorage>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentString>(iSelf.AsString())); });
    method("IPersistentStorage", "Function AsBoolean : IPersistentBoolean", [](TScriptCall& ioCall) {
        IPersistentStorage& iSelf = *ScriptSelf<IPersistentStorage>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentBoolean>(iSelf.AsBoolean())); });
    method("IPersistentStorage", "Function AsArray : IPersistentArray", [](TScriptCall& ioCall) {
        IPersistentStorage& iSelf = *ScriptSelf<IPersistentStorage>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentArray>(iSelf.AsArray())); });
    method("IPersistentStorage", "Function AsObject : IPersistentObject", [](TScriptCall& ioCall) {
        IPersistentStorage& iSelf = *ScriptSelf<IPersistentStorage>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.AsObject())); });
    method("IPersistentStorage", "Function AsJSon( iIndent : boolean; iEscape : boolean) : string", [](TScriptCall& ioCall) {
        IPersistentStorage& iSelf = *ScriptSelf<IPersistentStorage>(ioCall.fSelf); ioCall.fResult.fString = iSelf.AsJSon(ioCall.Bool(0), ioCall.Bool(1)); });
    method("IPersistentStorage", "Procedure Save( iFilename : string)", [](TScriptCall& ioCall) {
        IPersistentStorage& iSelf = *ScriptSelf<IPersistentStorage>(ioCall.fSelf); iSelf.Save(ioCall.String(0)); });
    method("IPersistentNumber", "Function GetValue : double", [](TScriptCall& ioCall) {
        IPersistentNumber& iSelf = *ScriptSelf<IPersistentNumber>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetValue()); });
    method("IPersistentNumber", "Procedure SetValue( iValue : double)", [](TScriptCall& ioCall) {
        IPersistentNumber& iSelf = *ScriptSelf<IPersistentNumber>(ioCall.fSelf); iSelf.SetValue(ioCall.Float(0)); });
    method("IPersistentNumber", "Function GetIntValue : int64", [](TScriptCall& ioCall) {
        IPersistentNumber& iSelf = *ScriptSelf<IPersistentNumber>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetIntValue()); });
    method("IPersistentString", "Function GetValue : string", [](TScriptCall& ioCall) {
        IPersistentString& iSelf = *ScriptSelf<IPersistentString>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetValue(); });
    method("IPersistentString", "Procedure SetValue( iValue : string)", [](TScriptCall& ioCall) {
        IPersistentString& iSelf = *ScriptSelf<IPersistentString>(ioCall.fSelf); iSelf.SetValue(ioCall.String(0)); });
    method("IPersistentBoolean", "Function GetValue : boolean", [](TScriptCall& ioCall) {
        IPersistentBoolean& iSelf = *ScriptSelf<IPersistentBoolean>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetValue()) ? 1 : 0; });
    method("IPersistentBoolean", "Procedure SetValue( iValue : boolean)", [](TScriptCall& ioCall) {
        IPersistentBoolean& iSelf = *ScriptSelf<IPersistentBoolean>(ioCall.fSelf); iSelf.SetValue(ioCall.Bool(0)); });
    method("IPersistentArray", "Function GetCount : integer", [](TScriptCall& ioCall) {
        IPersistentArray& iSelf = *ScriptSelf<IPersistentArray>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetCount()); });
    method("IPersistentArray", "Function GetItem( iIndex : integer) : IPersistentStorage", [](TScriptCall& ioCall) {
        IPersistentArray& iSelf = *ScriptSelf<IPersistentArray>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentStorage>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IPersistentArray", "Procedure Add( iItem : IPersistentStorage)", [](TScriptCall& ioCall) {
        IPersistentArray& iSelf = *ScriptSelf<IPersistentArray>(ioCall.fSelf); iSelf.Add(FromScript<IPersistentStorage>(ioCall.Object(0))); });
    method("IPersistentArray", "Function AddNumber( iValue : double) : IPersistentNumber", [](TScriptCall& ioCall) {
        IPersistentArray& iSelf = *ScriptSelf<IPersistentArray>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentNumber>(iSelf.AddNumber(ioCall.Float(0)))); });
    method("IPersistentArray", "Function AddString( iValue : string) : IPersistentString", [](TScriptCall& ioCall) {
        IPersistentArray& iSelf = *ScriptSelf<IPersistentArray>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentString>(iSelf.AddString(ioCall.String(0)))); });
    method("IPersistentArray", "Function AddBoolean( iValue : boolean) : IPersistentBoolean", [](TScriptCall& ioCall) {
        IPersistentArray& iSelf = *ScriptSelf<IPersistentArray>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentBoolean>(iSelf.AddBoolean(ioCall.Bool(0)))); });
    method("IPersistentArray", "Function AddObject : IPersistentObject", [](TScriptCall& ioCall) {
        IPersistentArray& iSelf = *ScriptSelf<IPersistentArray>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.AddObject())); });
    method("IPersistentArray", "Procedure Delete( iIndex : integer)", [](TScriptCall& ioCall) {
        IPersistentArray& iSelf = *ScriptSelf<IPersistentArray>(ioCall.fSelf); iSelf.Delete(static_cast<int>(ioCall.Int(0))); });
    method("IPersistentArray", "Procedure Clear", [](TScriptCall& ioCall) {
        IPersistentArray& iSelf = *ScriptSelf<IPersistentArray>(ioCall.fSelf); iSelf.Clear(); });
    method("IPersistentObject", "Function GetCount : integer", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetCount()); });
    method("IPersistentObject", "Function GetNames : IStrings", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetNames())); });
    method("IPersistentObject", "Function GetValue( iName : string) : IPersistentStorage", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentStorage>(iSelf.GetValue(ioCall.String(0)))); });
    method("IPersistentObject", "Function GetValues : IPersistentArray", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentArray>(iSelf.GetValues())); });
    method("IPersistentObject", "Function TryGetValue( iName : string; var oValue : IPersistentStorage) : boolean", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); auto v1 = FromScript<IPersistentStorage>(ioCall.Object(1)); ioCall.fResult.fInt = (iSelf.TryGetValue(ioCall.String(0), v1)) ? 1 : 0; ioCall.fArgs.at(1).fRef = ToScript(std::const_pointer_cast<IPersistentStorage>(v1)); });
    method("IPersistentObject", "Function FindValue( iName : string) : IPersistentStorage", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentStorage>(iSelf.FindValue(ioCall.String(0)))); });
    method("IPersistentObject", "Function FindNumber( iName : string; iDefault : double) : double", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.FindNumber(ioCall.String(0), ioCall.Float(1))); });
    method("IPersistentObject", "Function FindInteger( iName : string; iDefault : int64) : int64", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.FindInteger(ioCall.String(0), ioCall.Int(1))); });
    method("IPersistentObject", "Function FindString( iName : string; iDefault : string) : string", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fString = iSelf.FindString(ioCall.String(0), ioCall.String(1)); });
    method("IPersistentObject", "Function FindBoolean( iName : string; iDefault : boolean) : boolean", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.FindBoolean(ioCall.String(0), ioCall.Bool(1))) ? 1 : 0; });
    method("IPersistentObject", "Function FindArray( iName : string; var oResult : IPersistentArray) : boolean", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); auto v1 = FromScript<IPersistentArray>(ioCall.Object(1)); ioCall.fResult.fInt = (iSelf.FindArray(ioCall.String(0), v1)) ? 1 : 0; ioCall.fArgs.at(1).fRef = ToScript(std::const_pointer_cast<IPersistentArray>(v1)); });
    method("IPersistentObject", "Function FindObject( iName : string; var oResult : IPersistentObject) : boolean", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); auto v1 = FromScript<IPersistentObject>(ioCall.Object(1)); ioCall.fResult.fInt = (iSelf.FindObject(ioCall.String(0), v1)) ? 1 : 0; ioCall.fArgs.at(1).fRef = ToScript(std::const_pointer_cast<IPersistentObject>(v1)); });
    method("IPersistentObject", "Procedure Add( iName : string; iItem : IPersistentStorage)", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); iSelf.Add(ioCall.String(0), FromScript<IPersistentStorage>(ioCall.Object(1))); });
    method("IPersistentObject", "Procedure SetValue( iName : string; iItem : IPersistentStorage)", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); iSelf.SetValue(ioCall.String(0), FromScript<IPersistentStorage>(ioCall.Object(1))); });
    method("IPersistentObject", "Function SetNull( iName : string) : IPersistentObject", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.SetNull(ioCall.String(0)))); });
    method("IPersistentObject", "Function SetNumber( iName : string; iValue : double) : IPersistentObject", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.SetNumber(ioCall.String(0), ioCall.Float(1)))); });
    method("IPersistentObject", "Function SetString( iName : string; iValue : string) : IPersistentObject", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.SetString(ioCall.String(0), ioCall.String(1)))); });
    method("IPersistentObject", "Function SetBoolean( iName : string; iValue : boolean) : IPersistentObject", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.SetBoolean(ioCall.String(0), ioCall.Bool(1)))); });
    method("IPersistentObject", "Function SetArray( iName : string; iValue : IPersistentArray) : IPersistentObject", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.SetArray(ioCall.String(0), FromScript<IPersistentArray>(ioCall.Object(1))))); });
    method("IPersistentObject", "Function SetObject( iName : string; iValue : IPersistentObject) : IPersistentObject", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.SetObject(ioCall.String(0), FromScript<IPersistentObject>(ioCall.Object(1))))); });
    method("IPersistentObject", "Function CreateArray( iName : string) : IPersistentArray", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentArray>(iSelf.CreateArray(ioCall.String(0)))); });
    method("IPersistentObject", "Function CreateObject( iName : string) : IPersistentObject", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.CreateObject(ioCall.String(0)))); });
    method("IPersistentObject", "Function FindOrCreateObject( iName : string) : IPersistentObject", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.FindOrCreateObject(ioCall.String(0)))); });
    method("IPersistentObject", "Procedure DeleteValue( iName : string)", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); iSelf.DeleteValue(ioCall.String(0)); });
    method("IPersistentObject", "Function Merge( iValue : IPersistentObject) : IPersistentObject", [](TScriptCall& ioCall) {
        IPersistentObject& iSelf = *ScriptSelf<IPersistentObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.Merge(FromScript<IPersistentObject>(ioCall.Object(0))))); });
    method("IPersistent", "Procedure Load( iSource : IPersistentStorage)", [](TScriptCall& ioCall) {
        IPersistent& iSelf = *ScriptSelf<IPersistent>(ioCall.fSelf); iSelf.Load(FromScript<IPersistentStorage>(ioCall.Object(0))); });
    method("IPersistent", "Function Save : IPersistentStorage", [](TScriptCall& ioCall) {
        IPersistent& iSelf = *ScriptSelf<IPersistent>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentStorage>(iSelf.Save())); });
    method("IObservable", "Procedure AddObserver( iHandle : TMessageHandle)", [](TScriptCall& ioCall) {
        IObservable& iSelf = *ScriptSelf<IObservable>(ioCall.fSelf); iSelf.AddObserver(static_cast<TMessageHandle>(ioCall.Int(0))); });
    method("IObservable", "Procedure RemoveObserver( iHandle : TMessageHandle)", [](TScriptCall& ioCall) {
        IObservable& iSelf = *ScriptSelf<IObservable>(ioCall.fSelf); iSelf.RemoveObserver(static_cast<TMessageHandle>(ioCall.Int(0))); });
    method("IObservable", "Function GetObjectID : TObjectID", [](TScriptCall& ioCall) {
        IObservable& iSelf = *ScriptSelf<IObservable>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetObjectID()); });
    method("IMutex", "Procedure Lock", [](TScriptCall& ioCall) {
        IMutex& iSelf = *ScriptSelf<IMutex>(ioCall.fSelf); iSelf.Lock(); });
    method("IMutex", "Function LockWithTimeout( iTimeout : cardinal) : boolean", [](TScriptCall& ioCall) {
        IMutex& iSelf = *ScriptSelf<IMutex>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.LockWithTimeout(static_cast<std::uint32_t>(ioCall.Int(0)))) ? 1 : 0; });
    method("IMutex", "Function TryLock : boolean", [](TScriptCall& ioCall) {
        IMutex& iSelf = *ScriptSelf<IMutex>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.TryLock()) ? 1 : 0; });
    method("IMutex", "Procedure Unlock", [](TScriptCall& ioCall) {
        IMutex& iSelf = *ScriptSelf<IMutex>(ioCall.fSelf); iSelf.Unlock(); });
    method("IUpdateObject", "Procedure BeginRead", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); iSelf.BeginRead(); });
    method("IUpdateObject", "Procedure EndRead", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); iSelf.EndRead(); });
    method("IUpdateObject", "Procedure BeginUpdate", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); iSelf.BeginUpdate(); });
    method("IUpdateObject", "Function BeginUpdateWithTimeout( iTimeout : cardinal) : boolean", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.BeginUpdateWithTimeout(static_cast<std::uint32_t>(ioCall.Int(0)))) ? 1 : 0; });
    method("IUpdateObject", "Procedure EndUpdate", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); iSelf.EndUpdate(); });
    method("IUpdateObject", "Procedure Invalidate", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); iSelf.Invalidate(); });
    method("IUpdateObject", "Procedure SetSharedLock( iValue : IMutex)", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); iSelf.SetSharedLock(FromScript<IMutex>(ioCall.Object(0))); });
    method("IUpdateObject", "Function GetUpdateState : integer", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetUpdateState()); });
    method("IUpdateObject", "Function GetMessageHandle : TMessageHandle", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetMessageHandle()); });
    method("IUpdateObject", "Function GetTempData : IStrings", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetTempData())); });
    method("IUpdateObject", "Function GetOwner : IUnknown", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(iSelf.GetOwner()); });
    method("IUpdateObject", "Procedure SetOwner( iValue : IUnknown)", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); iSelf.SetOwner(std::static_pointer_cast<IInterface>(ioCall.Object(0))); });
    method("IUpdateObject", "Function GetObjectClassID : string", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetObjectClassID(); });
    method("IUpdateObject", "Function GetObjectClassDescription : string", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetObjectClassDescription(); });
    method("IUpdateObject", "Function GetObjectClassColor : TColor", [](TScriptCall& ioCall) {
        IUpdateObject& iSelf = *ScriptSelf<IUpdateObject>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetObjectClassColor()); });
    method("ISerializable", "Function IsEmpty : boolean", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsEmpty()) ? 1 : 0; });
    method("ISerializable", "Procedure Load( iSource : IPersistentStorage)", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); iSelf.Load(FromScript<IPersistentStorage>(ioCall.Object(0))); });
    method("ISerializable", "Function Save( iFilter : cardinal) : IPersistentStorage", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentStorage>(iSelf.Save(static_cast<std::uint32_t>(ioCall.Int(0))))); });
    method("ISerializable", "Procedure SaveXMLData( iParent : ISXMLNode; iFilter : cardinal)", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); iSelf.SaveXMLData(FromScript<ISXMLNode>(ioCall.Object(0)), static_cast<std::uint32_t>(ioCall.Int(1))); });
    method("ISerializable", "Function SaveAsXML( iDocument : ISXMLDocument; iFilter : cardinal) : ISXMLNode", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISXMLNode>(iSelf.SaveAsXML(FromScript<ISXMLDocument>(ioCall.Object(0)), static_cast<std::uint32_t>(ioCall.Int(1))))); });
    method("ISerializable", "Function SaveAsXMLRenamed( iDocument : ISXMLDocument; iTagName : string; iFilter : cardinal) : ISXMLNode", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISXMLNode>(iSelf.SaveAsXMLRenamed(FromScript<ISXMLDocument>(ioCall.Object(0)), ioCall.String(1), static_cast<std::uint32_t>(ioCall.Int(2))))); });
    method("ISerializable", "Procedure LoadFromXML( iXML : ISXMLNode)", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); iSelf.LoadFromXML(FromScript<ISXMLNode>(ioCall.Object(0))); });
    method("ISerializable", "Function GetXMLDoc : ISXMLDocument", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISXMLDocument>(iSelf.GetXMLDoc())); });
    method("ISerializable", "Function GetXML( iIndent : boolean) : string", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetXML(ioCall.Bool(0)); });
    method("ISerializable", "Function GetField( iName : string) : Variant", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); ioCall.fResult.fRef = QVariantToScript(iSelf.GetField(ioCall.String(0))); });
    method("ISerializable", "Procedure SetField( iName : string; iValue : Variant)", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); iSelf.SetField(ioCall.String(0), ScriptToQVariant(ioCall.fArgs.at(1))); });
    method("ISerializable", "Procedure Clear", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); iSelf.Clear(); });
    method("ISerializable", "Procedure Assign( iItem : ISerializable)", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); iSelf.Assign(FromScript<ISerializable>(ioCall.Object(0))); });
    method("ISerializable", "Procedure AssignCopy( iSource : ISerializable)", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); iSelf.AssignCopy(FromScript<ISerializable>(ioCall.Object(0))); });
    method("ISerializable", "Function Clone : ISerializable", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISerializable>(iSelf.Clone())); });
    method("ISerializable", "Function GetHash( iFilter : integer) : string", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetHash(static_cast<int>(ioCall.Int(0))); });
    method("ISerializable", "Function Equals( iOther : ISerializable) : boolean", [](TScriptCall& ioCall) {
        ISerializable& iSelf = *ScriptSelf<ISerializable>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.Equals(FromScript<ISerializable>(ioCall.Object(0)))) ? 1 : 0; });
    method("IPersistentListItem", "Procedure HandleTranslatedClassName( iClassName : string)", [](TScriptCall& ioCall) {
        IPersistentListItem& iSelf = *ScriptSelf<IPersistentListItem>(ioCall.fSelf); iSelf.HandleTranslatedClassName(ioCall.String(0)); });
    method("IPersistentListItemMetadata", "Function GetTag : integer", [](TScriptCall& ioCall) {
        IPersistentListItemMetadata& iSelf = *ScriptSelf<IPersistentListItemMetadata>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetTag()); });
    method("IPersistentListItemMetadata", "Procedure SetTag( iValue : integer)", [](TScriptCall& ioCall) {
        IPersistentListItemMetadata& iSelf = *ScriptSelf<IPersistentListItemMetadata>(ioCall.fSelf); iSelf.SetTag(static_cast<qint32>(ioCall.Int(0))); });
    method("IPersistentListItemMetadata", "Procedure ReleaseOwner", [](TScriptCall& ioCall) {
        IPersistentListItemMetadata& iSelf = *ScriptSelf<IPersistentListItemMetadata>(ioCall.fSelf); iSelf.ReleaseOwner(); });
    method("IConfigObject", "Function GetEnabled : boolean", [](TScriptCall& ioCall) {
        IConfigObject& iSelf = *ScriptSelf<IConfigObject>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetEnabled()) ? 1 : 0; });
    method("IConfigObject", "Procedure SetEnabled( iValue : boolean)", [](TScriptCall& ioCall) {
        IConfigObject& iSelf = *ScriptSelf<IConfigObject>(ioCall.fSelf); iSelf.SetEnabled(ioCall.Bool(0)); });
    method("IConfigObject", "Function GetActive : boolean", [](TScriptCall& ioCall) {
        IConfigObject& iSelf = *ScriptSelf<IConfigObject>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetActive()) ? 1 : 0; });
    method("IConfigObject", "Procedure SetActive( iValue : boolean)", [](TScriptCall& ioCall) {
        IConfigObject& iSelf = *ScriptSelf<IConfigObject>(ioCall.fSelf); iSelf.SetActive(ioCall.Bool(0)); });
    method("IConfigObject", "Function GetConfig : IConfigValues", [](TScriptCall& ioCall) {
        IConfigObject& iSelf = *ScriptSelf<IConfigObject>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IConfigValues>(iSelf.GetConfig())); });
    method("IConfigObject", "Procedure SetConfig( iConfig : IConfigValues)", [](TScriptCall& ioCall) {
        IConfigObject& iSelf = *ScriptSelf<IConfigObject>(ioCall.fSelf); iSelf.SetConfig(FromScript<IConfigValues>(ioCall.Object(0))); });
    method("IConfigObject", "Function GetCaption : string", [](TScriptCall& ioCall) {
        IConfigObject& iSelf = *ScriptSelf<IConfigObject>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetCaption(); });
    method("IBaseList", "Function CreateEmpty : IBaseList", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IBaseList>(iSelf.CreateEmpty())); });
    method("IBaseList", "Function GetCount : integer", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetCount()); });
    method("IBaseList", "Function Add( iItem : IUnknown) : integer", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.Add(std::static_pointer_cast<IInterface>(ioCall.Object(0)))); });
    method("IBaseList", "Function AddWithMetadata( iItem : IUnknown; iMetadata : IUnknown) : integer", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.AddWithMetadata(std::static_pointer_cast<IInterface>(ioCall.Object(0)), std::static_pointer_cast<IInterface>(ioCall.Object(1)))); });
    method("IBaseList", "Procedure Insert( iIndex : integer; iItem : IUnknown)", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); iSelf.Insert(static_cast<int>(ioCall.Int(0)), std::static_pointer_cast<IInterface>(ioCall.Object(1))); });
    method("IBaseList", "Procedure InsertWithMetadata( iIndex : integer; iItem : IUnknown; iMetadata : IUnknown)", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); iSelf.InsertWithMetadata(static_cast<int>(ioCall.Int(0)), std::static_pointer_cast<IInterface>(ioCall.Object(1)), std::static_pointer_cast<IInterface>(ioCall.Object(2))); });
    method("IBaseList", "Procedure Move( iOldIndex : integer; iNewIndex : integer)", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); iSelf.Move(static_cast<int>(ioCall.Int(0)), static_cast<int>(ioCall.Int(1))); });
    method("IBaseList", "Function Delete( iIndex : integer) : boolean", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.Delete(static_cast<int>(ioCall.Int(0)))) ? 1 : 0; });
    method("IBaseList", "Procedure Remove( iItem : IUnknown)", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); iSelf.Remove(std::static_pointer_cast<IInterface>(ioCall.Object(0))); });
    method("IBaseList", "Procedure Append( iValue : IBaseList; iWithMetadata : boolean)", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); iSelf.Append(FromScript<IBaseList>(ioCall.Object(0)), ioCall.Bool(1)); });
    method("IBaseList", "Procedure InsertList( iIndex : integer; iValue : IBaseList; iWithMetadata : boolean)", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); iSelf.InsertList(static_cast<int>(ioCall.Int(0)), FromScript<IBaseList>(ioCall.Object(1)), ioCall.Bool(2)); });
    method("IBaseList", "Procedure Sync( iValue : IBaseList; iWithMetadata : boolean)", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); iSelf.Sync(FromScript<IBaseList>(ioCall.Object(0)), ioCall.Bool(1)); });
    method("IBaseList", "Function IndexOf( iItem : IUnknown) : integer", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.IndexOf(std::static_pointer_cast<IInterface>(ioCall.Object(0)))); });
    method("IBaseList", "Function Contains( iItem : IUnknown) : boolean", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.Contains(std::static_pointer_cast<IInterface>(ioCall.Object(0)))) ? 1 : 0; });
    method("IBaseList", "Function GetListItem( iIndex : integer) : IUnknown", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(iSelf.GetListItem(static_cast<int>(ioCall.Int(0)))); });
    method("IBaseList", "Function GetListItemMetadata( iIndex : integer) : IUnknown", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(iSelf.GetListItemMetadata(static_cast<int>(ioCall.Int(0)))); });
    method("IBaseList", "Function FindItemByGUID( iInterface : TGUID; iIndex : integer) : IUnknown", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(iSelf.FindItemByGUID(InterfaceOfGuid(ioCall.String(0)), static_cast<int>(ioCall.Int(1)))); });
    method("IBaseList", "Procedure Shuffle", [](TScriptCall& ioCall) {
        IBaseList& iSelf = *ScriptSelf<IBaseList>(ioCall.fSelf); iSelf.Shuffle(); });
    method("IObservableList", "Function IndexOfID( iID : TObjectID) : integer", [](TScriptCall& ioCall) {
        IObservableList& iSelf = *ScriptSelf<IObservableList>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.IndexOfID(ioCall.Int(0))); });
    method("IObservableList", "Function FindByID( iID : TObjectID) : IObservable", [](TScriptCall& ioCall) {
        IObservableList& iSelf = *ScriptSelf<IObservableList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IObservable>(iSelf.FindByID(ioCall.Int(0)))); });
    method("IObservableList", "Function FindByMetadataID( iID : TObjectID) : IObservable", [](TScriptCall& ioCall) {
        IObservableList& iSelf = *ScriptSelf<IObservableList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IObservable>(iSelf.FindByMetadataID(ioCall.Int(0)))); });
    method("IPersistentList", "Function GetPersistentListItem( iIndex : integer) : IPersistentListItem", [](TScriptCall& ioCall) {
        IPersistentList& iSelf = *ScriptSelf<IPersistentList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentListItem>(iSelf.GetPersistentListItem(static_cast<int>(ioCall.Int(0))))); });
    method("IPersistentList", "Function GetPersistentListItemMetadata( iIndex : integer) : IPersistentListItemMetadata", [](TScriptCall& ioCall) {
        IPersistentList& iSelf = *ScriptSelf<IPersistentList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentListItemMetadata>(iSelf.GetPersistentListItemMetadata(static_cast<int>(ioCall.Int(0))))); });
    method("IPersistentList", "Procedure Copy( iValue : IPersistentList)", [](TScriptCall& ioCall) {
        IPersistentList& iSelf = *ScriptSelf<IPersistentList>(ioCall.fSelf); iSelf.Copy(FromScript<IPersistentList>(ioCall.Object(0))); });
    method("IPersistentList", "Procedure LoadFromFile( iFilename : string)", [](TScriptCall& ioCall) {
        IPersistentList& iSelf = *ScriptSelf<IPersistentList>(ioCall.fSelf); iSelf.LoadFromFile(ioCall.String(0)); });
    method("IPersistentList", "Procedure SaveToFile( iFilename : string)", [](TScriptCall& ioCall) {
        IPersistentList& iSelf = *ScriptSelf<IPersistentList>(ioCall.fSelf); iSelf.SaveToFile(ioCall.String(0)); });
    method("IPersistentList", "Function GetGUID : TGUID", [](TScriptCall& ioCall) {
        IPersistentList& iSelf = *ScriptSelf<IPersistentList>(ioCall.fSelf); ioCall.fResult.fString = GuidOfInterface(iSelf.GetGUID()); });
    method("IPersistentList", "Function GetItemGUID : TGUID", [](TScriptCall& ioCall) {
        IPersistentList& iSelf = *ScriptSelf<IPersistentList>(ioCall.fSelf); ioCall.fResult.fString = GuidOfInterface(iSelf.GetItemGUID()); });
    method("IPersistentList", "Function GetClipboardFormatName : string", [](TScriptCall& ioCall) {
        IPersistentList& iSelf = *ScriptSelf<IPersistentList>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetClipboardFormatName(); });
    method("IConfigObjectList", "Function GetActive : boolean", [](TScriptCall& ioCall) {
        IConfigObjectList& iSelf = *ScriptSelf<IConfigObjectList>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetActive()) ? 1 : 0; });
    method("IConfigObjectList", "Procedure SetActive( iValue : boolean)", [](TScriptCall& ioCall) {
        IConfigObjectList& iSelf = *ScriptSelf<IConfigObjectList>(ioCall.fSelf); iSelf.SetActive(ioCall.Bool(0)); });
    method("IConfigObjectList", "Function GetConfig : IConfigValuesList", [](TScriptCall& ioCall) {
        IConfigObjectList& iSelf = *ScriptSelf<IConfigObjectList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IConfigValuesList>(iSelf.GetConfig())); });
    method("IConfigObjectList", "Procedure SetConfig( iValue : IConfigValuesList)", [](TScriptCall& ioCall) {
        IConfigObjectList& iSelf = *ScriptSelf<IConfigObjectList>(ioCall.fSelf); iSelf.SetConfig(FromScript<IConfigValuesList>(ioCall.Object(0))); });
    method("IConfigObjectList", "Function GetSectionPrefix : string", [](TScriptCall& ioCall) {
        IConfigObjectList& iSelf = *ScriptSelf<IConfigObjectList>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetSectionPrefix(); });
    method("IConfigObjectList", "Function GetConfigObject( iIndex : integer) : IConfigObject", [](TScriptCall& ioCall) {
        IConfigObjectList& iSelf = *ScriptSelf<IConfigObjectList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IConfigObject>(iSelf.GetConfigObject(static_cast<int>(ioCall.Int(0))))); });
    method("IStrings", "Function GetCount : integer", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetCount()); });
    method("IStrings", "Function GetItem( iIndex : integer) : string", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetItem(static_cast<int>(ioCall.Int(0))); });
    method("IStrings", "Procedure SetItem( iIndex : integer; iValue : string)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.SetItem(static_cast<int>(ioCall.Int(0)), ioCall.String(1)); });
    method("IStrings", "Procedure Delete( iIndex : integer)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.Delete(static_cast<int>(ioCall.Int(0))); });
    method("IStrings", "Procedure Clear", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.Clear(); });
    method("IStrings", "Procedure Assign( iValue : IStrings)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.Assign(FromScript<IStrings>(ioCall.Object(0))); });
    method("IStrings", "Function Add( iValue : string) : IStrings", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.Add(ioCall.String(0)))); });
    method("IStrings", "Function AddValue( iName : string; iValue : string) : IStrings", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.AddValue(ioCall.String(0), ioCall.String(1)))); });
    method("IStrings", "Procedure AddObject( iValue : string; iData : cardinal)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.AddObject(ioCall.String(0), static_cast<std::uint32_t>(ioCall.Int(1))); });
    method("IStrings", "Procedure AddStrings( iValues : IStrings)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.AddStrings(FromScript<IStrings>(ioCall.Object(0))); });
    method("IStrings", "Procedure Insert( iIndex : integer; iValue : string)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.Insert(static_cast<int>(ioCall.Int(0)), ioCall.String(1)); });
    method("IStrings", "Function GetValue( iKey : string) : string", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetValue(ioCall.String(0)); });
    method("IStrings", "Procedure SetValue( iKey : string; iValue : string)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.SetValue(ioCall.String(0), ioCall.String(1)); });
    method("IStrings", "Function GetValueFromIndex( iIndex : integer) : string", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetValueFromIndex(static_cast<int>(ioCall.Int(0))); });
    method("IStrings", "Function GetName( iIndex : integer) : string", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetName(static_cast<int>(ioCall.Int(0))); });
    method("IStrings", "Function IndexOf( iValue : string) : integer", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.IndexOf(ioCall.String(0))); });
    method("IStrings", "Function IndexOfName( iValue : string) : integer", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.IndexOfName(ioCall.String(0))); });
    method("IStrings", "Function GetSorted : boolean", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetSorted()) ? 1 : 0; });
    method("IStrings", "Procedure SetSorted( iValue : boolean)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.SetSorted(ioCall.Bool(0)); });
    method("IStrings", "Function Clone : IStrings", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.Clone())); });
    method("IStrings", "Function GetText : string", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetText(); });
    method("IStrings", "Procedure SetText( iValue : string)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.SetText(ioCall.String(0)); });
    method("IStrings", "Function GetCommaText : string", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetCommaText(); });
    method("IStrings", "Procedure SetCommaText( iValue : string)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.SetCommaText(ioCall.String(0)); });
    method("IStrings", "Function Join( iDelimiter : string) : string", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fString = iSelf.Join(ioCall.String(0)); });
    method("IStrings", "Function GetData( iIndex : integer) : cardinal", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetData(static_cast<int>(ioCall.Int(0)))); });
    method("IStrings", "Procedure LoadFromFile( iFilename : string)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.LoadFromFile(ioCall.String(0)); });
    method("IStrings", "Procedure SaveToFile( iFilename : string)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.SaveToFile(ioCall.String(0)); });
    method("IStrings", "Procedure Shuffle", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.Shuffle(); });
    method("IStrings", "Procedure SortNatural", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.SortNatural(); });
    method("IStrings", "Procedure BeginRead", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.BeginRead(); });
    method("IStrings", "Procedure EndRead", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.EndRead(); });
    method("IStrings", "Function BeginWrite : boolean", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.BeginWrite()) ? 1 : 0; });
    method("IStrings", "Procedure EndWrite", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.EndWrite(); });
    method("IStrings", "Procedure Load( iSource : IPersistentStorage)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.Load(FromScript<IPersistentStorage>(ioCall.Object(0))); });
    method("IStrings", "Function Save : IPersistentStorage", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentStorage>(iSelf.Save())); });
    method("IStrings", "Procedure LoadMap( iSource : IPersistentStorage)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.LoadMap(FromScript<IPersistentStorage>(ioCall.Object(0))); });
    method("IStrings", "Function SaveMap : IPersistentObject", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.SaveMap())); });
    method("IStrings", "Procedure LoadFromXML( iXML : ISXMLNode; iItemTag : string)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.LoadFromXML(FromScript<ISXMLNode>(ioCall.Object(0)), ioCall.String(1)); });
    method("IStrings", "Function SaveToXML( iDocument : ISXMLDocument; iElementName : string; iItemTag : string) : ISXMLNode", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISXMLNode>(iSelf.SaveToXML(FromScript<ISXMLDocument>(ioCall.Object(0)), ioCall.String(1), ioCall.String(2)))); });
    method("IStrings", "Procedure LoadMapFromXML( iXML : ISXMLNode; iItemTag : string; iNameTag : string; iValueTag : string; iUseAttributes : boolean)", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); iSelf.LoadMapFromXML(FromScript<ISXMLNode>(ioCall.Object(0)), ioCall.String(1), ioCall.String(2), ioCall.String(3), ioCall.Bool(4)); });
    method("IStrings", "Function SaveMapAsXML( iDocument : ISXMLDocument; iNodeName : string; iItemTag : string; iNameTag : string; iValueTag : string; iUseAttributes : boolean) : ISXMLNode", [](TScriptCall& ioCall) {
        IStrings& iSelf = *ScriptSelf<IStrings>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISXMLNode>(iSelf.SaveMapAsXML(FromScript<ISXMLDocument>(ioCall.Object(0)), ioCall.String(1), ioCall.String(2), ioCall.String(3), ioCall.String(4), ioCall.Bool(5)))); });
    method("IFileData", "Function GetSize : int64", [](TScriptCall& ioCall) {
        IFileData& iSelf = *ScriptSelf<IFileData>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetSize()); });
    method("IFileData", "Function GetDownloadPosition : int64", [](TScriptCall& ioCall) {
        IFileData& iSelf = *ScriptSelf<IFileData>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetDownloadPosition()); });
    method("IFileData", "Procedure WaitForPosition( iPosition : int64)", [](TScriptCall& ioCall) {
        IFileData& iSelf = *ScriptSelf<IFileData>(ioCall.fSelf); iSelf.WaitForPosition(ioCall.Int(0)); });
    method("IFileData", "Function IsIncomplete : boolean", [](TScriptCall& ioCall) {
        IFileData& iSelf = *ScriptSelf<IFileData>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsIncomplete()) ? 1 : 0; });
    method("IFileData", "Function WaitForCompletion( iTimeout : cardinal) : boolean", [](TScriptCall& ioCall) {
        IFileData& iSelf = *ScriptSelf<IFileData>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.WaitForCompletion(std::chrono::milliseconds(ioCall.Int(0)))) ? 1 : 0; });
    method("IStream", "Procedure Lock", [](TScriptCall& ioCall) {
        IStream& iSelf = *ScriptSelf<IStream>(ioCall.fSelf); iSelf.Lock(); });
    method("IStream", "Procedure Unlock", [](TScriptCall& ioCall) {
        IStream& iSelf = *ScriptSelf<IStream>(ioCall.fSelf); iSelf.Unlock(); });
    method("IStream", "Function Seek( iOffset : int64; iOrigin : TSeekOrigin) : int64", [](TScriptCall& ioCall) {
        IStream& iSelf = *ScriptSelf<IStream>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.Seek(ioCall.Int(0), static_cast<TSeekOrigin>(ioCall.Int(1)))); });
    method("IStream", "Function GetSize : int64", [](TScriptCall& ioCall) {
        IStream& iSelf = *ScriptSelf<IStream>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetSize()); });
    method("IInlineData", "Procedure Assign( iOther : IInlineData)", [](TScriptCall& ioCall) {
        IInlineData& iSelf = *ScriptSelf<IInlineData>(ioCall.fSelf); iSelf.Assign(FromScript<IInlineData>(ioCall.Object(0))); });
    method("IInlineData", "Procedure Clear", [](TScriptCall& ioCall) {
        IInlineData& iSelf = *ScriptSelf<IInlineData>(ioCall.fSelf); iSelf.Clear(); });
    method("IInlineData", "Function HasData : boolean", [](TScriptCall& ioCall) {
        IInlineData& iSelf = *ScriptSelf<IInlineData>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.HasData()) ? 1 : 0; });
    method("IInlineData", "Function GetBase64String : string", [](TScriptCall& ioCall) {
        IInlineData& iSelf = *ScriptSelf<IInlineData>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetBase64String(); });
    method("IInlineData", "Function GetSize : int64", [](TScriptCall& ioCall) {
        IInlineData& iSelf = *ScriptSelf<IInlineData>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetSize()); });
    method("IInlineData", "Function GetHash : string", [](TScriptCall& ioCall) {
        IInlineData& iSelf = *ScriptSelf<IInlineData>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetHash(); });
    method("IInlineData", "Function AsString : RawByteString", [](TScriptCall& ioCall) {
        IInlineData& iSelf = *ScriptSelf<IInlineData>(ioCall.fSelf); ioCall.fResult.fString = QString::fromLatin1(iSelf.AsString()); });
    method("IInlineData", "Procedure SetBase64String( iValue : string)", [](TScriptCall& ioCall) {
        IInlineData& iSelf = *ScriptSelf<IInlineData>(ioCall.fSelf); iSelf.SetBase64String(ioCall.String(0)); });
    method("IInlineData", "Procedure WriteToStream( iStream : TStream)", [](TScriptCall& ioCall) {
        IInlineData& iSelf = *ScriptSelf<IInlineData>(ioCall.fSelf); iSelf.WriteToStream(ScriptStreamDevice(ioCall.Object(0))); });
    method("IInlineData", "Procedure SaveToFile( iFilename : string)", [](TScriptCall& ioCall) {
        IInlineData& iSelf = *ScriptSelf<IInlineData>(ioCall.fSelf); iSelf.SaveToFile(ioCall.String(0)); });
    method("IInlineData", "Procedure LoadFromFile( iFilename : string)", [](TScriptCall& ioCall) {
        IInlineData& iSelf = *ScriptSelf<IInlineData>(ioCall.fSelf); iSelf.LoadFromFile(ioCall.String(0)); });
    method("IInlineData", "Procedure LoadFromStream( iStream : TStream)", [](TScriptCall& ioCall) {
        IInlineData& iSelf = *ScriptSelf<IInlineData>(ioCall.fSelf); iSelf.LoadFromStream(ScriptStreamDevice(ioCall.Object(0))); });
    method("IClientList", "Function GetCount : integer", [](TScriptCall& ioCall) {
        IClientList& iSelf = *ScriptSelf<IClientList>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetCount()); });
    method("IClientList", "Procedure Add( iClient : IUnknown)", [](TScriptCall& ioCall) {
        IClientList& iSelf = *ScriptSelf<IClientList>(ioCall.fSelf); iSelf.Add(std::static_pointer_cast<IInterface>(ioCall.Object(0))); });
    method("IClientList", "Procedure AddStrong( iClient : IUnknown)", [](TScriptCall& ioCall) {
        IClientList& iSelf = *ScriptSelf<IClientList>(ioCall.fSelf); iSelf.AddStrong(std::static_pointer_cast<IInterface>(ioCall.Object(0))); });
    method("IClientList", "Procedure Insert( iIndex : integer; iClient : IUnknown)", [](TScriptCall& ioCall) {
        IClientList& iSelf = *ScriptSelf<IClientList>(ioCall.fSelf); iSelf.Insert(static_cast<int>(ioCall.Int(0)), std::static_pointer_cast<IInterface>(ioCall.Object(1))); });
    method("IClientList", "Procedure Remove( iClient : IUnknown)", [](TScriptCall& ioCall) {
        IClientList& iSelf = *ScriptSelf<IClientList>(ioCall.fSelf); iSelf.Remove(std::static_pointer_cast<IInterface>(ioCall.Object(0))); });
    method("IClientList", "Function GetItem( iIndex : integer) : IUnknown", [](TScriptCall& ioCall) {
        IClientList& iSelf = *ScriptSelf<IClientList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(iSelf.GetItem(static_cast<int>(ioCall.Int(0)))); });
    method("IClientList", "Function Clone : IClientList", [](TScriptCall& ioCall) {
        IClientList& iSelf = *ScriptSelf<IClientList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IClientList>(iSelf.Clone())); });
    method("IClientList", "Function CloneStrong : array of IUnknown", [](TScriptCall& ioCall) {
        IClientList& iSelf = *ScriptSelf<IClientList>(ioCall.fSelf); ioCall.fResult.fRef = ScriptArrayOf(iSelf.CloneStrong()); });
    method("IDatabaseTree", "Function AddNode( iParent : cardinal; iDatabase : IDatabase; iNodeType : TDatabaseTreeNodeType; iCaption : string; iExpectChildren : boolean; iDuration : TTimeValue; iData : string; iData2 : string; iSubType : integer) : cardinal", [](TScriptCall& ioCall) {
        IDatabaseTree& iSelf = *ScriptSelf<IDatabaseTree>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.AddNode(static_cast<TDatabaseTreeNode>(ioCall.Int(0)), FromScript<IDatabase>(ioCall.Object(1)), static_cast<TDatabaseTreeNodeType>(ioCall.Int(2)), ioCall.String(3), ioCall.Bool(4), ioCall.Float(5), ioCall.String(6), ioCall.String(7), static_cast<qint32>(ioCall.Int(8)))); });
    method("IDatabaseTree", "Function GetDataOfNode( iNode : cardinal) : TDatabaseNodeData", [](TScriptCall& ioCall) {
        IDatabaseTree& iSelf = *ScriptSelf<IDatabaseTree>(ioCall.fSelf); ioCall.fResult.fRef = NodeDataToScript(iSelf.GetDataOfNode(static_cast<TDatabaseTreeNode>(ioCall.Int(0)))); });
    method("IDatabaseTree", "Function GetCaptionOfNode( iNode : cardinal) : string", [](TScriptCall& ioCall) {
        IDatabaseTree& iSelf = *ScriptSelf<IDatabaseTree>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetCaptionOfNode(static_cast<TDatabaseTreeNode>(ioCall.Int(0))); });
    method("IDatabaseSearchHandler", "Function IsActive : boolean", [](TScriptCall& ioCall) {
        IDatabaseSearchHandler& iSelf = *ScriptSelf<IDatabaseSearchHandler>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsActive()) ? 1 : 0; });
    method("IDatabaseSearchHandler", "Procedure Stop", [](TScriptCall& ioCall) {
        IDatabaseSearchHandler& iSelf = *ScriptSelf<IDatabaseSearchHandler>(ioCall.fSelf); iSelf.Stop(); });
    method("IDatabase", "Procedure SetActiveSync", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); iSelf.SetActiveSync(); });
    method("IDatabase", "Function GetState : TDatabaseState", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetState()); });
    method("IDatabase", "Function GetErrorMessage : string", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetErrorMessage(); });
    method("IDatabase", "Function GetID : string", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetID(); });
    method("IDatabase", "Function GetUniqueID : string", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetUniqueID(); });
    method("IDatabase", "Function SearchItems( iSearchText : string; iFields : TDatabaseSearchFields; iResultPlaylist : IPlaylist) : IDatabaseSearchHandler", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IDatabaseSearchHandler>(iSelf.SearchItems(ioCall.String(0), TDatabaseSearchFields::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(1)))), FromScript<IPlaylist>(ioCall.Object(2))))); });
    method("IDatabase", "Function CreatePlaylistItem( iID : string) : IPlaylistItem", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylistItem>(iSelf.CreatePlaylistItem(ioCall.String(0)))); });
    method("IDatabase", "Procedure SavePlaylistItem( iItem : IPlaylistItem)", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); iSelf.SavePlaylistItem(FromScript<IPlaylistItem>(ioCall.Object(0))); });
    method("IDatabase", "Function GetPlaylist( iSlot : TDateTime; iSubPlaylist : integer) : IPlaylist", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylist>(iSelf.GetPlaylist(ioCall.Float(0), static_cast<int>(ioCall.Int(1))))); });
    method("IDatabase", "Function GetCurrentPlaylist( iSubPlaylist : integer) : IPlaylist", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylist>(iSelf.GetCurrentPlaylist(static_cast<int>(ioCall.Int(0))))); });
    method("IDatabase", "Function GetNextPlaylist( iSubPlaylist : integer) : IPlaylist", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylist>(iSelf.GetNextPlaylist(static_cast<int>(ioCall.Int(0))))); });
    method("IDatabase", "Function GetPlaylistByID( iID : string) : IPlaylist", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylist>(iSelf.GetPlaylistByID(ioCall.String(0)))); });
    method("IDatabase", "Procedure ExecuteSQL( iSQL : string)", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); iSelf.ExecuteSQL(ioCall.String(0)); });
    method("IDatabase", "Function GetCapabilities : TDatabaseCapabilities", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetCapabilities()).Bits()); });
    method("IDatabase", "Procedure FillDatabaseTree( iTree : IDatabaseTree; iParent : cardinal; iParentData : TDatabaseNodeData)", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); iSelf.FillDatabaseTree(FromScript<IDatabaseTree>(ioCall.Object(0)), static_cast<TDatabaseTreeNode>(ioCall.Int(1)), NodeDataFromScript(ioCall.Object(2))); });
    method("IDatabase", "Function GetCustomCaption : string", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetCustomCaption(); });
    method("IDatabase", "Procedure SetCustomCaption( iValue : string)", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); iSelf.SetCustomCaption(ioCall.String(0)); });
    method("IDatabase", "Function ReverseLookup( iFilename : string) : IPlaylistItem", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylistItem>(iSelf.ReverseLookup(ioCall.String(0)))); });
    method("IDatabase", "Function GetSubPlaylists : IStrings", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetSubPlaylists())); });
    method("IDatabase", "Function GetStandardAttributes : IStandardAttributeList", [](TScriptCall& ioCall) {
        IDatabase& iSelf = *ScriptSelf<IDatabase>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStandardAttributeList>(iSelf.GetStandardAttributes())); });
    method("IDatabaseList", "Function GetItem( iIndex : integer) : IDatabase", [](TScriptCall& ioCall) {
        IDatabaseList& iSelf = *ScriptSelf<IDatabaseList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IDatabase>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IDatabaseList", "Procedure ConnectAllSync", [](TScriptCall& ioCall) {
        IDatabaseList& iSelf = *ScriptSelf<IDatabaseList>(ioCall.fSelf); iSelf.ConnectAllSync(); });
    method("IDatabaseList", "Function FindByUniqueID( iUniqueID : string) : IDatabase", [](TScriptCall& ioCall) {
        IDatabaseList& iSelf = *ScriptSelf<IDatabaseList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IDatabase>(iSelf.FindByUniqueID(ioCall.String(0)))); });
    method("ICueDataItem", "Function GetDescription : string", [](TScriptCall& ioCall) {
        ICueDataItem& iSelf = *ScriptSelf<ICueDataItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDescription(); });
    method("ICueDataItem", "Function GetPosition : TTimeValue", [](TScriptCall& ioCall) {
        ICueDataItem& iSelf = *ScriptSelf<ICueDataItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetPosition()); });
    method("ICueDataItem", "Procedure SetPosition( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        ICueDataItem& iSelf = *ScriptSelf<ICueDataItem>(ioCall.fSelf); iSelf.SetPosition(ioCall.Float(0)); });
    method("ICueDataItem", "Function GetParameters : string", [](TScriptCall& ioCall) {
        ICueDataItem& iSelf = *ScriptSelf<ICueDataItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetParameters(); });
    method("ITrackCueDataItem", "Function GetTitle : string", [](TScriptCall& ioCall) {
        ITrackCueDataItem& iSelf = *ScriptSelf<ITrackCueDataItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetTitle(); });
    method("ITrackCueDataItem", "Procedure SetTitle( iValue : string)", [](TScriptCall& ioCall) {
        ITrackCueDataItem& iSelf = *ScriptSelf<ITrackCueDataItem>(ioCall.fSelf); iSelf.SetTitle(ioCall.String(0)); });
    method("ITrackCueDataItem", "Function GetArtist : string", [](TScriptCall& ioCall) {
        ITrackCueDataItem& iSelf = *ScriptSelf<ITrackCueDataItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetArtist(); });
    method("ITrackCueDataItem", "Procedure SetArtist( iValue : string)", [](TScriptCall& ioCall) {
        ITrackCueDataItem& iSelf = *ScriptSelf<ITrackCueDataItem>(ioCall.fSelf); iSelf.SetArtist(ioCall.String(0)); });
    method("ITrackCueDataItem", "Function GetFilename : string", [](TScriptCall& ioCall) {
        ITrackCueDataItem& iSelf = *ScriptSelf<ITrackCueDataItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetFilename(); });
    method("ITrackCueDataItem", "Procedure SetFilename( iValue : string)", [](TScriptCall& ioCall) {
        ITrackCueDataItem& iSelf = *ScriptSelf<ITrackCueDataItem>(ioCall.fSelf); iSelf.SetFilename(ioCall.String(0)); });
    method("ITrackCueDataItem", "Function GetDatabaseID : string", [](TScriptCall& ioCall) {
        ITrackCueDataItem& iSelf = *ScriptSelf<ITrackCueDataItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDatabaseID(); });
    method("ITrackCueDataItem", "Procedure SetDatabaseID( iValue : string)", [](TScriptCall& ioCall) {
        ITrackCueDataItem& iSelf = *ScriptSelf<ITrackCueDataItem>(ioCall.fSelf); iSelf.SetDatabaseID(ioCall.String(0)); });
    method("ICueData", "Function GetItem( iIndex : integer) : ICueDataItem", [](TScriptCall& ioCall) {
        ICueData& iSelf = *ScriptSelf<ICueData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICueDataItem>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("ICueData", "Procedure LoadFromCueSheet( iFilename : string)", [](TScriptCall& ioCall) {
        ICueData& iSelf = *ScriptSelf<ICueData>(ioCall.fSelf); iSelf.LoadFromCueSheet(ioCall.String(0)); });
    method("IEnvelopePoint", "Function GetPosition : TTimeValue", [](TScriptCall& ioCall) {
        IEnvelopePoint& iSelf = *ScriptSelf<IEnvelopePoint>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetPosition()); });
    method("IEnvelopePoint", "Procedure SetPosition( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        IEnvelopePoint& iSelf = *ScriptSelf<IEnvelopePoint>(ioCall.fSelf); iSelf.SetPosition(ioCall.Float(0)); });
    method("IEnvelopePoint", "Function GetValue : single", [](TScriptCall& ioCall) {
        IEnvelopePoint& iSelf = *ScriptSelf<IEnvelopePoint>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetValue()); });
    method("IEnvelopePoint", "Procedure SetValue( iValue : single)", [](TScriptCall& ioCall) {
        IEnvelopePoint& iSelf = *ScriptSelf<IEnvelopePoint>(ioCall.fSelf); iSelf.SetValue(static_cast<float>(ioCall.Float(0))); });
    method("IEnvelopePoint", "Function GetTag : string", [](TScriptCall& ioCall) {
        IEnvelopePoint& iSelf = *ScriptSelf<IEnvelopePoint>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetTag(); });
    method("IEnvelopePoint", "Procedure SetTag( iValue : string)", [](TScriptCall& ioCall) {
        IEnvelopePoint& iSelf = *ScriptSelf<IEnvelopePoint>(ioCall.fSelf); iSelf.SetTag(ioCall.String(0)); });
    method("IEnvelope", "Function AddPoint( iPosition : TTimeValue; iValue : single; iTag : string) : IEnvelopePoint", [](TScriptCall& ioCall) {
        IEnvelope& iSelf = *ScriptSelf<IEnvelope>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IEnvelopePoint>(iSelf.AddPoint(ioCall.Float(0), static_cast<float>(ioCall.Float(1)), ioCall.String(2)))); });
    method("IEnvelope", "Function GetPosition( iIndex : integer) : TTimeValue", [](TScriptCall& ioCall) {
        IEnvelope& iSelf = *ScriptSelf<IEnvelope>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetPosition(static_cast<int>(ioCall.Int(0)))); });
    method("IEnvelope", "Function GetValue( iIndex : integer) : single", [](TScriptCall& ioCall) {
        IEnvelope& iSelf = *ScriptSelf<IEnvelope>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetValue(static_cast<int>(ioCall.Int(0)))); });
    method("IEnvelope", "Procedure GetSortedPoints( var oPositions : TTimeValueArray; var oValues : TSingleArray)", [](TScriptCall& ioCall) {
        IEnvelope& iSelf = *ScriptSelf<IEnvelope>(ioCall.fSelf); auto v0 = TTimeValueArray{}; auto v1 = TSingleArray{}; iSelf.GetSortedPoints(v0, v1); ioCall.fArgs.at(0).fRef = ScriptFloatArrayOf(v0); ioCall.fArgs.at(1).fRef = ScriptFloatArrayOf(v1); });
    method("IEnvelope", "Function GetValueAtPosition( iPosition : TTimeValue; iDuration : TTimeValue) : single", [](TScriptCall& ioCall) {
        IEnvelope& iSelf = *ScriptSelf<IEnvelope>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetValueAtPosition(ioCall.Float(0), ioCall.Float(1))); });
    method("IEnvelope", "Function GetItem( iIndex : integer) : IEnvelopePoint", [](TScriptCall& ioCall) {
        IEnvelope& iSelf = *ScriptSelf<IEnvelope>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IEnvelopePoint>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IEnvelope", "Procedure RemoveByTag( iTag : string)", [](TScriptCall& ioCall) {
        IEnvelope& iSelf = *ScriptSelf<IEnvelope>(ioCall.fSelf); iSelf.RemoveByTag(ioCall.String(0)); });
    method("IEnvelope", "Function Merge( iOther : IEnvelope; iDuration : TTimeValue) : IEnvelope", [](TScriptCall& ioCall) {
        IEnvelope& iSelf = *ScriptSelf<IEnvelope>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IEnvelope>(iSelf.Merge(FromScript<IEnvelope>(ioCall.Object(0)), ioCall.Float(1)))); });
    method("IAudioSource", "Function GetItem : IPlaylistItem", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylistItem>(iSelf.GetItem())); });
    method("IAudioSource", "Function GetRegion : byte", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetRegion()); });
    method("IAudioSource", "Procedure SetRegion( iValue : byte)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.SetRegion(static_cast<quint8>(ioCall.Int(0))); });
    method("IAudioSource", "Function GetCapabilities : TAudioSourceCapabilities", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetCapabilities()).Bits()); });
    method("IAudioSource", "Function GetOptions : TAudioSourceOptions", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetOptions()).Bits()); });
    method("IAudioSource", "Procedure SetOptions( iValue : TAudioSourceOptions)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.SetOptions(TAudioSourceOptions::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("IAudioSource", "Function GetAmplification : single", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetAmplification()); });
    method("IAudioSource", "Procedure SetAmplification( iValue : single)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.SetAmplification(static_cast<float>(ioCall.Float(0))); });
    method("IAudioSource", "Function GetVolume : single", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetVolume()); });
    method("IAudioSource", "Procedure SetVolume( iValue : single)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.SetVolume(static_cast<float>(ioCall.Float(0))); });
    method("IAudioSource", "Function GetIsPlaying : boolean", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetIsPlaying()) ? 1 : 0; });
    method("IAudioSource", "Procedure Start", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.Start(); });
    method("IAudioSource", "Procedure Pause", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.Pause(); });
    method("IAudioSource", "Procedure Stop", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.Stop(); });
    method("IAudioSource", "Procedure FadeOut( iDuration : TTimeValue)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.FadeOut(ioCall.Float(0)); });
    method("IAudioSource", "Procedure SetAutoFadeOut( iMarker : TCuePositionType; iDuration : TTimeValue)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.SetAutoFadeOut(static_cast<TCuePositionType>(ioCall.Int(0)), ioCall.Float(1)); });
    method("IAudioSource", "Procedure Reset( iHookMode : boolean)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.Reset(ioCall.Bool(0)); });
    method("IAudioSource", "Function StartWith( iTrigger : IAudioSource) : boolean", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.StartWith(FromScript<IAudioSource>(ioCall.Object(0)))) ? 1 : 0; });
    method("IAudioSource", "Procedure CancelStartWith", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.CancelStartWith(); });
    method("IAudioSource", "Function CanChangeDevice( iDevice : IPlaybackDevice; iRegionDevices : IPlaybackDeviceList) : boolean", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.CanChangeDevice(FromScript<IPlaybackDevice>(ioCall.Object(0)), FromScript<IPlaybackDeviceList>(ioCall.Object(1)))) ? 1 : 0; });
    method("IAudioSource", "Procedure ChangeDevice( iDevice : IPlaybackDevice; iRegionDevices : IPlaybackDeviceList)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.ChangeDevice(FromScript<IPlaybackDevice>(ioCall.Object(0)), FromScript<IPlaybackDeviceList>(ioCall.Object(1))); });
    method("IAudioSource", "Procedure SetCueData( iValue : ICueData)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.SetCueData(FromScript<ICueData>(ioCall.Object(0))); });
    method("IAudioSource", "Function GetDuration : TTimeValue", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetDuration()); });
    method("IAudioSource", "Function GetPosition : TTimeValue", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetPosition()); });
    method("IAudioSource", "Procedure SetPosition( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.SetPosition(ioCall.Float(0)); });
    method("IAudioSource", "Function GetPitch : single", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetPitch()); });
    method("IAudioSource", "Procedure SetPitch( iValue : single)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.SetPitch(static_cast<float>(ioCall.Float(0))); });
    method("IAudioSource", "Function GetTempo : single", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetTempo()); });
    method("IAudioSource", "Procedure SetTempo( iValue : single)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.SetTempo(static_cast<float>(ioCall.Float(0))); });
    method("IAudioSource", "Procedure SetVolumeEnvelope( iValue : IEnvelope)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.SetVolumeEnvelope(FromScript<IEnvelope>(ioCall.Object(0))); });
    method("IAudioSource", "Function GetDynamicTitle : string", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDynamicTitle(); });
    method("IAudioSource", "Function IsCueable : boolean", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsCueable()) ? 1 : 0; });
    method("IAudioSource", "Procedure CueModeOn( iPosition : TTimeValue)", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.CueModeOn(ioCall.Float(0)); });
    method("IAudioSource", "Procedure CueModeOff", [](TScriptCall& ioCall) {
        IAudioSource& iSelf = *ScriptSelf<IAudioSource>(ioCall.fSelf); iSelf.CueModeOff(); });
    method("IMultiAudioSource", "Function GetMinCueIn : TTimeValue", [](TScriptCall& ioCall) {
        IMultiAudioSource& iSelf = *ScriptSelf<IMultiAudioSource>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetMinCueIn()); });
    method("IMultiAudioSource", "Function FindPreviousOffset( iFrom : TTimeValue; iBefore : TTimeValue) : TTimeValue", [](TScriptCall& ioCall) {
        IMultiAudioSource& iSelf = *ScriptSelf<IMultiAudioSource>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.FindPreviousOffset(ioCall.Float(0), ioCall.Float(1))); });
    method("IMultiAudioSource", "Function FindNextOffset( iFrom : TTimeValue; iBefore : TTimeValue) : TTimeValue", [](TScriptCall& ioCall) {
        IMultiAudioSource& iSelf = *ScriptSelf<IMultiAudioSource>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.FindNextOffset(ioCall.Float(0), ioCall.Float(1))); });
    method("IMultiAudioSource", "Function GetItemOffset( iIndex : integer) : TTimeValue", [](TScriptCall& ioCall) {
        IMultiAudioSource& iSelf = *ScriptSelf<IMultiAudioSource>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetItemOffset(static_cast<int>(ioCall.Int(0)))); });
    method("IMultiAudioSource", "Procedure SyncPlaylist( iPlaylist : IMultiPlaylist)", [](TScriptCall& ioCall) {
        IMultiAudioSource& iSelf = *ScriptSelf<IMultiAudioSource>(ioCall.fSelf); iSelf.SyncPlaylist(FromScript<IMultiPlaylist>(ioCall.Object(0))); });
    method("IAudioDevice", "Function GetID : string", [](TScriptCall& ioCall) {
        IAudioDevice& iSelf = *ScriptSelf<IAudioDevice>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetID(); });
    method("IAudioDevice", "Function GetDisplayName : string", [](TScriptCall& ioCall) {
        IAudioDevice& iSelf = *ScriptSelf<IAudioDevice>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDisplayName(); });
    method("IAudioDevice", "Function GetSummary : string", [](TScriptCall& ioCall) {
        IAudioDevice& iSelf = *ScriptSelf<IAudioDevice>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetSummary(); });
    method("IAudioDevice", "Function GetDeviceClass : string", [](TScriptCall& ioCall) {
        IAudioDevice& iSelf = *ScriptSelf<IAudioDevice>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDeviceClass(); });
    method("IAudioDeviceList", "Function IndexOfID( iID : string) : integer", [](TScriptCall& ioCall) {
        IAudioDeviceList& iSelf = *ScriptSelf<IAudioDeviceList>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.IndexOfID(ioCall.String(0))); });
    method("IAudioDeviceList", "Function FindByID( iID : string) : IAudioDevice", [](TScriptCall& ioCall) {
        IAudioDeviceList& iSelf = *ScriptSelf<IAudioDeviceList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioDevice>(iSelf.FindByID(ioCall.String(0)))); });
    method("IAudioDeviceList", "Function GetAudioDevice( iIndex : integer) : IAudioDevice", [](TScriptCall& ioCall) {
        IAudioDeviceList& iSelf = *ScriptSelf<IAudioDeviceList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioDevice>(iSelf.GetAudioDevice(static_cast<int>(ioCall.Int(0))))); });
    method("IAudioDeviceList", "Function Equals( iValue : IAudioDeviceList) : boolean", [](TScriptCall& ioCall) {
        IAudioDeviceList& iSelf = *ScriptSelf<IAudioDeviceList>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.Equals(FromScript<IAudioDeviceList>(ioCall.Object(0)))) ? 1 : 0; });
    method("IAudioDeviceList", "Procedure DeleteByDeviceClass( iClass : string)", [](TScriptCall& ioCall) {
        IAudioDeviceList& iSelf = *ScriptSelf<IAudioDeviceList>(ioCall.fSelf); iSelf.DeleteByDeviceClass(ioCall.String(0)); });
    method("IPlaybackDevice", "Function GetCapabilities : TPlaybackDeviceCapabilities", [](TScriptCall& ioCall) {
        IPlaybackDevice& iSelf = *ScriptSelf<IPlaybackDevice>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetCapabilities()).Bits()); });
    method("IPlaybackDevice", "Function GetLocker : IUnknown", [](TScriptCall& ioCall) {
        IPlaybackDevice& iSelf = *ScriptSelf<IPlaybackDevice>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(iSelf.GetLocker()); });
    method("IPlaybackDevice", "Function BuildFileSource( iItem : IPlaylistItem; iFilename : string) : IAudioSource", [](TScriptCall& ioCall) {
        IPlaybackDevice& iSelf = *ScriptSelf<IPlaybackDevice>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioSource>(iSelf.BuildFileSource(FromScript<IPlaylistItem>(ioCall.Object(0)), ioCall.String(1)))); });
    method("IPlaybackDevice", "Function BuildFileDataSource( iItem : IPlaylistItem; iData : IFileData) : IAudioSource", [](TScriptCall& ioCall) {
        IPlaybackDevice& iSelf = *ScriptSelf<IPlaybackDevice>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioSource>(iSelf.BuildFileDataSource(FromScript<IPlaylistItem>(ioCall.Object(0)), FromScript<IFileData>(ioCall.Object(1))))); });
    method("IPlaybackDevice", "Function BuildNetworkStreamSource( iItem : IPlaylistItem; iURL : string; iDelay : TTimeValue; iTimeout : integer) : IAudioSource", [](TScriptCall& ioCall) {
        IPlaybackDevice& iSelf = *ScriptSelf<IPlaybackDevice>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioSource>(iSelf.BuildNetworkStreamSource(FromScript<IPlaylistItem>(ioCall.Object(0)), ioCall.String(1), ioCall.Float(2), static_cast<int>(ioCall.Int(3))))); });
    method("IPlaybackDevice", "Function BuildRecordDeviceSource( iItem : IPlaylistItem; iRecordDevice : IRecordDevice; iDelay : TTimeValue; iTimeout : integer) : IAudioSource", [](TScriptCall& ioCall) {
        IPlaybackDevice& iSelf = *ScriptSelf<IPlaybackDevice>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioSource>(iSelf.BuildRecordDeviceSource(FromScript<IPlaylistItem>(ioCall.Object(0)), FromScript<IRecordDevice>(ioCall.Object(1)), ioCall.Float(2), static_cast<int>(ioCall.Int(3))))); });
    method("IPlaybackDevice", "Function BuildSlaveSource( iItem : IPlaylistItem; iSlaves : array of IAudioSource; iDuration : TTimeValue) : IAudioSource", [](TScriptCall& ioCall) {
        IPlaybackDevice& iSelf = *ScriptSelf<IPlaybackDevice>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioSource>(iSelf.BuildSlaveSource(FromScript<IPlaylistItem>(ioCall.Object(0)), ScriptObjectList<IAudioSource>(ioCall.Object(1)), ioCall.Float(2)))); });
    method("IPlaybackDevice", "Function BuildMultiSource( iItem : IPlaylistItem; iItems : IMultiPlaylist; iRegions : TSetOfByte; iFailsafe : boolean) : IMultiAudioSource", [](TScriptCall& ioCall) {
        IPlaybackDevice& iSelf = *ScriptSelf<IPlaybackDevice>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IMultiAudioSource>(iSelf.BuildMultiSource(FromScript<IPlaylistItem>(ioCall.Object(0)), FromScript<IMultiPlaylist>(ioCall.Object(1)), ByteSetFromScript(ioCall.String(2)), ioCall.Bool(3)))); });
    method("IPlaybackDevice", "Function BuildMultiRegionSource( iItem : IPlaylistItem; iItems : IMultiPlaylist; iFailsafe : boolean) : IMultiAudioSource", [](TScriptCall& ioCall) {
        IPlaybackDevice& iSelf = *ScriptSelf<IPlaybackDevice>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IMultiAudioSource>(iSelf.BuildMultiRegionSource(FromScript<IPlaylistItem>(ioCall.Object(0)), FromScript<IMultiPlaylist>(ioCall.Object(1)), ioCall.Bool(2)))); });
    method("IPlaybackDevice", "Function IsMuted : boolean", [](TScriptCall& ioCall) {
        IPlaybackDevice& iSelf = *ScriptSelf<IPlaybackDevice>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsMuted()) ? 1 : 0; });
    method("IPlaybackDeviceList", "Function GetItem( iIndex : integer) : IPlaybackDevice", [](TScriptCall& ioCall) {
        IPlaybackDeviceList& iSelf = *ScriptSelf<IPlaybackDeviceList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaybackDevice>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IFileDataRecorder", "Function GetSamplerate : integer", [](TScriptCall& ioCall) {
        IFileDataRecorder& iSelf = *ScriptSelf<IFileDataRecorder>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetSamplerate()); });
    method("IFileDataRecorder", "Function GetChannelCount : integer", [](TScriptCall& ioCall) {
        IFileDataRecorder& iSelf = *ScriptSelf<IFileDataRecorder>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetChannelCount()); });
    method("IFileDataRecorder", "Function GetSampleFormat : TSampleFormat", [](TScriptCall& ioCall) {
        IFileDataRecorder& iSelf = *ScriptSelf<IFileDataRecorder>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetSampleFormat()); });
    method("IFileDataRecorder", "Function GetBytesWritten : int64", [](TScriptCall& ioCall) {
        IFileDataRecorder& iSelf = *ScriptSelf<IFileDataRecorder>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetBytesWritten()); });
    method("IFileDataRecorder", "Function GetDuration : TTimeValue", [](TScriptCall& ioCall) {
        IFileDataRecorder& iSelf = *ScriptSelf<IFileDataRecorder>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetDuration()); });
    method("IRecordDeviceList", "Function GetItem( iIndex : integer) : IRecordDevice", [](TScriptCall& ioCall) {
        IRecordDeviceList& iSelf = *ScriptSelf<IRecordDeviceList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IRecordDevice>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IAudioDeviceConfig", "Procedure AddNode( iDeviceType : TAudioDeviceType; iID : string; iDefaultID : string; iReadablePath : string; iFilterGUID : TGUID; iAutoAddRegions : boolean)", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); iSelf.AddNode(static_cast<TAudioDeviceType>(ioCall.Int(0)), ioCall.String(1), ioCall.String(2), ioCall.String(3), InterfaceOfGuid(ioCall.String(4)), ioCall.Bool(5)); });
    method("IAudioDeviceConfig", "Procedure DeleteNodesByPrefix( iDeviceType : TAudioDeviceType; iPrefix : string)", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); iSelf.DeleteNodesByPrefix(static_cast<TAudioDeviceType>(ioCall.Int(0)), ioCall.String(1)); });
    method("IAudioDeviceConfig", "Function GetNodeCount : integer", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetNodeCount()); });
    method("IAudioDeviceConfig", "Procedure GetNode( iIndex : integer; out oDeviceType : TAudioDeviceType; out oID : string; out oDefaultID : string; out oReadablePath : string; out oFilterGUID : TGUID)", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); const TDeviceConfigNode value = iSelf.GetNode(static_cast<int>(ioCall.Int(0))); ioCall.fArgs.at(1).fInt = static_cast<qint64>(value.DeviceType); ioCall.fArgs.at(2).fString = value.ID; ioCall.fArgs.at(3).fString = value.DefaultID; ioCall.fArgs.at(4).fString = value.ReadablePath; ioCall.fArgs.at(5).fString = ((value.FilterGUID) ? GuidOfInterface(*(value.FilterGUID)) : QString()); });
    method("IAudioDeviceConfig", "Function GetAssignment( iDeviceType : TAudioDeviceType) : IStrings", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetAssignment(static_cast<TAudioDeviceType>(ioCall.Int(0))))); });
    method("IAudioDeviceConfig", "Procedure SetAssignment( iDeviceType : TAudioDeviceType; iValue : IStrings)", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); iSelf.SetAssignment(static_cast<TAudioDeviceType>(ioCall.Int(0)), FromScript<IStrings>(ioCall.Object(1))); });
    method("IAudioDeviceConfig", "Procedure SetSingleAssignment( iDeviceType : TAudioDeviceType; iID : string; iDevice : string)", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); iSelf.SetSingleAssignment(static_cast<TAudioDeviceType>(ioCall.Int(0)), ioCall.String(1), ioCall.String(2)); });
    method("IAudioDeviceConfig", "Function GetDefaultDevice( iDeviceType : TAudioDeviceType) : IAudioDevice", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioDevice>(iSelf.GetDefaultDevice(static_cast<TAudioDeviceType>(ioCall.Int(0))))); });
    method("IAudioDeviceConfig", "Function GetNoAudioDevice( iDeviceType : TAudioDeviceType) : IAudioDevice", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioDevice>(iSelf.GetNoAudioDevice(static_cast<TAudioDeviceType>(ioCall.Int(0))))); });
    method("IAudioDeviceConfig", "Function GetNoAudioPlaybackDevice : IPlaybackDevice", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaybackDevice>(iSelf.GetNoAudioPlaybackDevice())); });
    method("IAudioDeviceConfig", "Function GetNoAudioRegionDevices : IPlaybackDeviceList", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaybackDeviceList>(iSelf.GetNoAudioRegionDevices())); });
    method("IAudioDeviceConfig", "Procedure UpdateDevices", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); iSelf.UpdateDevices(); });
    method("IAudioDeviceConfig", "Function GetAudioDevice( iDeviceType : TAudioDeviceType; iID : string) : IAudioDevice", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioDevice>(iSelf.GetAudioDevice(static_cast<TAudioDeviceType>(ioCall.Int(0)), ioCall.String(1)))); });
    method("IAudioDeviceConfig", "Function GetPlaybackDevice( iID : string) : IPlaybackDevice", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaybackDevice>(iSelf.GetPlaybackDevice(ioCall.String(0)))); });
    method("IAudioDeviceConfig", "Function GetRegionDevices( iID : string) : IPlaybackDeviceList", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaybackDeviceList>(iSelf.GetRegionDevices(ioCall.String(0)))); });
    method("IAudioDeviceConfig", "Function GetRecordDevice( iID : string) : IRecordDevice", [](TScriptCall& ioCall) {
        IAudioDeviceConfig& iSelf = *ScriptSelf<IAudioDeviceConfig>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IRecordDevice>(iSelf.GetRecordDevice(ioCall.String(0)))); });
    method("IAction", "Function GetCaption : string", [](TScriptCall& ioCall) {
        IAction& iSelf = *ScriptSelf<IAction>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetCaption(); });
    method("IAction", "Procedure Execute( iPlaylist : integer; iTimeOffset : integer)", [](TScriptCall& ioCall) {
        IAction& iSelf = *ScriptSelf<IAction>(ioCall.fSelf); iSelf.Execute(static_cast<qint32>(ioCall.Int(0)), static_cast<qint32>(ioCall.Int(1))); });
    method("IAction", "Procedure ExecuteAsync( iDefaultPlaylist : integer; iTimeOffset : integer)", [](TScriptCall& ioCall) {
        IAction& iSelf = *ScriptSelf<IAction>(ioCall.fSelf); iSelf.ExecuteAsync(static_cast<qint32>(ioCall.Int(0)), static_cast<qint32>(ioCall.Int(1))); });
    method("IAction", "Function GetTitle : string", [](TScriptCall& ioCall) {
        IAction& iSelf = *ScriptSelf<IAction>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetTitle(); });
    method("IAction", "Procedure SetTitle( iValue : string)", [](TScriptCall& ioCall) {
        IAction& iSelf = *ScriptSelf<IAction>(ioCall.fSelf); iSelf.SetTitle(ioCall.String(0)); });
    method("IAction", "Function GetTimeOffset : integer", [](TScriptCall& ioCall) {
        IAction& iSelf = *ScriptSelf<IAction>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetTimeOffset()); });
    method("IAction", "Procedure SetTimeOffset( iValue : integer)", [](TScriptCall& ioCall) {
        IAction& iSelf = *ScriptSelf<IAction>(ioCall.fSelf); iSelf.SetTimeOffset(static_cast<qint32>(ioCall.Int(0))); });
    method("IAction", "Function GetUseVariables : boolean", [](TScriptCall& ioCall) {
        IAction& iSelf = *ScriptSelf<IAction>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetUseVariables()) ? 1 : 0; });
    method("IAction", "Procedure SetUseVariables( iValue : boolean)", [](TScriptCall& ioCall) {
        IAction& iSelf = *ScriptSelf<IAction>(ioCall.fSelf); iSelf.SetUseVariables(ioCall.Bool(0)); });
    method("IAction", "Function GetPlaylist : integer", [](TScriptCall& ioCall) {
        IAction& iSelf = *ScriptSelf<IAction>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetPlaylist()); });
    method("IAction", "Procedure SetPlaylist( iValue : integer)", [](TScriptCall& ioCall) {
        IAction& iSelf = *ScriptSelf<IAction>(ioCall.fSelf); iSelf.SetPlaylist(static_cast<qint32>(ioCall.Int(0))); });
    method("IAction", "Function CloneAsAction : IAction", [](TScriptCall& ioCall) {
        IAction& iSelf = *ScriptSelf<IAction>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAction>(iSelf.CloneAsAction())); });
    method("IRemoteAction", "Function GetRemoteID : integer", [](TScriptCall& ioCall) {
        IRemoteAction& iSelf = *ScriptSelf<IRemoteAction>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetRemoteID()); });
    method("IRemoteAction", "Procedure SetRemoteID( iValue : integer)", [](TScriptCall& ioCall) {
        IRemoteAction& iSelf = *ScriptSelf<IRemoteAction>(ioCall.fSelf); iSelf.SetRemoteID(static_cast<qint32>(ioCall.Int(0))); });
    method("IActionList", "Function GetItem( iIndex : integer) : IAction", [](TScriptCall& ioCall) {
        IActionList& iSelf = *ScriptSelf<IActionList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAction>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IActionList", "Procedure Execute( iPlaylist : integer; iTimeOffset : integer)", [](TScriptCall& ioCall) {
        IActionList& iSelf = *ScriptSelf<IActionList>(ioCall.fSelf); iSelf.Execute(static_cast<qint32>(ioCall.Int(0)), static_cast<qint32>(ioCall.Int(1))); });
    method("IActionList", "Procedure ExecuteAsync( iDefaultPlaylist : integer; iTimeOffset : integer)", [](TScriptCall& ioCall) {
        IActionList& iSelf = *ScriptSelf<IActionList>(ioCall.fSelf); iSelf.ExecuteAsync(static_cast<qint32>(ioCall.Int(0)), static_cast<qint32>(ioCall.Int(1))); });
    method("IDatabaseAction", "Function GetDatabaseID : string", [](TScriptCall& ioCall) {
        IDatabaseAction& iSelf = *ScriptSelf<IDatabaseAction>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDatabaseID(); });
    method("IDatabaseAction", "Procedure SetDatabaseID( iValue : string)", [](TScriptCall& ioCall) {
        IDatabaseAction& iSelf = *ScriptSelf<IDatabaseAction>(ioCall.fSelf); iSelf.SetDatabaseID(ioCall.String(0)); });
    method("IDatabaseAction", "Function GetSubPlaylist : integer", [](TScriptCall& ioCall) {
        IDatabaseAction& iSelf = *ScriptSelf<IDatabaseAction>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetSubPlaylist()); });
    method("IDatabaseAction", "Procedure SetSubPlaylist( iValue : integer)", [](TScriptCall& ioCall) {
        IDatabaseAction& iSelf = *ScriptSelf<IDatabaseAction>(ioCall.fSelf); iSelf.SetSubPlaylist(static_cast<qint32>(ioCall.Int(0))); });
    method("IPlaylistItem", "Function GetTitle : string", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetTitle(); });
    method("IPlaylistItem", "Procedure SetTitle( iValue : string)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetTitle(ioCall.String(0)); });
    method("IPlaylistItem", "Function GetArtist : string", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetArtist(); });
    method("IPlaylistItem", "Procedure SetArtist( iValue : string)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetArtist(ioCall.String(0)); });
    method("IPlaylistItem", "Function GetComment : string", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetComment(); });
    method("IPlaylistItem", "Procedure SetComment( iValue : string)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetComment(ioCall.String(0)); });
    method("IPlaylistItem", "Function GetItemType : TPlaylistItemType", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetItemType()); });
    method("IPlaylistItem", "Procedure SetItemType( iValue : TPlaylistItemType)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetItemType(static_cast<TPlaylistItemType>(ioCall.Int(0))); });
    method("IPlaylistItem", "Function GetDuration : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetDuration()); });
    method("IPlaylistItem", "Procedure SetDuration( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetDuration(ioCall.Float(0)); });
    method("IPlaylistItem", "Function GetEffectivePlaybackDuration : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetEffectivePlaybackDuration()); });
    method("IPlaylistItem", "Function GetEffectivePlaybackEnd : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetEffectivePlaybackEnd()); });
    method("IPlaylistItem", "Function GetEffectiveDisplayDuration : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetEffectiveDisplayDuration()); });
    method("IPlaylistItem", "Function GetEffectiveDisplayEnd : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetEffectiveDisplayEnd()); });
    method("IPlaylistItem", "Function GetHearableDuration : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetHearableDuration()); });
    method("IPlaylistItem", "Function GetEndType : string", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetEndType(); });
    method("IPlaylistItem", "Procedure SetEndType( iValue : string)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetEndType(ioCall.String(0)); });
    method("IPlaylistItem", "Function GetColor : TColor", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetColor()); });
    method("IPlaylistItem", "Procedure SetColor( iValue : TColor)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetColor(static_cast<TColor>(ioCall.Int(0))); });
    method("IPlaylistItem", "Function GetDatabase : string", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDatabase(); });
    method("IPlaylistItem", "Procedure SetDatabase( iValue : string)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetDatabase(ioCall.String(0)); });
    method("IPlaylistItem", "Function GetDatabaseID : string", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDatabaseID(); });
    method("IPlaylistItem", "Procedure SetDatabaseID( iValue : string)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetDatabaseID(ioCall.String(0)); });
    method("IPlaylistItem", "Function GetExternalID : string", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetExternalID(); });
    method("IPlaylistItem", "Procedure SetExternalID( iValue : string)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetExternalID(ioCall.String(0)); });
    method("IPlaylistItem", "Function GetAttributes : IStrings", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetAttributes())); });
    method("IPlaylistItem", "Function GetCapabilities : TPlaylistItemCapabilities", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetCapabilities()).Bits()); });
    method("IPlaylistItem", "Function GetOptions : TPlaylistItemOptions", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetOptions()).Bits()); });
    method("IPlaylistItem", "Procedure SetOptions( iValue : TPlaylistItemOptions)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetOptions(TPlaylistItemOptions::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("IPlaylistItem", "Function GetCustomized : boolean", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetCustomized()) ? 1 : 0; });
    method("IPlaylistItem", "Procedure SetCustomized( iValue : boolean)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetCustomized(ioCall.Bool(0)); });
    method("IPlaylistItem", "Function GetTiming : TTiming", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetTiming()); });
    method("IPlaylistItem", "Procedure SetTiming( iValue : TTiming)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetTiming(static_cast<TTiming>(ioCall.Int(0))); });
    method("IPlaylistItem", "Function GetFixTime : TDateTime", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetFixTime()); });
    method("IPlaylistItem", "Procedure SetFixTime( iValue : TDateTime)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetFixTime(ioCall.Float(0)); });
    method("IPlaylistItem", "Function GetFixTimeFrame : integer", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetFixTimeFrame()); });
    method("IPlaylistItem", "Procedure SetFixTimeFrame( iValue : integer)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetFixTimeFrame(static_cast<qint32>(ioCall.Int(0))); });
    method("IPlaylistItem", "Function GetFilteredXML( iFilter : cardinal) : string", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetFilteredXML(static_cast<std::uint32_t>(ioCall.Int(0))); });
    method("IPlaylistItem", "Function ErrorCheck : string", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.ErrorCheck(); });
    method("IPlaylistItem", "Function ConsistencyCheck : IStrings", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.ConsistencyCheck())); });
    method("IPlaylistItem", "Function GetVolumeEnvelope : IEnvelope", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IEnvelope>(iSelf.GetVolumeEnvelope())); });
    method("IPlaylistItem", "Function GetIconFilename : string", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetIconFilename(); });
    method("IPlaylistItem", "Procedure SetIconFilename( iValue : string)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetIconFilename(ioCall.String(0)); });
    method("IPlaylistItem", "Function GetIconData : IInlineData", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IInlineData>(iSelf.GetIconData())); });
    method("IPlaylistItem", "Function GetSummary : string", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetSummary(); });
    method("IPlaylistItem", "Function IsPlayable : boolean", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsPlayable()) ? 1 : 0; });
    method("IPlaylistItem", "Function IsCueable : boolean", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsCueable()) ? 1 : 0; });
    method("IPlaylistItem", "Function IsFile : boolean", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsFile()) ? 1 : 0; });
    method("IPlaylistItem", "Function AsFile : IFilePlaylistItem", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IFilePlaylistItem>(iSelf.AsFile())); });
    method("IPlaylistItem", "Function GetRegions( iDefault : byte) : TSetOfByte", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = ByteSetToScript(iSelf.GetRegions(static_cast<std::uint8_t>(ioCall.Int(0)))); });
    method("IPlaylistItem", "Function GetStartActions : IActionList", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IActionList>(iSelf.GetStartActions())); });
    method("IPlaylistItem", "Function GetStopActions : IActionList", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IActionList>(iSelf.GetStopActions())); });
    method("IPlaylistItem", "Function GetFadeDuration : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetFadeDuration()); });
    method("IPlaylistItem", "Procedure SetFadeDuration( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetFadeDuration(ioCall.Float(0)); });
    method("IPlaylistItem", "Function GetAmplification : double", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetAmplification()); });
    method("IPlaylistItem", "Procedure SetAmplification( iValue : double)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetAmplification(ioCall.Float(0)); });
    method("IPlaylistItem", "Function BuildSource( iDevice : IPlaybackDevice; iRegionDevices : IPlaybackDeviceList) : IAudioSource", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioSource>(iSelf.BuildSource(FromScript<IPlaybackDevice>(ioCall.Object(0)), FromScript<IPlaybackDeviceList>(ioCall.Object(1))))); });
    method("IPlaylistItem", "Function GetCuePosition( iType : TCuePositionType) : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetCuePosition(static_cast<TCuePositionType>(ioCall.Int(0)))); });
    method("IPlaylistItem", "Procedure SetCuePosition( iType : TCuePositionType; iValue : TTimeValue)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetCuePosition(static_cast<TCuePositionType>(ioCall.Int(0)), ioCall.Float(1)); });
    method("IPlaylistItem", "Function GetCueData : ICueData", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICueData>(iSelf.GetCueData())); });
    method("IPlaylistItem", "Function GetPitch : double", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetPitch()); });
    method("IPlaylistItem", "Procedure SetPitch( iValue : double)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetPitch(ioCall.Float(0)); });
    method("IPlaylistItem", "Function GetTempo : double", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetTempo()); });
    method("IPlaylistItem", "Procedure SetTempo( iValue : double)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetTempo(ioCall.Float(0)); });
    method("IPlaylistItem", "Procedure SetVolumeEnvelope( iValue : IEnvelope)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.SetVolumeEnvelope(FromScript<IEnvelope>(ioCall.Object(0))); });
    method("IPlaylistItem", "Function GetFadeEnd : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetFadeEnd()); });
    method("IPlaylistItem", "Procedure AutoSearchPosition( iType : TCuePositionType)", [](TScriptCall& ioCall) {
        IPlaylistItem& iSelf = *ScriptSelf<IPlaylistItem>(ioCall.fSelf); iSelf.AutoSearchPosition(static_cast<TCuePositionType>(ioCall.Int(0))); });
    method("IFilePlaylistItem", "Function GetFilename : string", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetFilename(); });
    method("IFilePlaylistItem", "Procedure SetFilename( iValue : string)", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); iSelf.SetFilename(ioCall.String(0)); });
    method("IFilePlaylistItem", "Function GetBackupFilename : string", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetBackupFilename(); });
    method("IFilePlaylistItem", "Procedure SetBackupFilename( iValue : string)", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); iSelf.SetBackupFilename(ioCall.String(0)); });
    method("IFilePlaylistItem", "Function GetRAMFileData : IFileData", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IFileData>(iSelf.GetRAMFileData())); });
    method("IFilePlaylistItem", "Procedure SetRAMFileData( iValue : IFileData)", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); iSelf.SetRAMFileData(FromScript<IFileData>(ioCall.Object(0))); });
    method("IFilePlaylistItem", "Function GetFileTagData( iTag : string) : string", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetFileTagData(ioCall.String(0)); });
    method("IFilePlaylistItem", "Function LoadKMD : boolean", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.LoadKMD()) ? 1 : 0; });
    method("IFilePlaylistItem", "Procedure SaveKMD", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); iSelf.SaveKMD(); });
    method("IFilePlaylistItem", "Function UpdateTilde : TCuePositionTypes", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.UpdateTilde()).Bits()); });
    method("IFilePlaylistItem", "Function GetFileTypeHandler : IFileTypeHandler", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IFileTypeHandler>(iSelf.GetFileTypeHandler())); });
    method("IFilePlaylistItem", "Procedure ReleaseFileTypeHandler", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); iSelf.ReleaseFileTypeHandler(); });
    method("IFilePlaylistItem", "Function CreateFileData : IFileData", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IFileData>(iSelf.CreateFileData())); });
    method("IFilePlaylistItem", "Function GetFileDate( var oDate : TDateTime) : boolean", [](TScriptCall& ioCall) {
        IFilePlaylistItem& iSelf = *ScriptSelf<IFilePlaylistItem>(ioCall.fSelf); auto v0 = ioCall.Float(0); ioCall.fResult.fInt = (iSelf.GetFileDate(v0)) ? 1 : 0; ioCall.fArgs.at(0).fFloat = static_cast<double>(v0); });
    method("IFileTypeHandler", "Procedure SetItem( iItem : IFilePlaylistItem)", [](TScriptCall& ioCall) {
        IFileTypeHandler& iSelf = *ScriptSelf<IFileTypeHandler>(ioCall.fSelf); iSelf.SetItem(FromScript<IFilePlaylistItem>(ioCall.Object(0))); });
    method("IFileTypeHandler", "Function GetCapabilities : TFileTypeHandlerCapabilities", [](TScriptCall& ioCall) {
        IFileTypeHandler& iSelf = *ScriptSelf<IFileTypeHandler>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetCapabilities()).Bits()); });
    method("IFileTypeHandler", "Function GetTagData( iTagName : string) : string", [](TScriptCall& ioCall) {
        IFileTypeHandler& iSelf = *ScriptSelf<IFileTypeHandler>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetTagData(ioCall.String(0)); });
    method("IFileTypeHandler", "Procedure ReadDuration", [](TScriptCall& ioCall) {
        IFileTypeHandler& iSelf = *ScriptSelf<IFileTypeHandler>(ioCall.fSelf); iSelf.ReadDuration(); });
    method("IFileTypeHandler", "Function ReadTags : boolean", [](TScriptCall& ioCall) {
        IFileTypeHandler& iSelf = *ScriptSelf<IFileTypeHandler>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.ReadTags()) ? 1 : 0; });
    method("IFileTypeHandler", "Procedure WriteTags", [](TScriptCall& ioCall) {
        IFileTypeHandler& iSelf = *ScriptSelf<IFileTypeHandler>(ioCall.fSelf); iSelf.WriteTags(); });
    method("IFileTypeHandler", "Procedure ReadNativeTagsEx( var oCueMarkersFound : boolean; var oAmplificationFound : boolean)", [](TScriptCall& ioCall) {
        IFileTypeHandler& iSelf = *ScriptSelf<IFileTypeHandler>(ioCall.fSelf); auto v0 = ioCall.Bool(0); auto v1 = ioCall.Bool(1); iSelf.ReadNativeTagsEx(v0, v1); ioCall.fArgs.at(0).fInt = (v0) ? 1 : 0; ioCall.fArgs.at(1).fInt = (v1) ? 1 : 0; });
    method("IFileTypeHandlerClass", "Function SupportsItem( iItem : IFilePlaylistItem) : integer", [](TScriptCall& ioCall) {
        IFileTypeHandlerClass& iSelf = *ScriptSelf<IFileTypeHandlerClass>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.SupportsItem(FromScript<IFilePlaylistItem>(ioCall.Object(0)))); });
    method("IStreamPlaylistItem", "Function GetURL : string", [](TScriptCall& ioCall) {
        IStreamPlaylistItem& iSelf = *ScriptSelf<IStreamPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetURL(); });
    method("IStreamPlaylistItem", "Procedure SetURL( iValue : string)", [](TScriptCall& ioCall) {
        IStreamPlaylistItem& iSelf = *ScriptSelf<IStreamPlaylistItem>(ioCall.fSelf); iSelf.SetURL(ioCall.String(0)); });
    method("IStreamPlaylistItem", "Function GetTimeout : integer", [](TScriptCall& ioCall) {
        IStreamPlaylistItem& iSelf = *ScriptSelf<IStreamPlaylistItem>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetTimeout()); });
    method("IStreamPlaylistItem", "Procedure SetTimeout( iValue : integer)", [](TScriptCall& ioCall) {
        IStreamPlaylistItem& iSelf = *ScriptSelf<IStreamPlaylistItem>(ioCall.fSelf); iSelf.SetTimeout(static_cast<qint32>(ioCall.Int(0))); });
    method("IContainerLikePlaylistItem", "Function GetPlaylist : IPlaylist", [](TScriptCall& ioCall) {
        IContainerLikePlaylistItem& iSelf = *ScriptSelf<IContainerLikePlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylist>(iSelf.GetPlaylist())); });
    method("IContainerPlaylistItem", "Function GetInnerFadeDuration : TTimeValue", [](TScriptCall& ioCall) {
        IContainerPlaylistItem& iSelf = *ScriptSelf<IContainerPlaylistItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetInnerFadeDuration()); });
    method("IContainerPlaylistItem", "Procedure SetInnerFadeDuration( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        IContainerPlaylistItem& iSelf = *ScriptSelf<IContainerPlaylistItem>(ioCall.fSelf); iSelf.SetInnerFadeDuration(ioCall.Float(0)); });
    method("IRegionContainerPlaylistItem", "Function HasContent( iRegion : byte) : boolean", [](TScriptCall& ioCall) {
        IRegionContainerPlaylistItem& iSelf = *ScriptSelf<IRegionContainerPlaylistItem>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.HasContent(static_cast<std::uint8_t>(ioCall.Int(0)))) ? 1 : 0; });
    method("IRegionContainerPlaylistItem", "Function GetContent( iRegion : byte) : IPlaylist", [](TScriptCall& ioCall) {
        IRegionContainerPlaylistItem& iSelf = *ScriptSelf<IRegionContainerPlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylist>(iSelf.GetContent(static_cast<std::uint8_t>(ioCall.Int(0))))); });
    method("IRegionContainerPlaylistItem", "Function GetAutoFillMethod : TAutoFillMethod", [](TScriptCall& ioCall) {
        IRegionContainerPlaylistItem& iSelf = *ScriptSelf<IRegionContainerPlaylistItem>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetAutoFillMethod()); });
    method("IRegionContainerPlaylistItem", "Procedure SetAutoFillMethod( iValue : TAutoFillMethod)", [](TScriptCall& ioCall) {
        IRegionContainerPlaylistItem& iSelf = *ScriptSelf<IRegionContainerPlaylistItem>(ioCall.fSelf); iSelf.SetAutoFillMethod(static_cast<TAutoFillMethod>(ioCall.Int(0))); });
    method("IRegionContainerPlaylistItem", "Function GetFiller : IPlaylistItem", [](TScriptCall& ioCall) {
        IRegionContainerPlaylistItem& iSelf = *ScriptSelf<IRegionContainerPlaylistItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylistItem>(iSelf.GetFiller())); });
    method("IRegionContainerPlaylistItem", "Procedure SetFiller( iValue : IPlaylistItem)", [](TScriptCall& ioCall) {
        IRegionContainerPlaylistItem& iSelf = *ScriptSelf<IRegionContainerPlaylistItem>(ioCall.fSelf); iSelf.SetFiller(FromScript<IPlaylistItem>(ioCall.Object(0))); });
    method("ICommandPlaylistItem", "Function GetCommand : string", [](TScriptCall& ioCall) {
        ICommandPlaylistItem& iSelf = *ScriptSelf<ICommandPlaylistItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetCommand(); });
    method("ICommandPlaylistItem", "Procedure SetCommand( iValue : string)", [](TScriptCall& ioCall) {
        ICommandPlaylistItem& iSelf = *ScriptSelf<ICommandPlaylistItem>(ioCall.fSelf); iSelf.SetCommand(ioCall.String(0)); });
    method("IPersistentPlaylistItemMetadata", "Function GetUniqueID : string", [](TScriptCall& ioCall) {
        IPersistentPlaylistItemMetadata& iSelf = *ScriptSelf<IPersistentPlaylistItemMetadata>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetUniqueID(); });
    method("IPersistentPlaylistItemMetadata", "Procedure SetUniqueID( iValue : string)", [](TScriptCall& ioCall) {
        IPersistentPlaylistItemMetadata& iSelf = *ScriptSelf<IPersistentPlaylistItemMetadata>(ioCall.fSelf); iSelf.SetUniqueID(ioCall.String(0)); });
    method("IPersistentPlaylistItemMetadata", "Function GetState : TPlaylistItemState", [](TScriptCall& ioCall) {
        IPersistentPlaylistItemMetadata& iSelf = *ScriptSelf<IPersistentPlaylistItemMetadata>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetState()); });
    method("IPersistentPlaylistItemMetadata", "Procedure SetState( iValue : TPlaylistItemState)", [](TScriptCall& ioCall) {
        IPersistentPlaylistItemMetadata& iSelf = *ScriptSelf<IPersistentPlaylistItemMetadata>(ioCall.fSelf); iSelf.SetState(static_cast<TPlaylistItemState>(ioCall.Int(0))); });
    method("IPersistentPlaylistItemMetadata", "Function GetFlags : TPlaylistItemFlags", [](TScriptCall& ioCall) {
        IPersistentPlaylistItemMetadata& iSelf = *ScriptSelf<IPersistentPlaylistItemMetadata>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetFlags()).Bits()); });
    method("IPersistentPlaylistItemMetadata", "Procedure SetFlags( iValue : TPlaylistItemFlags)", [](TScriptCall& ioCall) {
        IPersistentPlaylistItemMetadata& iSelf = *ScriptSelf<IPersistentPlaylistItemMetadata>(ioCall.fSelf); iSelf.SetFlags(TPlaylistItemFlags::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("IPlaylistItemMetadata", "Function GetOffset : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylistItemMetadata& iSelf = *ScriptSelf<IPlaylistItemMetadata>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetOffset()); });
    method("IPlaylistItemMetadata", "Procedure SetOffset( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        IPlaylistItemMetadata& iSelf = *ScriptSelf<IPlaylistItemMetadata>(ioCall.fSelf); iSelf.SetOffset(ioCall.Float(0)); });
    method("IPlaylistItemMetadata", "Function GetStatusFlags : TPlaylistItemStatusFlags", [](TScriptCall& ioCall) {
        IPlaylistItemMetadata& iSelf = *ScriptSelf<IPlaylistItemMetadata>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetStatusFlags()).Bits()); });
    method("IPlaylistItemMetadata", "Procedure SetStatusFlags( iValue : TPlaylistItemStatusFlags)", [](TScriptCall& ioCall) {
        IPlaylistItemMetadata& iSelf = *ScriptSelf<IPlaylistItemMetadata>(ioCall.fSelf); iSelf.SetStatusFlags(TPlaylistItemStatusFlags::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("IPlaylistItemMetadata", "Function GetStartTime( iType : TStartTimeType) : TDateTime", [](TScriptCall& ioCall) {
        IPlaylistItemMetadata& iSelf = *ScriptSelf<IPlaylistItemMetadata>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetStartTime(static_cast<TStartTimeType>(ioCall.Int(0)))); });
    method("IPlaylistItemMetadata", "Procedure SetStartTime( iType : TStartTimeType; iValue : TDateTime)", [](TScriptCall& ioCall) {
        IPlaylistItemMetadata& iSelf = *ScriptSelf<IPlaylistItemMetadata>(ioCall.fSelf); iSelf.SetStartTime(static_cast<TStartTimeType>(ioCall.Int(0)), ioCall.Float(1)); });
    method("IPlaylistItemMetadata", "Function GetCalculatedDuration( iType : TCalculatedDurationType) : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylistItemMetadata& iSelf = *ScriptSelf<IPlaylistItemMetadata>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetCalculatedDuration(static_cast<TCalculatedDurationType>(ioCall.Int(0)))); });
    method("IPlaylistItemMetadata", "Procedure SetCalculatedDuration( iType : TCalculatedDurationType; iValue : TTimeValue)", [](TScriptCall& ioCall) {
        IPlaylistItemMetadata& iSelf = *ScriptSelf<IPlaylistItemMetadata>(ioCall.fSelf); iSelf.SetCalculatedDuration(static_cast<TCalculatedDurationType>(ioCall.Int(0)), ioCall.Float(1)); });
    method("IPlaylist", "Function GetItem( iIndex : integer) : IPlaylistItem", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylistItem>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IPlaylist", "Function GetMetadata( iIndex : integer) : IPlaylistItemMetadata", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylistItemMetadata>(iSelf.GetMetadata(static_cast<int>(ioCall.Int(0))))); });
    method("IPlaylist", "Function GetMetadataOfItem( iItem : IPlaylistItem) : IPlaylistItemMetadata", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylistItemMetadata>(iSelf.GetMetadataOfItem(FromScript<IPlaylistItem>(ioCall.Object(0))))); });
    method("IPlaylist", "Function GetHistoryCount : integer", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetHistoryCount()); });
    method("IPlaylist", "Function GetDuration : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetDuration()); });
    method("IPlaylist", "Function GetEffectiveDuration : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetEffectiveDuration()); });
    method("IPlaylist", "Function GetActiveDuration : TTimeValue", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetActiveDuration()); });
    method("IPlaylist", "Function InsertFile( iIndex : integer; iFilename : string; iTasks : TFileImportTasks) : integer", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.InsertFile(static_cast<int>(ioCall.Int(0)), ioCall.String(1), TFileImportTasks::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(2)))))); });
    method("IPlaylist", "Function InsertDirectory( iIndex : integer; iDirectory : string; iTasks : TFileImportTasks) : integer", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.InsertDirectory(static_cast<int>(ioCall.Int(0)), ioCall.String(1), TFileImportTasks::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(2)))))); });
    method("IPlaylist", "Function InsertFiles( iIndex : integer; iFiles : IStrings; iTasks : TFileImportTasks) : integer", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.InsertFiles(static_cast<int>(ioCall.Int(0)), FromScript<IStrings>(ioCall.Object(1)), TFileImportTasks::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(2)))))); });
    method("IPlaylist", "Function InsertFilesEx( iIndex : integer; iFiles : IStrings; iTasks : TFileImportTasks; iProgressIndicator : IProgressIndicator) : integer", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.InsertFilesEx(static_cast<int>(ioCall.Int(0)), FromScript<IStrings>(ioCall.Object(1)), TFileImportTasks::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(2)))), FromScript<IProgressIndicator>(ioCall.Object(3)))); });
    method("IPlaylist", "Function ErrorCheck( iMessages : IStrings; iProgressIndicator : IProgressIndicator) : integer", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.ErrorCheck(FromScript<IStrings>(ioCall.Object(0)), FromScript<IProgressIndicator>(ioCall.Object(1)))); });
    method("IPlaylist", "Procedure SkipToTime( iTime : TDateTime)", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); iSelf.SkipToTime(ioCall.Float(0)); });
    method("IPlaylist", "Function GetNext( iItem : IPlaylistItem) : IPlaylistItem", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylistItem>(iSelf.GetNext(FromScript<IPlaylistItem>(ioCall.Object(0))))); });
    method("IPlaylist", "Function GetStartTime( iIndex : integer; iType : TStartTimeType) : TDateTime", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetStartTime(static_cast<int>(ioCall.Int(0)), static_cast<TStartTimeType>(ioCall.Int(1)))); });
    method("IPlaylist", "Function GetBaseTime : TDateTime", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetBaseTime()); });
    method("IPlaylist", "Procedure SetBaseTime( iValue : TDateTime)", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); iSelf.SetBaseTime(ioCall.Float(0)); });
    method("IPlaylist", "Function GetBacktimingBaseTime : TDateTime", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetBacktimingBaseTime()); });
    method("IPlaylist", "Function GetEndTime : TDateTime", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetEndTime()); });
    method("IPlaylist", "Function GetErrorCount : integer", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetErrorCount()); });
    method("IPlaylist", "Function GetUnderrunCount : integer", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetUnderrunCount()); });
    method("IPlaylist", "Function GetTitle : string", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetTitle(); });
    method("IPlaylist", "Procedure SetTitle( iValue : string)", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); iSelf.SetTitle(ioCall.String(0)); });
    method("IPlaylist", "Function GetTag : integer", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetTag()); });
    method("IPlaylist", "Procedure SetTag( iValue : integer)", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); iSelf.SetTag(static_cast<qint32>(ioCall.Int(0))); });
    method("IPlaylist", "Function GetRemainingCount : integer", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetRemainingCount()); });
    method("IPlaylist", "Function GetRegions( iDefault : byte) : TSetOfByte", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); ioCall.fResult.fString = ByteSetToScript(iSelf.GetRegions(static_cast<std::uint8_t>(ioCall.Int(0)))); });
    method("IPlaylist", "Procedure LoadFromFileWithFilter( iFilename : string; iFilter : string)", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); iSelf.LoadFromFileWithFilter(ioCall.String(0), ioCall.String(1)); });
    method("IPlaylist", "Procedure LoadFromFileEx( iFilename : string; iFilter : string; iReferenceDatabase : IDatabase; iProgressIndicator : IProgressIndicator)", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); iSelf.LoadFromFileEx(ioCall.String(0), ioCall.String(1), FromScript<IDatabase>(ioCall.Object(2)), FromScript<IProgressIndicator>(ioCall.Object(3))); });
    method("IPlaylist", "Procedure SaveToFileWithFilter( iFilename : string; iFilter : string)", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); iSelf.SaveToFileWithFilter(ioCall.String(0), ioCall.String(1)); });
    method("IPlaylist", "Procedure BalanceFixTimes", [](TScriptCall& ioCall) {
        IPlaylist& iSelf = *ScriptSelf<IPlaylist>(ioCall.fSelf); iSelf.BalanceFixTimes(); });
    method("IMultiPlaylistItemMetadata", "Function GetLevel : integer", [](TScriptCall& ioCall) {
        IMultiPlaylistItemMetadata& iSelf = *ScriptSelf<IMultiPlaylistItemMetadata>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetLevel()); });
    method("IMultiPlaylistItemMetadata", "Procedure SetLevel( iValue : integer)", [](TScriptCall& ioCall) {
        IMultiPlaylistItemMetadata& iSelf = *ScriptSelf<IMultiPlaylistItemMetadata>(ioCall.fSelf); iSelf.SetLevel(static_cast<qint32>(ioCall.Int(0))); });
    method("IMultiPlaylistItemMetadata", "Function GetRegion : integer", [](TScriptCall& ioCall) {
        IMultiPlaylistItemMetadata& iSelf = *ScriptSelf<IMultiPlaylistItemMetadata>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetRegion()); });
    method("IMultiPlaylistItemMetadata", "Procedure SetRegion( iValue : integer)", [](TScriptCall& ioCall) {
        IMultiPlaylistItemMetadata& iSelf = *ScriptSelf<IMultiPlaylistItemMetadata>(ioCall.fSelf); iSelf.SetRegion(static_cast<qint32>(ioCall.Int(0))); });
    method("IMultiPlaylistItemMetadata", "Function GetExpanded : boolean", [](TScriptCall& ioCall) {
        IMultiPlaylistItemMetadata& iSelf = *ScriptSelf<IMultiPlaylistItemMetadata>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetExpanded()) ? 1 : 0; });
    method("IMultiPlaylistItemMetadata", "Procedure SetExpanded( iValue : boolean)", [](TScriptCall& ioCall) {
        IMultiPlaylistItemMetadata& iSelf = *ScriptSelf<IMultiPlaylistItemMetadata>(ioCall.fSelf); iSelf.SetExpanded(ioCall.Bool(0)); });
    method("IMultiPlaylistItemMetadata", "Function GetOffset : TTimeValue", [](TScriptCall& ioCall) {
        IMultiPlaylistItemMetadata& iSelf = *ScriptSelf<IMultiPlaylistItemMetadata>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetOffset()); });
    method("IMultiPlaylistItemMetadata", "Procedure SetOffset( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        IMultiPlaylistItemMetadata& iSelf = *ScriptSelf<IMultiPlaylistItemMetadata>(ioCall.fSelf); iSelf.SetOffset(ioCall.Float(0)); });
    method("IMultiPlaylist", "Function GetItem( iIndex : integer) : IPlaylistItem", [](TScriptCall& ioCall) {
        IMultiPlaylist& iSelf = *ScriptSelf<IMultiPlaylist>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylistItem>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IMultiPlaylist", "Function GetMetadata( iIndex : integer) : IMultiPlaylistItemMetadata", [](TScriptCall& ioCall) {
        IMultiPlaylist& iSelf = *ScriptSelf<IMultiPlaylist>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IMultiPlaylistItemMetadata>(iSelf.GetMetadata(static_cast<int>(ioCall.Int(0))))); });
    method("IMultiPlaylist", "Function GetDuration : TTimeValue", [](TScriptCall& ioCall) {
        IMultiPlaylist& iSelf = *ScriptSelf<IMultiPlaylist>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetDuration()); });
    method("IMultiPlaylist", "Function GetRegions : TSetOfByte", [](TScriptCall& ioCall) {
        IMultiPlaylist& iSelf = *ScriptSelf<IMultiPlaylist>(ioCall.fSelf); ioCall.fResult.fString = ByteSetToScript(iSelf.GetRegions()); });
    method("IMultiPlaylist", "Procedure AddItem( iItem : IPlaylistItem; iOffset : TTimeValue; iExpand : boolean; iRegion : byte; iLevel : integer; iBlacklist : IPlaylist)", [](TScriptCall& ioCall) {
        IMultiPlaylist& iSelf = *ScriptSelf<IMultiPlaylist>(ioCall.fSelf); iSelf.AddItem(FromScript<IPlaylistItem>(ioCall.Object(0)), ioCall.Float(1), ioCall.Bool(2), static_cast<std::uint8_t>(ioCall.Int(3)), static_cast<qint32>(ioCall.Int(4)), FromScript<IPlaylist>(ioCall.Object(5))); });
    method("IMultiPlaylist", "Procedure AddPlaylist( iList : IPlaylist; iOffset : TTimeValue; iExpand : boolean; iRegion : byte; iLevel : integer; iExtraOffset : TTimeValue; iBlacklist : IPlaylist)", [](TScriptCall& ioCall) {
        IMultiPlaylist& iSelf = *ScriptSelf<IMultiPlaylist>(ioCall.fSelf); iSelf.AddPlaylist(FromScript<IPlaylist>(ioCall.Object(0)), ioCall.Float(1), ioCall.Bool(2), static_cast<std::uint8_t>(ioCall.Int(3)), static_cast<qint32>(ioCall.Int(4)), ioCall.Float(5), FromScript<IPlaylist>(ioCall.Object(6))); });
    method("IMultiPlaylist", "Function CreateCueSheet( iFilename : string; iMinCueIn : TTimeValue; iRegions : TSetOfByte; iItemTypes : TPlaylistItemTypes) : IStrings", [](TScriptCall& ioCall) {
        IMultiPlaylist& iSelf = *ScriptSelf<IMultiPlaylist>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.CreateCueSheet(ioCall.String(0), ioCall.Float(1), ByteSetFromScript(ioCall.String(2)), TPlaylistItemTypes::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(3))))))); });
    method("ISourceControl", "Function GetItem : IPlaylistItem", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylistItem>(iSelf.GetItem())); });
    method("ISourceControl", "Function GetSource : IAudioSource", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioSource>(iSelf.GetSource())); });
    method("ISourceControl", "Function IsCueable : boolean", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsCueable()) ? 1 : 0; });
    method("ISourceControl", "Function IsPlaying : boolean", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsPlaying()) ? 1 : 0; });
    method("ISourceControl", "Function GetDuration : TTimeValue", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetDuration()); });
    method("ISourceControl", "Function GetPosition : TTimeValue", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetPosition()); });
    method("ISourceControl", "Procedure SetPosition( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); iSelf.SetPosition(ioCall.Float(0)); });
    method("ISourceControl", "Function GetState : TSourceControlState", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetState()); });
    method("ISourceControl", "Function GetOptions : TSourceControlOptions", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetOptions()).Bits()); });
    method("ISourceControl", "Procedure SetOptions( iValue : TSourceControlOptions)", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); iSelf.SetOptions(TSourceControlOptions::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("ISourceControl", "Function GetStartTime : TDateTime", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetStartTime()); });
    method("ISourceControl", "Function GetStartPosition : TTimeValue", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetStartPosition()); });
    method("ISourceControl", "Function GetStartTickCount : int64", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetStartTickCount()); });
    method("ISourceControl", "Function GetVolume : single", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetVolume()); });
    method("ISourceControl", "Procedure SetVolume( iValue : single)", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); iSelf.SetVolume(static_cast<float>(ioCall.Float(0))); });
    method("ISourceControl", "Function GetEOFWarning : TTimeValue", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetEOFWarning()); });
    method("ISourceControl", "Procedure SetEOFWarning( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); iSelf.SetEOFWarning(ioCall.Float(0)); });
    method("ISourceControl", "Function GetFadeDuration : TTimeValue", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetFadeDuration()); });
    method("ISourceControl", "Procedure SetFadeDuration( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); iSelf.SetFadeDuration(ioCall.Float(0)); });
    method("ISourceControl", "Function GetPlaybackDuration : TTimeValue", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetPlaybackDuration()); });
    method("ISourceControl", "Function IsAfterStartNext : boolean", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsAfterStartNext()) ? 1 : 0; });
    method("ISourceControl", "Procedure Play", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); iSelf.Play(); });
    method("ISourceControl", "Procedure Pause", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); iSelf.Pause(); });
    method("ISourceControl", "Procedure Stop", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); iSelf.Stop(); });
    method("ISourceControl", "Procedure FadeOut", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); iSelf.FadeOut(); });
    method("ISourceControl", "Procedure EndMon( iDuration : TTimeValue)", [](TScriptCall& ioCall) {
        ISourceControl& iSelf = *ScriptSelf<ISourceControl>(ioCall.fSelf); iSelf.EndMon(ioCall.Float(0)); });
    method("IPlayerControl", "Function GetState : TPlayerState", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetState()); });
    method("IPlayerControl", "Function GetItem : IPlaylistItem", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylistItem>(iSelf.GetItem())); });
    method("IPlayerControl", "Function GetCaption : string", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetCaption(); });
    method("IPlayerControl", "Procedure SetCaption( iValue : string)", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.SetCaption(ioCall.String(0)); });
    method("IPlayerControl", "Function GetColor : TColor", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetColor()); });
    method("IPlayerControl", "Procedure SetColor( iValue : TColor)", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.SetColor(static_cast<TColor>(ioCall.Int(0))); });
    method("IPlayerControl", "Function GetPFL : boolean", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetPFL()) ? 1 : 0; });
    method("IPlayerControl", "Procedure SetPFL( iValue : boolean)", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.SetPFL(ioCall.Bool(0)); });
    method("IPlayerControl", "Function GetPosition : TTimeValue", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetPosition()); });
    method("IPlayerControl", "Function GetIsNext : boolean", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetIsNext()) ? 1 : 0; });
    method("IPlayerControl", "Procedure SetIsNext( iValue : boolean)", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.SetIsNext(ioCall.Bool(0)); });
    method("IPlayerControl", "Function GetAutoFadeOut : boolean", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetAutoFadeOut()) ? 1 : 0; });
    method("IPlayerControl", "Procedure SetAutoFadeOut( iValue : boolean)", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.SetAutoFadeOut(ioCall.Bool(0)); });
    method("IPlayerControl", "Function GetHookMode : boolean", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetHookMode()) ? 1 : 0; });
    method("IPlayerControl", "Function GetIndex : integer", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetIndex()); });
    method("IPlayerControl", "Function GetPlaybackControlIndex : integer", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetPlaybackControlIndex()); });
    method("IPlayerControl", "Function GetCommandID : string", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetCommandID(); });
    method("IPlayerControl", "Function GetDeviceConfigID : string", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDeviceConfigID(); });
    method("IPlayerControl", "Function GetSource : IAudioSource", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioSource>(iSelf.GetSource())); });
    method("IPlayerControl", "Function GetOnAirSourceControl : ISourceControl", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISourceControl>(iSelf.GetOnAirSourceControl())); });
    method("IPlayerControl", "Function GetPFLSourceControl : ISourceControl", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISourceControl>(iSelf.GetPFLSourceControl())); });
    method("IPlayerControl", "Function GetPFLSource : IAudioSource", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioSource>(iSelf.GetPFLSource())); });
    method("IPlayerControl", "Function GetEOFWarning : TTimeValue", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetEOFWarning()); });
    method("IPlayerControl", "Procedure SetEOFWarning( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.SetEOFWarning(ioCall.Float(0)); });
    method("IPlayerControl", "Function GetFadeDuration : TTimeValue", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetFadeDuration()); });
    method("IPlayerControl", "Procedure SetFadeDuration( iValue : TTimeValue)", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.SetFadeDuration(ioCall.Float(0)); });
    method("IPlayerControl", "Function GetVolume : single", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetVolume()); });
    method("IPlayerControl", "Procedure SetVolume( iValue : single)", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.SetVolume(static_cast<float>(ioCall.Float(0))); });
    method("IPlayerControl", "Function GetOptions : TPlayerControlOptions", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetOptions()).Bits()); });
    method("IPlayerControl", "Procedure SetOptions( iValue : TPlayerControlOptions)", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.SetOptions(TPlayerControlOptions::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("IPlayerControl", "Function IsActive : boolean", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsActive()) ? 1 : 0; });
    method("IPlayerControl", "Function IsAfterStartNext : boolean", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsAfterStartNext()) ? 1 : 0; });
    method("IPlayerControl", "Function IsAfterEOFWarning : boolean", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsAfterEOFWarning()) ? 1 : 0; });
    method("IPlayerControl", "Procedure Open( iItem : IPlaylistItem; iSourceControl : ISourceControl)", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.Open(FromScript<IPlaylistItem>(ioCall.Object(0)), FromScript<ISourceControl>(ioCall.Object(1))); });
    method("IPlayerControl", "Procedure Close", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.Close(); });
    method("IPlayerControl", "Procedure ReleaseItem", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.ReleaseItem(); });
    method("IPlayerControl", "Procedure Start", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.Start(); });
    method("IPlayerControl", "Procedure Stop", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.Stop(); });
    method("IPlayerControl", "Procedure Pause", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.Pause(); });
    method("IPlayerControl", "Procedure Reset", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.Reset(); });
    method("IPlayerControl", "Procedure FadeOut", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.FadeOut(); });
    method("IPlayerControl", "Procedure CanOpen( iItem : IPlaylistItem; var ioAccept : boolean)", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); auto v1 = ioCall.Bool(1); iSelf.CanOpen(FromScript<IPlaylistItem>(ioCall.Object(0)), v1); ioCall.fArgs.at(1).fInt = (v1) ? 1 : 0; });
    method("IPlayerControl", "Function GetErrorMessage : string", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetErrorMessage(); });
    method("IPlayerControl", "Procedure ExecutePlayerCommand( iCommand : TPlayerCommand)", [](TScriptCall& ioCall) {
        IPlayerControl& iSelf = *ScriptSelf<IPlayerControl>(ioCall.fSelf); iSelf.ExecutePlayerCommand(static_cast<TPlayerCommand>(ioCall.Int(0))); });
    method("IPlaylistPlayerControl", "Function GetAutoLoadItemTypes : TPlaylistItemTypes", [](TScriptCall& ioCall) {
        IPlaylistPlayerControl& iSelf = *ScriptSelf<IPlaylistPlayerControl>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetAutoLoadItemTypes()).Bits()); });
    method("IPlaylistPlayerControl", "Procedure SetAutoLoadItemTypes( iValue : TPlaylistItemTypes)", [](TScriptCall& ioCall) {
        IPlaylistPlayerControl& iSelf = *ScriptSelf<IPlaylistPlayerControl>(ioCall.fSelf); iSelf.SetAutoLoadItemTypes(TPlaylistItemTypes::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("IActivePlaylistItemMetadata", "Function GetSourceControl : ISourceControl", [](TScriptCall& ioCall) {
        IActivePlaylistItemMetadata& iSelf = *ScriptSelf<IActivePlaylistItemMetadata>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISourceControl>(iSelf.GetSourceControl())); });
    method("IActivePlaylistItemMetadata", "Procedure SetSourceControl( iValue : ISourceControl)", [](TScriptCall& ioCall) {
        IActivePlaylistItemMetadata& iSelf = *ScriptSelf<IActivePlaylistItemMetadata>(ioCall.fSelf); iSelf.SetSourceControl(FromScript<ISourceControl>(ioCall.Object(0))); });
    method("IActivePlaylist", "Procedure GetItemPlaybackState( iIndex : integer; var oState : TPlaybackState; var oPlayerIndex : integer; var oPosition : TTimeValue)", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); auto v1 = static_cast<TPlaybackState>(ioCall.Int(1)); auto v2 = static_cast<int>(ioCall.Int(2)); auto v3 = ioCall.Float(3); iSelf.GetItemPlaybackState(static_cast<int>(ioCall.Int(0)), v1, v2, v3); ioCall.fArgs.at(1).fInt = static_cast<qint64>(v1); ioCall.fArgs.at(2).fInt = static_cast<qint64>(v2); ioCall.fArgs.at(3).fFloat = static_cast<double>(v3); });
    method("IActivePlaylist", "Function GetAutomation : boolean", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetAutomation()) ? 1 : 0; });
    method("IActivePlaylist", "Procedure SetAutomation( iValue : boolean)", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); iSelf.SetAutomation(ioCall.Bool(0)); });
    method("IActivePlaylist", "Function GetAutomationPlaying : boolean", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetAutomationPlaying()) ? 1 : 0; });
    method("IActivePlaylist", "Procedure AutomationPlay", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); iSelf.AutomationPlay(); });
    method("IActivePlaylist", "Procedure AutomationStop", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); iSelf.AutomationStop(); });
    method("IActivePlaylist", "Procedure AutomationNext", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); iSelf.AutomationNext(); });
    method("IActivePlaylist", "Procedure AutomationForceNext", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); iSelf.AutomationForceNext(); });
    method("IActivePlaylist", "Procedure AutomationBreak", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); iSelf.AutomationBreak(); });
    method("IActivePlaylist", "Function GetSourceControl( iIndex : integer) : ISourceControl", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISourceControl>(iSelf.GetSourceControl(static_cast<int>(ioCall.Int(0))))); });
    method("IActivePlaylist", "Function GetOptions : TPlaybackControlOptions", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetOptions()).Bits()); });
    method("IActivePlaylist", "Procedure SetOptions( iValue : TPlaybackControlOptions)", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); iSelf.SetOptions(TPlaybackControlOptions::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("IActivePlaylist", "Function GetNextIndex : integer", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetNextIndex()); });
    method("IActivePlaylist", "Procedure MoveToHistory( iItem : IPlaylistItem)", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); iSelf.MoveToHistory(FromScript<IPlaylistItem>(ioCall.Object(0))); });
    method("IActivePlaylist", "Procedure RecycleFromHistory( iItem : IPlaylistItem)", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); iSelf.RecycleFromHistory(FromScript<IPlaylistItem>(ioCall.Object(0))); });
    method("IActivePlaylist", "Procedure SkipTo( iItem : IPlaylistItem)", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); iSelf.SkipTo(FromScript<IPlaylistItem>(ioCall.Object(0))); });
    method("IActivePlaylist", "Procedure UnpackEmbeddedPlaylist( iItem : IPlaylistItem)", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); iSelf.UnpackEmbeddedPlaylist(FromScript<IPlaylistItem>(ioCall.Object(0))); });
    method("IActivePlaylist", "Procedure OpenInPlayer( iPlayer : integer; iItem : IPlaylistItem)", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); iSelf.OpenInPlayer(static_cast<int>(ioCall.Int(0)), FromScript<IPlaylistItem>(ioCall.Object(1))); });
    method("IActivePlaylist", "Function GetActivePlaylistItemMetadata( iIndex : integer) : IActivePlaylistItemMetadata", [](TScriptCall& ioCall) {
        IActivePlaylist& iSelf = *ScriptSelf<IActivePlaylist>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IActivePlaylistItemMetadata>(iSelf.GetActivePlaylistItemMetadata(static_cast<int>(ioCall.Int(0))))); });
    method("IPlaybackControl", "Function IndexOfItem( iItem : IPlaylistItem) : integer", [](TScriptCall& ioCall) {
        IPlaybackControl& iSelf = *ScriptSelf<IPlaybackControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.IndexOfItem(FromScript<IPlaylistItem>(ioCall.Object(0)))); });
    method("IPlaybackControl", "Function GetUpcomingItems( iTypes : TPlaylistItemTypes) : array of IPlaylistItem", [](TScriptCall& ioCall) {
        IPlaybackControl& iSelf = *ScriptSelf<IPlaybackControl>(ioCall.fSelf); ioCall.fResult.fRef = ScriptArrayOf(iSelf.GetUpcomingItems(TPlaylistItemTypes::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0)))))); });
    method("IPlaybackControl", "Function GetIndex : integer", [](TScriptCall& ioCall) {
        IPlaybackControl& iSelf = *ScriptSelf<IPlaybackControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetIndex()); });
    method("IPlaybackControl", "Function GetPlayerCount : integer", [](TScriptCall& ioCall) {
        IPlaybackControl& iSelf = *ScriptSelf<IPlaybackControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetPlayerCount()); });
    method("IPlaybackControl", "Function GetPlayer( iIndex : integer) : IPlayerControl", [](TScriptCall& ioCall) {
        IPlaybackControl& iSelf = *ScriptSelf<IPlaybackControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlayerControl>(iSelf.GetPlayer(static_cast<int>(ioCall.Int(0))))); });
    method("IPlaybackControl", "Function GetPlayerOfItem( iItem : IPlaylistItem) : integer", [](TScriptCall& ioCall) {
        IPlaybackControl& iSelf = *ScriptSelf<IPlaybackControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetPlayerOfItem(FromScript<IPlaylistItem>(ioCall.Object(0)))); });
    method("IPlaybackControl", "Procedure AssistNext", [](TScriptCall& ioCall) {
        IPlaybackControl& iSelf = *ScriptSelf<IPlaybackControl>(ioCall.fSelf); iSelf.AssistNext(); });
    method("IPlaybackControl", "Function GetEventList : IEventList", [](TScriptCall& ioCall) {
        IPlaybackControl& iSelf = *ScriptSelf<IPlaybackControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IEventList>(iSelf.GetEventList())); });
    method("IPlaybackControl", "Function GetOptions : TPlaybackControlOptions", [](TScriptCall& ioCall) {
        IPlaybackControl& iSelf = *ScriptSelf<IPlaybackControl>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetOptions()).Bits()); });
    method("IEventListItem", "Function GetYear : integer", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetYear()); });
    method("IEventListItem", "Procedure SetYear( iValue : integer)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetYear(static_cast<qint32>(ioCall.Int(0))); });
    method("IEventListItem", "Function GetMonth : string", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetMonth(); });
    method("IEventListItem", "Procedure SetMonth( iValue : string)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetMonth(ioCall.String(0)); });
    method("IEventListItem", "Function GetDay : string", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDay(); });
    method("IEventListItem", "Procedure SetDay( iValue : string)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetDay(ioCall.String(0)); });
    method("IEventListItem", "Function GetWeekday : string", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetWeekday(); });
    method("IEventListItem", "Procedure SetWeekday( iValue : string)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetWeekday(ioCall.String(0)); });
    method("IEventListItem", "Function GetHour : string", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetHour(); });
    method("IEventListItem", "Procedure SetHour( iValue : string)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetHour(ioCall.String(0)); });
    method("IEventListItem", "Function GetMinute : string", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetMinute(); });
    method("IEventListItem", "Procedure SetMinute( iValue : string)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetMinute(ioCall.String(0)); });
    method("IEventListItem", "Function GetSecond : string", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetSecond(); });
    method("IEventListItem", "Procedure SetSecond( iValue : string)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetSecond(ioCall.String(0)); });
    method("IEventListItem", "Function GetExpiration : TDateTime", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetExpiration()); });
    method("IEventListItem", "Procedure SetExpiration( iValue : TDateTime)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetExpiration(ioCall.Float(0)); });
    method("IEventListItem", "Function GetLastExecution : TDateTime", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetLastExecution()); });
    method("IEventListItem", "Procedure SetLastExecution( iValue : TDateTime)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetLastExecution(ioCall.Float(0)); });
    method("IEventListItem", "Function GetActions : IActionList", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IActionList>(iSelf.GetActions())); });
    method("IEventListItem", "Function GetDescription : string", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDescription(); });
    method("IEventListItem", "Procedure SetDescription( iValue : string)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetDescription(ioCall.String(0)); });
    method("IEventListItem", "Function GetNextExecution : TDateTime", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetNextExecution()); });
    method("IEventListItem", "Function GetRunInAutomation : boolean", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetRunInAutomation()) ? 1 : 0; });
    method("IEventListItem", "Procedure SetRunInAutomation( iValue : boolean)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetRunInAutomation(ioCall.Bool(0)); });
    method("IEventListItem", "Function GetRunInAssist : boolean", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetRunInAssist()) ? 1 : 0; });
    method("IEventListItem", "Procedure SetRunInAssist( iValue : boolean)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetRunInAssist(ioCall.Bool(0)); });
    method("IEventListItem", "Function GetEnabled : boolean", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetEnabled()) ? 1 : 0; });
    method("IEventListItem", "Procedure SetEnabled( iValue : boolean)", [](TScriptCall& ioCall) {
        IEventListItem& iSelf = *ScriptSelf<IEventListItem>(ioCall.fSelf); iSelf.SetEnabled(ioCall.Bool(0)); });
    method("IEventList", "Function GetItem( iIndex : integer) : IEventListItem", [](TScriptCall& ioCall) {
        IEventList& iSelf = *ScriptSelf<IEventList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IEventListItem>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IEventList", "Function GetNextExecution : TDateTime", [](TScriptCall& ioCall) {
        IEventList& iSelf = *ScriptSelf<IEventList>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetNextExecution()); });
    method("IEventList", "Function GetNextItem : IEventListItem", [](TScriptCall& ioCall) {
        IEventList& iSelf = *ScriptSelf<IEventList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IEventListItem>(iSelf.GetNextItem())); });
    method("IEventList", "Function GetNextItemAssist : IEventListItem", [](TScriptCall& ioCall) {
        IEventList& iSelf = *ScriptSelf<IEventList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IEventListItem>(iSelf.GetNextItemAssist())); });
    method("IEventList", "Function GetNextItemAutomation : IEventListItem", [](TScriptCall& ioCall) {
        IEventList& iSelf = *ScriptSelf<IEventList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IEventListItem>(iSelf.GetNextItemAutomation())); });
    method("IEventList", "Function GetEnabled : boolean", [](TScriptCall& ioCall) {
        IEventList& iSelf = *ScriptSelf<IEventList>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetEnabled()) ? 1 : 0; });
    method("IEventList", "Procedure SetEnabled( iValue : boolean)", [](TScriptCall& ioCall) {
        IEventList& iSelf = *ScriptSelf<IEventList>(ioCall.fSelf); iSelf.SetEnabled(ioCall.Bool(0)); });
    method("IBaseComPortRemote", "Function GetPort : string", [](TScriptCall& ioCall) {
        IBaseComPortRemote& iSelf = *ScriptSelf<IBaseComPortRemote>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetPort(); });
    method("IBaseComPortRemote", "Procedure SetPort( iValue : string)", [](TScriptCall& ioCall) {
        IBaseComPortRemote& iSelf = *ScriptSelf<IBaseComPortRemote>(ioCall.fSelf); iSelf.SetPort(ioCall.String(0)); });
    method("ITCPRemote", "Function GetHost : string", [](TScriptCall& ioCall) {
        ITCPRemote& iSelf = *ScriptSelf<ITCPRemote>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetHost(); });
    method("ITCPRemote", "Procedure SetHost( iValue : string)", [](TScriptCall& ioCall) {
        ITCPRemote& iSelf = *ScriptSelf<ITCPRemote>(ioCall.fSelf); iSelf.SetHost(ioCall.String(0)); });
    method("ITCPRemote", "Function GetPort : integer", [](TScriptCall& ioCall) {
        ITCPRemote& iSelf = *ScriptSelf<ITCPRemote>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetPort()); });
    method("ITCPRemote", "Procedure SetPort( iValue : integer)", [](TScriptCall& ioCall) {
        ITCPRemote& iSelf = *ScriptSelf<ITCPRemote>(ioCall.fSelf); iSelf.SetPort(static_cast<qint32>(ioCall.Int(0))); });
    method("ITCPRemote", "Procedure SendString( iData : RawByteString)", [](TScriptCall& ioCall) {
        ITCPRemote& iSelf = *ScriptSelf<ITCPRemote>(ioCall.fSelf); iSelf.SendString(ioCall.String(0).toLatin1()); });
    method("IRemoteList", "Function GetItem( iIndex : integer) : IRemote", [](TScriptCall& ioCall) {
        IRemoteList& iSelf = *ScriptSelf<IRemoteList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IRemote>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IRemoteController", "Procedure BeginPFL", [](TScriptCall& ioCall) {
        IRemoteController& iSelf = *ScriptSelf<IRemoteController>(ioCall.fSelf); iSelf.BeginPFL(); });
    method("IRemoteController", "Procedure EndPFL", [](TScriptCall& ioCall) {
        IRemoteController& iSelf = *ScriptSelf<IRemoteController>(ioCall.fSelf); iSelf.EndPFL(); });
    method("IRemoteController", "Function GetPFLCount : integer", [](TScriptCall& ioCall) {
        IRemoteController& iSelf = *ScriptSelf<IRemoteController>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetPFLCount()); });
    method("IRemoteController", "Procedure ExecuteCommand( iCommand : string)", [](TScriptCall& ioCall) {
        IRemoteController& iSelf = *ScriptSelf<IRemoteController>(ioCall.fSelf); iSelf.ExecuteCommand(ioCall.String(0)); });
    method("ILogInterface", "Function GetIncludeItemTypes : TPlaylistItemTypes", [](TScriptCall& ioCall) {
        ILogInterface& iSelf = *ScriptSelf<ILogInterface>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetIncludeItemTypes()).Bits()); });
    method("ILogInterface", "Procedure SetIncludeItemTypes( iValue : TPlaylistItemTypes)", [](TScriptCall& ioCall) {
        ILogInterface& iSelf = *ScriptSelf<ILogInterface>(ioCall.fSelf); iSelf.SetIncludeItemTypes(TPlaylistItemTypes::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("ILogInterface", "Function GetRegions : TSetOfByte", [](TScriptCall& ioCall) {
        ILogInterface& iSelf = *ScriptSelf<ILogInterface>(ioCall.fSelf); ioCall.fResult.fString = ByteSetToScript(iSelf.GetRegions()); });
    method("ILogInterface", "Procedure SetRegions( iValue : TSetOfByte)", [](TScriptCall& ioCall) {
        ILogInterface& iSelf = *ScriptSelf<ILogInterface>(ioCall.fSelf); iSelf.SetRegions(ByteSetFromScript(ioCall.String(0))); });
    method("ILogInterface", "Procedure StartLog( iItem : IPlaylistItem; iRegion : byte; iUniqueID : string)", [](TScriptCall& ioCall) {
        ILogInterface& iSelf = *ScriptSelf<ILogInterface>(ioCall.fSelf); iSelf.StartLog(FromScript<IPlaylistItem>(ioCall.Object(0)), static_cast<quint8>(ioCall.Int(1)), ioCall.String(2)); });
    method("ILogInterface", "Procedure StopLog( iItem : IPlaylistItem; iRegion : byte; iUniqueID : string; iDuration : TTimeValue)", [](TScriptCall& ioCall) {
        ILogInterface& iSelf = *ScriptSelf<ILogInterface>(ioCall.fSelf); iSelf.StopLog(FromScript<IPlaylistItem>(ioCall.Object(0)), static_cast<quint8>(ioCall.Int(1)), ioCall.String(2), ioCall.Float(3)); });
    method("ILogInterface", "Procedure SystemLog( iCategory : TLogCategory; iMessage : string)", [](TScriptCall& ioCall) {
        ILogInterface& iSelf = *ScriptSelf<ILogInterface>(ioCall.fSelf); iSelf.SystemLog(static_cast<TLogCategory>(ioCall.Int(0)), ioCall.String(1)); });
    method("IEngineDesktopPlugin", "Procedure LoadDesktopContents( iXML : ISXMLNode)", [](TScriptCall& ioCall) {
        IEngineDesktopPlugin& iSelf = *ScriptSelf<IEngineDesktopPlugin>(ioCall.fSelf); iSelf.LoadDesktopContents(FromScript<ISXMLNode>(ioCall.Object(0))); });
    method("IEngineDesktopPlugin", "Procedure SaveDesktopContents( iDocument : ISXMLDocument; iParentNode : ISXMLNode; iAsTemplate : boolean)", [](TScriptCall& ioCall) {
        IEngineDesktopPlugin& iSelf = *ScriptSelf<IEngineDesktopPlugin>(ioCall.fSelf); iSelf.SaveDesktopContents(FromScript<ISXMLDocument>(ioCall.Object(0)), FromScript<ISXMLNode>(ioCall.Object(1)), ioCall.Bool(2)); });
    method("IEngineDesktopPlugin", "Procedure ClearDesktopContents", [](TScriptCall& ioCall) {
        IEngineDesktopPlugin& iSelf = *ScriptSelf<IEngineDesktopPlugin>(ioCall.fSelf); iSelf.ClearDesktopContents(); });
    method("IEngine", "Function GetPlaybackControlCount : integer", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetPlaybackControlCount()); });
    method("IEngine", "Function GetPlaybackControl( iIndex : integer) : IPlaybackControl", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaybackControl>(iSelf.GetPlaybackControl(static_cast<int>(ioCall.Int(0))))); });
    method("IEngine", "Function GetCartwallControl : ICartwallControl", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallControl>(iSelf.GetCartwallControl())); });
    method("IEngine", "Function GetActivePlayers : array of IPlayerControl", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); ioCall.fResult.fRef = ScriptArrayOf(iSelf.GetActivePlayers()); });
    method("IEngine", "Function GetDesktopFilename : string", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDesktopFilename(); });
    method("IEngine", "Function GetModified : boolean", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetModified()) ? 1 : 0; });
    method("IEngine", "Procedure SetModified( iValue : boolean)", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); iSelf.SetModified(ioCall.Bool(0)); });
    method("IEngine", "Procedure LoadDesktop( iFilename : string)", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); iSelf.LoadDesktop(ioCall.String(0)); });
    method("IEngine", "Procedure SaveDesktop", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); iSelf.SaveDesktop(); });
    method("IEngine", "Procedure SaveDesktopAs( iFilename : string)", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); iSelf.SaveDesktopAs(ioCall.String(0)); });
    method("IEngine", "Procedure NewDesktop", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); iSelf.NewDesktop(); });
    method("IEngine", "Function SaveAsXML( iDocument : ISXMLDocument; iAsTemplate : boolean) : ISXMLNode", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISXMLNode>(iSelf.SaveAsXML(FromScript<ISXMLDocument>(ioCall.Object(0)), ioCall.Bool(1)))); });
    method("IEngine", "Procedure LoadFromXML( iXML : ISXMLNode)", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); iSelf.LoadFromXML(FromScript<ISXMLNode>(ioCall.Object(0))); });
    method("IEngine", "Procedure Initialize", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); iSelf.Initialize(); });
    method("IEngine", "Procedure Finalize", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); iSelf.Finalize(); });
    method("IEngine", "Procedure AddDesktopPlugin( iPlugin : IEngineDesktopPlugin)", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); iSelf.AddDesktopPlugin(FromScript<IEngineDesktopPlugin>(ioCall.Object(0))); });
    method("IEngine", "Procedure RemoveDesktopPlugin( iPlugin : IEngineDesktopPlugin)", [](TScriptCall& ioCall) {
        IEngine& iSelf = *ScriptSelf<IEngine>(ioCall.fSelf); iSelf.RemoveDesktopPlugin(FromScript<IEngineDesktopPlugin>(ioCall.Object(0))); });
    method("IEngineInfo", "Function GetPlaybackControlCount : integer", [](TScriptCall& ioCall) {
        IEngineInfo& iSelf = *ScriptSelf<IEngineInfo>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetPlaybackControlCount()); });
    method("IEngineInfo", "Function GetPlayerCount( iIndex : integer) : integer", [](TScriptCall& ioCall) {
        IEngineInfo& iSelf = *ScriptSelf<IEngineInfo>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetPlayerCount(static_cast<int>(ioCall.Int(0)))); });
    method("IEngineInfo", "Function GetCartPlayerCount : integer", [](TScriptCall& ioCall) {
        IEngineInfo& iSelf = *ScriptSelf<IEngineInfo>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetCartPlayerCount()); });
    method("IEngineInfo", "Procedure SetCartPlayerCount( iValue : integer)", [](TScriptCall& ioCall) {
        IEngineInfo& iSelf = *ScriptSelf<IEngineInfo>(ioCall.fSelf); iSelf.SetCartPlayerCount(static_cast<int>(ioCall.Int(0))); });
    method("ISerialPortManager", "Function GetPortList : IStrings", [](TScriptCall& ioCall) {
        ISerialPortManager& iSelf = *ScriptSelf<ISerialPortManager>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetPortList())); });
    method("ISerialPortManager", "Function GetPort( iName : string) : IComPort", [](TScriptCall& ioCall) {
        ISerialPortManager& iSelf = *ScriptSelf<ISerialPortManager>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IComPort>(iSelf.GetPort(ioCall.String(0)))); });
    method("IComPort", "Procedure SetParameters( iBaudRate : integer; iByteSize : byte; iParity : Char; iStopBits : single)", [](TScriptCall& ioCall) {
        IComPort& iSelf = *ScriptSelf<IComPort>(ioCall.fSelf); iSelf.SetParameters(static_cast<qint32>(ioCall.Int(0)), static_cast<quint8>(ioCall.Int(1)), QChar(static_cast<char16_t>(ioCall.Int(2))), static_cast<float>(ioCall.Float(3))); });
    method("IComPort", "Procedure SetRxBuffer( iSize : integer)", [](TScriptCall& ioCall) {
        IComPort& iSelf = *ScriptSelf<IComPort>(ioCall.fSelf); iSelf.SetRxBuffer(static_cast<qint32>(ioCall.Int(0))); });
    method("IComPort", "Procedure SetTxBuffer( iSize : integer)", [](TScriptCall& ioCall) {
        IComPort& iSelf = *ScriptSelf<IComPort>(ioCall.fSelf); iSelf.SetTxBuffer(static_cast<qint32>(ioCall.Int(0))); });
    method("IComPort", "Procedure Open", [](TScriptCall& ioCall) {
        IComPort& iSelf = *ScriptSelf<IComPort>(ioCall.fSelf); iSelf.Open(); });
    method("IComPort", "Procedure Close", [](TScriptCall& ioCall) {
        IComPort& iSelf = *ScriptSelf<IComPort>(ioCall.fSelf); iSelf.Close(); });
    method("IComPort", "Function IsOpen : boolean", [](TScriptCall& ioCall) {
        IComPort& iSelf = *ScriptSelf<IComPort>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsOpen()) ? 1 : 0; });
    method("IComPort", "Procedure SendStr( iData : RawByteString)", [](TScriptCall& ioCall) {
        IComPort& iSelf = *ScriptSelf<IComPort>(ioCall.fSelf); iSelf.SendStr(ioCall.String(0).toLatin1()); });
    method("IComPort", "Function GetPort : integer", [](TScriptCall& ioCall) {
        IComPort& iSelf = *ScriptSelf<IComPort>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetPort()); });
    method("IComPort", "Procedure SetDTR( iValue : boolean)", [](TScriptCall& ioCall) {
        IComPort& iSelf = *ScriptSelf<IComPort>(ioCall.fSelf); iSelf.SetDTR(ioCall.Bool(0)); });
    method("IFilePlaylistItemClass", "Function SupportsExtension( iExtension : string) : boolean", [](TScriptCall& ioCall) {
        IFilePlaylistItemClass& iSelf = *ScriptSelf<IFilePlaylistItemClass>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.SupportsExtension(ioCall.String(0))) ? 1 : 0; });
    method("IFactory", "Function CreateStrings : IStrings", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.CreateStrings())); });
    method("IFactory", "Function CreateContainerPlaylistItem : IContainerPlaylistItem", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IContainerPlaylistItem>(iSelf.CreateContainerPlaylistItem())); });
    method("IFactory", "Function CreatePersistentNull : IPersistentNull", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentNull>(iSelf.CreatePersistentNull())); });
    method("IFactory", "Function CreatePersistentNumber( iValue : double) : IPersistentNumber", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentNumber>(iSelf.CreatePersistentNumber(ioCall.Float(0)))); });
    method("IFactory", "Function CreatePersistentString( iValue : string) : IPersistentString", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentString>(iSelf.CreatePersistentString(ioCall.String(0)))); });
    method("IFactory", "Function CreatePersistentBoolean( iValue : boolean) : IPersistentBoolean", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentBoolean>(iSelf.CreatePersistentBoolean(ioCall.Bool(0)))); });
    method("IFactory", "Function CreatePersistentObject : IPersistentObject", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentObject>(iSelf.CreatePersistentObject())); });
    method("IFactory", "Function CreatePersistentArray : IPersistentArray", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPersistentArray>(iSelf.CreatePersistentArray())); });
    method("IFactory", "Function GetClasses( iInterface : TGUID) : array of IFactoryClass", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ScriptArrayOf(iSelf.GetClasses(InterfaceOfGuid(ioCall.String(0)))); });
    method("IFactory", "Function CreateObject( iInterface : TGUID; iIndex : integer) : IUnknown", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(iSelf.CreateObject(InterfaceOfGuid(ioCall.String(0)), static_cast<int>(ioCall.Int(1)))); });
    method("IFactory", "Function CreateObjectByClassID( iInterface : TGUID; iClassID : string) : IUnknown", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(iSelf.CreateObjectByClassID(InterfaceOfGuid(ioCall.String(0)), ioCall.String(1))); });
    method("IFactory", "Function TryCreateObject( iInterface : TGUID; iIndex : integer) : IUnknown", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(iSelf.TryCreateObject(InterfaceOfGuid(ioCall.String(0)), static_cast<int>(ioCall.Int(1)))); });
    method("IFactory", "Function CreateXMLDocument : ISXMLDocument", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISXMLDocument>(iSelf.CreateXMLDocument())); });
    method("IFactory", "Function CreateXMLDocumentFromString( iString : string) : ISXMLDocument", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISXMLDocument>(iSelf.CreateXMLDocumentFromString(ioCall.String(0)))); });
    method("IFactory", "Procedure RegisterClass( iInterface : TGUID; iClass : IFactoryClass; iPriority : integer)", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); iSelf.RegisterClass(InterfaceOfGuid(ioCall.String(0)), FromScript<IFactoryClass>(ioCall.Object(1)), static_cast<qint32>(ioCall.Int(2))); });
    method("IFactory", "Function GetFileImportOptions : TFileImportOptions", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetFileImportOptions()).Bits()); });
    method("IFactory", "Procedure SetFileImportOptions( iValue : TFileImportOptions)", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); iSelf.SetFileImportOptions(TFileImportOptions::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("IFactory", "Function GetDefaultItemType : TPlaylistItemType", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetDefaultItemType()); });
    method("IFactory", "Procedure SetDefaultItemType( iValue : TPlaylistItemType)", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); iSelf.SetDefaultItemType(static_cast<TPlaylistItemType>(ioCall.Int(0))); });
    method("IFactory", "Function GetKMDFolder : string", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetKMDFolder(); });
    method("IFactory", "Procedure SetKMDFolder( iValue : string)", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); iSelf.SetKMDFolder(ioCall.String(0)); });
    method("IFactory", "Procedure RegisterAudioFileExtension( iExtension : string)", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); iSelf.RegisterAudioFileExtension(ioCall.String(0)); });
    method("IFactory", "Function GetAudioFileExtensions : IStrings", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetAudioFileExtensions())); });
    method("IFactory", "Function IsAudioFile( iFilename : string) : boolean", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsAudioFile(ioCall.String(0))) ? 1 : 0; });
    method("IFactory", "Function IsPlaylistFile( iFilename : string) : boolean", [](TScriptCall& ioCall) {
        IFactory& iSelf = *ScriptSelf<IFactory>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsPlaylistFile(ioCall.String(0))) ? 1 : 0; });
    method("IConfigValuesList", "Function GetCount : integer", [](TScriptCall& ioCall) {
        IConfigValuesList& iSelf = *ScriptSelf<IConfigValuesList>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetCount()); });
    method("IConfigValuesList", "Function GetItem( iIndex : integer) : IConfigValues", [](TScriptCall& ioCall) {
        IConfigValuesList& iSelf = *ScriptSelf<IConfigValuesList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IConfigValues>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IConfigValuesList", "Function Add( iValues : IConfigValues) : integer", [](TScriptCall& ioCall) {
        IConfigValuesList& iSelf = *ScriptSelf<IConfigValuesList>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.Add(FromScript<IConfigValues>(ioCall.Object(0)))); });
    method("IConfigValuesList", "Procedure Delete( iIndex : integer)", [](TScriptCall& ioCall) {
        IConfigValuesList& iSelf = *ScriptSelf<IConfigValuesList>(ioCall.fSelf); iSelf.Delete(static_cast<int>(ioCall.Int(0))); });
    method("IConfigValuesList", "Procedure Clear", [](TScriptCall& ioCall) {
        IConfigValuesList& iSelf = *ScriptSelf<IConfigValuesList>(ioCall.fSelf); iSelf.Clear(); });
    method("IConfigValues", "Function ReadString( iKey : string; iDefault : string) : string", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); ioCall.fResult.fString = iSelf.ReadString(ioCall.String(0), ioCall.String(1)); });
    method("IConfigValues", "Function ReadPassword( iKey : string; iDefault : string) : string", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); ioCall.fResult.fString = iSelf.ReadPassword(ioCall.String(0), ioCall.String(1)); });
    method("IConfigValues", "Function ReadInteger( iKey : string; iDefault : integer) : integer", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.ReadInteger(ioCall.String(0), static_cast<int>(ioCall.Int(1)))); });
    method("IConfigValues", "Function ReadFloat( iKey : string; iDefault : single) : single", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.ReadFloat(ioCall.String(0), static_cast<float>(ioCall.Float(1)))); });
    method("IConfigValues", "Function ReadOnOff( iKey : string; iDefault : boolean) : boolean", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.ReadOnOff(ioCall.String(0), ioCall.Bool(1))) ? 1 : 0; });
    method("IConfigValues", "Function ReadColor( iKey : string; iDefault : TColor) : TColor", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.ReadColor(ioCall.String(0), static_cast<TColor>(ioCall.Int(1)))); });
    method("IConfigValues", "Function ReadList( iKey : string) : IStrings", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.ReadList(ioCall.String(0)))); });
    method("IConfigValues", "Function ReadNameValueList( iKey1 : string; iKey2 : string) : IStrings", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.ReadNameValueList(ioCall.String(0), ioCall.String(1)))); });
    method("IConfigValues", "Function ReadValues( iPrefix : string) : IConfigValues", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IConfigValues>(iSelf.ReadValues(ioCall.String(0)))); });
    method("IConfigValues", "Function ReadSubSection( iPrefix : string) : IConfigValuesList", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IConfigValuesList>(iSelf.ReadSubSection(ioCall.String(0)))); });
    method("IConfigValues", "Procedure WriteString( iKey : string; iValue : string)", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); iSelf.WriteString(ioCall.String(0), ioCall.String(1)); });
    method("IConfigValues", "Procedure WritePassword( iKey : string; iValue : string)", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); iSelf.WritePassword(ioCall.String(0), ioCall.String(1)); });
    method("IConfigValues", "Procedure WriteInteger( iKey : string; iValue : integer)", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); iSelf.WriteInteger(ioCall.String(0), static_cast<int>(ioCall.Int(1))); });
    method("IConfigValues", "Procedure WriteFloat( iKey : string; iValue : single)", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); iSelf.WriteFloat(ioCall.String(0), static_cast<float>(ioCall.Float(1))); });
    method("IConfigValues", "Procedure WriteOnOff( iKey : string; iValue : boolean)", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); iSelf.WriteOnOff(ioCall.String(0), ioCall.Bool(1)); });
    method("IConfigValues", "Procedure WriteColor( iKey : string; iValue : TColor)", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); iSelf.WriteColor(ioCall.String(0), static_cast<TColor>(ioCall.Int(1))); });
    method("IConfigValues", "Procedure WriteList( iKey : string; iList : IStrings)", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); iSelf.WriteList(ioCall.String(0), FromScript<IStrings>(ioCall.Object(1))); });
    method("IConfigValues", "Procedure WriteNameValueList( iKey1 : string; iKey2 : string; iList : IStrings)", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); iSelf.WriteNameValueList(ioCall.String(0), ioCall.String(1), FromScript<IStrings>(ioCall.Object(2))); });
    method("IConfigValues", "Procedure WriteValues( iPrefix : string; iValues : IConfigValues)", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); iSelf.WriteValues(ioCall.String(0), FromScript<IConfigValues>(ioCall.Object(1))); });
    method("IConfigValues", "Procedure WriteSubSection( iPrefix : string; iValues : IConfigValuesList)", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); iSelf.WriteSubSection(ioCall.String(0), FromScript<IConfigValuesList>(ioCall.Object(1))); });
    method("IConfigValues", "Procedure DeleteKey( iKey : string)", [](TScriptCall& ioCall) {
        IConfigValues& iSelf = *ScriptSelf<IConfigValues>(ioCall.fSelf); iSelf.DeleteKey(ioCall.String(0)); });
    method("IConfiguration", "Function ConfigExists( iCategory : string) : boolean", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.ConfigExists(ioCall.String(0))) ? 1 : 0; });
    method("IConfiguration", "Function SectionExists( iCategory : string; iSection : string) : boolean", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.SectionExists(ioCall.String(0), ioCall.String(1))) ? 1 : 0; });
    method("IConfiguration", "Function ReadString( iCategory : string; iSection : string; iKey : string; iDefault : string) : string", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fString = iSelf.ReadString(ioCall.String(0), ioCall.String(1), ioCall.String(2), ioCall.String(3)); });
    method("IConfiguration", "Function ReadStringEx( iCategory : string; iSections : array of string; iKey : string; iDefault : string) : string", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fString = iSelf.ReadStringEx(ioCall.String(0), ScriptStringList(ioCall.Object(1)), ioCall.String(2), ioCall.String(3)); });
    method("IConfiguration", "Function ReadStringSafe( iCategory : string; iSection : string; iKey : string; iDefault : string) : string", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fString = iSelf.ReadStringSafe(ioCall.String(0), ioCall.String(1), ioCall.String(2), ioCall.String(3)); });
    method("IConfiguration", "Procedure WriteString( iCategory : string; iSection : string; iKey : string; iValue : string)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.WriteString(ioCall.String(0), ioCall.String(1), ioCall.String(2), ioCall.String(3)); });
    method("IConfiguration", "Function ReadInteger( iCategory : string; iSection : string; iKey : string; iDefault : integer) : integer", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.ReadInteger(ioCall.String(0), ioCall.String(1), ioCall.String(2), static_cast<int>(ioCall.Int(3)))); });
    method("IConfiguration", "Function ReadIntegerEx( iCategory : string; iSections : array of string; iKey : string; iDefault : integer) : integer", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.ReadIntegerEx(ioCall.String(0), ScriptStringList(ioCall.Object(1)), ioCall.String(2), static_cast<int>(ioCall.Int(3)))); });
    method("IConfiguration", "Procedure WriteInteger( iCategory : string; iSection : string; iKey : string; iValue : integer)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.WriteInteger(ioCall.String(0), ioCall.String(1), ioCall.String(2), static_cast<int>(ioCall.Int(3))); });
    method("IConfiguration", "Function ReadPassword( iCategory : string; iSection : string; iKey : string; iDefault : string) : string", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fString = iSelf.ReadPassword(ioCall.String(0), ioCall.String(1), ioCall.String(2), ioCall.String(3)); });
    method("IConfiguration", "Procedure WritePassword( iCategory : string; iSection : string; iKey : string; iValue : string)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.WritePassword(ioCall.String(0), ioCall.String(1), ioCall.String(2), ioCall.String(3)); });
    method("IConfiguration", "Function ReadFloat( iCategory : string; iSection : string; iKey : string; iDefault : single) : single", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.ReadFloat(ioCall.String(0), ioCall.String(1), ioCall.String(2), static_cast<float>(ioCall.Float(3)))); });
    method("IConfiguration", "Function ReadFloatEx( iCategory : string; iSections : array of string; iKey : string; iDefault : single) : single", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.ReadFloatEx(ioCall.String(0), ScriptStringList(ioCall.Object(1)), ioCall.String(2), static_cast<float>(ioCall.Float(3)))); });
    method("IConfiguration", "Procedure WriteFloat( iCategory : string; iSection : string; iKey : string; iValue : single)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.WriteFloat(ioCall.String(0), ioCall.String(1), ioCall.String(2), static_cast<float>(ioCall.Float(3))); });
    method("IConfiguration", "Function ReadOnOff( iCategory : string; iSection : string; iKey : string; iDefault : boolean) : boolean", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.ReadOnOff(ioCall.String(0), ioCall.String(1), ioCall.String(2), ioCall.Bool(3))) ? 1 : 0; });
    method("IConfiguration", "Function ReadOnOffEx( iCategory : string; iSections : array of string; iKey : string; iDefault : boolean) : boolean", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.ReadOnOffEx(ioCall.String(0), ScriptStringList(ioCall.Object(1)), ioCall.String(2), ioCall.Bool(3))) ? 1 : 0; });
    method("IConfiguration", "Procedure WriteOnOff( iCategory : string; iSection : string; iKey : string; iValue : boolean)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.WriteOnOff(ioCall.String(0), ioCall.String(1), ioCall.String(2), ioCall.Bool(3)); });
    method("IConfiguration", "Function ReadColor( iCategory : string; iSection : string; iKey : string; iDefault : TColor) : TColor", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.ReadColor(ioCall.String(0), ioCall.String(1), ioCall.String(2), static_cast<TColor>(ioCall.Int(3)))); });
    method("IConfiguration", "Function ReadColorEx( iCategory : string; iSections : array of string; iKey : string; iDefault : TColor) : TColor", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.ReadColorEx(ioCall.String(0), ScriptStringList(ioCall.Object(1)), ioCall.String(2), static_cast<TColor>(ioCall.Int(3)))); });
    method("IConfiguration", "Procedure WriteColor( iCategory : string; iSection : string; iKey : string; iValue : TColor)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.WriteColor(ioCall.String(0), ioCall.String(1), ioCall.String(2), static_cast<TColor>(ioCall.Int(3))); });
    method("IConfiguration", "Function ReadSectionValues( iCategory : string; iSection : string) : IConfigValues", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IConfigValues>(iSelf.ReadSectionValues(ioCall.String(0), ioCall.String(1)))); });
    method("IConfiguration", "Procedure WriteSectionValues( iCategory : string; iSection : string; iValues : IConfigValues)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.WriteSectionValues(ioCall.String(0), ioCall.String(1), FromScript<IConfigValues>(ioCall.Object(2))); });
    method("IConfiguration", "Procedure AppendSectionValues( iCategory : string; iSection : string; iValues : IConfigValues)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.AppendSectionValues(ioCall.String(0), ioCall.String(1), FromScript<IConfigValues>(ioCall.Object(2))); });
    method("IConfiguration", "Function ReadSectionValuesEx( iCategory : string; iSections : array of string) : IStrings", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.ReadSectionValuesEx(ioCall.String(0), ScriptStringList(ioCall.Object(1))))); });
    method("IConfiguration", "Function ReadSectionItems( iCategory : string; iSection : string) : IStrings", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.ReadSectionItems(ioCall.String(0), ioCall.String(1)))); });
    method("IConfiguration", "Procedure WriteSectionItems( iCategory : string; iSection : string; iItems : IStrings)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.WriteSectionItems(ioCall.String(0), ioCall.String(1), FromScript<IStrings>(ioCall.Object(2))); });
    method("IConfiguration", "Function GetSections( iCategory : string) : IStrings", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetSections(ioCall.String(0)))); });
    method("IConfiguration", "Procedure EraseSection( iCategory : string; iSection : string)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.EraseSection(ioCall.String(0), ioCall.String(1)); });
    method("IConfiguration", "Procedure EraseCategory( iCategory : string)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.EraseCategory(ioCall.String(0)); });
    method("IConfiguration", "Function ReadMultiSectionValues( iCategory : string; iPrefix : string) : IConfigValuesList", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IConfigValuesList>(iSelf.ReadMultiSectionValues(ioCall.String(0), ioCall.String(1)))); });
    method("IConfiguration", "Procedure WriteMultiSectionValues( iCategory : string; iPrefix : string; iValues : IConfigValuesList)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.WriteMultiSectionValues(ioCall.String(0), ioCall.String(1), FromScript<IConfigValuesList>(ioCall.Object(2))); });
    method("IConfiguration", "Procedure DeleteKey( iCategory : string; iSection : string; iKey : string)", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.DeleteKey(ioCall.String(0), ioCall.String(1), ioCall.String(2)); });
    method("IConfiguration", "Procedure Flush", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.Flush(); });
    method("IConfiguration", "Procedure ReleaseAllFiles", [](TScriptCall& ioCall) {
        IConfiguration& iSelf = *ScriptSelf<IConfiguration>(ioCall.fSelf); iSelf.ReleaseAllFiles(); });
    method("IFileStorage", "Function GetWarnings : IStrings", [](TScriptCall& ioCall) {
        IFileStorage& iSelf = *ScriptSelf<IFileStorage>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetWarnings())); });
    method("IPlaylistImporter", "Function FilenameToSlot( iFilename : string; iStyle : TPlaylistImportStyle; var oSlot : TDateTime; var oBlock : integer) : boolean", [](TScriptCall& ioCall) {
        IPlaylistImporter& iSelf = *ScriptSelf<IPlaylistImporter>(ioCall.fSelf); auto v2 = ioCall.Float(2); auto v3 = static_cast<int>(ioCall.Int(3)); ioCall.fResult.fInt = (iSelf.FilenameToSlot(ioCall.String(0), static_cast<TPlaylistImportStyle>(ioCall.Int(1)), v2, v3)) ? 1 : 0; ioCall.fArgs.at(2).fFloat = static_cast<double>(v2); ioCall.fArgs.at(3).fInt = static_cast<qint64>(v3); });
    method("IPlaylistImporter", "Function LoadPlaylist( iFilename : string; iReferenceDatabase : IDatabase; iProgressIndicator : IProgressIndicator) : IPlaylist", [](TScriptCall& ioCall) {
        IPlaylistImporter& iSelf = *ScriptSelf<IPlaylistImporter>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylist>(iSelf.LoadPlaylist(ioCall.String(0), FromScript<IDatabase>(ioCall.Object(1)), FromScript<IProgressIndicator>(ioCall.Object(2))))); });
    method("IPlaylistImporter", "Function LoadPlaylistHour( iFilename : string; iHour : integer; iHourSplitMode : TPlaylistSplitMode; iHourSplitParameter : string; iReferenceDatabase : IDatabase; iProgressIndicator : IProgressIndicator) : IPlaylist", [](TScriptCall& ioCall) {
        IPlaylistImporter& iSelf = *ScriptSelf<IPlaylistImporter>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylist>(iSelf.LoadPlaylistHour(ioCall.String(0), static_cast<int>(ioCall.Int(1)), static_cast<TPlaylistSplitMode>(ioCall.Int(2)), ioCall.String(3), FromScript<IDatabase>(ioCall.Object(4)), FromScript<IProgressIndicator>(ioCall.Object(5))))); });
    method("IPlaylistImporter", "Function LoadPlaylistBlock( iFilename : string; iHour : integer; iBlock : integer; iHourSplitMode : TPlaylistSplitMode; iHourSplitParameter : string; iBlockSplitMode : TPlaylistSplitMode; iBlockSplitParameter : string; iReferenceDatabase : IDatabase; iProgressIndicator : IProgressIndicator) : IPlaylist", [](TScriptCall& ioCall) {
        IPlaylistImporter& iSelf = *ScriptSelf<IPlaylistImporter>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylist>(iSelf.LoadPlaylistBlock(ioCall.String(0), static_cast<int>(ioCall.Int(1)), static_cast<int>(ioCall.Int(2)), static_cast<TPlaylistSplitMode>(ioCall.Int(3)), ioCall.String(4), static_cast<TPlaylistSplitMode>(ioCall.Int(5)), ioCall.String(6), FromScript<IDatabase>(ioCall.Object(7)), FromScript<IProgressIndicator>(ioCall.Object(8))))); });
    method("IPlaylistExporter", "Procedure SavePlaylist( iPlaylist : IPlaylist; iFilename : string; iProgressIndicator : IProgressIndicator)", [](TScriptCall& ioCall) {
        IPlaylistExporter& iSelf = *ScriptSelf<IPlaylistExporter>(ioCall.fSelf); iSelf.SavePlaylist(FromScript<IPlaylist>(ioCall.Object(0)), ioCall.String(1), FromScript<IProgressIndicator>(ioCall.Object(2))); });
    method("IFileStorageClass", "Function SupportsExtension( iExtension : string) : boolean", [](TScriptCall& ioCall) {
        IFileStorageClass& iSelf = *ScriptSelf<IFileStorageClass>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.SupportsExtension(ioCall.String(0))) ? 1 : 0; });
    method("IFileStorageClass", "Function GetFileFilter : IStrings", [](TScriptCall& ioCall) {
        IFileStorageClass& iSelf = *ScriptSelf<IFileStorageClass>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetFileFilter())); });
    method("IFileStorageClass", "Function GetExtensions : IStrings", [](TScriptCall& ioCall) {
        IFileStorageClass& iSelf = *ScriptSelf<IFileStorageClass>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetExtensions())); });
    method("IFileStorageClass", "Function GetDefaultExtension : string", [](TScriptCall& ioCall) {
        IFileStorageClass& iSelf = *ScriptSelf<IFileStorageClass>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDefaultExtension(); });
    method("IAutoCueEngine", "Procedure PerformAutoCue( iItem : IFilePlaylistItem)", [](TScriptCall& ioCall) {
        IAutoCueEngine& iSelf = *ScriptSelf<IAutoCueEngine>(ioCall.fSelf); iSelf.PerformAutoCue(FromScript<IFilePlaylistItem>(ioCall.Object(0))); });
    method("IAutoCueEngine", "Procedure PerformAutoCueSelective( iItem : IFilePlaylistItem; iTypes : TCuePositionTypes)", [](TScriptCall& ioCall) {
        IAutoCueEngine& iSelf = *ScriptSelf<IAutoCueEngine>(ioCall.fSelf); iSelf.PerformAutoCueSelective(FromScript<IFilePlaylistItem>(ioCall.Object(0)), TCuePositionTypes::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(1))))); });
    method("IAutoCueEngine", "Function GetPeakLevel( iFileData : IFileData; iProgressIndicator : IProgressIndicator) : double", [](TScriptCall& ioCall) {
        IAutoCueEngine& iSelf = *ScriptSelf<IAutoCueEngine>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetPeakLevel(FromScript<IFileData>(ioCall.Object(0)), FromScript<IProgressIndicator>(ioCall.Object(1)))); });
    method("IAutoCueEngine", "Procedure NormalizeFile( iItem : IPlaylistItem; iProgressIndicator : IProgressIndicator)", [](TScriptCall& ioCall) {
        IAutoCueEngine& iSelf = *ScriptSelf<IAutoCueEngine>(ioCall.fSelf); iSelf.NormalizeFile(FromScript<IPlaylistItem>(ioCall.Object(0)), FromScript<IProgressIndicator>(ioCall.Object(1))); });
    method("IAutoCueEngine", "Procedure NormalizeFiles( iItems : IPlaylist; iProgressIndicator : IProgressIndicator)", [](TScriptCall& ioCall) {
        IAutoCueEngine& iSelf = *ScriptSelf<IAutoCueEngine>(ioCall.fSelf); iSelf.NormalizeFiles(FromScript<IPlaylist>(ioCall.Object(0)), FromScript<IProgressIndicator>(ioCall.Object(1))); });
    method("IModule", "Function GetID : string", [](TScriptCall& ioCall) {
        IModule& iSelf = *ScriptSelf<IModule>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetID(); });
    method("IModule", "Function GetDescription : string", [](TScriptCall& ioCall) {
        IModule& iSelf = *ScriptSelf<IModule>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDescription(); });
    method("IModule", "Function GetAuthor : string", [](TScriptCall& ioCall) {
        IModule& iSelf = *ScriptSelf<IModule>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetAuthor(); });
    method("IModule", "Function GetVersion : string", [](TScriptCall& ioCall) {
        IModule& iSelf = *ScriptSelf<IModule>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetVersion(); });
    method("IModule", "Function GetCommandList : IStrings", [](TScriptCall& ioCall) {
        IModule& iSelf = *ScriptSelf<IModule>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetCommandList())); });
    method("IModule", "Procedure Initialize", [](TScriptCall& ioCall) {
        IModule& iSelf = *ScriptSelf<IModule>(ioCall.fSelf); iSelf.Initialize(); });
    method("IModule", "Procedure Finalize", [](TScriptCall& ioCall) {
        IModule& iSelf = *ScriptSelf<IModule>(ioCall.fSelf); iSelf.Finalize(); });
    method("IModuleList", "Procedure Add( iModule : IModule)", [](TScriptCall& ioCall) {
        IModuleList& iSelf = *ScriptSelf<IModuleList>(ioCall.fSelf); iSelf.Add(FromScript<IModule>(ioCall.Object(0))); });
    method("IModuleList", "Function GetCount : integer", [](TScriptCall& ioCall) {
        IModuleList& iSelf = *ScriptSelf<IModuleList>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetCount()); });
    method("IModuleList", "Function GetItem( iIndex : integer) : IModule", [](TScriptCall& ioCall) {
        IModuleList& iSelf = *ScriptSelf<IModuleList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IModule>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IFileManager", "Function GetEnabled : boolean", [](TScriptCall& ioCall) {
        IFileManager& iSelf = *ScriptSelf<IFileManager>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetEnabled()) ? 1 : 0; });
    method("IFileManager", "Procedure SetEnabled( iValue : boolean)", [](TScriptCall& ioCall) {
        IFileManager& iSelf = *ScriptSelf<IFileManager>(ioCall.fSelf); iSelf.SetEnabled(ioCall.Bool(0)); });
    method("IFileManager", "Function GetOptions : TFileManagementOptions", [](TScriptCall& ioCall) {
        IFileManager& iSelf = *ScriptSelf<IFileManager>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetOptions()).Bits()); });
    method("IFileManager", "Procedure SetOptions( iValue : TFileManagementOptions)", [](TScriptCall& ioCall) {
        IFileManager& iSelf = *ScriptSelf<IFileManager>(ioCall.fSelf); iSelf.SetOptions(TFileManagementOptions::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("IFileManager", "Function GetMemoryFileLimit : integer", [](TScriptCall& ioCall) {
        IFileManager& iSelf = *ScriptSelf<IFileManager>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetMemoryFileLimit()); });
    method("IFileManager", "Procedure SetMemoryFileLimit( iValue : integer)", [](TScriptCall& ioCall) {
        IFileManager& iSelf = *ScriptSelf<IFileManager>(ioCall.fSelf); iSelf.SetMemoryFileLimit(static_cast<int>(ioCall.Int(0))); });
    method("IFileManager", "Function CreateFileDataForFile( iFilename : string) : IFileData", [](TScriptCall& ioCall) {
        IFileManager& iSelf = *ScriptSelf<IFileManager>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IFileData>(iSelf.CreateFileDataForFile(ioCall.String(0)))); });
    method("ILogEntry", "Function GetSerial : cardinal", [](TScriptCall& ioCall) {
        ILogEntry& iSelf = *ScriptSelf<ILogEntry>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetSerial()); });
    method("ILogEntry", "Function GetTime : TDateTime", [](TScriptCall& ioCall) {
        ILogEntry& iSelf = *ScriptSelf<ILogEntry>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetTime()); });
    method("ILogEntry", "Function GetCategory : TLogCategory", [](TScriptCall& ioCall) {
        ILogEntry& iSelf = *ScriptSelf<ILogEntry>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetCategory()); });
    method("ILogEntry", "Function GetSender : string", [](TScriptCall& ioCall) {
        ILogEntry& iSelf = *ScriptSelf<ILogEntry>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetSender(); });
    method("ILogEntry", "Function GetMessage : string", [](TScriptCall& ioCall) {
        ILogEntry& iSelf = *ScriptSelf<ILogEntry>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetMessage(); });
    method("ILogEntryList", "Function GetItem( iIndex : integer) : ILogEntry", [](TScriptCall& ioCall) {
        ILogEntryList& iSelf = *ScriptSelf<ILogEntryList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ILogEntry>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("ILogEntryList", "Function GetEntryCount( iCategory : TLogCategory) : integer", [](TScriptCall& ioCall) {
        ILogEntryList& iSelf = *ScriptSelf<ILogEntryList>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetEntryCount(static_cast<TLogCategory>(ioCall.Int(0)))); });
    method("ILogInterfaceList", "Function GetItem( iIndex : integer) : ILogInterface", [](TScriptCall& ioCall) {
        ILogInterfaceList& iSelf = *ScriptSelf<ILogInterfaceList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ILogInterface>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("ILogInterfaceList", "Function InternalGetItem( iIndex : integer) : ILogInterface", [](TScriptCall& ioCall) {
        ILogInterfaceList& iSelf = *ScriptSelf<ILogInterfaceList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ILogInterface>(iSelf.InternalGetItem(static_cast<int>(ioCall.Int(0))))); });
    method("ILogInterfaceList", "Procedure StartLog( iItem : IPlaylistItem; iRegion : byte; iUniqueID : string)", [](TScriptCall& ioCall) {
        ILogInterfaceList& iSelf = *ScriptSelf<ILogInterfaceList>(ioCall.fSelf); iSelf.StartLog(FromScript<IPlaylistItem>(ioCall.Object(0)), static_cast<quint8>(ioCall.Int(1)), ioCall.String(2)); });
    method("ILogInterfaceList", "Procedure StopLog( iItem : IPlaylistItem; iRegion : byte; iUniqueID : string; iDuration : TTimeValue)", [](TScriptCall& ioCall) {
        ILogInterfaceList& iSelf = *ScriptSelf<ILogInterfaceList>(ioCall.fSelf); iSelf.StopLog(FromScript<IPlaylistItem>(ioCall.Object(0)), static_cast<quint8>(ioCall.Int(1)), ioCall.String(2), ioCall.Float(3)); });
    method("ILogInterfaceList", "Procedure SystemLog( iCategory : TLogCategory; iMessage : string)", [](TScriptCall& ioCall) {
        ILogInterfaceList& iSelf = *ScriptSelf<ILogInterfaceList>(ioCall.fSelf); iSelf.SystemLog(static_cast<TLogCategory>(ioCall.Int(0)), ioCall.String(1)); });
    method("ILogger", "Function GetLogInterfaces : ILogInterfaceList", [](TScriptCall& ioCall) {
        ILogger& iSelf = *ScriptSelf<ILogger>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ILogInterfaceList>(iSelf.GetLogInterfaces())); });
    method("ILogger", "Function GetEntries : ILogEntryList", [](TScriptCall& ioCall) {
        ILogger& iSelf = *ScriptSelf<ILogger>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ILogEntryList>(iSelf.GetEntries())); });
    method("ILogger", "Procedure LoadConfig", [](TScriptCall& ioCall) {
        ILogger& iSelf = *ScriptSelf<ILogger>(ioCall.fSelf); iSelf.LoadConfig(); });
    method("ILogger", "Procedure StartLog( iItem : IPlaylistItem; iPlaybackDeviceID : string; iRegion : byte; iUniqueID : string)", [](TScriptCall& ioCall) {
        ILogger& iSelf = *ScriptSelf<ILogger>(ioCall.fSelf); iSelf.StartLog(FromScript<IPlaylistItem>(ioCall.Object(0)), ioCall.String(1), static_cast<quint8>(ioCall.Int(2)), ioCall.String(3)); });
    method("ILogger", "Procedure StopLog( iItem : IPlaylistItem; iPlaybackDeviceID : string; iRegion : byte; iUniqueID : string; iDuration : TTimeValue)", [](TScriptCall& ioCall) {
        ILogger& iSelf = *ScriptSelf<ILogger>(ioCall.fSelf); iSelf.StopLog(FromScript<IPlaylistItem>(ioCall.Object(0)), ioCall.String(1), static_cast<quint8>(ioCall.Int(2)), ioCall.String(3), ioCall.Float(4)); });
    method("ILogger", "Procedure CurrentTitleLog( iItem : IPlaylistItem; iPlaybackDeviceID : string; iRegion : byte; iUniqueID : string; iTitle : string)", [](TScriptCall& ioCall) {
        ILogger& iSelf = *ScriptSelf<ILogger>(ioCall.fSelf); iSelf.CurrentTitleLog(FromScript<IPlaylistItem>(ioCall.Object(0)), ioCall.String(1), static_cast<quint8>(ioCall.Int(2)), ioCall.String(3), ioCall.String(4)); });
    method("ILogger", "Procedure SystemLog( iCategory : TLogCategory; iMessage : string; iLocalOnly : boolean)", [](TScriptCall& ioCall) {
        ILogger& iSelf = *ScriptSelf<ILogger>(ioCall.fSelf); iSelf.SystemLog(static_cast<TLogCategory>(ioCall.Int(0)), ioCall.String(1), ioCall.Bool(2)); });
    method("IMessageDispatcher", "Function CreateQueue( iProc : TMessageProc; iDirect : boolean) : TMessageHandle", [](TScriptCall& ioCall) {
        IMessageDispatcher& iSelf = *ScriptSelf<IMessageDispatcher>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.CreateQueue(ScriptMessageProc(ioCall.fArgs.at(0)), ioCall.Bool(1))); });
    method("IMessageDispatcher", "Procedure DeleteQueue( iHandle : TMessageHandle)", [](TScriptCall& ioCall) {
        IMessageDispatcher& iSelf = *ScriptSelf<IMessageDispatcher>(ioCall.fSelf); iSelf.DeleteQueue(static_cast<TMessageHandle>(ioCall.Int(0))); });
    method("IMessageDispatcher", "Procedure PostMessage( iHandle : TMessageHandle; iMessage : IBaseMessage)", [](TScriptCall& ioCall) {
        IMessageDispatcher& iSelf = *ScriptSelf<IMessageDispatcher>(ioCall.fSelf); iSelf.PostMessage(static_cast<TMessageHandle>(ioCall.Int(0)), FromScript<IBaseMessage>(ioCall.Object(1))); });
    method("IMessageDispatcher", "Procedure PostMessageDelayed( iHandle : TMessageHandle; iDelay : integer; iMessage : IBaseMessage)", [](TScriptCall& ioCall) {
        IMessageDispatcher& iSelf = *ScriptSelf<IMessageDispatcher>(ioCall.fSelf); iSelf.PostMessageDelayed(static_cast<TMessageHandle>(ioCall.Int(0)), static_cast<int>(ioCall.Int(1)), FromScript<IBaseMessage>(ioCall.Object(2))); });
    method("IMessageDispatcher", "Procedure BroadcastMessage( iMessage : IBaseMessage)", [](TScriptCall& ioCall) {
        IMessageDispatcher& iSelf = *ScriptSelf<IMessageDispatcher>(ioCall.fSelf); iSelf.BroadcastMessage(FromScript<IBaseMessage>(ioCall.Object(0))); });
    method("IMessageDispatcher", "Procedure SetCatchAll( iHandle : TMessageHandle; iValue : boolean)", [](TScriptCall& ioCall) {
        IMessageDispatcher& iSelf = *ScriptSelf<IMessageDispatcher>(ioCall.fSelf); iSelf.SetCatchAll(static_cast<TMessageHandle>(ioCall.Int(0)), ioCall.Bool(1)); });
    method("IMessageDispatcher", "Function IsCallbackActive : boolean", [](TScriptCall& ioCall) {
        IMessageDispatcher& iSelf = *ScriptSelf<IMessageDispatcher>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.IsCallbackActive()) ? 1 : 0; });
    method("IRecycleBinPlaylist", "Function GetMaxSize : integer", [](TScriptCall& ioCall) {
        IRecycleBinPlaylist& iSelf = *ScriptSelf<IRecycleBinPlaylist>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetMaxSize()); });
    method("IRecycleBinPlaylist", "Procedure SetMaxSize( iValue : integer)", [](TScriptCall& ioCall) {
        IRecycleBinPlaylist& iSelf = *ScriptSelf<IRecycleBinPlaylist>(ioCall.fSelf); iSelf.SetMaxSize(static_cast<qint32>(ioCall.Int(0))); });
    method("ILevelInfo", "Function GetLevelChannelCount : integer", [](TScriptCall& ioCall) {
        ILevelInfo& iSelf = *ScriptSelf<ILevelInfo>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetLevelChannelCount()); });
    method("ILevelInfo", "Function GetLevels( var oLevels : TLevelArray) : boolean", [](TScriptCall& ioCall) {
        ILevelInfo& iSelf = *ScriptSelf<ILevelInfo>(ioCall.fSelf); auto v0 = TLevelArray{}; ioCall.fResult.fInt = (iSelf.GetLevels(v0)) ? 1 : 0; ioCall.fArgs.at(0).fRef = ScriptFloatArrayOf(v0); });
    method("IStandardAttribute", "Function GetName : string", [](TScriptCall& ioCall) {
        IStandardAttribute& iSelf = *ScriptSelf<IStandardAttribute>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetName(); });
    method("IStandardAttribute", "Procedure SetName( iValue : string)", [](TScriptCall& ioCall) {
        IStandardAttribute& iSelf = *ScriptSelf<IStandardAttribute>(ioCall.fSelf); iSelf.SetName(ioCall.String(0)); });
    method("IStandardAttribute", "Function GetKind : TAttributeKind", [](TScriptCall& ioCall) {
        IStandardAttribute& iSelf = *ScriptSelf<IStandardAttribute>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetKind()); });
    method("IStandardAttribute", "Procedure SetKind( iValue : TAttributeKind)", [](TScriptCall& ioCall) {
        IStandardAttribute& iSelf = *ScriptSelf<IStandardAttribute>(ioCall.fSelf); iSelf.SetKind(static_cast<TAttributeKind>(ioCall.Int(0))); });
    method("IStandardAttribute", "Function GetValues : IStrings", [](TScriptCall& ioCall) {
        IStandardAttribute& iSelf = *ScriptSelf<IStandardAttribute>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetValues())); });
    method("IStandardAttributeList", "Function GetItem( iIndex : integer) : IStandardAttribute", [](TScriptCall& ioCall) {
        IStandardAttributeList& iSelf = *ScriptSelf<IStandardAttributeList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStandardAttribute>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("IStandardAttributeList", "Function GetNames : IStrings", [](TScriptCall& ioCall) {
        IStandardAttributeList& iSelf = *ScriptSelf<IStandardAttributeList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetNames())); });
    method("IStandardAttributeList", "Function FindByName( iName : string) : IStandardAttribute", [](TScriptCall& ioCall) {
        IStandardAttributeList& iSelf = *ScriptSelf<IStandardAttributeList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStandardAttribute>(iSelf.FindByName(ioCall.String(0)))); });
    method("IStandardAttributeList", "Procedure Merge( iOtherList : IStandardAttributeList)", [](TScriptCall& ioCall) {
        IStandardAttributeList& iSelf = *ScriptSelf<IStandardAttributeList>(ioCall.fSelf); iSelf.Merge(FromScript<IStandardAttributeList>(ioCall.Object(0))); });
    method("IInstanceData", "Function GetProductName : string", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetProductName(); });
    method("IInstanceData", "Function GetName : string", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetName(); });
    method("IInstanceData", "Procedure SetName( iValue : string)", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); iSelf.SetName(ioCall.String(0)); });
    method("IInstanceData", "Function GetDescription : string", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetDescription(); });
    method("IInstanceData", "Procedure SetDescription( iValue : string)", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); iSelf.SetDescription(ioCall.String(0)); });
    method("IInstanceData", "Function GetInstanceName : string", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetInstanceName(); });
    method("IInstanceData", "Function GetIconText : string", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetIconText(); });
    method("IInstanceData", "Function GetIconFolder : string", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetIconFolder(); });
    method("IInstanceData", "Function GetTempDir : string", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetTempDir(); });
    method("IInstanceData", "Function GetMessageDispatcher : IMessageDispatcher", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(IInterfacePtr(std::static_pointer_cast<IInterface>(ioCall.fSelf), static_cast<IInterface*>(&iSelf.GetMessageDispatcher()))); });
    method("IInstanceData", "Function GetFactory : IFactory", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(IInterfacePtr(std::static_pointer_cast<IInterface>(ioCall.fSelf), static_cast<IInterface*>(&iSelf.GetFactory()))); });
    method("IInstanceData", "Function GetLogger : ILogger", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ILogger>(iSelf.GetLogger())); });
    method("IInstanceData", "Function GetConfig : IConfiguration", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IConfiguration>(iSelf.GetConfig())); });
    method("IInstanceData", "Function GetOptions : TGlobalOptions", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetOptions()).Bits()); });
    method("IInstanceData", "Procedure SetOptions( iOptions : TGlobalOptions)", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); iSelf.SetOptions(TGlobalOptions::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("IInstanceData", "Function GetRootFolder : string", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetRootFolder(); });
    method("IInstanceData", "Function GetTempFilename( iExtension : string) : string", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetTempFilename(ioCall.String(0)); });
    method("IInstanceData", "Function FakeNow : TDateTime", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.FakeNow()); });
    method("IInstanceData", "Function GetTimeCorrection : double", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetTimeCorrection()); });
    method("IInstanceData", "Procedure SetTimeCorrection( iSeconds : double)", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); iSelf.SetTimeCorrection(ioCall.Float(0)); });
    method("IInstanceData", "Procedure GetProductVersion( out oMajor : integer; out oMinor : integer; out oRelease : integer; out oBuild : integer; var oBetaname : string)", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); const TProductVersion value = iSelf.GetProductVersion(); ioCall.fArgs.at(0).fInt = static_cast<qint64>(value.Major); ioCall.fArgs.at(1).fInt = static_cast<qint64>(value.Minor); ioCall.fArgs.at(2).fInt = static_cast<qint64>(value.Release); ioCall.fArgs.at(3).fInt = static_cast<qint64>(value.Build); ioCall.fArgs.at(4).fString = value.BetaName; });
    method("IInstanceData", "Function GetFileManager : IFileManager", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IFileManager>(iSelf.GetFileManager())); });
    method("IInstanceData", "Function GetSerialPortManager : ISerialPortManager", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISerialPortManager>(iSelf.GetSerialPortManager())); });
    method("IInstanceData", "Function GetRecycleBin : IRecycleBinPlaylist", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IRecycleBinPlaylist>(iSelf.GetRecycleBin())); });
    method("IInstanceData", "Function GetRuntimeData( iKey : string) : string", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetRuntimeData(ioCall.String(0)); });
    method("IInstanceData", "Procedure SetRuntimeData( iKey : string; iValue : string)", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); iSelf.SetRuntimeData(ioCall.String(0), ioCall.String(1)); });
    method("IInstanceData", "Function GetRemoteController : IRemoteController", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IRemoteController>(iSelf.GetRemoteController())); });
    method("IInstanceData", "Function GetDatabases : IDatabaseList", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IDatabaseList>(iSelf.GetDatabases())); });
    method("IInstanceData", "Function GetClients : IClientList", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IClientList>(iSelf.GetClients())); });
    method("IInstanceData", "Function GetPlaybackDevices : IPlaybackDeviceList", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaybackDeviceList>(iSelf.GetPlaybackDevices())); });
    method("IInstanceData", "Function GetRecordDevices : IRecordDeviceList", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IRecordDeviceList>(iSelf.GetRecordDevices())); });
    method("IInstanceData", "Function GetDeviceConfig : IAudioDeviceConfig", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioDeviceConfig>(iSelf.GetDeviceConfig())); });
    method("IInstanceData", "Function GetRegions : IStrings", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetRegions())); });
    method("IInstanceData", "Procedure ExecuteAsync( iRunnable : IRunnable)", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); iSelf.ExecuteAsync(FromScript<IRunnable>(ioCall.Object(0))); });
    method("IInstanceData", "Function GetEngine : IEngine", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IEngine>(iSelf.GetEngine())); });
    method("IInstanceData", "Function GetDefaultFadeDuration : TTimeValue", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetDefaultFadeDuration()); });
    method("IInstanceData", "Procedure SetDefaultFadeDuration( iSeconds : TTimeValue)", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); iSelf.SetDefaultFadeDuration(ioCall.Float(0)); });
    method("IInstanceData", "Function GetOnAir : boolean", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetOnAir()) ? 1 : 0; });
    method("IInstanceData", "Function GetModules : IModuleList", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IModuleList>(iSelf.GetModules())); });
    method("IInstanceData", "Function GetCommandList : IStrings", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetCommandList())); });
    method("IInstanceData", "Function GetEngineInfo : IEngineInfo", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IEngineInfo>(iSelf.GetEngineInfo())); });
    method("IInstanceData", "Function GetStandardAttributes : IStandardAttributeList", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStandardAttributeList>(iSelf.GetStandardAttributes())); });
    method("IInstanceData", "Function IncPFLCount : integer", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.IncPFLCount()); });
    method("IInstanceData", "Function DecPFLCount : integer", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.DecPFLCount()); });
    method("IInstanceData", "Function IncExtPFLCount : integer", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.IncExtPFLCount()); });
    method("IInstanceData", "Function DecExtPFLCount : integer", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.DecExtPFLCount()); });
    method("IInstanceData", "Function GetFeatures : TOndalisFeatures", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetFeatures()).Bits()); });
    method("IInstanceData", "Function GetFileImportOptions : TFileImportOptions", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetFileImportOptions()).Bits()); });
    method("IInstanceData", "Function GetEndMonDuration : TTimeValue", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetEndMonDuration()); });
    method("IInstanceData", "Procedure SetEndMonDuration( iSeconds : TTimeValue)", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); iSelf.SetEndMonDuration(ioCall.Float(0)); });
    method("IInstanceData", "Procedure Startup", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); iSelf.Startup(); });
    method("IInstanceData", "Procedure Shutdown", [](TScriptCall& ioCall) {
        IInstanceData& iSelf = *ScriptSelf<IInstanceData>(ioCall.fSelf); iSelf.Shutdown(); });
    method("INotifyItemStarted", "Procedure ItemStarted( iSource : IAudioSource)", [](TScriptCall& ioCall) {
        INotifyItemStarted& iSelf = *ScriptSelf<INotifyItemStarted>(ioCall.fSelf); iSelf.ItemStarted(FromScript<IAudioSource>(ioCall.Object(0))); });
    method("IDebugObject", "Function GetObjectInfo : string", [](TScriptCall& ioCall) {
        IDebugObject& iSelf = *ScriptSelf<IDebugObject>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetObjectInfo(); });
    method("IRunnable", "Procedure Run", [](TScriptCall& ioCall) {
        IRunnable& iSelf = *ScriptSelf<IRunnable>(ioCall.fSelf); iSelf.Run(); });
    method("IPeakAnalyzer", "Procedure Initialize( iItem : IPlaylistItem)", [](TScriptCall& ioCall) {
        IPeakAnalyzer& iSelf = *ScriptSelf<IPeakAnalyzer>(ioCall.fSelf); iSelf.Initialize(FromScript<IPlaylistItem>(ioCall.Object(0))); });
    method("IPeakAnalyzer", "Function GetState : TPeakAnalyzerState", [](TScriptCall& ioCall) {
        IPeakAnalyzer& iSelf = *ScriptSelf<IPeakAnalyzer>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetState()); });
    method("IPeakAnalyzer", "Function GetData( iOffset : TTimeValue; iResolution : double; var oData : TSingleArray) : boolean", [](TScriptCall& ioCall) {
        IPeakAnalyzer& iSelf = *ScriptSelf<IPeakAnalyzer>(ioCall.fSelf); auto v2 = std::vector<float>{}; ioCall.fResult.fInt = (iSelf.GetData(ioCall.Float(0), ioCall.Float(1), v2)) ? 1 : 0; ioCall.fArgs.at(2).fRef = ScriptFloatArrayOf(v2); });
    method("IPeakAnalyzer", "Procedure ClearCache", [](TScriptCall& ioCall) {
        IPeakAnalyzer& iSelf = *ScriptSelf<IPeakAnalyzer>(ioCall.fSelf); iSelf.ClearCache(); });
    method("IFileEncoderSettings", "Function GetExtension : string", [](TScriptCall& ioCall) {
        IFileEncoderSettings& iSelf = *ScriptSelf<IFileEncoderSettings>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetExtension(); });
    method("IFileEncoderSettings", "Function GetSummary : string", [](TScriptCall& ioCall) {
        IFileEncoderSettings& iSelf = *ScriptSelf<IFileEncoderSettings>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetSummary(); });
    method("IFileEncoderSettings", "Procedure PreferLinear", [](TScriptCall& ioCall) {
        IFileEncoderSettings& iSelf = *ScriptSelf<IFileEncoderSettings>(ioCall.fSelf); iSelf.PreferLinear(); });
    method("IFileEncoder", "Procedure EncodeFileData( iSettings : IFileEncoderSettings; iData : IFileData; var ioFilename : string; iProgress : IProgressIndicator)", [](TScriptCall& ioCall) {
        IFileEncoder& iSelf = *ScriptSelf<IFileEncoder>(ioCall.fSelf); auto v2 = ioCall.String(2); iSelf.EncodeFileData(FromScript<IFileEncoderSettings>(ioCall.Object(0)), FromScript<IFileData>(ioCall.Object(1)), v2, FromScript<IProgressIndicator>(ioCall.Object(3))); ioCall.fArgs.at(2).fString = v2; });
    method("ICartwallTrigger", "Function GetCondition : TCartwallTriggerCondition", [](TScriptCall& ioCall) {
        ICartwallTrigger& iSelf = *ScriptSelf<ICartwallTrigger>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetCondition()); });
    method("ICartwallTrigger", "Procedure SetCondition( iValue : TCartwallTriggerCondition)", [](TScriptCall& ioCall) {
        ICartwallTrigger& iSelf = *ScriptSelf<ICartwallTrigger>(ioCall.fSelf); iSelf.SetCondition(static_cast<TCartwallTriggerCondition>(ioCall.Int(0))); });
    method("ICartwallTrigger", "Function GetAction : TCartwallTriggerAction", [](TScriptCall& ioCall) {
        ICartwallTrigger& iSelf = *ScriptSelf<ICartwallTrigger>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetAction()); });
    method("ICartwallTrigger", "Procedure SetAction( iValue : TCartwallTriggerAction)", [](TScriptCall& ioCall) {
        ICartwallTrigger& iSelf = *ScriptSelf<ICartwallTrigger>(ioCall.fSelf); iSelf.SetAction(static_cast<TCartwallTriggerAction>(ioCall.Int(0))); });
    method("ICartwallTrigger", "Function GetOtherItem : string", [](TScriptCall& ioCall) {
        ICartwallTrigger& iSelf = *ScriptSelf<ICartwallTrigger>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetOtherItem(); });
    method("ICartwallTrigger", "Procedure SetOtherItem( iValue : string)", [](TScriptCall& ioCall) {
        ICartwallTrigger& iSelf = *ScriptSelf<ICartwallTrigger>(ioCall.fSelf); iSelf.SetOtherItem(ioCall.String(0)); });
    method("ICartwallTrigger", "Function GetAdditionalActions : IActionList", [](TScriptCall& ioCall) {
        ICartwallTrigger& iSelf = *ScriptSelf<ICartwallTrigger>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IActionList>(iSelf.GetAdditionalActions())); });
    method("ICartwallTriggerList", "Function GetItem( iIndex : integer) : ICartwallTrigger", [](TScriptCall& ioCall) {
        ICartwallTriggerList& iSelf = *ScriptSelf<ICartwallTriggerList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallTrigger>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("ICartwallItem", "Function GetIndex : integer", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetIndex()); });
    method("ICartwallItem", "Procedure SetIndex( iValue : integer)", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); iSelf.SetIndex(static_cast<qint32>(ioCall.Int(0))); });
    method("ICartwallItem", "Function GetLeft : integer", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetLeft()); });
    method("ICartwallItem", "Procedure SetLeft( iValue : integer)", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); iSelf.SetLeft(static_cast<qint32>(ioCall.Int(0))); });
    method("ICartwallItem", "Function GetTop : integer", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetTop()); });
    method("ICartwallItem", "Procedure SetTop( iValue : integer)", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); iSelf.SetTop(static_cast<qint32>(ioCall.Int(0))); });
    method("ICartwallItem", "Function GetWidth : integer", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetWidth()); });
    method("ICartwallItem", "Procedure SetWidth( iValue : integer)", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); iSelf.SetWidth(static_cast<qint32>(ioCall.Int(0))); });
    method("ICartwallItem", "Function GetHeight : integer", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetHeight()); });
    method("ICartwallItem", "Procedure SetHeight( iValue : integer)", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); iSelf.SetHeight(static_cast<qint32>(ioCall.Int(0))); });
    method("ICartwallItem", "Function GetRect : TRect", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); ioCall.fResult.fRef = RecordToScript({qint64{(iSelf.GetRect()).Left}, qint64{(iSelf.GetRect()).Top}, qint64{(iSelf.GetRect()).Right}, qint64{(iSelf.GetRect()).Bottom}}); });
    method("ICartwallItem", "Procedure SetRect( iValue : TRect)", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); iSelf.SetRect(RectFromScript(ioCall.Object(0))); });
    method("ICartwallItem", "Function GetOptions : TCartwallItemOptions", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetOptions()).Bits()); });
    method("ICartwallItem", "Procedure SetOptions( iValue : TCartwallItemOptions)", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); iSelf.SetOptions(TCartwallItemOptions::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("ICartwallItem", "Function GetTriggers : ICartwallTriggerList", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallTriggerList>(iSelf.GetTriggers())); });
    method("ICartwallItem", "Function GetCaption : string", [](TScriptCall& ioCall) {
        ICartwallItem& iSelf = *ScriptSelf<ICartwallItem>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetCaption(); });
    method("IAudioCartwallItem", "Function GetPlaylistItem : IPlaylistItem", [](TScriptCall& ioCall) {
        IAudioCartwallItem& iSelf = *ScriptSelf<IAudioCartwallItem>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IPlaylistItem>(iSelf.GetPlaylistItem())); });
    method("ICartwallItemList", "Function GetItem( iIndex : integer) : ICartwallItem", [](TScriptCall& ioCall) {
        ICartwallItemList& iSelf = *ScriptSelf<ICartwallItemList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallItem>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("ICartwallItemList", "Function IndexOfUniqueID( iID : string) : integer", [](TScriptCall& ioCall) {
        ICartwallItemList& iSelf = *ScriptSelf<ICartwallItemList>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.IndexOfUniqueID(ioCall.String(0))); });
    method("ICartwallItemList", "Function FindByUniqueID( iID : string) : ICartwallItem", [](TScriptCall& ioCall) {
        ICartwallItemList& iSelf = *ScriptSelf<ICartwallItemList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallItem>(iSelf.FindByUniqueID(ioCall.String(0)))); });
    method("ICartwallItemList", "Function FindByIndex( iIndex : integer) : ICartwallItem", [](TScriptCall& ioCall) {
        ICartwallItemList& iSelf = *ScriptSelf<ICartwallItemList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallItem>(iSelf.FindByIndex(static_cast<qint32>(ioCall.Int(0))))); });
    method("ICartwallItemList", "Function GetOtherItems( iItem : ICartwallItem) : ICartwallItemList", [](TScriptCall& ioCall) {
        ICartwallItemList& iSelf = *ScriptSelf<ICartwallItemList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallItemList>(iSelf.GetOtherItems(FromScript<ICartwallItem>(ioCall.Object(0))))); });
    method("ICartPlayerControl", "Function GetItem : IAudioCartwallItem", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IAudioCartwallItem>(iSelf.GetItem())); });
    method("ICartPlayerControl", "Function GetState : TPlayerState", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetState()); });
    method("ICartPlayerControl", "Function GetCurrentSourceControl : ISourceControl", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISourceControl>(iSelf.GetCurrentSourceControl())); });
    method("ICartPlayerControl", "Function GetErrorMessage : string", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetErrorMessage(); });
    method("ICartPlayerControl", "Procedure Play", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); iSelf.Play(); });
    method("ICartPlayerControl", "Procedure Pause", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); iSelf.Pause(); });
    method("ICartPlayerControl", "Procedure Stop", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); iSelf.Stop(); });
    method("ICartPlayerControl", "Procedure FadeOut", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); iSelf.FadeOut(); });
    method("ICartPlayerControl", "Procedure StopOrFadeOut", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); iSelf.StopOrFadeOut(); });
    method("ICartPlayerControl", "Procedure Click", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); iSelf.Click(); });
    method("ICartPlayerControl", "Procedure ExecuteCommand( iCommand : string)", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); iSelf.ExecuteCommand(ioCall.String(0)); });
    method("ICartPlayerControl", "Procedure ExecuteItemCommand( iCommand : TCartwallItemCommand)", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); iSelf.ExecuteItemCommand(static_cast<TCartwallItemCommand>(ioCall.Int(0))); });
    method("ICartPlayerControl", "Function GetVolume : single", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); ioCall.fResult.fFloat = static_cast<double>(iSelf.GetVolume()); });
    method("ICartPlayerControl", "Procedure SetVolume( iValue : single)", [](TScriptCall& ioCall) {
        ICartPlayerControl& iSelf = *ScriptSelf<ICartPlayerControl>(ioCall.fSelf); iSelf.SetVolume(static_cast<float>(ioCall.Float(0))); });
    method("ICartwallPageControl", "Function GetCartwallControl : ICartwallControl", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallControl>(iSelf.GetCartwallControl())); });
    method("ICartwallPageControl", "Function GetCaption : string", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetCaption(); });
    method("ICartwallPageControl", "Procedure SetCaption( iValue : string)", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); iSelf.SetCaption(ioCall.String(0)); });
    method("ICartwallPageControl", "Function GetFilename : string", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fString = iSelf.GetFilename(); });
    method("ICartwallPageControl", "Procedure SetFilename( iValue : string)", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); iSelf.SetFilename(ioCall.String(0)); });
    method("ICartwallPageControl", "Function GetModified : boolean", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.GetModified()) ? 1 : 0; });
    method("ICartwallPageControl", "Procedure SetModified( iValue : boolean)", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); iSelf.SetModified(ioCall.Bool(0)); });
    method("ICartwallPageControl", "Function GetItems : ICartwallItemList", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallItemList>(iSelf.GetItems())); });
    method("ICartwallPageControl", "Function GetSequence : IStrings", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<IStrings>(iSelf.GetSequence())); });
    method("ICartwallPageControl", "Procedure SetSequence( iValue : IStrings)", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); iSelf.SetSequence(FromScript<IStrings>(ioCall.Object(0))); });
    method("ICartwallPageControl", "Function GetPlayerControl( iIndex : integer) : ICartPlayerControl", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartPlayerControl>(iSelf.GetPlayerControl(static_cast<int>(ioCall.Int(0))))); });
    method("ICartwallPageControl", "Function GetPlayerControlOfItem( iItem : ICartwallItem) : ICartPlayerControl", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartPlayerControl>(iSelf.GetPlayerControlOfItem(FromScript<ICartwallItem>(ioCall.Object(0))))); });
    method("ICartwallPageControl", "Function GetCurrentItem : ICartwallItem", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallItem>(iSelf.GetCurrentItem())); });
    method("ICartwallPageControl", "Procedure GetCurrentItemEx( var oItem : ICartwallItem; var oStartTickCount : int64)", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); auto v0 = FromScript<ICartwallItem>(ioCall.Object(0)); auto v1 = ioCall.Int(1); iSelf.GetCurrentItemEx(v0, v1); ioCall.fArgs.at(0).fRef = ToScript(std::const_pointer_cast<ICartwallItem>(v0)); ioCall.fArgs.at(1).fInt = static_cast<qint64>(v1); });
    method("ICartwallPageControl", "Function PositionItem( iItem : ICartwallItem; iRect : TRect) : boolean", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.PositionItem(FromScript<ICartwallItem>(ioCall.Object(0)), RectFromScript(ioCall.Object(1)))) ? 1 : 0; });
    method("ICartwallPageControl", "Function GetItemAtPos( iCell : TPoint) : ICartwallItem", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallItem>(iSelf.GetItemAtPos(PointFromScript(ioCall.Object(0))))); });
    method("ICartwallPageControl", "Function GetFirstFreeSpot( iFrom : TPoint; var oCell : TPoint) : boolean", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); auto v1 = PointFromScript(ioCall.Object(1)); ioCall.fResult.fInt = (iSelf.GetFirstFreeSpot(PointFromScript(ioCall.Object(0)), v1)) ? 1 : 0; ioCall.fArgs.at(1).fRef = RecordToScript({qint64{(v1).x()}, qint64{(v1).y()}}); });
    method("ICartwallPageControl", "Function AddPlaylistItems( iPlaylist : IPlaylist; iCell : TPoint; iReplaceFirst : boolean) : boolean", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.AddPlaylistItems(FromScript<IPlaylist>(ioCall.Object(0)), PointFromScript(ioCall.Object(1)), ioCall.Bool(2))) ? 1 : 0; });
    method("ICartwallPageControl", "Function GetActiveItemCount : integer", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetActiveItemCount()); });
    method("ICartwallPageControl", "Function GetCurrentInSequence : ICartwallItem", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallItem>(iSelf.GetCurrentInSequence())); });
    method("ICartwallPageControl", "Function GetNextInSequence : ICartwallItem", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallItem>(iSelf.GetNextInSequence())); });
    method("ICartwallPageControl", "Procedure StartNext", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); iSelf.StartNext(); });
    method("ICartwallPageControl", "Procedure StopAll", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); iSelf.StopAll(); });
    method("ICartwallPageControl", "Procedure FadeOutAll", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); iSelf.FadeOutAll(); });
    method("ICartwallPageControl", "Function CanCloseItem( iItem : ICartwallItem) : boolean", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); ioCall.fResult.fInt = (iSelf.CanCloseItem(FromScript<ICartwallItem>(ioCall.Object(0)))) ? 1 : 0; });
    method("ICartwallPageControl", "Procedure LoadFromFile( iFilename : string)", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); iSelf.LoadFromFile(ioCall.String(0)); });
    method("ICartwallPageControl", "Procedure LoadFromV4XML( iElement : ISXMLNode)", [](TScriptCall& ioCall) {
        ICartwallPageControl& iSelf = *ScriptSelf<ICartwallPageControl>(ioCall.fSelf); iSelf.LoadFromV4XML(FromScript<ISXMLNode>(ioCall.Object(0))); });
    method("ICartwallPageControlList", "Function GetItem( iIndex : integer) : ICartwallPageControl", [](TScriptCall& ioCall) {
        ICartwallPageControlList& iSelf = *ScriptSelf<ICartwallPageControlList>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallPageControl>(iSelf.GetItem(static_cast<int>(ioCall.Int(0))))); });
    method("ICartwallControl", "Function GetPages : ICartwallPageControlList", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallPageControlList>(iSelf.GetPages())); });
    method("ICartwallControl", "Function GetGridWidth : integer", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetGridWidth()); });
    method("ICartwallControl", "Function GetGridHeight : integer", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetGridHeight()); });
    method("ICartwallControl", "Function GetPlayerCount : integer", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetPlayerCount()); });
    method("ICartwallControl", "Function GetPadding : integer", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetPadding()); });
    method("ICartwallControl", "Procedure SetPadding( iValue : integer)", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); iSelf.SetPadding(static_cast<qint32>(ioCall.Int(0))); });
    method("ICartwallControl", "Function GetDefaultWidth : integer", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetDefaultWidth()); });
    method("ICartwallControl", "Procedure SetDefaultWidth( iValue : integer)", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); iSelf.SetDefaultWidth(static_cast<qint32>(ioCall.Int(0))); });
    method("ICartwallControl", "Function GetDefaultHeight : integer", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetDefaultHeight()); });
    method("ICartwallControl", "Procedure SetDefaultHeight( iValue : integer)", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); iSelf.SetDefaultHeight(static_cast<qint32>(ioCall.Int(0))); });
    method("ICartwallControl", "Function GetOptions : TCartwallOptions", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fString = ScriptSetFromLowBits((iSelf.GetOptions()).Bits()); });
    method("ICartwallControl", "Procedure SetOptions( iValue : TCartwallOptions)", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); iSelf.SetOptions(TCartwallOptions::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0))))); });
    method("ICartwallControl", "Function GetNumbering : TCartwallNumbering", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetNumbering()); });
    method("ICartwallControl", "Procedure SetNumbering( iValue : TCartwallNumbering)", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); iSelf.SetNumbering(static_cast<TCartwallNumbering>(ioCall.Int(0))); });
    method("ICartwallControl", "Function GetOnAirMode : TCartwallOnAirMode", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fInt = static_cast<qint64>(iSelf.GetOnAirMode()); });
    method("ICartwallControl", "Procedure SetOnAirMode( iValue : TCartwallOnAirMode)", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); iSelf.SetOnAirMode(static_cast<TCartwallOnAirMode>(ioCall.Int(0))); });
    method("ICartwallControl", "Function GetActivePage : ICartwallPageControl", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallPageControl>(iSelf.GetActivePage())); });
    method("ICartwallControl", "Procedure SetActivePage( iValue : ICartwallPageControl)", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); iSelf.SetActivePage(FromScript<ICartwallPageControl>(ioCall.Object(0))); });
    method("ICartwallControl", "Procedure GetActivePagePlayerStates( var oStates : TPlayerStateArray)", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); auto v0 = TPlayerStateArray{}; iSelf.GetActivePagePlayerStates(v0); ioCall.fArgs.at(0).fRef = ScriptOrdinalArrayOf(v0); });
    method("ICartwallControl", "Function CreatePage : ICartwallPageControl", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallPageControl>(iSelf.CreatePage())); });
    method("ICartwallControl", "Procedure LoadPageListFromXML( iNode : ISXMLNode)", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); iSelf.LoadPageListFromXML(FromScript<ISXMLNode>(ioCall.Object(0))); });
    method("ICartwallControl", "Function SavePageListAsXML( iDocument : ISXMLDocument) : ISXMLNode", [](TScriptCall& ioCall) {
        ICartwallControl& iSelf = *ScriptSelf<ICartwallControl>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ISXMLNode>(iSelf.SavePageListAsXML(FromScript<ISXMLDocument>(ioCall.Object(0))))); });
    method("ICartwallModule", "Function GetCartwallControl : ICartwallControl", [](TScriptCall& ioCall) {
        ICartwallModule& iSelf = *ScriptSelf<ICartwallModule>(ioCall.fSelf); ioCall.fResult.fRef = ToScript(std::const_pointer_cast<ICartwallControl>(iSelf.GetCartwallControl())); });
    method("IAlbumArtService", "Function ExtractArtwork( iFilename : string; var oMimeType : string; var oData : IInlineData) : boolean", [](TScriptCall& ioCall) {
        IAlbumArtService& iSelf = *ScriptSelf<IAlbumArtService>(ioCall.fSelf); auto v1 = ioCall.String(1); auto v2 = FromScript<IInlineData>(ioCall.Object(2)); ioCall.fResult.fInt = (iSelf.ExtractArtwork(ioCall.String(0), v1, v2)) ? 1 : 0; ioCall.fArgs.at(1).fString = v1; ioCall.fArgs.at(2).fRef = ToScript(std::const_pointer_cast<IInlineData>(v2)); });
    return refused;
}
