#include "modules/AutoCue/BassAutoCueEngine.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "modules/AutoCue/AutoCueModule.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using T = TCuePositionType;
constexpr int cCueRate = 8000;

// Mono 16-bit samples: iSections of (seconds, amplitude) of a square wave, so that every
// sample of a section has the section's level.
std::vector<int16_t> Sections(const std::vector<std::pair<double, double>>& iSections) {
    std::vector<int16_t> samples;
    for (const auto& [seconds, amplitude] : iSections)
        for (int i = 0; i < int(std::lround(seconds * cCueRate)); ++i)
            samples.push_back(int16_t(std::lround((i % 2 ? 1 : -1) * amplitude * 32767)));
    return samples;
}

class BassAutoCueEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fInstance = MakeTestInstance();
        fModule = CreateObject<TAutoCueModule>(fInstance);
        fInstance->GetModules()->Add(fModule);
        fModule->Initialize();
    }
    void TearDown() override {
        fModule->Finalize();
        fModule.reset();
        ReleaseInstance(fInstance);
    }

    std::shared_ptr<TFilePlaylistItem> Item(const QString& iName, const std::vector<int16_t>& iSamples) {
        const QString path = fDir.filePath(iName);
        WriteFile(path, WavBytes(iSamples, 1, cCueRate));
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(path);
        return item;
    }
    std::shared_ptr<TBassAutoCueEngine> Engine() { return CreateObject<TBassAutoCueEngine>(fInstance); }

    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TAutoCueModule> fModule;
};

} // namespace

// Digital silence before the audio: the cue-in is the first sample that is not 0. From the
// end, the fade-out falls after the last sample above -30 dB and the cue-out after the last
// that is not silent; a limit on the fade length pulls the cue-out in.
TEST_F(BassAutoCueEngineTest, CueInFadeOutAndCueOutFromTheAudio) {
    auto item = Item("song.wav", Sections({{2.0, 0}, {168.0, 0.5}, {9.0, 0.01}, {1.0, 0}}));
    Engine()->PerformAutoCue(item);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptCueIn), 2.0);
    EXPECT_NEAR(item->GetCuePosition(T::ptFadeOut), 170.0, 1.0 / cCueRate);
    EXPECT_NEAR(item->GetCuePosition(T::ptCueOut), 179.0, 1.0 / cCueRate);

    fModule->SetMaxFadeLength(5);
    Engine()->PerformAutoCue(item);
    EXPECT_NEAR(item->GetCuePosition(T::ptCueOut), 175.0, 1.0 / cCueRate);
}

// Only the asked-for points change; one asked for but switched off becomes 0.
TEST_F(BassAutoCueEngineTest, OnlyTheRequestedAndEnabledPointsAreSearched) {
    auto item = Item("short.wav", Sections({{0.5, 0}, {1.0, 0.5}, {0.5, 0}}));
    item->SetCuePosition(T::ptCueIn, 0.1);
    item->SetCuePosition(T::ptCueOut, 1.7);
    fModule->SetEnabled(T::ptCueOut, false);
    Engine()->PerformAutoCueSelective(item, {T::ptCueOut});
    EXPECT_EQ(item->GetCuePosition(T::ptCueOut), 0.0);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptCueIn), 0.1);
    Engine()->PerformAutoCueSelective(item, {T::ptCueIn});
    EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptCueIn), 0.5);
}

// The peak is raised to the target: -3.5 dBFS to -1 dBFS is +2.5 dB. A silent file has no
// peak to raise and keeps its amplification.
TEST_F(BassAutoCueEngineTest, NormalizingRaisesThePeakToTheTarget) {
    fInstance->GetConfig()->WriteString(cMainCategory, "Normalization", "PeakTargetLevel", "-1");
    auto item = Item("quiet.wav", Sections({{1.0, std::pow(10.0, -3.5 / 20)}}));
    Engine()->NormalizeFile(item, nullptr);
    EXPECT_NEAR(item->GetAmplification(), 2.5, 0.01);

    auto silent = Item("silent.wav", Sections({{1.0, 0}}));
    silent->SetAmplification(-4);
    EXPECT_EQ(Engine()->GetPeakLevel(silent->CreateFileData(), nullptr), IAutoCueEngine::cPeakLevelSilent);
    Engine()->NormalizeFile(silent, nullptr);
    EXPECT_EQ(silent->GetAmplification(), -4);
}

TEST_F(BassAutoCueEngineTest, AFileThatDoesNotDecodeRaisesAndKeepsItsPoints) {
    const QString path = fDir.filePath("noise.wav");
    WriteFile(path, QByteArray(4096, 'x'));
    auto item = CreateObject<TFilePlaylistItem>(fInstance);
    item->SetFilename(path);
    item->SetCuePosition(T::ptCueIn, 1.5);
    // The library's words for the reason, not the decoder's.
    EXPECT_EQ(ErrorOf([&] { Engine()->PerformAutoCue(item); }), "unsupported file format (BASS error 41)");
    EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptCueIn), 1.5);
    EXPECT_EQ(ErrorOf([&] { Engine()->GetPeakLevel(item->CreateFileData(), nullptr); }),
              "BASS_StreamCreateFile: Error unsupported file format (BASS error 41)");
    EXPECT_EQ(ErrorOf([&] { Engine()->GetPeakLevel(nullptr, nullptr); }),
              "BASS_StreamCreateFile: Error can't open the file (BASS error 2)");
}
