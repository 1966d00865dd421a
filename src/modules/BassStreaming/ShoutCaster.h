#pragma once

#include "modules/BassStreaming/StreamEncoder.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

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

    bool operator==(const TCastParameters&) const = default;
};

// The library's handles that one encoder connection made, kept closed for its next attempts.
// The library (2.4) frees a handle only while it is connected, and a handle is closed before
// it is freed, so no closed handle is ever freed: without reuse every attempt would leak one,
// and a station whose server is down for a weekend reconnects thousands of times. What the
// pool holds when it goes is handed to the library's free, which releases it where that is
// mended.
class TShoutHandlePool {
public:
    TShoutHandlePool() = default;
    ~TShoutHandlePool();
    TShoutHandlePool(const TShoutHandlePool&) = delete;
    TShoutHandlePool& operator=(const TShoutHandlePool&) = delete;

    // A kept handle set with iParameters, or a new one; nullptr when out of memory.
    shout* Take(const TCastParameters& iParameters);
    // iHandle is closed and was set with iParameters; it is kept for the next Take.
    void Give(shout* iHandle, const TCastParameters& iParameters);
    // How many handles wait for reuse.
    std::size_t Kept();

private:
    struct TKept {
        shout* Handle;
        TCastParameters Parameters;
    };
    std::mutex fLock;
    std::vector<TKept> fHandles;
};
using TShoutHandlePoolPtr = std::shared_ptr<TShoutHandlePool>;

// One source connection to a Shoutcast or Icecast server. Write sends on the encoder's
// reader thread; SetTitle comes from others: the two are serialised.
class TShoutCaster final : public IStreamOutput {
public:
    // Connects on a handle of iHandles, to which the handle returns with the caster; raises
    // EMessage with the library's error text.
    static std::shared_ptr<TShoutCaster> Open(const TCastParameters& iParameters,
                                              const TShoutHandlePoolPtr& iHandles);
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
    std::weak_ptr<TShoutHandlePool> fHandles;
    TCastParameters fParameters;
    std::atomic<bool> fDead{false};
    QString fLastError;
};
using TShoutCasterPtr = std::shared_ptr<TShoutCaster>;
