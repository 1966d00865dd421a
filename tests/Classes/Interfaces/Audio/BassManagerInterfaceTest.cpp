/*
 * Checks that the audio settings come from the first client of the instance that offers them, and
 * that an error is raised when no client does. Clients are added and removed between the calls, so
 * the lookup has to follow the current list.
 */
#include "Classes/Interfaces/Audio/BassManagerInterface.h"

#include "Classes/Lists/ClientList.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The prebuffer length is the only value that differs between two fakes and so tells which one was
// found.
class TFakeBassManager final : public IBassManager {
public:
    explicit TFakeBassManager(int iPrebuffer) : fPrebuffer(iPrebuffer) {}
    TBassOptions GetOptions() override { return {}; }
    int GetDefaultRecordingPrebufferLength() override { return fPrebuffer; }
    IBassMixerPlaybackDevicePtr GetNoPlaybackDevice() override { return nullptr; }
    std::uint32_t GetCreateFlags(const IPlaylistItemPtr&) override { return 0; }
    TNetworkOptions GetNetworkOptions() override { return {}; }

private:
    int fPrebuffer;
};

TEST(BassManager, IsTheFirstClientThatOffersTheAudioSettings) {
    auto instance = MakeTestInstance();
    EXPECT_EQ(ErrorOf([&] { GetBassManager(instance); }), "BassManager module not found");

    auto first = std::make_shared<TFakeBassManager>(100);
    auto second = std::make_shared<TFakeBassManager>(200);
    {
        auto lock = instance->LockClients();
        // A client without the audio interface stands first and has to be passed over.
        instance->GetClients()->AddStrong(std::make_shared<IInterface>());
        instance->GetClients()->Add(first);
        instance->GetClients()->AddStrong(second);
    }
    EXPECT_EQ(GetBassManager(instance), first);
    {
        auto lock = instance->LockClients();
        instance->GetClients()->Remove(first);
    }
    // With the first manager gone, the next call finds the second, so no earlier result is kept.
    EXPECT_EQ(GetBassManager(instance)->GetDefaultRecordingPrebufferLength(), 200);
    {
        auto lock = instance->LockClients();
        instance->GetClients()->Remove(second);
    }
    EXPECT_EQ(ErrorOf([&] { GetBassManager(instance); }), "BassManager module not found");
}

} // namespace
