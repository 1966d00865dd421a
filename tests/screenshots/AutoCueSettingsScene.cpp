// The settings window with the pages of the Auto Cue module: the cue search as it opens and
// after it refused a threshold, and the normalization target.

#include "Classes/Instance/InstanceData.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "modules/AutoCue/AutoCueConfigPageForm.h"
#include "modules/AutoCue/AutoCueModule.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>
#include <vector>

namespace {

void SelectPage(TControlPanelForm& iForm, const QString& iCaption) {
    for (QTreeWidgetItemIterator it(iForm.GetTree()); *it; ++it)
        if ((*it)->text(0) == iCaption)
            iForm.GetTree()->setCurrentItem(*it);
}

} // namespace

int AutoCueSettingsScene(const IInstanceDataPtr& iInstance,
                         const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // An instance of its own, so that the module's pages stay out of the other scenes.
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    const auto module = CreateObject<TAutoCueModule>(instance);
    instance->GetModules()->Add(module);
    module->Initialize();
    module->SetMaxFadeLength(8);
    int failures = 0;
    {
        const std::unique_ptr<TControlPanelForm> form(
            CreateInstanceForm<TControlPanelForm>(nullptr, instance, InterfaceID<ILastActivePage>()));
        form->show();
        SelectPage(*form, QStringLiteral("Auto Cue"));
        failures += iSave({form.get()});
        if (auto* page = dynamic_cast<TAutoCueConfigPageForm*>(form->GetActivePage())) {
            page->GetThresholdEdit(1)->setText(QStringLiteral("-300"));
            form->Apply();
        }
        failures += iSave({form.get()});
        SelectPage(*form, QStringLiteral("Normalization"));
        failures += iSave({form.get()});
    }
    module->Finalize();
    instance->Finalize();
    return failures;
}
