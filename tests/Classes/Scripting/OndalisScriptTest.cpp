/*
 * Runs scripts through the script object with a test plug-in registered in the instance's factory,
 * and checks what comes out as error texts, logged notes and recorded flags. A script picks up its
 * plug-ins when it is created, so a test registers them first, then sets the text, compiles and
 * executes. During a compile the plug-in declares its functions; "Note" among them appends to the
 * plug-in's log, which the tests read afterwards. Finalize reports into a list that the test
 * shares, because the plug-in is gone by the time the list is read.
 */
#include "Classes/Scripting/OndalisScript.h"
#include "Classes/Lists/InterfaceList.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/BaseScriptPlugin.h"
#include "Classes/Scripting/ClassesImport.h"
#include "Classes/Scripting/InterfaceListImport.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "Classes/Scripting/XMLImport.h"
#include "Classes/Storage/XMLDocument.h"

#include "Classes/TestInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stands for an interface that the script API imports: the playlist's, under its GUID.
class TPlaylistTypeImport : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        // The GUID is given in lower case here, while a script that reads IID_IPlaylist gets it in
        // upper case; the plug-in test below compares the upper-case form.
        ioEngine.AddInterface(QStringLiteral("IPlaylist"),
                              QStringLiteral("{080abdee-191d-4702-9a5e-c4bfe8ea815f}"), QString(),
                              [](const std::shared_ptr<void>&) { return false; });
    }
};

// A module's plug-in: the imports at creation, a function of its own at each compile.
class TTestScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TTestScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("TestScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override {
        iScript->AddPSPlugin(std::make_unique<TPSImport_Classes>());
        iScript->AddPSPlugin(std::make_unique<TPSImport_SimpleXMLInterface>());
        iScript->AddPSPlugin(std::make_unique<TPSImport_ExportInterfaces>());
        iScript->AddPSPlugin(std::make_unique<TPlaylistTypeImport>());
    }
    void OnCompile(const IScriptPtr& iScript) override {
        // Counts attempts, not successes: a compile that later fails on an unknown identifier has
        // already come through here.
        ++fCompiles;
        // The method is bound to an object, not to a captured pointer: the plug-in hands itself
        // over as an interface and gets it back as iSelf at each call.
        fAccepted = iScript->AddMethod(
            std::dynamic_pointer_cast<IInterface>(shared_from_this()),
            [](const IInterfacePtr& iSelf, TScriptCall& ioCall) {
                // The cast to a reference throws std::bad_cast if iSelf is another class, so a
                // wrong binding cannot go unnoticed. The factor is read at the call: Scaled(14)
                // with fFactor 3 gives 42.
                auto& self = dynamic_cast<TTestScriptPlugin&>(*iSelf);
                ioCall.ReturnInt(ioCall.Int(0) * self.fFactor);
            },
            "function Scaled(iValue: integer): integer;");
        // A header without a name cannot be parsed. AddFunction reports that by returning false
        // instead of throwing, so the declarations that follow still take place.
        fRefused = !iScript->AddFunction([](TScriptCall&) {}, "function (: integer;");
        // The handler captures this, so it may only be called while the plug-in lives.
        iScript->AddFunction([this](TScriptCall& ioCall) { fLog.append(ioCall.String(0)); },
                             "procedure Note(iText: string);");
        iScript->AddFunction(
            [](TScriptCall& ioCall) {
                // The list is handed over with one document already in it, so a script that adds
                // one object counts two.
                auto list = std::make_shared<TInterfaceList>();
                list->Add(CreateXMLDoc());
                ioCall.ReturnObject(ToScript(list));
            },
            "function MakeList: IInterfaceList;");
    }
    // Leaves the class ID in the test's list, if the test has set one; a plug-in whose fFinalized
    // is null finishes silently.
    void Finalize() override {
        if (fFinalized)
            fFinalized->append(GetClassType().GetClassID());
    }
    // fCurrentPlaylist is inherited; for a script that was just created the test expects it to be
    // null.
    bool HasPlaylist() const { return fCurrentPlaylist != nullptr; }

    qint64 fFactor = 3;
    int fCompiles = 0;
    bool fAccepted = false;
    bool fRefused = false;
    QStringList fLog;
    // Shared ownership, because the entry is written while the plug-in is being let go of and read
    // after that.
    std::shared_ptr<QStringList> fFinalized;
};

