#pragma once

#include "Classes/Remote/BaseTCPRemote.h"

// Connects to a peer that sends command lines, and keeps the connection up.
class ITCPClientRemote : public virtual ITCPRemote {};
using ITCPClientRemotePtr = std::shared_ptr<ITCPClientRemote>;

// Sends "AUTH " and the password after each connect when one is set; every line the peer
// sends (ended by the first CR or LF) is a command line, read in the ANSI code page.
class TTCPClientRemote : public TBaseTCPRemote, public virtual ITCPClientRemote {
    ONDALIS_OBJECT(TTCPClientRemote, TBaseTCPRemote, ClassIDAttribute("TCPClient"),
                   ClassDescriptionAttribute("TCP/IP Client"))
    ONDALIS_PERSISTENT_FIELDS(TTCPClientRemote, PersistentPassword(&TTCPClientRemote::fPassword, "Password"),
                              PersistentString(&TTCPClientRemote::fCommandPrefix, "CommandPrefix"))
public:
    explicit TTCPClientRemote(const IInstanceDataPtr& iInstance);

protected:
    void DoPublishSettings() override;
    void AfterConnect() override;
    // A line longer than the buffer's limit is dropped whole: its tail, up to the next end
    // character, is not taken for a command.
    void ProcessInBuffer() override;

    QString fPassword;
    QString fCommandPrefix;

private:
    // Under fSettingsLock: what the connect and receive threads read.
    QString fPublishedPassword;
    QString fPublishedPrefix;
};
