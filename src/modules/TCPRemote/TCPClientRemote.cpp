#include "modules/TCPRemote/TCPClientRemote.h"

#include "Classes/Routines/AnsiCodePage.h"
#include "modules/TCPRemote/TextCommandLine.h"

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
    QByteArray line;
    while (TakeLine(line, QByteArrayLiteral("\r\n")))
        ExecuteCommand(CommandOfLine(AnsiToString(line), prefix));
}
