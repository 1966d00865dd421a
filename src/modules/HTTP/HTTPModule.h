#pragma once

#include "Classes/Instance/Module.h"
#include "modules/HTTP/HTTPRequestPool.h"

#include <memory>

// The module's service to its log interfaces and script functions: the requests that
// nobody waits for.
class IHTTPModule : public virtual IModule {
public:
    // Dropped once the module has been finalised.
    virtual void SendAsync(THTTPRequest iRequest) = 0;
};
using IHTTPModulePtr = std::shared_ptr<IHTTPModule>;

// Hands iRequest to the instance's HTTP module; "Module not found" without one.
void SendHTTPRequestAsync(const IInstanceDataPtr& iInstance, THTTPRequest iRequest);

// HTTP for the rest of the program: the log interfaces that report played items to web
// servers and put titles into the metadata of streams, and the scripts' HTTP functions.
// It owns the threads of the requests that nobody waits for and joins them when it is
// finalised.
class THTTPModule : public TBaseModule, public virtual IHTTPModule {
    ONDALIS_OBJECT(THTTPModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "HTTP-based Communication and Logging".
    QString GetDescription() override;
    void Initialize() override;
    void Finalize() override;
    void SendAsync(THTTPRequest iRequest) override;

private:
    std::shared_ptr<THTTPRequestPool> Pool();

    std::mutex fPoolLock;
    std::shared_ptr<THTTPRequestPool> fPool;
};
