/*
 * Starts a whole instance on a temporary root folder and follows the HTTP module from start-up to
 * its two uses. The ini files go to disk first, because the log interface expected later comes
 * from them and not from code. After the module and its registered classes are checked, one
 * started title and one script call travel to the same loopback server. The title is checked by
 * the request that arrives, the script by the answer it stores.
 */
#include "modules/HTTP/HTTPModule.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/OndalisScript.h"

#include "HTTPTestSupport.h"
#include "modules/ModuleTestSupport.h"

namespace {

// An ASSERT that fails here returns from this helper alone, not from the test that called it. The
// config folder has to exist already, since QFile creates the file but no folder.
void WriteConfig(const QString& iRoot, const char* iCategory, const QString& iText) {
    QFile file(iRoot + "/config/" + iCategory + ".ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iText.toUtf8());
}

// The program's start-up with the program's module list, on a root folder whose
// configuration names an HTTP GET log interface.
TEST(HTTPModule, TheProgramsModuleListSendsTheConfiguredPlayLogAndGivesScriptsTheirHTTPFunctions) {
    TLoopbackHTTPServer server(
        [](const TLoopbackHTTPServer::TRequest&, TLoopbackHTTPServer::TConnection& ioConnection) {
            ioConnection.Send(OkResponse("pong"));
        });
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString root = temp.path();
    ASSERT_TRUE(QDir(root).mkpath("config"));
    WriteConfig(root, "Ondalis", "[Options]\r\nNoLoggingOffAir=off\r\n");
    WriteConfig(root, "logging",
                "[LogInterface0]\r\nType=HTTPGET\r\nBaseURL=" + server.URL("/played") +
                    "\r\nParam0=title\r\nValue0=%b\r\n");
    auto instance =
        CreateInstanceData<TOndalisInstance>(root, QString(), QString(), QString(), ProgramModules());
    instance->Initialize();

    const IModulePtr module = FindModule<IHTTPModule>(IInstanceDataPtr(instance));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetID(), "HTTP");
    EXPECT_EQ(module->GetDescription(), "HTTP-based Communication and Logging");
    const QStringList logClasses = ClassIDs(instance->GetFactory().GetClasses<ILogInterface>());
    // Other classes may be registered before or after these, so the block is looked up by its
    // first name. The guard matters because indexOf gives -1 for a missing name; the five must
    // then follow one another in this order.
    const qsizetype first = logClasses.indexOf("HTTPGET");
    ASSERT_GE(first, 0) << logClasses.join(',').toStdString();
    EXPECT_EQ(logClasses.mid(first, 5),
              (QStringList{"HTTPGET", "HTTPPOST", "Shoutcast", "Icecast2", "TuneIn"}));
    EXPECT_TRUE(ClassIDs(instance->GetFactory().GetClasses<IScriptPlugin>()).contains("HTTPScriptPlugin"));

    const ILogInterfaceListPtr interfaces = instance->GetLogger()->GetLogInterfaces();
    ASSERT_EQ(interfaces->GetCount(), 1);
    interfaces->SetActive(true);
    instance->GetLogger()->StartLog(MakeItem(instance, "Song"), "NOAUDIO", 0, "u1");
    // The request goes out on another thread, so StartLog may return before the server has seen
    // anything.
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(server.Requests()[0].TargetBytes(), "/played?title=Song");

    auto script = TOndalisScript::Create(instance);
    script->Script() =
        QStringList{"begin SetRuntimeData('r', HTTPGet(" + ("'" + server.URL("/ping") + "'") + ")); end."};
    script->Compile();
    script->Execute();
    // HTTPGet waits for its answer, so the value is there as soon as Execute returns.
    EXPECT_EQ(instance->GetRuntimeData("r"), "pong");
    script.reset();
    instance->Finalize();
}

} // namespace
