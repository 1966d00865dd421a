#include "modules/BassStreaming/InternalServerEncoderConnection.h"

#include "StreamingFixture.h"

#include <gtest/gtest.h>

namespace {

using TFormat = TBassStreamingFormat;
using TMode = TAudioMode;

class EncoderProgramConnectionTest : public StreamingFixture {};

} // namespace

// Every format and mode gives its program's command line character for character: the
// empty options and mono switches leave their blanks, Vorbis takes the bit rate as minimum
// and maximum, opusenc always two channels, and a custom line is the options alone.
TEST(EncoderCommandLineTest, EachFormatAndModeGivesItsExactCommandLine) {
    struct TCase {
        TFormat Format;
        TMode Mode;
        int Rate;
        int Bitrate;
        const char* Options;
        const char* Expected;
    };
    const TCase cases[] = {
        {TFormat::sfMP3, TMode::amJointStereo, 44100, 128, "", "lame -m j -r -s 44100 -b 128  -"},
        {TFormat::sfMP3, TMode::amStereo, 48000, 192, "--preset", "lame -m s -r -s 48000 -b 192 --preset -"},
        {TFormat::sfMP3, TMode::amMono, 22050, 64, "", "lame -m m -a -r -s 22050 -b 64  -"},
        {TFormat::sfOggVorbis, TMode::amStereo, 44100, 96, "", "oggenc -r -R 44100 -m 96 -M 96   -"},
        {TFormat::sfOggVorbis, TMode::amMono, 44100, 64, "-q 2",
         "oggenc -r -R 44100 -m 64 -M 64 --downmix -q 2 -"},
        {TFormat::sfOpus, TMode::amMono, 48000, 32, "",
         "opusenc --raw --raw-bits 16 --raw-rate 48000 --raw-chan 2 --bitrate 32 --downmix-mono  - -"},
        {TFormat::sfOpus, TMode::amJointStereo, 48000, 64, "--vbr",
         "opusenc --raw --raw-bits 16 --raw-rate 48000 --raw-chan 2 --bitrate 64  --vbr - -"},
        {TFormat::sfOpus, TMode::amStereo, 44100, 96, "",
         "opusenc --raw --raw-bits 16 --raw-rate 44100 --raw-chan 2 --bitrate 96   - -"},
        {TFormat::sfCustom, TMode::amMono, 44100, 128, "myenc --in - --rate %1", "myenc --in - --rate %1"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TBaseBassEncEncoderConnection::BuildCommandLine(c.Format, c.Mode, c.Rate, c.Bitrate,
                                                                  QString::fromUtf8(c.Options)),
                  QString::fromUtf8(c.Expected));
    EXPECT_EQ(TInternalServerEncoderConnection::ServerAddress(QString(), 8000), ":8000");
    EXPECT_EQ(TBaseBassEncEncoderConnection::MimeTypeOf(TFormat::sfOggVorbis, "x/y"), "application/ogg");
    EXPECT_EQ(TBaseBassEncEncoderConnection::MimeTypeOf(TFormat::sfCustom, "x/y"), "x/y");
}

// Attached to the encoder, the connection's signal gives the rate; its defaults are MP3 at
// 128 kbit/s, joint stereo, on port 8000.
TEST_F(EncoderProgramConnectionTest, TheAttachedConnectionBuildsItsLineFromItsSignalAndDefaults) {
    MakeEncoder();
    const auto connection = AddConnection<TInternalServerEncoderConnection>({});
    EXPECT_EQ(connection->GetCommandLine(), "lame -m j -r -s 44100 -b 128  -");
    const auto detached = CreateObject<TInternalServerEncoderConnection>(fInstance);
    try {
        detached->GetCommandLine();
        ADD_FAILURE() << "a detached connection has no rate";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().startsWith("Error determining stream samplerate for encoder "))
            << error.Message().toStdString();
    }
}

