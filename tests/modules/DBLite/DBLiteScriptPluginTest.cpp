/*
 * Compiles Pascal scripts against the local database's script API and checks what they do, both
 * through the run-time data they set and through the database, files and objects they leave
 * behind. The parameterized tests share a fixture that registers the script plug-ins and puts the
 * connection first in the instance's list, which is where a script's Database(0) finds it. A test
 * either runs a script's main block or calls one of its procedures with objects made in C++. The
 * last two tests do without the fixture: one feeds the declarations straight to a script engine,
 * the other starts whole instances with and without the local mode's module.
 */
#include "modules/DBLite/DBLiteScriptPlugin.h"
#include "modules/Core/CoreModule.h"
#include "modules/Core/CoreScriptPlugin.h"
#include "modules/Core/ScriptApiBinding.h"
#include "modules/Core/ScriptTypesImport.h"
#include "modules/DBLite/DBLiteModule.h"
#include "modules/SQLDatabases/SQLDatabasesModule.h"
#include "modules/SQLDatabases/SQLDatabasesScriptPlugin.h"

#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/ClassesImport.h"
#include "Classes/Scripting/InterfaceListImport.h"
#include "Classes/Scripting/OndalisScript.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "Classes/Scripting/XMLImport.h"
#include "DB/Exchange/CSVDBExporter.h"
#include "DB/Exchange/CSVDBImporter.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/DBTemplateItemMetadata.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/TemplateItemClasses.h"
#include "Platform/Script/ScriptEngine.h"
#include "Playlist/Model/Playlist.h"

