/*
 * Tests the way from encoder settings to a finished file. BuildEncoderCommand turns format, mode,
 * channels, rate and name into a readable command line and an argument list; SetupEncoder starts
 * an encoder on a sound channel and returns the sink that stops it and reports errors;
 * EncodeFileData runs a whole file through an encoder. Both encoder calls take the file name by
 * reference and may add the extension to it. Input is generated in memory and output goes to a
 * temporary folder that each test gets anew. Several tests run real programs found through PATH,
 * so these must be installed.
 */
#include "modules/BassAudio/Encoding/BassFileEncoder.h"

#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"
#include "modules/BassAudio/Encoding/EncoderCommand.h"

#include "Classes/FileData/MemoryFileData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Render/PushStream.h"
#include "Platform/Sound/Sinks/WavHeader.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>

namespace {

using TFormat = TEncoderFileFormat;
using TMode = TEncoderStereoMode;

class BassFileEncoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fInstance = MakeTestInstance();
        fEncoder = CreateObject<TBassFileEncoder>(fInstance);
        fSettings = CreateObject<TBassFileEncoderSettings>(fInstance);
        ASSERT_TRUE(fDir.isValid());
    }
    void TearDown() override {
        // Encoder and settings belong to the instance, so they go before it is released.
        fEncoder.reset();
        fSettings.reset();
        ReleaseInstance(fInstance);
    }
    // A channel of silence that never ends, as the engine's live channels are.
    static TSoundChannelPtr Stream(int iSampleRate, int iChannels) {
        // The lambda copies the channel count, because the stream calls it long after this
        // function has returned.
        return TProcStream::Create(iSampleRate, iChannels,
                                   [iChannels](float* oBuffer, size_t iFrames, bool&) {
                                       // The buffer holds interleaved samples, so its length is
                                       // frames times channels: 4410 stereo frames are 8820
                                       // floats.
                                       std::fill(oBuffer, oBuffer + iFrames * size_t(iChannels), 0.0f);
                                       // Returning the full count and leaving the flag alone keeps
                                       // the stream going.
                                       return iFrames;
                                   });
    }

    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TBassFileEncoder> fEncoder;
    std::shared_ptr<TBassFileEncoderSettings> fSettings;
};

// A 16-bit stereo WAV file of iFrames frames at 44100 Hz, frame n holding n and -n.
IFileDataPtr WavFileData(int iFrames) {
    std::vector<int16_t> samples;
    for (int n = 0; n < iFrames; ++n) {
        // The modulo keeps values within 16 bits. Frame 12345 holds 12345 and -12345, while frame
        // 30000 starts again at 0, so a value names its frame only below 30000.
        samples.push_back(int16_t(n % 30000));
        samples.push_back(int16_t(-(n % 30000)));
    }
    const int bytes = int(samples.size() * sizeof(int16_t));
    auto data = std::make_shared<TMemoryFileData>();
    // The header comes first and already states the size of the samples: 100000 frames give 100000
    // * 2 * 2 = 400000 bytes.
    const QByteArray header = TWavHeader::Build(false, 2, 44100, uint64_t(bytes));
    data->Append(header.constData(), int(header.size()));
    data->Append(samples.data(), bytes);
    return data;
}

// Remembers what a conversion reported.
class TRecordingProgress final : public TDummyProgressIndicator {
public:
    void SetTitle(const QString& iValue) override { fTitle = iValue; }
    // Every position is kept, so that a test can check their order; of title and item only the
    // latest counts.
    void SetPosition(std::int64_t iValue) override { fPositions.push_back(iValue); }
    void SetCurrentItem(const QString& iValue) override { fItem = iValue; }
    QString fTitle;
    QString fItem;
    std::vector<std::int64_t> fPositions;
};

} // namespace

