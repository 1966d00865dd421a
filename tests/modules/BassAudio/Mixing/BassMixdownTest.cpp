/*
 * Renders playlists to WAV and MP3 files in a temporary folder and reads the results back to check
 * length, level and order of the songs. Songs are made as WAV files of a steady level, so one
 * sample tells which song plays at a given time. Two paths are driven: MixdownToFile, which does
 * the whole job in one call, and TBassMixdown, where StartEncoder comes before Pull and the file
 * is read after the object is gone. The expected lengths come from the durations set on the items,
 * not from the sound files.
 */
#include "modules/BassAudio/Mixing/BassMixdown.h"

#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"
#include "modules/BassAudio/SourceFixtures.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int cMixdownRate = 44100;

class BassMixdownTest : public SourceFixture {
protected:
    void SetUp() override {
        SourceFixture::SetUp();
        ASSERT_TRUE(fDir.isValid());
    }
    // A stereo WAV file of iSeconds at the steady level iLevel, as a file item.
    IPlaylistItemPtr FileItem(const QString& iTitle, const QString& iArtist, double iSeconds, float iLevel) {
        const QString path = fDir.filePath(iTitle + ".wav");
        // The generator ignores the frame number it is given, so each frame of the song has the
        // same value and a check can pick whatever time it likes.
        WriteStereoWav(path, iSeconds, [iLevel](std::size_t) { return iLevel; });
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetFilename(path);
        // The duration is told to the item separately from the file's real length. The mixdown
        // plans by this value, which is what the test with the cut file relies on.
        item->SetDuration(iSeconds);
        return item;
    }
    IPlaylistPtr Playlist(const std::vector<IPlaylistItemPtr>& iItems) {
        const IPlaylistPtr list = CreateObject<TPlaylist>(fInstance, false);
        for (const IPlaylistItemPtr& item : iItems)
            list->Add(item);
        return list;
    }
    IFileEncoderSettingsPtr Wav32() {
        auto settings = CreateObject<TBassFileEncoderSettings>(fInstance);
        settings->SetAudioFormat(TEncoderFileFormat::effWAV32);
        return settings;
    }
    // The samples of a 32-bit float WAV file the encoder wrote.
    static std::vector<float> Samples(const QString& iPath, int iChannels) {
        QFile file(iPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << iPath.toStdString();
        const QByteArray bytes = file.readAll();
        // The expected header is built from the size the file really has, so a header whose length
        // field was not brought up to date when the encoder stopped fails here, even if the
        // samples are right.
        const int headerSize = TWavHeader::Size(true);
        EXPECT_EQ(bytes.left(headerSize),
                  TWavHeader::Build(true, iChannels, cMixdownRate, std::uint64_t(bytes.size() - headerSize)))
            << "a complete float WAV file of the mixer's channels";
        const QByteArray header = bytes.left(headerSize);
        std::vector<float> samples(std::size_t(bytes.size() - header.size()) / sizeof(float));
        std::memcpy(samples.data(), bytes.constData() + header.size(), samples.size() * sizeof(float));
        return samples;
    }

    QTemporaryDir fDir;
};

// The script's way: the songs one after the other in one file, of the mixer's channels, and
// the item that cannot be cued left out with the warning and its summary.
TEST_F(BassMixdownTest, MixdownToFileRendersTheSongsAndLeavesOutWhatCannotBeCued) {
    const IPlaylistItemPtr first = FileItem("First", "Artist A", 1.0, 0.25f);
    const IPlaylistItemPtr second = FileItem("Second", "Artist B", 1.5, 0.5f);
    const auto dummy = CreateObject<TDummyPlaylistItem>(fInstance);
    dummy->SetTitle("Note");
    const IPlaylistPtr items = Playlist({first, dummy, second});
    for (const auto& [mode, channels] :
         {std::pair{TEncoderStereoMode::esmStereo, 2}, std::pair{TEncoderStereoMode::esmMono, 1}}) {
        SCOPED_TRACE(channels);
        // The log keeps the lines of the earlier pass, so only those added after this point are
        // compared. Without the offset the mono pass would see the warning twice.
        const std::size_t before = SystemLog().size();
        // The name has no extension on purpose: MixdownToFile adds the one of its format, and the
        // samples are read from path + ".wav" below.
        const QString path = fDir.filePath(QStringLiteral("mix%1").arg(channels));
        MixdownToFile(fInstance, items, path, TByteSet().set(0), QString(), cMixdownRate, mode, 128,
                      TEncoderFileFormat::effWAV32);
        Settle();
        const std::vector<QString> logged = SystemLog();
        EXPECT_EQ(std::vector<QString>(logged.begin() + std::ptrdiff_t(before), logged.end()),
                  (std::vector<QString>{"The following items cannot be mixed down and will be ignored:",
                                        dummy->GetSummary()}));

        const std::vector<float> samples = Samples(path + ".wav", channels);
        // 1.0 s and 1.5 s give 110250 frames, which are 220500 samples in stereo and 110250 in
        // mono. The item left out adds no time.
        ASSERT_EQ(samples.size(), std::size_t(2.5 * cMixdownRate) * std::size_t(channels)) << "2.5 seconds";
        // The time is cut to a whole frame before it is multiplied by the channels, so the index
        // falls on the first channel of a frame: 0.5 s is frame 22050, which is sample 44100 in
        // stereo. The time 1.9 s lies 0.9 s into the second song.
        const auto at = [&](double iSeconds) {
            return samples[std::size_t(iSeconds * cMixdownRate) * std::size_t(channels)];
        };
        EXPECT_NEAR(at(0.5), 0.25f, 1e-4) << "the first song";
        EXPECT_NEAR(at(1.9), 0.5f, 1e-4) << "the second song";
    }
}

// The dialog's way: the cue sheet next to the file, and a pull that runs to the end.
TEST_F(BassMixdownTest, MixdownWritesTheCueSheetAndEndsWithTheLastItem) {
    const IPlaylistPtr items =
        Playlist({FileItem("First", "Artist A", 1.0, 0.25f), FileItem("Second", "Artist B", 1.5, 0.5f)});
    QString path = fDir.filePath("show.wav");
    {
        // The mixdown lives in a block of its own, so that it has let go of the file before the
        // file is read back.
        TBassMixdown mixdown(fInstance, items, TByteSet().set(0), cMixdownRate, 2);
        EXPECT_DOUBLE_EQ(mixdown.GetDuration(), 2.5);
        mixdown.WriteCueSheet(path, TPlaylistItemTypes::All());
        mixdown.StartEncoder(Wav32(), path);
        // Pull asks the function whether to stop and returns true only when it reached the end of
        // the items. A function that answers false lets it run through.
        EXPECT_TRUE(mixdown.Pull([] { return false; })) << "ended by itself";
        EXPECT_NEAR(mixdown.GetPosition(), 2.5, 1e-3);
        mixdown.StopEncoder();
    }
    EXPECT_EQ(path, fDir.filePath("show.wav"));
    EXPECT_EQ(Samples(path, 2).size(), std::size_t(2.5 * cMixdownRate) * 2);
    QFile cue(path + ".cue");
    ASSERT_TRUE(cue.open(QIODevice::ReadOnly));
    // The sheet names the file without its folder. An index is minutes, seconds and frames, so
    // 00:01:00 is one second, the length of the first song.
    EXPECT_EQ(cue.readAll().toStdString(), "FILE \"show.wav\" WAVE\r\n"
                                           "  TRACK 01 AUDIO\r\n"
                                           "    TITLE \"First\"\r\n"
                                           "    PERFORMER \"Artist A\"\r\n"
                                           "    INDEX 01 00:00:00\r\n"
                                           "  TRACK 02 AUDIO\r\n"
                                           "    TITLE \"Second\"\r\n"
                                           "    PERFORMER \"Artist B\"\r\n"
                                           "    INDEX 01 00:01:00\r\n");
}

// Stopping after the first block leaves the file with what was pulled: complete as a WAV
// file, one block long.
TEST_F(BassMixdownTest, StoppedMixdownLeavesThePartialFile) {
    const IPlaylistPtr items =
        Playlist({FileItem("First", "Artist A", 4.0, 0.25f), FileItem("Second", "Artist B", 4.0, 0.5f)});
    QString path = fDir.filePath("part.wav");
    {
        TBassMixdown mixdown(fInstance, items, TByteSet().set(0), cMixdownRate, 2);
        mixdown.StartEncoder(Wav32(), path);
        int checks = 0;
        // The count is 1 at the first question, which lets one block through, and 2 at the second,
        // which stops the pull. StopEncoder is not called here, so ending the mixdown has to
        // complete the file by itself.
        EXPECT_FALSE(mixdown.Pull([&] { return ++checks > 1; })) << "stopped";
    }
    const std::vector<float> samples = Samples(path, 2);
    // Both songs are longer than a block, so the one block lies within the first song and its last
    // sample still has that song's level.
    ASSERT_EQ(samples.size(), MixdownBlockFrames(cMixdownRate, 2) * 2);
    EXPECT_NEAR(samples.back(), 0.25f, 1e-4);
}

// A mono MP3 longer than a block of 1 MiB (6 s of mono samples, more than the encoder's feed
// holds) keeps every second, and so does 22.05 kHz stereo; the blocks are a second at most.
TEST_F(BassMixdownTest, AMixdownLongerThanABlockKeepsItsEndInEveryLayout) {
    // A second of mono floats is 176400 bytes, well below 1 MiB, so here the second is the limit.
    EXPECT_EQ(MixdownBlockFrames(44100, 1), 44100u);
    // A stereo frame of floats takes 8 bytes, and a second at 192 kHz would need 1536000 bytes.
    // The byte limit therefore wins and gives 131072 frames.
    EXPECT_EQ(MixdownBlockFrames(192000, 2), cMixdownBlockBytes / 8) << "1 MiB is less than a second";
    // A tone, which the codec keeps (a steady level it would not).
    const QString tone = fDir.filePath("tone.wav");
    // At 441 Hz a period is exactly 100 frames, so frame 25 hits the peak of 0.5 that is looked
    // for at the end.
    WriteStereoWav(tone, 4.0, [](std::size_t iFrame) {
        return 0.5f * float(std::sin(2.0 * M_PI * 441.0 * double(iFrame) / cMixdownRate));
    });
    std::vector<IPlaylistItemPtr> songs;
    for (const char* title : {"First", "Second"}) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(QString::fromLatin1(title));
        item->SetFilename(tone);
        item->SetDuration(4.0);
        songs.push_back(item);
    }
    const IPlaylistPtr items = Playlist(songs);
    for (const auto& [mode, rate] :
         {std::pair{TEncoderStereoMode::esmMono, 44100}, std::pair{TEncoderStereoMode::esmStereo, 22050}}) {
        SCOPED_TRACE(rate);
        const QString path = fDir.filePath(QStringLiteral("long%1").arg(rate));
        ASSERT_NO_THROW(MixdownToFile(fInstance, items, path, TByteSet().set(0), QString(), rate, mode, 128,
                                      TEncoderFileFormat::effMP3));
        const TDecodeStreamPtr decoded = TDecodeStream::CreateFile(path + ".mp3");
        // There is room for ten seconds although eight are expected, so a result that is too long
        // shows up in the count of frames instead of being cut off by the buffer.
        std::vector<float> back(std::size_t(decoded->Info().Channels) * std::size_t(rate) * 10);
        const std::size_t frames = decoded->GetData(back.data(), std::size_t(rate) * 10);
        EXPECT_NEAR(double(frames) / decoded->Info().SampleRate, 8.0, 0.1) << "within the codec's padding";
        const std::size_t channels = std::size_t(decoded->Info().Channels);
        // GetData counts frames while the buffer holds samples, hence the factor of the channels.
        // The loudest sample is taken because a single one may fall anywhere on the wave; half a
        // second holds about 220 periods.
        const auto last = back.begin() + std::ptrdiff_t((frames - std::size_t(rate) / 2) * channels);
        EXPECT_NEAR(*std::max_element(last, back.begin() + std::ptrdiff_t(frames * channels)), 0.5f, 0.08f)
            << "the tone in the last half second";
    }
}

