#pragma once

#include "Classes/Instance/RemoteController.h"
#include "Playlist/Actions/BaseAction.h"

// An action addressed to one remote: the RemoteID-th (from 0) of the configured remotes
// that support the action family's remote interface, in the order of the remote list.
class IRemoteAction : public virtual IAction {
public:
    virtual qint32 GetRemoteID() = 0;
    virtual void SetRemoteID(qint32 iValue) = 0;
};
using IRemoteActionPtr = std::shared_ptr<IRemoteAction>;

class TBaseRemoteAction : public TBaseAction, public virtual IRemoteAction {
    ONDALIS_OBJECT(TBaseRemoteAction, TBaseAction)
    ONDALIS_PERSISTENT_FIELDS(TBaseRemoteAction,
                              PersistentInteger(&TBaseRemoteAction::fRemoteID, "RemoteID", 0))
public:
    using TBaseAction::TBaseAction;

    qint32 GetRemoteID() override { return GetLocked(fRemoteID); }
    void SetRemoteID(qint32 iValue) override { SetLocked(fRemoteID, iValue); }

protected:
    // The addressed remote of the family's interface I; "No such item" when there is none.
    template <class I>
    std::shared_ptr<I> GetRemote() {
        return std::dynamic_pointer_cast<I>(FindRemote(InterfaceID<I>()));
    }
    IInterfacePtr FindRemote(const TInterfaceID& iInterface);

    qint32 fRemoteID = 0;
};
