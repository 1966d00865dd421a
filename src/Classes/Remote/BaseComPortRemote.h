#pragma once

#include "Classes/Instance/ComPortAdapter.h"
#include "Classes/Remote/BaseRemote.h"

// A remote that listens on one of the instance's shared serial ports. The port's line
// settings belong to the port, not to the remote.
class IBaseComPortRemote : public virtual IRemote {
public:
    virtual QString GetPort() = 0;
    // A new port restarts a working remote.
    virtual void SetPort(const QString& iValue) = 0;
};
using IBaseComPortRemotePtr = std::shared_ptr<IBaseComPortRemote>;

// The change bits of a new port: restart, and the port's own bit.
inline constexpr std::uint32_t cdComPortRemotePort = 0x1004;

class TBaseComPortRemote : public TBaseRemote, public virtual IBaseComPortRemote {
    ONDALIS_OBJECT(TBaseComPortRemote, TBaseRemote)
public:
    using TBaseRemote::TBaseRemote;

    QString GetPort() override;
    void SetPort(const QString& iValue) override;

protected:
    // The bytes of one chunk that the port read, on the dispatch thread inside the update.
    virtual void DataReceived(const QByteArray& iData) {}

    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    // The shared port stays open for its other users when the remote lets go of it.
    void DoActivate() override;
    void DoDeactivate() override;
    QString DoGetCaption() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

    QString fPort;
    IComPortPtr fComPort;
};
