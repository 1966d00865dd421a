/*
 * Checks the binding through which scripts use the program's C++ interfaces: the table of
 * interfaces and methods, the declarations made from it, and calls that carry values, sets,
 * arrays, records, objects and exceptions across. Some tests take a bare TScriptEngine, declare
 * the API in its declaration hook and add functions that hand objects to the script. Others build
 * an instance with the Core module and take a TOndalisScript, which brings the API with it.
 * Results return through run-time data, a Report procedure or the string of a script function
 * Check that C++ calls.
 */
#include "modules/Core/ScriptApiBinding.h"
#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Config/GlobalOptions.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "Classes/Interfaces/Database/DatabaseTreeInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/PlayerState.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/ClassesImport.h"
#include "Classes/Scripting/InterfaceListImport.h"
#include "Classes/Scripting/OndalisScript.h"
#include "Classes/Scripting/XMLImport.h"
#include "modules/Core/CoreModule.h"
#include "modules/Core/ScriptApiMethods.h"
#include "modules/Core/ScriptTypesImport.h"
#include "Platform/Script/ScriptEngine.h"
#include "Playout/Playback/PlaybackControl.h"

#include "Classes/Scripting/ScriptObjects.h"
#include "Classes/TestInstance.h"
#include "modules/ModuleTestSupport.h"

#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Lists the methods as the table holds them, including those with a null fDeclaration that scripts
// are not offered. The position of a name here is therefore its index in fMethods.
QStringList MethodNames(const TScriptApiInterface& iInterface) {
    QStringList names;
    for (const TScriptApiMethod& method : iInterface.fMethods)
        names << QString::fromLatin1(method.fName);
    return names;
}

// Searches by exact, case-sensitive name. An unknown name throws, which fails the calling test, so
// callers use the reference without checking it.
const TScriptApiInterface& Find(const char* iName) {
    for (const TScriptApiInterface& entry : ScriptApiInterfaces()) {
        if (qstrcmp(entry.fName, iName) == 0)
            return entry;
    }
    throw std::out_of_range(iName);
}

// What the core's script plug-in declares of the API, for an engine of a test's own.
void DeclareTheApi(TScriptEngine& ioEngine, const IInstanceDataPtr& iInstance) {
    // Call this from a declaration hook, as the tests below do. Types come first, then the
    // interfaces whose signatures use them, and last the implementations of the interface methods.
    // The instance may be empty when the script calls nothing that needs one.
    TPSImport_Classes().Declare(ioEngine);
    TPSImport_ExportInterfaces().Declare(ioEngine);
    TPSImport_SimpleXMLInterface().Declare(ioEngine);
    TPSImport_OndalisTypes().Declare(ioEngine);
    DeclareScriptApiInterfaces(ioEngine);
    DeclareScriptApiMethods(ioEngine, iInstance);
}

// The table that scripts/generate-script-api.py writes from the C++ interfaces.
TEST(ScriptApiBinding, ListsTheInterfacesInRegistrationOrderWithTheirMethodsInDeclaredOrder) {
    const std::vector<TScriptApiInterface>& interfaces = ScriptApiInterfaces();
    ASSERT_EQ(interfaces.size(), 154u);
    EXPECT_STREQ(interfaces.front().fName, "IBaseMessage");
    EXPECT_STREQ(interfaces.back().fName, "IAlbumArtService");
    // Starts with the two parent names that the table uses without listing them. Since a parent is
    // looked up before the entry's own name is inserted, an interface placed ahead of its parent
    // fails.
    QSet<QString> seen{"IUnknown", "IInterfaceList"};
    for (const TScriptApiInterface& entry : interfaces) {
        EXPECT_TRUE(seen.contains(QString::fromLatin1(entry.fParent))) << entry.fName << " before its parent";
        seen.insert(QString::fromLatin1(entry.fName));
    }
    // The 154 entries and the 2 names put in beforehand make 156. A repeated name would not
    // enlarge the set, so the size would fall short by one for each repetition.
    EXPECT_EQ(seen.size(), 156) << "a name listed twice";

    EXPECT_EQ(MethodNames(Find("IRemoteController")),
              (QStringList{"BeginPFL", "EndPFL", "GetPFLCount", "ExecuteCommand"}));
    EXPECT_STREQ(Find("IRemoteController").fMethods.back().fDeclaration,
                 "Procedure ExecuteCommand( iCommand : string)");
    EXPECT_STREQ(Find("IRemoteController").fParent, "IRemoteList");
    // A method whose parameters or result have no script form keeps its place, unoffered.
    const TScriptApiInterface& message = Find("IBaseMessage");
    EXPECT_EQ(MethodNames(message), (QStringList{"GetSender", "GetMessageType", "GetDataCount", "GetData",
                                                 "GetInfo", "GetCreated"}));
    EXPECT_STREQ(message.fMethods.at(3).fDeclaration, "Function GetData( iIndex : integer) : Variant");
    EXPECT_STREQ(message.fMethods.at(4).fDeclaration, "Function GetInfo : string");
    // Interfaces that no object of the program has yet are known by name only.
    EXPECT_STREQ(Find("IMixdownEngine").fHeader, "");
    EXPECT_TRUE(Find("IMixdownEngine").fMethods.empty());
    // The peak analyzer's cache filling takes peak data, which scripts have no form of.
    EXPECT_STREQ(Find("IPeakAnalyzer").fHeader, "Classes/Interfaces/Audio/PeakAnalyzerInterface.h");
    const auto& peaks = Find("IPeakAnalyzer").fMethods;
    // SetCacheData is looked up by name instead of index: the point is that the table still lists
    // it although it has no declaration. The end check must come before the iterator is used.
    const auto cache = std::find_if(peaks.begin(), peaks.end(),
                                    [](const auto& m) { return QLatin1String(m.fName) == "SetCacheData"; });
    ASSERT_NE(cache, peaks.end());
    EXPECT_EQ(cache->fDeclaration, nullptr);
    EXPECT_STREQ(Find("IPlaylist").fHeader, "Playlist/Model/Playlist.h");
}

