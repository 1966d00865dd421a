// The event scheduler with a few events, the event editor on one of them, the dialog of a
// track marker, and the dialogs of a stream action and of a database playlist action.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "DB/Actions/DatabasePlaylistAction.h"
#include "GUI/Editors/EditEventForm.h"
#include "GUI/Editors/EditEventListForm.h"
#include "GUI/Settings/Actions/DatabasePlaylistActionConfigForm.h"
#include "GUI/Settings/Actions/URLActionConfigForm.h"
#include "GUI/Settings/GUI/CueDataItemConfigForm.h"
#include "Playlist/Actions/ActionListAction.h"
#include "Playlist/Actions/EventList.h"
#include "Playlist/Actions/URLAction.h"
#include "Playlist/Cues/CueData.h"

#include <functional>
#include <memory>
#include <vector>

// Fills an event list, shows it in the scheduler, opens the editor on one event of that same list,
// and then opens three dialogs, each on an object made just for it. Each window is shown and
// passed to iSave alone, and the results are added up. The windows live until the function
// returns, so earlier ones are still open while later ones are saved.
int EventsScene(const IInstanceDataPtr& iInstance,
                const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const IEventListPtr list = CreateObject<TEventList>(iInstance);
    // Weekday, hour and minute are text because an event takes ranges as well as single values:
    // "1-5", "6" and "0" stand for 06:00 on the weekdays 1 to 5.
    struct TSceneEvent {
        const char* Description;
        const char* Weekday;
        const char* Hour;
        const char* Minute;
        int Actions;
    };
    for (const TSceneEvent& scene : {TSceneEvent{"News at the top of the hour", "1-7", "0-23", "0", 2},
                                     TSceneEvent{"Morning show opener", "1-5", "6", "0", 1},
                                     TSceneEvent{"Weekend chart", "6-7", "10", "30", 1}}) {
        auto event = CreateObject<TEventListItem>(iInstance);
        event->SetDescription(QString::fromUtf8(scene.Description));
        event->SetWeekday(QString::fromUtf8(scene.Weekday));
        event->SetHour(QString::fromUtf8(scene.Hour));
        event->SetMinute(QString::fromUtf8(scene.Minute));
        // The title is set on the second action only. The first event has two actions, so n
        // reaches 1 and its second one becomes "Station ID"; the other events stop at n = 0 and
        // their action keeps its default title.
        for (int n = 0; n < scene.Actions; ++n) {
            auto action = CreateObject<TDummyAction>(iInstance);
            if (n == 1)
                action->SetTitle(QStringLiteral("Station ID"));
            event->GetActions()->Add(action);
        }
        list->Add(event);
    }
    const std::unique_ptr<TEditEventListForm> scheduler(
        CreateInstanceForm<TEditEventListForm>(nullptr, iInstance, list, 0));
    scheduler->show();
    int failures = iSave({scheduler.get()});

    // This form is a local object and not a pointer, so its own address goes to iSave.
    TEditEventForm editor(nullptr, iInstance);
    editor.SetItem(list->GetItem(1));
    editor.show();
    failures += iSave({&editor});

    const auto track = CreateObject<TTrackCueDataItem>(iInstance);
    // In seconds this is 1 h 2 min 5.042 s (3600 + 120 + 5.042), so the hours and the thousandths
    // both have digits to show.
    track->SetPosition(3725.042);
    track->SetTitle(QStringLiteral("Summer Song"));
    track->SetArtist(QStringLiteral("The Examples"));
    const std::unique_ptr<TTrackCueDataItemConfigForm> cue(
        CreateInstanceForm<TTrackCueDataItemConfigForm>(nullptr, iInstance, nullptr, track));
    cue->show();
    failures += iSave({cue.get()});

    const auto stream = CreateObject<TPlayStreamAction>(iInstance);
    stream->SetURL(QStringLiteral("http://127.0.0.1:8000/live"));
    stream->SetItemTitle(QStringLiteral("Live from the studio"));
    // 90000 seconds, one hour more than a day, which a 24-hour clock value could not hold.
    stream->SetDuration(25 * 3600);
    const std::unique_ptr<TStreamActionConfigForm> streamForm(
        CreateInstanceForm<TStreamActionConfigForm>(nullptr, iInstance, nullptr, stream));
    streamForm->show();
    failures += iSave({streamForm.get()});

    const auto playlist = CreateObject<TDatabaseLoadPlaylistAction>(iInstance);
    // Two options are set at once, so the dialog opens with more than one choice to reflect.
    playlist->SetPlaylistOptions(
        {TPlaylistActionOption::paoFixedTime, TPlaylistActionOption::paoErrorIfEmpty});
    const std::unique_ptr<TDatabasePlaylistActionConfigForm> playlistForm(
        CreateInstanceForm<TDatabasePlaylistActionConfigForm>(nullptr, iInstance, nullptr, playlist));
    playlistForm->show();
    failures += iSave({playlistForm.get()});
    return failures;
}
