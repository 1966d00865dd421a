#pragma once

#include "Classes/Lists/RemoteList.h"

#include <QString>

// The instance's hub for commands: the list of the configured remotes, and the one entry
// through which remotes, scripts, actions and windows execute command texts. Each
// command goes to the controller's observers (and to every catch-all queue) as "EXECUTE"
// with the command text; whoever recognises it acts on it.
class IRemoteController : public virtual IRemoteList {
public:
    // The first of overlapping pre-listens sends "PFL_ON", the end of the last "PFL_OFF".
    virtual void BeginPFL() = 0;
    virtual void EndPFL() = 0;
    virtual int GetPFLCount() = 0;
    // Splits the text at each ";" and sends every non-empty command, trimmed, in order.
    // Any thread may call it: it only posts messages.
    virtual void ExecuteCommand(const QString& iCommand) = 0;
    // The same for commands that do not come through a remote (the cartwall, the REST server):
    // iSource says where they came from to whoever refuses one. Not one of the scripts'
    // methods (scripts run their commands as the program's own), hence not pure.
    virtual void ExecuteCommandFrom(const QString& iCommand, const QString& iSource) {
        (void)iSource;
        ExecuteCommand(iCommand);
    }
};
using IRemoteControllerPtr = std::shared_ptr<IRemoteController>;

class TRemoteController : public TRemoteList, public virtual IRemoteController {
    ONDALIS_OBJECT(TRemoteController, TRemoteList)
public:
    using TRemoteList::TRemoteList;

    // A passive plain remote list: copies are edited, never executed.
    IBaseListPtr CreateEmpty() override;

    void BeginPFL() override;
    void EndPFL() override;
    int GetPFLCount() override;
    void ExecuteCommand(const QString& iCommand) override;
    void ExecuteCommandFrom(const QString& iCommand, const QString& iSource) override;

protected:
    // A remote of the list raising "REMOTE_COMMAND" executes its command.
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    // Not clamped: an extra EndPFL makes it negative.
    int fPFLCount = 0;
};