TEST(ScriptApiBinding, TheCompilerTakesEveryDeclarationInTheTablesOrder) {
    TScriptEngine engine;
    QStringList refused;
    std::size_t before = 0;
    // The hook runs as part of Compile, so before and refused have their values by the time the
    // checks below read them.
    engine.SetDeclarationHook([&] {
        TPSImport_Classes().Declare(engine);
        TPSImport_ExportInterfaces().Declare(engine);
        TPSImport_SimpleXMLInterface().Declare(engine);
        TPSImport_OndalisTypes().Declare(engine);
        // Counts the types that the four imports brought, so that the loop below can start at the
        // first type added by DeclareScriptApiInterfaces.
        before = engine.Types().size();
        refused = DeclareScriptApiInterfaces(engine);
    });
    ASSERT_TRUE(engine.Compile(QStringLiteral("begin end."))) << engine.Messages().join('\n').toStdString();
    EXPECT_EQ(refused, QStringList());

    QStringList declared;
    const std::vector<TScriptTypePtr> types = engine.Types();
    for (std::size_t i = before; i < types.size(); ++i) {
        // The interface declarations may bring types of other kinds along, and those are passed
        // over.
        if (types[i]->fKind == TScriptTypeKind::tkInterface)
            declared << types[i]->fName;
    }
    QStringList listed;
    for (const TScriptApiInterface& entry : ScriptApiInterfaces())
        listed << QString::fromLatin1(entry.fName);
    // Comparing the full lists proves both that nothing was dropped and that the engine holds the
    // interfaces in the order of the table.
    EXPECT_EQ(declared, listed);
    for (const TScriptTypePtr& type : engine.Types()) {
        if (type->fName != "IInstanceData")
            continue;
        QStringList offered;
        for (const auto& method : type->fMethods)
            offered << method->fSignature.fName;
        QStringList expected;
        // Entries with a null declaration are skipped, since a script is not offered them. What
        // remains must keep its relative order.
        for (const TScriptApiMethod& method : Find("IInstanceData").fMethods) {
            if (method.fDeclaration)
                expected << QString::fromLatin1(method.fName);
        }
        EXPECT_EQ(offered, expected) << "the offered methods in declared order";
    }
}

// A file type handler's ReadNativeTags, which its C++ interface leaves to ReadNativeTagsEx,
// reads the native tags and drops what the reading found.
TEST(ScriptApiBinding, AHandlersNativeTagsAreReadWithoutItsFindings) {
    // A handler that counts its native reads and leaves the rest of the interface empty. The count
    // shows whether the script's ReadNativeTags arrived at ReadNativeTagsEx.
    struct THandler final : IFileTypeHandler {
        int fReads = 0;
        void SetItem(const IFilePlaylistItemPtr&) override {}
        TFileTypeHandlerCapabilities GetCapabilities() override { return {}; }
        QString GetTagData(const QString&) override { return {}; }
        void ReadDuration() override {}
        bool ReadTags() override { return false; }
        void WriteTags() override {}
        // Both findings are set to true so that the call has something to drop. The script's
        // ReadNativeTags has no parameter in which they could come back.
        void ReadNativeTagsEx(bool& oCueMarkersFound, bool& oAmplificationFound) override {
            ++fReads;
            oCueMarkersFound = oAmplificationFound = true;
        }
    };
    // Declared ahead of the engine and therefore destroyed after it, so the function that captures
    // it by reference cannot outlive it.
    const auto handler = std::make_shared<THandler>();
    TScriptEngine engine;
    engine.SetDeclarationHook([&] {
        // No instance is needed, because the script calls nothing but the handler's own method.
        DeclareTheApi(engine, {});
        engine.AddFunction(QStringLiteral("function Handler: IFileTypeHandler;"),
                           [&](TScriptCall& ioCall) { ioCall.ReturnObject(ToScript(handler)); });
    });
    ASSERT_TRUE(engine.Compile(QStringLiteral("begin Handler.ReadNativeTags; Handler.ReadNativeTags; end.")))
        << engine.Messages().join('\n').toStdString();
    engine.Execute();
    // Two calls in the script must give exactly two reads, so a call is neither lost nor doubled
    // on its way.
    EXPECT_EQ(handler->fReads, 2);
}

