#pragma once

#include "Classes/AudioSourceFixture.h"
#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/TestSupport.h"
#include "NoAudioFixture.h"
#include "Playlist/Items/PlayablePlaylistItem.h"

#include <functional>

// A cueable item with the landed item classes' cue positions and cue data.
class TSourceTestItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TSourceTestItem, TCueablePlaylistItem, ClassIDAttribute("SourceTestItem"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;
};

// Writes a 16-bit stereo WAV file of iSeconds at 44100 Hz at iPath whose frame n holds
// iLevel(n) on both channels.
void WriteStereoWav(const QString& iPath, double iSeconds, const std::function<float(std::size_t)>& iLevel);

// An instance with the audio settings, the item classes the sources make, and the
// observer of what the sources and the logger send.
class SourceFixture : public AudioSourceFixture {
protected:
    void SetUp() override;
    std::shared_ptr<TSourceTestItem> NewItem(const QString& iTitle = QStringLiteral("Song"));

    std::shared_ptr<TFakeBassManager> fManager = std::make_shared<TFakeBassManager>();
};
