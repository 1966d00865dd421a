#include "Playlist/AudioFixtures.h"
#include "Playlist/PlaylistItemFixtures.h"

#include "Classes/FileData/VirtualWAVFile.h"
#include "Playlist/Items/SilencePlaylistItem.h"

#include <cstring>
#include <thread>

namespace {

using SilenceItemTest = PlaylistItemFixture;
using T = TCuePositionType;

TEST_F(SilenceItemTest, ANewItemAsksForADurationAndIsCuedLikeAFile) {
    const auto item = NewItem<TSilencePlaylistItem>();
    EXPECT_EQ(item->GetItemType(), TPlaylistItemType::pitSilence);
    EXPECT_DOUBLE_EQ(item->GetDuration(), 0);
    using C = TPlaylistItemCapability;
    EXPECT_EQ(item->GetCapabilities(),
              (TPlaylistItemCapabilities{C::picPlayable, C::picCueable, C::picEditDuration}))
        << "no automatic cue search";
    EXPECT_NE(std::dynamic_pointer_cast<ISilencePlaylistItem>(item), nullptr);
    for (double duration : {0.0, -2.0}) {
        item->SetDuration(duration);
        EXPECT_EQ(Lines(item->ConsistencyCheck()), QStringList{"Duration should be greater than 0 seconds."});
    }
    item->SetDuration(5);
    EXPECT_TRUE(Lines(item->ConsistencyCheck()).isEmpty());
    item->SetCuePosition(T::ptCueIn, 1);
    item->SetCuePosition(T::ptCueOut, 4);
    EXPECT_DOUBLE_EQ(item->GetEffectivePlaybackDuration(), 3);
}

// The device decodes what the item hands it: a WAV image of silence in whole 4-byte frames,
// with its real sizes in the 64-bit header also where a 32-bit RIFF size cannot hold them.
TEST_F(SilenceItemTest, TheSourceIsBuiltOnAValidWAVOfTheDurationInWholeFrames) {
    struct TCase {
        double Seconds;
        std::uint64_t SampleBytes;
    };
    const TCase cases[] = {
        {5, 882000},
        {0.123, 21696}, // 21,697.2 bytes: the partial frame is left out
        {0.003, 528},
        {7 * 3600.0, 4445280000ull}, // seven hours: beyond the 4 GB of a 32-bit size
        {7 * 3600.0 + 0.003, 4445280528ull},
    };
    auto device = std::make_shared<TTestPlaybackDevice>(fInstance);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Seconds);
        const auto item = NewItem<TSilencePlaylistItem>();
        item->SetDuration(c.Seconds);
        const std::uint64_t expected = c.SampleBytes;
        const IAudioSourcePtr source = item->BuildSource(device, nullptr);
        const TTestAudioSourcePtr built = device->Last();
        ASSERT_EQ(built, source);
        EXPECT_EQ(built->fKind, "data");
        EXPECT_EQ(built->fItem, item);
        const auto wav = std::dynamic_pointer_cast<TSilenceFileData>(built->fData);
        ASSERT_NE(wav, nullptr);
        EXPECT_EQ(std::uint64_t(wav->GetSize()), 84 + expected);
        EXPECT_EQ(expected % 4, 0u);
        const TVirtualWAVHeader64& header = wav->GetHeader();
        EXPECT_EQ(std::memcmp(header.RF64Chunk.chunkID, "RF64", 4), 0);
        EXPECT_EQ(std::memcmp(header.RF64Chunk.riffType, "WAVE", 4), 0);
        EXPECT_EQ(header.FmtChunk.WaveFormat.blockAlignment, 4);
        EXPECT_EQ(header.FmtChunk.WaveFormat.sampleRate, 44100u);
        const std::uint64_t dataSize =
            std::uint64_t(header.DataSizeChunk.dataSizeHigh) << 32 | header.DataSizeChunk.dataSizeLow;
        const std::uint64_t riffSize =
            std::uint64_t(header.DataSizeChunk.riffSizeHigh) << 32 | header.DataSizeChunk.riffSizeLow;
        EXPECT_EQ(dataSize, expected);
        EXPECT_EQ(riffSize, expected + 76);
        // The last frame reads as silence, and nothing after it.
        char tail[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        EXPECT_EQ(wav->Read(std::int64_t(84 + expected - 4), tail, 8), 4);
        EXPECT_EQ(std::memcmp(tail, "\0\0\0\0", 4), 0);
    }
}

// The duration is read under the item's lock: a change on another thread gives one
// duration or the other, never a torn one (the thread checker watches this test).
TEST_F(SilenceItemTest, ADurationSetWhileTheSourceIsBuiltIsEitherTheOldOrTheNew) {
    auto device = std::make_shared<TTestPlaybackDevice>(fInstance);
    const auto item = NewItem<TSilencePlaylistItem>();
    item->SetDuration(1);
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i)
            item->SetDuration(i % 2 == 0 ? 2 : 1);
    });
    for (int i = 0; i < 200; ++i) {
        item->BuildSource(device, nullptr);
        const std::int64_t size = device->Last()->fData->GetSize();
        EXPECT_TRUE(size == 84 + 176400 || size == 84 + 2 * 176400) << size;
    }
    writer.join();
}

} // namespace