// An audio input's methods, which its C++ interface leaves to the audio engine's inputs:
// the hold of its users and its format; any other input refuses them.
TEST(ScriptApiBinding, ScriptsHoldAnInputAndReadItsFormat) {
    // Keeps the balance of Acquire and Release in fUsers and answers with a fixed format. It
    // implements IBassRecordDevice, the interface that has these methods in C++, while the script
    // sees it as an IRecordDevice.
    struct TInput final : IBassRecordDevice {
        int fUsers = 0;
        QString GetID() override { return QStringLiteral("TEST:1"); }
        QString GetDisplayName() override { return {}; }
        QString GetSummary() override { return {}; }
        QString GetDeviceClass() override { return {}; }
        void Acquire() override { ++fUsers; }
        void Release() override { --fUsers; }
        int GetSamplerate() override { return 48000; }
        TSampleFormat GetSampleFormat() override { return TSampleFormat::sfFloat; }
        int GetChannelCount() override { return 2; }
        TSoundChannelPtr CreateClientStream(int) override { return {}; }
        void FreeClientStream(const TSoundChannelPtr&) override {}
        IFileDataRecorderPtr RecordToFileData(const IWritableFileDataPtr&) override { return {}; }
    };
    // An input that implements IRecordDevice and no more, so the binding finds no Acquire behind
    // it.
    struct TOtherInput final : IRecordDevice {
        QString GetID() override { return {}; }
        QString GetDisplayName() override { return {}; }
        QString GetSummary() override { return {}; }
        QString GetDeviceClass() override { return {}; }
    };
    const auto input = std::make_shared<TInput>();
    const auto other = std::make_shared<TOtherInput>();
    QStringList reports;
    TScriptEngine engine;
    engine.SetDeclarationHook([&] {
        DeclareTheApi(engine, {});
        // Both inputs come back under the same declared type. The script therefore compiles the
        // same call for either, and the difference shows only when the call runs.
        engine.AddFunction(QStringLiteral("function Input(iOther: Boolean): IRecordDevice;"),
                           [&](TScriptCall& ioCall) {
                               ioCall.ReturnObject(ioCall.Bool(0) ? ToScript(other) : ToScript(input));
                           });
        engine.AddFunction(QStringLiteral("procedure Report(iText: string);"),
                           [&](TScriptCall& ioCall) { reports << ioCall.String(0); });
    });
    // Two acquires and one release leave one user. The call on the other input raises an exception
    // that the script catches itself, so Execute ends normally and the message arrives through
    // Report.
    ASSERT_TRUE(engine.Compile(
        QStringLiteral("var d: IRecordDevice; begin d := Input(False); d.Acquire; d.Acquire; d.Release;\n"
                       "  Report(IntToStr(d.GetSamplerate) + ' ' + IntToStr(d.GetChannelCount) + ' ' + "
                       "IntToStr(d.GetSampleFormat));\n"
                       "  try Input(True).Acquire; except Report(ExceptionMessage); end;\n"
                       "end.")))
        << engine.Messages().join('\n').toStdString();
    engine.Execute();
    EXPECT_EQ(input->fUsers, 1);
    // IntToStr gives the ordinal of the sample format. The expected number is taken from the C++
    // enumeration, so the test does not depend on its position there.
    EXPECT_EQ(reports, (QStringList{QStringLiteral("48000 2 %1").arg(int(TSampleFormat::sfFloat)),
                                    QStringLiteral("Interface not supported")}));
}

// The playlist in playback as scripts drive it: its players, history bound, options and
// stored form, through the methods that its class adds to the C++ interface.
TEST(ScriptApiBinding, ScriptsDriveThePlaylistInPlayback) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = InstanceWithModule<TCoreModule>(root.path(), QStringLiteral("Core"));
    {
        // The control and the engine live inside this block, so both are gone before the instance
        // is finalized.
        const auto control = CreateObject<TPlaybackControl>(instance, 0);
        QStringList reports;
        TScriptEngine engine;
        engine.SetDeclarationHook([&] {
            DeclareTheApi(engine, instance);
            engine.AddFunction(
                QStringLiteral("function Control: IPlaybackControl;"), [&](TScriptCall& ioCall) {
                    // The cast hands ToScript a pointer of the interface type that the function
                    // declares as its result, not one of the concrete class.
                    ioCall.ReturnObject(ToScript(std::static_pointer_cast<IPlaybackControl>(control)));
                });
            engine.AddFunction(QStringLiteral("procedure Report(iText: string);"),
                               [&](TScriptCall& ioCall) { reports << ioCall.String(0); });
            // Each call creates a new document, so the script saves into one of its own and the
            // comparison below uses another.
            engine.AddFunction(QStringLiteral("function NewDocument: ISXMLDocument;"),
                               [&](TScriptCall& ioCall) {
                                   ioCall.ReturnObject(ToScript(instance->GetFactory().CreateXMLDocument()));
                               });
        });
        // SetOptions([]) clears the options first, which the later comparison with the empty set
        // depends on. "idle" is reported only if the control is not playing and its options are
        // empty.
        ASSERT_TRUE(engine.Compile(
            QStringLiteral("var c: IPlaybackControl; begin c := Control;\n"
                           "  c.SetPlayerCount(3); c.SetMaxHistoryCount(7); c.SetOptions([]);\n"
                           "  Report(IntToStr(c.GetPlayerCount) + ' ' + IntToStr(c.GetMaxHistoryCount) + ' ' "
                           "+ IntToStr(c.GetNextIndex));\n"
                           "  if not c.IsPlaying and (c.GetOptions = []) then Report('idle');\n"
                           "  Report(FloatToStr(c.GetRemainingDuration));\n"
                           "  Report(c.SaveAsXMLEx(NewDocument).GetNodeName);\n"
                           "end.")))
            << engine.Messages().join('\n').toStdString();
        engine.Execute();
        EXPECT_EQ(control->GetPlayerCount(), 3);
        EXPECT_EQ(control->GetMaxHistoryCount(), 7);
        // The expected texts are read from the same control after the script has run. What a
        // script calls GetRemainingDuration is compared with GetActiveDuration of the C++ class,
        // and for the saved form the name of the node is compared.
        EXPECT_EQ(
            reports,
            (QStringList{QStringLiteral("3 7 %1").arg(control->GetNextIndex()), QStringLiteral("idle"),
                         QString::number(control->GetActiveDuration()),
                         control->SaveAsXMLEx(instance->GetFactory().CreateXMLDocument())->GetNodeName()}));
        // Takes away the three players that the script asked for while the instance is still
        // running.
        control->SetPlayerCount(0);
    }
    instance->Finalize();
}

