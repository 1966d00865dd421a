#pragma once

#include "modules/BassStreaming/StreamEncoder.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The integrated streaming server: every GET on it is answered with the live stream of one
// encoder (no length, closed by the server), starting with a burst of what was sent last so
// that a player starts at once. An Ogg stream's header pages are kept and go first to every
// listener, who then starts at a page. Listeners wait without a thread each, and one that
// falls behind by more than what is kept of the stream is dropped.
class TStreamServer final : public IStreamOutput {
public:
    // Listens on iHost (empty: every interface) and iPort (0: any free port). iBufferBytes is
    // what is kept of the stream, iBurstBytes what a new listener gets of it at once. Raises
    // EMessage when it cannot listen.
    static std::shared_ptr<TStreamServer> Start(const QString& iHost, int iPort, const QByteArray& iMimeType,
                                                std::size_t iBufferBytes, std::size_t iBurstBytes);
    ~TStreamServer() override;
    TStreamServer(const TStreamServer&) = delete;
    TStreamServer& operator=(const TStreamServer&) = delete;

    bool Write(const char* iData, std::size_t iCount) override;
    // Closes every listener's connection and the server.
    void Stop();
    int GetPort() const;
    // The connections open now, the listeners' among them.
    std::size_t GetConnectionCount() const;

    // The state the listeners share with the server.
    struct TImpl;

private:
    explicit TStreamServer(std::shared_ptr<TImpl> iImpl);
    std::shared_ptr<TImpl> fImpl;
};
using TStreamServerPtr = std::shared_ptr<TStreamServer>;
