// The settings window with the audio module's pages: the general settings, their Info tab,
// and the native outputs and inputs of two stand-in cards and a stand-in input.

#include "Classes/Instance/InstanceData.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "modules/BassAudio/Devices/BassNativeConfigPageForm.h"
#include "modules/BassAudio/Module/BassAudioConfigPageForm.h"
#include "modules/BassAudio/Module/BassAudioModule.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Devices/NullInput.h"

#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Lets the module list and open devices without touching the machine's sound hardware, so the
// pages look the same wherever the scene runs.
class TSceneBackend final : public INativeAudioBackend {
public:
    std::vector<TDeviceInfo> Outputs() override { return {Info("Speakers (PCH)", 2), Info("USB Audio", 8)}; }
    std::vector<TDeviceInfo> Inputs() override { return {Info("Line In (PCH)", 2)}; }
    TOutputDevicePtr OpenOutput(const TDeviceInfo&, int iSampleRate, int iChannels,
                                const TDeviceBuffer& iBuffer) override {
        // The requested rate and channel count are taken as they come; they are not checked
        // against the channels listed for the device.
        return TNullDevice::Create(iSampleRate, iChannels, TNullClock::ncDriven, iBuffer);
    }
    TInputDevicePtr OpenInput(const TDeviceInfo&, int iSampleRate, int iChannels,
                              TPcmFormat iFormat) override {
        // The callback reports the full number of frames as delivered without writing to the
        // sample buffer.
        return TNullInput::Create(
            iSampleRate, iChannels, TNullClock::ncDriven,
            [](float*, size_t iFrames, bool&) { return iFrames; }, {}, iFormat);
    }

private:
    // The id is made from the name, "USB Audio" giving "native:USB Audio". It therefore stays the
    // same each time the lists are built anew, and two devices in one list need different names.
    static TDeviceInfo Info(const char* iName, int iChannels) {
        TDeviceInfo info;
        info.Name = QString::fromLatin1(iName);
        info.Id = QStringLiteral("native:") + info.Name;
        info.Backend = QStringLiteral("native");
        info.Channels = iChannels;
        return info;
    }
};

// The iterator visits nested entries as well, and the caption must match exactly. The loop does
// not stop at a match, so the last of several would stay selected; without a match the selection
// is left alone.
void SelectPage(TControlPanelForm& iForm, const QString& iCaption) {
    for (QTreeWidgetItemIterator it(iForm.GetTree()); *it; ++it)
        if ((*it)->text(0) == iCaption)
            iForm.GetTree()->setCurrentItem(*it);
}

} // namespace

int AudioSettingsScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // An instance of its own, so that the module's pages stay out of the other scenes.
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    // The backend is handed over at construction, so it is in place before Initialize runs.
    const auto module =
        CreateObject<TBassAudioModule>(instance, std::make_shared<TSceneBackend>(), TNullClock::ncDriven);
    instance->GetModules()->Add(module);
    module->Initialize();
    int failures = 0;
    {
        // The form lives in this block so that it is destroyed before the instance is finalised.
        const std::unique_ptr<TControlPanelForm> form(
            CreateInstanceForm<TControlPanelForm>(nullptr, instance, InterfaceID<ILastActivePage>()));
        form->show();
        SelectPage(*form, QStringLiteral("General"));
        failures += iSave({form.get()});
        // The cast yields null if another page is active; the picture of the second tab is then
        // left out and not counted as a failure.
        if (auto* page = dynamic_cast<TBassAudioConfigPageForm*>(form->GetActivePage())) {
            page->GetTabs()->setCurrentIndex(1);
            failures += iSave({form.get()});
        }
        SelectPage(*form, QStringLiteral("DirectSound"));
        failures += iSave({form.get()});
        // As above, index 1 is the second tab. With both casts succeeding the scene saves four
        // pictures of the same form.
        if (auto* page = dynamic_cast<TBassNativeConfigPageForm*>(form->GetActivePage())) {
            page->GetTabs()->setCurrentIndex(1);
            failures += iSave({form.get()});
        }
    }
    // The instance finalises its modules.
    instance->Finalize();
    return failures;
}
