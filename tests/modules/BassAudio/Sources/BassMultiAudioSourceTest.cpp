#include "modules/BassAudio/Sources/BassMultiAudioSource.h"

#include "Classes/Instance/InstanceData.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/TestMixerProvider.h"
#include "modules/BassAudio/TestSources.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/MultiPlaylist.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using TLines = std::vector<QString>;
constexpr int cMultiRate = 44100;

// Item A's samples: a steady quarter scale. Item B's: a ramp that tells each frame's place
// in the file (frame n holds (n mod 1000) x 8 / 32768).
float LevelA(std::size_t) {
    return 8192.0f / 32768.0f;
}
float LevelB(std::size_t iFrame) {
    return float((iFrame % 1000) * 8) / 32768.0f;
}

class BassMultiAudioSourceTest : public PlayingSourceFixture {
protected:
    void SetUp() override {
        PlayingSourceFixture::SetUp();
        ASSERT_TRUE(fDir.isValid());
    }
    void TearDown() override {
        fSources.clear();
        PlayingSourceFixture::TearDown();
    }
    // A stereo WAV file of iSeconds whose frame n holds iLevel(n) on both channels.
    std::shared_ptr<TFilePlaylistItem> FileItem(const QString& iTitle, double iSeconds,
                                                const std::function<float(std::size_t)>& iLevel) {
        const QString path = fDir.filePath(iTitle + ".wav");
        WriteStereoWav(path, iSeconds, iLevel);
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetFilename(path);
        item->SetDuration(iSeconds);
        return item;
    }
    // The layout of the entries, each at its offset on the time line.
    IMultiPlaylistPtr Layout(const std::vector<std::pair<IPlaylistItemPtr, double>>& iEntries) {
        auto layout = CreateObject<TMultiPlaylist>(fInstance);
        for (const auto& [item, offset] : iEntries)
            layout->AddItem(item, offset, false, 0, 0, nullptr);
        return layout;
    }
    IMultiAudioSourcePtr Build(const IMultiPlaylistPtr& iLayout, bool iFailsafe = false) {
        IMultiAudioSourcePtr source =
            fAudio->Device()->BuildMultiSource(NewItem("Container"), iLayout, TByteSet().set(0), iFailsafe);
        source->SetOptions({TAudioSourceOption::asoLogging});
        Observe(source);
        fSources.push_back(source);
        return source;
    }
    // The play log's stops so far: each item's title and how long it played.
    std::vector<std::pair<QString, double>> Stops() {
        std::vector<std::pair<QString, double>> stops;
        for (const auto& m : fReceived.Messages())
            if (m->GetMessageType() == QStringLiteral("ITEM_STOP"))
                stops.emplace_back(m->GetData(0).value<IPlaylistItemPtr>()->GetTitle(),
                                   m->GetData(3).toDouble());
        return stops;
    }

    QTemporaryDir fDir;
    std::vector<IAudioSourcePtr> fSources;
};

