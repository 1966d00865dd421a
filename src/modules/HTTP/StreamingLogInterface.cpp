/*
 * Sends the title of a started item to a Shoutcast or Icecast 2 server. DoStartLog expands the
 * title and either calls SendTitle directly or posts it as a delayed message, which
 * DoProcessMessage later passes to SendTitle. The subclasses build the server's own request and
 * give it to SendHTTPRequestAsync.
 */
#include "modules/HTTP/StreamingLogInterface.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/TextRoutines.h"
#include "modules/HTTP/HTTPAddress.h"
#include "modules/HTTP/HTTPModule.h"

#include <limits>

namespace {
const QString cTitleUpdate = QStringLiteral("TITLEUPDATE");
} // namespace

QString TBaseStreamingLogInterface::DoGetCaption() {
    return QStringLiteral("%1 - %2").arg(GetObjectClassDescription(), fURL);
}

void TBaseStreamingLogInterface::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

void TBaseStreamingLogInterface::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    if (iMessage->GetMessageType() == cTitleUpdate)
        SendTitle(iMessage->GetData(0).toString());
}

void TBaseStreamingLogInterface::DoStartLog(const std::vector<IPlaylistItemPtr>& iItems, quint8,
                                            const QString& iUniqueID) {
    // Expanded at the start even when the sending is delayed; the address and password are read
    // only when the title is sent.
    const QString title =
        ExpandPlaylistVariables(fLogFormat, fInstance, iItems, iUniqueID, fInstance->FakeNow(), 0);
    if (fTitleUpdateDelay <= 0) {
        SendTitle(title);
        return;
    }
    // The product is formed in 64 bits and capped: 2,147,484 seconds would be 2,147,484,000 ms,
    // more than an int holds.
    const int delay =
        int(std::min<qint64>(qint64(fTitleUpdateDelay) * 1000, std::numeric_limits<int>::max()));
    fInstance->GetMessageDispatcher().PostMessageDelayed(
        GetMessageHandle(), delay, TBaseMessage::Create(GetObjectID(), cTitleUpdate, {title}));
}

void TShoutcastLogInterface::SendTitle(const QString& iTitle) {
    THTTPAddress address = THTTPAddress::Parse(fURL);
    address.Path = QStringLiteral("/admin.cgi");
    // One arg call with both values replaces the markers in a single pass. In chained calls an
    // escape such as "%26" in the first value would be taken for a marker.
    address.SetQuery(
        QStringLiteral("mode=updinfo&pass=%1&song=%2").arg(URLEncode(fPassword), URLEncode(iTitle)));
    THTTPRequest request = THTTPRequest::Get(address);
    // This password travels in the query and not as the address's credentials, so it is added to
    // the masked texts here.
    request.Secrets << fPassword;
    SendHTTPRequestAsync(fInstance, std::move(request));
}

void TIcecast2LogInterface::SendTitle(const QString& iTitle) {
    THTTPAddress address = THTTPAddress::Parse(fURL + QLatin1String("/admin/metadata"));
    const QString mount = fMount.startsWith(u'/') ? fMount : u'/' + fMount;
    address.SetQuery(QStringLiteral("charset=UTF-8&mode=updinfo&mount=%1&song=%2")
                         .arg(URLEncodeBytes(mount.toUtf8()), URLEncodeBytes(iTitle.toUtf8())));
    SendHTTPRequestAsync(fInstance, THTTPRequest::Get(address, fUser, fPassword));
}
