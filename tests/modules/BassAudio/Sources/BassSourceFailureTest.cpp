/*
 * Gives sources input that is missing, damaged, cut off or never arrives, and checks both what the
 * caller sees and what the system log says. Input that cannot be opened fails the build with an
 * EBassAudio and adds an "Error opening" line; input that breaks off during playback ends the
 * source with the ordinary EOF event. Mp3 encodes a test tone from which the damaged files are
 * cut, TBrokenDownload plays a download that stops midway, and TTestHttpServer answers, or stays
 * silent, from a thread of its own.
 */
#include "modules/BassAudio/Sources/BassCueableSource.h"

#include "Classes/LoopbackSocket.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "modules/BassAudio/TestSources.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace {

using TLines = std::vector<QString>;

// A loopback HTTP server of the test's own. Silent: it takes connections and never
// answers. Otherwise it answers with the body as an endless audio stream, then drops the
// connection.
class TTestHttpServer {
public:
    explicit TTestHttpServer(QByteArray iBody, bool iSilent = false)
        : fBody(std::move(iBody)), fSilent(iSilent) {
        // The socket listens and fPort is filled in before the thread starts, so a client can
        // connect as soon as the constructor returns, even if accept has not been reached yet.
        fSocket = ListenOnLoopback(fPort, 4);
        fThread = std::thread([this] { Serve(); });
    }
    ~TTestHttpServer() {
        // Shutting the socket down wakes the blocked accept, whose error ends Serve. The join has
        // to come before the loop over fHeld, because Serve adds to that list without a lock.
        shutdown(fSocket, SHUT_RDWR);
        close(fSocket);
        fThread.join();
        for (int client : fHeld)
            close(client);
    }
    // iUserInfo carries its own trailing "@", as in "dj:secret@". arg applies to the last literal
    // only, so a percent sign in the user info is not taken for a placeholder.
    QString Url(const QString& iUserInfo = QString()) const {
        return QStringLiteral("http://") + iUserInfo + QStringLiteral("127.0.0.1:%1/stream").arg(fPort);
    }

private:
    void Serve() {
        for (;;) {
            const int client = accept(fSocket, nullptr, nullptr);
            if (client < 0)
                return;
            if (fSilent) {
                // The connection is kept open on purpose: closing it would tell the client at once
                // that nothing will come, and its time-out would not be tested.
                fHeld.push_back(client);
                continue;
            }
            // Without a Content-Length the body ends only when the connection closes, so the
            // client cannot know the stream's length beforehand.
            QByteArray response = "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n" + fBody;
            // write may take only part of the data, so the loop goes on from what was sent. An
            // error leaves just this loop, and the server goes on to the next client.
            for (qsizetype sent = 0; sent < response.size();) {
                const ssize_t n = write(client, response.constData() + sent, size_t(response.size() - sent));
                if (n <= 0)
                    break;
                sent += n;
            }
            close(client);
        }
    }
    QByteArray fBody;
    bool fSilent;
    int fSocket = -1;
    int fPort = 0;
    std::thread fThread;
    std::vector<int> fHeld;
};

// File data whose download broke off: its size is known, the bytes after iBreak never come.
class TBrokenDownload final : public IFileData {
public:
    TBrokenDownload(QByteArray iData, qsizetype iBreak) : fData(std::move(iData)), fBreak(iBreak) {}
    std::int64_t GetSize() override { return fData.size(); }
    std::int64_t GetDownloadPosition() override { return fBreak; }
    void WaitForPosition(std::int64_t iPosition) override {
        // Waiting for exactly fBreak still succeeds; one byte more throws.
        if (iPosition > fBreak)
            throw Exception(QStringLiteral("Connection reset by peer"));
    }
    int Read(std::int64_t iOffset, void* iBuffer, int iCount) override {
        // Gives what lies before the break and never a negative count: with fBreak 1000, 400 bytes
        // asked at 900 give 100, and at 1200 they give 0.
        const qsizetype count = std::max<qsizetype>(0, std::min<qsizetype>(iCount, fBreak - iOffset));
        std::memcpy(iBuffer, fData.constData() + iOffset, size_t(count));
        return int(count);
    }
    // Both answers say that the download is over, so the break shows only in WaitForPosition and
    // in short reads.
    bool IsIncomplete() override { return false; }
    bool WaitForCompletion(std::chrono::milliseconds) override { return true; }

private:
    QByteArray fData;
    qsizetype fBreak;
};

