/*
 * Drives an aircheck recorder window through remote commands and settings, then checks the files
 * it writes, the states it reports and the errors it logs. The tests share a fixture that feeds
 * the window a predictable input and a clock that advances with the rendered audio, so the real
 * time of day does not affect a result. A command passes through the remote controller and the
 * window's queue before its effect is checked. Audio moves when a test renders it, and recorded
 * files are read back through ffmpeg. One plain test checks the formatting of the recorded time
 * without a window.
 */
#include "modules/BassAudio/Recording/AircheckRecorderToolWindowForm.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/LogFixtures.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/DateTime.h"
#include "modules/BassAudio/Analysis/SilenceLevelInfo.h"
#include "modules/BassAudio/Devices/BassRecordDevice.h"
#include "modules/BassAudio/NoAudioFixture.h"
#include "modules/BassAudio/Recording/AircheckRecordingFiles.h"
#include "Platform/Sound/Render/PushStream.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

namespace {

constexpr int cRecorderRate = 44100;
// The highest value is 99/128, so the ramp stays below full scale. In 16 bits the steps are
// exactly 256 apart and survive the conversion without rounding.
constexpr int cRampLength = 100;

// The input the recorder hears: a stereo ramp that steps every frame and starts again every
// cRampLength frames, so that where a file ends and the next begins shows in the samples.
class TRampInput final : public TUpdateObject, public virtual IRecordDeviceAccess {
    ONDALIS_OBJECT(TRampInput, TUpdateObject)
public:
    explicit TRampInput(IInstanceDataPtr iInstance)
        : TUpdateObject(iInstance), fLevels(CreateObject<TSilenceLevelInfo>(iInstance, 2)),
          fChannel(TProcStream::Create(cRecorderRate, 2, [this](float* oBuffer, std::size_t iFrames, bool&) {
              // The counter runs on across calls, so the size of a render pass leaves no trace in
              // the ramp: frame 205 holds 5/128 in whichever pass it comes.
              for (std::size_t i = 0; i < iFrames; ++i, ++fFrame)
                  oBuffer[2 * i] = oBuffer[2 * i + 1] = float(fFrame % cRampLength) / 128.0f;
              return iFrames;
          })) {}
    // Hands out one shared channel for every number, so the ramp goes on where it was when the
    // device is acquired again instead of starting over.
    TSoundChannelPtr AcquireRecordDevice(int) override { return fChannel; }
    void ReleaseRecordDevice(int) override {}
    ILevelInfoPtr GetRecordLevelInfo(int) override { return fLevels; }

private:
    const ILevelInfoPtr fLevels;
    std::uint64_t fFrame = 0;
    // Declared last because its callback uses this object and fFrame: the counter is set before
    // the channel exists, and this object lets go of the channel first.
    const TSoundChannelPtr fChannel;
};

// A recorder window whose "Aircheck_Input1" is the ramp, on a driven "NOAUDIO" output; the
// instance's time runs with the rendered audio from 2026-12-29 10:00:00, and commands may
// name files in fFolder only.
class AircheckRecorderToolWindowTest : public ::testing::Test {
protected:
    // An application that exists already is reused. sApplication then stays null, and the teardown
    // deletes nothing.
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance())
            sApplication = new QApplication(sArgc, sArgv);
    }
    static void TearDownTestSuite() {
        delete sApplication;
        sApplication = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(fFolder.isValid());
        ASSERT_TRUE(fOutside.isValid());
        // Has to be in the configuration before the instance is made from it.
        fConfig->Set("Ondalis", "Aircheck", "CommandFolders", fFolder.path());
        fInstance = MakeTestInstance(fConfig);
        fAudio = std::make_unique<TDrivenNoAudio>(fInstance);
        fStart = EncodeDateTime(QDate(2026, 12, 29), QTime(10, 0));
        // The time is counted in days, so 44100 rendered frames move it by 1/86400, one second.
        // The function reads fAudio at each call, which is why TearDown takes the clock away
        // before it destroys the audio.
        fInstance->SetClock(
            [this] { return fStart + double(fAudio->Mixer()->FramesRendered()) / cRecorderRate / 86400.0; });
        fInput = CreateObject<TBassRecordDevice>(fInstance, QString(), "Ramp", "RAMP", "RAMP", false, 1, 2, 0,
                                                 0, CreateObject<TRampInput>(fInstance));
        fInstance->GetRecordDevices()->Add(fInput);
        const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
        devices->AddNode(TAudioDeviceType::adtRecording, "Aircheck_Input1", "RAMP",
                         "Aircheck\\Aircheck Input 1", InterfaceID<IBassRecordDevice>(), false);
        devices->UpdateDevices();
        // The window comes last, when the node for its input already has a device behind it.
        fWindow.reset(CreateInstanceForm<TAircheckRecorderToolWindowForm>(nullptr, fInstance));
        fWindow->SetOnStateChange([this](TAircheckState iState) { fStates.push_back(iState); });
    }
    void TearDown() override {
        // The window goes first, while the input, the clock and the output still exist. Each of
        // those is then detached from the instance before the object behind it is released.
        fWindow.reset();
        fInstance->GetDeviceConfig()->DeleteNodesByPrefix(TAudioDeviceType::adtRecording, "Aircheck_Input");
        fInstance->GetRecordDevices()->Remove(fInput);
        fInput.reset();
        fInstance->SetClock({});
        fAudio.reset();
        // The slots let go of the devices that are gone.
        fInstance->GetDeviceConfig()->UpdateDevices();
        // The window's queue lets go of it through the GUI thread's deferred deletion.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Deferred deletions and queued deliveries can each still hold the instance, so both are
        // worked off in turn until the fixture has the last reference. The deadline keeps a
        // forgotten reference from hanging the run.
        while (fInstance.use_count() > 1 && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            WaitForDelivery(fInstance);
        }
        ReleaseInstance(fInstance);
    }
    // As every remote sends it; the window's queue delivers it.
    void Execute(const QString& iCommand) {
        fInstance->GetRemoteController()->ExecuteCommand(iCommand);
        // Delivery and GUI events are both worked through before returning, so a test can check
        // the window on its next line. A failed assertion here ends this helper only, not the
        // calling test.
        ASSERT_TRUE(WaitForDelivery(fInstance));
        QCoreApplication::processEvents();
    }
    void RenderSeconds(double iSeconds) { fAudio->Render(std::size_t(iSeconds * cRecorderRate)); }
    // Polls every 5 ms for up to 30 seconds and asks once more at the end. iDone therefore runs at
    // least twice, and any side effect it has must bear repeating.
    static bool WaitUntil(const std::function<bool()>& iDone) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!iDone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return iDone();
    }
    // Collects the errors of the whole test so far, not just the new ones, so a test that provokes
    // several has to look at the last.
    QStringList Errors() {
        EXPECT_TRUE(SyncLogger(fInstance->GetLogger()));
        const ILogEntryListPtr entries = fInstance->GetLogger()->GetEntries();
        QStringList errors;
        for (int i = 0; i < entries->GetCount(); ++i)
            if (entries->GetItem(i)->GetCategory() == TLogCategory::lcError)
                errors << entries->GetItem(i)->GetMessage();
        return errors;
    }
    // The samples of a file as ffmpeg decodes it: 16-bit stereo at 44100 Hz, left channel.
    static std::vector<qint16> Decode(const QString& iFile) {
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-v", "error", "-i", iFile, "-f", "s16le", "-ac", "2", "-ar", "44100", "-"});
        EXPECT_TRUE(ffmpeg.waitForFinished(120000));
        EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
        const QByteArray data = ffmpeg.readAllStandardOutput();
        // Two channels of two bytes make four bytes a frame, so 176400 bytes give 44100 samples,
        // and the left sample comes first in each frame. The direct copy relies on a little-endian
        // host, like the s16le data.
        std::vector<qint16> left(std::size_t(data.size()) / 4);
        for (std::size_t i = 0; i < left.size(); ++i)
            std::memcpy(&left[i], data.constData() + 4 * i, 2);
        return left;
    }
    // The ramp position of a decoded sample.
    static int Step(qint16 iSample) { return int(std::lround(double(iSample) / 32768.0 * 128.0)); }

    // QApplication keeps using the argument count and array for as long as it lives, so both have
    // static storage.
    static inline int sArgc = 1;
    static inline char sName[] = "test";
    static inline char* sArgv[] = {sName, nullptr};
    static inline QApplication* sApplication = nullptr;
    QTemporaryDir fFolder;
    QTemporaryDir fOutside;
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance;
    std::unique_ptr<TDrivenNoAudio> fAudio;
    TDateTime fStart = 0;
    std::shared_ptr<TBassRecordDevice> fInput;
    std::unique_ptr<TAircheckRecorderToolWindowForm> fWindow;
    std::vector<TAircheckState> fStates;
};

