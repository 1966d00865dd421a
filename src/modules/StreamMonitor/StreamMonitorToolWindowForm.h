#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"
#include "modules/StreamMonitor/StreamMonitorModule.h"

class TMonitoredStreamListTreeView;

// "Stream Monitor status": the monitored streams with their states, rows coloured as they
// change; a double click opens the stream monitor's settings page.
class TStreamMonitorToolWindowForm : public TBaseToolWindowForm {
    ONDALIS_FORM(TStreamMonitorToolWindowForm, TBaseToolWindowForm, ClassIDAttribute("StreamMonitorStatus"),
                 ClassDescriptionAttribute("Stream Monitor status"))
public:
    // Raises "Module not found" without the stream monitor.
    TStreamMonitorToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TStreamMonitorToolWindowForm() override;

    TMonitoredStreamListTreeView* GetTreeView() const { return fTreeView; }

private:
    IStreamMonitorModulePtr fSMModule;
    TMonitoredStreamListTreeView* fTreeView;
};