#include "DB/Exchange/ExchangeLibraryFixture.h"
#include "modules/ModuleTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fixture library on a SQLite file, first in the instance's database list, with the
// script plug-ins of the core, the SQL layer and the local-mode database. Scripts hand
// their results back as run-time data.
class DBScriptApiTest : public ExchangeLibraryFixture {
protected:
    // The base SetUp has to come first, since it provides the instance and the connection used
    // here. The plug-ins must be in the factory before a test compiles its first script, because
    // the names a script may use come from them.
    void SetUp() override {
        ExchangeLibraryFixture::SetUp();
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IScriptPlugin>(TCoreScriptPlugin::ClassType().CreateAdapter(),
                                             cCoreScriptPluginPriority);
        factory.RegisterClass<IScriptPlugin>(TSQLDatabasesScriptPlugin::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IScriptPlugin>(TDBLiteScriptPlugin::ClassType().CreateAdapter(), 0);
        RegisterDBTemplateItemClasses(factory);
        // A list that is not active yet holds its databases inactive; the program connects
        // them all at its start.
        fInstance->GetDatabases()->Add(fConnection);
        fInstance->GetDatabases()->ConnectAllSync();
    }
    void TearDown() override {
        // The list shares ownership of the connection, so it lets go of it before the base fixture
        // takes down what lies beneath.
        fInstance->GetDatabases()->Clear();
        ExchangeLibraryFixture::TearDown();
    }

    // Splits the text into the lines the script object holds and compiles them. A text that does
    // not compile leaves here as an exception, so a caller that gets a script back can execute it
    // or call its procedures.
    std::shared_ptr<TOndalisScript> Compile(const QString& iText) {
        auto script = TOndalisScript::Create(fInstance);
        script->Script() = iText.split(QLatin1Char('\n'));
        script->Compile();
        return script;
    }
    // Runs the main block after "c := Database(0) as IDBConnection;".
    void Run(const QString& iDeclarations, const QString& iStatements) {
        // The declarations go before the var section for c, so they may open a var section of
        // their own or leave it out. The statements follow the assignment of c and need no closing
        // semicolon, as Pascal asks for none before "end". The script returned by Compile lives
        // until the end of this full expression, which covers Execute.
        Compile(iDeclarations + "\nvar c: IDBConnection;\nbegin\n  c := Database(0) as IDBConnection;\n" +
                iStatements + "\nend.")
            ->Execute();
    }
    // Run-time data belongs to the instance, not to the script, so it can still be read after the
    // script that set it is gone.
    QString Data(const QString& iKey) { return fInstance->GetRuntimeData(iKey); }
};

// Each group of the database's script API, reached by a script over the real database; each
// row's script sets the run-time data that the row expects.
TEST_P(DBScriptApiTest, ScriptsReachEachGroupOfTheDatabasesApi) {
    // One script and the results it must leave. The name in fWhat goes into the trace of a failing
    // expectation.
    struct TCase {
        const char* fWhat;
        QString fDeclarations;
        QString fStatements;
        // Pairs of run-time data key and expected text. No key appears in two rows: the data stays
        // in the instance from one script to the next, so a repeated key could be satisfied by the
        // value of an earlier row.
        std::vector<std::pair<QString, QString>> fExpected;
    };
    // The rows run in this order on one database, and some depend on it. The requests row counts 4
    // items, so it has to come before the folders row, which deletes fThree. In the first row the
    // mask is read before SetOptions replaces the options: each option o adds 1 shl o, so 264 = 8
    // + 256 means that the options with ordinals 3 and 8 are set and no others in the loop's
    // range.
    const std::vector<TCase> cases = {
        {"constants, identity and settings",
         "var o: TDBOption; mask: integer;",
         "SetRuntimeData('constants', IntToStr(DBSchemaVersion) + ' ' + ccDB + ' ' + "
         "IntToStr(DefaultDBOptions));\n"
         "SetRuntimeData('iid', IID_IDBConnection + ' ' + IID_IDBTemplateItem);\n"
         "mask := 0;\n"
         "for o := dboManagementLogin to dboImportVoiceTracksPlayout do\n"
         "  if o in c.GetOptions then mask := mask or (1 shl o);\n"
         "SetRuntimeData('mask', IntToStr(mask));\n"
         "c.SetOptions([dboManagementLogin, dboUseExternalIDs]);\n"
         "if c.GetUserLevel = ulAdmin then SetRuntimeData('level', 'admin');\n"
         "if dbcStorageRedirection in c.GetDBCapabilities then SetRuntimeData('caps', 'redirects');\n"
         "if (c as IDBConnectionLite).GetFilename <> '' then SetRuntimeData('lite', 'yes');",
         {{"constants", "23 OndalisDB 11"},
          {"iid", "{2F5F4478-F760-4F14-BA8F-B7820D588A8F} {2B5A493D-54D3-4D13-A8DB-E6734665DC85}"},
          // A new connection's options: the database button and the playout's voice tracks.
          {"mask", "264"},
          {"level", "admin"},
          {"caps", "redirects"},
          {"lite", "yes"}}},
        {"items and attributes",
         "var i: IPlaylistItem; f: IFilePlaylistItem;",
         "i := c.CreatePlaylistItemEx('EXT-2', True);\n"
         "SetRuntimeData('two', i.GetTitle + '|' + i.GetArtist + '|' + i.GetAttributes.GetValue('Mood'));\n"
         "i.SetTitle('Renamed');\n"
         "i.GetAttributes.SetValue('Mood', 'lively');\n"
         "SetRuntimeData('saved', c.SavePlaylistItemEx(i, [], '').GetDatabaseID);\n"
         "f := c.CreatePlaylistItemEx('" +
             fOne +
             "', False) as IFilePlaylistItem;\n"
             "SetRuntimeData('file', ExtractFileName(f.GetFilename));\n"
             "try i := c.CreatePlaylistItemEx('EXT-NONE', True); except\n"
             "  SetRuntimeData('missing', 'refused'); end;",
         {{"two", "Two words|Bob|calm"}, {"saved", fTwo}, {"file", "one.mp3"}, {"missing", "refused"}}},
        {"the database's error classes",
         "var a: IPersistentArray; s: string;",
         "s := '';\n"
         "try a := c.ProcessRequest('GET', '/storages/77', nil, nil, nil).AsArray;\n"
         "except on E404 do s := s + '404'; on EMessage do s := s + 'message'; end;\n"
         "try raise EAccessDenied.Create('no'); except on EAccessDenied do s := s + ' denied'; end;\n"
         "try raise ERequestError.Create('x'); except on E404 do s := s + ' wrong'; else s := s + ' other'; "
         "end;\n"
         "SetRuntimeData('errors', s);",
         {{"errors", "404 denied other"}}},
        {"requests, storages and the backend",
         "var a: IPersistentArray; names, ids: IStrings; l: ILocalDBConnection; b: IDBBackend; r: "
         "ISQLResultSet;\n"
         "  s: string;",
         "a := c.ProcessRequest('GET', '/items/', nil, nil, nil).AsArray;\n"
         "SetRuntimeData('items', IntToStr(a.GetCount));\n"
         "SetRuntimeData('storages', c.GetStorages.GetCommaText);\n"
         "l := c as ILocalDBConnection;\n"
         "l.GetFilenamesForStorage('1', names, ids);\n"
         "SetRuntimeData('files', names.GetCommaText);\n"
         "try s := c.GetStorageLocation('77'); except SetRuntimeData('storage77', ExceptionMessage); end;\n"
         "b := c.GetBackend;\n"
         "if b.IsConnectionAlive and (b.GetUserLevel = ulAdmin) then SetRuntimeData('backend', 'alive');\n"
         "r := (b as ISQLDBBackend).GetConnection.PrepareStatement('SELECT count(*) FROM items')"
         ".ExecuteQueryPrepared;\n"
         "if r.Next then SetRuntimeData('sql', IntToStr(r.GetInt(1)));",
         {{"items", "4"},
          {"storages", "1=Music"},
          {"files", "pop/three.mp3,pop/two.mp3,rock/one.mp3"},
          {"storage77", "Invalid storage"},
          {"backend", "alive"},
          {"sql", "4"}}},
        {"folders, hour playlists and configuration",
         "var id: string; p: IPlaylist; slot: TDateTime;",
         "id := c.CreateFolder('Scripted', '');\n"
         "c.AddItemToFolder('" +
             fOne +
             "', id);\n"
             "c.AddItemToFolder('" +
             fTwo +
             "', id);\n"
             "if c.GetFolders(False).GetValue(id) = 'Scripted' then SetRuntimeData('folder', 'listed');\n"
             "p := c.GetFolderContent(id);\n"
             "SetRuntimeData('content', IntToStr(p.GetCount) + ' ' + p.GetItem(0).GetTitle);\n"
             "slot := 46023.5;\n"
             "c.SavePlaylist(slot, 0, p);\n"
             "SetRuntimeData('hour', IntToStr(c.GetPlaylistEx(slot, '', 0).GetCount));\n"
             "c.SavePlaylistAttributes(slot, c.GetPlaylistAttributes(slot).AddValue('Show', 'Noon'));\n"
             "SetRuntimeData('attributes', c.GetPlaylistAttributes(slot).GetValue('Show'));\n"
             "c.DeleteAllItemsFromFolder(id);\n"
             "c.DeleteItemByID('" +
             fThree +
             "');\n"
             "SetRuntimeData('emptied', IntToStr(c.GetFolderContent(id).GetCount));\n"
             "c.SetConfigValue('ScriptKey', 'set by script');\n"
             "c.SetStationConfigValue('ScriptKey', 'station value');\n"
             "SetRuntimeData('config', c.GetConfigValue('ScriptKey', '-') + '/' +\n"
             "  c.GetStationConfigValue('ScriptKey', '-') + '/' + c.GetConfigValue('Unset', 'default'));",
         {{"folder", "listed"},
          {"content", "2 One"},
          {"hour", "2"},
          {"attributes", "Noon"},
          {"emptied", "0"},
          // The database answers a value it does not hold as an empty text, not as a default.
          {"config", "set by script/station value/"}}},
        {"nil where an object is needed",
         "var i: IPlaylistItem; names: IStrings; s: string;",
         "try i := c.SavePlaylistItemEx(nil, [], ''); except s := s + 'a'; end;\n"
         "try c.DeleteItem(nil); except s := s + 'b'; end;\n"
         "try c.SavePlaylist(46023.5, 0, nil); except s := s + 'c'; end;\n"
         "try c.SavePlaylistAttributes(46023.5, nil); except s := s + 'd'; end;\n"
         "try c.DeleteItemsByID(nil, names); except s := s + 'e'; end;\n"
         "try c.SetOverrideLocations(nil); except s := s + 'f'; end;\n"
         "try i := c.UploadFile('x', nil, '1', 'a.mp3', '', '', opRename, nil); except s := s + 'g'; end;\n"
         "SetRuntimeData('nil', s);",
         {{"nil", "abcdefg"}}},
    };
    // In the errors row the missing storage 77 raises E404 and gives "404", the raised
    // EAccessDenied adds " denied", and ERequestError is not an E404, so the else branch adds "
    // other". In the nil row each letter is added only when its call raises: "abcdefg" means that
    // all seven calls refused, and a gap shows which one did not.
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.fWhat);
        // An exception from one script is recorded as a failure of its row, and the loop goes on.
        // The row's expectations are still checked afterwards, which shows how far the script got
        // before it stopped.
        try {
            Run(row.fDeclarations, row.fStatements);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        for (const auto& [key, value] : row.fExpected)
            EXPECT_EQ(Data(key), value) << key.toStdString();
    }
    // What the scripts changed is in the database.
    EXPECT_EQ(fConnection->GetOptions(),
              (TDBOptions{TDBOption::dboManagementLogin, TDBOption::dboUseExternalIDs}));
    // Read back through the C++ interface after the last script, so the title and attribute must
    // have been stored and not merely set on the script's own object. The second row reached this
    // item by its external ID, EXT-2.
    const IPlaylistItemPtr two = Load(fTwo);
    EXPECT_EQ(two->GetTitle(), "Renamed");
    EXPECT_EQ(two->GetAttributes()->GetValue("Mood"), "lively");
    EXPECT_THROW(Load(fThree), Exception) << "deleted by the script";
    EXPECT_EQ(fConnection->GetConfigValue("ScriptKey", QString()), "set by script");
}

