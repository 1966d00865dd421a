#pragma once

#include "Classes/Remote/BaseTCPRemote.h"
#include "modules/SAS/SASLineRemote.h"

#include <chrono>

// A console reached over TCP (port 18512 unless set). Every new connection resets the
// console and selects the sources; while it lasts the console is polled every 10 s (not at
// each wake-up of the connect thread, which would slip polls between other frames); a
// deactivation resets the console before the connection closes. A refused or lost
// connection is tried again after a pause.
class TIPSASRemote : public TSASLineRemote<TBaseTCPRemote>, public virtual IIPSASRemote {
    ONDALIS_OBJECT(TIPSASRemote, TSASLineRemote<TBaseTCPRemote>, ClassIDAttribute("IPSAS"),
                   ClassDescriptionAttribute("SAS (TCP/IP)"))
public:
    explicit TIPSASRemote(const IInstanceDataPtr& iInstance);

    static constexpr qint32 cDefaultPort = 18512;

protected:
    // Raises "SAS: Not connected" without a connection.
    void SendData(const QByteArray& iData) override;

    // A stored port outside 0 to 65535 is a range error.
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    void DoActivate() override;
    void DoDeactivate() override;

    void AfterConnect() override;
    void WhileConnected() override;
    void AfterDisconnect() override { ResetFaders(); }
    void DataReceived(const QByteArray& iData) override;
    void ResetInput() override { ClearInputLater(); }

private:
    // The connect thread's: when the console was last polled, or the connection made.
    std::chrono::steady_clock::time_point fLastPoll;
};
