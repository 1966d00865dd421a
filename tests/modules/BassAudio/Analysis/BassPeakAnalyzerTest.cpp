#include "modules/BassAudio/Analysis/BassPeakAnalyzer.h"

#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/TestInstance.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/SilencePlaylistItem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int cAnalysisRate = 8000;

// A cache that holds what it is given, and counts what it was asked and given.
class TPeakCache : public TBaseModule, public virtual IGraphicalCueingModule {
    ONDALIS_OBJECT(TPeakCache, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    double GetCacheThreshold() override { return 120; }
    bool GetPeakData(const QString&, int, TPeakData&, TDateTime, int) override { return false; }
    void SetPeakData(const QString&, int iLevel, const TPeakData&, int iIndex) override {
        std::lock_guard lock(fLock);
        fStored.emplace_back(iLevel, iIndex);
    }
    void DeletePeakData(const QString&) override {}
    void FillCache(const QString&, const IPeakAnalyzerPtr&, TDateTime) override {}
    std::vector<std::pair<int, int>> Stored() {
        std::lock_guard lock(fLock);
        return fStored;
    }

private:
    std::mutex fLock;
    std::vector<std::pair<int, int>> fStored;
};

class BassPeakAnalyzerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fInstance = MakeTestInstance();
        fCache = CreateObject<TPeakCache>(fInstance);
        fInstance->GetModules()->Add(fCache);
        fQueue = fInstance->GetMessageDispatcher().CreateQueue(
            [this](const IBaseMessagePtr& m) { fMessages.Record(m); }, false);
    }
    void TearDown() override {
        fInstance->GetMessageDispatcher().DeleteQueue(fQueue);
        fMessages.Clear();
        fCache->Finalize();
        fCache.reset();
        ReleaseInstance(fInstance);
    }
    std::shared_ptr<TBassPeakAnalyzer> Analyzer(const IPlaylistItemPtr& iItem) {
        auto analyzer = CreateObject<TBassPeakAnalyzer>(fInstance);
        analyzer->AddObserver(fQueue);
        analyzer->Initialize(iItem);
        return analyzer;
    }
    // Waits for the iCount-th "DATA_READY", whatever else arrives meanwhile.
    bool WaitForDataReady(std::size_t iCount) {
        for (std::size_t seen = fMessages.Count() + 1; DataReady() < iCount; ++seen)
            if (!fMessages.WaitFor(seen, std::chrono::seconds(60)))
                return false;
        return true;
    }
    std::size_t DataReady() {
        std::size_t count = 0;
        for (const QString& type : fMessages.Types())
            count += type == "DATA_READY" ? 1 : 0;
        return count;
    }

    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TPeakCache> fCache;
    TMessageHandle fQueue{};
    TMessageRecorder fMessages;
};

} // namespace

// 180 s at 10 values per second: 1800 values from the 4096 peaks of level 0, each the mean of
// a group of three. The first request estimates and queues the chunk; once the worker has
// announced it, the same request is exact. The level-0 chunk goes to the cache.
TEST_F(BassPeakAnalyzerTest, DisplayValuesAreMeansOfPeakGroupsOnceTheWorkerComputedThem) {
    // The level rises by 1/180 each second: the peaks of a group follow it.
    std::vector<int16_t> samples(size_t(180 * cAnalysisRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t((i % 2 ? 1 : -1) * std::lround(32767.0 * double(i / cAnalysisRate + 1) / 181.0));
    const QString path = fDir.filePath("ramp.wav");
    WriteFile(path, WavBytes(samples, 1, cAnalysisRate));
    auto item = CreateObject<TFilePlaylistItem>(fInstance);
    item->SetFilename(path);
    item->SetDuration(180);
    auto analyzer = Analyzer(item);

    std::vector<float> values(1800);
    EXPECT_FALSE(analyzer->GetData(0, 10, values)) << "nothing computed yet";
    ASSERT_TRUE(WaitForDataReady(1));
    EXPECT_EQ(analyzer->GetState(), TPeakAnalyzerState::pasReady);
    EXPECT_TRUE(analyzer->GetData(0, 10, values));
    // Value k: the peaks trunc(k * 4096 / 1800) .. + 2 of chunk 0, 180 / 4096 s each.
    for (const int k : {0, 450, 900, 1799}) {
        double expected = 0;
        for (int p = int(k * 4096 / 1800); p < int(k * 4096 / 1800) + 3; ++p) {
            const double end = std::min(180.0, (p + 1) * 180.0 / 4096);
            expected += std::ceil(end - 1e-9) / 181.0;
        }
        EXPECT_NEAR(values[size_t(k)], expected / 3, 0.01) << k;
    }
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_EQ(DataReady(), 1u) << "one announcement for the pass";
    EXPECT_EQ(fCache->Stored(), (std::vector<std::pair<int, int>>{{0, 0}}));

    // 100 values per second need level 3 (32768 peaks, groups of two); its chunks are finer
    // than the cache keeps. Meanwhile the coarser level stands in.
    std::vector<float> fine(100);
    EXPECT_FALSE(analyzer->GetData(90, 100, fine));
    EXPECT_NEAR(fine[0], 91.0 / 181.0, 0.02) << "estimated from level 0";
    ASSERT_TRUE(WaitForDataReady(2));
    EXPECT_TRUE(analyzer->GetData(90, 100, fine));
    EXPECT_EQ(fCache->Stored().size(), 1u);
    ReleaseObject(analyzer, fInstance);
}

// A file that does not decode draws at full height; an item that is not a file is refused.
TEST_F(BassPeakAnalyzerTest, AFileThatDoesNotDecodeGivesFullHeight) {
    const QString path = fDir.filePath("noise.wav");
    WriteFile(path, QByteArray(4096, 'x'));
    auto item = CreateObject<TFilePlaylistItem>(fInstance);
    item->SetFilename(path);
    item->SetDuration(10);
    auto analyzer = Analyzer(item);
    std::vector<float> values(10);
    analyzer->GetData(0, 1, values);
    ASSERT_TRUE(WaitForDataReady(1));
    EXPECT_EQ(analyzer->GetState(), TPeakAnalyzerState::pasError);
    EXPECT_TRUE(analyzer->GetData(0, 1, values));
    for (const float value : values)
        EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(fCache->Stored().empty());
    ReleaseObject(analyzer, fInstance);

    auto other = CreateObject<TBassPeakAnalyzer>(fInstance);
    EXPECT_THROW(other->Initialize(CreateObject<TSilencePlaylistItem>(fInstance)), Exception);
}
