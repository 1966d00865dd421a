// The configuration utility: its welcome page, a playlist, a player and the import of an
// older installation, with the cartwall and GUI pages in its tree.

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Settings/Cartwall/CartwallGeneralConfigPageForm.h"
#include "GUI/Settings/ConfigUtility/ConfigForm.h"
#include "GUI/Settings/GUI/GUIConfigPageForm.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>
#include <vector>

int ConfigUtilityScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // An instance of its own: the errors that the screenshot program's instance logged at its
    // start would be announced first, and its pages stay out of the other scenes.
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    IFactory& factory = instance->GetFactory();
    RegisterConfigPage<TCartwallGeneralConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TGUIConfigPageForm, IConfigPageAdapter>(factory);
    // A configuration of the program's own, so that the import is not offered at the first show.
    instance->GetConfig()->WriteInteger(QStringLiteral("Ondalis"), QStringLiteral("General"),
                                        QStringLiteral("PlaylistCount"), 1);
    instance->GetConfig()->Flush();
    auto form = std::make_unique<TConfigForm>(instance);
    form->show();
    int failures = iSave({form.get()});
    for (const char* node : {"Playlist 1", "Player 2", "General", "Upgrade"}) {
        for (QTreeWidgetItemIterator it(form->GetTree()); *it; ++it)
            if ((*it)->text(0) == QLatin1String(node)) {
                form->GetTree()->setCurrentItem(*it);
                break;
            }
        failures += iSave({form.get()});
    }
    form.reset();
    instance->Finalize();
    return failures;
}
