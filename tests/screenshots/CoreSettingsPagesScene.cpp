// The settings window on each of the small core pages: passwords, progress bar, system log,
// data folders, file import and the general settings, the last after it refused a value; then
// on the three cartwall pages, the file repository, the screen objects, the cue editor, the
// default folders and the standard attributes.

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/StandardAttribute.h"
#include "GUI/Settings/Advanced/DataFoldersConfigPageForm.h"
#include "GUI/Settings/Cartwall/CartwallFavoritesConfigPageForm.h"
#include "GUI/Settings/Cartwall/CartwallGeneralConfigPageForm.h"
#include "GUI/Settings/Cartwall/CartwallOptionsConfigPageForm.h"
#include "GUI/Settings/GUI/CueEditorConfigPageForm.h"
#include "GUI/Settings/GUI/GlobalProgressBarConfigPageForm.h"
#include "GUI/Settings/GUI/ScreenObjectsConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/DefaultDirectoriesConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/FileImportConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/PasswordsConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/RepositoryConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/SettingsConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/StandardAttributesConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/SystemLogConfigPageForm.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "GUI/ToolWindows/Base/ToolWindowInterfaces.h"
#include "GUI/ToolWindows/Time/LEDClockToolWindowForm.h"
#include "GUI/ToolWindows/Time/TimeToolWindowForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Without iParent any item with the caption matches. With it, the item must also sit directly
// below a parent of that caption, so top-level items are ruled out. The search does not stop at a
// match: the last one becomes current, and without a match the selection does not change.
void SelectNode(TControlPanelForm& iForm, const QString& iCaption, const QString& iParent = QString()) {
    for (QTreeWidgetItemIterator it(iForm.GetTree()); *it; ++it)
        if ((*it)->text(0) == iCaption &&
            (iParent.isEmpty() || ((*it)->parent() && (*it)->parent()->text(0) == iParent)))
            iForm.GetTree()->setCurrentItem(*it);
}

} // namespace

