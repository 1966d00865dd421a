#!/usr/bin/env python3
"""Writes the script binding of the program's interfaces from their C++ declarations.

Scripts know the interfaces below, in this order and with these parents. Each one that the
program declares in C++ (a class of that name in a header under src/) gets every one of its
own pure virtual methods, in declared order: a binding when its parameters and result have a
script form, otherwise an entry that keeps the method's place and says it is not offered.
With --check it only compares the file with what it would write, so that an interface method
added without regenerating fails the test command, naming the interfaces that differ.

It also writes, and checks, the list of what of the API scripts cannot reach: every method
without a script form, every interface with fewer methods than the API gives it, and every
type of the API that no import declares. The list is a file of the repository, so that what
scripts lack is seen in every change, and a change that makes more or less reachable must
write it again.
"""
import argparse
import os
import re
import sys


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the binding with the declarations instead of writing it")
    # A test points this at a copy of the sources, so that it can change a header.
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the source tree whose src/ is read and written (default: this repository)")
    return parser.parse_args()


ARGS = arguments()
ROOT = os.path.abspath(ARGS.root)
OUTPUT = os.path.join(ROOT, "src", "modules", "Core", "ScriptApiBinding.cpp")
# What of the API scripts cannot reach yet, one item a line, as the generator finds it.
UNREACHED = os.path.join(ROOT, "src", "modules", "Core", "ScriptApiUnreached.txt")
COMPILER = os.path.join(ROOT, "src", "Platform", "Script", "ScriptCompiler.cpp")
TYPES_IMPORT = os.path.join(ROOT, "src", "modules", "Core", "ScriptTypesImport.cpp")
# The script platform's basic classes (the streams) and its own enumeration TSeekOrigin.
CLASSES_IMPORT = os.path.join(ROOT, "src", "Classes", "Scripting", "ClassesImport.cpp")

