/*
 * Connects the HTTP classes to the program: it registers the log interfaces, their settings forms
 * and the script plugin with the instance's factory, and owns the pool that runs requests in the
 * background. Initialize creates the pool, SendAsync feeds it and Finalize takes it away and stops
 * it. As these may run on different threads, the pool pointer is only touched under fPoolLock.
 */
#include "modules/HTTP/HTTPModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Logging/LogInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/HTTP/BaseStreamingLogInterfaceConfigForm.h"
#include "modules/HTTP/HTTPLogInterface.h"
#include "modules/HTTP/HTTPLogInterfaceConfigForm.h"
#include "modules/HTTP/HTTPScriptPlugin.h"
#include "modules/HTTP/Icecast2LogInterfaceConfigForm.h"
#include "modules/HTTP/StreamingLogInterface.h"
#include "modules/HTTP/TuneInLogInterface.h"
#include "modules/HTTP/TuneInLogInterfaceConfigForm.h"

void SendHTTPRequestAsync(const IInstanceDataPtr& iInstance, THTTPRequest iRequest) {
    FindModule<IHTTPModule>(iInstance, true)->SendAsync(std::move(iRequest));
}

QString THTTPModule::GetDescription() {
    return Translate("HTTP-based Communication and Logging");
}

void THTTPModule::Initialize() {
    TBaseModule::Initialize();
    {
        // The pool exists before any class is registered, so a log interface created through the
        // factory can send at once.
        std::lock_guard lock(fPoolLock);
        fPool = std::make_shared<THTTPRequestPool>(fInstance);
    }
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<ILogInterface>(THTTPGetLogInterface::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<ILogInterface>(THTTPPostLogInterface::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<ILogInterface>(TShoutcastLogInterface::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<ILogInterface>(TIcecast2LogInterface::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<ILogInterface>(TTuneInLogInterface::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(
        TBaseStreamingLogInterfaceConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TIcecast2LogInterfaceConfigForm::FormClass().CreateAdapter(),
                                              0);
    // One form for both the GET and the POST log: its SupportsObject accepts either.
    factory.RegisterClass<IConfigFormAdapter>(THTTPLogInterfaceConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TTuneInLogInterfaceConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(THTTPScriptPlugin::ClassType().CreateAdapter(), 0);
}

void THTTPModule::Finalize() {
    std::shared_ptr<THTTPRequestPool> pool;
    {
        std::lock_guard lock(fPoolLock);
        // Taken out under the lock but stopped outside it, so that senders do not wait at the lock
        // while the threads are joined. From here on Pool returns null and new requests are
        // dropped.
        pool.swap(fPool);
    }
    // Null if Initialize never ran or Finalize has run before.
    if (pool)
        pool->Stop();
    TBaseModule::Finalize();
}

// Returns a shared pointer, so the pool stays alive for a caller even if Finalize swaps it out
// meanwhile.
std::shared_ptr<THTTPRequestPool> THTTPModule::Pool() {
    std::lock_guard lock(fPoolLock);
    return fPool;
}

void THTTPModule::SendAsync(THTTPRequest iRequest) {
    if (const std::shared_ptr<THTTPRequestPool> pool = Pool())
        pool->Submit(std::move(iRequest));
}
