#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListTreeView.h"

// The encoder's connections by caption; in the running program also with each one's state
// and, while connected, its listeners, updated as the connections report changes.
class TEncoderConnectionListTreeView final : public TConfigObjectListTreeView {
public:
    TEncoderConnectionListTreeView(QWidget* iOwner, bool iRuntime, IInstanceDataPtr iInstance);

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
};
