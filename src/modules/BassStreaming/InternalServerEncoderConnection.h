#pragma once

#include "modules/BassStreaming/BaseBassEncEncoderConnection.h"
#include "modules/BassStreaming/StreamServer.h"

// Serves the compressed signal to listeners from the program's own streaming server, on
// the configured address ("Hostname", empty: every interface) and port.
class TInternalServerEncoderConnection : public TBaseBassEncEncoderConnection,
                                         public virtual IInternalServerEncoderConnection {
    ONDALIS_OBJECT(TInternalServerEncoderConnection, TBaseBassEncEncoderConnection,
                   ClassIDAttribute("Internal Server"),
                   ClassDescriptionAttribute("Integrated Streaming Server"))
public:
    using TBaseBassEncEncoderConnection::TBaseBassEncEncoderConnection;

    static constexpr std::size_t cBufferBytes = 40000;
    static constexpr std::size_t cBurstBytes = 4000;
    // "%s:%d": ":8000" for every interface.
    static QString ServerAddress(const QString& iHost, int iPort);
    // The port it listens on while connected (the configured one, or the one the system
    // chose for port 0), else 0.
    int GetListeningPort();

protected:
    void DoStart() override;
    void DoStop() override;
    void BeforeDestruction() override;

private:
    void StopServer();

    TStreamEncoderPtr fEncoder;
    TStreamServerPtr fServer;
};
