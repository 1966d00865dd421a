#pragma once

#include "Classes/Interface.h"

#include <QString>

class IMessageDispatcher;

// Where command texts of remotes, scripts, actions and windows go: each command is
// announced as "EXECUTE" and whoever recognises it acts on it.
class IRemoteController : public virtual IInterface {
public:
    // Trims the text, splits it at each ";" and sends every non-empty, trimmed command
    // on as "EXECUTE" with the command text as its data.
    virtual void ExecuteCommand(const QString& iCommand) = 0;
};
using IRemoteControllerPtr = std::shared_ptr<IRemoteController>;

class TRemoteController final : public IRemoteController {
public:
    explicit TRemoteController(IMessageDispatcher& iDispatcher) : fDispatcher(iDispatcher) {}
    void ExecuteCommand(const QString& iCommand) override;

private:
    IMessageDispatcher& fDispatcher;
};
