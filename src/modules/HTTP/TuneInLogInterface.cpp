/*
 * Reports the first item of a start to the TuneIn service. The query is built from the stored keys
 * and the item's texts, put on the service's address and sent through SendHTTPRequestAsync without
 * waiting.
 */
#include "modules/HTTP/TuneInLogInterface.h"

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Routines/TextRoutines.h"
#include "modules/HTTP/HTTPAddress.h"
#include "modules/HTTP/HTTPModule.h"

void TTuneInLogInterface::DoStartLog(const std::vector<IPlaylistItemPtr>& iItems, quint8, const QString&) {
    // A start without items sends nothing, and front() below relies on this.
    if (iItems.empty())
        return;
    const IPlaylistItemPtr& item = iItems.front();
    const auto encoded = [](const QString& iValue) { return URLEncodeBytes(iValue.toUtf8()); };
    const IStringsPtr attributes = item->GetAttributes();
    // All six values go into one arg call, so the percent signs of encoded values are not read as
    // markers. An item without attributes sends an empty album.
    QString query = QStringLiteral("partnerId=%1&partnerKey=%2&id=%3&title=%4&artist=%5&album=%6")
                        .arg(encoded(fPartnerID), encoded(fPartnerKey), encoded(fStationID),
                             encoded(item->GetTitle()), encoded(item->GetArtist()),
                             encoded(attributes ? attributes->GetValue(QStringLiteral("Album")) : QString()));
    if (item->GetItemType() != TPlaylistItemType::pitMusic)
        query += QLatin1String("&commercial=true");
    THTTPAddress address = THTTPAddress::Parse(fServiceURL);
    address.Path = QStringLiteral("/Playing.ashx");
    address.SetQuery(query);
    THTTPRequest request = THTTPRequest::Get(address);
    request.Secrets << fPartnerKey;
    SendHTTPRequestAsync(fInstance, std::move(request));
}
