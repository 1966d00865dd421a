// Player panels in the states an operator meets them in: empty, loaded as the next item,
// on air, in the EOF warning and paused.

#include "GUI/Controls/SkinCategory.h"
#include "GUI/PlaybackControlDouble.h"
#include "GUI/Players/OrdinaryPlayerForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// Shows five player forms side by side, one for each row of a table of states. All of them hang on
// one playback control double, which hands out the players and songs. For each row the player gets
// its state, item and source before its form is created, and the form is updated once by hand
// before it is shown. The callback is called once with all the windows.
int PlayerScene(const IInstanceDataPtr& iInstance,
                const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    using S = TPlayerState;
    // The flash colour of a station's skin: without one the warning flashes in the idle grey.
    iInstance->GetConfig()->WriteString(cSkinCategory, QStringLiteral("Player"),
                                        QStringLiteral("FlashEOFColor"), QStringLiteral("#FF5050"));
    const auto playlist = CreateObject<TPlaybackControlDouble>(iInstance);
    const struct {
        const char* Caption;
        TColor Color;
        S State;
        bool IsNext;
        const char* Title;
        const char* Artist;
        TTimeValue Duration;
        TTimeValue Position;
    } players[] = {
        {"A", 0x7FE07F, S::psEmpty, false, "", "", 0, 0},
        {"B", 0x7FE0FF, S::psLoaded, true, "Paper Planes Over the River", "Mara Quinn", 245, 0},
        {"C", 0x7FE07F, S::psPlaying, false, "Slow Train Home", "Del Morrow & The Cinders", 198, 61},
        {"D", 0x7FE0FF, S::psPlaying, false, "Glass Houses", "Northbound", 231, 224.2},
        {"E", 0x7FE07F, S::psPaused, false, "Summer in the City Tonight", "Lena Vale", 204, 95},
    };
    // The forms are owned here and the window list only borrows them. When this vector grows it
    // moves the pointers, not the forms, so the borrowed addresses stay good.
    std::vector<std::unique_ptr<TOrdinaryPlayerForm>> forms;
    std::vector<QWidget*> windows;
    for (const auto& entry : players) {
        const auto player = playlist->AddPlayer(QString::fromUtf8(entry.Caption), entry.Color);
        // The empty player gets no song, source or control and stays as AddPlayer made it.
        if (entry.State != S::psEmpty) {
            const IPlaylistItemPtr item = playlist->AddSong(QString::fromUtf8(entry.Title),
                                                            QString::fromUtf8(entry.Artist), entry.Duration);
            const auto source = CreateObject<TViewSource>(iInstance, entry.Position);
            const auto control = CreateObject<TViewSourceControl>(iInstance, source);
            // With a threshold of 10, player D is the one inside the warning: 231 - 224.2 leaves
            // 6.8. Player C still has 198 - 61 = 137 to go.
            control->fEOFWarning = 10;
            player->fOnAirSourceControl = control;
            // The paused player alone is turned down, so the volume display is seen at two
            // settings.
            player->fVolume = entry.State == S::psPaused ? -6 : 0;
            player->Set(entry.State, item, entry.IsNext, source);
        }
        forms.emplace_back(CreateInstanceForm<TOrdinaryPlayerForm>(nullptr, iInstance, playlist, player));
        TOrdinaryPlayerForm& form = *forms.back();
        form.setWindowTitle(
            QStringLiteral("Player %1 (%2)").arg(entry.Caption, TEnum<S>::ToKey(entry.State)));
        form.resize(420, form.OptimalHeight());
        // One timer step is run directly, so the form need not wait for a timer to fire before the
        // picture.
        form.TimerStep();
        form.show();
        windows.push_back(&form);
    }
    return iSave(windows);
}
