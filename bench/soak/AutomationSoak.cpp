// A day of a station's automation on an accelerated clock, as one program: the instance's clock
// is the audio rendered so far, on the driven "NOAUDIO" output that renders pass after pass.
// Each hour's playlist comes from a database on a PostgreSQL server of the program's own: seven
// songs of 5 minutes (a constant level, so that a gap shows as exact zeros) and, between the
// third and the fourth, 25 minutes of a stream item. The stream is served by a small HTTP
// server of the program's own that drops each connection after the 10 minutes of audio it sent
// on it; each hour's item has a path of its own, so that the server tells a reconnection from
// the next item. At hh:55 the next hour is appended from the database, as a station's hourly
// event does, and the connection's playlist cache writes the coming 24 hours to files once a
// minute. In the middle of the run the PostgreSQL server is stopped for one hour of audio time,
// from (H-1):05 to H:05, so that the hourly event of (H-1):55 meets it down; the render stands
// while the server stops and starts, at a time when songs are on the air.
//
// Printed, and checked (the exit status is 1 when a check fails, 2 when it could not run):
// - every item of the hours played is started exactly once in the play log;
// - each drop is logged once: every reconnection as lost and as reconnected, and at most one
//   more loss per item, the one its end may come with;
// - every silence of the stream's audio (exact zeros) comes from a loss the log has: a bridge
//   (stream audio on both sides) from a reconnection, so there are no more bridges than
//   reconnections; a silence from the stream to the song after it from a loss the item ended in;
// - the hour loaded while the server was down came from its cache file, and no other did;
// - the resident memory at the end of each hour; the last hour's within cMemoryBound of the
//   first's.
// Printed besides: each such silence, and those between items of a second or longer; and a
// summary of the hours, the min, median and max of: the resident memory at each hour's end; the
// CPU time of this process (every thread's, the stream server's among them) for each hour of
// audio, against the hour's length in audio as the real-time factor, audio seconds per CPU
// second; and the render's wall time for each hour, likewise. The wall time has a floor of its
// own: the stream's stretch runs paced, and the outage's hour holds the server's stop and start.
//
// The render runs as fast as it can while only songs play. While a stream connection is open,
// and for 10 s of real time after one closed (the player plays what it had received, then waits
// a second to reconnect), it goes at --stream-speed times real time: the stream's download and
// its decoder keep up with that, and what runs on the system's clock runs that much faster in
// audio time. That is the stream item's set length (its timed source counts milliseconds of
// the system's clock), which is therefore 25 minutes divided by the speed; and the second a lost
// connection waits before it is tried again, which the output bridges with as many seconds of
// silence as the speed.
//
//   ondalis_automation_soak [--hours 24] [--stream-speed 60]
#include "BenchMedian.h"
#include "BenchNoAudioOutput.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/IniFileConfiguration.h"
#include "Classes/FakeEngine.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Logging/Logger.h"
#include "Classes/LoopbackSocket.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Factory.h"
#include "Classes/PeakMemory.h"
#include "Classes/PGTestServer.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/SQL/SQLConnection.h"
#include "DB/Access/DBConnectionPro.h"
#include "DB/Actions/DatabasePlaylistAction.h"
#include "DB/Schema/DBSchema.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "Playout/Playback/PlaybackControl.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int cRate = 44100;
constexpr std::int64_t cPass = 4410;
constexpr double cSongSeconds = 300;
constexpr int cSongsPerHour = 7;
constexpr int cSongsBeforeStream = 3;
constexpr double cStreamSeconds = 1500;
constexpr double cDropSeconds = 600;
constexpr double cLevel = 0.25;
// A run of zeros this long is a gap; a tone never holds zero for more than a sample or two.
constexpr std::int64_t cGapFrames = cRate / 100;
// The hourly event: the next hour is appended this long before the hour begins.
constexpr double cLoadAhead = 300;
constexpr double cMemoryBound = 16;

