#pragma once

#include "Classes/Interfaces/Audio/BassManagerInterface.h"

// The audio settings the audio classes ask for, all at their defaults, for benchmarks that
// build outputs and sources of the audio module by hand.
class TBenchBassManager final : public IBassManager {
public:
    TBassOptions GetOptions() override { return {}; }
    int GetDefaultRecordingPrebufferLength() override { return 0; }
    IBassMixerPlaybackDevicePtr GetNoPlaybackDevice() override { return nullptr; }
    std::uint32_t GetCreateFlags(const IPlaylistItemPtr&) override { return 0; }
    TNetworkOptions GetNetworkOptions() override { return {}; }
};
