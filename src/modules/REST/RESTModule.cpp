/*
 * Registers the REST classes with the instance's factory and runs the "RPC" commands that reach
 * the remote controller. Initialize makes a message queue that observes the controller; its
 * handler passes each message to RunRPC, which picks out the address and the command and posts
 * them with RESTExecuteCommand. Finalize ends the observing and destroys the queue before the base
 * module is finalised. fQueueLock guards only the pointer to the queue.
 */
#include "modules/REST/RESTModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/REST/CoreRESTPlugin.h"
#include "modules/REST/RESTActionConfigForms.h"
#include "modules/REST/RESTActions.h"
#include "modules/REST/RESTClient.h"
#include "modules/REST/RESTRemote.h"
#include "modules/REST/RESTRemoteConfigForm.h"
#include "modules/REST/RESTScriptPlugin.h"

#include <QRegularExpression>

namespace {

// Ignores messages of another type, without data or with another command. A failed post is logged
// and goes no further, and the address is logged without its user information.
void RunRPC(const IInstanceDataPtr& iInstance, const IBaseMessagePtr& iMessage) {
    if (iMessage->GetMessageType() != QStringLiteral("EXECUTE") || iMessage->GetDataCount() < 1)
        return;
    static const QRegularExpression cRPC(QStringLiteral("^RPC\\s+(\\S+)\\s+(.*)"));
    const QRegularExpressionMatch match = cRPC.match(iMessage->GetData(0).toString());
    if (!match.hasMatch())
        return;
    const QString url = match.captured(1);
    try {
        RESTExecuteCommand(iInstance, url, match.captured(2));
    } catch (const std::exception& error) {
        iInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                          Translate("Error executing REST command to %1: %2")
                                              .arg(NameWithoutUserInfo(url), ExceptionMessage(error)));
    }
}

} // namespace

TRESTModule::~TRESTModule() = default;

void TRESTModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TRESTRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IRESTPlugin>(TExecuteCommandRESTPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IRESTPlugin>(TGeneralReadRESTPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TRESTScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TRESTExecuteCommandAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TRESTRemoteConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TBaseRESTActionConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(
        TRESTExecuteCommandActionConfigForm::FormClass().CreateAdapter(), 0);

    auto queue = std::make_unique<TThreadMessageQueue>(fInstance, QStringLiteral("TRESTModule"));
    // The queue holds the instance weakly through its core; the handler must not keep it.
    std::weak_ptr<IInstanceData> instance = fInstance;
    // Set before the observing begins, so that no message can arrive without a handler. The lock()
    // keeps the instance alive for the length of one command; once the instance is gone, messages
    // are dropped.
    queue->SetOnMessage([instance](const IBaseMessagePtr& iMessage) {
        if (const IInstanceDataPtr alive = instance.lock())
            RunRPC(alive, iMessage);
    });
    queue->BeginObserve(fInstance->GetRemoteController());
    std::lock_guard lock(fQueueLock);
    fQueue = std::move(queue);
}

void TRESTModule::Finalize() {
    // The queue is moved out first, so the lock is not held while the observing ends and the queue
    // is destroyed. A second call, or one without Initialize, finds a null pointer and skips
    // EndObserve.
    std::unique_ptr<TThreadMessageQueue> queue;
    {
        std::lock_guard lock(fQueueLock);
        queue = std::move(fQueue);
    }
    if (queue)
        queue->EndObserve(fInstance->GetRemoteController());
    queue.reset();
    TBaseModule::Finalize();
}