# name:parent:methods, in the order scripts have them declared (a parent before its children),
# with the number of methods of its own that the interface has for scripts.
API = """
IBaseMessage:IUnknown:6 IFactoryClass:IUnknown:9 IProgressIndicator:IUnknown:13
IPersistentStorage:IUnknown:9 IPersistentNull:IPersistentStorage:0
IPersistentNumber:IPersistentStorage:3 IPersistentString:IPersistentStorage:2
IPersistentBoolean:IPersistentStorage:2 IPersistentDateTime:IPersistentStorage:2
IPersistentArray:IPersistentStorage:9 IPersistentObject:IPersistentStorage:25 IPersistent:IUnknown:2
IObservable:IUnknown:3 IMutex:IUnknown:4 IUpdateObject:IObservable:15 ISerializable:IUpdateObject:18
IPersistentListItem:ISerializable:1 IPersistentListItemMetadata:IPersistentListItem:3
IConfigObject:IPersistentListItem:7 IBaseList:ISerializable:19 IObservableList:IBaseList:3
IPersistentList:IObservableList:14 IConfigObjectList:IPersistentList:5 IStrings:IUnknown:42
IFileData:IUnknown:5 IWritableFileData:IFileData:1 IStream:IUnknown:5 IWritableStream:IStream:3
IIncompleteStream:IStream:1 IInlineData:IUpdateObject:14 IClientList:IUnknown:8
IDummyAction:IUnknown:0 IDatabaseTree:IUnknown:3 IDatabaseSearchHandler:IObservable:1
IDatabase:IConfigObject:21 IDatabaseInlineLoader:IUnknown:1 IDatabaseList:IConfigObjectList:3
ICueDataItem:IPersistentListItem:4 IAddableCueDataItem:ICueDataItem:0
ITrackCueDataItem:ICueDataItem:8 IEOFWarningCueDataItem:ICueDataItem:0
IMetaCueDataItem:ICueDataItem:1 ICueData:IPersistentList:2 IEnvelopePoint:IPersistentListItem:6
IEnvelope:IPersistentList:8 IAudioSource:IUpdateObject:31 IMultiAudioSource:IAudioSource:5
IAudioDevice:IUpdateObject:4 IAudioDeviceList:IBaseList:5 IPlaybackDevice:IAudioDevice:9
IPlaybackDeviceList:IAudioDeviceList:1 IFileDataRecorder:IUnknown:5 IRecordDevice:IAudioDevice:6
IRecordDeviceList:IAudioDeviceList:2 IAudioDeviceConfig:IUpdateObject:16
IMixdownEngine:IUpdateObject:3 IMixdownEngine2:IUnknown:0 IAction:IPersistentListItem:12
IRemoteAction:IAction:2 IActionList:IPersistentList:3 IEmergencyAction:IAction:0
IDatabaseAction:IAction:4 IPlaylistItem:IPersistentListItem:67 IFilePlaylistItem:IPlaylistItem:14
IFileTypeHandler:IUnknown:8 IFileTypeHandlerClass:IFactoryClass:1
IInlineFilePlaylistItem:IPlaylistItem:3 IStreamPlaylistItem:IPlaylistItem:4
IContainerLikePlaylistItem:IPlaylistItem:1
IEmbeddedPlaylistPlaylistItem:IContainerLikePlaylistItem:0
IContainerPlaylistItem:IContainerLikePlaylistItem:2 IRegionContainerPlaylistItem:IPlaylistItem:6
IDummyPlaylistItem:IPlaylistItem:0 IErrorPlaylistItem:IPlaylistItem:0
ICommandPlaylistItem:IPlaylistItem:2 IBreakPlaylistItem:IPlaylistItem:0
ISilencePlaylistItem:IPlaylistItem:0 IInfiniteSilencePlaylistItem:IPlaylistItem:0
IPlaylistFilePlaylistItem:IPlaylistItem:0 IStubPlaylistItem:IUnknown:0
IAddablePlaylistItem:IPlaylistItem:0 IPersistentPlaylistItemMetadata:IPersistentListItemMetadata:6
IPlaylistItemMetadata:IPersistentPlaylistItemMetadata:8 IPlaylist:IPersistentList:31
IMultiPlaylistItemMetadata:IPersistentListItemMetadata:8 IMultiPlaylist:IPersistentList:7
ISourceControl:IUpdateObject:26 IPlayerControl:IUpdateObject:44
IPlaylistPlayerControl:IPlayerControl:2 IActivePlaylistItemMetadata:IPlaylistItemMetadata:2
IActivePlaylist:IPlaylist:10 IPlaybackControl:IActivePlaylist:27
IEventListItem:IPersistentListItem:28 IEventList:IPersistentList:7 IRemote:IConfigObject:0
IBaseComPortRemote:IUnknown:2 ITCPRemote:IRemote:5 IRemoteList:IConfigObjectList:1
IRemoteController:IRemoteList:4 ILogInterface:IConfigObject:7 IEngineDesktopPlugin:IUnknown:3
IEngine:IUpdateObject:17 IEngineInfo:IUnknown:4 IMixer:IUnknown:7 ISerialPortManager:IUnknown:2
IComPort:IObservable:8 IFilePlaylistItemClass:IUnknown:1 IFactory:IUnknown:44
IConfigValuesList:IInterfaceList:1 IConfigValues:IStrings:23 IConfiguration:IUnknown:37
IFileStorage:IUnknown:1 IPlaylistStorage:IFileStorage:0 IPlaylistImporter:IPlaylistStorage:4
IPlaylistExporter:IPlaylistStorage:1 IFileStorageClass:IFactoryClass:4 IAutoCueEngine:IUnknown:5
IModule:IUpdateObject:7 IHiddenModule:IModule:0 IModuleList:IUnknown:3 IFileManager:IUpdateObject:7
INotifiedMessageReceiver:IUnknown:2 ILogEntry:IUnknown:5 ILogEntryList:IBaseList:2
ILogInterfaceList:IConfigObjectList:4 ILogger:IUpdateObject:7 IMessageDispatcher:IUnknown:6
IRecycleBinPlaylist:IPlaylist:2 ILevelInfo:IObservable:2 IStandardAttribute:IPersistentListItem:5
IStandardAttributeList:IPersistentList:4 IInstanceData:IUnknown:58 IOndalisInstance:IInstanceData:0
INotifyItemStarted:IUnknown:1 IDummyObject:IUnknown:0 IDebugObject:IUnknown:1 IRunnable:IUnknown:1
IPeakAnalyzer:IUpdateObject:5 IEventsModule:IModule:0 IPlayoutModule:IModule:0
IAdvancedCoreModule:IModule:0 IFileEncoderSettings:IConfigObject:3 IFileEncoder:IUpdateObject:1
ICartwallTrigger:IPersistentListItem:0 ICartwallTriggerList:IPersistentList:1
ICartwallItem:IPersistentListItem:16 IAudioCartwallItem:ICartwallItem:1
ICartwallItemList:IPersistentList:5 ICartPlayerControl:IUpdateObject:14
ICartwallPageControl:IPersistentListItem:27 ICartwallPageControlList:IPersistentList:1
ICartwallControl:IUpdateObject:23 ICartwallModule:IModule:1 IAlbumArtService:IUnknown:1
"""
INTERFACES = [tuple(entry.split(":")[:2]) for entry in API.split()]
METHOD_COUNTS = {entry.split(":")[0]: int(entry.split(":")[2]) for entry in API.split()}
# The GUIDs that stations' scripts compare and pass (IID_ constants): those the interfaces
# have always had. An interface without one here gets a stable GUID made from its name.
GUIDS = {
    "IFileData": "{A37A6D96-AB33-4A42-8DE8-212C6DED6FFC}",
    "IWritableFileData": "{72BFC274-76A6-4EF0-AA18-E40D08876870}",
    "IStream": "{01B2CFDE-9214-4753-A178-FA565DF7C92E}",
    "IClientList": "{0A3567CE-07A9-4DF1-A01D-D53BD9F34763}",
    "IDatabase": "{66386898-74FF-40C7-AC37-95C3034B9214}",
    "IDatabaseList": "{3CB43F40-31DC-4DE8-8FD3-150C428AD0E0}",
    "IAudioDevice": "{F8608D73-5F98-4A8D-90C4-93E2348BF806}",
    "IAudioDeviceList": "{4FBF5F74-3525-42C1-98A1-EED31545D37A}",
    "IPlaybackDevice": "{08A3010F-D7EC-4229-AF2B-3235C1F103DF}",
    "IPlaybackDeviceList": "{7581B187-AD10-472D-8B0C-4FFD45DE6DC5}",
    "IRecordDevice": "{610A68E8-7665-46E4-86C6-341C19428933}",
    "IRecordDeviceList": "{A2B61669-E51F-47FD-A0F3-DD6B23CDC19C}",
    "IAudioDeviceConfig": "{5B61984A-7526-4FD0-A5A6-2785FDA02A0B}",
    "IAction": "{9B7C20A6-80BC-43AB-8508-B1F6ED98E38B}",
    "IRemoteAction": "{3697FF73-14C8-459F-9F98-755B91828E84}",
    "IEmergencyAction": "{C8FE9B7B-898B-4FDA-8A7C-82AEFEBC896E}",
    "IPlaylistItem": "{3F7CD9B8-D90C-46AC-9373-720A1423AB4C}",
    "IPlaylist": "{080ABDEE-191D-4702-9A5E-C4BFE8EA815F}",
    "IRemote": "{DB9EEC57-0991-49FF-9D7B-2B2E49379E60}",
    "ITCPRemote": "{036A338B-BBBB-45D5-AFFB-7A55A3854C84}",
    "ILogInterface": "{423A6BDA-D7FD-44D7-9995-07F7277E5892}",
    "ISerialPortManager": "{42011D6F-542A-431D-85D8-F93FB7B83D4C}",
    "IComPort": "{B5931A7C-4F77-483F-8E95-D1C77CD046A3}",
    "IAutoCueEngine": "{35BC17F8-6AD8-412C-A55C-6D65ECD67647}",
    "IFileManager": "{EE0C18B4-F30D-4D36-A4E0-1CB89024D36F}",
    "ILogInterfaceList": "{E6AEB200-EAA1-44CE-AADE-36952DD1E384}",
    "IStandardAttribute": "{66EBCB86-54DD-4026-9ED2-3D9787363018}",
    "IStandardAttributeList": "{3306EE71-7768-4EC9-832D-54DDCA62D173}",
}
# Methods that an interface's own list in the API names again from a parent (where its class
# overrides them): scripts reach them through the parent's binding, which must offer them.
REDECLARED = {
    "IBaseList": ["Clear"],
    "IPersistentList": ["Clone", "LoadFromXML", "SaveAsXML", "SaveAsXMLRenamed", "Load", "Save"],
    "IDatabase": ["GetCaption"],
    "IRecordDeviceList": ["IndexOfID"],
}
# Methods of the C++ interfaces that the API does not have: neither offered as the API's nor
# counted among its methods.
CPP_ONLY = {
    "IFactoryClass": ["GetInstanceClass"],
    "IPersistentStorage": ["WriteJSON"],
    "IMutex": ["SetRank"],
    "IInstanceData": ["GetFileImportOptions"],
    "IPlaybackControl": ["IndexOfItem", "GetUpcomingItems"],
}
# Why what is listed cannot be given a script form here, by the start of its line.
NO_METHODS_NAMED = "the API gives only the number of its methods, not their names or types, and no object of the program has the interface"
NO_ADDRESSES = ("it takes the address of a raw buffer, and a script has no address of its values to give "
                "(a Pointer is only ever the program's own value)")
NO_CLASSES = "it passes an object of a class ({}), which no script import declares"
REASONS = {
    "IPersistentDateTime:": NO_METHODS_NAMED,
    "ISerializable.GetImplementor": ("it gives the object behind the interface as a class (TObject), which no "
                                     "script import declares; the interface a script holds is that object"),
    "IFileData.Read": NO_ADDRESSES,
    "IWritableFileData.Append": NO_ADDRESSES,
    "IStream.Read": NO_ADDRESSES,
    "IWritableStream:": NO_METHODS_NAMED,
    "IIncompleteStream:": NO_METHODS_NAMED,
    "IInlineData.Write:": NO_ADDRESSES,
    "IInlineData.LoadFromStreamPersist": NO_CLASSES.format("one that saves itself to a stream, IStreamPersist"),
    "IDatabaseInlineLoader:": NO_METHODS_NAMED,
    "IMetaCueDataItem:": NO_METHODS_NAMED,
    "IMixdownEngine:": NO_METHODS_NAMED,
    "IInlineFilePlaylistItem:": NO_METHODS_NAMED,
    "IConfigValues.ReadFont": NO_CLASSES.format("TFont"),
    "IConfigValues.WriteFont": NO_CLASSES.format("TFont"),
    "IConfiguration.ReadFont:": NO_CLASSES.format("TFont"),
    "IConfiguration.ReadFontEx": NO_CLASSES.format("TFont"),
    "IConfiguration.WriteFont": NO_CLASSES.format("TFont"),
    "INotifiedMessageReceiver:": NO_METHODS_NAMED,
    "IInstanceData:": ("Initialize, Finalize and AddModule start, end and extend the instance that the script runs in, "
                       "under the running script; GetDisabledModules is named by the API with no type, and the program "
                       "keeps no list of disabled modules"),
    "ICartwallControl:": "the cartwall's own description names 22 methods, and scripts reach every one of them",
    "IPeakAnalyzer.SetCacheData": ("it takes peak data (TPeakData), which no script import declares; its place is "
                                   "kept so that ClearCache stays the next method"),
}
# The instance answers to this name as well; the interface adds nothing of its own.
ALIASES = {"IOndalisInstance": "IInstanceData"}

