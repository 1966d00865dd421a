/*
 * Runs a whole program instance inside a test and lets the test follow it through its log and its
 * runtime data. Create must come first: it lays out the folders and settings, attaches a log
 * observer and only then initializes the instance. From there a test acts through Execute,
 * Broadcast or the module, and waits with WaitForLog or WaitForData, which poll until a condition
 * holds or the time runs out. TearDown undoes it all in a fixed order and checks that the instance
 * really ends.
 */
#pragma once

#include "app/ModuleOrder.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Modules/NotificationScriptInterface.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>

using namespace std::chrono_literals;

// The program on a root folder of its own with its real module list, on the no-audio output,
// its scripts in "<root>/scripts" (the run-script folder), and a record of its system log.
class ScriptingFixture : public testing::Test {
protected:
    QString Root() const { return fRoot.path(); }
    QString ScriptFolder() const { return fRoot.path() + QStringLiteral("/scripts"); }
    // Writes a script file under the script folder (or at an absolute path) and answers its path.
    QString WriteScript(const QString& iName, const QString& iText) {
        // A plain name lands in the script folder, so "db.kxs" becomes "<root>/scripts/db.kxs"; an
        // absolute path is used as it is.
        const QString path = QDir::isAbsolutePath(iName) ? iName : ScriptFolder() + u'/' + iName;
        // The folder is made here too, so a script can be written before Create has made
        // "scripts".
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed when it goes out of scope on return, so the text is on disk before
        // the caller can use the path.
        file.write(iText.toUtf8());
        return path;
    }
    // Creates the instance; iBackgroundScripts become its configured background scripts.
    void Create(const QString& iMode, const QStringList& iBackgroundScripts = {},
                const QList<QPair<QString, QString>>& iScriptingSettings = {}) {
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("scripts"));
        // The device file is written and closed before the instance is created, so the no-audio
        // default is there from the start.
        QFile devices(fRoot.path() + "/config/devices.ini");
        ASSERT_TRUE(devices.open(QIODevice::WriteOnly));
        devices.write("[Playback]\r\nDefault=NOAUDIO\r\n");
        devices.close();
        fInstance =
            CreateInstanceData<TOndalisInstance>(fRoot.path(), iMode, QString(), QString(), ProgramModules());
        const IConfigurationPtr config = fInstance->GetConfig();
        config->WriteString("defaultdirectories", "DefaultDirectories", "RunScript", ScriptFolder());
        // Sections count from 0: two scripts give "NotificationScript0" and "NotificationScript1".
        for (int i = 0; i < iBackgroundScripts.size(); ++i) {
            const QString section = QStringLiteral("NotificationScript%1").arg(i);
            config->WriteString("scripting", section, "Type", "NotificationScript");
            config->WriteString("scripting", section, "Filename", iBackgroundScripts[i]);
        }
        for (const auto& [key, value] : iScriptingSettings)
            config->WriteString("scripting", "Limits", key, value);
        // The observer is attached before Initialize, so lines logged while the modules start are
        // recorded as well.
        fObserver = std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TLogObserver"));
        fObserver->SetOnMessage([this](const IBaseMessagePtr& m) {
            if (m->GetMessageType() == QLatin1String("LOGGER_SYSTEMLOG"))
                fLog.Record(m);
        });
        fObserver->BeginObserve(fInstance->GetLogger());
        fInstance->Initialize();
        const IInstanceDataPtr data = fInstance;
        fModule = FindModule<IScriptingModule>(data);
        ASSERT_NE(fModule, nullptr);
    }
    // The instance is null when a test never called Create, and there is nothing to end then.
    // Otherwise the observer is detached while the logger still exists, and the module, observer
    // and recorded messages are let go before the instance.
    void TearDown() override {
        fModule.reset();
        if (!fInstance)
            return;
        fInstance->Shutdown();
        fInstance->Finalize();
        fObserver->EndObserve(fInstance->GetLogger());
        fObserver.reset();
        fLog.Clear();
        // The end object is fetched while the instance is still there, because the wait comes
        // after the fixture has dropped its own reference.
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(20s));
    }
    // The system log's lines so far that contain iPart.
    QStringList Log(const QString& iPart) {
        QStringList lines;
        for (const auto& m : fLog.Messages())
            if (m->GetData(1).toString().contains(iPart))
                lines << m->GetData(1).toString();
        return lines;
    }
    // iCount is a minimum, and lines logged before this call count too: to wait for a second
    // occurrence, pass 2.
    bool WaitForLog(const QString& iPart, int iCount = 1, std::chrono::milliseconds iTimeout = 20s) {
        return WaitUntil([&] { return Log(iPart).size() >= iCount; }, iTimeout);
    }
    QString Data(const QString& iKey) { return fInstance->GetRuntimeData(iKey); }
    bool WaitForData(const QString& iKey, const QString& iValue, std::chrono::milliseconds iTimeout = 20s) {
        return WaitUntil([&] { return Data(iKey) == iValue; }, iTimeout);
    }
    void Execute(const QString& iCommand) { fInstance->GetRemoteController()->ExecuteCommand(iCommand); }
    void Broadcast(const QString& iType, const TVariantArray& iData) {
        fInstance->GetMessageDispatcher().BroadcastMessage(TBaseMessage::Create(0, iType, iData));
    }

    // Declared first and so destroyed last: the folder is removed only after the other members are
    // gone.
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    IScriptingModulePtr fModule;
    std::unique_ptr<TDefaultMessageQueue> fObserver;
    TMessageRecorder fLog;
};