// A second plug-in for the order test. Its empty overrides leave the imports and functions to the
// first one, so a script with both gets a single set of declarations; Finalize is inherited and
// still records its own class ID.
class TSecondScriptPlugin : public TTestScriptPlugin {
    ONDALIS_OBJECT(TSecondScriptPlugin, TTestScriptPlugin, ClassIDAttribute("SecondScriptPlugin"))
public:
    using TTestScriptPlugin::TTestScriptPlugin;
    void OnCreate(const IScriptPtr&) override {}
    void OnCompile(const IScriptPtr&) override {}
};

class OndalisScriptTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        // The instance takes the temporary folder as its root folder, which is where
        // "$rootfolder\" in an include leads.
        fInstance = MakeTestInstance(nullptr, fRoot.path());
        fInstance->GetFactory().RegisterClass<IScriptPlugin>(TTestScriptPlugin::ClassType().CreateAdapter(),
                                                             0);
    }

    // Makes a script without compiling it, so that a test can still reach the plug-in first. The
    // text is split at line feeds, which makes the rows in error messages the lines of iText.
    // Without iFile the messages carry a position but no file name.
    std::shared_ptr<TOndalisScript> Script(const QString& iText, const QString& iFile = QString()) {
        auto script = TOndalisScript::Create(fInstance);
        script->SetScriptFilename(iFile);
        script->Script() = iText.split(QLatin1Char('\n'));
        return script;
    }
    // Takes the first plug-in, so the script needs at least one. The reference is good only as
    // long as the script keeps that plug-in.
    TTestScriptPlugin& Plugin(TOndalisScript& iScript) {
        return dynamic_cast<TTestScriptPlugin&>(*iScript.GetScriptPlugins().front());
    }
    // Turns an exception into its text for comparison. A step that succeeds gives "no failure",
    // which keeps success apart from an exception with an empty message. Exceptions not derived
    // from Exception pass through and fail the test.
    static QString Failure(const std::function<void()>& iStep) {
        try {
            iStep();
        } catch (const Exception& error) {
            return error.Message();
        }
        return QStringLiteral("no failure");
    }
    // Creates the missing folders first, since opening a file for writing does not. The assertion
    // leaves only this helper, not the test that called it.
    void Write(const QString& iPath, const QByteArray& iText) {
        QDir().mkpath(QFileInfo(iPath).absolutePath());
        QFile file(iPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iText);
    }

    QTemporaryDir fRoot;
    std::shared_ptr<TInstanceData> fInstance;
};

// A text without a main block fails; the failure's text is every message, each followed
// by LF and CR.
TEST_F(OndalisScriptTest, CompileFailuresCarryEveryMessageEachEndedByLineFeedAndReturn) {
    // Row 3 is "end;", four characters long, so the error at (3:5) lies just behind the last
    // character of the text.
    auto noMain = Script(QStringLiteral("procedure P;\nbegin\nend;"));
    EXPECT_EQ(Failure([&] { noMain->Compile(); }),
              QStringLiteral("[Error] (3:5): 'BEGIN' expected but end of file found\n\r"));
    // A missing include does not end the compile: the error in row 1 is kept and row 3 is still
    // checked, where the unknown name starts in column 3 after two blanks. With a file name set,
    // both positions are preceded by it.
    auto twoMessages = Script(QStringLiteral("{$I missing.inc}\nbegin\n  Undeclared;\nend."),
                              fRoot.filePath(QStringLiteral("main.kxs")));
    const QString file = fRoot.filePath(QStringLiteral("main.kxs"));
    EXPECT_EQ(Failure([&] { twoMessages->Compile(); }),
              QStringLiteral("[Error] %1(1:1): Unable to find file 'missing.inc'\n\r"
                             "[Error] %1(3:3): Unknown identifier 'Undeclared'\n\r")
                  .arg(file));
    auto good = Script(QStringLiteral("begin end."));
    EXPECT_EQ(Failure([&] { good->Compile(); }), QStringLiteral("no failure"));
}

// The position in a runtime error is that of the statement in the script's text, and the message
// follows it unchanged.
TEST_F(OndalisScriptTest, RuntimeErrorsNameRowAndColumn) {
    // The first of the eleven empty strings is glued to "begin" and so ends row 1; the other ten
    // are rows 2 to 11. The raise therefore stands in row 12, and its two blanks put it in column
    // 3. The doubled quote is one quote in the script's string.
    QStringList lines(11, QString());
    lines.append(QStringLiteral("  RaiseException('the engine''s text');"));
    auto script = Script(QStringLiteral("begin") + lines.join(QLatin1Char('\n')) + QStringLiteral("\nend."));
    script->Compile();
    EXPECT_EQ(Failure([&] { script->Execute(); }), QStringLiteral("Runtime error: (12,3) the engine's text"));
    // The object stays usable: it runs again and fails the same way.
    EXPECT_EQ(Failure([&] { script->Execute(); }), QStringLiteral("Runtime error: (12,3) the engine's text"));
}

