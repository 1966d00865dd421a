#pragma once

#include "modules/BassStreaming/BaseShoutcastEncoderConnection.h"

// A source of a Shoutcast server, addressed "host:port" or, with a stream ID,
// "host:port,ID" (whose titles are then sent in UTF-8).
class TShoutcastEncoderConnection : public TBaseShoutcastEncoderConnection,
                                    public virtual IShoutcastEncoderConnection {
    ONDALIS_OBJECT(TShoutcastEncoderConnection, TBaseShoutcastEncoderConnection,
                   ClassIDAttribute("Shoutcast"), ClassDescriptionAttribute("Shoutcast"))
    ONDALIS_PERSISTENT_FIELDS(TShoutcastEncoderConnection,
                              PersistentString(&TShoutcastEncoderConnection::fStreamID, "StreamID", "", 0,
                                               cdEncoderConnectionSettings))
public:
    using TBaseShoutcastEncoderConnection::TBaseShoutcastEncoderConnection;

    TBassStreamingFormats GetAllowedAudioFormats() override;
    QString GetServerAddress() override;
    // The server's XML status page; the password goes as the login of its administrator,
    // never in the address.
    TListenersRequest GetListenersRequest() override;
    int ParseListeners(const QString& iResponse) override;
    QByteArray EncodeText(const QString& iText) override;
    bool TextIsUTF8() override;

protected:
    TCastParameters CastTarget() override;

    QString fStreamID;
};
