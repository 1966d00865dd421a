/*
 * Mixes short playlists of steady-level songs down to 32-bit float WAV files and reads the files
 * back. As each song has a constant level of its own, one sample taken at a given time tells which
 * song, or silence, was rendered there, and the number of samples gives the total duration. The
 * tests go through the single call MixdownToFile as well as through a TBassMixdown driven step by
 * step: start the encoder, pull until the end or a stop, then stop the encoder. The encoder must
 * be finished before the file is read, since the header is checked against the final size.
 */
#include "modules/BassAudio/BassMixdown.h"

#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/BassFileEncoderSettings.h"
#include "Platform/Sound/WavHeader.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "SourceFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Both the rate the mixdowns are rendered at and the factor that turns seconds into frame indexes
// in the checks.
constexpr int cRate = 44100;

class BassMixdownTest : public SourceFixture {
protected:
    // The base comes first: the helpers below create their objects in the instance it holds.
    void SetUp() override {
        SourceFixture::SetUp();
        ASSERT_TRUE(fDir.isValid());
    }
    // A stereo WAV file of iSeconds at the steady level iLevel, as a file item.
    IPlaylistItemPtr FileItem(const QString& iTitle, const QString& iArtist, double iSeconds, float iLevel) {
        // The title is also the file name, so two items of one test need different titles or the
        // second overwrites the first one's file.
        const QString path = fDir.filePath(iTitle + ".wav");
        WriteStereoWav(path, iSeconds, [iLevel](std::size_t) { return iLevel; });
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetFilename(path);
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
        const int headerSize = TWavHeader::Size(true);
        // The expected header is built from the actual length of the file, so one whose sizes were
        // not filled in after the last sample does not match.
        EXPECT_EQ(bytes.left(headerSize),
                  TWavHeader::Build(true, iChannels, cRate, std::uint64_t(bytes.size() - headerSize)))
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
        // The log keeps the lines of the earlier pass, so only what is added after this point is
        // compared.
        const std::size_t before = SystemLog().size();
        // The path has no extension here; the file is looked for under the name with ".wav" added.
        const QString path = fDir.filePath(QStringLiteral("mix%1").arg(channels));
        MixdownToFile(fInstance, items, path, TByteSet().set(0), QString(), cRate, mode, 128,
                      TEncoderFileFormat::effWAV32);
        Settle();
        const std::vector<QString> logged = SystemLog();
        EXPECT_EQ(std::vector<QString>(logged.begin() + std::ptrdiff_t(before), logged.end()),
                  (std::vector<QString>{"The following items cannot be mixed down and will be ignored:",
                                        dummy->GetSummary()}));

        const std::vector<float> samples = Samples(path + ".wav", channels);
        // 2.5 s are 110250 frames, so 220500 floats in stereo and 110250 in mono. The dummy item
        // between the songs takes no time.
        ASSERT_EQ(samples.size(), std::size_t(2.5 * cRate) * std::size_t(channels)) << "2.5 seconds";
        const auto at = [&](double iSeconds) {
            // Seconds are cut to a whole frame before multiplying by the channels, so the index
            // falls on a frame's first channel: 0.5 s is frame 22050, sample 44100 in stereo.
            return samples[std::size_t(iSeconds * cRate) * std::size_t(channels)];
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
        TBassMixdown mixdown(fInstance, items, TByteSet().set(0), cRate, 2);
        EXPECT_DOUBLE_EQ(mixdown.GetDuration(), 2.5);
        mixdown.WriteCueSheet(path, TPlaylistItemTypes::All());
        mixdown.StartEncoder(Wav32(), path);
        // The callback is asked whether to stop; Pull returns true when it reached the end without
        // being stopped.
        EXPECT_TRUE(mixdown.Pull([] { return false; })) << "ended by itself";
        EXPECT_NEAR(mixdown.GetPosition(), 2.5, 1e-3);
        mixdown.StopEncoder();
    }
    // The path given already ends in ".wav" and has to come back from the encoder unchanged.
    EXPECT_EQ(path, fDir.filePath("show.wav"));
    EXPECT_EQ(Samples(path, 2).size(), std::size_t(2.5 * cRate) * 2);
    QFile cue(path + ".cue");
    ASSERT_TRUE(cue.open(QIODevice::ReadOnly));
    // An index is minutes, seconds and frames of 1/75 s: the second song starts after the first
    // one's 1.0 s, at 00:01:00.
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

// Stopping after the first block of 1 MiB leaves the file with what was pulled: complete as
// a WAV file, one block long.
TEST_F(BassMixdownTest, StoppedMixdownLeavesThePartialFile) {
    const IPlaylistPtr items =
        Playlist({FileItem("First", "Artist A", 4.0, 0.25f), FileItem("Second", "Artist B", 4.0, 0.5f)});
    QString path = fDir.filePath("part.wav");
    {
        // StopEncoder is not called in this block: the end of the mixdown's life has to complete
        // the file, which Samples then checks by its header.
        TBassMixdown mixdown(fInstance, items, TByteSet().set(0), cRate, 2);
        mixdown.StartEncoder(Wav32(), path);
        int checks = 0;
        // The first check gives 1 > 1, false, and lets a block through; the second gives 2 > 1 and
        // stops the pull.
        EXPECT_FALSE(mixdown.Pull([&] { return ++checks > 1; })) << "stopped";
    }
    const std::vector<float> samples = Samples(path, 2);
    ASSERT_EQ(samples.size() * sizeof(float), cMixdownBlockBytes);
    // One block is 262144 floats or 131072 stereo frames, about 2.97 s, so its last sample still
    // lies in the first song of 4 s.
    EXPECT_NEAR(samples.back(), 0.25f, 1e-4);
}

// A file that holds less than its item says (cut off in a copy) ends its entry early: the
// rest of its time is silence, the next song plays at its place, and the pull still ends.
TEST_F(BassMixdownTest, AFileShorterThanItsItemLeavesSilenceAndTheMixdownEnds) {
    const IPlaylistItemPtr cut = FileItem("Cut", "Artist A", 1.0, 0.25f);
    // The file holds 1 s but the item now claims 3 s, so the second song is due at 3.0 s and the
    // whole lasts 4.5 s.
    cut->SetDuration(3.0);
    const IPlaylistPtr items = Playlist({cut, FileItem("Second", "Artist B", 1.5, 0.5f)});
    QString path = fDir.filePath("cut.wav");
    {
        TBassMixdown mixdown(fInstance, items, TByteSet().set(0), cRate, 2);
        mixdown.StartEncoder(Wav32(), path);
        EXPECT_TRUE(mixdown.Pull());
        mixdown.StopEncoder();
    }
    const std::vector<float> samples = Samples(path, 2);
    ASSERT_EQ(samples.size(), std::size_t(4.5 * cRate) * 2);
    EXPECT_NEAR(samples[std::size_t(0.5 * cRate) * 2], 0.25f, 1e-4);
    // 2.0 s lies past the file's end at 1.0 s and before the next song at 3.0 s. Nothing sounds
    // there, so the comparison is exact.
    EXPECT_EQ(samples[std::size_t(2.0 * cRate) * 2], 0.0f) << "silence where the file ran out";
    EXPECT_NEAR(samples[std::size_t(4.0 * cRate) * 2], 0.5f, 1e-4);
}

} // namespace
