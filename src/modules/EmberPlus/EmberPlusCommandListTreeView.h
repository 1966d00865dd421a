#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListTreeView.h"

// The parameter commands as a list: parameter, condition, value and command of each.
class TEmberPlusCommandListTreeView final : public TConfigObjectListTreeView {
public:
    TEmberPlusCommandListTreeView(QWidget* iOwner, bool iRuntime, IInstanceDataPtr iInstance);

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
};
