/*
 * Carries the SAS console protocol over a serial port, with sending, receiving and the steps at
 * activation and deactivation.
 */
#include "modules/SAS/SerialSASRemote.h"

#include "Classes/Routines/Translation.h"

void TSerialSASRemote::SendData(const QByteArray& iData) {
    const IComPortPtr port = fComPort;
    if (!port)
        throw EMessage(QStringLiteral("SAS: Not connected"));
    port->SendStr(iData);
}

void TSerialSASRemote::DoActivate() {
    TSASLineRemote::DoActivate();
    SASActivate();
    // What the line held before this activation must not lead its first frame.
    ClearInputLater();
    PublishSASSettings(fSAS);
    SelectAllSources();
}

void TSerialSASRemote::DoDeactivate() {
    SASDeactivate();
    // SendData raises without a port, so the reset is tried only while there is one.
    if (fComPort)
        TrySendReset();
    ResetFaders();
    TSASLineRemote::DoDeactivate();
}

void TSerialSASRemote::DataReceived(const QByteArray& iData) {
    try {
        ProcessReceivedData(iData);
    } catch (const std::exception& e) {
        // A standard exception ends here as a log entry and does not reach the caller.
        LogSASError(Translate("SAS Receive: %1"), e);
    }
}
