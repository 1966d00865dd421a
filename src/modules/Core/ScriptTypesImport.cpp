/*
 * Gives the script engine the vocabulary that scripts can use: numeric and string constants, an
 * exception class, type aliases and enumerations. Static tables hold the constants, and Declare
 * walks through them before it adds any type. Enumerations come in by two routes: the template
 * DeclareEnum<T> is given a C++ enumeration, while the local DeclareEnum is given a list of names
 * and numbers them by position. Types reach the engine as Pascal-like declaration text, so a
 * declaration that names another type stands after it. No state is kept here; all results go into
 * the engine that is passed in.
 */
#include "modules/Core/ScriptTypesImport.h"

#include "Classes/Audio/SampleFormat.h"
#include "Classes/Config/DefaultDirectory.h"
#include "Classes/Config/FileImportOption.h"
#include "Classes/Config/GlobalOptions.h"
#include "Classes/Config/OndalisFeature.h"
#include "Classes/FileData/FileImportTask.h"
#include "Classes/FileData/FileManager.h"
#include "Classes/Instance/AttributeKind.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Interfaces/Audio/PlaybackDeviceCapability.h"
#include "Classes/Interfaces/Cartwall/CartwallItemCommand.h"
#include "Classes/Interfaces/Cartwall/CartwallItemOption.h"
#include "Classes/Interfaces/Cartwall/CartwallNumbering.h"
#include "Classes/Interfaces/Cartwall/CartwallOnAirMode.h"
#include "Classes/Interfaces/Cartwall/CartwallOption.h"
#include "Classes/Interfaces/Cartwall/CartwallTriggerAction.h"
#include "Classes/Interfaces/Cartwall/CartwallTriggerCondition.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Interfaces/Playout/PlaybackControlOption.h"
#include "Classes/Interfaces/Playout/PlayerCommand.h"
#include "Classes/Interfaces/Playout/PlayerControlOption.h"
#include "Classes/Interfaces/Playout/PlayerState.h"
#include "Classes/Interfaces/Playout/SourceControlOption.h"
#include "Classes/Interfaces/Playout/SourceControlState.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/Scripting/ScriptEnumDeclaration.h"
#include "Platform/Script/ScriptEngine.h"
#include "Playlist/Actions/StandardActionList.h"
#include "Playlist/Model/PlaylistItemMetadata.h"
#include "Playout/Engine/EngineOption.h"

