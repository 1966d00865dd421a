/*
 * Checks the tables that say how loud each source channel goes into each output channel.
 * BuildChannelMatrix fills the block for one fold, and ComputeMixerMatrix finds the region's place
 * in the mixer and decides whether a matrix is needed at all. Matrices are flat, one row per
 * output channel with one cell per source channel. Expected values are written as rows and
 * compared exactly.
 */
#include "modules/BassAudio/Mixing/MixerMatrix.h"

#include "Classes/TestInstance.h"
#include "modules/BassAudio/Mixing/BassMixer.h"
#include "Platform/Sound/Render/PushStream.h"

#include <gtest/gtest.h>

namespace {

// The two factors add up to 1, and b is a times the square root of 2. A stereo row of the fold
// from six channels, b + a + b + a, therefore sums to 2.
constexpr float a = 0.41421357f; // sqrt(2) - 1
constexpr float b = 0.58578646f; // 2 - sqrt(2)

using TRows = std::vector<std::vector<float>>;

TFloatArray Flat(const TRows& iRows) {
    TFloatArray flat;
    for (const auto& row : iRows)
        flat.insert(flat.end(), row.begin(), row.end());
    return flat;
}

struct TFoldCase {
    int In, Out;
    TRows Rows;
};

TEST(MixerMatrix, FoldsSourceChannelsOntoOutputChannels) {
    // Each row is an output channel. A fold to mono is the mean of the two stereo rows: from six
    // channels, b and 0 give b / 2, while a and a stay a. Channels without a place are dropped,
    // such as the last two of eight on stereo or the fourth of four on three.
    const std::vector<TFoldCase> cases = {
        {1, 8, {{1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}}},
        {1, 5, {{1}, {0}, {0}, {0}, {0}}},
        {2, 1, {{0.5f, 0.5f}}},
        {2, 6, {{1, 0}, {0, 1}, {0, 0}, {0, 0}, {1, 0}, {0, 1}}},
        {2, 4, {{1, 0}, {0, 1}, {1, 0}, {0, 1}}},
        {3, 2, {{2 * a, 0, b}, {0, 2 * a, b}}},
        {5, 1, {{b / 2, b / 2, a, a / 2, a / 2}}},
        {6, 2, {{b, 0, a, b, a, 0}, {0, b, a, b, 0, a}}},
        {6, 1, {{b / 2, b / 2, a, b, a / 2, a / 2}}},
        {8, 2, {{b, 0, a, b, a, 0, 0, 0}, {0, b, a, b, 0, a, 0, 0}}},
        {3, 3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {4, 3, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}},
    };
    for (const TFoldCase& c : cases) {
        // The cells start at 7, so a cell that the function fails to write shows up in the
        // comparison.
        TFloatArray matrix(size_t(c.In * c.Out), 7.0f);
        BuildChannelMatrix(c.In, c.Out, 0, matrix);
        EXPECT_EQ(matrix, Flat(c.Rows)) << c.In << " -> " << c.Out;
    }
}

TEST(MixerMatrix, FillsOnlyTheBlockAtItsStartAndRefusesOneThatDoesNotFit) {
    TFloatArray matrix(8, 7.0f); // 4 output rows of a stereo source
    BuildChannelMatrix(2, 2, 4, matrix);
    // The block starts at cell 4, which is output row 2 with two cells a row. The cells before it
    // are set to zero too and do not keep their 7. A start at 6 would need cells up to 9 and is
    // refused.
    EXPECT_EQ(matrix, (TFloatArray{0, 0, 0, 0, 1, 0, 0, 1}));
    EXPECT_THROW(BuildChannelMatrix(2, 2, 6, matrix), ERangeError);
}

struct TJoinCase {
    const char* What;
    int SourceChannels, MixerChannels, Regions, Region;
    std::uint32_t Flags;
    TRows Rows; // empty: all zero
};

TEST(MixerMatrix, ComputesHowASourceJoinsARegion) {
    // This start value tells flags that were set to 0 from flags that were not touched. For a
    // region that does not exist they stay as they were, while the matrix is still sized and
    // zeroed.
    const std::uint32_t cUnchanged = 0xDEAD;
    // A region is the mixer's channels divided by the regions, so region 1 of two on four channels
    // begins at output row 2. Stereo on the first two channels needs no matrix, and six channels
    // on a whole stereo or mono mixer ask for the downmix flag with a zero matrix. The fold is
    // written out when the target is a later region.
    const std::vector<TJoinCase> cases = {
        {"stereo on stereo", 2, 2, 1, 0, 0, {}},
        {"stereo on region 0 of two stereo regions", 2, 4, 2, 0, 0, {}},
        {"stereo on region 1 of two stereo regions", 2, 4, 2, 1, msfMatrix, {{0, 0}, {0, 0}, {1, 0}, {0, 1}}},
        {"mono on eight channels", 1, 8, 1, 0, msfMatrix, {{1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}}},
        {"mono on seven channels", 1, 7, 1, 0, msfMatrix, {{1}, {0}, {0}, {0}, {0}, {0}, {0}}},
        {"5.1 on stereo", 6, 2, 1, 0, msfDownmix, {}},
        {"5.1 on mono", 6, 1, 1, 0, msfDownmix, {}},
        {"5.1 on region 1 of two stereo regions",
         6,
         4,
         2,
         1,
         msfMatrix,
         {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {b, 0, a, b, a, 0}, {0, b, a, b, 0, a}}},
        {"5.1 on a quad region",
         6,
         4,
         1,
         0,
         msfMatrix,
         {{1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 0}}},
        {"beyond the regions", 2, 4, 2, 2, cUnchanged, {}},
    };
    auto instance = MakeTestInstance();
    for (const TJoinCase& c : cases) {
        auto mixer = CreateObject<TBassMixer>(
            instance, TMixerStream::Create(44100, c.MixerChannels, mfNonStop), c.Regions);
        const TPushStreamPtr source = TPushStream::Create(44100, c.SourceChannels);
        // A single cell is passed in, so the function has to bring the matrix to source channels
        // times mixer channels itself.
        TFloatArray matrix{7.0f};
        std::uint32_t flags = cUnchanged;
        ComputeMixerMatrix(*mixer, *source, c.Region, matrix, flags);
        EXPECT_EQ(flags, c.Flags) << c.What;
        const TFloatArray expected =
            c.Rows.empty() ? TFloatArray(size_t(c.SourceChannels * c.MixerChannels), 0.0f) : Flat(c.Rows);
        EXPECT_EQ(matrix, expected) << c.What;
    }
}

} // namespace
