// The settings window on the file management page, as it opens and after it refused a value.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Settings/ControlPanelForm.h"
#include "GUI/Settings/FileManagementConfigPageForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>
#include <vector>

int SettingsScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    RegisterConfigPage<TFileManagementConfigPageForm, IRuntimeConfigPage>(iInstance->GetFactory());
    const std::unique_ptr<TControlPanelForm> form(
        CreateInstanceForm<TControlPanelForm>(nullptr, iInstance, InterfaceID<ILastActivePage>()));
    form->show();
    for (QTreeWidgetItemIterator it(form->GetTree()); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("File Management"))
            form->GetTree()->setCurrentItem(*it);
    int failures = iSave({form.get()});
    auto* page = dynamic_cast<TFileManagementConfigPageForm*>(form->GetActivePage());
    if (page) {
        page->GetMemoryFileLimitEdit()->setText(QStringLiteral("12a"));
        form->Apply();
    }
    failures += iSave({form.get()});
    return failures;
}