using TClock = std::chrono::steady_clock;

// The CPU seconds of this process so far, every thread's (user and system).
double ProcessCPUSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

struct TSpread {
    double Min = 0, Median = 0, Max = 0;
};

TSpread Spread(std::vector<double> iValues) {
    if (iValues.empty())
        return {};
    std::sort(iValues.begin(), iValues.end());
    return {iValues.front(), SortedMedian(iValues), iValues.back()};
}

class TSoakConfigurationFolder {
protected:
    explicit TSoakConfigurationFolder(const QString& iRoot) : fPath(iRoot + QStringLiteral("/config")) {
        QDir().mkpath(fPath);
    }
    QString fPath;
};

class TSoakConfiguration final : private TSoakConfigurationFolder, public TIniFileConfiguration {
public:
    explicit TSoakConfiguration(const QString& iRoot)
        : TSoakConfigurationFolder(iRoot), TIniFileConfiguration(fPath, iRoot + QStringLiteral("/soak.key")) {
    }
};

// The PostgreSQL connection as the playout runs it: it caches the coming hours.
class TSoakPG : public TDBConnectionProPG {
    ONDALIS_OBJECT(TSoakPG, TDBConnectionProPG)
public:
    using TBaseDatabase::SetConnectInterval;
    using TDBConnectionProPG::TDBConnectionProPG;

protected:
    bool PlaylistCacheRunModeAllowed() override { return true; }
};

// A live stream: every connection gets the same 10 minutes of MP3, and then the server closes
// it. Each hour's stream item has a path of its own ("/live/07"), so that the server tells a
// reconnection (a further connection to the same path) from the next item's first one.
class TDroppingStreamServer {
public:
    struct TPath {
        int Connections = 0;
        int Drops = 0; // connections the server closed after the whole 10 minutes
    };