# The types that the API's declarations use, which scripts must be able to name: the aliases,
# arrays, records and exception class, then the enumerations, each with its set type.
API_TYPES = [
    "TSetOfByte", "TTimeValue", "TObjectID", "TMessageHandle", "TIntegerArray", "TSingleArray",
    "TTimeValueArray", "TLevelArray", "TPlayerStateArray", "RawByteString", "TMessageProc",
    "TDatabaseNodeData", "IAudioSourceArray", "EMessage", "TGUID", "Variant", "Pointer", "TColor",
    "TPlayerState", "TPlayerStates", "TPlaybackState", "TPlaylistItemState", "TStartTimeType",
    "TCalculatedDurationType", "TPlaylistItemType", "TPlaylistItemTypes", "TCuePositionType",
    "TCuePositionTypes", "TCuePositionCategory", "TPlaylistItemCapability",
    "TPlaylistItemCapabilities", "TPlaylistItemOption", "TPlaylistItemOptions", "TPlaylistItemFlag",
    "TPlaylistItemFlags", "TPlaylistItemStatusFlag", "TPlaylistItemStatusFlags",
    "TDatabaseCapability", "TDatabaseCapabilities", "TDatabaseState", "TEngineOption",
    "TEngineOptions", "TPlayerCommand", "TCartwallItemCommand", "TPlayerControlOption",
    "TPlayerControlOptions", "TPlaybackControlOption", "TPlaybackControlOptions", "TCartwallOption",
    "TCartwallOptions", "TLogCategory", "TLogCategories", "TOndalisFeature", "TOndalisFeatures",
    "TFileImportOption", "TFileImportOptions", "TFileImportTask", "TFileImportTasks",
    "TFileLocationType", "TGlobalOption", "TGlobalOptions", "TRepositoryItem",
    "TCuePositionChangedDetail", "TCuePositionChangedDetails", "TPlaylistItemCategory",
    "TStandardActionList", "TDatabaseTreeNodeType", "TDatabaseTreeNodeTypes", "TPlayerType",
    "TFileManagementOption", "TFileManagementOptions", "TAudioSourceOption", "TAudioSourceOptions",
    "TAudioSourceCapability", "TAudioSourceCapabilities", "TPlaybackDeviceCapability",
    "TPlaybackDeviceCapabilities", "TFileTypeHandlerCapability", "TFileTypeHandlerCapabilities",
    "TSourceControlState", "TSourceControlOption", "TSourceControlOptions", "TRunMode", "TTiming",
    "TTimings", "TAutoFillMethod", "TDefaultDirectory", "TPeakAnalyzerState", "TSkipRetryAbort",
    "TProgressRateMode", "TSampleFormat", "TAudioDeviceType", "TDatabaseSearchField",
    "TDatabaseSearchFields", "TPersistentType", "TAttributeKind", "TPlaylistSplitMode",
    "TPlaylistSplitModes", "TPlaylistImportStyle", "TPlaylistImportStyles", "TCartwallColor",
    "TCartwallNumbering", "TCartwallNumberings", "TCartwallOnAirMode", "TCartwallOnAirModes",
    "TCartwallItemOption", "TCartwallItemOptions", "TCartwallTriggerCondition",
    "TCartwallTriggerConditions", "TCartwallTriggerAction", "TCartwallTriggerActions",
    "TDataCondition", "TDataConditions",
]
# The types of the interface declarations: one before them, the rest once the interfaces they
# name are known.
TYPES_BEFORE = "RawByteString = AnsiString"
TYPES_AFTER = [
    "TMessageProc = procedure(iMessage: IBaseMessage)",
    "TDatabaseNodeData = record Database: IDatabase; NodeType: TDatabaseTreeNodeType; Caption: string; "
    "Duration: TTimeValue; ExpectChildren: boolean; Data: string; Data2: string; SubType: integer; end",
    "IAudioSourceArray = array of IAudioSource",
]

