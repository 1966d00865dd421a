// The settings window on the main window's, the browser's, the options', the features' and
// the modules' pages, with two quick folders and two modules to show.

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/Module.h"
#include "GUI/Settings/Advanced/ModulesConfigPageForm.h"
#include "GUI/Settings/GUI/BrowserConfigPageForm.h"
#include "GUI/Settings/GUI/GUIConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/FeaturesConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/OptionsConfigPageForm.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "modules/AutoCue/AutoCueModule.h"
#include "modules/TCPRemote/TCPRemoteModule.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Registers five settings pages, writes sample settings and lists two modules, then opens the
// settings window once and saves it on one page after another. SelectNode() finds a page by its
// caption and its parent's caption, since a caption such as "General" need not be unique in the
// tree. Top-level nodes never match, and the search does not stop at a hit, so the last match
// wins. Without a match the selection stays, and the picture would repeat the page before it.
void SelectNode(TControlPanelForm& iForm, const QString& iParent, const QString& iCaption) {
    for (QTreeWidgetItemIterator it(iForm.GetTree()); *it; ++it)
        if ((*it)->text(0) == iCaption && (*it)->parent() && (*it)->parent()->text(0) == iParent)
            iForm.GetTree()->setCurrentItem(*it);
}

} // namespace

int GUIPagesScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    IFactory& factory = iInstance->GetFactory();
    // The pages are registered, and the settings below written, before the window is created, so
    // that it can find them when it builds its tree.
    RegisterConfigPage<TGUIConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TBrowserConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TOptionsConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TFeaturesConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TModulesConfigPageForm, IRuntimeConfigPage>(factory);
    IConfiguration& config = *iInstance->GetConfig();
    // The quick folders are numbered from zero. They go into the caller's configuration and stay
    // there after the scene returns.
    config.WriteString(QStringLiteral("gui"), QStringLiteral("HotDirs"), QStringLiteral("Item0"),
                       QStringLiteral("/srv/audio/jingles"));
    config.WriteString(QStringLiteral("gui"), QStringLiteral("HotDirs"), QStringLiteral("Item1"),
                       QStringLiteral("/srv/audio/music"));
    // One value holds two extensions, separated by a space.
    config.WriteString(cMainCategory, QStringLiteral("Options"), QStringLiteral("ExtraFileExtensions"),
                       QStringLiteral("mod xm"));
    // Listed only; the scene's instance runs without modules.
    iInstance->GetModules()->Add(std::make_shared<TTCPRemoteModule>(iInstance));
    iInstance->GetModules()->Add(std::make_shared<TAutoCueModule>(iInstance));
    const std::unique_ptr<TControlPanelForm> form(
        CreateInstanceForm<TControlPanelForm>(nullptr, iInstance, InterfaceID<ILastActivePage>()));
    form->show();
    int failures = 0;
    // Each pair is a parent and a child caption, compared exactly. A renamed page or group has to
    // be renamed here as well.
    for (const auto& [parent, node] :
         {std::pair{"GUI", "General"}, std::pair{"GUI", "Browser"}, std::pair{"Miscellaneous", "Options"},
          std::pair{"Miscellaneous", "Runtime Features"}, std::pair{"Advanced", "Modules"}}) {
        SelectNode(*form, QString::fromUtf8(parent), QString::fromUtf8(node));
        failures += iSave({form.get()});
    }
    return failures;
}
