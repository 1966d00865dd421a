#pragma once

#include "modules/BassStreaming/BaseShoutcastEncoderConnection.h"

// A source of an Icecast server on a mount point ("host:port/mount").
class TIcecastEncoderConnection : public TBaseShoutcastEncoderConnection,
                                  public virtual IIcecastEncoderConnection {
    ONDALIS_OBJECT(TIcecastEncoderConnection, TBaseShoutcastEncoderConnection, ClassIDAttribute("Icecast"),
                   ClassDescriptionAttribute("Icecast"))
    ONDALIS_PERSISTENT_FIELDS(TIcecastEncoderConnection,
                              PersistentString(&TIcecastEncoderConnection::fMount, "Mount", "", 0,
                                               cdEncoderConnectionSettings))
public:
    using TBaseShoutcastEncoderConnection::TBaseShoutcastEncoderConnection;

    // The mount with its leading "/" ("/" for none).
    QString GetMountPath();
    QString GetServerAddress() override;
    // The server's list of the mount's clients, read with the source login (user "source"
    // unless one is set).
    TListenersRequest GetListenersRequest() override;
    int ParseListeners(const QString& iResponse) override;

protected:
    TCastParameters CastTarget() override;

    QString fMount;
};
