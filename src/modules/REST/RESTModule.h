#pragma once

#include "Classes/Instance/Module.h"
#include "Classes/Messaging/MessageQueue.h"

#include <memory>
#include <mutex>

class IRESTModule : public virtual IModule {};

// The REST interface and its client: the server remote, the core plug-ins, the action and
// the script procedure that run a command on another instance, and the "RPC" command
// ("RPC <URL> <command>"). The module's own queue runs the RPC commands one after the
// other on a thread of its own, so that a slow or unreachable peer holds up neither the
// dispatcher nor the other receivers of commands.
class TRESTModule : public TBaseModule, public virtual IRESTModule {
    ONDALIS_OBJECT(TRESTModule, TBaseModule, ClassDescriptionAttribute("REST Remote Control"))
public:
    using TBaseModule::TBaseModule;
    ~TRESTModule() override;

    void Initialize() override;
    void Finalize() override;

private:
    std::mutex fQueueLock;
    std::unique_ptr<TThreadMessageQueue> fQueue;
};