// "$rootfolder\" (exactly so) names the root folder; anything else is relative to the
// script's own folder, whatever the process's current folder.
TEST_F(OndalisScriptTest, IncludesResolveUnderTheRootFolderOrBesideTheScript) {
    const QString scripts = fRoot.filePath(QStringLiteral("scripts"));
    // Both candidates declare the same procedure but note a different word, so the log tells which
    // file was included.
    Write(fRoot.filePath(QStringLiteral("lib/common.inc")), "procedure FromRoot; begin Note('root'); end;");
    // This folder really is called "$ROOTFOLDER" and lies beside the script. The upper-case
    // spelling is an ordinary relative path that leads here, with the backslashes of the include
    // taken as folder separators.
    Write(scripts + QStringLiteral("/$ROOTFOLDER/lib/common.inc"),
          "procedure FromRoot; begin Note('beside'); end;");
    Write(scripts + QStringLiteral("/local.inc"), "procedure FromLocal; begin Note('local'); end;");
    const QString current = QDir::currentPath();
    QTemporaryDir elsewhere;
    // The process moves to an empty folder, so an include looked up from the current folder would
    // not be found.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    struct TCase {
        const char* fInclude;
        const char* fNote;
    };
    for (const TCase& includeCase :
         {TCase{"$rootfolder\\lib\\common.inc", "root"}, TCase{"$ROOTFOLDER\\lib\\common.inc", "beside"}}) {
        auto script = Script(QStringLiteral("{$I %1}\n{$I local.inc}\nbegin FromRoot; FromLocal; end.")
                                 .arg(QString::fromLatin1(includeCase.fInclude)),
                             scripts + QStringLiteral("/main.kxs"));
        // The checks in this loop do not leave the test when they fail, so the line that restores
        // the current folder is still reached.
        EXPECT_EQ(Failure([&] {
                      script->Compile();
                      script->Execute();
                  }),
                  QStringLiteral("no failure"));
        EXPECT_EQ(Plugin(*script).fLog,
                  (QStringList{QString::fromLatin1(includeCase.fNote), QStringLiteral("local")}));
    }
    // The current folder belongs to the whole process: left as it is, later tests would start in a
    // folder that is deleted when this test ends.
    QDir::setCurrent(current);
}

// The same script in three encodings must note the same word. The two files with a byte order mark
// are decoded by it; the third has none, and its bytes FC and DF are read by the code page as the
// umlaut and the sharp s.
TEST_F(OndalisScriptTest, ScriptFilesReadByTheirByteOrderMarkOrTheCodePage) {
    struct TCase {
        const char* fName;
        QByteArray fBytes;
    };
    // The literal is broken before the "e" because a hex escape takes every hex digit that
    // follows: "\x9Fe" would be one escape instead of a byte and a letter.
    const QByteArray body = "begin Note('Gr\xC3\xBC\xC3\x9F"
                            "e'); end.";
    // For UTF-16 the string's code units are copied as they lie in memory, two bytes each, hence
    // the size times 2. The mark FF FE fits them on a little-endian machine.
    const TCase cases[] = {
        {"utf8.kxs", QByteArray("\xEF\xBB\xBF") + body},
        {"utf16.kxs",
         QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(QString::fromUtf8(body).utf16()),
                                             QString::fromUtf8(body).size() * 2)},
        {"ansi.kxs", QByteArray("begin Note('Gr\xFC\xDF"
                                "e'); end.")},
    };
    for (const TCase& fileCase : cases) {
        SCOPED_TRACE(fileCase.fName);
        const QString path = fRoot.filePath(QString::fromLatin1(fileCase.fName));
        Write(path, fileCase.fBytes);
        auto script = TOndalisScript::Create(fInstance);
        script->SetScriptFilename(path);
        script->LoadFromFile(path);
        script->Compile();
        script->Execute();
        EXPECT_EQ(Plugin(*script).fLog, QStringList{QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                                                      "e")});
    }
}