// A script's stream goes to the database as UploadFile's file does: the given length from the
// stream's position, or with 0 the whole stream, stored in the storage and added as an item.
TEST_P(DBScriptApiTest, ScriptsUploadFilesFromTheirStreams) {
    // The first upload starts at position 2 and takes 4 bytes, "2345", which leaves the position
    // at 6. The second passes length 0 and must deliver all ten bytes although the stream no
    // longer stands at its start. The item f goes along with both uploads, with its external ID
    // emptied first. The last two calls pass a freed stream and nil, and each must raise an
    // exception whose message the script keeps.
    Run("var m: TMemoryStream; f, part, whole: IFilePlaylistItem;",
        "f := c.CreatePlaylistItemEx('" + fOne +
            "', False) as IFilePlaylistItem;\n"
            "f.SetExternalID('');\n"
            "m := TMemoryStream.Create;\n"
            "m.Write('0123456789', 10);\n"
            "m.Position := 2;\n"
            "part := c.UploadFileFromStream(m, 4, f, '1', 'part.mp3', '', '', opRename, nil);\n"
            "SetRuntimeData('after', IntToStr(m.Position));\n"
            "whole := c.UploadFileFromStream(m, 0, f, '1', 'whole.mp3', '', '', opRename, nil);\n"
            "SetRuntimeData('part', part.GetFilename + '|' + part.GetDatabaseID);\n"
            "SetRuntimeData('whole', whole.GetFilename + '|' + whole.GetDatabaseID);\n"
            "m.Free;\n"
            "try c.UploadFileFromStream(m, 0, f, '1', 'freed.mp3', '', '', opRename, nil);\n"
            "except SetRuntimeData('freed', ExceptionMessage); end;\n"
            "try c.UploadFileFromStream(nil, 0, f, '1', 'nil.mp3', '', '', opRename, nil);\n"
            "except SetRuntimeData('nil', ExceptionMessage); end;");
    // Start 2 plus length 4. The script notes the position between the two uploads, so the second
    // one has no part in this value.
    EXPECT_EQ(Data("after"), "6");
    // The key serves twice: as the name of the run-time data and as the base name of the stored
    // file.
    for (const auto& [key, bytes] :
         {std::pair{"part", QByteArray("2345")}, {"whole", QByteArray("0123456789")}}) {
        SCOPED_TRACE(key);
        const QStringList stored = Data(key).split('|');
        // The script joins file name and database ID with a bar. Stopping here on any other shape
        // keeps the indexing below within the list; an unset result, for one, splits into a single
        // empty part.
        ASSERT_EQ(stored.size(), 2);
        EXPECT_EQ(stored[0], fStorage + "/" + key + ".mp3");
        QFile file(stored[0]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
        // An empty ID would mean that the file was stored without an item to load in the next
        // step.
        ASSERT_FALSE(stored[1].isEmpty());
        const auto loaded = std::dynamic_pointer_cast<IFilePlaylistItem>(Load(stored[1]));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetFilename(), stored[0]) << "the database has the item of the file";
    }
    // The messages tell the two refusals apart: one names the stream's class and its use after
    // Free, the other reports the missing object.
    EXPECT_EQ(Data("freed"), "The TMemoryStream is used after Free");
    EXPECT_EQ(Data("nil"), "A stream expected, nil given");
    // The refusal must leave nothing behind in the storage, not even an empty file.
    EXPECT_FALSE(QFile::exists(fStorage + "/freed.mp3"));
}

