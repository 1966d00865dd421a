// The child of the desktop kill test: saves a large desktop into the folder given as its
// argument ("large.kxd"), a new generation each time, over and over, until it is killed.
// Prints "saved" after its first save. The first item's title names the generation.

#include "Classes/Config/IniFileConfiguration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playout/Engine/PlaybackEngine.h"
#include "Playout/Playback/PlaybackControl.h"

#include <QDir>

#include <cstdio>

// Takes the folder and the number of items, so argc has to be 3. The count has to be 1 or more,
// because first is set in the loop's first pass and used by each save.
int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
    QDir(folder).mkpath(QStringLiteral("config"));
    const auto config = std::make_shared<TIniFileConfiguration>(folder + QStringLiteral("/config"),
                                                                folder + QStringLiteral("/child.key"));
    const QString category = QStringLiteral("Ondalis");
    // The settings go in before the instance and the engine are made from this configuration, so
    // they are there from the start: one playlist without players or prebuffering, and no
    // cartwall.
    config->WriteString(category, QStringLiteral("General"), QStringLiteral("PlaylistCount"),
                        QStringLiteral("1"));
    config->WriteString(category, QStringLiteral("Playlist0"), QStringLiteral("PlayerCount"),
                        QStringLiteral("0"));
    config->WriteString(category, QStringLiteral("Playlist0"), QStringLiteral("PrebufferCount"),
                        QStringLiteral("0"));
    config->WriteString(category, QStringLiteral("Cartwall"), QStringLiteral("Enabled"),
                        QStringLiteral("off"));
    const auto instance = CreateInstanceData<TInstanceData>(config, folder);
    instance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    const auto engine = CreateObject<TPlaybackEngine>(instance, false);
    engine->Initialize();
    const std::shared_ptr<TPlaybackControl> control = engine->GetPlaybackControlObject(0);
    std::shared_ptr<TFilePlaylistItem> first;
    control->BeginUpdate();
    for (int i = 0; i < count; ++i) {
        const auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetTitle(QStringLiteral("Item %1 of a desktop large enough to take a while to write").arg(i));
        item->SetFilename(folder + QStringLiteral("/music/item%1.mp3").arg(i));
        // Spreads the durations over 180 to 239: item 0 gets 180, item 59 gets 239 and item 60
        // gets 180 again.
        item->SetDuration(180 + i % 60);
        control->Add(std::static_pointer_cast<IPlaylistItem>(item));
        if (!first)
            first = item;
    }
    control->EndUpdate();
    const QString file = folder + QStringLiteral("/large.kxd");
    // Has no exit of its own. The title changes before the save, so a file whose first item reads
    // "Generation 5" comes from the fifth save; the other items stay the same.
    for (int generation = 1;; ++generation) {
        first->SetTitle(QStringLiteral("Generation %1").arg(generation));
        engine->SaveDesktopAs(file);
        if (generation == 1) {
            // Flushed at once, as a killed process loses what stdout still buffers. Whoever reads
            // this line knows that the first SaveDesktopAs has returned.
            std::fputs("saved\n", stdout);
            std::fflush(stdout);
        }
    }
}
