// The settings window on the audio devices page: the slots with the devices they use (grey
// where they follow their default), and the device choice of one slot.

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceData.h"
#include "GUI/Settings/AudioDevices/AudioDevicesConfigPageForm.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "modules/BassAudio/Module/BassAudioModule.h"

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>
#include <vector>

int AudioDevicesScene(const IInstanceDataPtr& iInstance,
                      const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // An instance of its own, with the audio module's outputs and two players' slots.
    // Its Finalize ends the module too.
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    const auto audio = CreateObject<TBassAudioModule>(instance);
    instance->GetModules()->Add(audio);
    audio->Initialize();
    RegisterConfigPage<TAudioDevicesConfigPageForm, IRuntimeConfigPage>(instance->GetFactory());
    IAudioDeviceConfig& devices = *instance->GetDeviceConfig();
    for (int player = 0; player < 2; ++player)
        AddPlayerDeviceNodes(devices, 0, player);
    devices.SetSingleAssignment(TAudioDeviceType::adtPlayback, PlayerDeviceSlot(0, 0), cNoAudioDeviceID);
    int failures = 0;
    {
        const std::unique_ptr<TControlPanelForm> form(
            CreateInstanceForm<TControlPanelForm>(nullptr, instance, InterfaceID<ILastActivePage>()));
        form->show();
        for (QTreeWidgetItemIterator it(form->GetTree()); *it; ++it)
            if ((*it)->text(0) == QStringLiteral("Audio Devices"))
                form->GetTree()->setCurrentItem(*it);
        failures += iSave({form.get()});
        if (auto* page = dynamic_cast<TAudioDevicesConfigPageForm*>(form->GetActivePage())) {
            if (QTreeWidgetItem* row = page->FindRow(TAudioDeviceType::adtPlayback, PlayerDeviceSlot(0, 1))) {
                page->GetTree()->setCurrentItem(row, 1);
                QApplication::processEvents();
                QApplication::processEvents();
            }
        }
        failures += iSave({form.get()});
    }
    instance->Finalize();
    return failures;
}