// Checks two forms of one command. The argument list holds the file name as a single entry, while
// the command line is the text that also appears in error messages and needs quotes around a name
// with a blank.
TEST(EncoderCommand, EachFormatRunsItsProgramWithTheFileAsOneArgument) {
    struct TCase {
        TFormat Format;
        TMode Mode;
        int Channels;
        int Rate;
        const char* Options;
        const char* CommandLine;
        QStringList Arguments;
    };
    // The blank in the folder name is what would break a command that is split after the name was
    // put in.
    const QString file = QStringLiteral("/air check/out.mp3");
    // Rates differ by program: lame gets kHz (22050 becomes 22.05), the others Hz. Empty options
    // leave two blanks in the command line but must not leave an empty argument in the list.
    const TCase cases[] = {
        {TFormat::effMP3,
         TMode::esmStereo,
         2,
         44100,
         "",
         "lame -m j -r --bitwidth 16 -s 44.1 -b 192  - \"/air check/out.mp3\"",
         {"lame", "-m", "j", "-r", "--bitwidth", "16", "-s", "44.1", "-b", "192", "-", file}},
        // One channel is mono whatever the mode asks.
        {TFormat::effMP3,
         TMode::esmDualMono,
         1,
         48000,
         "-q 2",
         "lame -m m -r --bitwidth 16 -s 48 -b 192 -q 2 - \"/air check/out.mp3\"",
         {"lame", "-m", "m", "-r", "--bitwidth", "16", "-s", "48", "-b", "192", "-q", "2", "-", file}},
        {TFormat::effMP3,
         TMode::esmMono,
         2,
         22050,
         "",
         "lame -m s -a -r --bitwidth 16 -s 22.05 -b 192  - \"/air check/out.mp3\"",
         {"lame", "-m", "s", "-a", "-r", "--bitwidth", "16", "-s", "22.05", "-b", "192", "-", file}},
        {TFormat::effMP3,
         TMode::esmMSStereo,
         2,
         44100,
         "",
         "lame -m f -r --bitwidth 16 -s 44.1 -b 192  - \"/air check/out.mp3\"",
         {"lame", "-m", "f", "-r", "--bitwidth", "16", "-s", "44.1", "-b", "192", "-", file}},
        {TFormat::effMP2,
         TMode::esmMSStereo,
         2,
         48000,
         "",
         "twolame -m s -r --samplesize 16 -s 48000 -N 2 -b 192  - \"/air check/out.mp3\"",
         {"twolame", "-m", "s", "-r", "--samplesize", "16", "-s", "48000", "-N", "2", "-b", "192", "-",
          file}},
        {TFormat::effOgg,
         TMode::esmStereo,
         2,
         44100,
         "-q 5",
         "oggenc -r -C 2 -R 44100 -b 192 -q 5 -o \"/air check/out.mp3\" -",
         {"oggenc", "-r", "-C", "2", "-R", "44100", "-b", "192", "-q", "5", "-o", file, "-"}},
        {TFormat::effOgg,
         TMode::esmMono,
         2,
         44100,
         "",
         "oggenc --downmix -r -C 2 -R 44100 -b 192  -o \"/air check/out.mp3\" -",
         {"oggenc", "--downmix", "-r", "-C", "2", "-R", "44100", "-b", "192", "-o", file, "-"}},
        {TFormat::effOpus,
         TMode::esmMono,
         2,
         48000,
         "",
         "opusenc --raw --raw-bits 16 --raw-rate 48000 --raw-chan 2 --bitrate 192 --downmix-mono  - \"/air "
         "check/out.mp3\"",
         {"opusenc", "--raw", "--raw-bits", "16", "--raw-rate", "48000", "--raw-chan", "2", "--bitrate",
          "192", "--downmix-mono", "-", file}},
        // The name goes in after the split: it stays one argument, in both places.
        {TFormat::effCustom,
         TMode::esmStereo,
         2,
         44100,
         "tee \"$FILENAME\" $FILENAME.copy",
         "tee \"/air check/out.mp3\" /air check/out.mp3.copy",
         {"tee", file, file + ".copy"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.CommandLine);
        // The bit rate of 192 is passed for each format; the custom command shows no trace of it,
        // as only the user's text and the file name go in there.
        const TEncoderCommand command = BuildEncoderCommand(c.Format, c.Mode, c.Channels, c.Rate, 192,
                                                            QString::fromUtf8(c.Options), file);
        EXPECT_EQ(command.CommandLine, QString::fromUtf8(c.CommandLine));
        EXPECT_EQ(command.Arguments, c.Arguments);
        // These formats feed a program with 16-bit samples, whatever the program then writes.
        EXPECT_FALSE(command.WavFile);
        EXPECT_EQ(command.SampleFormat, TEncoderFormat::efPcm16);
    }
    // The WAV formats need no program: the argument list stays empty and the command line is just
    // the file name. The 32-bit variant stores floats, not integers.
    for (const auto& [format, sampleFormat] : {std::pair{TFormat::effWAV16, TEncoderFormat::efPcm16},
                                               std::pair{TFormat::effWAV32, TEncoderFormat::efFloat}}) {
        const TEncoderCommand wav = BuildEncoderCommand(format, TMode::esmStereo, 2, 48000, 0, "", file);
        EXPECT_TRUE(wav.WavFile);
        EXPECT_TRUE(wav.Arguments.isEmpty());
        EXPECT_EQ(wav.SampleFormat, sampleFormat);
        EXPECT_EQ(wav.CommandLine, file);
    }
    // LAME and TwoLAME take one or two channels, so three must raise an error that names the
    // program.
    for (const TFormat format : {TFormat::effMP3, TFormat::effMP2}) {
        try {
            BuildEncoderCommand(format, TMode::esmStereo, 3, 44100, 128, "", file);
            // Reached only if no exception came; without it the test would pass silently.
            ADD_FAILURE() << "three channels were taken";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), format == TFormat::effMP3 ? "Invalid channel count 3 for LAME"
                                                                 : "Invalid channel count 3 for TwoLAME");
        }
    }
}

