#pragma once

#include "Classes/AudioSourceFixture.h"
#include "Classes/Interfaces/BassManagerInterface.h"
#include "Classes/TestSupport.h"
#include "Playlist/PlayablePlaylistItem.h"

#include <atomic>

// The audio settings as the sources ask for them; the network time-outs are the test's.
class TFakeBassManager final : public IBassManager {
public:
    TBassOptions GetOptions() override { return {}; }
    int GetDefaultRecordingPrebufferLength() override { return 0; }
    IBassMixerPlaybackDevicePtr GetNoPlaybackDevice() override { return nullptr; }
    std::uint32_t GetCreateFlags(const IPlaylistItemPtr&) override { return 0; }
    TNetworkOptions GetNetworkOptions() override {
        ++fNetworkOptionsAsked;
        return fNetwork;
    }
    TNetworkOptions fNetwork;
    std::atomic<int> fNetworkOptionsAsked{0};
};

// A cueable item with the landed item classes' cue positions and cue data.
class TSourceTestItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TSourceTestItem, TCueablePlaylistItem, ClassIDAttribute("SourceTestItem"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;
};

inline const QString cTestDevice = QStringLiteral("NULL:test");

// An instance with the audio settings, the item classes the sources make, and the
// observer of what the sources and the logger send.
class SourceFixture : public AudioSourceFixture {
protected:
    void SetUp() override;
    std::shared_ptr<TSourceTestItem> NewItem(const QString& iTitle = QStringLiteral("Song"));

    std::shared_ptr<TFakeBassManager> fManager = std::make_shared<TFakeBassManager>();
};