# C++ value type -> (script type, argument expression with {i}, kind). The kind says which
# part of a script value holds it: int, float, bool, string or object.
SIMPLE = {
    "QString": ("string", "ioCall.String({i})", "string"),
    "int": ("integer", "static_cast<int>(ioCall.Int({i}))", "int"),
    "qint32": ("integer", "static_cast<qint32>(ioCall.Int({i}))", "int"),
    "quint8": ("byte", "static_cast<quint8>(ioCall.Int({i}))", "int"),
    "std::uint8_t": ("byte", "static_cast<std::uint8_t>(ioCall.Int({i}))", "int"),
    "quint32": ("cardinal", "static_cast<quint32>(ioCall.Int({i}))", "int"),
    "std::uint32_t": ("cardinal", "static_cast<std::uint32_t>(ioCall.Int({i}))", "int"),
    "qint64": ("int64", "ioCall.Int({i})", "int"),
    "std::int64_t": ("int64", "ioCall.Int({i})", "int"),
    "TObjectID": ("TObjectID", "ioCall.Int({i})", "int"),
    "TMessageHandle": ("TMessageHandle", "static_cast<TMessageHandle>(ioCall.Int({i}))", "int"),
    "bool": ("boolean", "ioCall.Bool({i})", "bool"),
    "double": ("double", "ioCall.Float({i})", "float"),
    "float": ("single", "static_cast<float>(ioCall.Float({i}))", "float"),
    "TTimeValue": ("TTimeValue", "ioCall.Float({i})", "float"),
    "TDateTime": ("TDateTime", "ioCall.Float({i})", "float"),
    "TColor": ("TColor", "static_cast<TColor>(ioCall.Int({i}))", "int"),
    "QVariant": ("Variant", "ScriptToQVariant(ioCall.fArgs.at({i}))", "variant"),
    "QDateTime": ("TDateTime", "DateTimeToQDateTime(ioCall.Float({i}))", "datetime"),
    "TInterfaceID": ("TGUID", "InterfaceOfGuid(ioCall.String({i}))", "guid"),
    "TDatabaseTreeNode": ("cardinal", "static_cast<TDatabaseTreeNode>(ioCall.Int({i}))", "int"),
    "TDatabaseTreeNodeType": ("TDatabaseTreeNodeType", "static_cast<TDatabaseTreeNodeType>(ioCall.Int({i}))", "int"),
    "TDatabaseNodeData": ("TDatabaseNodeData", "NodeDataFromScript(ioCall.Object({i}))", "nodedata"),
    "QPoint": ("TPoint", "PointFromScript(ioCall.Object({i}))", "point"),
    "TCartwallRect": ("TRect", "RectFromScript(ioCall.Object({i}))", "rect"),
    "QChar": ("Char", "QChar(static_cast<char16_t>(ioCall.Int({i})))", "char"),
    "std::chrono::milliseconds": ("cardinal", "std::chrono::milliseconds(ioCall.Int({i}))", "int"),
    # Bytes travel as the characters of their codes (0 to 255).
    "QByteArray": ("RawByteString", "ioCall.String({i}).toLatin1()", "bytes"),
}
# Arrays that methods fill for the script (out parameters only): C++ type -> script type and
# the helper that makes the script's array.
OUT_ARRAYS = {
    "TLevelArray": ("TLevelArray", "ScriptFloatArrayOf"),
    "TSingleArray": ("TSingleArray", "ScriptFloatArrayOf"),
    "std::vector<float>": ("TSingleArray", "ScriptFloatArrayOf"),
    "TTimeValueArray": ("TTimeValueArray", "ScriptFloatArrayOf"),
    "TPlayerStateArray": ("TPlayerStateArray", "ScriptOrdinalArrayOf"),
}
# Results that scripts receive as out parameters, one per field: (modifier, name, script
# type, C++ field, kind).
SPREAD_RESULTS = {
    "TProductVersion": [("out", "oMajor", "integer", "Major", "int"), ("out", "oMinor", "integer", "Minor", "int"),
                        ("out", "oRelease", "integer", "Release", "int"), ("out", "oBuild", "integer", "Build", "int"),
                        ("var", "oBetaname", "string", "BetaName", "string")],
    "TDeviceConfigNode": [("out", "oDeviceType", "TAudioDeviceType", "DeviceType", "int"),
                          ("out", "oID", "string", "ID", "string"), ("out", "oDefaultID", "string", "DefaultID", "string"),
                          ("out", "oReadablePath", "string", "ReadablePath", "string"),
                          ("out", "oFilterGUID", "TGUID", "FilterGUID", "guidref")],
}
# How a value of each kind is put into a script value's part.
STORE = {
    "int": ("fInt", "static_cast<qint64>({v})"),
    "float": ("fFloat", "static_cast<double>({v})"),
    "bool": ("fInt", "({v}) ? 1 : 0"),
    "string": ("fString", "{v}"),
    "variant": ("fRef", "QVariantToScript({v})"),
    "datetime": ("fFloat", "QDateTimeToDateTime({v})"),
    "guid": ("fString", "GuidOfInterface({v})"),
    "bytes": ("fString", "QString::fromLatin1({v})"),
    "nodedata": ("fRef", "NodeDataToScript({v})"),
    "point": ("fRef", "RecordToScript({{qint64{{({v}).x()}}, qint64{{({v}).y()}}}})"),
    "rect": ("fRef", "RecordToScript({{qint64{{({v}).Left}}, qint64{{({v}).Top}}, qint64{{({v}).Right}}, qint64{{({v}).Bottom}}}})"),
    "char": ("fInt", "static_cast<qint64>(({v}).unicode())"),
    # The key of an interface that may be none: the empty text then.
    "guidref": ("fString", "(({v}) ? GuidOfInterface(*({v})) : QString())"),
}
# Interfaces that other imports declare to scripts, with the C++ interface behind each.
OTHER_INTERFACES = {"ISXMLDocument": "ISXMLDocument", "ISXMLNode": "ISXMLNode", "ISXMLNodeList": "ISXMLNodeList"}
OTHER_HEADERS = ["Classes/Routines/DateTime.h", "Classes/Storage/XMLDocument.h"]


# The database's script API, which the local mode's module declares with a plug-in of its own
# (DB_PLUGIN): its interfaces as name:parent:methods in the order declared, its types (the
# enumerations and sets, and the exception classes) and its constants.
DB_PLUGIN = os.path.join(ROOT, "src", "modules", "DBLite", "DBLiteScriptPlugin.cpp")
DB_API = """
IDBLiteModule:IModule:0 IDBPermissions:IUnknown:0 IDBTemplateItem:IPersistentListItem:19
ISpecificDBTemplateItem:IDBTemplateItem:2 IBaseRandomDBTemplateItem:IDBTemplateItem:5
IRandomDBTemplateItem:IBaseRandomDBTemplateItem:0 IRandomFillDBTemplateItem:IBaseRandomDBTemplateItem:0
ISubPlaylistDBTemplateItem:IDBTemplateItem:2 ISubPlaylistContainerDBTemplateItem:ISubPlaylistDBTemplateItem:6
INextFromSubPlaylistDBTemplateItem:ISubPlaylistDBTemplateItem:0
IAllFromSubPlaylistDBTemplateItem:ISubPlaylistDBTemplateItem:0 IRegionContainerDBTemplateItem:IDBTemplateItem:10
IMusicDBTemplateItem:IDBTemplateItem:0 IMusicOneSongDBTemplateItem:IMusicDBTemplateItem:0
IMusicFillDBTemplateItem:IMusicDBTemplateItem:0 IMusicBlockDBTemplateItem:IMusicDBTemplateItem:0
IBaseDummyDBTemplateItem:IDBTemplateItem:0 IDummyDBTemplateItem:IBaseDummyDBTemplateItem:0
IStartOfHourDBTemplateItem:IBaseDummyDBTemplateItem:0 IEndOfHourDBTemplateItem:IBaseDummyDBTemplateItem:0
IDBTemplateItemMetadata:IPersistentListItem:4 IDBTemplate:IPersistentList:8
IDBMusicBlockConfigItem:IPersistentListItem:1 IDBMusicBlockConfig:IPersistentList:1
IDBTransitionRule:IPersistentListItem:0 IDBTransitionRuleList:IPersistentList:1 IDBMusicTemplate:ISerializable:3
IDBTransitionTemplate:ISerializable:3 IDBTemplateList:IPersistentList:1 IDBBackend:IUnknown:3
ISQLDBBackend:IDBBackend:2 IDBConnection:IDatabase:53 ILocalDBConnection:IDBConnection:1
IDBConnectionPro:ILocalDBConnection:4 IDBConnectionProPG:IDBConnectionPro:0
IDBConnectionProMSSQL:IDBConnectionPro:0 IDBConnectionLite:ILocalDBConnection:4 IDBStorage:IUnknown:0
IDBImporter:IDBStorage:1 IDBExporter:IDBStorage:2 IDBAddablePlaylistItem:IPlaylistItem:0
IDBAction:IDatabaseAction:0 IDBGeneratePlaylistsAction:IDBAction:6
"""
DB_TYPES = [
    "EStorageNotFound", "EInvalidItem", "EAccessDenied", "EInvalidRequest", "ERequestError", "E404", "E403",
    "TDBSaveOption", "TDBSaveOptions", "TDBPlaylistImporterCapability", "TDBPlaylistImporterCapabilities",
    "TDBUserLevel", "TDBOption", "TDBOptions", "TDBBackendOption", "TDBBackendOptions", "TDBSchedulerOption",
    "TDBSchedulerOptions", "TDBCapability", "TDBCapabilities", "TDBTemplateItemDurationType",
    "TDBTemplateItemStatusFlag", "TDBTemplateItemStatusFlags", "TDBTemplateItemCapability",
    "TDBTemplateItemCapabilities", "TDBTemplateItemOption", "TDBTemplateItemOptions", "TDBMusicSource",
    "TDBMusicTemplateKinds", "TDBMusicBlockMode", "TDBMusicTemplateModes", "TDBBlockType",
    "TDBMusicBlockConfigItemMode", "TDBOverwritePolicy", "TDBOverwritePolicies",
]
DB_CONSTANTS = [
    "MAX_DB_PLAYLIST_BLOCK", "MAX_DB_AD_BLOCK", "DBSchemaVersion", "DBProtocolVersion", "cdDBStation",
    "cdDBStorages", "ccDB", "DefaultArtistSeparation", "DefaultArtistSeparationPenalty", "DefaultTitleSeparation",
    "DefaultTitleSeparationPenalty", "DefaultTrackSeparation", "DefaultTrackSeparationPenalty",
    "DefaultAdBlockCount", "DefaultDBOptions", "ConfigDBBackendOptions", "DefaultDBSchedulerOptions",
    "DB_MAX_SUBPLAYLIST",
]


