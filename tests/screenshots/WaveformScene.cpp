// The waveform display of a three-minute file item with cue points, a fade-out, a volume
// envelope and a cue data marker, zoomed out and zoomed in about a column, from peaks that
// the scene makes up; and the cue editors over the same item.

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Editors/CueMarkerTreeView.h"
#include "GUI/Editors/GraphicalCueEditorForm.h"
#include "GUI/Editors/TextCueEditorForm.h"
#include "GUI/Waveform/WaveformDisplay.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Cues/Envelope.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "screenshots/ScenePeakAnalyzer.h"

#include <QTabWidget>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Builds the item that both scenes of this file show. Positions are in seconds and rise from the
// cue-in at 1.5 to the cue-out at 176, inside the duration of 180.
std::shared_ptr<TFilePlaylistItem> SceneItem(const IInstanceDataPtr& instance) {
    const auto item = CreateObject<TFilePlaylistItem>(instance);
    item->SetDuration(180);
    item->SetCuePosition(TCuePositionType::ptCueIn, 1.5);
    item->SetCuePosition(TCuePositionType::ptRamp1, 14);
    item->SetCuePosition(TCuePositionType::ptStartNext, 168);
    item->SetCuePosition(TCuePositionType::ptFadeOut, 170);
    item->SetCuePosition(TCuePositionType::ptCueOut, 176);
    const IEnvelopePtr envelope = item->GetVolumeEnvelope();
    // The envelope stays at 0 until 40 s, falls to -8 at 50 s, holds that until 58 s and is back
    // at 0 by 62 s.
    envelope->AddPoint(40, 0, QString());
    envelope->AddPoint(50, -8, QString());
    envelope->AddPoint(58, -8, QString());
    envelope->AddPoint(62, 0, QString());
    return item;
}

} // namespace

int WaveformScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // The scene makes an instance of its own on the caller's configuration, so that the made-up
    // peak analyzer is registered with this instance's factory and not with the caller's.
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    // This has to come before the display gets its item, since the peaks are asked for through the
    // factory.
    instance->GetFactory().RegisterClass<IPeakAnalyzer>(TScenePeakAnalyzer::ClassType().CreateAdapter(), 0);
    const auto item = SceneItem(instance);
    int failures = 0;
    {
        // The display lives in an inner block so that it is destroyed before the instance is
        // finalized below.
        TWaveformDisplay display(nullptr, instance);
        display.resize(1200, 260);
        display.setWindowTitle(QStringLiteral("Waveform"));
        // A fixed answer stands in for a running player: 95 seconds is 1:35 into the item.
        display.OnGetPosition = [] { return 95.0; };
        TWaveformOptions options = display.GetOptions();
        options.Include(TWaveformOption::woCurrentPositionColor);
        display.SetOptions(options);
        display.SetItem(item);
        display.show();
        failures += iSave({&display});
        for (int i = 0; i < 3; ++i)
            display.ZoomIn(300);
        // The same display is saved a second time after three zoom steps about column 300 of its
        // 1200, so iSave must give each call its own file name.
        failures += iSave({&display});
    }
    instance->Finalize();
    return failures;
}

// The waveform cue editor and the text cue editor over the same item, paused at 1:35, with
// favourite markers and the export buttons shown.
int CueEditorScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    instance->GetFactory().RegisterClass<IPeakAnalyzer>(TScenePeakAnalyzer::ClassType().CreateAdapter(), 0);
    // The favourites are a comma-separated list of cue names, written before the editor form is
    // created.
    instance->GetConfig()->WriteString(QStringLiteral("gui"), QStringLiteral("CueEditor"),
                                       QStringLiteral("FavoriteMarkers"),
                                       QStringLiteral("CueIn,FadeOut,CueOut"));
    const auto item = SceneItem(instance);
    item->SetTitle(QStringLiteral("Summer Nights"));
    item->SetArtist(QStringLiteral("The Harbour Lights"));
    auto marker = CreateObject<TTrackCueDataItem>(instance);
    // The marker sits a quarter of a second after the volume envelope has returned to 0.
    marker->SetPosition(62.25);
    marker->SetTitle(QStringLiteral("Second part"));
    item->GetCueData()->Add(marker);
    int failures = 0;
    {
        std::unique_ptr<TGraphicalCueEditorForm> graphical(
            CreateInstanceForm<TGraphicalCueEditorForm>(nullptr, instance));
        graphical->SetBaseCaption(QStringLiteral("Cue Editor"));
        graphical->SetExportButtons(true);
        graphical->SetItem(item);
        graphical->SetPlayPosition(95.25);
        // Selects the fade-out that SceneItem put at 170 seconds, so the tree view has a current
        // row.
        graphical->GetAllCueMarkerTreeView()->SelectPositionType(TCuePositionType::ptFadeOut);
        graphical->show();
        failures += iSave({graphical.get()});
        // The form stays open and only its page changes, which gives three pictures of one editor;
        // the text editor adds the fourth.
        graphical->GetPageControl()->setCurrentIndex(1);
        failures += iSave({graphical.get()});
        graphical->GetPageControl()->setCurrentIndex(2);
        failures += iSave({graphical.get()});
        std::unique_ptr<TTextCueEditorForm> text(CreateInstanceForm<TTextCueEditorForm>(nullptr, instance));
        text->SetBaseCaption(QStringLiteral("Cue Editor"));
        text->SetItem(item);
        text->SetPlayPosition(95.25);
        text->show();
        failures += iSave({text.get()});
    }
    // Both editors are gone by now, as their pointers belong to the block above.
    instance->Finalize();
    return failures;
}
