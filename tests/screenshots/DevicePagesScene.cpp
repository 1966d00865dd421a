// The settings window with the pages of the JACK and PulseAudio device modules, on a JACK
// server of 8 playback and 4 capture ports (outputs 1,2 and 5,6 chosen, the inputs typed as
// one group, the outputs running) and a private PulseAudio server with a null sink: the JACK
// page's three tabs, and the PulseAudio page's playback tab in shared and in exclusive mode
// and its record tab.

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "modules/BassASIO/BassASIOConfigPageForm.h"
#include "modules/BassASIO/BassASIOModule.h"
#include "modules/BassAudio/Module/BassAudioModule.h"
#include "modules/BassWASAPI/BassWAPIConfigPageForm.h"
#include "modules/BassWASAPI/BassWASAPIModule.h"
#include "Platform/Sound/JackTestServer.h"
#include "Platform/Sound/PulseTestServer.h"

#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>
#include <vector>

namespace {

// No card: the outputs of the scene are the servers'.
class TNoCardBackend final : public INativeAudioBackend {
public:
    std::vector<TDeviceInfo> Outputs() override { return {}; }
    std::vector<TDeviceInfo> Inputs() override { return {}; }
    TOutputDevicePtr OpenOutput(const TDeviceInfo&, int, int, const TDeviceBuffer&) override {
        return nullptr;
    }
    TInputDevicePtr OpenInput(const TDeviceInfo&, int, int, TPcmFormat) override { return nullptr; }
};

void SelectPage(TControlPanelForm& iForm, const QString& iCaption) {
    for (QTreeWidgetItemIterator it(iForm.GetTree()); *it; ++it)
        if ((*it)->text(0) == iCaption)
            iForm.GetTree()->setCurrentItem(*it);
}

} // namespace

int DevicePagesScene(const IInstanceDataPtr& iInstance,
                     const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    TJackTestServer jack(8, 4);
    TPulseTestServer pulse;
    for (const QString& failure : {jack.Failure(), pulse.Failure()})
        if (!failure.isEmpty()) {
            QTextStream(stderr) << "devicepages: " << failure << "\n";
            return 1;
        }
    // The servers are the session's while the scene runs.
    qputenv("JACK_DEFAULT_SERVER", jack.Name().toUtf8());
    qputenv("PULSE_SERVER", pulse.Address().toUtf8());
    // An instance of its own, so that the modules' pages stay out of the other scenes.
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    const auto audio =
        CreateObject<TBassAudioModule>(instance, std::make_shared<TNoCardBackend>(), TNullClock::ncDriven);
    const auto asio = CreateObject<TBassASIOModule>(instance);
    const auto wasapi = CreateObject<TBassWASAPIModule>(instance);
    for (const auto& module : std::initializer_list<IModulePtr>{audio, asio, wasapi}) {
        instance->GetModules()->Add(module);
        module->Initialize();
    }
    int failures = 0;
    if (asio->GetDeviceCount() > 0) {
        // What an operator left: two of the pairs, and the inputs as one group.
        asio->GetDevice(0)->SetOutputChannelGroups(QStringLiteral("1,2;5,6"));
        asio->GetDevice(0)->SetInputChannelGroups(QStringLiteral("1,2,3"));
    }
    IInterfacePtr running;
    if (const auto output = std::dynamic_pointer_cast<IPlaybackDevice>(
            instance->GetPlaybackDevices()->FindByID(QStringLiteral("ASIO:default:1/2"))))
        running = output->GetLocker();
    {
        const std::unique_ptr<TControlPanelForm> form(
            CreateInstanceForm<TControlPanelForm>(nullptr, instance, InterfaceID<ILastActivePage>()));
        form->show();
        SelectPage(*form, QStringLiteral("JACK"));
        failures += iSave({form.get()});
        if (auto* page = dynamic_cast<TBassASIOConfigPageForm*>(form->GetActivePage())) {
            page->UpdatePeakmeters();
            for (int tab : {1, 2}) {
                page->GetTabs()->setCurrentIndex(tab);
                failures += iSave({form.get()});
            }
        }
        SelectPage(*form, QStringLiteral("PulseAudio"));
        failures += iSave({form.get()});
        if (auto* page = dynamic_cast<TBassWAPIConfigPageForm*>(form->GetActivePage())) {
            page->GetExclusiveButton()->click();
            failures += iSave({form.get()});
            page->GetTabs()->setCurrentIndex(1);
            failures += iSave({form.get()});
        }
    }
    running.reset();
    // The instance finalises its modules.
    instance->Finalize();
    qunsetenv("JACK_DEFAULT_SERVER");
    qunsetenv("PULSE_SERVER");
    return failures;
}
