#pragma once

#include "Classes/Instance/RemoteController.h"
#include "Classes/Storage/ConfigObject.h"

#include <atomic>

// The base of every remote: it turns what its input delivers into command texts for the
// remote controller and follows the instance's pre-listen. Its own messages are handled on
// the dispatch thread, inside the remote's update.
class TBaseRemote : public TConfigObject, public virtual IRemote {
    ONDALIS_OBJECT(TBaseRemote, TConfigObject, PersistentXMLNodeNameAttribute("Remote"))
public:
    using TConfigObject::TConfigObject;

    static QString ClassTypeDescription(const TInstanceObjectClass&);

    // Hands a non-empty text, unchanged, to the remote's observers (the controller among
    // them) as one "REMOTE_COMMAND". Any thread may call it: it only posts. The message
    // expires once every queue it was posted to has handled it, so that an input can wait
    // for its commands before it reads more.
    std::weak_ptr<const IBaseMessage> ExecuteCommand(const QString& iCommand);
    // A working remote whose settings changed restarts at the end of the update.
    void SetConfig(const IConfigValuesPtr& iConfig) override;
    bool GetPFLActive() const { return fPFLActive.load(); }

protected:
    // The pre-listen as the instance last announced it; a remote made while pre-listen is on
    // reads it as off until the next change.
    virtual void SetPFLActive(bool iValue) { fPFLActive = iValue; }

    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    // Written by the handler, read by input threads.
    std::atomic<bool> fPFLActive{false};
};
