/*
 * Connects scripts to the running instance. Initialize registers the script classes with the
 * factory, starts observing the remote controller and loads the background scripts from the
 * configuration; Finalize ends the last two in reverse order. A command arrives in
 * DoProcessMessage, has its name resolved against the run-script folder and is then run by
 * RunScript, with failures logged. fNotificationScripts is read and replaced under the module's
 * lock.
 */
#include "modules/Scripting/ScriptingModule.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/DefaultDirectory.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/OndalisScript.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Settings/Window/ConfigPage.h"
#include "modules/Scripting/NotificationScript.h"
#include "modules/Scripting/NotificationScriptConfigForm.h"
#include "modules/Scripting/NotificationScriptsConfigPageForm.h"
#include "modules/Scripting/RunScriptAction.h"
#include "modules/Scripting/RunScriptPath.h"
#include "modules/Scripting/ScriptDatabase.h"
#include "modules/Scripting/ScriptDatabaseConfigForm.h"
#include "Playlist/Actions/BaseAction.h"

#include <QFileInfo>
#include <QRegularExpression>

QString TScriptingModule::GetDescription() {
    return QStringLiteral("OndalisScript");
}

void TScriptingModule::CreateMessageQueue() {
    // Scripts of the command run here one after the other, below the threads of the playout.
    fMessageQueue = std::make_unique<TThreadMessageQueue>(fInstance, fMyClassName, TThreadPriority::tpLower);
}

void TScriptingModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IDatabase>(TScriptDatabase::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TRunScriptAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<INotificationScript>(TNotificationScript::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TScriptDatabaseConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TNotificationScriptConfigForm::FormClass().CreateAdapter(), 0);
    RegisterConfigPage<TNotificationScriptsConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TNotificationScriptsConfigPageForm, IRuntimeConfigPage>(factory);
    // The queue has to exist by now. From here on commands can arrive, even while the background
    // scripts are still being read.
    fMessageQueue->BeginObserve(fInstance->GetRemoteController());
    auto scripts = CreateObject<TNotificationScriptList>(fInstance, false);
    // The list is filled before it is stored in fNotificationScripts, so GetNotificationScripts
    // gives either null or a list that has read its configuration.
    scripts->SetConfig(fInstance->GetConfig()->ReadMultiSectionValues(QStringLiteral("scripting"),
                                                                      scripts->GetSectionPrefix()));
    TUpdateLocker lock(*this);
    fNotificationScripts = std::move(scripts);
}

void TScriptingModule::Finalize() {
    INotificationScriptListPtr scripts;
    {
        TUpdateLocker lock(*this);
        // Moving the list out leaves the member null, so later callers no longer get it. The
        // scripts then unload outside the lock, however long their code takes.
        scripts = std::move(fNotificationScripts);
    }
    // Each script unloads ("ONUNLOAD") as it is switched off.
    if (scripts) {
        scripts->SetActive(false);
        scripts->Clear();
    }
    // Observation ends before the queue is destroyed, so that the remote controller is not left
    // with a queue that is gone.
    if (fMessageQueue)
        fMessageQueue->EndObserve(fInstance->GetRemoteController());
    fMessageQueue.reset();
    TBaseModule::Finalize();
}

INotificationScriptListPtr TScriptingModule::GetNotificationScripts() {
    return GetLocked(fNotificationScripts);
}

QString TScriptingModule::RunScriptFolder() {
    return GetDefaultDirectory(fInstance->GetConfig(), TDefaultDirectory::ddRunScript,
                               fInstance->GetRootFolder());
}

QString TScriptingModule::ResolveRunScriptName(const QString& iName) {
    return ResolveRunScriptPath(RunScriptFolder(), iName);
}

// The second parameter is ignored. An absolute path is used as it stands, without the folder
// check, so the command and the action pass their names through ResolveRunScriptName first.
void TScriptingModule::RunScript(const QString& iFilename, const QString&,
                                 const IPlaylistPtr& iCurrentPlaylist) {
    const QString file = QFileInfo(iFilename).isAbsolute()
                             ? iFilename
                             : QFileInfo(RunScriptFolder() + QLatin1Char('/') + iFilename).absoluteFilePath();
    const auto script = TOndalisScript::Create(fInstance, iCurrentPlaylist);
    script->SetScriptFilename(file);
    script->LoadFromFile(file);
    script->Compile();
    script->Execute();
}

void TScriptingModule::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseModule::DoProcessMessage(iMessage);
    // Data 0 holds the command text and data 1, if present, its source. A message without data 0
    // is ignored.
    if (iMessage->GetMessageType() != QLatin1String("EXECUTE") || iMessage->GetDataCount() < 1)
        return;
    // Letter case counts and one whitespace character is required: "RUNSCRIPT news.kxs" captures
    // "news.kxs", while "RUNSCRIPTnews.kxs" does not match. Further blanks stay in the capture and
    // are trimmed when the name is resolved.
    static const QRegularExpression cRunScript(QStringLiteral("^RUNSCRIPT\\s(.*)"));
    const QRegularExpressionMatch match = cRunScript.match(iMessage->GetData(0).toString());
    if (!match.hasMatch())
        return;
    const QString name = match.captured(1);
    const QString source = iMessage->GetDataCount() > 1 ? iMessage->GetData(1).toString() : QString();
    QString file;
    try {
        file = ResolveRunScriptName(name);
    } catch (const std::exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError,
            Translate("Refused to run script %1 (command from %2): %3")
                .arg(name, source.isEmpty() ? Translate("the program") : source, ExceptionMessage(e)));
        // A refused name ends here, before a script object is created.
        return;
    }
    try {
        // The resolved path is absolute, so RunScript uses it unchanged. An exception from the
        // script ends in the log instead of leaving the message handler.
        RunScript(file, QString(), nullptr);
    } catch (const std::exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError, Translate("Error running script %1: %2").arg(name, ExceptionMessage(e)));
    }
}