def db_unreached():
    """What of the database's script API its plug-in does not declare, one line per item."""
    text = open(DB_PLUGIN, encoding="utf-8").read() if os.path.exists(DB_PLUGIN) else ""
    # Each interface with its parent and the methods declared after it (m("Function Name ...")).
    declared, current = {}, None
    for match in re.finditer(r'\bInterface(?:<\w+>)?\(\s*"(\w+)",\s*"(\w+)"|\bm\(\s*"(?:Function|Procedure) (\w+)', text):
        if match.group(1):
            current = match.group(1)
            declared[current] = (match.group(2), [])
        elif current:
            declared[current][1].append(match.group(3))
    lines = []
    for entry in DB_API.split():
        name, parent, count = entry.split(":")
        if name not in declared:
            lines.append(f"{name}: not declared")
            continue
        if declared[name][0] != parent:
            lines.append(f"{name}: declared with the parent {declared[name][0]} instead of {parent}")
        have = len(declared[name][1])
        if have != int(count):
            lines.append(f"{name}: {have} of its {count} methods declared")
    lines += [f"type {name}: not declared" for name in DB_TYPES if f'"{name}"' not in text]
    lines += [f"constant {name}: not declared" for name in DB_CONSTANTS if f'"{name}"' not in text]
    return lines

def script_enums():
    """The enumerations and set types that the types import declares from the C++ ones."""
    text = open(TYPES_IMPORT, encoding="utf-8").read()
    enums, sets = set(), set()
    for match in re.finditer(r'DeclareEnum<(\w+)>\(ioEngine(?:,\s*"(\w+)")?\)', text):
        enums.add(match.group(1))
        if match.group(2):
            sets.add(match.group(2))
    # Those declared by their value names travel as ordinals too where C++ has the type.
    listed = set(re.findall(r'DeclareEnum\(ioEngine,\s*"(\w+)"', text))
    # The platform's own, which its classes import declares as a range with its value names.
    if os.path.exists(CLASSES_IMPORT):
        listed |= set(re.findall(r'AddType\(QStringLiteral\("(\w+) = 0\.\.\d+"\)\)',
                                 open(CLASSES_IMPORT, encoding="utf-8").read()))
    for folder, _, files in os.walk(os.path.join(ROOT, "src")):
        for file in files:
            if file.endswith(".h"):
                header = open(os.path.join(folder, file), encoding="utf-8").read()
                enums |= {name for name in listed
                          if re.search(r"(?:enum class |ONDALIS_ENUM\()" + name + r"\b", header)}
    return enums, sets


ENUMS, SETS = script_enums()


def declarations():
    """Every interface class declared in a header under src/: name -> (header, class body)."""
    found = {}
    for folder, _, files in os.walk(os.path.join(ROOT, "src")):
        for file in sorted(files):
            if not file.endswith(".h"):
                continue
            path = os.path.join(folder, file)
            text = open(path, encoding="utf-8").read()
            for match in re.finditer(r"\nclass\s+(I\w+)\s*(?::[^{;]*)?\{", text):
                depth, pos = 1, match.end()
                while depth:
                    depth += {"{": 1, "}": -1}.get(text[pos], 0)
                    pos += 1
                header = os.path.relpath(path, os.path.join(ROOT, "src")).replace(os.sep, "/")
                if match.group(1) in found:
                    sys.exit(f"interface {match.group(1)} is declared twice: {found[match.group(1)][0]}, {header}")
                found[match.group(1)] = (header, text[match.end():pos - 1])
    return found


def methods_of(name, body):
    """The pure virtual methods of the class, in declared order."""
    body = re.sub(r"//[^\n]*", "", body)
    body = re.sub(r"/\*.*?\*/", "", body, flags=re.S)
    # Inline bodies and nested types hold no pure virtual methods of the class.
    flat, depth = [], 0
    for char in body:
        if char == "{":
            depth += 1
            if depth == 1:
                flat.append(";")
        elif char == "}":
            depth -= 1
        elif depth == 0:
            flat.append(char)
    body = re.sub(r"\b(public|protected|private)\s*:", "", "".join(flat))
    result = []
    for statement in body.split(";"):
        statement = " ".join(statement.split())
        if not (statement.startswith("virtual ") and re.search(r"=\s*0$", statement)):
            continue
        match = re.match(r"virtual (.+?)\s*\b(\w+)\s*\((.*)\)\s*(const)?\s*(noexcept)?\s*=\s*0$", statement)
        if not match:
            sys.exit(f"cannot read a method of {name}: {statement}")
        result.append((match.group(2), match.group(1).strip(), match.group(3).strip()))
    return result


def value_type(cpp, cpp_names):
    """(script type, argument template, store template with {v}, is out) of a C++ type, or None.

    A reference to a value that is not const is an out parameter: the script passes a
    variable (var), which gets the value the method left in it.
    """
    cpp = cpp.strip()
    # A script's stream (TStream and its classes) reaches the method as its device.
    if cpp == "QIODevice&":
        return ("TStream", "ScriptStreamDevice(ioCall.Object({i}))", None, False)
    out = cpp.endswith("&") and not cpp.startswith("const")
    plain = re.sub(r"^const\s+|\s*&$", "", cpp).strip()
    if plain in SIMPLE:
        script, argument, kind = SIMPLE[plain]
        field, store = STORE[kind]
        return script, argument, f"{field} = {store}", out
    if plain in OUT_ARRAYS and out:
        script, helper = OUT_ARRAYS[plain]
        return (script, plain + "{{}}", f"fRef = {helper}({{v}})", out)
    if plain == "TVariantArray" and not out:
        return ("array of Variant", "ScriptVariantList(ioCall.Object({i}))", None, out)
    listed = re.match(r"^std::vector<(I\w+)Ptr>$", plain)
    if listed and not out and cpp.startswith("const") and listed.group(1) in cpp_names:
        # A script's array of objects into the method.
        iface = listed.group(1)
        return (f"array of {iface}", f"ScriptObjectList<{iface}>(ioCall.Object({{i}}))", None, out)
    if listed and not out and listed.group(1) in ("IInterface", "IUnknown"):
        return ("array of IUnknown", None, "fRef = ScriptArrayOf({v})", out)
    if listed and not out and (listed.group(1) in cpp_names or listed.group(1) in OTHER_INTERFACES):
        return (f"array of {listed.group(1)}", None, "fRef = ScriptArrayOf({v})", out)
    # A script's procedure goes to the program, never back.
    if plain == "TMessageProc" and not out:
        return ("TMessageProc", "ScriptMessageProc(ioCall.fArgs.at({i}))", None, out)
    if plain == "QStringList" and not out:
        return ("array of string", "ScriptStringList(ioCall.Object({i}))", None, out)
    if plain in ENUMS:
        return (plain, f"static_cast<{plain}>(ioCall.Int({{i}}))", "fInt = static_cast<qint64>({v})", out)
    if plain in SETS:
        return (plain, f"{plain}::FromBits(static_cast<TSetBits>(ScriptSetLowBits(ioCall.String({{i}}))))",
                "fString = ScriptSetFromLowBits(({v}).Bits())", out)
    if plain == "TByteSet":
        return ("TSetOfByte", "ByteSetFromScript(ioCall.String({i}))", "fString = ByteSetToScript({v})", out)
    if plain in ("IInterfacePtr", "IUnknownPtr", "std::shared_ptr<IInterface>"):
        return ("IUnknown", "std::static_pointer_cast<IInterface>(ioCall.Object({i}))", "fRef = ToScript({v})", out)
    match = re.match(r"^(?:(I\w+)Ptr|std::shared_ptr<(?:const\s+)?(I\w+)>)$", plain)
    if match:
        iface = match.group(1) or match.group(2)
        if iface in cpp_names or iface in OTHER_INTERFACES:
            return (iface, f"FromScript<{iface}>(ioCall.Object({{i}}))",
                    f"fRef = ToScript(std::const_pointer_cast<{iface}>({{v}}))", out)
    return None