namespace {

// One row of a numeric table. It only pairs a name with a number: nothing here compares the number
// with the C++ enumeration or set it mirrors, so a change on that side has to be carried over by
// hand.
struct TIntConstant {
    // Points to a string literal, which lives as long as the program. It is read as Latin-1 when
    // it is registered, so a name has to stay within that character set.
    const char* fName;
    // 64 bits wide because AllPlaylistItemChangedDetails is 4294967295, all 32 low bits set, which
    // a signed 32-bit number can't hold. The value may be a plain number, an ordinal or the member
    // bits of a set: AutoCuePositions is 13 = 8 + 4 + 1 and so holds the ordinals 0, 2 and 3,
    // while AllPlaylistItemTypes is 31 and holds the ordinals 0 to 4.
    qint64 fValue;
};

// In the order scripts have always seen them.
const TIntConstant cIntConstants[] = {
    {"PEAKDATA_LENGTH", 4096},
    {"MIN_REGION", 1},
    {"MAX_REGION", 255},
    {"DEFAULT_RECORD_TIMEOUT", 10},
    {"DefaultFileImportOptions", 15},
    {"DefaultGlobalOptions", 15},
    {"DefaultEngineOptions", 0},
    {"DefaultFeatures", 15},
    {"DefaultPlaybackControlOptions", 15},
    {"DefaultPlayerControlOptions", 31},
    {"DefaultCartwallOptions", 15},
    {"RuntimeCartwallOptions", 15},
    {"ConfigTimePlaybackControlOptions", 0},
    {"RuntimeOrdinaryPlayerControlOptions", 31},
    {"OrdinaryPlayerCommands", 15},
    {"AllFileImportTasks", 15},
    {"AllLogCategories", 7},
    {"DefaultFileManagementOptions", 0},
    {"AutoCuePositions", 13},
    {"CartwallTriggerActionsWithOtherItem", 3},
    {"AllPlaylistItemTypes", 31},
    {"AllCuePositionTypes", 15},
    {"AllDatabaseSearchFields", 7},
    {"MIN_DB", -999},
    {"ntRoot", 0},
    {"ntItem", 1},
    {"ntPlaylistRoot", 2},
    {"ntPlaylist", 3},
    {"ntText", 4},
    {"ntFolderRoot", 5},
    {"ntArtistRoot", 6},
    {"ntFolder", 7},
    {"ntAttributeRoot", 8},
    {"ntAttribute", 9},
    {"ntAttributeValue", 10},
    {"ntAttributeRange", 11},
    {"ntTypeRoot", 12},
    {"ntType", 13},
    {"ntArtist", 14},
    {"ntNoArtist", 15},
    {"ntAdvertisingRoot", 16},
    {"ntAdvertisingCurrent", 17},
    {"ntAdvertisingAll", 18},
    {"ntCustom", 128},
};

// Apart from the numeric tables because these values are text and go through AddConstant instead
// of AddIntConstant. Scripts get the values exactly as spelled here, capital letter of ccMain
// included.
const std::pair<const char*, const char*> cStringConstants[] = {
    {"ccMain", "Ondalis"},
    {"ccGUI", "gui"},
    {"ccDatabase", "database"},
    {"ccDevices", "devices"},
    {"ccRemote", "remote"},
    {"ccLogging", "logging"},
    {"ccLayout", "layout"},
    {"ccPosition", "position"},
    {"ccScreenObjects", "screenobjects"},
    {"ccDefaultDirectories", "defaultdirectories"},
    {"ccMixdown", "mixdown"},
    {"ccEncoder", "encoder"},
    {"ccBASS", "bass"},
    {"ccCustom", "custom"},
    {"ccSerial", "serial"},
    {"ccPasswords", "passwords"},
    {"ccPreferences", "preferences"},
};

// Mostly single bits, to be combined with "or". A bit has its meaning only within its prefix
// group, as the groups start again at 1: cdPIDuration, cdBLContent, cdPCAutomation and pidArtist
// are all 1. cdOwner (2^26) and cdForceUpdate (2^27) lie above the single bits of the groups and
// so can be added to them without a clash. cdDBConnectionDetails is two bits at once, 65540 =
// 65536 + 4, so a test for "not zero" also succeeds when just one of them is set. NoObjectID is a
// plain 0, not a bit.
const TIntConstant cChangeBits[] = {
    {"cdOwner", 67108864},
    {"cdForceUpdate", 134217728},
    {"cdPIDuration", 1},
    {"cdPIPositionValue", 2},
    {"cdPIPositionAlternatives", 4},
    {"cdPIItemData", 8},
    {"cdPIStartTimes", 16},
    {"cdPIUnknown", 32},
    {"cdPIBacktimingStatus", 64},
    {"cdPITempo", 128},
    {"cdPIPitch", 256},
    {"cdPILinked", 512},
    {"cdPIComment", 1024},
    {"cdPIHistoryFlag", 2048},
    {"cdPIColor", 4096},
    {"cdPIContent", 8192},
    {"cdPICueData", 0x4000},
    {"cdPIMetadata", 0x8000},
    {"cdPIIcon", 0x10000},
    {"cdPIVolumeEnvelope", 0x20000},
    {"cdPIOther", 0x40000},
    {"AllPlaylistItemChangedDetails", 4294967295},
    {"cdBLContent", 1},
    {"cdPCAutomation", 1},
    {"cdPCAutomationPlaying", 2},
    {"cdPCAllowAutomation", 4},
    {"cdPCPlayerAssignment", 16},
    {"cdPCPlayerCount", 32},
    {"cdPCOptions", 64},
    {"cdPLBacktiming", 2},
    {"cdPOther", 1},
    {"cdPVolume", 2},
    {"cdPItem", 4},
    {"cdPOptions", 8},
    {"cdPLevelInfo", 16},
    {"cdCOGeneral", 1},
    {"cdCOStatus", 2},
    {"cdCORestartCritical", 4},
    {"cdSCVolume", 1},
    {"cdDBConnectionDetails", 65540},
    {"cdDBState", 0x20000},
    {"cdDBOther", 0x40000},
    {"cdMDGeneral", 1},
    {"cdMDBacktiming", 2},
    {"cdMDState", 4},
    {"cdMDLink", 8},
    {"cdMDFlags", 16},
    {"cdMDTiming", 32},
    {"cdMDStatus", 64},
    {"cdADCNodes", 1},
    {"cdADCAssignment", 2},
    {"cdCOnAirMode", 1},
    {"cdCNumbering", 2},
    {"cdCOptions", 4},
    {"cdCOther", 8},
    {"cdCPVolume", 1},
    {"pidArtist", 1},
    {"pidTitle", 2},
    {"pidDuration", 4},
    {"pidItemType", 8},
    {"pidFilename", 16},
    {"pidAttributes", 32},
    {"pidInlineData", 64},
    {"pidDatabaseLink", 128},
    {"pidComment", 256},
    {"pidCueData", 512},
    {"pidCueMarkers", 1024},
    {"pidFadeDuration", 2048},
    {"pidAmplification", 4096},
    {"pidEndType", 8192},
    {"pidColor", 0x4000},
    {"pidIcon", 0x8000},
    {"pidPitch", 0x10000},
    {"pidTempo", 0x20000},
    {"pidExternalID", 0x40000},
    {"pidTiming", 0x80000},
    {"pidCustomizationFlag", 1048576},
    {"pidContainerContent", 2097152},
    {"pidMetadata", 4194304},
    {"NoObjectID", 0},
    {"cdLCIState", 1},
    {"cdLCIItem", 2},
    {"cdLCIRect", 4},
    {"cdLCIIndex", 8},
    {"cdLCPItems", 1},
    {"cdLCPItemsItem", 2},
    {"cdLCPPlayer", 4},
};

// An enumeration that scripts know but the system keeps no keyed declaration of.
void DeclareEnum(TScriptEngine& ioEngine, const char* iName, const char* iSetName,
                 std::initializer_list<const char*> iValues) {
    // The type is a subrange that ends at the last ordinal: the nine names of TCuePositionCategory
    // give "TCuePositionCategory = 0..8". The list needs at least one name, because size() is
    // unsigned and 0 - 1 would wrap round to a huge upper bound.
    ioEngine.AddType(QString::fromLatin1(iName) + QStringLiteral(" = 0..%1").arg(iValues.size() - 1));
    int ordinal = 0;
    // A value's number is its place in the list, counted from 0. A name inserted in the middle or
    // moved therefore renumbers those after it, and scripts or stored data that hold the old
    // numbers would then mean something else; a new name at the end leaves the others alone.
    for (const char* value : iValues)
        ioEngine.AddIntConstant(QString::fromLatin1(value), ordinal++);
    // A null set name means that scripts get the enumeration without a set type. The set's
    // declaration refers to the enumeration by name, so it follows the AddType call that
    // introduced it.
    if (iSetName)
        ioEngine.AddType(QString::fromLatin1(iSetName) + QStringLiteral(" = set of ") +
                         QString::fromLatin1(iName));
}

} // namespace

