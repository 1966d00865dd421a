/*
 * Gives the streams' settings list a tree view that shows monitored streams.
 */
#include "modules/StreamMonitor/EditMonitoredStreamsForm.h"

#include "modules/StreamMonitor/MonitoredStreamListTreeView.h"

void TEditMonitoredStreamsForm::CreateTreeView() {
    fTreeView = new TMonitoredStreamListTreeView(this, fRuntime, fInstance);
}