TEST_F(BassFileEncoderTest, SettingsNameTheirExtensionAndSummaryAndStoreTheirFields) {
    // A new settings object starts as MP3 at 128 kbps in stereo mode; the summaries below build on
    // these values.
    EXPECT_EQ(fSettings->GetAudioFormat(), TFormat::effMP3);
    EXPECT_EQ(fSettings->GetBitrate(), 128);
    EXPECT_EQ(fSettings->GetMode(), TMode::esmStereo);
    struct TCase {
        TFormat Format;
        const char* Extension;
        const char* Summary;
    };
    // Bit rate and mode appear in the summary only for the lossy formats. The custom format has no
    // extension of its own.
    const TCase cases[] = {
        {TFormat::effMP3, "mp3", "MP3, 128 kbps, joint stereo"},
        {TFormat::effMP2, "mp2", "MP2, 128 kbps, joint stereo"},
        {TFormat::effOgg, "ogg", "Ogg Vorbis, 128 kbps, joint stereo"},
        {TFormat::effOpus, "opus", "Opus, 128 kbps, joint stereo"},
        {TFormat::effWAV16, "wav", "WAV (linear PCM, 16 bit)"},
        {TFormat::effWAV32, "wav", "WAV (linear PCM, 32 bit)"},
        {TFormat::effCustom, "", "Custom"},
    };
    for (const TCase& c : cases) {
        fSettings->SetAudioFormat(c.Format);
        EXPECT_EQ(fSettings->GetExtension(), QString::fromUtf8(c.Extension));
        EXPECT_EQ(fSettings->GetSummary(), QString::fromUtf8(c.Summary));
    }
    // The loop ended on the custom format, so this sets the extension that was empty there.
    fSettings->SetFileExtension("flac");
    EXPECT_EQ(fSettings->GetExtension(), "flac");

    fSettings->SetAudioFormat(TFormat::effOpus);
    fSettings->SetBitrate(64);
    fSettings->SetMode(TMode::esmDualMono);
    fSettings->SetEncoderOptions("--comment x");
    const IConfigValuesPtr values = fSettings->GetEmbeddedConfig();
    EXPECT_EQ(values->IndexOfName("Enabled"), -1);
    // Enum values are stored as names without their prefix, so renaming one would change what
    // saved settings contain.
    EXPECT_EQ(values->ReadString("AudioFormat", ""), "Opus");
    EXPECT_EQ(values->ReadString("Mode", ""), "DualMono");
    auto copy = CreateObject<TBassFileEncoderSettings>(fInstance);
    // The copy starts with the defaults (MP3, 128 kbps, stereo), so each value checked below can
    // only have come through the configuration.
    copy->SetConfig(fSettings->GetConfig());
    EXPECT_EQ(copy->GetSummary(), "Opus, 64 kbps, dual mono");
    EXPECT_EQ(copy->GetEncoderOptions(), "--comment x");
    // An extension that was set explicitly wins over the one of the format, here "opus".
    EXPECT_EQ(copy->GetExtension(), "flac");
    // Switches to a format without compression, whatever was chosen before.
    copy->PreferLinear();
    EXPECT_EQ(copy->GetAudioFormat(), TFormat::effWAV16);
}

