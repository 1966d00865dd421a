#include "modules/BassStreaming/AircheckEncoderConnection.h"

#include "Classes/Routines/DateTime.h"
#include "StreamingFixture.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <chrono>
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
