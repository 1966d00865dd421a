#pragma once

#include "Classes/Messaging/SimpleThread.h"

#include <QDateTime>

#include <atomic>
#include <chrono>
#include <memory>

class TBaseDBConnection;

// The playlist cache of a connection: a thread that writes the master playlists of the
// coming hours into files, so that the playout can still load an hour when the database
// cannot be reached, and removes the files of past hours. Hours are whole local hours, so
// a file name never lands on the last millisecond of the hour before.
class TDBPlaylistCache {
public:
    // The thread polls every cPollInterval ms; runs are at least the connection's cache
    // interval apart, counted from the end of the previous one.
    static constexpr std::uint32_t cPollInterval = 10000;

    explicit TDBPlaylistCache(TBaseDBConnection& iConnection);
    // Stops the thread and waits for it.
    ~TDBPlaylistCache();
    TDBPlaylistCache(const TDBPlaylistCache&) = delete;
    TDBPlaylistCache& operator=(const TDBPlaylistCache&) = delete;

    void Start();
    // Lets the thread look at once whether a run is due.
    void Wake();
    // Whether a run has ended since the thread started.
    bool HasRun() const { return fHasRun.load(); }

    // The start of the hour of iTime.
    static QDateTime HourOf(const QDateTime& iTime);
    // "yyyy-mm-dd-hh.kxp".
    static QString FileNameOf(const QDateTime& iHour);
    // The hour that a cache file's name stands for; an invalid date-time for a name of
    // that form whose numbers make no valid hour, and for other names.
    static QDateTime HourOfFileName(const QString& iName, bool& oIsCacheName);

private:
    void Loop();
    void Run();

    TBaseDBConnection& fConnection;
    std::unique_ptr<TSimpleThread> fThread;
    std::atomic<bool> fHasRun{false};
    std::chrono::steady_clock::time_point fLastRunEnd;
};
