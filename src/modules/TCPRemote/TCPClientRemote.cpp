#include "modules/TCPRemote/TCPClientRemote.h"

#include "Classes/Routines/AnsiCodePage.h"
#include "modules/TCPRemote/TextCommandLine.h"

#include <utility>

TTCPClientRemote::TTCPClientRemote(const IInstanceDataPtr& iInstance) : TBaseTCPRemote(iInstance, 9303) {}

void TTCPClientRemote::DoPublishSettings() {
    TBaseTCPRemote::DoPublishSettings();
    fPublishedPassword = fPassword;
    fPublishedPrefix = fCommandPrefix;
}

void TTCPClientRemote::AfterConnect() {
    TBaseTCPRemote::AfterConnect();
    QString password;
    {
        std::lock_guard lock(fSettingsLock);
        password = fPublishedPassword;
    }
    if (!password.isEmpty())
        SendString((QStringLiteral("AUTH ") + password + QStringLiteral("\r\n")).toUtf8());
}

void TTCPClientRemote::ProcessInBuffer() {
    QString prefix;
    {
        std::lock_guard lock(fSettingsLock);
        prefix = fPublishedPrefix;
    }
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = 0; i < fInBuffer.size(); ++i) {
            if (fInBuffer.at(i) == '\r' || fInBuffer.at(i) == '\n') {
                end = i;
                break;
            }
        }
        if (end < 0) {
            if (fInBuffer.size() > cMaxInBuffer) {
                fInBuffer.clear();
                LogDropped();
                fSkippingLine = true;
            }
            return;
        }
        const QByteArray line = fInBuffer.left(end);
        fInBuffer.remove(0, end + 1);
        if (std::exchange(fSkippingLine, false))
            continue;
        if (line.size() > cMaxInBuffer) {
            LogDropped();
            continue;
        }
        ExecuteCommand(CommandOfLine(AnsiToString(line), prefix));
    }
}

void TTCPClientRemote::ResetInput() {
    TBaseTCPRemote::ResetInput();
    fSkippingLine = false;
}