// Hour templates load with their items and metadata, the hour is generated from them, and
// the status flags reach the system by their names, whatever the system's own order.
TEST_P(DBScriptApiTest, ScriptsLoadTemplatesGenerateHoursAndSetTemplateFlags) {
    // The template is built in C++ and stored by a request, so the script meets it only as loaded
    // from the database. The item with a fixed ID comes first and the random one second, an order
    // the script relies on when it casts GetItem(0) and GetItem(1).
    const auto hour = CreateObject<TDBTemplate>(fInstance);
    hour->SetName("Morning");
    const auto specific = CreateObject<TSpecificDBTemplateItem>(fInstance);
    specific->SetItem(fOne);
    hour->Add(specific);
    const auto random = CreateObject<TRandomDBTemplateItem>(fInstance);
    random->SetFolder("12");
    hour->Add(random);
    fConnection->ProcessRequest("POST", "/hourtemplates/", hour->Save(0), nullptr, nullptr);
    // The ID is taken from the first entry of the template list and not from the reply to the
    // POST, which works as long as the new template comes first in that list.
    const QString id = fConnection->ProcessRequest("GET", "/hourtemplates/", nullptr, nullptr, nullptr)
                           ->AsArray()
                           ->GetItem(0)
                           ->AsObject()
                           ->FindString("_id", QString());

    Run("var t: IDBTemplate; p: IPlaylist;",
        "t := c.LoadTemplate('" + id +
            "');\n"
            "SetRuntimeData('template', t.GetName + ' ' + IntToStr(t.GetCount) + ' ' +\n"
            "  (t.GetItem(0) as ISpecificDBTemplateItem).GetItem + ' ' +\n"
            "  (t.GetItem(1) as IBaseRandomDBTemplateItem).GetFolder);\n"
            "if (t.GetItem(1) as IRandomDBTemplateItem) <> nil then SetRuntimeData('random', 'yes');\n"
            "p := c.GeneratePlaylist('" +
            id +
            "', '', 3600);\n"
            "SetRuntimeData('generated', p.GetItem(0).GetTitle);");
    // The name, the item count, the fixed item's ID and the random item's folder, in the order in
    // which the script joins them.
    EXPECT_EQ(Data("template"), "Morning 2 " + fOne + " 12");
    EXPECT_EQ(Data("random"), "yes");
    // The fixed item opens the template, so the generated hour has to begin with the title of
    // fOne, whatever the random item contributes after it.
    EXPECT_EQ(Data("generated"), "One");

    // The main block is empty and is not executed; the test calls the procedure directly. That way
    // the script works on a metadata object the test holds, and its changes can be read back in
    // C++.
    auto script = Compile("procedure Flags(m: IDBTemplateItemMetadata);\n"
                          "begin\n"
                          "  if m.GetStatusFlags = [tisfOverflow] then SetRuntimeData('read', 'overflow');\n"
                          "  m.SetStatusFlags([tisfInfinite]);\n"
                          "  m.SetCalculatedDuration(tidtUnderrun, 2.5);\n"
                          "end;\n"
                          "begin end.");
    const auto metadata = CreateObject<TDBTemplateItemMetadata>(fInstance);
    // Set before the call, because the script compares the whole set with [tisfOverflow] and
    // reports "overflow" only if exactly this flag arrives.
    metadata->SetStatusFlags({TDBTemplateItemStatusFlag::tisfOverflow});
    TScriptValue argument;
    argument.fRef = ToScript(metadata);
    script->GetProcMethod("Flags").Call({argument});
    EXPECT_EQ(Data("read"), "overflow");
    // SetStatusFlags replaces the set and does not add to it: the overflow flag from before the
    // call must be gone.
    EXPECT_EQ(metadata->GetStatusFlags(),
              TDBTemplateItemStatusFlags{TDBTemplateItemStatusFlag::tisfInfinite});
    // 2.5 has an exact binary form, so a plain equality check is enough.
    EXPECT_EQ(metadata->GetCalculatedDuration(TDBTemplateItemDurationType::tidtUnderrun), 2.5);
}