// Each imported interface gives scripts a constant "IID_" plus its name that holds its GUID. Names
// are found in any case: the script writes iid_iplaylist and still gets the playlist's.
TEST_F(OndalisScriptTest, PluginsAddFunctionsImportsAndInterfaceConstants) {
    auto shared = std::make_shared<QStringList>();
    {
        auto script = Script(QStringLiteral("begin\n"
                                            "  Note(IntToStr(Scaled(14)));\n"
                                            "  Note(iid_iplaylist);\n"
                                            "  Note(IID_ISXMLNode);\n"
                                            "  Note(IID_IInterfaceList);\n"
                                            "end."));
        TTestScriptPlugin& plugin = Plugin(*script);
        // Set before the first compile and checked after the inner block, whose end lets go of the
        // script and so finalizes the plug-in.
        plugin.fFinalized = shared;
        EXPECT_FALSE(plugin.HasPlaylist());
        script->Compile();
        script->Execute();
        EXPECT_TRUE(plugin.fAccepted);
        EXPECT_TRUE(plugin.fRefused);
        EXPECT_EQ(plugin.fLog,
                  (QStringList{QStringLiteral("42"), QStringLiteral("{080ABDEE-191D-4702-9A5E-C4BFE8EA815F}"),
                               QStringLiteral("{58973479-CBA8-4838-BF5F-DE02BA1B7DA9}"),
                               QStringLiteral("{285DEA8A-B865-11D1-AAA7-00C04FB17A72}")}));
        // Adding is for the compile's declarations only.
        EXPECT_FALSE(script->AddFunction([](TScriptCall&) {}, "procedure Late;"));
        // Types that are no interfaces get no constant, nor do the classes.
        for (const char* name : {"IID_String", "IID_TStream"}) {
            // The same script object takes a new text and compiles again, with the plug-in it
            // already has.
            script->Script() = QStringList{QStringLiteral("begin Note(%1); end.").arg(QLatin1String(name))};
            EXPECT_TRUE(Failure([&] {
                            script->Compile();
                        }).contains(QStringLiteral("Unknown identifier '%1'").arg(QLatin1String(name))))
                << name;
        }
        // One successful compile and the two that failed on an unknown identifier: 1 + 2 = 3.
        EXPECT_EQ(plugin.fCompiles, 3);
    }
    // One entry after three compiles: finalizing belongs to the end of the script, not to a
    // compile.
    EXPECT_EQ(*shared, QStringList{QStringLiteral("TestScriptPlugin")});
}

TEST_F(OndalisScriptTest, FreeingFinalizesEveryPluginOnceInListOrder) {
    fInstance->GetFactory().RegisterClass<IScriptPlugin>(TSecondScriptPlugin::ClassType().CreateAdapter(), 0);
    auto finalized = std::make_shared<QStringList>();
    {
        auto script = Script(QStringLiteral("begin end."));
        ASSERT_EQ(script->GetScriptPlugins().size(), 2U);
        for (const IScriptPluginPtr& plugin : script->GetScriptPlugins())
            dynamic_cast<TTestScriptPlugin&>(*plugin).fFinalized = finalized;
        // The expected order is read from the script's own list, so the test does not depend on
        // the order in which the factory returns its classes. It has to be collected now, while
        // the plug-ins still exist.
        QStringList created;
        for (const IScriptPluginPtr& plugin : script->GetScriptPlugins())
            created.append(dynamic_cast<TTestScriptPlugin&>(*plugin).GetClassType().GetClassID());
        // This drops the only reference to the script. Comparing whole lists afterwards catches a
        // plug-in left out, one finalized twice and a wrong order.
        script.reset();
        EXPECT_EQ(*finalized, created);
    }
}