// A script reaches the program's objects through the declared interfaces and their values.
TEST(ScriptApiBinding, ScriptsCallTheObjectsOwnMethodsAndUseTheSystemsValues) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = InstanceWithModule<TCoreModule>(root.path(), QStringLiteral("Core"));
    auto script = TOndalisScript::Create(instance);
    // The comparison of o with Instance must hold although one was obtained by a cast to another
    // interface: equality concerns the object and not the interface it is seen through. The empty
    // command has no result to check, but an exception from it would end the script and fail the
    // test.
    script->Script() = QStringList{
        "var o: IOndalisInstance; s: IStrings;",
        "begin",
        "  o := Instance as IOndalisInstance;",
        "  if o = Instance then SetRuntimeData('same', 'yes');",
        "  s := o.GetRegions;",
        "  SetRuntimeData('regions', IntToStr(s.GetCount) + ' ' + s.GetItem(0));",
        "  o.GetRemoteController.ExecuteCommand('');",
        "  SetRuntimeData('values', IntToStr(DefaultPlayerControlOptions) + ' ' + IntToStr(ntCustom) + ' ' +",
        "    ccMain + ' ' + IntToStr(lcError) + ' ' + IntToStr(psPlaying));",
        "  SetRuntimeData('iid', IID_IPlaylist);",
        "  Config.WriteString('custom', 'Script', 'Key', 'written');",
        "end."};
    script->Compile();
    script->Execute();
    EXPECT_EQ(instance->GetRuntimeData("same"), "yes");
    // One region is expected, and its name is left open. The text is printed if the check fails.
    EXPECT_TRUE(instance->GetRuntimeData("regions").startsWith("1 "))
        << instance->GetRuntimeData("regions").toStdString();
    // The first three values are fixed here as scripts know them, while the last two follow the
    // C++ enumerations.
    EXPECT_EQ(instance->GetRuntimeData("values"), QStringLiteral("31 128 Ondalis %1 %2")
                                                      .arg(int(TLogCategory::lcError))
                                                      .arg(int(TPlayerState::psPlaying)));
    // QUuid::fromString gives a null identifier for text it cannot parse, so a value that is not
    // null shows that the constant holds a well-formed GUID.
    EXPECT_FALSE(QUuid::fromString(instance->GetRuntimeData("iid")).isNull()) << "a braced GUID";
    // The default is an empty string, so "written" can only come from the script. This also shows
    // that the script's Config and the instance's GetConfig reach the same settings.
    EXPECT_EQ(instance->GetConfig()->ReadString("custom", "Script", "Key", QString()), "written");
    script.reset();
    instance->Finalize();
}