// A program that is not there ends in ecsError with the command line and the program
// named; the integrated server is not left listening.
TEST_F(EncoderProgramConnectionTest, AMissingProgramIsAnErrorThatNamesIt) {
    MakeEncoder();
    TLogWatcher log(fInstance);
    const int port = FreePort();
    const auto connection =
        AddConnection<TInternalServerEncoderConnection>({{"Format", "Custom"},
                                                         {"EncoderOptions", "no-such-encoder-xyz -q 2"},
                                                         {"Port", QString::number(port)},
                                                         {"Hostname", "127.0.0.1"}});
    connection->SetActive(true);
    EXPECT_EQ(connection->GetState(), TEncoderConnectionState::ecsError);
    EXPECT_EQ(connection->GetListeningPort(), 0);
    log.SettledLines();
    EXPECT_TRUE(Logged(
        log, "Error starting encoding process \"no-such-encoder-xyz -q 2\": no-such-encoder-xyz missing?"))
        << LogTexts(log).join('\n').toStdString();
    connection->SetActive(false);
    EXPECT_EQ(connection->GetState(), TEncoderConnectionState::ecsDisconnected);
}

// A GET on the integrated server gives a stream that ffprobe reads as MP3 and ffmpeg
// decodes without an error; the server listens on the configured address only, and a port
// in use is an error.
TEST_F(EncoderProgramConnectionTest, TheIntegratedServerStreamsWhatFfmpegDecodes) {
    MakeEncoder();
    const int port = FreePort();
    const auto connection = AddConnection<TInternalServerEncoderConnection>(
        {{"Hostname", "127.0.0.1"}, {"Port", QString::number(port)}});
    connection->SetActive(true);
    ASSERT_EQ(connection->GetState(), TEncoderConnectionState::ecsConnected);
    EXPECT_EQ(connection->GetListeningPort(), port);
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);

    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels", "-of",
                            "default=nw=1", url});
    ASSERT_TRUE(probe.waitForStarted());
    EXPECT_TRUE(RenderUntil([&] { return probe.waitForFinished(1); }, 60, 4));
    EXPECT_EQ(probe.exitCode(), 0);
    const QString info = QString::fromUtf8(probe.readAllStandardOutput());
    EXPECT_TRUE(info.contains("codec_name=mp3")) << info.toStdString();
    EXPECT_TRUE(info.contains("sample_rate=44100")) << info.toStdString();

    QProcess decode;
    decode.start("ffmpeg", {"-nostdin", "-v", "error", "-i", url, "-t", "5", "-f", "null", "-"});
    ASSERT_TRUE(decode.waitForStarted());
    EXPECT_TRUE(RenderUntil([&] { return decode.waitForFinished(1); }, 60, 4));
    EXPECT_EQ(decode.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(decode.readAllStandardError()), "");

    // Another server on the same port cannot listen.
    const auto second = AddConnection<TInternalServerEncoderConnection>(
        {{"Hostname", "127.0.0.1"}, {"Port", QString::number(port)}});
    second->SetActive(true);
    EXPECT_EQ(second->GetState(), TEncoderConnectionState::ecsError);
    connection->SetActive(false);
    EXPECT_EQ(connection->GetListeningPort(), 0);
    EXPECT_EQ(connection->GetState(), TEncoderConnectionState::ecsDisconnected);
}

// Ogg streams: every listener gets the stream's header pages first, so that one who comes
// in the middle decodes too.
TEST_F(EncoderProgramConnectionTest, AListenerWhoComesLateToAnOggStreamStillDecodesIt) {
    MakeEncoder();
    const int port = FreePort();
    const auto connection = AddConnection<TInternalServerEncoderConnection>(
        {{"Hostname", "127.0.0.1"}, {"Port", QString::number(port)}, {"Format", "Opus"}, {"Bitrate", "64"}});
    connection->SetActive(true);
    ASSERT_EQ(connection->GetState(), TEncoderConnectionState::ecsConnected);
    // Some seconds of the stream go by before the listener comes.
    RenderUntil([] { return false; }, 1.0);
    QProcess decode;
    decode.start("ffmpeg", {"-nostdin", "-v", "error", "-i", QStringLiteral("http://127.0.0.1:%1/").arg(port),
                            "-t", "3", "-f", "null", "-"});
    ASSERT_TRUE(decode.waitForStarted());
    EXPECT_TRUE(RenderUntil([&] { return decode.waitForFinished(1); }, 60, 4));
    EXPECT_EQ(decode.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(decode.readAllStandardError()), "");
}
