/*
 * Drives a SAS console over a TCP connection, adding connection handling to the shared line
 * protocol. Connecting selects the sources and starts the poll clock, WhileConnected sends a
 * status request when one is due, and received bytes go to ProcessReceivedData. Errors in polling
 * and receiving are logged and do not leave these methods.
 */
#include "modules/SAS/IPSASRemote.h"

#include "Classes/Routines/Translation.h"

namespace {

constexpr std::chrono::milliseconds cPollInterval{10000};

} // namespace

TIPSASRemote::TIPSASRemote(const IInstanceDataPtr& iInstance) : TSASLineRemote(iInstance, cDefaultPort) {}

void TIPSASRemote::SendData(const QByteArray& iData) {
    if (!IsConnected())
        throw EMessage(QStringLiteral("SAS: Not connected"));
    SendString(iData);
}

void TIPSASRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TSASLineRemote::DoSetConfig(iValues);
    // Checked after the base call, so that fPort holds the new setting; 0 and 65535 both pass.
    if (fPort < 0 || fPort > 65535)
        throw ERangeError(QStringLiteral("SAS: Port %1 is outside 0 to 65535").arg(fPort));
}

void TIPSASRemote::DoActivate() {
    TSASLineRemote::DoActivate();
    SASActivate();
    // A restart keeps the connection: the console learns the sources as they are now.
    if (IsConnected()) {
        PublishSASSettings(fSAS);
        try {
            SelectAllSources();
        } catch (const std::exception& e) {
            LogSASError(QStringLiteral("SAS: %1"), e);
        }
    }
}

void TIPSASRemote::DoDeactivate() {
    SASDeactivate();
    // The reset must go out before the base class deactivates, while there is still a connection
    // to carry it.
    if (IsConnected())
        TrySendReset();
    ResetFaders();
    TSASLineRemote::DoDeactivate();
}

void TIPSASRemote::AfterConnect() {
    TSASLineRemote::AfterConnect();
    // Counts the new connection as a poll, so the first status request follows about 10 s later.
    fLastPoll = std::chrono::steady_clock::now();
    SelectAllSources();
}

void TIPSASRemote::WhileConnected() {
    // The connect thread's idle wait is the poll interval; a wait that ends a little early
    // still counts.
    const auto now = std::chrono::steady_clock::now();
    // The threshold is 9900 ms: a wake-up after 9950 ms polls, one after 5000 ms returns.
    if (now - fLastPoll < cPollInterval - std::chrono::milliseconds(100))
        return;
    // Set before sending, so a failed poll is not repeated until the next interval.
    fLastPoll = now;
    try {
        SendFrame(SAS_GET_DEVSTATUS);
    } catch (const std::exception& e) {
        LogSASError(QStringLiteral("SAS: %1"), e);
    }
}

void TIPSASRemote::DataReceived(const QByteArray& iData) {
    try {
        ProcessReceivedData(iData);
    } catch (const std::exception& e) {
        LogSASError(Translate("SAS Receive: %1"), e);
    }
}
