#include "modules/BassStreaming/AircheckEncoderConnection.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Routines/DateTime.h"
#include "StreamingFixture.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTime>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace {

// The instance's time runs with the audio the test renders, from 2026-12-29 10:00:00.
class AircheckConnectionTest : public StreamingFixture {
protected:
    void SetUp() override {
        MakeEncoder();
        fStart = EncodeDateTime(QDate(2026, 12, 29), QTime(10, 0));
        fInstance->SetClock([this] { return fStart + double(fAudioFrames.load()) / cRate / 86400.0; });
    }
    void TearDown() override {
        fConnection.reset();
        if (fInstance)
            fInstance->SetClock({});
        StreamingFixture::TearDown();
    }
    // Renders iSeconds of audio as fast as the recording's encoder program takes it: each
    // pass waits until the feed has room for it, as an output's clock would not, so that a
    // busy machine slows the render instead of dropping samples. While a pass renders, the
    // clock stands at the pass's end: a file that the pass completes is complete at that
    // time, and the next one is named by it, however soon the encoder reports it.
    void RenderSeconds(double iSeconds) {
        const std::uint64_t until = fRenderedFrames + std::uint64_t(iSeconds * cRate);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
        while (fRenderedFrames < until && std::chrono::steady_clock::now() < deadline) {
            if (fConnection && !fConnection->HasRoomFor(double(cPass) / cRate)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            fAudioFrames.store(fRenderedFrames + cPass);
            Render(cPass);
            fRenderedFrames += cPass;
        }
        ASSERT_GE(fRenderedFrames, until) << "the encoder took no more audio for minutes";
    }
    // Waits, without rendering, until iDone: the encoder program may lag far behind the
    // render on a busy machine.
    bool WaitUntil(const std::function<bool()>& iDone) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!iDone() && std::chrono::steady_clock::now() < deadline)
            WaitForDelivery(fInstance);
        return iDone();
    }
    std::shared_ptr<TAircheckEncoderConnection> AddAircheck(std::map<QString, QString> iValues) {
        iValues["Directory"] = fFolder.path();
        fConnection = AddConnection<TAircheckEncoderConnection>(iValues);
        return fConnection;
    }
    QStringList Files() { return QDir(fFolder.path()).entryList(QDir::Files, QDir::Name); }
    double Duration(const QString& iName) {
        QProcess probe;
        probe.start("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1",
                                QDir(fFolder.path()).filePath(iName)});
        probe.waitForFinished(30000);
        return QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toDouble();
    }

    QTemporaryDir fFolder;
    TDateTime fStart = 0;
    std::atomic<std::uint64_t> fAudioFrames{0};
    // The recording whose feed paces the render (the last one added).
    std::shared_ptr<TAircheckEncoderConnection> fConnection;
};

} // namespace

// Split at one minute: a new file starts when the first is a minute long, each named by
// the time it started, and the recording stops with the connection.
TEST_F(AircheckConnectionTest, SplittingAtAMinuteMakesFilesNamedByTheirStarts) {
    TLogWatcher log(fInstance);
    const auto connection = AddAircheck({{"SplitDuration", "1"}});
    connection->SetActive(true);
    ASSERT_EQ(connection->GetState(), TEncoderConnectionState::ecsConnected);
    const QString first = connection->GetCurrentFile();
    EXPECT_TRUE(first.endsWith("/Aircheck-2026-12-29-10-00-00.mp3")) << first.toStdString();
    RenderSeconds(60.5);
    ASSERT_TRUE(WaitUntil([&] { return connection->GetCurrentFile().endsWith("-10-01-00.mp3"); }))
        << connection->GetCurrentFile().toStdString();
    RenderSeconds(20);
    connection->SetActive(false);
    EXPECT_EQ(connection->GetState(), TEncoderConnectionState::ecsDisconnected);
    EXPECT_EQ(Files(), QStringList({"Aircheck-2026-12-29-10-00-00.mp3", "Aircheck-2026-12-29-10-01-00.mp3"}));
    EXPECT_NEAR(Duration("Aircheck-2026-12-29-10-00-00.mp3"), 60.0, 0.2);
    EXPECT_NEAR(Duration("Aircheck-2026-12-29-10-01-00.mp3"), 20.0, 0.6);
    log.SettledLines();
    EXPECT_TRUE(Logged(log, "Encoding into " + fFolder.path() + "/Aircheck-2026-12-29-10-01-00.mp3"));
    EXPECT_FALSE(Logged(log, "Aircheck: Encoder process died"));
}

namespace {

// The samples of a recorded file as 16-bit stereo: a WAV file's own, another decoded by
// ffmpeg, which takes the encoder's delay and padding off by the file's gapless tag.
std::vector<std::int16_t> Samples(const QString& iPath) {
    QByteArray bytes;
    if (iPath.endsWith(".wav")) {
        QFile file(iPath);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        const qsizetype data = bytes.indexOf("data");
        bytes = data < 0 ? QByteArray() : bytes.mid(data + 8);
    } else {
        QProcess decode;
        decode.start("ffmpeg", {"-v", "error", "-i", iPath, "-f", "s16le", "-acodec", "pcm_s16le", "-"});
        decode.waitForFinished(120000);
        bytes = decode.readAllStandardOutput();
    }
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.constData());
    return {samples, samples + bytes.size() / 2};
}

} // namespace

