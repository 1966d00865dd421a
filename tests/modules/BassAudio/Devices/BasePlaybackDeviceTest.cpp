/*
 * Checks what an output device gets from its base class when it supplies no more than names and
 * empty source builders. The test creates such a device in a test instance and queries the members
 * it does not override.
 */
#include "modules/BassAudio/Devices/BasePlaybackDevice.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// An output that builds nothing of its own: what it offers beyond that is the base's.
class TBareOutput final : public TBasePlaybackDevice {
    ONDALIS_OBJECT(TBareOutput, TBasePlaybackDevice)
public:
    using TBasePlaybackDevice::TBasePlaybackDevice;
    // The ID and the display name differ, so the summary check can tell which of them the base
    // uses.
    QString GetID() override { return QStringLiteral("BARE"); }
    QString GetDisplayName() override { return QStringLiteral("Bare output"); }
    IAudioSourcePtr BuildFileSource(const IPlaylistItemPtr&, const QString&) override { return nullptr; }
    IAudioSourcePtr BuildFileDataSource(const IPlaylistItemPtr&, const IFileDataPtr&) override {
        return nullptr;
    }
    IAudioSourcePtr BuildNetworkStreamSource(const IPlaylistItemPtr&, const QString&, TTimeValue,
                                             int) override {
        return nullptr;
    }
    IAudioSourcePtr BuildRecordDeviceSource(const IPlaylistItemPtr&, const IRecordDevicePtr&, TTimeValue,
                                            int) override {
        return nullptr;
    }
    IMultiAudioSourcePtr BuildMultiSource(const IPlaylistItemPtr&, const IMultiPlaylistPtr&, const TByteSet&,
                                          bool) override {
        return nullptr;
    }
};

} // namespace

TEST(BasePlaybackDevice, AnOutputOfOneRegionRefusesMultiRegionSources) {
    const auto instance = MakeTestInstance();
    const auto output = CreateObject<TBareOutput>(instance);
    EXPECT_TRUE(output->GetCapabilities().IsEmpty());
    // Null arguments are enough here, because the refusal is expected whatever is passed in.
    // ErrorOf turns the thrown exception into its message for the comparison.
    EXPECT_EQ(ErrorOf([&] { output->BuildMultiRegionSource(nullptr, nullptr, false); }),
              QStringLiteral("Not supported."));
    // Without an override the summary falls back to the display name.
    EXPECT_EQ(output->GetSummary(), QStringLiteral("Bare output"));
    EXPECT_FALSE(output->IsMuted());
}