// A file that holds less than its item says (cut off in a copy) ends its entry early: the
// rest of its time is silence, the next song plays at its place, and the pull still ends.
TEST_F(BassMixdownTest, AFileShorterThanItsItemLeavesSilenceAndTheMixdownEnds) {
    const IPlaylistItemPtr cut = FileItem("Cut", "Artist A", 1.0, 0.25f);
    // The file has one second of sound but the item now claims three, so the second song is due at
    // 3.0 s and the whole lasts 4.5 s.
    cut->SetDuration(3.0);
    const IPlaylistPtr items = Playlist({cut, FileItem("Second", "Artist B", 1.5, 0.5f)});
    QString path = fDir.filePath("cut.wav");
    {
        TBassMixdown mixdown(fInstance, items, TByteSet().set(0), cMixdownRate, 2);
        mixdown.StartEncoder(Wav32(), path);
        EXPECT_TRUE(mixdown.Pull());
        mixdown.StopEncoder();
    }
    const std::vector<float> samples = Samples(path, 2);
    ASSERT_EQ(samples.size(), std::size_t(4.5 * cMixdownRate) * 2);
    EXPECT_NEAR(samples[std::size_t(0.5 * cMixdownRate) * 2], 0.25f, 1e-4);
    // 2.0 s lies in the gap between the end of the file at 1.0 s and the next song at 3.0 s. The
    // comparison is exact, as no remains of the first song may be left there.
    EXPECT_EQ(samples[std::size_t(2.0 * cMixdownRate) * 2], 0.0f) << "silence where the file ran out";
    EXPECT_NEAR(samples[std::size_t(4.0 * cMixdownRate) * 2], 0.5f, 1e-4);
}

} // namespace