// What a station's scripts do with the API's types: each script's function Check gets a
// message (data 42, 2.5, "text", true and nothing) and answers what the C++ side has.
TEST(ScriptApiBinding, ScriptsUseTheApisTypesAsTheSystemHasThem) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = InstanceWithModule<TCoreModule>(root.path(), QStringLiteral("Core"));
    // The name and the description are set so that the case on the instance's methods has known
    // texts to compare. That case spells out both of them in its expected answer.
    instance->SetName(QStringLiteral("Studio A"));
    instance->SetDescription(QStringLiteral("the morning desk"));
    const TEnumInfo* options = EnumTypeOf(TGlobalOption{});
    const TProductVersion version = instance->GetProductVersion();
    // The cases address this data by index, from 0 for the number 42 to 4 for the empty QVariant.
    // The empty one must join into a string as nothing, which is why the first case ends in "[]",
    // and 42 plus 1 gives its leading 43.
    const IBaseMessagePtr message = TBaseMessage::Create(
        7, QStringLiteral("TEST"),
        {QVariant(42), QVariant(2.5), QVariant(QStringLiteral("text")), QVariant(true), QVariant()});

    // One script body and the answer it must give. The body starts after the header of Check, so
    // it may open with a var section, and it has to close the function with its own "end;" because
    // the main block is appended behind it.
    struct TCase {
        const char* fWhat;
        QString fBody; // of Check, with its own var section before "begin"
        QString fAnswer;
    };
    QString features;
    // Builds the same text as the script does: the ordinal of each feature present, in rising
    // order, with a blank after it. The script walks from mfExtraPFL to mfSaveDefaultDesktop, so
    // the two agree only while these bounds cover the features that the instance has.
    for (int i = 0; i < EnumTypeOf(TOndalisFeature{})->Count(); ++i) {
        if (instance->GetFeatures().Contains(static_cast<TOndalisFeature>(i)))
            features += QString::number(i) + QLatin1Char(' ');
    }
    const std::vector<IFactoryClassPtr> classes =
        instance->GetFactory().GetClasses(InterfaceID<IPlaylistItem>());
    // Guards the call of front below, which needs at least one class.
    ASSERT_GE(classes.size(), 2u) << "the core's item classes";
    const QString items = QStringLiteral("%1 %2").arg(classes.size()).arg(classes.front()->GetClassID());
    // GetRunMode is called on the concrete class, hence the cast. An instance of another class
    // counts as rmUnknown.
    const auto* ondalis = dynamic_cast<const TOndalisInstance*>(instance.get());
    const TRunMode runMode = ondalis ? ondalis->GetRunMode() : TRunMode::rmUnknown;
    const TDeviceConfigNode node = instance->GetDeviceConfig()->GetNode(1);
    // The three strings go in with one call of arg, which replaces their markers in a single pass,
    // so a percent sign in a path is not mistaken for a marker. The filter is reduced to "guid" or
    // "none", and the script maps the GUID it receives to the same words.
    const QString nodeText = QStringLiteral("%1 %2 %3 %4 %5")
                                 .arg(int(node.DeviceType))
                                 .arg(node.ID, node.DefaultID, node.ReadablePath,
                                      node.FilterGUID ? QStringLiteral("guid") : QStringLiteral("none"));
    // Options are set in one order and compared in the other, since a set has none. In the byte
    // set, 255 is the upper end of 200..255 and 199 lies just below it. The inline data case
    // writes four bytes with a zero among them and leaves the stream at its end; a size of 4 shows
    // that loading starts at the beginning, and the zero must survive being appended after ">".
    const TCase cases[] = {
        {"a message's data as Variants",
         "var v: Variant; begin v := iMessage.GetData(0); "
         "Result := IntToStr(v + 1) + ' ' + FloatToStr(iMessage.GetData(1)) + ' ' + iMessage.GetData(2) + ' "
         "' + "
         "iMessage.GetData(3); if iMessage.GetData(0) = 42 then Result := Result + ' equal'; "
         "v := iMessage.GetData(4); Result := Result + ' [' + v + ']'; end;",
         "43 2.5 text True equal []"},
        {"a set that a method gives",
         "var f: TOndalisFeatures; i: TOndalisFeature; begin f := Instance.GetFeatures; "
         "for i := mfExtraPFL to mfSaveDefaultDesktop do if i in f then Result := Result + IntToStr(i) + ' "
         "'; end;",
         features},
        {"a set that a method takes",
         QStringLiteral("begin Instance.SetOptions([%1, %2]); "
                        "if Instance.GetOptions = [%2, %1] then Result := 'set'; end;")
             .arg(options->Names.at(0), options->Names.at(2)),
         "set"},
        {"sets of bytes and of the tree's node types",
         "var s: TSetOfByte; t: TDatabaseTreeNodeTypes; begin s := [0, 200..255]; t := [ntCustom]; "
         "if (255 in s) and not (199 in s) and (ntCustom in t) then Result := 'members'; end;",
         "members"},
        {"every method of the instance",
         "var o: IInstanceData; a, b, c, d: integer; beta: string; begin o := Instance; "
         "o.GetProductVersion(a, b, c, d, beta); "
         "Result := o.GetName + '|' + o.GetDescription + '|' + o.GetProductName + '|' + o.GetInstanceName + "
         "'|' + "
         "o.GetIconText + '|' + o.GetTempDir + '|' + o.GetIconFolder + '|' + IntToStr(a) + '.' + IntToStr(b) "
         "+ "
         "'.' + IntToStr(c) + '.' + IntToStr(d) + beta; end;",
         QStringLiteral("Studio A|the morning desk|%1|%2|%3|%4|%5|%6.%7.%8.%9")
             .arg(instance->GetProductName(), instance->GetInstanceName(), instance->GetIconText(),
                  instance->GetTempDir(), instance->GetIconFolder())
             .arg(version.Major)
             .arg(version.Minor)
             .arg(version.Release)
             .arg(version.Build)},
        {"the factory that the instance owns, and GUIDs as the keys of interfaces",
         "var s: IStrings; begin s := Instance.GetFactory.CreateStrings; s.Add('x'); "
         "Result := IntToStr(s.GetCount) + ' ' + Instance.GetDatabases.GetItemGUID; "
         "if Instance.GetDatabases.GetItemGUID = IID_IDatabase then Result := Result + ' same'; "
         "try Instance.GetDatabases.FindItemByGUID('{00000000-0000-0000-0000-000000000001}', 0); "
         "except Result := Result + ' ' + ExceptionMessage; end; end;",
         "1 {66386898-74FF-40C7-AC37-95C3034B9214} same No interface of the GUID "
         "{00000000-0000-0000-0000-000000000001}"},
        {"a script's array of strings for the configuration's list of sections",
         "var sections: array of string; begin Config.WriteString('custom', 'Script', 'Key', 'found'); "
         "SetLength(sections, 2); sections[0] := 'Missing'; sections[1] := 'Script'; "
         "Result := Instance.GetConfig.ReadStringEx('custom', sections, 'Key', 'none'); end;",
         "found"},
        {"the factory's classes of an interface as an array",
         "var classes: array of IFactoryClass; begin classes := "
         "Instance.GetFactory.GetClasses(IID_IPlaylistItem); "
         "Result := IntToStr(Length(classes)) + ' ' + classes[0].GetClassID; end;",
         items},
        {"a device slot's node as out values",
         "var t: TAudioDeviceType; id, def, path, guid: string; begin "
         "Instance.GetDeviceConfig.GetNode(1, t, id, def, path, guid); "
         "if guid = '' then guid := 'none' else if guid = IID_IRecordDevice then guid := 'guid' "
         "else if guid = IID_IPlaybackDevice then guid := 'guid'; "
         "Result := IntToStr(t) + ' ' + id + ' ' + def + ' ' + path + ' ' + guid; end;",
         nodeText},
        {"a class's object made with an array of values",
         "var classes: array of IFactoryClass; p: array of Variant; o: IUnknown; begin "
         "classes := Instance.GetFactory.GetClasses(IID_IPlaylistItem); SetLength(p, 2); p[0] := 1; p[1] := "
         "'x'; "
         "o := classes[0].CreateInstanceWithParameters(Instance, p); "
         "if (o as IPlaylistItem) <> nil then Result := 'made'; end;",
         "made"},
        {"the instance's methods that its class adds",
         "begin Instance.SetOnAir(True); if Instance.GetOnAir then Result := 'on'; Instance.SetOnAir(False); "
         "if not Instance.GetOnAir then Result := Result + ' off'; "
         "Result := Result + ' ' + IntToStr(Instance.GetRunMode); "
         "if Instance.GetRepositoryItem(riHookOpener) = nil then Result := Result + ' none'; end;",
         QStringLiteral("on off %1 none").arg(int(runMode))},
        {"the factory's lists and items",
         "var f: IFactory; p: IPlaylist; begin f := Instance.GetFactory; p := f.CreatePlaylist; "
         "p.Add(f.CreateBreakPlaylistItem); p.Add(f.CreateSilencePlaylistItem); "
         "p.Add(f.CreateCommandPlaylistItem); "
         "Result := IntToStr(p.GetCount); "
         "if (p.GetListItem(0) as IBreakPlaylistItem) <> nil then Result := Result + ' break'; "
         "if (p.GetListItem(2) as ICommandPlaylistItem) <> nil then Result := Result + ' command'; "
         "if (f.CreateMultiPlaylist.GetCount = 0) and (f.CreateEventList.GetCount = 0) and "
         "(f.CreateActionList.GetCount = 0) then Result := Result + ' empty'; "
         "Result := Result + ' ' + "
         "f.CreatePlaylistItemFromXMLString(f.CreateDummyPlaylistItem.GetXML(False)).GetObjectClassID; "
         "end;",
         "3 break command empty Dummy"},
        {"an item's inline data read from a stream's start and appended to another stream",
         "var d: IInlineData; m: TMemoryStream; s: TStringStream; begin "
         "d := Instance.GetFactory.CreateDummyPlaylistItem.GetIconData; "
         "m := TMemoryStream.Create; m.Write('ic'#0'n', 4); d.LoadFromStream(m); "
         "s := TStringStream.Create('>'); s.Seek(0, soEnd); d.WriteToStream(s); "
         "Result := IntToStr(d.GetSize) + ' ' + s.DataString; end;",
         QStringLiteral("4 >ic") + QChar(0) + QStringLiteral("n")},
        {"a list's methods that it names again from ISerializable",
         "var l: IPersistentList; begin l := Instance.GetStandardAttributes.Clone as IPersistentList; "
         "l.Clear; Result := IntToStr(l.GetCount) + ' ' + l.GetClipboardFormatName; end;",
         QStringLiteral("0 %1").arg(instance->GetStandardAttributes()->GetClipboardFormatName())},
    };
    for (const TCase& testCase : cases) {
        SCOPED_TRACE(testCase.fWhat);
        // Each case gets a script of its own that is destroyed at the end of the pass. Execute is
        // not called: the main block is empty, and Check is called directly once the script is
        // compiled.
        auto script = TOndalisScript::Create(instance);
        script->Script() = QStringList{QStringLiteral("function Check(iMessage: IBaseMessage): string;"),
                                       testCase.fBody, QStringLiteral("begin end.")};
        // Each case on its own: one that fails to compile or to run leaves the others to run.
        QString answer;
        try {
            script->Compile();
            const TScriptProcPtr check = script->Engine().FindProc(QStringLiteral("Check"));
            // The cast removes the const from the message so that ToScript can take it as a plain
            // IBaseMessage. The cases read from it and share the one object.
            answer =
                script->Engine()
                    .Call(*check,
                          {TScriptValue::Object(ToScript(std::const_pointer_cast<IBaseMessage>(message)))})
                    .fString;
        } catch (const std::exception& error) {
            // The error text takes the place of the answer, so the comparison below fails with the
            // reason in its output.
            answer = QString::fromUtf8(error.what());
        }
        EXPECT_EQ(answer, testCase.fAnswer);
    }
    instance->Finalize();
}