// A script exports items with the system's exporter and reads them back with its importer,
// which fills the playlists it is given and saves nothing itself.
TEST_P(DBScriptApiTest, ScriptsRunTheExchangeFilters) {
    const QString filename = fDir.filePath("script.csv");
    // Declares and assigns its own connection, since it is built with Compile and not with Run.
    // The export has to finish before ImportFile reads the same file name. The cast to IDBStorage
    // checks that the exporter can be reached by a second interface from within a script.
    auto script = Compile("procedure Exchange(e: IDBExporter; i: IDBImporter; modified, added: IPlaylist);\n"
                          "var c: IDBConnection; ids: IStrings;\n"
                          "begin\n"
                          "  c := Database(0) as IDBConnection;\n"
                          "  ids := Factory.CreateStrings;\n"
                          "  ids.Add('" +
                          fOne + "').Add('" + fTwo +
                          "');\n"
                          "  e.ExportIDs(c, ids, '" +
                          filename +
                          "', nil);\n"
                          "  if (e as IDBStorage) <> nil then SetRuntimeData('storage', 'yes');\n"
                          "  i.ImportFile(c, '" +
                          filename +
                          "', modified, added, nil);\n"
                          "end;\n"
                          "begin end.");
    const auto modified = CreateObject<TPlaylist>(fInstance);
    const auto added = CreateObject<TPlaylist>(fInstance);
    // Filled in the order of the procedure's parameters: exporter, importer, modified, added. The
    // two playlists are passed as references, so the test can look into the same objects after the
    // call.
    std::vector<TScriptValue> arguments(4);
    arguments[0].fRef = ToScript(CreateObject<TCSVDBExporter>(fInstance));
    arguments[1].fRef = ToScript(CreateObject<TCSVDBImporter>(fInstance));
    arguments[2].fRef = ToScript(modified);
    arguments[3].fRef = ToScript(added);
    script->GetProcMethod("Exchange").Call(arguments);
    EXPECT_EQ(Data("storage"), "yes");
    EXPECT_EQ(Lines(filename).size(), 3) << "a header and two items";
    // The exported items still exist under their IDs and nothing changed them between export and
    // import, so neither playlist receives an entry.
    EXPECT_EQ(added->GetCount(), 0) << "every item of the file is in the database";
    EXPECT_EQ(modified->GetCount(), 0) << "and unchanged";
}