def split_parameters(text):
    parts, depth, current = [], 0, ""
    for char in text:
        if char in "<([":
            depth += 1
        elif char in ">)]":
            depth -= 1
        if char == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += char
    if current.strip():
        parts.append(current)
    return parts


def binding(name, result, params, cpp_names):
    """The declaration and the C++ call of a method, or None when it has no script form."""
    if result in SPREAD_RESULTS:
        # The method's own parameters first (values into the method only), then the fields.
        declared, calls = [], []
        for index, part in enumerate(split_parameters(params)):
            match = re.match(r"(.+?)\s*\b(\w+)$", part.split("=")[0].strip())
            mapped = value_type(match.group(1), cpp_names) if match else None
            if mapped is None or mapped[1] is None or mapped[3]:
                return None
            declared.append(f"{match.group(2)} : {mapped[0]}")
            calls.append(mapped[1].format(i=index))
        fields = SPREAD_RESULTS[result]
        head = "; ".join(declared + [f"{modifier} {field} : {script}" for modifier, field, script, _, _ in fields])
        stores = " ".join(
            f"ioCall.fArgs.at({len(declared) + index}).{STORE[kind][0]} = {STORE[kind][1].format(v='value.' + member)};"
            for index, (_, _, _, member, kind) in enumerate(fields))
        return f"Procedure {name}( {head})", f"const {result} value = iSelf.{name}({', '.join(calls)}); {stores}"
    declared, before, calls, after = [], [], [], []
    for index, part in enumerate(split_parameters(params)):
        match = re.match(r"(.+?)\s*\b(\w+)$", part.split("=")[0].strip())
        mapped = value_type(match.group(1), cpp_names) if match else None
        # Some types travel one way only: into the method (argument) or out of it (store).
        if mapped is None or mapped[1] is None or (mapped[3] and mapped[2] is None):
            return None
        script, argument, store, out = mapped
        if out:
            declared.append(f"var {match.group(2)} : {script}")
            before.append(f"auto v{index} = {argument.format(i=index)};")
            calls.append(f"v{index}")
            after.append(f"ioCall.fArgs.at({index}).{store.format(v=f'v{index}')};")
        else:
            declared.append(f"{match.group(2)} : {script}")
            calls.append(argument.format(i=index))
    call = f"iSelf.{name}({', '.join(calls)})"
    head = f"( {'; '.join(declared)})" if declared else ""
    if result == "void":
        return f"Procedure {name}{head}", " ".join(before + [call + ";"] + after)
    # An object that the called one owns and hands out by reference goes to the script with
    # its owner, which it keeps alive.
    owned = re.match(r"^(I\w+)&$", result)
    if owned and owned.group(1) in cpp_names and not after:
        iface = owned.group(1)
        return (f"Function {name}{head} : {iface}",
                f"ioCall.fResult.fRef = ToScript(IInterfacePtr(std::static_pointer_cast<IInterface>(ioCall.fSelf), "
                f"static_cast<IInterface*>(&{call})));")
    mapped = value_type(result, cpp_names)
    if mapped is None or mapped[3] or mapped[2] is None:
        return None
    if not after:
        return f"Function {name}{head} : {mapped[0]}", f"ioCall.fResult.{mapped[2].format(v=call)};"
    return (f"Function {name}{head} : {mapped[0]}",
            " ".join(before + [f"ioCall.fResult.{mapped[2].format(v=call)};"] + after))


def check_order():
    seen = {"IUnknown", "IInterfaceList"}
    for name, parent in INTERFACES:
        if parent not in seen:
            sys.exit(f"{name} comes before its parent {parent}")
        if name in seen:
            sys.exit(f"{name} is listed twice")
        seen.add(name)


