// The settings window on the file management page, as it opens and after it refused a value,
// and on a page over a list of configured objects.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ConfigObjectList.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Factory.h"
#include "Classes/Storage/PersistentField.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Settings/Miscellaneous/FileManagementConfigPageForm.h"
#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"
#include "GUI/Settings/Window/ControlPanelForm.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Saves the settings window three times: on the file management page, again after an invalid entry
// was applied there, and on a page that lists sample remotes. The remote class, its list and its
// page are defined here, and the scene registers them with the factory before it creates the
// window. The page's constructor fills its list from configuration lines, which name the remote
// class by its class ID. The scene moves between pages by the captions in the window's tree and
// adds up the results of the saves.
class ISceneRemote : public virtual IConfigObject {};

class TSceneRemote : public TConfigObject, public virtual ISceneRemote {
    // The class ID must match the "Type=SceneRemote" line that the page writes into each section
    // of its list.
    ONDALIS_OBJECT(TSceneRemote, TConfigObject, ClassIDAttribute("SceneRemote"),
                   ClassDescriptionAttribute("Network Remote"))
    ONDALIS_PERSISTENT_FIELDS(TSceneRemote, PersistentString(&TSceneRemote::fName, "Name", ""))
public:
    using TConfigObject::TConfigObject;

protected:
    QString DoGetCaption() override {
        // Joins the class description and the name, so the first entry reads "Network Remote:
        // Studio A".
        return GetObjectClassDescription() + QStringLiteral(": ") + GetLocked(fName);
    }

private:
    QString fName;
};

class TSceneRemoteList : public TConfigObjectList {
    ONDALIS_OBJECT(TSceneRemoteList, TConfigObjectList, PersistentXMLNodeNameAttribute("Remotes"),
                   PersistentListGUIDsAttribute::Of<IConfigObjectList, ISceneRemote>())
public:
    using TConfigObjectList::TConfigObjectList;
};

// A page over the scene's list, as the pages of the object lists are.
class TSceneRemotesPage : public TConfigObjectListConfigPageForm {
    ONDALIS_CONFIG_PAGE(TSceneRemotesPage, TConfigObjectListConfigPageForm,
                        ClassIDAttribute("TSceneRemotesPage"))
public:
    TSceneRemotesPage(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime)
        : TConfigObjectListConfigPageForm(iOwner, iInstance, iRuntime) {
        auto list = CreateObject<TSceneRemoteList>(iInstance, false, true);
        auto sections = std::make_shared<TConfigStringListList>();
        // Each line becomes a section of its own, made of the type, the name and, for the one
        // ending in "B", a line that turns it off. "Studio B" is thus the one entry configured as
        // disabled.
        for (const char* line : {"Name=Studio A", "Name=Studio B", "Name=Newsroom"}) {
            auto values = std::make_shared<TConfigStringList>();
            values->Add(QStringLiteral("Type=SceneRemote"));
            values->Add(QString::fromUtf8(line));
            if (QString::fromUtf8(line).endsWith(QStringLiteral("B")))
                values->Add(QStringLiteral("Enabled=off"));
            sections->Add(values);
        }
        list->SetConfig(sections);
        // The base class's member receives the list only after it has been configured.
        fConfigObjectList = list;
    }
};

// The path has a single part, the caption under which the scene later looks for this page. Both
// texts must stay the same, or the page is not selected.
QString TSceneRemotesPage::ClassGetPath() {
    return JoinPath({QStringLiteral("Remote Control")});
}

// Makes the node with this caption current. The comparison is exact and covers the first column at
// every depth of the tree; if several nodes match, the last one wins, and if none does, the
// selection stays.
void SelectNode(TControlPanelForm& iForm, const QString& iCaption) {
    for (QTreeWidgetItemIterator it(iForm.GetTree()); *it; ++it)
        if ((*it)->text(0) == iCaption)
            iForm.GetTree()->setCurrentItem(*it);
}

} // namespace

int SettingsScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // Registered before the window exists, so the factory knows the class by the time the page's
    // constructor configures its list.
    iInstance->GetFactory().RegisterClass<ISceneRemote>(TSceneRemote::ClassType().CreateAdapter(), 0);
    RegisterConfigPage<TSceneRemotesPage, IRuntimeConfigPage>(iInstance->GetFactory());
    RegisterConfigPage<TFileManagementConfigPageForm, IRuntimeConfigPage>(iInstance->GetFactory());
    const std::unique_ptr<TControlPanelForm> form(
        CreateInstanceForm<TControlPanelForm>(nullptr, iInstance, InterfaceID<ILastActivePage>()));
    form->show();
    SelectNode(*form, QStringLiteral("File Management"));
    int failures = iSave({form.get()});
    // The cast gives null if another page is active. The edit is then skipped, but the second save
    // still takes place.
    auto* page = dynamic_cast<TFileManagementConfigPageForm*>(form->GetActivePage());
    if (page) {
        // The letter makes the text invalid as a number, so Apply has something to refuse.
        page->GetMemoryFileLimitEdit()->setText(QStringLiteral("12a"));
        form->Apply();
    }
    failures += iSave({form.get()});

    SelectNode(*form, QStringLiteral("Remote Control"));
    if (auto* remotes = dynamic_cast<TSceneRemotesPage*>(form->GetActivePage())) {
        TBaseListTreeView& view = *remotes->GetTreeView();
        // Selects the first entry as a whole row and drops any earlier selection, so the page is
        // saved with an entry chosen.
        view.selectionModel()->setCurrentIndex(
            view.model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    failures += iSave({form.get()});
    return failures;
}
