#pragma once

#include "Classes/Remote/BaseTCPRemote.h"
#include "modules/EmberPlus/EmberPlusCommandList.h"
#include "modules/EmberPlus/GlowTree.h"

#include <functional>
#include <memory>
#include <mutex>

class TEmberPlusConsumer;

// What the remote tells its observers: a node or parameter was added or the tree cleared
// (no data); a parameter's value text changed ([0] identifier path, [1] value text).
inline const QString cEmberPlusTreeChanged = QStringLiteral("EMBERPLUS_TREECHANGED");
inline const QString cEmberPlusParameterChanged = QStringLiteral("EMBERPLUS_PARAMETERCHANGED");

class IEmberPlusConsumerRemote : public virtual ITCPRemote {
public:
    // The list itself, not a copy; it shares the remote's lock.
    virtual IEmberPlusCommandListPtr GetCommands() = 0;
    // Runs iReader on the tree of the remote's consumer under the lock that guards it, or not
    // at all (false) while the remote is not working. The tree is gone once the call returns:
    // a reader keeps paths, never elements. iReader must not call back into the remote.
    virtual bool ReadTree(const std::function<void(TGlowTree&)>& iReader) = 0;
};
using IEmberPlusConsumerRemotePtr = std::shared_ptr<IEmberPlusConsumerRemote>;

// Connects to a provider of the console protocol, discovers its whole tree after every
// connect (and after a restart on a connection that stayed up) and runs, in list order, every
// command whose parameter takes a value that passes its condition. It sends nothing but the
// discovery's requests and the answers to keep-alive requests: it never writes a value.
//
// Threads: the consumer is fed on the receive thread and cleared and enumerated on the
// connect thread, under the consumer lock alone; what it wants sent and what changed are
// collected under that lock and sent, announced and posted after it is released. The
// commands are matched by the remote's own handler (dispatch thread, inside its update),
// so no thread of the connection waits for the remote's lock.
class TEmberPlusConsumerRemote : public TBaseTCPRemote, public virtual IEmberPlusConsumerRemote {
    ONDALIS_OBJECT(TEmberPlusConsumerRemote, TBaseTCPRemote, ClassIDAttribute("EmberPlusConsumer"),
                   ClassDescriptionAttribute("Ember+ Consumer"))
public:
    explicit TEmberPlusConsumerRemote(const IInstanceDataPtr& iInstance);
    ~TEmberPlusConsumerRemote() override;

    IEmberPlusCommandListPtr GetCommands() override { return fCommands; }

    bool ReadTree(const std::function<void(TGlowTree&)>& iReader) override;

protected:
    void DoActivate() override;
    void DoDeactivate() override;
    void AfterConnect() override;
    void DataReceived(const QByteArray& iData) override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void SetMutex(const IMutexPtr& iValue) override;
    void BeforeDestruction() override;
    void ResetInput() override;
    void DoPublishSettings() override;

private:
    // What calls of the consumer left to do once the consumer lock is released.
    struct TOutcome {
        QList<QByteArray> Sends;
        bool TreeChanged = false;
        QList<std::pair<QString, QString>> Changes;
        QStringList Errors;
    };

    // Sends, announces, posts and logs what the consumer left, outside the consumer lock.
    void Finish(const TOutcome& iOutcome);
    // A new, empty tree asks for the root.
    void StartDiscovery();

    IEmberPlusCommandListPtr fCommands;
    std::mutex fConsumerLock;
    // Under fConsumerLock; only while the remote works.
    std::unique_ptr<TEmberPlusConsumer> fConsumer;
    // Under fSettingsLock: the target as last published, and the one the last connect reached.
    QString fPublishedHost;
    qint32 fPublishedPort = 0;
    QString fConnectedHost;
    qint32 fConnectedPort = 0;
    // Under fConsumerLock: filled by the consumer's events, taken after each call.
    TOutcome fPending;
};
