#include "ScriptingFixture.h"

#include "Classes/Object/Exceptions.h"
#include "modules/Scripting/RunScriptAction.h"
#include "modules/Scripting/RunScriptPath.h"
#include "Playlist/Actions/ExecuteCommandAction.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {

class RunScriptTest : public ScriptingFixture {
protected:
    // A script that leaves its name in the runtime data.
    QString Marker(const QString& iName, const QString& iValue) {
        return WriteScript(iName, "begin SetRuntimeData('ran', '" + iValue + "'); end.");
    }
};

// Names are held to the run-script folder: relative names resolve there, and whatever leads
// out of it (a "..", an absolute path, a link, another letter case of the folder's path, a
// folder whose name only begins like it) is refused before anything runs.
TEST_F(RunScriptTest, TheCommandRunsFilesOfTheScriptFolderOnlyAndLogsWhatItRefuses) {
    Create("playout");
    Marker("ok.kxs", "ok");
    Marker("sub/deeper.kxs", "deeper");
    const QString outside =
        WriteScript(Root() + "/outside.kxs", "begin SetRuntimeData('ran', 'outside'); end.");
    WriteScript(Root() + "/Scripts/upper.kxs", "begin SetRuntimeData('ran', 'upper'); end.");
    WriteScript(Root() + "/scripts-other/x.kxs", "begin SetRuntimeData('ran', 'other'); end.");
    ASSERT_TRUE(QFile::link(outside, ScriptFolder() + "/link.kxs"));
    ASSERT_TRUE(QFile::link(Root(), ScriptFolder() + "/up"));

    struct TCase {
        QString fCommand;
        QString fRan;     // the script that ran, or empty
        QString fRefusal; // what the refusal says
    };
    const TCase cases[] = {
        {"RUNSCRIPT ok.kxs", "ok", {}},
        {"RUNSCRIPT sub\\deeper.kxs", "deeper", {}},
        {"RUNSCRIPT " + ScriptFolder() + "/ok.kxs", "ok", {}},
        {"RUNSCRIPT ../outside.kxs", {}, "leaves the script folder"},
        {"RUNSCRIPT sub/../ok.kxs", {}, "leaves the script folder"},
        {"RUNSCRIPT ..\\outside.kxs", {}, "leaves the script folder"},
        {"RUNSCRIPT " + outside, {}, "is outside the script folder"},
        {"RUNSCRIPT link.kxs", {}, "is outside the script folder"},
        {"RUNSCRIPT up/outside.kxs", {}, "is outside the script folder"},
        {"RUNSCRIPT " + Root() + "/Scripts/upper.kxs", {}, "is outside the script folder"},
        {"RUNSCRIPT " + Root() + "/scripts-other/x.kxs", {}, "is outside the script folder"},
        {"RUNSCRIPT OK.KXS", {}, "File not found"},
    };
    int refusals = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fCommand.toStdString());
        fInstance->SetRuntimeData("ran", QString());
        Execute(c.fCommand);
        if (!c.fRan.isEmpty()) {
            EXPECT_TRUE(WaitForData("ran", c.fRan));
            continue;
        }
        ++refusals;
        ASSERT_TRUE(WaitForLog("Refused to run script", refusals));
        const QString line = Log("Refused to run script").last();
        EXPECT_TRUE(line.contains(c.fRefusal)) << line.toStdString();
        EXPECT_TRUE(line.contains("(command from the program)")) << line.toStdString();
        EXPECT_EQ(Data("ran"), QString());
    }
    // A file that fails is reported with the name as the command gave it.
    WriteScript("bad.kxs", "begin RaiseException('bad day'); end.");
    Execute("RUNSCRIPT bad.kxs");
    EXPECT_TRUE(WaitForLog("Error running script bad.kxs: Runtime error: (1,7) bad day"));
}

// A command that comes over the network is refused with the remote it came through.
TEST_F(RunScriptTest, ARefusedCommandFromTheNetworkNamesItsRemote) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    {
        QFile file(Root() + "/config/remote.ini");
        QDir(Root()).mkpath("config");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[Remote0]\r\nType=TCPServer\r\nPort=%1\r\n").arg(port).toUtf8());
    }
    Create("playout");
    fInstance->GetRemoteController()->SetActive(true);
    QTcpSocket client;
    ASSERT_TRUE(WaitUntil([&] {
        client.connectToHost(QHostAddress::LocalHost, port);
        return client.waitForConnected(1000);
    }));
    client.write("RUNSCRIPT ../../etc/passwd\n");
    ASSERT_TRUE(client.waitForBytesWritten(5000));
    ASSERT_TRUE(WaitForLog("Refused to run script ../../etc/passwd (command from "));
    EXPECT_TRUE(Log("Refused to run script")[0].contains("(TCPServer)")) << Log("Refused")[0].toStdString();
    client.disconnectFromHost();
    fInstance->GetRemoteController()->SetActive(false);
}

// A command of a cart's trigger is refused with the cart it came from.
TEST_F(RunScriptTest, ARefusedCommandOfTheCartwallNamesItsCart) {
    Create("playout");
    auto action = CreateObject<TExecuteCommandAction>(fInstance);
    action->SetData("RUNSCRIPT ../outside.kxs");
    action->SetSource("cartwall (Jingle)");
    action->Execute(0, 0);
    ASSERT_TRUE(WaitForLog("Refused to run script ../outside.kxs (command from cartwall (Jingle))"));
}

// The action holds its file to the folder as the command does, and runs it on its own thread;
// a script that the action runs may run another to its end before it goes on.
TEST_F(RunScriptTest, TheActionRunsAFileOfTheFolderAndAScriptRunsAnotherToItsEnd) {
    Create("playout");
    WriteScript("inner.kxs", "begin SetRuntimeData('order', GetRuntimeData('order') + 'inner;'); end.");
    WriteScript("outer.kxs",
                "begin RunScript('" + ScriptFolder() +
                    "/inner.kxs'); SetRuntimeData('order', GetRuntimeData('order') + 'outer;'); end.");
    auto action = CreateObject<TRunScriptAction>(fInstance);
    action->SetData("outer.kxs");
    action->Execute(0, 0);
    EXPECT_EQ(Data("order"), "inner;outer;");
    action->SetData("../outer.kxs");
    EXPECT_THROW(action->Execute(0, 0), Exception);
}

} // namespace