// A fades out from 1.5 s to its fade end while B, laid out at 1.5 s, starts under it: the
// output is the sum of the two as the envelope shapes A, frame by frame, and each item has a
// start and a stop of its own in the play log, with the time it sounded.
TEST_F(BassMultiAudioSourceTest, TwoOverlappingItemsSoundAsTheirSumAndAreLoggedEachOnItsOwn) {
    auto a = FileItem("A", 3.0, LevelA);
    a->SetCuePosition(TCuePositionType::ptFadeOut, 1.5);
    a->SetCuePosition(TCuePositionType::ptCueOut, 2.0);
    a->SetFadeDuration(0.5);
    auto b = FileItem("B", 2.0, LevelB);
    const IMultiAudioSourcePtr source = Build(Layout({{a, 0.0}, {b, 1.5}}));
    const double fadeEnd = a->GetFadeEnd();
    ASSERT_DOUBLE_EQ(fadeEnd, 2.0);
    EXPECT_DOUBLE_EQ(source->GetDuration(), 3.5);

    source->Start();
    const std::size_t total = std::size_t(3.6 * cMultiRate);
    for (std::size_t done = 0; done < total; done += 4410)
        Render(4410);
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF});
    EXPECT_FALSE(source->GetIsPlaying());

    const auto fadeFrom = std::size_t(1.5 * cMultiRate);
    const auto fadeTo = std::size_t(fadeEnd * cMultiRate);
    for (std::size_t k = 0; k < total; ++k) {
        float expected = 0;
        if (k < fadeFrom)
            expected += LevelA(k);
        else if (k < fadeTo)
            expected += LevelA(k) * float(fadeTo - k) / float(fadeTo - fadeFrom);
        if (k >= fadeFrom && k < fadeFrom + std::size_t(2.0 * cMultiRate))
            expected += LevelB(k - fadeFrom);
        ASSERT_NEAR(fOutput.at(2 * k), expected, 1e-3f) << "frame " << k;
        ASSERT_NEAR(fOutput.at(2 * k + 1), expected, 1e-3f) << "frame " << k;
    }

    EXPECT_EQ(PlayLog(),
              (TLines{"start Container", "start A", "start B", "stop A", "stop B", "stop Container"}));
    const auto stops = Stops();
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_NEAR(stops[0].second, 2.0, 0.01) << "A sounded to its fade end";
    EXPECT_NEAR(stops[1].second, 2.0, 0.01) << "B sounded all its 2 s";
    const TLines ids = PlayLogIDs();
    EXPECT_NE(ids[1], ids[2]) << "each inner item has an entry of its own";

    // Played again from the start, it sounds the same and ends again.
    source->Start();
    const std::size_t again = fOutput.size() / 2;
    for (std::size_t done = 0; done < total; done += 4410)
        Render(4410);
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF});
    for (std::size_t k = 0; k < total; ++k)
        ASSERT_EQ(fOutput.at(2 * (again + k)), fOutput.at(2 * k)) << "frame " << k;
}

// A seek into the middle of B, after A has ended, starts B at the matching frame of its own
// audio; a seek back before B's start keeps B's delay; pausing and resuming writes stop and
// new start entries for what sounds.
TEST_F(BassMultiAudioSourceTest, ASeekIntoTheSecondItemStartsItAtTheMatchingFrame) {
    auto a = FileItem("A", 2.0, LevelA);
    auto b = FileItem("B", 3.0, LevelB);
    const IMultiAudioSourcePtr source = Build(Layout({{a, 0.0}, {b, 1.5}}));

    source->SetPosition(2.5);
    EXPECT_DOUBLE_EQ(source->GetPosition(), 2.5);
    source->Start();
    std::size_t from = fOutput.size() / 2;
    Render(4410);
    for (std::size_t k = 0; k < 4410; ++k)
        ASSERT_NEAR(fOutput.at(2 * (from + k)), LevelB(std::size_t(1.0 * cMultiRate) + k), 1e-4f)
            << "frame " << k;
    EXPECT_NEAR(source->GetPosition(), 2.6, 1e-6);
    EXPECT_EQ(PlayLog(), (TLines{"start Container", "start B"})) << "A, over before 2.5 s, is not scheduled";
    EXPECT_EQ(source->GetDynamicTitle(), "B") << "the inner item that started last";

    source->Pause();
    source->Start();
    Render(441);
    EXPECT_EQ(PlayLog(), (TLines{"start Container", "start B", "stop B", "stop Container", "start B",
                                 "start Container"}));

    // Back to 1.0 s, on A alone: B waits its half second.
    source->SetPosition(1.0);
    from = fOutput.size() / 2;
    Render(cMultiRate);
    for (std::size_t k = 0; k < std::size_t(cMultiRate); ++k) {
        const float expected =
            LevelA(k) +
            (k >= std::size_t(0.5 * cMultiRate) ? LevelB(k - std::size_t(0.5 * cMultiRate)) : 0.0f);
        ASSERT_NEAR(fOutput.at(2 * (from + k)), expected, 1e-4f) << "frame " << k;
    }
}