// The API's exception class and procedure type on the running instance: the system's expected
// errors are EMessage in a script, a script's EMessage leaves it as the system's, and a
// script's procedure receives the messages of the queue it made, after the script has ended.
TEST(ScriptApiBinding, ScriptsCatchAndRaiseEMessageAndReceiveTheirQueuesMessages) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = InstanceWithModule<TCoreModule>(root.path(), QStringLiteral("Core"));
    auto script = TOndalisScript::Create(instance);
    // The main block works in three steps: it catches the system's error for an empty file name,
    // stores the handle of a queue bound to OnMessage, and then raises. The handle must be stored
    // before the raise, because nothing after it would run.
    script->Script() = QStringList{
        "procedure OnMessage(iMessage: IBaseMessage);",
        "begin",
        "  SetRuntimeData('got', iMessage.GetMessageType + ' ' + IntToStr(iMessage.GetData(0)));",
        "end;",
        "begin",
        "  try",
        "    Instance.GetFileManager.CreateFileDataForFile('');",
        "  except",
        "    on EMessage do SetRuntimeData('caught', ExceptionMessage);",
        "  end;",
        "  SetRuntimeData('queue', IntToStr(Instance.GetMessageDispatcher.CreateQueue(@OnMessage, False)));",
        "  raise EMessage.Create('the script refuses');",
        "end."};
    script->Compile();
    // Catching EMessage by its type is part of the check, as an exception of another class would
    // not be caught here and would fail the test. Only the end of the message is compared, which
    // leaves room for text placed in front of it.
    try {
        script->Execute();
        ADD_FAILURE() << "the script's EMessage left it";
    } catch (const EMessage& error) {
        EXPECT_TRUE(error.Message().endsWith(QStringLiteral("the script refuses"))) << error.what();
    }
    EXPECT_EQ(instance->GetRuntimeData("caught"), QStringLiteral("No filename given"));

    // The handle travels as text. The flag tells a failed conversion from a real number, and a
    // zero handle is refused as well before anything is posted to it.
    bool ok = false;
    const auto handle = static_cast<TMessageHandle>(instance->GetRuntimeData("queue").toUInt(&ok));
    ASSERT_TRUE(ok && handle != 0) << instance->GetRuntimeData("queue").toStdString();
    IMessageDispatcher& dispatcher = instance->GetMessageDispatcher();
    dispatcher.PostMessage(handle, TBaseMessage::Create(0, QStringLiteral("SCRIPT_TEST"), {QVariant(42)}));
    // Polls every 5 milliseconds until the script's procedure has written its data, for at most 20
    // seconds. A message that never arrives therefore ends in a failed comparison and not in a
    // test that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (instance->GetRuntimeData("got").isEmpty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(instance->GetRuntimeData("got"), QStringLiteral("SCRIPT_TEST 42"));
    // Once the script is gone its queue delivers to nothing.
    script.reset();
    // The handle is still used after its script is gone. Had OnMessage run for this message, "got"
    // would read "LATE 1" instead of the earlier text. The test then deletes the queue that the
    // script had created.
    dispatcher.PostMessage(handle, TBaseMessage::Create(0, QStringLiteral("LATE"), {QVariant(1)}));
    dispatcher.DeleteQueue(handle);
    EXPECT_EQ(instance->GetRuntimeData("got"), QStringLiteral("SCRIPT_TEST 42"));
    instance->Finalize();
}