// Registers everything in one pass: constants, exception class, aliases, then enumerations with
// the array and set types built on them. New entries can go anywhere as long as the types they
// mention have been added before them.
void TPSImport_OndalisTypes::Declare(TScriptEngine& ioEngine) {
    // These include the ordinals of tree nodes (ntRoot to ntCustom), which belong to the alias
    // TDatabaseTreeNodeType declared further down. The constants themselves are untyped numbers,
    // so they need no type to exist yet.
    for (const TIntConstant& constant : cIntConstants)
        ioEngine.AddIntConstant(QString::fromLatin1(constant.fName), constant.fValue);
    for (const auto& [name, value] : cStringConstants)
        ioEngine.AddConstant(QString::fromLatin1(name), QString::fromLatin1(value));
    // The same call as for the first table; the bits are plain integers to the engine, and nothing
    // ties a cd or pid constant to the group it was meant for.
    for (const TIntConstant& constant : cChangeBits)
        ioEngine.AddIntConstant(QString::fromLatin1(constant.fName), constant.fValue);

    // Raised for the system's expected errors, and by scripts for their own.
    ioEngine.AddExceptionClass(QStringLiteral("EMessage"));
    // The order within the list matters too: TTimeValueArray is an array of TTimeValue and so
    // comes after it. TDatabaseTreeNodeType is a Byte instead of an enumeration, which leaves room
    // for ntCustom = 128, far beyond the last consecutive value, ntAdvertisingAll = 18.
    for (const char* alias :
         {"TSetOfByte = set of Byte", "TGUID = string", "TPoint = record X, Y: Integer; end",
          "TRect = record Left, Top, Right, Bottom: Integer; end", "TTimeValue = Double", "TObjectID = Int64",
          "TMessageHandle = Cardinal", "TColor = Integer", "TIntegerArray = array of integer",
          "TSingleArray = array of single", "TTimeValueArray = array of TTimeValue",
          "TLevelArray = array of single", "TDatabaseTreeNodeType = Byte"})
        ioEngine.AddType(QString::fromLatin1(alias));

    // The origin of a stream's seek, in the order of the system's own.
    DeclareEnum<TPlayerState>(ioEngine, "TPlayerStates");
    // Uses the element type TPlayerState by name, so it has to stay below the declaration of that
    // enumeration.
    ioEngine.AddType(QStringLiteral("TPlayerStateArray = array of TPlayerState"));
    DeclareEnum<TPlaybackState>(ioEngine);
    DeclareEnum<TPlaylistItemState>(ioEngine);
    DeclareEnum<TStartTimeType>(ioEngine);
    DeclareEnum<TCalculatedDurationType>(ioEngine);
    DeclareEnum<TPlaylistItemType>(ioEngine, "TPlaylistItemTypes");
    DeclareEnum<TCuePositionType>(ioEngine, "TCuePositionTypes");
    // The names are numbered here, from cpcCueIn = 0 to cpcMisc = 8. The null argument leaves out
    // a set type.
    DeclareEnum(ioEngine, "TCuePositionCategory", nullptr,
                {"cpcCueIn", "cpcRamp", "cpcHook", "cpcLoop", "cpcOutro", "cpcStartNext", "cpcFade",
                 "cpcCueOut", "cpcMisc"});
    DeclareEnum<TPlaylistItemCapability>(ioEngine, "TPlaylistItemCapabilities");
    DeclareEnum<TPlaylistItemOption>(ioEngine, "TPlaylistItemOptions");
    DeclareEnum<TPlaylistItemFlag>(ioEngine, "TPlaylistItemFlags");
    DeclareEnum<TPlaylistItemStatusFlag>(ioEngine, "TPlaylistItemStatusFlags");
    DeclareEnum<TDatabaseCapability>(ioEngine, "TDatabaseCapabilities");
    DeclareEnum<TDatabaseState>(ioEngine);
    DeclareEnum<TEngineOption>(ioEngine, "TEngineOptions");
    DeclareEnum<TPlayerCommand>(ioEngine);
    DeclareEnum<TCartwallItemCommand>(ioEngine);
    DeclareEnum<TPlayerControlOption>(ioEngine, "TPlayerControlOptions");
    DeclareEnum<TPlaybackControlOption>(ioEngine, "TPlaybackControlOptions");
    DeclareEnum<TCartwallOption>(ioEngine, "TCartwallOptions");
    DeclareEnum<TLogCategory>(ioEngine, "TLogCategories");
    DeclareEnum<TOndalisFeature>(ioEngine, "TOndalisFeatures");
    DeclareEnum<TFileImportOption>(ioEngine, "TFileImportOptions");
    DeclareEnum<TFileImportTask>(ioEngine, "TFileImportTasks");
    DeclareEnum(ioEngine, "TFileLocationType", nullptr,
                {"fltLocal", "fltNetwork", "fltDatabase", "fltRAM", "fltEmpty"});
    DeclareEnum<TGlobalOption>(ioEngine, "TGlobalOptions");
    DeclareEnum(ioEngine, "TRepositoryItem", nullptr, {"riHookOpener", "riHookSweeper", "riHookCloser"});
    // These two are ordinals, 0 and 1, unlike the other cd names, which are ready-made bits in
    // cChangeBits. As members of TCuePositionChangedDetails they stand for the bits 1 and 2, so
    // cdCPValue can't be or-ed into a mask as it is: it would add 0.
    DeclareEnum(ioEngine, "TCuePositionChangedDetail", "TCuePositionChangedDetails",
                {"cdCPValue", "cdCPAlternatives"});
    DeclareEnum(ioEngine, "TPlaylistItemCategory", nullptr,
                {"picFile", "picStream", "picBreak", "picCommand", "picContainer", "picDummy", "picOther"});
    DeclareEnum<TStandardActionList>(ioEngine);
    // Stands alone because its element type is an alias and no enumeration: the local DeclareEnum
    // could not produce the jump from 18 to 128, as it numbers without gaps.
    ioEngine.AddType(QStringLiteral("TDatabaseTreeNodeTypes = set of TDatabaseTreeNodeType"));
    DeclareEnum<TPlayerType>(ioEngine);
    DeclareEnum<TFileManagementOption>(ioEngine, "TFileManagementOptions");
    DeclareEnum<TAudioSourceOption>(ioEngine, "TAudioSourceOptions");
    DeclareEnum<TAudioSourceCapability>(ioEngine, "TAudioSourceCapabilities");
    DeclareEnum<TPlaybackDeviceCapability>(ioEngine, "TPlaybackDeviceCapabilities");
    DeclareEnum<TFileTypeHandlerCapability>(ioEngine, "TFileTypeHandlerCapabilities");
    DeclareEnum<TSourceControlState>(ioEngine);
    DeclareEnum<TSourceControlOption>(ioEngine, "TSourceControlOptions");
    DeclareEnum<TRunMode>(ioEngine);
    DeclareEnum<TTiming>(ioEngine, "TTimings");
    DeclareEnum<TAutoFillMethod>(ioEngine);
    DeclareEnum<TDefaultDirectory>(ioEngine);
    DeclareEnum(ioEngine, "TPeakAnalyzerState", nullptr, {"pasUninitialized", "pasReady", "pasError"});
    DeclareEnum<TSkipRetryAbort>(ioEngine);
    DeclareEnum<TProgressRateMode>(ioEngine);
    DeclareEnum<TSampleFormat>(ioEngine);
    DeclareEnum(ioEngine, "TAudioDeviceType", nullptr, {"adtPlayback", "adtRecording"});
    DeclareEnum<TDatabaseSearchField>(ioEngine, "TDatabaseSearchFields");
    DeclareEnum(ioEngine, "TPersistentType", nullptr,
                {"ptNull", "ptNumber", "ptString", "ptBoolean", "ptDateTime", "ptArray", "ptObject"});
    DeclareEnum<TAttributeKind>(ioEngine);
    DeclareEnum<TPlaylistSplitMode>(ioEngine, "TPlaylistSplitModes");
    DeclareEnum<TPlaylistImportStyle>(ioEngine, "TPlaylistImportStyles");
    // Shares the prefix cc with the string constants such as ccMain, but these are the numbers 0
    // and 1. A new colour name must not equal one of those strings' names, as both end up as
    // constants in the same engine.
    DeclareEnum(ioEngine, "TCartwallColor", nullptr, {"ccBackground", "ccEditGrid"});
    DeclareEnum<TCartwallNumbering>(ioEngine, "TCartwallNumberings");
    DeclareEnum<TCartwallOnAirMode>(ioEngine, "TCartwallOnAirModes");
    DeclareEnum<TCartwallItemOption>(ioEngine, "TCartwallItemOptions");
    DeclareEnum<TCartwallTriggerCondition>(ioEngine, "TCartwallTriggerConditions");
    DeclareEnum<TCartwallTriggerAction>(ioEngine, "TCartwallTriggerActions");
    // The ordinals run from dcEquals = 0 to dcAny = 6. As a set of member bits, dcLess (2)
    // together with dcLessOrEqual (3) is 4 + 8 = 12.
    DeclareEnum(
        ioEngine, "TDataCondition", "TDataConditions",
        {"dcEquals", "dcNotEquals", "dcLess", "dcLessOrEqual", "dcGreaterOrEqual", "dcGreater", "dcAny"});
}
