/*
 * Checks that devices are listed consistently, open by id and really play, on the null, native and
 * PulseAudio backends. The playback tests open a device, play a 440 Hz tone and compare the level
 * meter with the tone's amplitude; the native and PulseAudio ones then close the device and check
 * that rendering has stopped. Those two are skipped where the machine offers no usable output or
 * the test server fails to start.
 */
#include "Platform/Sound/NativeDevice.h"
#include "Platform/Sound/NullDevice.h"
#include "Platform/Sound/PulseDevice.h"
#include "Platform/Sound/PulseServer.h"
#include "Platform/Sound/SoundDevices.h"
#include "PulseTestServer.h"
#include "SoundFixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// An ASSERT here leaves only this helper, not the calling test, so a bad first list does not keep
// the second from being checked.
void ExpectWellFormed(const std::vector<TDeviceInfo>& iDevices) {
    ASSERT_FALSE(iDevices.empty());
    EXPECT_EQ(iDevices.front().Id, QStringLiteral("null:0"));
    std::set<QString> ids;
    for (const TDeviceInfo& d : iDevices) {
        SCOPED_TRACE(d.Id.toStdString());
        EXPECT_TRUE(ids.insert(d.Id).second) << "ids are unique";
        QString backend, name;
        ASSERT_TRUE(TSoundDevices::SplitId(d.Id, backend, name));
        EXPECT_EQ(backend, d.Backend);
        EXPECT_GT(d.Channels, 0);
        EXPECT_GT(d.SampleRate, 0);
    }
}
} // namespace

TEST(SoundDevices, EnumerationListsTheNullDeviceAndWellFormedIds) {
    ExpectWellFormed(TSoundDevices::Outputs());
    ExpectWellFormed(TSoundDevices::Inputs());
    // Enumeration is repeatable: the same ids in the same order.
    std::vector<QString> first, second;
    for (const auto& d : TSoundDevices::Outputs())
        first.push_back(d.Id);
    for (const auto& d : TSoundDevices::Outputs())
        second.push_back(d.Id);
    // Vectors rather than sets, so a change of order fails as well.
    EXPECT_EQ(first, second);
}

TEST(SoundDevices, OpenOutputByIdAndRefusesUnknownIds) {
    auto null = TSoundDevices::OpenOutput(QStringLiteral("null:0"), 48000, 2, {1024, 256});
    ASSERT_TRUE(null);
    EXPECT_EQ(null->Info().Backend, QStringLiteral("null"));
    EXPECT_EQ(null->Buffer().PeriodFrames, 256);
    null->Play(ToneStream(48000, 2, 440.0, 0.25));
    // The meter shows the peak: an RMS reading of this tone would be about 0.18, outside the
    // tolerance.
    EXPECT_NEAR(WaitForLevel([&](float* o) { return null->Levels(o); }, 0.2f), 0.25f, 0.01f);
    // In turn: no separator, an empty backend, an unknown backend, and a known backend without
    // such a device.
    for (const char* id : {"nocolon", ":empty", "bogus:device", "native:no such device here"})
        EXPECT_THROW(TSoundDevices::OpenOutput(QString::fromLatin1(id), 48000, 2), ESoundError) << id;
}

TEST(NativeDevice, ToneShowsOnTheLevelMeter) {
    const auto outputs = TNativeDevice::Outputs();
    if (outputs.empty())
        GTEST_SKIP() << "no native (ALSA) output on this machine";
    TNativeDevicePtr device;
    // A listed output may still refuse to open, which skips the test; an exception of another type
    // fails it.
    try {
        device = TNativeDevice::Open(QString(), 48000, 2, {2048, 512});
    } catch (const ESoundError& e) {
        GTEST_SKIP() << "the default native output cannot be opened here: " << e.what();
    }
    EXPECT_GT(device->Buffer().BufferFrames, 0);
    device->Play(ToneStream(48000, 2, 440.0, 0.5));
    EXPECT_NEAR(WaitForLevel([&](float* o) { return device->Levels(o); }, 0.4f), 0.5f, 0.01f);
    device->Close();
    // Read after Close, so passes made before it do not count. A 512-frame period at 48000 lasts
    // about 11 ms, so a device still running would show within 50 ms.
    const uint64_t passes = device->RenderPasses();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(device->RenderPasses(), passes) << "a closed device renders nothing";
}

TEST(PulseDevice, NullSinkIsListedAndPlaysATone) {
    // Declared before the device, so it is destroyed after it.
    TPulseTestServer server;
    if (!server.Failure().isEmpty())
        GTEST_SKIP() << server.Failure().toStdString();
    const QString id = QStringLiteral("pulse:") + TPulseTestServer::Sink();
    bool listed = false;
    for (const TDeviceInfo& d : TPulseServer::Outputs(server.Address()))
        if (d.Id == id) {
            listed = true;
            EXPECT_TRUE(d.IsDefault);
            EXPECT_EQ(d.Channels, 2);
            EXPECT_EQ(d.SampleRate, 44100);
        }
    EXPECT_TRUE(listed);
    bool monitorListed = false;
    // The sink's monitor must appear among the inputs under the sink's id plus a suffix, flagged
    // as loopback.
    for (const TDeviceInfo& d : TPulseServer::Inputs(server.Address()))
        monitorListed |= d.Id == id + QStringLiteral(".monitor") && d.IsLoopback;
    EXPECT_TRUE(monitorListed);

    // Open takes the bare sink name, while the id it reports carries the "pulse:" prefix.
    auto device = TPulseDevice::Open(TPulseTestServer::Sink(), 44100, 2, {4410, 441}, server.Address());
    EXPECT_EQ(device->Info().Id, id);
    EXPECT_EQ(device->Buffer().PeriodFrames, 441);
    device->Play(ToneStream(44100, 2, 440.0, 0.5));
    EXPECT_NEAR(WaitForLevel([&](float* o) { return device->Levels(o); }, 0.4f), 0.5f, 0.01f);
    device->Close();
    const uint64_t passes = device->RenderPasses();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(device->RenderPasses(), passes) << "a closed device renders nothing";
    EXPECT_THROW(TPulseDevice::Open(QStringLiteral("no_such_sink"), 44100, 2, {}, server.Address()), ESoundError);
}
