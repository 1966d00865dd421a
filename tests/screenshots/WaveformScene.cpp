// The waveform display of a three-minute file item with cue points, a fade-out, a volume
// envelope and a cue data marker, zoomed out and zoomed in about a column, from peaks that
// the scene makes up.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Waveform/WaveformDisplay.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Cues/Envelope.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "screenshots/ScenePeakAnalyzer.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>


int WaveformScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    instance->GetFactory().RegisterClass<IPeakAnalyzer>(TScenePeakAnalyzer::ClassType().CreateAdapter(), 0);
    const auto item = CreateObject<TFilePlaylistItem>(instance);
    item->SetDuration(180);
    item->SetCuePosition(TCuePositionType::ptCueIn, 1.5);
    item->SetCuePosition(TCuePositionType::ptRamp1, 14);
    item->SetCuePosition(TCuePositionType::ptStartNext, 168);
    item->SetCuePosition(TCuePositionType::ptFadeOut, 170);
    item->SetCuePosition(TCuePositionType::ptCueOut, 176);
    const IEnvelopePtr envelope = item->GetVolumeEnvelope();
    envelope->AddPoint(40, 0, QString());
    envelope->AddPoint(50, -8, QString());
    envelope->AddPoint(58, -8, QString());
    envelope->AddPoint(62, 0, QString());
    int failures = 0;
    {
        TWaveformDisplay display(nullptr, instance);
        display.resize(1200, 260);
        display.setWindowTitle(QStringLiteral("Waveform"));
        display.OnGetPosition = [] { return 95.0; };
        TWaveformOptions options = display.GetOptions();
        options.Include(TWaveformOption::woCurrentPositionColor);
        display.SetOptions(options);
        display.SetItem(item);
        display.show();
        failures += iSave({&display});
        for (int i = 0; i < 3; ++i)
            display.ZoomIn(300);
        failures += iSave({&display});
    }
    instance->Finalize();
    return failures;
}
