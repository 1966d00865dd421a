#pragma once

#include "modules/BassStreaming/StreamEncoder.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

struct shout;

// Where and how a stream is cast. Texts are bytes in the encoding the server expects.
struct TCastParameters {
    bool Icy = false; // Shoutcast's source protocol; else Icecast's (HTTP)
    QByteArray Host;
    int Port = 8000;
    QByteArray Mount; // Icecast only, with its leading "/"
    QByteArray User;  // Icecast only; "source" when empty
    QByteArray Password;
    QByteArray MimeType;
    QByteArray Name, URL, Genre, Description, AIM, IRC, ICQ;
    int Bitrate = 0;
    bool Public = true;
};

// One source connection to a Shoutcast or Icecast server. Write sends on the encoder's
// reader thread; SetTitle comes from others: the two are serialised.
class TShoutCaster final : public IStreamOutput {
public:
    // Connects; raises EMessage with the library's error text.
    static std::shared_ptr<TShoutCaster> Open(const TCastParameters& iParameters);
    ~TShoutCaster() override;
    TShoutCaster(const TShoutCaster&) = delete;
    TShoutCaster& operator=(const TShoutCaster&) = delete;

    bool Write(const char* iData, std::size_t iCount) override;
    // iUTF8: the title is UTF-8 and is announced so; else the server reads it in its default
    // 8-bit code page.
    void SetTitle(const QByteArray& iTitle, bool iUTF8);
    bool Alive() const { return !fDead.load(std::memory_order_acquire); }
    QString LastError();

private:
    TShoutCaster() = default;

    std::mutex fLock;
    shout* fShout = nullptr;
    std::atomic<bool> fDead{false};
    QString fLastError;
};
using TShoutCasterPtr = std::shared_ptr<TShoutCaster>;