using S = TAircheckState;

TEST_F(AircheckRecorderToolWindowTest, AnOpenCommandRecordsAPatternNameWithTheFormatsExtension) {
    EXPECT_EQ(fWindow->GetRemoteID(), "AIRCHECK");
    EXPECT_EQ(fWindow->GetEncoderSettings()->GetExtension(), "mp3");
    // Without an open file there is nothing to record into, and ON leaves the state as it was.
    Execute("AIRCHECK ON");
    EXPECT_EQ(fWindow->GetState(), S::asNotInitialized);

    Execute("AIRCHECK OPEN show-%Y-%M-%D-%h%m");
    ASSERT_EQ(fWindow->GetState(), S::asPaused) << Errors().join('\n').toStdString();
    const QString expected = fFolder.filePath("show-2026-12-29-1000");
    EXPECT_EQ(fWindow->GetCurrentFilenameOnly(), expected);
    EXPECT_EQ(fWindow->GetCurrentFilename(), expected + ".mp3");
    EXPECT_EQ(fWindow->GetFilenameLine(), "(0:00) show-2026-12-29-1000");
    // While a file is open, another OPEN is ignored and the first name stays.
    Execute("AIRCHECK OPEN other");
    EXPECT_EQ(fWindow->GetCurrentFilenameOnly(), expected);

    RenderSeconds(1); // paused: nothing of it goes into the file
    Execute("AIRCHECK ON");
    RenderSeconds(3);
    // The encoder's thread writes what was rendered soon after.
    EXPECT_TRUE(WaitUntil([&] { return fWindow->GetFilenameLine() == "(0:03) show-2026-12-29-1000"; }))
        << fWindow->GetFilenameLine().toStdString();
    EXPECT_TRUE(fWindow->GetToolbar()->GetActive(TAircheckRecorderToolbarButton::artbRecord));
    EXPECT_FALSE(fWindow->GetToolbar()->GetEnabled(TAircheckRecorderToolbarButton::artbClose));

    Execute("AIRCHECK CLOSE");
    EXPECT_EQ(fWindow->GetState(), S::asNotInitialized);
    // Closing a running recording passes through the paused state, hence four entries. The ignored
    // ON and the ignored second OPEN report nothing.
    EXPECT_EQ(fStates, (std::vector<S>{S::asPaused, S::asActive, S::asPaused, S::asNotInitialized}));
    EXPECT_EQ(fWindow->GetFilenameLine(), "");
    EXPECT_TRUE(fWindow->GetToolbar()->GetEnabled(TAircheckRecorderToolbarButton::artbOpen));
    const std::vector<qint16> samples = Decode(expected + ".mp3");
    // MP3 works in whole blocks of samples, so the length is compared within 0.1 seconds. Had the
    // paused second been recorded, it would be about 4.0.
    EXPECT_NEAR(double(samples.size()) / cRecorderRate, 3.0, 0.1);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

TEST_F(AircheckRecorderToolWindowTest, ACommandWritesNowhereButTheAllowedFolders) {
    ASSERT_TRUE(QFile::link(fOutside.path(), fFolder.filePath("link")));
    // Each name leaves the folder in its own way: an absolute path, a parent step, parent steps
    // behind a subfolder, and a link that lies inside but leads out. The last one is the allowed
    // folder itself, which names no file in it.
    for (const QString& name : {fOutside.filePath("abs"), QString("../escape"), QString("a/../../escape"),
                                QString("link/through"), fFolder.path()}) {
        SCOPED_TRACE(name.toStdString());
        Execute("AIRCHECK OPEN " + name);
        EXPECT_EQ(fWindow->GetState(), S::asNotInitialized);
        const QStringList errors = Errors();
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_TRUE(errors.last().contains("is outside the folders allowed for aircheck recordings"))
            << errors.last().toStdString();
    }
    EXPECT_TRUE(QDir(fOutside.path()).isEmpty());
    // The names with parent steps would end up beside the fixture's folder, with the format's
    // extension added.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(fFolder.path()).dir().filePath("escape.mp3")));

    // Folders inside are made as they are needed.
    Execute("AIRCHECK OPEN day/%Y/take");
    ASSERT_EQ(fWindow->GetState(), S::asPaused);
    EXPECT_EQ(fWindow->GetCurrentFilename(), fFolder.filePath("day/2026/take.mp3"));
    Execute("AIRCHECK CLOSE");
    EXPECT_TRUE(QFileInfo::exists(fFolder.filePath("day/2026/take.mp3")));
}

// The recorded time counts 64-bit bytes: at 4 GiB of 16-bit stereo a 32-bit count would wrap
// to zero after 6:45:47.
TEST(AircheckRecordedTime, KeepsCountingBeyondFourGiB) {
    // Gives 176400 bytes a second. 4294967295 bytes are 24347.86 seconds, and the fraction is
    // dropped: 6:45:47. Five GiB are 30434.86 seconds, or 8:27:14. Hours go on past 24 instead of
    // turning into days.
    constexpr int cBytesPerSecond = cRecorderRate * 4;
    const struct {
        std::uint64_t Bytes;
        const char* Text;
    } cases[] = {
        {0, "0:00"},
        {std::uint64_t(cBytesPerSecond) * 61, "1:01"},
        {(std::uint64_t(1) << 32) - 1, "6:45:47"},
        {std::uint64_t(5) << 30, "8:27:14"},
        {std::uint64_t(cBytesPerSecond) * 3600 * 25, "25:00:00"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(AircheckRecordedTime(test.Bytes, cBytesPerSecond), test.Text) << test.Bytes;
    // A byte rate of zero gives the zero time instead of a division by zero.
    EXPECT_EQ(AircheckRecordedTime(1000, 0), "0:00");
}

TEST_F(AircheckRecorderToolWindowTest, TheSettingsClampTheInputAndCarryTheEncoderKeys) {
    const auto values = std::make_shared<TConfigStringList>();
    // The input number is held within 1 to 8, so 0 becomes 1 and the 9 further down becomes 8.
    // GetConfig returns the clamped number, so a value out of range is not stored again.
    values->WriteInteger("InputNumber", 0);
    values->WriteString("AudioFormat", "WAV16");
    fWindow->SetConfig(values);
    EXPECT_EQ(fWindow->GetInputNumber(), 1);
    EXPECT_EQ(fWindow->GetEncoderSettings()->GetExtension(), "wav");
    values->WriteInteger("InputNumber", 9);
    fWindow->SetConfig(values);
    EXPECT_EQ(fWindow->GetInputNumber(), 8);
    const IConfigValuesPtr stored = fWindow->GetConfig();
    EXPECT_EQ(stored->ReadInteger("InputNumber", 0), 8);
    EXPECT_EQ(stored->ReadString("AudioFormat", ""), "WAV16");
    EXPECT_EQ(stored->ReadString("RemoteID", ""), "AIRCHECK");
    // An index below zero means that the name is not in the list. RemoteID, by contrast, is stored
    // although the test never set it.
    EXPECT_LT(stored->IndexOfName("Enabled"), 0);
}

// An hour of a day is a second here: every "hour" the recording is closed and the next one
// opened, as a station's event list does, 25 times; the files join without a sample lost or
// doubled.
TEST_F(AircheckRecorderToolWindowTest, FilesSplitByCommandsJoinWithoutAGapOrAnOverlap) {
    // WAV keeps each sample as it is, which the exact counts and the step comparison below depend
    // on.
    fWindow->GetEncoderSettings()->SetAudioFormat(TEncoderFileFormat::effWAV16);
    constexpr int cFiles = 25;
    // 44137 frames leave 37 after whole ramps, so each file starts 37 steps further along the ramp
    // than the one before, and the seams fall at different places.
    const std::size_t cHour = cRecorderRate + 37; // not a multiple of the ramp, nor of a render pass
    for (int hour = 0; hour < cFiles; ++hour) {
        Execute(QString("AIRCHECK OPEN part-%1").arg(hour, 2, 10, QChar('0')));
        Execute("AIRCHECK ON");
        fAudio->Render(cHour);
        Execute("AIRCHECK CLOSE");
    }
    std::vector<qint16> joined;
    for (int hour = 0; hour < cFiles; ++hour) {
        const std::vector<qint16> part =
            Decode(fFolder.filePath(QString("part-%1.wav").arg(hour, 2, 10, QChar('0'))));
        // The ramp check alone would miss a loss of exactly 100 frames, because the steps would
        // still follow each other. The count shows it.
        EXPECT_EQ(part.size(), cHour) << hour;
        joined.insert(joined.end(), part.begin(), part.end());
    }
    ASSERT_FALSE(joined.empty());
    int breaks = 0;
    // Step turns a sample back into its ramp position: 2560 gives 10. After 99 the next position
    // has to be 0, and any other jump counts as a break.
    for (std::size_t i = 1; i < joined.size(); ++i)
        if (Step(joined[i]) != (Step(joined[i - 1]) + 1) % cRampLength)
            ++breaks;
    EXPECT_EQ(breaks, 0);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

// A full disk (here: the largest file the process may write) ends the recording: the window
// logs why and closes the file, which holds what was written before and decodes.
TEST_F(AircheckRecorderToolWindowTest, AFullDiskStopsTheRecordingWithALogLineAndAWholeFile) {
    fWindow->GetEncoderSettings()->SetAudioFormat(TEncoderFileFormat::effWAV16);
    Execute("AIRCHECK OPEN full");
    Execute("AIRCHECK ON");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error instead. Both settings hold for the whole process and are put
    // back before the results are read.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // A quarter of a second at a time, each written before the next, so that the encoder's
    // buffer never overflows and the limit alone ends the file.
    std::uint64_t rendered = 0;
    for (int i = 0; i < 40 && fWindow->GetState() != S::asNotInitialized; ++i) {
        fAudio->Render(cRecorderRate / 4);
        // A quarter of a second is 11025 frames of 4 bytes, so 44100 bytes, the same number as the
        // rate. The limit of 1048576 bytes is met in the 24th pass, well within the 40 allowed.
        rendered += cRecorderRate;
        EXPECT_TRUE(WaitUntil([&] {
            // No event loop runs during this wait, so the window's timer step is called by hand.
            // The wait ends once the bytes are written or the recording has closed.
            fWindow->TimerTick();
            return fWindow->GetState() == S::asNotInitialized || fWindow->GetRecordedBytes() >= rendered;
        }));
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(fWindow->GetState(), S::asNotInitialized);
    const QStringList errors = Errors();
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(
        errors.first().startsWith("Aircheck recording into " + fFolder.filePath("full.wav") + " stopped: "))
        << errors.join('\n').toStdString();
    const std::vector<qint16> samples = Decode(fFolder.filePath("full.wav"));
    EXPECT_GT(samples.size(), std::size_t(cRecorderRate));
    // Four bytes a frame and the 44-byte WAV header together have to fit under the limit.
    EXPECT_LE(samples.size() * 4 + 44, std::size_t(1) << 20);
}

} // namespace