// TEST_P only defines the tests; they run for the dialects listed here, and DialectName supplies
// the suffix of their names.
INSTANTIATE_TEST_SUITE_P(SQLite, DBScriptApiTest, ::testing::Values(TDBDialect::ddLite), DialectName);

// Every declaration of the two imports is taken by a compiler that knows the core's API,
// except the one that names the SQL layer's connection, which that layer's plug-in declares.
TEST(DBLiteScriptPlugin, TheCompilerTakesEveryDeclarationAfterTheCoresApi) {
    TScriptEngine engine;
    QStringList refused;
    // The hook does not run here but during Compile below, so the refused list is filled only
    // after that call. It captures the engine and the list by reference, and both outlive the
    // compilation. Inside it the core's declarations come first, because those of the database
    // build on them.
    engine.SetDeclarationHook([&] {
        TPSImport_Classes().Declare(engine);
        TPSImport_ExportInterfaces().Declare(engine);
        TPSImport_SimpleXMLInterface().Declare(engine);
        TPSImport_OndalisTypes().Declare(engine);
        DeclareScriptApiInterfaces(engine);
        refused = DeclareDBScriptTypes(engine);
        refused += DeclareDBScriptInterfaces(engine, {});
    });
    // An empty program is enough, as the compilation is only there to trigger the hook.
    ASSERT_TRUE(engine.Compile(QStringLiteral("begin end."))) << engine.Messages().join('\n').toStdString();
    // Comparing the joined text and not just a count makes a newly refused declaration show up by
    // name. It also fails if the one expected refusal disappears.
    EXPECT_EQ(refused.join('\n').toStdString(), "ISQLDBBackend.Function GetConnection : ISQLConnection");
}

