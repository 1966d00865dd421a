#include "modules/Scripting/NotificationScript.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/Scripting/OndalisNotificationScript.h"
#include "Platform/Script/ScriptError.h"

namespace {

// A new file name restarts a working script.
constexpr std::uint32_t cdNotificationScriptFilename = 0x1004;
// How long the message entry waits for the object's update before it looks again.
constexpr std::uint32_t cLockPoll = 100;
// What a background script posts itself to load on its own thread.
const QString cLoad = QStringLiteral("NOTIFICATIONSCRIPT_LOAD");

} // namespace

TNotificationScript::TNotificationScript(IInstanceDataPtr iInstance) : TConfigObject(std::move(iInstance)) {}

TNotificationScript::~TNotificationScript() = default;

void TNotificationScript::SetFilename(const QString& iValue) {
    SetLockedWithDetails(fFilename, iValue, cdNotificationScriptFilename);
}

bool TNotificationScript::IsLoaded() {
    TReadLocker lock(*this);
    return fScript != nullptr;
}

void TNotificationScript::CreateMessageQueue() {
    // Read once: a change applies to the scripts made afterwards.
    const bool threading =
        fInstance->GetConfig()->ReadOnOff(QStringLiteral("scripting"), QStringLiteral("NotificationScripts"),
                                          QStringLiteral("Threading"), true);
    if (threading)
        fMessageQueue =
            std::make_unique<TThreadMessageQueue>(fInstance, fMyClassName, TThreadPriority::tpLower);
    else
        fMessageQueue = std::make_unique<TVCLMessageQueue>(fInstance, fMyClassName);
    fMessageQueue->SetCatchAll(true);
}

void TNotificationScript::LogError(const QString& iText) {
    fInstance->GetLogger()->SystemLog(TLogCategory::lcError, iText);
}

void TNotificationScript::CallPlain(const char* iName) {
    try {
        const TScriptProcMethod proc = fScript->GetProcMethod(iName);
        if (proc.IsBound())
            proc.Call({});
    } catch (const EScriptError& e) {
        LogError(e.Text());
    } catch (const std::exception& e) {
        LogError(ExceptionMessage(e));
    }
}

void TNotificationScript::DoActivate() {
    TConfigObject::DoActivate();
    fScript.reset();
    // Compiling and "ONLOAD" run on the script's own thread: a script that takes long there
    // must not hold up the thread that switched it on (at start-up the dispatcher's, which
    // every message of the playout passes).
    ++fLoadSerial;
    fInstance->GetMessageDispatcher().PostMessage(GetMessageHandle(),
                                                  TBaseMessage::Create(GetObjectID(), cLoad, {fLoadSerial}));
}

void TNotificationScript::Load() {
    try {
        if (fFilename.isEmpty())
            throw Exception(Translate("File name is not specified"));
        auto script = TOndalisNotificationScript::Create(fInstance, GetMessageHandle());
        script->SetScriptFilename(fFilename);
        script->LoadFromFile(fFilename);
        // The script has no main block of its own: it works through its procedures only.
        script->Script().append(QStringLiteral(" begin end."));
        script->Compile();
        fScript = std::move(script);
    } catch (const std::exception& e) {
        fScript.reset();
        LogError(Translate("Error loading background script %1: %2").arg(fFilename, ExceptionMessage(e)));
        return;
    }
    fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo,
                                      Translate("Loaded background script %1").arg(fFilename));
    CallPlain("ONLOAD");
}

void TNotificationScript::DoDeactivate() {
    TConfigObject::DoDeactivate();
    if (!fScript)
        return;
    CallPlain("ONUNLOAD");
    fScript.reset();
}

void TNotificationScript::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TConfigObject::DoProcessMessage(iMessage);
    // Inside the update, so that a reconfiguration waits for the procedure that runs; the
    // wait gives way now and then to an object that is being freed.
    while (!BeginUpdateWithTimeout(cLockPoll)) {
        if (IsDeleting())
            return;
    }
    struct TEnd {
        TNotificationScript& fObject;
        ~TEnd() { fObject.EndUpdate(); }
    } end{*this};
    if (iMessage->GetMessageType() == cLoad) {
        if (iMessage->GetSender() == GetObjectID() && iMessage->GetData(0).toInt() == fLoadSerial &&
            fActive && fEnabled && !fScript)
            Load();
        return;
    }
    if (!fScript)
        return;
    try {
        fScript->ProcessMessage(iMessage);
    } catch (const EScriptError& e) {
        LogError(Translate(
                     "Runtime error \"%1\" in background script %2 (line %3, column %4) handling message: %5")
                     .arg(e.Text(), fFilename, QString::number(e.Position().fRow),
                          QString::number(e.Position().fCol), iMessage->GetInfo()));
        SaveBugReportInDebugMode(fInstance);
    } catch (const std::exception& e) {
        LogError(Translate("Runtime error \"%1\" in background script %2, handling message: %3")
                     .arg(ExceptionMessage(e), fFilename, iMessage->GetInfo()));
        SaveBugReportInDebugMode(fInstance);
    }
}

void TNotificationScriptList::AfterConstruction() {
    TConfigObjectList::AfterConstruction();
    if (const auto instance = std::dynamic_pointer_cast<IObservable>(fInstance))
        fMessageQueue->BeginObserve(instance);
}

void TNotificationScriptList::BeforeDestruction() {
    if (const auto instance = std::dynamic_pointer_cast<IObservable>(fInstance); instance && fMessageQueue)
        fMessageQueue->EndObserve(instance);
    TConfigObjectList::BeforeDestruction();
}

void TNotificationScriptList::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TConfigObjectList::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("INSTANCE_STARTUP")) {
        if (iMessage->GetDataCount() > 0 && iMessage->GetData(0).toInt() == 1)
            SetActive(true);
    } else if (type == QLatin1String("INSTANCE_SHUTDOWN")) {
        SetActive(false);
    }
}