// A new layout of the same items, taken over while the container plays: it goes on from the
// same place and the moved item sounds at its new offset.
TEST_F(BassMultiAudioSourceTest, ASyncedLayoutMovesTheItemsWhileThePositionStays) {
    auto a = FileItem("A", 3.0, LevelA);
    auto b = FileItem("B", 2.0, LevelB);
    const IMultiAudioSourcePtr source = Build(Layout({{a, 0.0}, {b, 2.0}}));
    EXPECT_DOUBLE_EQ(source->GetDuration(), 4.0);
    source->Start();
    for (int i = 0; i < 5; ++i)
        Render(4410);

    source->SyncPlaylist(Layout({{a, 0.0}, {b, 1.0}}));
    EXPECT_NEAR(source->GetPosition(), 0.5, 1e-6);
    EXPECT_DOUBLE_EQ(source->GetItemOffset(1), 1.0);
    EXPECT_DOUBLE_EQ(source->GetDuration(), 3.0);
    EXPECT_TRUE(source->GetIsPlaying());
    const std::size_t from = fOutput.size() / 2;
    for (int i = 0; i < 10; ++i)
        Render(4410);
    const auto half = std::size_t(0.5 * cMultiRate);
    for (std::size_t k = 0; k < 2 * half; ++k) {
        const float expected = LevelA(half + k) + (k >= half ? LevelB(k - half) : 0.0f);
        ASSERT_NEAR(fOutput.at(2 * (from + k)), expected, 1e-4f) << "frame " << k;
    }
    const TLines log = PlayLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "start B"), 1);
}

// With failsafe playback a file that cannot be decoded plays as silence of its length, with
// one warning; without it the source is not built.
TEST_F(BassMultiAudioSourceTest, FailsafePlaysSilenceForAnUnreadableItemAndWarnsOnce) {
    auto a = FileItem("A", 1.0, LevelA);
    auto broken = CreateObject<TFilePlaylistItem>(fInstance);
    broken->SetTitle("Broken");
    {
        QFile file(fDir.filePath("broken.wav"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(5000, 'x'));
    }
    broken->SetFilename(fDir.filePath("broken.wav"));
    broken->SetDuration(1.0);
    auto b = FileItem("B", 1.0, LevelB);
    const auto layout = Layout({{a, 0.0}, {broken, 1.0}, {b, 2.0}});

    try {
        Build(layout, false);
        ADD_FAILURE() << "an unreadable item was played without failsafe";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().startsWith("Cannot handle item \"" + broken->GetSummary() +
                                               "\": BASS_StreamCreateFile: "))
            << error.Message().toStdString();
    }
    Settle();
    const std::size_t before = SystemLog().size();

    const IMultiAudioSourcePtr source = Build(layout, true);
    Settle();
    const TLines logged = SystemLog();
    const TLines warnings(logged.begin() + std::ptrdiff_t(before), logged.end());
    ASSERT_EQ(warnings.size(), 1u) << "one warning";
    EXPECT_TRUE(warnings[0].startsWith("Error opening item \"" + broken->GetSummary() + "\": "))
        << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].endsWith(". Playing silence instead.")) << warnings[0].toStdString();
    EXPECT_DOUBLE_EQ(source->GetDuration(), 3.0);

    source->Start();
    const std::size_t from = fOutput.size() / 2;
    for (int i = 0; i < 31; ++i)
        Render(4410);
    for (std::size_t k = 0; k < std::size_t(3 * cMultiRate); ++k) {
        const float expected = k < std::size_t(cMultiRate)       ? LevelA(k)
                               : k < std::size_t(2 * cMultiRate) ? 0.0f
                                                                 : LevelB(k - 2 * cMultiRate);
        ASSERT_NEAR(fOutput.at(2 * (from + k)), expected, 1e-4f) << "frame " << k;
    }
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF});
    Settle();
    EXPECT_EQ(SystemLog().size(), before + 1) << "still the one warning";
}

// The jumps between items: back to the latest start before the position, on to the next.
TEST_F(BassMultiAudioSourceTest, PreviousAndNextOffsetsAreTheItemStartsAroundThePosition) {
    auto a = FileItem("A", 2.0, LevelA);
    a->SetCuePosition(TCuePositionType::ptCueIn, 0.5);
    auto b = FileItem("B", 2.0, LevelB);
    const IMultiAudioSourcePtr source = Build(Layout({{a, 0.0}, {b, 1.5}}));
    EXPECT_DOUBLE_EQ(source->GetMinCueIn(), 0.5);
    EXPECT_DOUBLE_EQ(source->FindPreviousOffset(0, 0), 0.5) << "at the very start";
    EXPECT_DOUBLE_EQ(source->FindNextOffset(0, 0), 1.5);
    source->SetPosition(1.5); // 2.0 on the time line, in B
    EXPECT_DOUBLE_EQ(source->FindPreviousOffset(0, 0.25), 1.25);
    EXPECT_DOUBLE_EQ(source->FindNextOffset(0, 0.25), 3.25) << "after the last start: the end less iBefore";
    EXPECT_DOUBLE_EQ(source->GetItemOffset(1), 1.5);
}

