/*
 * Connects a remote to a serial port: activation opens the port named by fPort and observes it
 * through the message queue, and the data messages that arrive are handed to DataReceived. The
 * name is looked up only in DoActivate, so storing a new one does not by itself move an active
 * remote to another port.
 */
#include "Classes/Remote/BaseComPortRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/SerialPortManager.h"
#include "Classes/Messaging/MessageQueue.h"

namespace {
const QString cPortKey = QStringLiteral("Port");
} // namespace

QString TBaseComPortRemote::GetPort() {
    return GetLocked(fPort);
}

void TBaseComPortRemote::SetPort(const QString& iValue) {
    SetLockedWithDetails(fPort, iValue, cdComPortRemotePort);
}

void TBaseComPortRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoGetConfig(iValues);
    iValues->WriteString(cPortKey, fPort);
}

void TBaseComPortRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoSetConfig(iValues);
    fPort = iValues->ReadString(cPortKey, fPort);
}

void TBaseComPortRemote::DoActivate() {
    TBaseRemote::DoActivate();
    const IComPortPtr port = fInstance->GetSerialPortManager()->GetPort(fPort);
    port->Open();
    // Stored only after Open has returned; if Open throws, DoDeactivate finds no port and has
    // nothing to end.
    fComPort = port;
    fMessageQueue->BeginObserve(fComPort);
}

void TBaseComPortRemote::DoDeactivate() {
    if (fComPort) {
        // Observation ends before the reference is dropped, and both before the base class
        // deactivates, the reverse of DoActivate.
        fMessageQueue->EndObserve(fComPort);
        fComPort.reset();
    }
    TBaseRemote::DoDeactivate();
}

QString TBaseComPortRemote::DoGetCaption() {
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), fPort);
}

void TBaseComPortRemote::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseRemote::DoProcessMessage(iMessage);
    // Only the remote's own port is observed; a chunk that was on its way when the remote
    // let go of the port is dropped.
    if (iMessage->GetMessageType() == QStringLiteral("COMPORT_DATA") && fComPort &&
        iMessage->GetDataCount() > 1)
        DataReceived(iMessage->GetData(1).toByteArray());
}