// A recording split into files of a minute on an output that renders without a pause: the
// files, joined, hold every frame the output rendered while it recorded, none missing and
// none twice (each next file takes the feed over between two passes), and each is named by
// the time it starts. So for WAV files exactly, and for MP3 files decoded by their gapless
// tags within a sample of the codec's rounding per file.
TEST_F(AircheckConnectionTest, SplitFilesJoinWithoutAGapOrAnOverlap) {
    struct TCase {
        const char* Format;
        const char* Extension;
        int Tolerance;
    };
    for (const TCase& c : {TCase{"WAV16", "wav", 0}, TCase{"MP3", "mp3", 4}}) {
        SCOPED_TRACE(c.Format);
        for (const QString& name : Files())
            QFile::remove(QDir(fFolder.path()).filePath(name));
        fAudioFrames.store(0);
        fRenderedFrames = 0;
        const auto connection = AddAircheck({{"SplitDuration", "1"}, {"AudioFormat", c.Format}});
        connection->SetActive(true);
        ASSERT_EQ(connection->GetState(), TEncoderConnectionState::ecsConnected);
        RenderSeconds(5 * 60 + 30);
        const std::uint64_t rendered = fRenderedFrames;
        connection->SetActive(false);
        fEncoder->GetConnections()->Remove(connection);

        const QStringList files = Files();
        QStringList expected;
        for (int minute = 0; minute <= 5; ++minute)
            expected << QStringLiteral("Aircheck-2026-12-29-10-%1-00.%2")
                            .arg(minute, 2, 10, QLatin1Char('0'))
                            .arg(c.Extension);
        ASSERT_EQ(files, expected);
        std::vector<std::int16_t> joined;
        for (const QString& name : files) {
            const std::vector<std::int16_t> samples = Samples(QDir(fFolder.path()).filePath(name));
            if (name != files.last()) {
                EXPECT_NEAR(double(samples.size() / 2), 60.0 * cRate, c.Tolerance) << name.toStdString();
            }
            joined.insert(joined.end(), samples.begin(), samples.end());
        }
        // Every frame once: as many as were rendered.
        EXPECT_NEAR(double(joined.size() / 2), double(rendered), c.Tolerance * double(files.size()));
        // And in their order: the tone repeats every 100 frames, across every join too, where
        // a missing or doubled pass (4,410 frames) would shift it.
        if (c.Tolerance == 0) {
            std::size_t breaks = 0;
            for (std::size_t i = 0; i + 200 < joined.size(); ++i)
                if (std::abs(int(joined[i + 200]) - int(joined[i])) > 2)
                    ++breaks;
            EXPECT_EQ(breaks, 0u);
        }
    }
}

// A pattern without seconds names a second recording of the same minute like the first:
// it gets a number instead of overwriting it. A pattern with a folder makes the folder.
TEST_F(AircheckConnectionTest, ARecordingNeverOverwritesAnotherAndFoldersAreMade) {
    const auto connection = AddAircheck({{"FilenameFormat", "%Y-%M/Show-%h-%m"}});
    connection->SetActive(true);
    RenderSeconds(2);
    connection->SetActive(false);
    const QString kept = fFolder.path() + "/2026-12/Show-10-00.mp3";
    const qint64 size = QFileInfo(kept).size();
    EXPECT_GT(size, 0);
    connection->SetActive(true);
    EXPECT_EQ(connection->GetCurrentFile(), fFolder.path() + "/2026-12/Show-10-00 (2).mp3");
    RenderSeconds(1);
    connection->SetActive(false);
    EXPECT_EQ(QFileInfo(kept).size(), size);
    EXPECT_EQ(QDir(fFolder.path() + "/2026-12").entryList(QDir::Files, QDir::Name),
              QStringList({"Show-10-00 (2).mp3", "Show-10-00.mp3"}));
}