// An event procedure is found by its upper-case name whatever case the script wrote; a
// procedure whose parameters differ from the event's is refused, and a call that does not
// fit never runs it.
TEST_F(OndalisScriptTest, ProcedureHandlesBindByNameAndRefuseMismatchedParameters) {
    auto script = Script(QStringLiteral("procedure OnPlayerStart(iPlayer: Integer; iTitle: string); begin "
                                        "Note(IntToStr(iPlayer) + ' ' + iTitle); end;\n"
                                        "procedure onvton(var ioCount: Integer); begin Inc(ioCount); end;\n"
                                        "begin end."));
    script->Compile();
    TScriptProcMethod start = script->GetProcMethod("ONPLAYERSTART");
    ASSERT_TRUE(start.IsBound());
    // Type names are compared without regard to case. The three refusals that follow are one
    // parameter too few, the right types in the wrong order and one parameter too many.
    EXPECT_TRUE(start.Accepts({QStringLiteral("integer"), QStringLiteral("STRING")}));
    EXPECT_FALSE(start.Accepts({QStringLiteral("Integer")}));
    EXPECT_FALSE(start.Accepts({QStringLiteral("string"), QStringLiteral("Integer")}));
    EXPECT_FALSE(
        start.Accepts({QStringLiteral("Integer"), QStringLiteral("string"), QStringLiteral("Double")}));
    start.Call({TScriptValue::Int(2), TScriptValue::String(QStringLiteral("Intro"))});
    EXPECT_EQ(Plugin(*script).fLog, QStringList{QStringLiteral("2 Intro")});
    // Call checks the number of parameters itself, so it fails even if the caller never asked
    // Accepts.
    EXPECT_TRUE(
        Failure([&] { start.Call({TScriptValue::Int(2)}); }).contains(QLatin1String("takes 2 parameters")));
    // The type name matches here, but the parameter is declared var. Accepts refuses it and Call
    // fails as well, so an event cannot be bound to a procedure that takes its value by reference.
    const TScriptProcMethod byReference = script->GetProcMethod("ONVTON");
    ASSERT_TRUE(byReference.IsBound());
    EXPECT_FALSE(byReference.Accepts({QStringLiteral("Integer")}));
    EXPECT_NE(Failure([&] { byReference.Call({TScriptValue::Int(1)}); }), QStringLiteral("no failure"));
    // A name the script does not declare gives an unbound handle, not an exception; callers ask
    // IsBound first.
    EXPECT_FALSE(script->GetProcMethod("ONTIMER").IsBound());
    // The handle may outlive the script but does not keep it running: a call after this point,
    // though its parameters fit, ends in an exception.
    script.reset();
    EXPECT_NE(Failure([&] {
                  start.Call({TScriptValue::Int(1), TScriptValue::String(QString())});
              }),
              QStringLiteral("no failure"));
}

// One script goes through building XML, selecting from it, parsing it and passing objects through
// an interface list, then ends in a deliberate error, so the notes show how far it came.
TEST_F(OndalisScriptTest, ScriptsBuildAndReadXMLAndInterfaceLists) {
    auto script = Script(QStringLiteral(
        "var doc: ISXMLDocument; root: ISXMLNode; list: IInterfaceList;\n"
        "begin\n"
        "  doc := CreateXMLDoc;\n"
        "  root := doc.CreateElement('playlist');\n"
        "  doc.SetDocumentElement(root);\n"
        "  root.AddChild('item', 'Intro').SetAttribute('id', '7');\n"
        "  Note(doc.GetXML(False));\n"
        "  Note(IntToStr(root.SelectNodes('//nothing').GetCount));\n"
        "  Note(root.SelectNode('item').GetAttribute('id'));\n"
        "  doc := CreateXMLDocFromXML('<!DOCTYPE a [<!ENTITY e \"expanded\">]><a>&e;</a>');\n"
        "  Note(doc.GetDocumentElement.GetNodeName + ' ' + IntToStr(Pos('expanded', doc.GetXML(False))));\n"
        "  list := MakeList;\n"
        "  list.Add(root);\n"
        "  Note(IntToStr(list.GetCount) + ' ' + (list.Last as ISXMLNode).GetNodeName);\n"
        "  list.Unlock;\n"
        "end."));
    script->Compile();
    // Unlock without a Lock before it is the error. It is in row 15 of the script, and column 8 is
    // where the method's name starts, not the statement.
    EXPECT_EQ(Failure([&] { script->Execute(); }),
              QStringLiteral("Runtime error: (15,8) The list is not locked by this thread"));
    // Notes made before the error remain. A selection without matches is an empty list with count
    // 0. "a 0" means that the entity's text appears nowhere in the parsed document's XML, neither
    // expanded nor in a declaration. In "2 playlist" the list holds MakeList's document and root,
    // which is still usable although doc has been given another document.
    EXPECT_EQ(
        Plugin(*script).fLog,
        (QStringList{QStringLiteral("<playlist><item id=\"7\">Intro</item></playlist>"), QStringLiteral("0"),
                     QStringLiteral("7"), QStringLiteral("a 0"), QStringLiteral("2 playlist")}));
}

} // namespace