TEST_F(BassFileEncoderTest, SetUpCountsTheBytesItFeedsAndGivesTheNameItsExtension) {
    struct TCase {
        TFormat Format;
        int BytesPerSecond;
    };
    // Bytes per second are rate * channels * sample size: 48000 * 2 * 2 = 192000 for 16 bits, and
    // 48000 * 2 * 4 = 384000 for floats.
    for (const TCase c : {TCase{TFormat::effWAV16, 192000}, TCase{TFormat::effWAV32, 384000}}) {
        fSettings->SetAudioFormat(c.Format);
        QString name = fDir.filePath("air");
        const TEncoderSinkPtr sink = fEncoder->SetupEncoder(fSettings, Stream(48000, 2), name, 0, true);
        EXPECT_EQ(fEncoder->GetBytesPerSecond(), c.BytesPerSecond);
        EXPECT_EQ(name, fDir.filePath("air.wav"));
        // The sink is stopped before the file is looked at, so that writing has ended.
        EXPECT_TRUE(sink->Stop());
        EXPECT_TRUE(QFile::exists(name));
    }
    QString kept = fDir.filePath("air.raw");
    fSettings->SetAudioFormat(TFormat::effWAV16);
    // The returned sink is a temporary, so it is stopped in the same statement.
    fEncoder->SetupEncoder(fSettings, Stream(44100, 1), kept, 0, true)->Stop();
    EXPECT_EQ(kept, fDir.filePath("air.raw")) << "a name with an extension keeps it";

    // Fulfils the settings interface but is a different class. The encoder accepts the interface
    // type, so it can only refuse such an object at run time.
    class TOtherSettings final : public TConfigObject, public virtual IFileEncoderSettings {
    public:
        using TConfigObject::TConfigObject;
        QString GetExtension() override { return "x"; }
        QString GetSummary() override { return "x"; }
        void PreferLinear() override {}
    };
    auto foreign = CreateObject<TOtherSettings>(fInstance);
    try {
        fEncoder->SetupEncoder(foreign, Stream(44100, 2), kept, 0, true);
        ADD_FAILURE() << "settings of another encoder were taken";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Invalid encoder settings class");
    }
}

