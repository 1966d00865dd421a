#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListTreeView.h"

// The monitored streams: description and URL, priority and, in the running program, the
// state; an available stream's row is lime, an on-air one's red.
class TMonitoredStreamListTreeView final : public TConfigObjectListTreeView {
public:
    TMonitoredStreamListTreeView(QWidget* iOwner, bool iRuntime, IInstanceDataPtr iInstance);

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
};