// Registers the pages, writes sample settings, then opens one window and steps it through its
// pages, adding up what iSave returns. There are 15 pictures: six core pages, the general settings
// once more after the refused value, three cartwall pages and five others. The registrations and
// the written settings stay with iInstance after the return.
int CoreSettingsPagesScene(const IInstanceDataPtr& iInstance,
                           const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // The utility's pages too, so that one window shows them all.
    IFactory& factory = iInstance->GetFactory();
    // All pages, here and further down, must be registered before the window is created, or it
    // would have no nodes for SelectNode to find.
    RegisterConfigPage<TPasswordsConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TGlobalProgressBarConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TSystemLogConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TDataFoldersConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TFileImportConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TSettingsConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TCartwallGeneralConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TCartwallOptionsConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TCartwallFavoritesConfigPageForm, IRuntimeConfigPage>(factory);
    // Only a reference is held, so this relies on the instance keeping its configuration for the
    // whole scene.
    IConfiguration& config = *iInstance->GetConfig();
    // The settings are written ahead of the window too, so that the pages find them when they
    // load. Four players across and three down give a cartwall of 12.
    config.WriteInteger(QStringLiteral("Ondalis"), QStringLiteral("Cartwall"), QStringLiteral("PlayerCountX"),
                        4);
    config.WriteInteger(QStringLiteral("Ondalis"), QStringLiteral("Cartwall"), QStringLiteral("PlayerCountY"),
                        3);
    // The favorites are stored as numbered keys that start at Item0. One entry is a .kcp file and
    // the other a path without an extension.
    config.WriteString(QStringLiteral("gui"), QStringLiteral("Cartwall Favorites"), QStringLiteral("Item0"),
                       QStringLiteral("/srv/cartwall/Morning Show.kcp"));
    config.WriteString(QStringLiteral("gui"), QStringLiteral("Cartwall Favorites"), QStringLiteral("Item1"),
                       QStringLiteral("/srv/cartwall/Jingles"));
    RegisterConfigPage<TRepositoryConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TScreenObjectsConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TCueEditorConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TDefaultDirectoriesConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TStandardAttributesConfigPageForm, IRuntimeConfigPage>(factory);
    factory.RegisterClass<IStandardAttribute>(TStandardAttribute::ClassType().CreateAdapter(), 0);
    // Gives the factory two kinds of tool window, so that the page of the screen objects has
    // classes to choose from when AddObjectOfClass is called below.
    for (const TInstanceFormClass* kind :
         {&TTimeToolWindowForm::FormClass(), &TLEDClockToolWindowForm::FormClass()})
        factory.RegisterClass<IToolWindow>(kind->CreateAdapter(), 0);
    config.WriteString(cMainCategory, QStringLiteral("Repository"), QStringLiteral("HookSweeper"),
                       QStringLiteral("/srv/jingles/sweeper.mp3"));
    config.WriteString(QStringLiteral("defaultdirectories"), QStringLiteral("DefaultDirectories"),
                       QStringLiteral("OpenPlaylist"), QStringLiteral("/srv/playlists"));
    // The markers are stored as one string, separated by commas.
    config.WriteString(QStringLiteral("gui"), QStringLiteral("CueEditor"), QStringLiteral("FavoriteMarkers"),
                       QStringLiteral("CueIn,FadeOut,CueOut"));
    const std::unique_ptr<TControlPanelForm> form(
        CreateInstanceForm<TControlPanelForm>(nullptr, iInstance, InterfaceID<ILastActivePage>()));
    form->show();
    int failures = 0;
    // "Settings" has to stay last in this list, because the step after the loop works on the page
    // that is then active.
    for (const char* node :
         {"Passwords", "Progress Bar", "System Log", "Data Folders", "File Import", "Settings"}) {
        SelectNode(*form, QString::fromUtf8(node));
        failures += iSave({form.get()});
    }
    // The field expects a number, so "12a" is refused when Apply runs, and the next picture shows
    // the page in that state. If another page were active, the cast would give null and the step
    // would be skipped.
    if (auto* page = dynamic_cast<TSettingsConfigPageForm*>(form->GetActivePage())) {
        page->GetRecycleBinSizeField().Edit->setText(QStringLiteral("12a"));
        form->Apply();
    }
    failures += iSave({form.get()});
    // These captions are too general to be searched for alone, so the parent is given as well.
    // "General" matches here only directly below "Cartwall".
    for (const char* node : {"General", "Options", "Favorites"}) {
        SelectNode(*form, QString::fromUtf8(node), QStringLiteral("Cartwall"));
        failures += iSave({form.get()});
    }
    for (const char* node : {"File Repository", "Custom Screen Objects", "Cue Editor", "Default Directories",
                             "Standard Attributes"}) {
        // After each selection the active page is tested for three types, and at most one of them
        // fits. The standard attributes get the automatic list, the screen objects one new object
        // and the folders a selected row; the file repository and the cue editor are saved as they
        // open.
        SelectNode(*form, QString::fromUtf8(node));
        if (auto* attributes = dynamic_cast<TStandardAttributesConfigPageForm*>(form->GetActivePage()))
            attributes->GetClonedList()->Merge(attributes->CreateAutoSetupList());
        if (auto* objects = dynamic_cast<TScreenObjectsConfigPageForm*>(form->GetActivePage()))
            objects->AddObjectOfClass(1);
        // Rows count from 0, so this selects the ninth row in the first column.
        if (auto* folders = dynamic_cast<TDefaultDirectoriesConfigPageForm*>(form->GetActivePage()))
            folders->GetGrid()->setCurrentCell(8, 0);
        // Lets Qt carry out the pending layout and painting that the changes above caused, before
        // the picture is taken.
        QApplication::processEvents();
        failures += iSave({form.get()});
    }
    return failures;
}