// An encoder program that is not there: MP3 and Ogg ask whether it is missing, others say
// why the start failed; a missing lame also tells the main window, by its command.
TEST_F(BassFileEncoderTest, AProgramThatIsNotThereIsNamedInTheError) {
    TMessageRecorder commands;
    TDefaultMessageQueue observer(fInstance, QStringLiteral("TCommandObserver"));
    observer.SetOnMessage([&](const IBaseMessagePtr& m) {
        // The observer may see other messages too; counting those would upset the totals below.
        if (m->GetMessageType() == QStringLiteral("EXECUTE"))
            commands.Record(m);
    });
    fInstance->GetRemoteController()->AddObserver(observer.GetHandle());
    // PATH belongs to the whole process. It is put back at the end, because later tests find their
    // encoder programs through it.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", fDir.path().toUtf8()); // a folder without programs
    struct TCase {
        TFormat Format;
        const char* Options;
        const char* Message;
        // The count runs on over the cases: the missing lame brings it to 1, and it must stay
        // there for Ogg and the custom command.
        std::size_t Commands; // "EXECUTE" messages sent so far
    };
    const QString name = fDir.filePath("out");
    const TCase cases[] = {
        {TFormat::effMP3, "",
         "Error starting encoder process lame -m j -r --bitwidth 16 -s 44.1 -b 128  - \"%1.mp3\": lame "
         "missing?",
         1},
        {TFormat::effOgg, "",
         "Error starting encoder process oggenc -r -C 2 -R 44100 -b 128  -o \"%1.ogg\" -: oggenc missing?",
         1},
        {TFormat::effCustom, "flac -o $FILENAME -", "Error starting encoder for %1: ", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        fSettings->SetAudioFormat(c.Format);
        fSettings->SetEncoderOptions(QString::fromUtf8(c.Options));
        // A fresh copy for each case, since SetupEncoder may append an extension; otherwise the
        // next name would start from "out.mp3".
        QString file = name;
        try {
            fEncoder->SetupEncoder(fSettings, Stream(44100, 2), file, 0, false);
            ADD_FAILURE() << "the start did not fail";
        } catch (const Exception& error) {
            // Only the beginning is compared, as the custom case goes on with the system's own
            // reason for the failed start.
            EXPECT_TRUE(error.Message().startsWith(QString::fromUtf8(c.Message).arg(name)))
                << error.Message().toStdString();
        }
        // Messages arrive through a queue, so the count means something only after they were
        // delivered.
        ASSERT_TRUE(WaitForDelivery(fInstance));
        ASSERT_EQ(commands.Count(), c.Commands);
        // The first message stays the one about lame, also in the later cases.
        EXPECT_EQ(commands.Messages().front()->GetData(0).toString(), "LAME_MISSING_NOTIFY");
    }
    qputenv("PATH", path);
    // The observer is a local, so it is signed off before it goes out of scope.
    fInstance->GetRemoteController()->RemoveObserver(observer.GetHandle());
    commands.Clear();
}

// A conversion decodes the whole file into the encoder and reports its progress to 100 %.
TEST_F(BassFileEncoderTest, AConversionWritesTheWholeFileAndReportsItsProgress) {
    constexpr int cFrames = 100000;
    fSettings->SetAudioFormat(TFormat::effWAV16);
    auto progress = std::make_shared<TRecordingProgress>();
    QString name = fDir.filePath("converted");
    fEncoder->EncodeFileData(fSettings, WavFileData(cFrames), name, progress);
    EXPECT_EQ(name, fDir.filePath("converted.wav"));
    EXPECT_EQ(progress->fTitle, "Converting into " + name);
    ASSERT_FALSE(progress->fPositions.empty());
    // Positions count in thousandths, so 1000 is the end and matches the "100.0%" shown as the
    // item.
    EXPECT_EQ(progress->fPositions.back(), 1000);
    // Equal neighbours are allowed; the position just must not go back.
    EXPECT_TRUE(std::is_sorted(progress->fPositions.begin(), progress->fPositions.end()));
    EXPECT_EQ(progress->fItem, "100.0%");

    const TDecodeStreamPtr written = TDecodeStream::CreateFile(name);
    // The length is in frames, so nothing was lost or added at the end of the file.
    EXPECT_EQ(written->Length(), cFrames);
    // Any frame below 30000 would do, as its left sample equals its number. Reading from the
    // middle also shows that the channels are not swapped or shifted.
    written->SetPosition(12345);
    int16_t frame[2];
    ASSERT_EQ(written->GetData(frame, 1), 1u);
    EXPECT_EQ(frame[0], 12345);
    EXPECT_EQ(frame[1], -12345);

    // A custom program gets the raw samples; the name, blank and all, is one argument.
    fSettings->SetAudioFormat(TFormat::effCustom);
    // dd without an input file copies its standard input, so the file holds exactly the bytes the
    // encoder was fed.
    fSettings->SetEncoderOptions("dd status=none \"of=$FILENAME\"");
    QString raw = fDir.filePath("raw output.pcm");
    // A conversion also runs without a progress indicator.
    fEncoder->EncodeFileData(fSettings, WavFileData(cFrames), raw, nullptr);
    // 100000 frames * 2 channels * 2 bytes are 400000 bytes; a WAV header in front would make the
    // file larger.
    EXPECT_EQ(QFileInfo(raw).size(), qint64(cFrames) * 2 * 2);
}

namespace {

// iSeconds of a 441 Hz tone at half scale as a 16-bit stereo WAV file at 44100 Hz.
IFileDataPtr ToneFileData(double iSeconds) {
    // 3.0 s give 132300 frames.
    const int frames = int(iSeconds * 44100);
    std::vector<int16_t> samples;
    for (int n = 0; n < frames; ++n) {
        // At 441 Hz a period is exactly 100 frames, so frame 25 hits the peak of 16384, which is
        // 0.5 when read back as float.
        const auto value = int16_t(std::lround(16384.0 * std::sin(2.0 * M_PI * 441.0 * n / 44100.0)));
        samples.push_back(value);
        samples.push_back(value);
    }
    const int bytes = int(samples.size() * sizeof(int16_t));
    auto data = std::make_shared<TMemoryFileData>();
    const QByteArray header = TWavHeader::Build(false, 2, 44100, uint64_t(bytes));
    data->Append(header.constData(), int(header.size()));
    data->Append(samples.data(), bytes);
    return data;
}

} // namespace

// The encoder programs of the system (lame, twolame, oggenc, opusenc, and flac as a custom
// command) make files that an independent decoder reads back as the 3 s that went in.
TEST_F(BassFileEncoderTest, TheEncoderProgramsMakeFilesThatDecodeToWhatWentIn) {
    struct TCase {
        TFormat Format;
        const char* Options;
        const char* Extension;
    };
    // The samples come without a header, so flac has to be told their whole layout. Its $FILENAME
    // needs no quotes despite the blanks in the name used below, because the name is put in after
    // the command is split.
    const TCase cases[] = {
        {TFormat::effMP3, "", "mp3"},
        {TFormat::effMP2, "", "mp2"},
        {TFormat::effOgg, "", "ogg"},
        {TFormat::effOpus, "", "opus"},
        {TFormat::effCustom,
         "flac --silent --force-raw-format --endian=little --sign=signed --channels=2 "
         "--bps=16 --sample-rate=44100 -o $FILENAME -",
         "flac"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Extension);
        fSettings->SetAudioFormat(c.Format);
        fSettings->SetEncoderOptions(QString::fromUtf8(c.Options));
        // Only the custom format needs an extension set here; the others bring their own.
        fSettings->SetFileExtension(c.Format == TFormat::effCustom ? QString::fromUtf8(c.Extension)
                                                                   : QString());
        QString name = fDir.filePath("three seconds");
        fEncoder->EncodeFileData(fSettings, ToneFileData(3.0), name, nullptr);
        EXPECT_EQ(name, fDir.filePath("three seconds.") + c.Extension);
        const TDecodeStreamPtr decoded = TDecodeStream::CreateFile(name);
        // Room for 4 s at 48000 Hz, the rate Opus decodes to. The buffer is longer than the 3 s
        // expected, so a file that is too long shows up instead of being cut to fit.
        std::vector<float> back(size_t(decoded->Info().Channels) * 48000 * 4);
        const size_t frames = decoded->GetData(back.data(), 48000 * 4);
        // The file's own rate is used, since an encoder may change it: 3 s are 132300 frames at
        // 44100 Hz but 144000 at 48000 Hz.
        const double seconds = double(frames) / decoded->Info().SampleRate;
        // Lossy formats work in blocks and may add some padding, so the length need not match to
        // the frame.
        EXPECT_NEAR(seconds, 3.0, 0.1);
        const float peak = *std::max_element(back.begin(), back.end());
        // Lossy coding also shifts the peak a little around 0.5. The unused rest of the buffer is
        // zero and cannot raise it.
        EXPECT_NEAR(peak, 0.5f, 0.08f) << "the tone, not silence or noise";
    }
}

// An encoder program that is killed while it encodes, or that crashes during a conversion, is
// a failure: the stop reports it, and the conversion raises rather than calling the file done.
TEST_F(BassFileEncoderTest, AKilledEncoderIsReportedAsAFailure) {
    fSettings->SetAudioFormat(TFormat::effMP3);
    QString name = fDir.filePath("killed");
    // The endless stream makes sure that the encoder does not simply finish before it is killed.
    const TSoundChannelPtr stream = Stream(44100, 2);
    const TEncoderSinkPtr sink = fEncoder->SetupEncoder(fSettings, stream, name, 0, false);
    std::vector<float> block(2 * 4410);
    // Nothing plays the stream here, so the test pulls the data itself: 4410 frames are 100 ms.
    stream->GetData(block.data(), 4410);
    // This must end the test if there is no process: kill with a process ID of 0 would hit the
    // test's own process group.
    ASSERT_GT(sink->ProcessId(), 0);
    kill(sink->ProcessId(), SIGKILL);
    // The death of the program may show only after more data, so each poll pulls another block.
    // The stream must still deliver all 4410 frames, as a dead encoder may not hold up the sound.
    EXPECT_TRUE(WaitUntil([&] { return stream->GetData(block.data(), 4410) == 4410u && sink->Failed(); }));
    EXPECT_FALSE(sink->Stop());
    // SIGKILL is signal 9; the error names it, which tells a killed program from one that exited
    // by itself.
    EXPECT_TRUE(sink->Error().contains("signal 9")) << sink->Error().toStdString();

    fSettings->SetAudioFormat(TFormat::effCustom);
    // The quoted script is one argument of sh. It reads 1000 of the 529200 bytes and then kills
    // its own shell, whose process ID is $$. The file name after the script is not used by it.
    fSettings->SetEncoderOptions("sh -c \"head -c 1000 >/dev/null; kill -9 $$\" $FILENAME");
    QString crashed = fDir.filePath("crashed.raw");
    try {
        fEncoder->EncodeFileData(fSettings, ToneFileData(3.0), crashed, nullptr);
        ADD_FAILURE() << "a crashed encoder made a file";
    } catch (const Exception& error) {
        // The text after the colon is the reason for the failure, so only the part with the file
        // name is compared.
        EXPECT_TRUE(error.Message().startsWith("Error encoding " + crashed + ": "))
            << error.Message().toStdString();
    }
}
