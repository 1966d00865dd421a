// The small dialogs of the main window and of the screen objects: the about box, the dialog
// that sets the instance clock, and the settings of an extended button and of a simple one.

#include "Classes/Lists/ConfigStringList.h"
#include "GUI/MainWindow/AboutForm.h"
#include "GUI/ToolWindows/Buttons/ALButtonToolWindowConfigForm.h"
#include "GUI/ToolWindows/Buttons/ALButtonToolWindowForm.h"
#include "GUI/ToolWindows/Buttons/ButtonToolWindowConfigForm.h"
#include "GUI/ToolWindows/Buttons/ButtonToolWindowForm.h"
#include "GUI/ToolWindows/Time/AdjustTimeForm.h"

#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

// Shows four dialogs side by side and hands them to iSave in one call, whose failure count it
// returns. The two settings dialogs come from their tool windows through GetConfigForm, so a
// toggle and a plain button are built first and are never shown themselves.
int ToolWindowDialogsScene(const IInstanceDataPtr& iInstance,
                           const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    std::unique_ptr<TAboutForm> about(CreateInstanceForm<TAboutForm>(nullptr, iInstance));
    std::unique_ptr<TAdjustTimeForm> adjust(CreateInstanceForm<TAdjustTimeForm>(nullptr, iInstance));
    std::unique_ptr<TALButtonToolWindowForm> toggle(
        CreateInstanceForm<TALButtonToolWindowForm>(nullptr, iInstance));
    auto values = std::make_shared<TConfigStringList>();
    // Each line is split at its first equals sign: "ActiveColor=#CC0000" becomes the name
    // ActiveColor and the value #CC0000. A value with a further equals sign would stay whole.
    for (const char* line : {"Style=Toggle", "DefaultCaption=Microphone", "ActiveCaption=MIC LIVE",
                             "ActiveColor=#CC0000", "ActiveFontColor=#FFFFFF", "RemoteID=MIC"}) {
        const QString text = QString::fromLatin1(line);
        values->WriteString(text.section(u'=', 0, 0), text.section(u'=', 1));
    }
    toggle->SetConfig(values);
    // The cast is unchecked, so GetConfigForm must return exactly this dialog class.
    std::unique_ptr<TALButtonToolWindowConfigForm> toggleConfig(
        static_cast<TALButtonToolWindowConfigForm*>(toggle->GetConfigForm(nullptr)));
    // The state doubles as the tab index, so the tabs must follow the order of TButtonState.
    toggleConfig->GetStateTabs()->setCurrentIndex(int(TButtonState::bsActive));
    std::unique_ptr<TButtonToolWindowForm> button(
        CreateInstanceForm<TButtonToolWindowForm>(nullptr, iInstance));
    std::unique_ptr<TButtonToolWindowConfigForm> buttonConfig(
        static_cast<TButtonToolWindowConfigForm*>(button->GetConfigForm(nullptr)));
    std::vector<QWidget*> windows{about.get(), adjust.get(), toggleConfig.get(), buttonConfig.get()};
    int x = 0;
    for (QWidget* window : windows) {
        window->move(x, 0);
        window->show();
        // The width is read after show, when the layout has settled the size.
        x += window->width() + 10;
    }
    return iSave(windows);
}
