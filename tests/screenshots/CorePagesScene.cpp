// The settings window on the serial ports page, with two ports, and on the file extensions page.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "GUI/Settings/Miscellaneous/FileExtensionsConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/SerialPortsConfigPageForm.h"
#include "GUI/Settings/Window/ControlPanelForm.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Walks the whole tree without stopping at a match, so if a caption occurs more than once the last
// item ends up current. If no item has the caption, the selection stays as it was.
void SelectNode(TControlPanelForm& iForm, const QString& iCaption) {
    for (QTreeWidgetItemIterator it(iForm.GetTree()); *it; ++it)
        if ((*it)->text(0) == iCaption)
            iForm.GetTree()->setCurrentItem(*it);
}

} // namespace

// Returns the sum of what iSave reports for the two pictures, both taken of the same window.
int CorePagesScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // Both pages have to be registered before the window is created, since it gets its pages
    // through the factory.
    RegisterConfigPage<TSerialPortsConfigPageForm, IRuntimeConfigPage>(iInstance->GetFactory());
    RegisterConfigPage<TFileExtensionsConfigPageForm, IRuntimeConfigPage>(iInstance->GetFactory());
    const std::unique_ptr<TControlPanelForm> form(
        CreateInstanceForm<TControlPanelForm>(nullptr, iInstance, InterfaceID<ILastActivePage>()));
    form->show();
    // The window hands out its pages as base pointers, so the serial page is picked out by its
    // type. Its list is then replaced by two fixed names, which makes the picture independent of
    // the ports of the machine.
    for (TBaseConfigPageForm* page : form->GetPages())
        if (auto* serial = dynamic_cast<TSerialPortsConfigPageForm*>(page)) {
            auto ports = std::make_shared<TStringsAdapter>();
            ports->Add(QStringLiteral("COM1"));
            ports->Add(QStringLiteral("COM2"));
            serial->LoadPorts(ports);
            serial->GetStopBitsBox()->setCurrentIndex(1);
        }
    SelectNode(*form, QStringLiteral("Serial Ports"));
    int failures = iSave({form.get()});
    SelectNode(*form, QStringLiteral("File Extensions"));
    failures += iSave({form.get()});
    return failures;
}