// The names come with the local mode's module: a program without it knows none of them.
TEST(DBLiteScriptPlugin, OnlyTheLocalModesModuleDeclaresTheDatabasesNames) {
    // Uses an interface type and a constant, so both kinds of name have to be declared for the
    // text to compile.
    const QString text = QStringLiteral("var c: IDBConnection;\n"
                                        "begin SetRuntimeData('schema', IntToStr(DBSchemaVersion)); end.");
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "with the local mode" : "without it");
        // A fresh root for each pass, so the second instance finds nothing of the first. It is
        // declared before the instance and therefore removed after it.
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        // No plug-in is registered by hand here, unlike in the fixture: what a script knows
        // depends on the modules in this list.
        TModuleConstructors modules{{QStringLiteral("Core"), CreateModule<TCoreModule>},
                                    {QStringLiteral("SQLDatabases"), CreateModule<TSQLDatabasesModule>}};
        if (local)
            modules.push_back({QStringLiteral("DBLite"), CreateModule<TDBLiteModule>});
        auto instance =
            CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(), modules);
        instance->Initialize();
        {
            // The inner block ends the script's life before Finalize, so that no script made on
            // the instance is left when the instance shuts down.
            auto script = TOndalisScript::Create(instance);
            script->Script() = text.split(QLatin1Char('\n'));
            if (local) {
                script->Compile();
                script->Execute();
                EXPECT_EQ(instance->GetRuntimeData("schema"), "23");
            } else {
                // Without the module the names are unknown at compile time, so the script is
                // refused before it could run.
                EXPECT_THROW(script->Compile(), Exception);
            }
        }
        instance->Finalize();
    }
}

} // namespace