def generate():
    """The binding's text and the list of what scripts cannot reach."""
    check_order()
    found = declarations()
    cpp_names = {name for name, _ in INTERFACES if name in found}
    bound = {}
    for name, _ in INTERFACES:
        entries, names = [], set()
        for method, result, params in methods_of(name, found[name][1]) if name in found else []:
            made = binding(method, result, params, cpp_names)
            # A script interface has one method of a name: an overload keeps its place only.
            if made and method.upper() in names:
                made = None
            if made:
                names.add(method.upper())
            entries.append((method, made))
        bound[name] = entries
    includes = sorted({found[name][0] for name in cpp_names} | set(OTHER_HEADERS) |
                      {"Classes/Scripting/ScriptObjects.h", "Classes/Scripting/ScriptStream.h",
                       "Platform/Script/ScriptEngine.h"})
    out = ["// Written by scripts/generate-script-api.py from the interfaces' declarations; do not edit.",
           "// clang-format off",
           '#include "modules/Core/ScriptApiBinding.h"', ""]
    out += [f'#include "{path}"' for path in includes]
    out += ["", "#include <QHash>", "#include <QUuid>", ""]
    out += ["namespace {", "",
            "// A stable identifier of an interface, made from its name.",
            "QString GuidOf(const char* iName) {",
            '    static const QUuid cNamespace(QStringLiteral("{9b2f6c1e-5a7d-4e8b-9c3f-1d2e4a6b8c0d}"));',
            "    return QUuid::createUuidV5(cNamespace, QByteArray(iName)).toString(QUuid::WithBraces).toUpper();",
            "}", "",
            "// An interface that no object of the program has yet.",
            "bool SupportsNone(const std::shared_ptr<void>&) {",
            "    return false;",
            "}", "",
            "// A node's data as the script's record TDatabaseNodeData, its fields in declared order.",
            "std::shared_ptr<void> NodeDataToScript(const TDatabaseNodeData& iData) {",
            "    auto record = MakeAggregate(8, nullptr, {});",
            "    record->fItems[0].fRef = ToScript(iData.Database);",
            "    record->fItems[1].fInt = static_cast<qint64>(iData.NodeType);",
            "    record->fItems[2].fString = iData.Caption;",
            "    record->fItems[3].fFloat = iData.Duration;",
            "    record->fItems[4].fInt = iData.ExpectChildren ? 1 : 0;",
            "    record->fItems[5].fString = iData.Data;",
            "    record->fItems[6].fString = iData.Data2;",
            "    record->fItems[7].fInt = iData.SubType;",
            "    return record;",
            "}", "",
            "TDatabaseNodeData NodeDataFromScript(const std::shared_ptr<void>& iRecord) {",
            "    const auto& items = std::static_pointer_cast<TScriptAggregate>(iRecord)->fItems;",
            "    TDatabaseNodeData data;",
            "    data.Database = FromScript<IDatabase>(items.at(0).fRef);",
            "    data.NodeType = static_cast<TDatabaseTreeNodeType>(items.at(1).fInt);",
            "    data.Caption = items.at(2).fString;",
            "    data.Duration = items.at(3).fFloat;",
            "    data.ExpectChildren = items.at(4).fInt != 0;",
            "    data.Data = items.at(5).fString;",
            "    data.Data2 = items.at(6).fString;",
            "    data.SubType = static_cast<qint32>(items.at(7).fInt);",
            "    return data;",
            "}", "",
            "// A script's procedure value as a queue's procedure: each message to the script's procedure,",
            "// on the thread that delivers it; the script's EMessage comes out as the system's, which the",
            "// queue writes to the system log.",
            "TMessageProc ScriptMessageProc(const TScriptValue& iValue) {",
            "    TScriptEngine::TCallback call = TScriptEngine::CallbackOf(iValue);",
            "    if (!call)",
            '        throw Exception(QStringLiteral("A message queue needs a procedure"));',
            "    return [call = std::move(call)](const IBaseMessagePtr& iMessage) {",
            "        try {",
            "            call({TScriptValue::Object(ToScript(std::const_pointer_cast<IBaseMessage>(iMessage)))});",
            "        } catch (const EScriptRuntime& error) {",
            '            if (error.fClass == QLatin1String("EMessage"))',
            "                throw EMessage(error.Text());",
            "            throw Exception(error.Text());",
            "        }",
            "    };",
            "}", "",
            "// A script's array of Variants as the system's list of values (nil is the empty list).",
            "TVariantArray ScriptVariantList(const std::shared_ptr<void>& iArray) {",
            "    TVariantArray list;",
            "    if (const auto items = std::static_pointer_cast<TScriptAggregate>(iArray)) {",
            "        for (const TScriptValue& item : items->fItems)",
            "            list << ScriptToQVariant(item);",
            "    }",
            "    return list;",
            "}", "",
            "// A script's array of objects as the system's list of them; an element that lacks the",
            "// interface fails, as a nil one does.",
            "template <class I>",
            "std::vector<std::shared_ptr<I>> ScriptObjectList(const std::shared_ptr<void>& iArray) {",
            "    std::vector<std::shared_ptr<I>> list;",
            "    if (const auto items = std::static_pointer_cast<TScriptAggregate>(iArray)) {",
            "        for (const TScriptValue& item : items->fItems)",
            "            list.push_back(ScriptSelf<I>(item.fRef));",
            "    }",
            "    return list;",
            "}", "",
            "// The records of whole numbers (TPoint, TRect) as the script has them, and back.",
            "std::shared_ptr<void> RecordToScript(std::initializer_list<qint64> iFields) {",
            "    auto record = MakeAggregate(iFields.size(), nullptr, {});",
            "    std::size_t index = 0;",
            "    for (const qint64 field : iFields)",
            "        record->fItems[index++].fInt = field;",
            "    return record;",
            "}", "",
            "qint32 RecordField(const std::shared_ptr<void>& iRecord, std::size_t iIndex) {",
            "    return static_cast<qint32>(std::static_pointer_cast<TScriptAggregate>(iRecord)->fItems.at(iIndex).fInt);",
            "}", "",
            "QPoint PointFromScript(const std::shared_ptr<void>& iRecord) {",
            "    return {RecordField(iRecord, 0), RecordField(iRecord, 1)};",
            "}", "",
            "TCartwallRect RectFromScript(const std::shared_ptr<void>& iRecord) {",
            "    return {RecordField(iRecord, 0), RecordField(iRecord, 1), RecordField(iRecord, 2), RecordField(iRecord, 3)};",
            "}", "",
            "// The GUID of an interface as scripts know it.",
            "QString ScriptGuid(const char* iName) {",
            "    static const QHash<QString, QString> cGuids = {"] + [
            f'        {{QStringLiteral("{name}"), QStringLiteral("{GUIDS[name]}")}},' for name, _ in INTERFACES
            if name in GUIDS] + [
            "    };",
            "    return cGuids.value(QString::fromLatin1(iName), GuidOf(iName));",
            "}", "",
            "// The system's key of each interface that scripts pass by its GUID, and back.",
            "const std::vector<std::pair<QString, const TInterfaceID*>>& InterfaceKeys() {",
            "    static const std::vector<std::pair<QString, const TInterfaceID*>> cKeys = {"] + [
            f'        {{ScriptGuid("{name}"), &InterfaceID<{name}>()}},' for name, _ in INTERFACES
            if name in cpp_names] + [
            "    };",
            "    return cKeys;",
            "}", "",
            "const TInterfaceID& InterfaceOfGuid(const QString& iGuid) {",
            "    for (const auto& [guid, key] : InterfaceKeys()) {",
            "        if (guid.compare(iGuid.trimmed(), Qt::CaseInsensitive) == 0)",
            "            return *key;",
            "    }",
            '    throw Exception(QStringLiteral("No interface of the GUID %1").arg(iGuid));',
            "}", "",
            "QString GuidOfInterface(const TInterfaceID& iKey) {",
            "    for (const auto& [guid, key] : InterfaceKeys()) {",
            "        if (*key == iKey)",
            "            return guid;",
            "    }",
            "    return {};",
            "}", "",
            "} // namespace", "",
            "const std::vector<TScriptApiInterface>& ScriptApiInterfaces() {",
            "    static const std::vector<TScriptApiInterface> cInterfaces = {"]
    for name, parent in INTERFACES:
        header = found[name][0] if name in found else ""
        out.append(f'        {{"{name}", "{parent}", "{header}", {{')
        for method, made in bound[name]:
            decl = f'"{made[0]}"' if made else "nullptr"
            out.append(f'            {{"{method}", {decl}}},')
        out.append("        }},")
    out += ["    };", "    return cInterfaces;", "}", "",
            "QStringList DeclareScriptApiInterfaces(TScriptEngine& ioEngine) {",
            "    QStringList refused;",
            "    const auto interface = [&](const char* iName, const char* iParent, TScriptSupports iSupports) {",
            "        const QString guid = ScriptGuid(iName);",
            "        if (!ioEngine.AddInterface(QString::fromLatin1(iName), guid, QString::fromLatin1(iParent),",
            "                                   std::move(iSupports)))",
            "            refused << QString::fromLatin1(iName);",
            "    };",
            "    const auto method = [&](const char* iInterface, const char* iDeclaration, TScriptNative iCode) {",
            "        if (!ioEngine.AddInterfaceMethod(QString::fromLatin1(iInterface), QString::fromLatin1(iDeclaration),",
            "                                         std::move(iCode)))",
            '            refused << QString::fromLatin1(iInterface) + QLatin1Char(\'.\') + QString::fromLatin1(iDeclaration);',
            "    };"]
    out += ["    const auto type = [&](const char* iDeclaration) {",
            "        if (!ioEngine.AddType(QString::fromLatin1(iDeclaration)))",
            "            refused << QString::fromLatin1(iDeclaration);",
            "    };"]
    out.append(f'    type("{TYPES_BEFORE}");')
    for name, parent in INTERFACES:
        target = ALIASES.get(name, name)
        supports = f"ScriptSupports<{target}>()" if target in found else "SupportsNone"
        out.append(f'    interface("{name}", "{"" if parent == "IUnknown" else parent}", {supports});')
    out += [f'    type("{declaration}");' for declaration in TYPES_AFTER]
    for name, _ in INTERFACES:
        for _, made in bound[name]:
            if made:
                out.append(f'    method("{name}", "{made[0]}", [](TScriptCall& ioCall) {{')
                out.append(f"        {name}& iSelf = *ScriptSelf<{name}>(ioCall.fSelf); {made[1]} }});")
    out += ["    return refused;", "}", ""]
    missing = unreached(bound)
    missing += db_unreached()
    header = ["# Written by scripts/generate-script-api.py: what of the script API the core's binding does not "
              "offer scripts (with what modules' script plug-ins add, as the mixer's does), then the database's "
              "plug-in, and why where it cannot."]
    return "\n".join(out), "\n".join(header + missing) + "\n", len(missing)


