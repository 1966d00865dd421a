#pragma once

#include "Classes/Logging/LogInterface.h"

class ITuneInLogInterface : public virtual ILogInterface {};

// The now-playing service of the TuneIn AIR API: at each start, one GET of
// "/Playing.ashx" on the service with the station's keys and the item's title, artist and
// album; an item that is not music is marked as a commercial. The partner key is stored as
// a password, and the service's address is a setting that defaults to HTTPS.
class TTuneInLogInterface : public TBaseLogInterface, public virtual ITuneInLogInterface {
    ONDALIS_OBJECT(TTuneInLogInterface, TBaseLogInterface, ClassIDAttribute("TuneIn"),
                   ClassDescriptionAttribute("TuneIn AIR API"))
    ONDALIS_PERSISTENT_FIELDS(TTuneInLogInterface,
                              PersistentString(&TTuneInLogInterface::fPartnerID, "PartnerID"),
                              PersistentPassword(&TTuneInLogInterface::fPartnerKey, "PartnerKey"),
                              PersistentString(&TTuneInLogInterface::fStationID, "StationID"),
                              PersistentString(&TTuneInLogInterface::fServiceURL, "ServiceURL",
                                               "https://air.radiotime.com"))
public:
    using TBaseLogInterface::TBaseLogInterface;

protected:
    void DoStartLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion,
                    const QString& iUniqueID) override;

    QString fPartnerID;
    QString fPartnerKey;
    QString fStationID;
    // Scheme, host and port of the service; the path is always "/Playing.ashx".
    QString fServiceURL;
};