// The programme starts at the first cue-in, where the position reads 0 and the fade-in rises
// from silence; the duration counts the time line from 0. An entry of a region that is not
// played takes its time on the line but sounds nothing and is not logged.
TEST_F(BassMultiAudioSourceTest, TheProgrammeStartsAtTheFirstCueInAndAnUnplayedRegionIsSilent) {
    auto a = FileItem("A", 3.0, LevelA);
    a->SetCuePosition(TCuePositionType::ptCueIn, 2.0);
    a->SetCuePosition(TCuePositionType::ptFadeIn, 2.5);
    auto b = FileItem("B", 3.0, LevelB);
    auto layout = CreateObject<TMultiPlaylist>(fInstance);
    layout->AddItem(a, 0, false, 0, 0, nullptr);
    layout->AddItem(b, 2.5, false, 1, 0, nullptr);
    const IMultiAudioSourcePtr source = Build(layout);
    EXPECT_DOUBLE_EQ(source->GetMinCueIn(), 2.0);
    EXPECT_DOUBLE_EQ(source->GetDuration(), 5.5) << "B's 3 s from its offset of 2.5 s";
    EXPECT_DOUBLE_EQ(source->GetPosition(), 0.0);

    source->Start();
    const std::size_t from = fOutput.size() / 2;
    for (int i = 0; i < 3; ++i)
        Render(4410);
    EXPECT_NEAR(source->GetPosition(), 0.3, 1e-6);
    const auto fade = std::size_t(0.5 * cMultiRate);
    for (std::size_t k = 0; k < 3 * 4410; ++k) {
        const float expected = LevelA(k) * float(k) / float(fade);
        ASSERT_NEAR(fOutput.at(2 * (from + k)), expected, 1e-4f) << "frame " << k;
    }
    for (int i = 0; i < 8; ++i)
        Render(4410);
    // B's time on the line begins at 0.5 s of the programme: A alone sounds there.
    for (std::size_t k = std::size_t(0.5 * cMultiRate); k < std::size_t(1.0 * cMultiRate); ++k)
        ASSERT_NEAR(fOutput.at(2 * (from + k)), LevelA(k), 1e-4f) << "frame " << k;
    EXPECT_EQ(PlayLog(), (TLines{"start Container", "start A", "stop A", "stop Container"}));
    EXPECT_EQ(TakeEvents(), TLines{cAudioSourceEOF}) << "the mixer ends with its last sounding entry";
}

// On an output of two regions a multi-region source routes each entry to its region's
// channels.
TEST_F(BassMultiAudioSourceTest, AMultiRegionSourcePlaysEachRegionOnItsOwnChannels) {
    auto provider = std::make_shared<TTestMixerProvider>(fInstance, 4);
    auto device =
        CreateObject<TBassMixerPlaybackDevice>(fInstance, provider, 0, 0, 4, 2, QStringLiteral("TEST"),
                                               QStringLiteral("TEST:1"), QStringLiteral("Card"), QString());
    ASSERT_TRUE(device->GetCapabilities().Contains(TPlaybackDeviceCapability::pdcMultiRegion));
    auto a = FileItem("A", 1.0, LevelA);
    auto b = FileItem("B", 1.0, LevelB);
    auto layout = CreateObject<TMultiPlaylist>(fInstance);
    layout->AddItem(a, 0, false, 0, 0, nullptr);
    layout->AddItem(b, 0, false, 1, 0, nullptr);
    IMultiAudioSourcePtr source = device->BuildMultiRegionSource(NewItem("Regions"), layout, false);
    source->Start();
    std::vector<float> out;
    provider->Render(4410, out);
    ASSERT_EQ(out.size(), 4u * 4410);
    for (std::size_t k = 0; k < 4410; ++k) {
        ASSERT_NEAR(out[4 * k], LevelA(k), 1e-4f) << k;
        ASSERT_NEAR(out[4 * k + 1], LevelA(k), 1e-4f) << k;
        ASSERT_NEAR(out[4 * k + 2], LevelB(k), 1e-4f) << k;
        ASSERT_NEAR(out[4 * k + 3], LevelB(k), 1e-4f) << k;
    }
    source.reset();
}

} // namespace