def module_methods():
    """Interface -> the names of the methods that modules' script plug-ins (and the core's
    hand-written imports) add to it."""
    found = {}
    modules = os.path.join(ROOT, "src", "modules")
    for folder, _, files in os.walk(modules):
        for file in files:
            # The core's binding itself is what the count is of.
            if not file.endswith(".cpp") or file == os.path.basename(OUTPUT):
                continue
            text = open(os.path.join(folder, file), encoding="utf-8").read()
            for match in re.finditer(r'AddInterfaceMethod\(\s*(?:(\w+)|QStringLiteral\("(I\w+)"\))\s*,\s*'
                                     r'QStringLiteral\(\s*"(?:Function|Procedure) (\w+)', text):
                # A name held in a variable: the interface of its last definition before.
                defined = re.findall(r'const QString ' + str(match.group(1)) + r' = QStringLiteral\("(I\w+)"\);',
                                     text[:match.start()])
                iface = match.group(2) or (defined[-1] if defined else None)
                if iface:
                    found.setdefault(iface, set()).add(match.group(3).upper())
    return found


def offered(bound, parents, name, method):
    """True when the interface or one of its parents offers the method to scripts."""
    while name in bound:
        if any(m.upper() == method.upper() and made for m, made in bound[name]):
            return True
        name = parents.get(name)
    return False


def with_reason(line):
    reason = next((why for start, why in REASONS.items() if line.startswith(start)), None)
    return f"{line} -- kept: {reason}" if reason else line


def unreached(bound):
    """What of the API scripts cannot reach, one line per method, interface or type, each
    with the reason why it cannot be given a script form where there is one."""
    lines = []
    parents = dict(INTERFACES)
    added = module_methods()
    for name, _ in INTERFACES:
        entries = bound[name]
        extra = CPP_ONLY.get(name, [])
        entries = [(method, made) for method, made in entries if method not in extra]
        lines += [f"{name}.{method}: no script form" for method, made in entries if not made]
        own = {method.upper() for method, _ in entries}
        inherited = [m for m in REDECLARED.get(name, []) if offered(bound, parents, parents[name], m)]
        if len(inherited) != len(REDECLARED.get(name, [])):
            sys.exit(f"{name}: a method named again from a parent is offered by none of them: {REDECLARED[name]}")
        missing = METHOD_COUNTS[name] - len(entries) - len(inherited) - len(added.get(name, set()) - own)
        if missing > 0:
            lines.append(f"{name}: {missing} of its {METHOD_COUNTS[name]} methods not in the C++ interface")
    # A type is reachable when an import or the language declares its name.
    declared = open(TYPES_IMPORT, encoding="utf-8").read() + open(COMPILER, encoding="utf-8").read()
    declared += " ".join(f'"{t}' for t in [TYPES_BEFORE] + TYPES_AFTER)
    for name in API_TYPES:
        if not re.search(r'"' + name + r"\b|DeclareEnum<" + name + r">", declared):
            lines.append(f"type {name}: not declared")
    return [with_reason(line) for line in lines]


def method_tables(text):
    """Interface name -> its (method, declaration) pairs in order, as a binding file lists them."""
    tables, current = {}, None
    for line in text.splitlines():
        match = re.match(r'        \{"(\w+)", "\w*", "[^"]*", \{$', line)
        if match:
            current = tables.setdefault(match.group(1), [])
            continue
        match = re.match(r'            \{"(\w+)", (.*)\},$', line)
        if match and current is not None:
            current.append((match.group(1), match.group(2)))
        elif line.strip() == "};":
            current = None
    return tables


def differences(current, text):
    """What the binding in the file lacks or has too many of, by interface and method."""
    have, want = method_tables(current), method_tables(text)
    found = []
    for name in want:
        if name not in have:
            found.append(f"interface {name} is declared but not in the binding")
            continue
        old, new = [m for m, _ in have[name]], [m for m, _ in want[name]]
        added = [m for m in new if m not in old]
        removed = [m for m in old if m not in new]
        found += [f"{name}.{m} is declared but not in the binding" for m in added]
        found += [f"{name}.{m} is in the binding but no longer declared" for m in removed]
        kept_old = [m for m in old if m in new]
        kept_new = [m for m in new if m in old]
        if kept_old != kept_new:
            found.append(f"{name} has its methods in another order than declared: {', '.join(kept_new)}")
        # Overloads share a name, so declarations are compared place by place.
        if old == new:
            found += [f"{name}.{m} is declared otherwise than in the binding"
                      for (m, decl), (_, wanted) in zip(have[name], want[name]) if decl != wanted]
    found += [f"interface {name} is in the binding but no longer declared" for name in have if name not in want]
    return found


def main():
    text, missing, count = generate()
    if ARGS.check:
        current = open(OUTPUT, encoding="utf-8").read() if os.path.exists(OUTPUT) else ""
        if current != text:
            # The method tables say what changed; otherwise a header or a type moved.
            found = differences(current, text) or ["the file differs outside the interfaces' methods"]
            sys.exit("src/modules/Core/ScriptApiBinding.cpp does not match the interfaces' declarations:\n  " +
                     "\n  ".join(found) + "\nrun scripts/generate-script-api.py")
        listed = open(UNREACHED, encoding="utf-8").read() if os.path.exists(UNREACHED) else ""
        if listed != missing:
            old = set(listed.splitlines()[1:])
            new = set(missing.splitlines()[1:])
            found = [f"scripts cannot reach {line}" for line in sorted(new - old)]
            found += [f"scripts now reach what was listed as {line}" for line in sorted(old - new)]
            sys.exit("src/modules/Core/ScriptApiUnreached.txt does not list what scripts cannot reach:\n  " +
                     "\n  ".join(found or ["the list is out of order"]) + "\nrun scripts/generate-script-api.py")
        print(f"script binding matches the interfaces' declarations; scripts cannot reach {count} items of the API "
              "(src/modules/Core/ScriptApiUnreached.txt)")
        return
    for path, content in ((OUTPUT, text), (UNREACHED, missing)):
        with open(path + ".tmp", "w", encoding="utf-8") as file:
            file.write(content)
        os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