class BassSourceFailureTest : public PlayingSourceFixture {
protected:
    QString Path(const char* iName) const { return fDir.filePath(QLatin1String(iName)); }
    // Three seconds of stereo MP3 at 128 kbit/s with its frame count in the header.
    QByteArray Mp3() {
        // A function that returns a value cannot use ASSERT, so a failed encoding is recorded here
        // and the callers stop on an empty result.
        const QString wav = Path("tone.wav");
        const QString mp3 = Path("tone.mp3");
        WriteFile(wav, WavBytes(TestSignal(3 * 44100, 2, 44100), 2, 44100));
        EXPECT_TRUE(Encode(wav, mp3,
                           {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                            QStringLiteral("128k")}));
        QFile file(mp3);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // The failure of building a source on iInput, and the error lines of the system log.
    QString BuildError(const TSourceInput& iInput) {
        try {
            NewSource(NewItem(), iInput);
        } catch (const EBassAudio& error) {
            // Only EBassAudio is turned into text; another exception type escapes and fails the
            // test. A build that succeeds returns "(built)", which matches none of the expected
            // messages.
            return error.Message();
        }
        return QStringLiteral("(built)");
    }
    TLines OpeningErrors() {
        Settle();
        // Collects the lines of the whole test so far, so a caller that opens several inputs has
        // to compare with an earlier count.
        TLines lines;
        for (const QString& line : SystemLog())
            if (line.startsWith(QStringLiteral("Error opening")))
                lines.push_back(line);
        return lines;
    }
    // Plays the source until it has ended (at most iSeconds of audio).
    void PlayOut(const std::shared_ptr<TInspectedMixSource>& iSource, int iSeconds) {
        iSource->Start();
        // 11025 frames are a quarter of a second at 44.1 kHz, hence four steps per second. The
        // limit can be reached with the source still playing, so the tests check GetIsPlaying
        // afterwards.
        for (int i = 0; i < 4 * iSeconds && iSource->GetIsPlaying(); ++i)
            Render(11025);
    }
    QTemporaryDir fDir;
};

TEST_F(BassSourceFailureTest, FilesThatCannotBePlayedFailTheBuildWithTheLibrarysTextAndALogLine) {
    const QByteArray mp3 = Mp3();
    ASSERT_FALSE(mp3.isEmpty());
    WriteFile(Path("notes.mp3"), "These are the presenter's notes, not audio.\n");
    // An MP3 frame at 128 kbit/s and 44.1 kHz takes about 418 bytes, so 200 bytes cannot hold a
    // whole one.
    WriteFile(Path("header.mp3"), mp3.left(200));
    QByteArray noise(64 * 1024, '\0');
    // Computed rather than random, so every run tests the same bytes.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + i / 13) & 0xFF);
    WriteFile(Path("noise.mp3"), noise);
    const QString cannotOpen = QStringLiteral("can't open the file (BASS error 2)");
    const QString unsupported = QStringLiteral("unsupported file format (BASS error 41)");
    struct TCase {
        const char* Name;
        QString File;
        QStringList Errors; // what the library may tell of it
    };
    const TCase cases[] = {
        {"missing", Path("missing.mp3"), {cannotOpen}},
        {"text", Path("notes.mp3"), {cannotOpen, unsupported}},
        {"cut inside its first frame", Path("header.mp3"), {cannotOpen, unsupported}},
        {"noise", Path("noise.mp3"), {cannotOpen, unsupported}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::size_t before = OpeningErrors().size();
        const QString error = BuildError({TSourceInput::TKind::skFile, c.File, nullptr});
        EXPECT_TRUE(c.Errors.contains(error)) << error.toStdString();
        const TLines errors = OpeningErrors();
        // Each failed build has to add exactly one line, neither none nor a repeat.
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_TRUE(
            errors.back().startsWith(QStringLiteral("Error opening ") + c.File + QStringLiteral(": ")))
            << errors.back().toStdString();
    }
}

TEST_F(BassSourceFailureTest, DamagedFilesPlayWhatTheyHoldAndEnd) {
    const QByteArray mp3 = Mp3();
    ASSERT_FALSE(mp3.isEmpty());
    // An MP3 cut short reads as a shorter file; one with a stretch of garbage inside resyncs.
    WriteFile(Path("cut.mp3"), mp3.left(mp3.size() / 3));
    QByteArray garbled = mp3;
    // Overwrites the stretch from a third to half of the file; the beginning and the second half
    // stay intact for the decoder to find its way back.
    for (qsizetype i = garbled.size() / 3; i < garbled.size() / 2; ++i)
        garbled[i] = char(i * 31);
    WriteFile(Path("garbled.mp3"), garbled);
    for (const char* file : {"cut.mp3", "garbled.mp3"}) {
        SCOPED_TRACE(file);
        const auto source = NewSource(NewItem(), {TSourceInput::TKind::skFile, Path(file), nullptr});
        // Four seconds are enough for the full three of the original, so a source still playing
        // afterwards did not find its end.
        PlayOut(source, 4);
        EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF});
        EXPECT_FALSE(source->GetIsPlaying());
    }
}

