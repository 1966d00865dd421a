/*
 * Checks how option sets and playlist items turn into the numeric flags for creating BASS streams
 * and samples, and how stored switches are read back into an option set. One table pairs options
 * and items with expected flags, so the share of each can be told apart. The literal numbers
 * beside it pin the flag values themselves.
 */
#include "modules/BassAudio/Sources/BassStreamFlags.h"

#include "Classes/Config/Configuration.h"
#include "Classes/FakePlaylistItem.h"
#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

namespace {

class TVBRItem : public TFakePlaylistItem {
    ONDALIS_OBJECT(TVBRItem, TFakePlaylistItem)
public:
    using TFakePlaylistItem::TFakePlaylistItem;
    TPlaylistItemOptions GetOptions() override { return {TPlaylistItemOption::pioVBR}; }
};

TEST(BassStreamFlags, CreationFlagsFollowTheOptionsAndAVBRItem) {
    auto instance = MakeTestInstance();
    const IPlaylistItemPtr plain = CreateObject<TFakePlaylistItem>(instance);
    const IPlaylistItemPtr vbr = CreateObject<TVBRItem>(instance);
    using enum TBassOption;
    struct TCase {
        TBassOptions Options;
        IPlaylistItemPtr Item;
        std::uint32_t Flags;
    };
    // Options and item are joined by OR: the VBR item asks for prescan by itself, so the last row,
    // where both ask, expects the flag just once. A null item is allowed and adds nothing.
    for (const TCase& c :
         {TCase{{}, plain, 0}, TCase{{}, nullptr, 0}, TCase{{boPitching, boCacheRemoteFiles}, plain, 0},
          TCase{{}, vbr, bsfStreamPrescan}, TCase{{boStreamPrescan}, nullptr, bsfStreamPrescan},
          TCase{{boAsyncFileReading}, vbr, bsfStreamPrescan | bsfAsyncFile},
          TCase{{boStreamPrescan, boAsyncFileReading}, plain, bsfStreamPrescan | bsfAsyncFile},
          TCase{{boStreamPrescan, boAsyncFileReading}, vbr, bsfStreamPrescan | bsfAsyncFile}})
        EXPECT_EQ(CreateFlagsForItem(c.Options, c.Item), c.Flags)
            << RttiSetToText(EnumType<TBassOption>(), c.Options.Bits()).toStdString()
            << (c.Item == vbr ? " VBR" : "");
    // Plain numbers are used here because the table above has the constants as its expected values
    // and could still pass if one of them changed.
    EXPECT_EQ(OptionsToCreateFlags({boStreamPrescan}), 0x20000u);
    EXPECT_EQ(OptionsToCreateFlags({boAsyncFileReading}), 0x40000000u);
}

TEST(BassStreamFlags, SampleFlagsFollowTheNativeDeviceOptions) {
    using enum TBassNativePlaybackDeviceOption;
    EXPECT_EQ(OptionsToSampleFlags({}), 0u);
    EXPECT_EQ(OptionsToSampleFlags({bnpdoSampleFloat}), 0x100u);
    // 0x100 for float and 0x10 for software give 0x110, one bit per option.
    EXPECT_EQ(OptionsToSampleFlags({bnpdoSampleSoftware, bnpdoSampleFloat}), 0x110u);
    EXPECT_EQ(OptionsToSampleFlags({bnpdoForceMultichannel, bnpdoIgnoreSpeakers, bnpdoKeepOpen}), 0u);
}

TEST(BassStreamFlags, TheOptionsAreStoredOneSwitchEachUnderTheirNames) {
    TTestConfiguration config;
    config.Set("bass", "Options", "StreamPrescan", "on");
    config.Set("bass", "Options", "AsyncFileReading", "true");
    // A switch that is stored as off must be missing from the set that is read, although its key
    // exists.
    config.Set("bass", "Options", "Pitching", "off");
    EXPECT_EQ(ReadOnOffSet<TBassOption>(config, "bass", "Options", {}),
              (TBassOptions{TBassOption::boStreamPrescan, TBassOption::boAsyncFileReading}));
    config.Set("bass", "Options", "CacheRemoteFiles", "on");
    EXPECT_TRUE(
        ReadOnOffSet<TBassOption>(config, "bass", "Options", {}).Contains(TBassOption::boCacheRemoteFiles));
    EXPECT_EQ(TEnum<TBassOption>::ToCaption(TBassOption::boCacheRemoteFiles),
              "Cache remote files (faster opening, needs RAM)");
}

} // namespace