// The GUIDs that stations' scripts compare and pass are the interfaces' own, in any letter
// case of the constant's name.
TEST(ScriptApiBinding, TheIdentifierConstantsAreTheInterfacesOwnGuids) {
    // Pairs of an interface name and the GUID that its script constant must hold. The name of the
    // constant is formed below from the interface name, so a new pair needs no other change in
    // this test.
    const std::pair<const char*, const char*> cGuids[] = {
        {"IFileData", "{A37A6D96-AB33-4A42-8DE8-212C6DED6FFC}"},
        {"IWritableFileData", "{72BFC274-76A6-4EF0-AA18-E40D08876870}"},
        {"IStream", "{01B2CFDE-9214-4753-A178-FA565DF7C92E}"},
        {"IClientList", "{0A3567CE-07A9-4DF1-A01D-D53BD9F34763}"},
        {"IDatabase", "{66386898-74FF-40C7-AC37-95C3034B9214}"},
        {"IDatabaseList", "{3CB43F40-31DC-4DE8-8FD3-150C428AD0E0}"},
        {"IAudioDevice", "{F8608D73-5F98-4A8D-90C4-93E2348BF806}"},
        {"IAudioDeviceList", "{4FBF5F74-3525-42C1-98A1-EED31545D37A}"},
        {"IPlaybackDevice", "{08A3010F-D7EC-4229-AF2B-3235C1F103DF}"},
        {"IPlaybackDeviceList", "{7581B187-AD10-472D-8B0C-4FFD45DE6DC5}"},
        {"IRecordDevice", "{610A68E8-7665-46E4-86C6-341C19428933}"},
        {"IRecordDeviceList", "{A2B61669-E51F-47FD-A0F3-DD6B23CDC19C}"},
        {"IAudioDeviceConfig", "{5B61984A-7526-4FD0-A5A6-2785FDA02A0B}"},
        {"IAction", "{9B7C20A6-80BC-43AB-8508-B1F6ED98E38B}"},
        {"IRemoteAction", "{3697FF73-14C8-459F-9F98-755B91828E84}"},
        {"IEmergencyAction", "{C8FE9B7B-898B-4FDA-8A7C-82AEFEBC896E}"},
        {"IPlaylistItem", "{3F7CD9B8-D90C-46AC-9373-720A1423AB4C}"},
        {"IPlaylist", "{080ABDEE-191D-4702-9A5E-C4BFE8EA815F}"},
        {"IRemote", "{DB9EEC57-0991-49FF-9D7B-2B2E49379E60}"},
        {"ITCPRemote", "{036A338B-BBBB-45D5-AFFB-7A55A3854C84}"},
        {"ILogInterface", "{423A6BDA-D7FD-44D7-9995-07F7277E5892}"},
        {"ISerialPortManager", "{42011D6F-542A-431D-85D8-F93FB7B83D4C}"},
        {"IComPort", "{B5931A7C-4F77-483F-8E95-D1C77CD046A3}"},
        {"IAutoCueEngine", "{35BC17F8-6AD8-412C-A55C-6D65ECD67647}"},
        {"IFileManager", "{EE0C18B4-F30D-4D36-A4E0-1CB89024D36F}"},
        {"ILogInterfaceList", "{E6AEB200-EAA1-44CE-AADE-36952DD1E384}"},
        {"IStandardAttribute", "{66EBCB86-54DD-4026-9ED2-3D9787363018}"},
        {"IStandardAttributeList", "{3306EE71-7768-4EC9-832D-54DDCA62D173}"},
    };
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = InstanceWithModule<TCoreModule>(root.path(), QStringLiteral("Core"));
    // Check is assembled line by line, with one line for each pair, and collects all the GUIDs in
    // a single string.
    QStringList lines{QStringLiteral("function Check: string;"), QStringLiteral("begin")};
    QStringList expected;
    for (const auto& [name, guid] : cGuids) {
        // Lower-casing the name makes the script write iid_iplaylist for IPlaylist, which tests
        // that the letter case of the constant does not matter.
        lines
            << QStringLiteral("  Result := Result + iid_%1 + ' ';").arg(QString::fromLatin1(name).toLower());
        expected << QString::fromLatin1(guid);
    }
    lines << QStringLiteral("end;") << QStringLiteral("begin end.");
    auto script = TOndalisScript::Create(instance);
    script->Script() = lines;
    // A constant that the engine does not know is an error of compilation, so it shows up here
    // before any value is compared.
    ASSERT_NO_THROW(script->Compile());
    const TScriptProcPtr check = script->Engine().FindProc(QStringLiteral("Check"));
    ASSERT_TRUE(check);
    // A blank follows each GUID in the script. Trimming removes the last one, and the rest matches
    // the expected list joined with single blanks.
    EXPECT_EQ(script->Engine().Call(*check, {}).fString.trimmed(), expected.join(QLatin1Char(' ')));
    script.reset();
    instance->Finalize();
}