TEST_F(BassSourceFailureTest, ADownloadThatBreaksOffEndsTheSourceWithALogLine) {
    const QByteArray wav = IndexWav(3 * 44100);
    // The bytes stop after about the first of three seconds.
    const auto download = std::make_shared<TBrokenDownload>(wav, wav.size() / 3);
    const auto source =
        NewSource(NewItem(), {TSourceInput::TKind::skFileData, QStringLiteral("song.wav"), download});
    // The duration follows the full size the file claims, not the part that arrives.
    EXPECT_NEAR(source->GetDuration(), 3.0, 0.001);
    PlayOut(source, 4);
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF});
    EXPECT_FALSE(source->GetIsPlaying());
    const TLines log = SystemLog();
    ASSERT_EQ(log.size(), 1u);
    // Where it ends depends on how far ahead the decoder asked for data.
    EXPECT_TRUE(log[0].contains(QStringLiteral("(Song) ended at ")) &&
                log[0].contains(QStringLiteral(" s of 3.0 s: ")))
        << log[0].toStdString();
}

TEST_F(BassSourceFailureTest, AnAddressThatNeverAnswersFailsAfterTheSettingsTimeOut) {
    // Short limits, set before the build that has to run into them, keep the test quick.
    fManager->fNetwork.ConnectTimeoutMs = 300;
    fManager->fNetwork.ReadTimeoutMs = 300;
    TTestHttpServer server({}, true);
    EXPECT_EQ(BuildError({TSourceInput::TKind::skURL, server.Url(QStringLiteral("dj:secret@")), nullptr}),
              QStringLiteral("can't open the file (BASS error 2)"));
    EXPECT_GT(fManager->fNetworkOptionsAsked, 0) << "the time-outs are the audio settings'";
    const TLines errors = OpeningErrors();
    ASSERT_EQ(errors.size(), 1u);
    // The source was given the address with user info, but the log line has to show it without.
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Error opening ") + server.Url() + QStringLiteral(": ")))
        << errors[0].toStdString();
    EXPECT_FALSE(errors[0].contains(QStringLiteral("secret"))) << "no password in the log";
}

TEST_F(BassSourceFailureTest, AStreamThatDropsStallsThenEnds) {
    const QByteArray mp3 = Mp3();
    ASSERT_FALSE(mp3.isEmpty());
    // The server sends the three seconds of MP3 and then closes the connection, which is the drop
    // under test.
    TTestHttpServer server(mp3);
    const auto source = NewSource(NewItem(), {TSourceInput::TKind::skURL, server.Url(), nullptr});
    PlayOut(source, 5);
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF});
    EXPECT_FALSE(source->GetIsPlaying());
    const TLines log = SystemLog();
    const auto stall = std::find_if(log.begin(), log.end(), [](const QString& l) {
        return l.contains(QStringLiteral("(Song)")) &&
               l.endsWith(QStringLiteral(": playback stalled, no audio data"));
    });
    // This check has to come first: stall + 1 below may only be formed when a stall line was
    // found, and only be read when another line follows it.
    ASSERT_NE(stall, log.end());
    ASSERT_NE(stall + 1, log.end());
    EXPECT_TRUE((stall + 1)->contains(QStringLiteral("(Song) ended at ")))
        << (stall + 1)->toStdString() << ": the end tells why";
}

} // namespace
