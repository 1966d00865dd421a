// The mix editor on three songs with their cue points, a ramp overlay laid under the first
// transition and the second song selected: zoomed to the first transition, then the whole
// time line.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/MixEditor/MixEditorForm.h"
#include "GUI/MixEditor/MultiWaveformEditor.h"
#include "Playlist/Cues/Envelope.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "screenshots/ScenePeakAnalyzer.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

#include <functional>
#include <memory>
#include <vector>

// Builds a playlist of three songs in an instance of its own and plays an operator's mouse click
// and menu choice on the mix editor. The instance shares the caller's configuration but gets its
// own peak analyzer registration, made before a song or form exists. The form is saved twice,
// zoomed in and zoomed out, and the two results are added up. The inner block destroys the form
// before the instance is finalized.
int MixEditorScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    instance->GetFactory().RegisterClass<IPeakAnalyzer>(TScenePeakAnalyzer::ClassType().CreateAdapter(), 0);
    const auto playlist = CreateObject<TPlaylist>(instance);
    struct TSong {
        const char* Title;
        const char* Artist;
        // The values are listed in this order in the table below. Within each song the cues ascend
        // and stay below the duration: the first has 0.4, 12.5, 205 and 207 of 214, so the next
        // song is due 9 before its end.
        TTimeValue Duration, CueIn, Ramp, StartNext, FadeOut;
    };
    for (const TSong& song : {TSong{"Summer Rain", "The Lanterns", 214, 0.4, 12.5, 205, 207},
                              TSong{"Northern Lights (Radio Edit)", "Mara Vell", 187, 1.2, 9.8, 178, 180},
                              TSong{"Slow Train", "Hollis & Green", 243, 0.8, 15.1, 236, 238}}) {
        const auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetTitle(QString::fromUtf8(song.Title));
        item->SetArtist(QString::fromUtf8(song.Artist));
        item->SetDuration(song.Duration);
        item->SetCuePosition(TCuePositionType::ptCueIn, song.CueIn);
        item->SetCuePosition(TCuePositionType::ptRamp1, song.Ramp);
        item->SetCuePosition(TCuePositionType::ptStartNext, song.StartNext);
        item->SetCuePosition(TCuePositionType::ptFadeOut, song.FadeOut);
        playlist->Add(item);
    }
    int failures = 0;
    {
        const std::unique_ptr<TMixEditorForm> form(CreateInstanceForm<TMixEditorForm>(nullptr, instance));
        form->resize(1100, 560);
        form->SetPlaylist(playlist);
        form->show();
        TMultiWaveformEditor& editor = *form->WaveformEditor();
        // The picture is thrown away. Grabbing makes the widget lay itself out and paint now,
        // without an event loop, before its waveform rectangle is read.
        editor.grab();
        // The operator clicks into the second song and lays its ramp under the first one's end.
        const QPoint point = editor.GetInfo(1).WaveformRect.center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt wants both the button that caused the event and the buttons still held after it.
            // On release the left button is the cause but is no longer held, hence NoButton.
            QMouseEvent event(type, QPointF(point), editor.mapToGlobal(QPointF(point)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            // sendEvent delivers at once, so the event may live on the stack and the click is
            // handled before the menu is prepared.
            QCoreApplication::sendEvent(&editor, &event);
        }
        editor.PreparePopupMenu(point.x(), point.y());
        editor.RampOverlayAction(1)->trigger();
        form->ZoomToFirstMixPoint();
        // Adding instead of returning early lets the second picture be taken even if the first one
        // fails.
        failures += iSave({form.get()});
        editor.ZoomOutFull();
        failures += iSave({form.get()});
    }
    instance->Finalize();
    return failures;
}