// A method that fills an array for the script: the script's variable holds what it filled.
TEST(ScriptApiBinding, AMethodFillsAnArrayOfTheScript) {
    // A level source with two fixed channels. Both values are exact in binary, so converting them
    // from float and then to text adds no stray digits.
    class TTwoChannels final : public ILevelInfo {
    public:
        int GetLevelChannelCount() override { return 2; }
        // Replaces the whole array. The script passes its variable without having set a length, so
        // the 2 in the answer is the length that this method gave it.
        bool GetLevels(TLevelArray& oLevels) override {
            oLevels = {0.5f, 0.25f};
            return true;
        }
    };
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = InstanceWithModule<TCoreModule>(root.path(), QStringLiteral("Core"));
    auto script = TOndalisScript::Create(instance);
    script->Script() = QStringList{
        "function Check(iInfo: ILevelInfo): string;",
        "var levels: TLevelArray;",
        "begin",
        "  if iInfo.GetLevels(levels) then",
        "    Result := IntToStr(Length(levels)) + ' ' + FloatToStr(levels[0]) + ' ' + FloatToStr(levels[1]);",
        "end;",
        "begin end."};
    ASSERT_NO_THROW(script->Compile());
    const TScriptProcPtr check = script->Engine().FindProc(QStringLiteral("Check"));
    ASSERT_TRUE(check);
    // Kept as a pointer to the base interface, so the parameter of type ILevelInfo has to be
    // obtained from the object itself.
    const IInterfacePtr levels = std::make_shared<TTwoChannels>();
    EXPECT_EQ(script->Engine().Call(*check, {TScriptValue::Object(ToScript(levels))}).fString, "2 0.5 0.25");
    script.reset();
    instance->Finalize();
}

// A record of the API both ways: a script fills the database tree and reads a node's data.
TEST(ScriptApiBinding, TheDatabaseTreesRecordTravelsBothWays) {
    // A tree with a single node: AddNode keeps what it was given, and both getters return from
    // that without looking at the node they are asked for. The parent has a field of its own
    // because the record is built without it.
    class TTree final : public IDatabaseTree {
    public:
        TDatabaseTreeNode AddNode(TDatabaseTreeNode iParent, const IDatabasePtr&,
                                  TDatabaseTreeNodeType iNodeType, const QString& iCaption,
                                  bool iExpectChildren, TTimeValue iDuration, const QString& iData,
                                  const QString& iData2, qint32 iSubType) override {
            fParent = iParent;
            // The values follow the order of the record's fields, which differs from that of the
            // parameters: the duration comes before the flag for children. The database is stored
            // as null whatever was passed, which fits the nil that the script gives and later
            // checks.
            fData = {nullptr, iNodeType, iCaption, iDuration, iExpectChildren, iData, iData2, iSubType};
            return 7;
        }
        TDatabaseNodeData GetDataOfNode(TDatabaseTreeNode) override { return fData; }
        QString GetCaptionOfNode(TDatabaseTreeNode) override { return fData.Caption; }
        TDatabaseTreeNode fParent = 0;
        TDatabaseNodeData fData;
    };
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = InstanceWithModule<TCoreModule>(root.path(), QStringLiteral("Core"));
    auto script = TOndalisScript::Create(instance);
    // The script passes a different value for nearly every argument, so two that changed places
    // would alter the answer. Data and Data2 are printed without a gap and appear as "ab".
    script->Script() = QStringList{
        "function Check(iTree: IDatabaseTree): string;",
        "var node: cardinal; data: TDatabaseNodeData;",
        "begin",
        "  node := iTree.AddNode(3, nil, ntCustom, 'Jingles', True, 12.5, 'a', 'b', 4);",
        "  data := iTree.GetDataOfNode(node);",
        "  Result := IntToStr(node) + ' ' + IntToStr(data.NodeType) + ' ' + data.Caption + ' ' +",
        "    FloatToStr(data.Duration) + ' ' + data.Data + data.Data2 + ' ' + IntToStr(data.SubType);",
        "  if data.ExpectChildren and (data.Database = nil) then Result := Result + ' children';",
        "end;",
        "begin end."};
    ASSERT_NO_THROW(script->Compile());
    const TScriptProcPtr check = script->Engine().FindProc(QStringLiteral("Check"));
    ASSERT_TRUE(check);
    const auto tree = std::make_shared<TTree>();
    // The parts in order: the 7 that AddNode returned, the ordinal of ntCustom, the caption, the
    // duration, both data strings and the subtype 4. "children" appears if the flag came back true
    // and the database came back as nil.
    EXPECT_EQ(script->Engine().Call(*check, {TScriptValue::Object(ToScript(tree))}).fString,
              "7 128 Jingles 12.5 ab 4 children");
    // The parent is not part of the record that the script reads, so its arrival is checked on the
    // C++ object.
    EXPECT_EQ(tree->fParent, 3u);
    script.reset();
    instance->Finalize();
}

} // namespace
