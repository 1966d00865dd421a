#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "modules/StreamMonitor/StreamMonitorModule.h"

class QTabBar;
class QTabWidget;
class TEditActionListForm;
class TEditMonitoredStreamsForm;

// Marks the stream monitor's page, so that other windows can ask the settings window to open it.
class IStreamMonitorConfigPage : public virtual IConfigPage {};

// The page "Stream Monitor": the monitored streams and the two action lists, all edited on
// the module's live lists. SavePermanently writes the streams to the category
// "StreamMonitor" and each action list to its file.
class TStreamMonitorConfigPageForm : public TBaseConfigPageForm, public virtual IStreamMonitorConfigPage {
    ONDALIS_CONFIG_PAGE(TStreamMonitorConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TStreamMonitorConfigPageForm"))
public:
    // Raises "Module not found" without the stream monitor.
    TStreamMonitorConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);
    ~TStreamMonitorConfigPageForm() override;

    void SavePermanently() override;

    QTabWidget* GetPages() const { return pcMain; }
    TEditMonitoredStreamsForm* GetStreamsPage() const { return fStreamsEditForm; }
    TEditActionListForm* GetActionsPage() const { return fActionsEditForm; }
    QTabBar* GetActionTabs() const { return tcActions; }

private:
    IStreamMonitorModulePtr fSMModule;
    TEditMonitoredStreamsForm* fStreamsEditForm = nullptr;
    TEditActionListForm* fActionsEditForm = nullptr;
    QTabWidget* pcMain;
    QTabBar* tcActions;
};