// An encoder that ends in its first second is not started again, and the state says that
// nothing records; a folder that cannot be made is an error too.
TEST_F(AircheckConnectionTest, AnEncoderThatDiesAtOnceOrAMissingFolderIsAnError) {
    TLogWatcher log(fInstance);
    const auto dying = AddAircheck({{"AudioFormat", "Custom"}, {"EncoderOptions", "false"}});
    dying->SetActive(true);
    RenderSeconds(0.5);
    EXPECT_TRUE(WaitUntil([&] { return dying->GetState() == TEncoderConnectionState::ecsError; }));
    log.SettledLines();
    EXPECT_TRUE(Logged(log, "Aircheck: Encoder process died")) << LogTexts(log).join('\n').toStdString();
    EXPECT_EQ(Files(), QStringList());

    auto blocked = CreateObject<TAircheckEncoderConnection>(fInstance);
    QFile file(fFolder.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    blocked->SetConfig(Values({{"Directory", fFolder.filePath("plain/sub")}}));
    fEncoder->GetConnections()->Add(blocked);
    blocked->SetActive(true);
    EXPECT_EQ(blocked->GetState(), TEncoderConnectionState::ecsError);
    log.SettledLines();
    EXPECT_TRUE(Logged(log, "Cannot create the folder " + fFolder.filePath("plain/sub")));
}

namespace {

// The amplitude of the iHertz component of the left channel of 16-bit stereo samples, over
// their first iFrames frames (a single-bin Fourier sum).
double Amplitude(const std::vector<std::int16_t>& iStereo, double iHertz, std::size_t iFrames) {
    double re = 0;
    double im = 0;
    for (std::size_t frame = 0; frame < iFrames; ++frame) {
        const double sample = iStereo.at(frame * 2) / 32768.0;
        const double phase = 2 * M_PI * iHertz * double(frame) / 44100.0;
        re += sample * std::cos(phase);
        im += sample * std::sin(phase);
    }
    return 2 * std::hypot(re, im) / double(iFrames);
}

} // namespace

// Player A plays into the stream and no pre-listen device is chosen: its pre-listen falls
// back to the no-audio output, so a tone pre-listened there is not in the encoded stream, while
// what A plays is. Chosen by the operator, the same device carries it.
TEST_F(AircheckConnectionTest, APreListenThatWouldFollowItsPlayerIntoTheStreamIsNotInIt) {
    fInstance->GetPlaybackDevices()->Add(CreateObject<TBassMixerPlaybackDevice>(
        fInstance, fEncoder, int(TEncoderInput::eiPlayer), 0, 2, 1, QStringLiteral("Encoder"),
        QStringLiteral("Encoder"), QStringLiteral("Encoder"), QString()));
    const IAudioDeviceConfigPtr config = fInstance->GetDeviceConfig();
    AddPlayerDeviceNodes(*config, 0, 0);
    config->SetSingleAssignment(TAudioDeviceType::adtPlayback, PlayerDeviceSlot(0, 0), "Encoder");
    ASSERT_EQ(config->GetPlaybackDevice(PlayerDeviceSlot(0, 0))->GetID(), "Encoder");

    // A 1 kHz tone on whatever player A's pre-listen slot gives; recorded for two seconds
    // beside the 441 Hz tone that plays into the stream.
    const auto record = [&](const QString& iName) {
        const auto device = std::dynamic_pointer_cast<IBassMixerPlaybackDevice>(
            config->GetPlaybackDevice(PlayerPFLDeviceSlot(0, 0)));
        EXPECT_NE(device, nullptr);
        // The output plays while its view lives.
        const IBassMixerPtr view = device->GetMixer(0);
        const TMixerStreamPtr mixer = view->GetChannel();
        const TSoundChannelPtr tone = ToneStream(cRate, 2, 1000, 0.5);
        mixer->AddSource(tone, 0);
        const auto connection = AddAircheck({{"AudioFormat", "WAV16"}, {"FilenameFormat", iName}});
        connection->SetActive(true);
        EXPECT_EQ(connection->GetState(), TEncoderConnectionState::ecsConnected);
        RenderSeconds(2);
        connection->SetActive(false);
        fEncoder->GetConnections()->Remove(connection);
        mixer->RemoveSource(tone);
        return Samples(QDir(fFolder.path()).filePath(iName + ".wav"));
    };
    EXPECT_EQ(config->GetPlaybackDevice(PlayerPFLDeviceSlot(0, 0))->GetID(), cNoAudioDeviceID);
    const std::vector<std::int16_t> fallback = record("fallback");
    ASSERT_GE(fallback.size(), std::size_t(2 * cRate));
    EXPECT_NEAR(Amplitude(fallback, 441, cRate), 0.5, 0.05) << "what A plays is in the stream";
    EXPECT_LT(Amplitude(fallback, 1000, cRate), 0.001) << "the pre-listen is not";

    config->SetSingleAssignment(TAudioDeviceType::adtPlayback, PlayerPFLDeviceSlot(0, 0), "Encoder");
    ASSERT_EQ(config->GetPlaybackDevice(PlayerPFLDeviceSlot(0, 0))->GetID(), "Encoder");
    const std::vector<std::int16_t> chosen = record("chosen");
    ASSERT_GE(chosen.size(), std::size_t(2 * cRate));
    EXPECT_NEAR(Amplitude(chosen, 1000, cRate), 0.5, 0.05) << "chosen for pre-listen, the stream carries it";
    // As the modules that made them take them back: the slots' cache holds the devices, the
    // no-audio output's too, until the slots are resolved without them.
    config->DeleteNodesByPrefix(TAudioDeviceType::adtPlayback, PlayerDeviceSlot(0, 0));
    fInstance->GetPlaybackDevices()->DeleteByDeviceClass(QStringLiteral("Encoder"));
    ReleaseObject(fEncoder, fInstance);
    fAudio.reset();
    config->UpdateDevices();
}