    explicit TDroppingStreamServer(QByteArray iMp3) : fMp3(std::move(iMp3)) {
        fSocket = ListenOnLoopback(fPort, 8);
        fAcceptor = std::thread([this] { Accept(); });
    }
    ~TDroppingStreamServer() {
        shutdown(fSocket, SHUT_RDWR);
        close(fSocket);
        fAcceptor.join();
        {
            std::lock_guard lock(fLock);
            for (const int client : fClients)
                shutdown(client, SHUT_RDWR);
        }
        for (std::thread& connection : fConnections)
            connection.join();
    }
    bool Listening() const { return fSocket >= 0; }
    QString Url(int iHour) const {
        return QStringLiteral("http://127.0.0.1:%1/live/%2").arg(fPort).arg(iHour, 2, 10, QLatin1Char('0'));
    }
    std::map<QByteArray, TPath> Paths() {
        std::lock_guard lock(fLock);
        return fPaths;
    }
    // A connection is open, or one closed less than iWithin ago: the player may still play what
    // it had received, and reconnects a second after it has played it.
    bool Live(std::chrono::milliseconds iWithin) {
        std::lock_guard lock(fLock);
        return !fClients.empty() || TClock::now() - fLastClose < iWithin;
    }
    int Drops() {
        int drops = 0;
        for (const auto& [path, counts] : Paths())
            drops += counts.Drops;
        return drops;
    }

private:
    void Accept() {
        while (true) {
            const int client = accept(fSocket, nullptr, nullptr);
            if (client < 0)
                return;
            std::lock_guard lock(fLock);
            fClients.push_back(client);
            fConnections.emplace_back([this, client] { Serve(client); });
        }
    }
    void Serve(int iClient) {
        const QByteArray request = ReadRequestHead(iClient);
        // "GET /live/07 HTTP/1.1"
        const QByteArray path = request.split(' ').value(1);
        {
            std::lock_guard lock(fLock);
            ++fPaths[path].Connections;
        }
        const QByteArray head = "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n";
        bool whole = send(iClient, head.constData(), size_t(head.size()), MSG_NOSIGNAL) == head.size();
        for (qsizetype sent = 0; whole && sent < fMp3.size();) {
            const ssize_t n =
                send(iClient, fMp3.constData() + sent, size_t(fMp3.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                whole = false;
            else
                sent += n;
        }
        std::lock_guard lock(fLock);
        if (whole)
            ++fPaths[path].Drops;
        std::erase(fClients, iClient);
        close(iClient);
        fLastClose = TClock::now();
    }

    QByteArray fMp3;
    int fSocket = -1;
    int fPort = 0;
    std::thread fAcceptor;
    std::mutex fLock;
    std::vector<int> fClients;
    std::vector<std::thread> fConnections;
    std::map<QByteArray, TPath> fPaths;
    TClock::time_point fLastClose;
};

bool WriteLevelWav(const QString& iPath, double iSeconds) {
    QFile file(iPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto frames = std::uint64_t(iSeconds * cRate);
    file.write(TWavHeader::Build(false, 2, cRate, frames * 4));
    const auto sample = qint16(std::lround(cLevel * 32768));
    QByteArray second(cRate * 4, Qt::Uninitialized);
    for (qsizetype i = 0; i < second.size() / 2; ++i)
        std::memcpy(second.data() + i * 2, &sample, 2);
    for (std::uint64_t done = 0; done < frames; done += cRate)
        file.write(second.constData(), qsizetype(std::min<std::uint64_t>(cRate, frames - done) * 4));
    return file.error() == QFileDevice::NoError;
}

// The stream's audio: a tone at 0.5 of full scale, 128 kbit/s constant bit rate.
QByteArray MakeStreamMp3(const QString& iFolder) {
    const QString path = iFolder + QStringLiteral("/live.mp3");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                  QStringLiteral("sine=f=1000:r=%1:d=%2,volume=0.5").arg(cRate).arg(cDropSeconds), "-ac", "2",
                  "-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0", "-id3v2_version", "0", path});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "hh:mm:ss.zzz" of the run's audio from its start.
QByteArray AudioTime(std::int64_t iFrame) {
    const std::int64_t ms = iFrame * 1000 / cRate;
    return QStringLiteral("%1:%2")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(QTime(0, 0).addMSecs(int(ms % 3600000)).toString(QStringLiteral("mm:ss.zzz")))
        .toUtf8();
}

QString HourTitle(int iHour, const QString& iWhat) {
    return QStringLiteral("Hour %1 %2").arg(iHour, 2, 10, QLatin1Char('0')).arg(iWhat);
}

struct TLogSeen {
    std::mutex Lock;
    std::map<QString, int> Starts;
    std::vector<QString> Lines;
    // By the stream's path ("/live/07").
    std::map<QString, int> Lost, Reconnected;
};

// What the output sounded like: gaps (runs of exact zeros) and what sounded on each side.
class TOutputWatch {
public:
    enum class TKind { None, Song, Stream };
    struct TGap {
        std::int64_t Start, Frames;
        TKind Before, After;
    };

    void Take(const std::vector<float>& iPass, std::int64_t iFirstFrame) {
        for (std::size_t i = 0; i + 1 < iPass.size(); i += 2) {
            const float left = iPass[i], right = iPass[i + 1];
            const std::int64_t frame = iFirstFrame + std::int64_t(i / 2);
            if (left == 0 && right == 0) {
                if (fZeros++ == 0)
                    fZeroStart = frame;
                continue;
            }
            const TKind kind = std::abs(left - cLevel) < 0.002 && std::abs(right - cLevel) < 0.002
                                   ? TKind::Song
                                   : TKind::Stream;
            if (fZeros >= cGapFrames)
                Gaps.push_back({fZeroStart, fZeros, fLast, kind});
            fZeros = 0;
            fLast = kind;
        }
    }
    std::vector<TGap> Gaps;

private:
    std::int64_t fZeros = 0;
    std::int64_t fZeroStart = 0;
    TKind fLast = TKind::None;
};

int Run(int iHours, double iStreamSpeed) {
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    TPGTestServer& server = TPGTestServer::Shared();
    if (!server.SkipReason().isEmpty()) {
        std::fprintf(stderr, "PostgreSQL: %s\n", server.SkipReason().toUtf8().constData());
        return 2;
    }
    const QString song = root.filePath(QStringLiteral("song.wav"));
    const QByteArray mp3 = MakeStreamMp3(root.path());
    if (!WriteLevelWav(song, cSongSeconds) || mp3.isEmpty()) {
        std::fprintf(stderr, "could not make the audio files (ffmpeg)\n");
        return 2;
    }
    TDroppingStreamServer stream(mp3);
    if (!stream.Listening())
        return 2;

    const auto instance = CreateInstanceData<TInstanceData>(std::make_shared<TSoakConfiguration>(root.path()),
                                                            root.path() + QStringLiteral("/station"));
    std::atomic<std::int64_t> rendered{0};
    const TDateTime start = EncodeDateTime(QDate(2026, 3, 2), QTime(0, 0));
    instance->SetClock([&] { return start + SecondsToDays(double(rendered.load()) / cRate); });
    IFactory& factory = instance->GetFactory();
    factory.RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPlaylistItem>(TStreamPlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TDatabaseAppendPlaylistAction::ClassType().CreateAdapter(), 0);

    // The hours, written to the database before the run: one beyond the last, which the last
    // hourly event loads.
    const QString database = server.CreateDatabase(QStringLiteral("automation_soak"));
    const QString databaseID =
        SetupDatabase(CreateSQLConnection(server.ConnectionString(database)), TDBDialect::ddProPG);
    auto connection = CreateObject<TSoakPG>(instance);
    connection->SetHost(QStringLiteral("127.0.0.1:%1").arg(server.Port()));
    connection->SetDatabase(database);
    connection->SetUser(QStringLiteral("ondalis"));
    connection->SetDatabaseID(databaseID);
    // No cache run before the hours are in the database: it would write them empty.
    connection->SetPlaylistCacheHours(0);
    connection->SetPlaylistCacheInterval(1);
    connection->SetConnectInterval(500);
    instance->GetDatabases()->Add(connection);
    connection->SetActiveSync();
    if (connection->GetState() != TDatabaseState::dsConnected) {
        std::fprintf(stderr, "the connection to PostgreSQL did not come up\n");
        return 2;
    }
    for (int h = 0; h <= iHours; ++h) {
        const auto playlist = CreateObject<TPlaylist>(instance);
        for (int s = 0; s < cSongsPerHour; ++s) {
            if (s == cSongsBeforeStream) {
                auto item = CreateObject<TStreamPlaylistItem>(instance);
                item->SetTitle(HourTitle(h, QStringLiteral("stream")));
                item->SetURL(stream.Url(h));
                item->SetTimeout(0);
                item->SetDuration(cStreamSeconds / iStreamSpeed);
                playlist->Add(std::static_pointer_cast<IPlaylistItem>(item));
            }
            auto item = CreateObject<TFilePlaylistItem>(instance);
            item->SetTitle(HourTitle(h, QStringLiteral("song %1").arg(s + 1)));
            item->SetFilename(song);
            item->SetDuration(cSongSeconds);
            playlist->Add(std::static_pointer_cast<IPlaylistItem>(item));
        }
        connection->SavePlaylist(EncodeDateTime(QDate(2026, 3, 2).addDays(h / 24), QTime(h % 24, 0)), 0,
                                 playlist);
    }
    connection->SetPlaylistCacheHours(24);
    const QString cacheFolder = root.path() + QStringLiteral("/station/PlaylistCache/") + databaseID + "/1/";
    // The first cache run, as a station's playout has it before its first hour.
    if (!WaitUntil([&] { return QFile::exists(cacheFolder + QStringLiteral("2026-03-02-23.kxp")); },
                   std::chrono::seconds(60))) {
        std::fprintf(stderr, "the playlist cache was not written\n");
        return 1;
    }

    int failures = 0;
    std::vector<double> memory;
    // Each hour's CPU seconds of this process and wall seconds of the render.
    std::vector<double> hourCPU, hourWall;
    std::vector<TOutputWatch::TGap> gaps;
    TLogSeen seen;
    int outageHour = -1;
    {
        TBenchNoAudioOutput audio(instance);
        auto control = CreateObject<TPlaybackControl>(instance, 0);
        const auto engine = std::make_shared<TFakeEngineOf<TPlaybackControl>>();
        engine->fControls.push_back(control);
        {
            auto lock = instance->LockClients();
            instance->GetClients()->AddStrong(engine);
        }
        TDefaultMessageQueue observer(instance, QStringLiteral("TSoakLogObserver"));
        static const QRegularExpression lost(
            QStringLiteral("^Stream connection to http://[^/]+(/live/\\d+) lost$"));
        static const QRegularExpression reconnected(
            QStringLiteral("^Reconnected to http://[^/]+(/live/\\d+) after \\d+ milliseconds$"));
        observer.SetOnMessage([&](const IBaseMessagePtr& iMessage) {
            const QString& type = iMessage->GetMessageType();
            if (type == QLatin1String("ITEM_START")) {
                const auto item = iMessage->GetData(0).value<IPlaylistItemPtr>();
                std::lock_guard lock(seen.Lock);
                ++seen.Starts[item ? item->GetTitle() : QStringLiteral("?")];
            } else if (type == QLatin1String("LOGGER_SYSTEMLOG")) {
                const QString text = iMessage->GetData(1).toString();
                std::lock_guard lock(seen.Lock);
                if (const QRegularExpressionMatch match = lost.match(text); match.hasMatch())
                    ++seen.Lost[match.captured(1)];
                else if (const QRegularExpressionMatch again = reconnected.match(text); again.hasMatch())
                    ++seen.Reconnected[again.captured(1)];
                seen.Lines.push_back(text);
            }
        });
        observer.BeginObserve(instance->GetLogger());

        const auto load = [&](bool iNext) {
            const auto action = std::dynamic_pointer_cast<IDatabasePlaylistAction>(
                factory.CreateObjectByClassID<IAction>(QStringLiteral("DatabaseAppendPlaylist")));
            action->SetDatabaseID(connection->GetUniqueID());
            if (iNext)
                action->SetPlaylistOptions(TPlaylistActionOptions{TPlaylistActionOption::paoNextPlaylist});
            try {
                action->Execute(0, 0);
            } catch (const std::exception& error) {
                std::printf("hourly event failed: %s\n", ExceptionMessage(error).toUtf8().constData());
                ++failures;
            }
        };
        load(false);
        control->SetAutomation(true);
        control->AutomationPlay();

        // To the start of the hour after the last, or half an hour beyond its clock time.
        const std::int64_t total = std::int64_t(iHours) * 3600 * cRate + 1800LL * cRate;
        const QString after = HourTitle(iHours, QStringLiteral("song 1"));
        const auto afterStarted = [&] {
            std::lock_guard lock(seen.Lock);
            return seen.Starts.count(after) > 0;
        };
        // From (H-1):05 to H:05: the render stands while the server stops and starts, which only
        // songs may see (a stream's download runs on meanwhile).
        const std::int64_t outageStart = (std::int64_t(iHours / 2) * 3600 - 3300) * cRate;
        const std::int64_t outageEnd = outageStart + 3600LL * cRate;
        outageHour = iHours / 2;
        bool down = false, outageDone = false;
        int nextLoad = 0;
        std::int64_t nextHourMark = 3600LL * cRate;
        std::vector<float> pass;
        TOutputWatch watch;
        // The pace: real time per audio from the last change of speed on.
        double speed = 0;
        auto paceWall = TClock::now();
        std::int64_t paceFrame = 0;
        const auto wallStart = TClock::now();
        auto hourWallStart = wallStart;
        double hourCPUStart = ProcessCPUSeconds();
        while (rendered.load() < total && !afterStarted()) {
            const std::int64_t frame = rendered.load();
            if (!outageDone && frame >= outageStart) {
                outageDone = true;
                down = server.Stop();
                std::printf("%6.0f s wall, audio %s: PostgreSQL %s\n",
                            std::chrono::duration<double>(TClock::now() - wallStart).count(),
                            AudioTime(frame).constData(), down ? "stopped" : "did not stop");
                if (!down)
                    ++failures;
            } else if (down && frame >= outageEnd) {
                down = false;
                const bool back =
                    server.Start() &&
                    WaitUntil([&] { return connection->GetState() == TDatabaseState::dsConnected; },
                              std::chrono::seconds(120));
                std::printf("%6.0f s wall, audio %s: PostgreSQL %s\n",
                            std::chrono::duration<double>(TClock::now() - wallStart).count(),
                            AudioTime(frame).constData(),
                            back ? "started, connected again" : "did not come back");
                if (!back)
                    ++failures;
            }
            if (frame >= std::int64_t((double(nextLoad + 1) * 3600 - cLoadAhead) * cRate) &&
                nextLoad < iHours) {
                load(true);
                ++nextLoad;
            }
            const double wanted = stream.Live(std::chrono::seconds(10)) ? iStreamSpeed : 0.0;
            if (wanted != speed) {
                speed = wanted;
                paceWall = TClock::now();
                paceFrame = frame;
            }
            if (speed > 0)
                std::this_thread::sleep_until(
                    paceWall + std::chrono::duration_cast<TClock::duration>(
                                   std::chrono::duration<double>(double(frame - paceFrame) / cRate / speed)));
            pass.clear();
            audio.Mixer().Render(std::size_t(cPass), &pass);
            watch.Take(pass, frame);
            rendered += cPass;
            // What the pass caused is handled before the next, as on a real clock it would be
            // long before the next hundred milliseconds.
            WaitForDelivery(instance);
            if (rendered.load() >= nextHourMark && int(memory.size()) < iHours) {
                const auto now = TClock::now();
                const double cpu = ProcessCPUSeconds();
                hourWall.push_back(std::chrono::duration<double>(now - hourWallStart).count());
                hourCPU.push_back(cpu - hourCPUStart);
                hourWallStart = now;
                hourCPUStart = cpu;
                memory.push_back(ResidentMiB());
                std::printf("%6.0f s wall, audio hour %2zu done: %.1f MiB resident, %d drops, %zu gaps\n",
                            std::chrono::duration<double>(TClock::now() - wallStart).count(), memory.size(),
                            memory.back(), stream.Drops(), watch.Gaps.size());
                std::fflush(stdout);
                nextHourMark += 3600LL * cRate;
            }
        }
        std::printf("rendered %.2f h of audio in %.0f s\n", double(rendered.load()) / cRate / 3600,
                    std::chrono::duration<double>(TClock::now() - wallStart).count());
        gaps = watch.Gaps;

        control->SetAutomation(false);
        control->AutomationStop();
        WaitForDelivery(instance);
        if (const auto logger = std::dynamic_pointer_cast<TLogger>(instance->GetLogger()))
            logger->Flush();
        WaitForDelivery(instance);
        observer.EndObserve(instance->GetLogger());
        {
            auto lock = instance->LockClients();
            instance->GetClients()->Remove(engine);
        }
        engine->fControls.clear();
        std::weak_ptr<TPlaybackControl> gone = control;
        control.reset();
        WaitUntil([&] { return gone.expired() && WaitForDelivery(instance); });
    }

    // The play log: every item of the hours played once; of the hour after them, none twice.
    int missing = 0, twice = 0;
    {
        std::lock_guard lock(seen.Lock);
        for (int h = 0; h <= iHours; ++h) {
            QStringList titles{HourTitle(h, QStringLiteral("stream"))};
            for (int s = 0; s < cSongsPerHour; ++s)
                titles << HourTitle(h, QStringLiteral("song %1").arg(s + 1));
            for (const QString& title : titles) {
                const int starts = seen.Starts.count(title) ? seen.Starts.at(title) : 0;
                if (starts > 1 || (h < iHours && starts == 0))
                    std::printf("  %s: started %d times\n", title.toUtf8().constData(), starts);
                twice += starts > 1 ? 1 : 0;
                missing += h < iHours && starts == 0 ? 1 : 0;
            }
        }
    }
    std::printf("play log: %d items of %d hours, %d not started, %d started more than once\n",
                iHours * (cSongsPerHour + 1), iHours, missing, twice);
    failures += missing + twice;

    // The silences: inside the stream's audio (a bridge), from the stream's audio to the song
    // after it (a loss the item ended in), and between items.
    int bridges = 0, endings = 0, between = 0;
    double longestBridge = 0, shortestBridge = 1e9, longestBetween = 0;
    for (const TOutputWatch::TGap& gap : gaps) {
        const double seconds = double(gap.Frames) / cRate;
        const bool fromStream = gap.Before == TOutputWatch::TKind::Stream;
        if (fromStream && gap.After == TOutputWatch::TKind::Stream) {
            ++bridges;
            std::printf("  silence in the stream at %s for %.2f s\n", AudioTime(gap.Start).constData(),
                        seconds);
            longestBridge = std::max(longestBridge, seconds);
            shortestBridge = std::min(shortestBridge, seconds);
        } else if (fromStream && seconds >= 1) {
            ++endings;
            std::printf("  silence at the end of a stream item at %s for %.2f s\n",
                        AudioTime(gap.Start).constData(), seconds);
        } else {
            ++between;
            if (seconds >= 1)
                std::printf("  silence between items at %s for %.2f s\n", AudioTime(gap.Start).constData(),
                            seconds);
            longestBetween = std::max(longestBetween, seconds);
        }
    }
    // Each drop logged once: a drop the player reconnected after is logged as lost and as
    // reconnected; the last one of an item may come as the item ends, unnoticed or logged lost.
    int connections = 0, drops = 0, reconnects = 0, lostLines = 0, reconnectedLines = 0, wrong = 0;
    {
        std::lock_guard lock(seen.Lock);
        for (const auto& [path, counts] : stream.Paths()) {
            const QString name = QString::fromLatin1(path);
            const int lostHere = seen.Lost.count(name) ? seen.Lost.at(name) : 0;
            const int reconnectedHere = seen.Reconnected.count(name) ? seen.Reconnected.at(name) : 0;
            const int again = counts.Connections - 1;
            connections += counts.Connections;
            drops += counts.Drops;
            reconnects += again;
            lostLines += lostHere;
            reconnectedLines += reconnectedHere;
            if (reconnectedHere != again || lostHere < again || lostHere > again + 1 ||
                lostHere > counts.Drops) {
                std::printf("  %s: %d connections, %d drops; logged %d lost, %d reconnected\n",
                            path.constData(), counts.Connections, counts.Drops, lostHere, reconnectedHere);
                ++wrong;
            }
        }
    }
    std::printf("stream: %d items, %d connections, %d dropped by the server, %d reconnections; "
                "logged: %d lost, %d reconnected\n",
                int(stream.Paths().size()), connections, drops, reconnects, lostLines, reconnectedLines);
    std::printf("silence: %d bridges inside the stream's audio (%.2f to %.2f s), %d at the end of a stream "
                "item, %d between items (the longest %.3f s)\n",
                bridges, bridges ? shortestBridge : 0.0, longestBridge, endings, between, longestBetween);
    if (wrong > 0) {
        std::printf("FAIL: the drops of %d items were not logged once each\n", wrong);
        ++failures;
    }
    // Every silence of the stream comes from a loss the log has: a bridge from one it
    // reconnected after. A loss before the item went on air leaves no silence on the air.
    if (bridges > reconnects || bridges + endings > lostLines) {
        std::printf("FAIL: more silences in the stream than losses\n");
        ++failures;
    }

    // The outage: the hour loaded meanwhile from its cache file, and no other.
    std::vector<QString> fromCache;
    {
        std::lock_guard lock(seen.Lock);
        for (const QString& line : seen.Lines)
            if (line.startsWith(QStringLiteral("Using playlist cache file ")))
                fromCache.push_back(line.mid(line.lastIndexOf(QLatin1Char('/')) + 1));
    }
    const QString expected = QStringLiteral("2026-03-02-%1.kxp").arg(outageHour, 2, 10, QLatin1Char('0'));
    std::printf("hours from the playlist cache:");
    for (const QString& name : fromCache)
        std::printf(" %s", name.toUtf8().constData());
    std::printf(" (the outage's hour: %s)\n", expected.toUtf8().constData());
    if (fromCache != std::vector<QString>{expected}) {
        std::printf("FAIL: the outage's hour did not come from the cache alone\n");
        ++failures;
    }

    // Memory: flat from the first hour to the last.
    if (!memory.empty()) {
        const double growth = memory.back() - memory.front();
        std::printf("resident memory: hour 1 %.1f MiB, hour %zu %.1f MiB, peak %.1f MiB, growth %.1f MiB "
                    "(bound %.0f MiB)\n",
                    memory.front(), memory.size(), memory.back(),
                    *std::max_element(memory.begin(), memory.end()), growth, cMemoryBound);
        if (growth > cMemoryBound) {
            std::printf("FAIL: memory grew\n");
            ++failures;
        }
    }

    // The hours side by side: one slow or swollen hour shows against the others.
    if (!memory.empty()) {
        const TSpread resident = Spread(memory);
        const TSpread cpu = Spread(hourCPU);
        const TSpread wall = Spread(hourWall);
        constexpr double cHour = 3600;
        std::printf("per hour of audio (%zu hours), min / median / max:\n", memory.size());
        std::printf("  resident memory at its end: %.1f / %.1f / %.1f MiB\n", resident.Min, resident.Median,
                    resident.Max);
        std::printf("  process CPU time: %.2f / %.2f / %.2f s for %.0f s of audio; real-time factor (audio s "
                    "per CPU s) %.0f / %.0f / %.0f\n",
                    cpu.Min, cpu.Median, cpu.Max, cHour, cHour / cpu.Max, cHour / cpu.Median,
                    cHour / cpu.Min);
        std::printf("  render wall time: %.1f / %.1f / %.1f s for %.0f s of audio; audio s per wall s %.0f / "
                    "%.0f / %.0f\n",
                    wall.Min, wall.Median, wall.Max, cHour, cHour / wall.Max, cHour / wall.Median,
                    cHour / wall.Min);
    }

    instance->GetDatabases()->Remove(connection);
    connection->SetActive(false);
    connection.reset();
    instance->Finalize();
    if (failures > 0) {
        // What the system log said, for the cause: the first lines, where a fault begins.
        std::lock_guard lock(seen.Lock);
        for (std::size_t i = 0; i < std::min<std::size_t>(seen.Lines.size(), 300); ++i)
            std::fprintf(stderr, "log: %s\n", seen.Lines[i].toUtf8().constData());
    }
    std::printf(failures == 0 ? "PASS\n" : "FAIL: %d\n", failures);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int hours = 24;
    double streamSpeed = 60;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--hours"))
            hours = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--stream-speed"))
            streamSpeed = arguments[i + 1].toDouble();
    }
    if (hours < 2 || streamSpeed <= 0) {
        std::fprintf(stderr, "usage: %s [--hours N (2 or more)] [--stream-speed X]\n", argv[0]);
        return 2;
    }
    return Run(hours, streamSpeed);
}
