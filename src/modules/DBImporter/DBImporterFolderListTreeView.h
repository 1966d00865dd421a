#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListTreeView.h"

// The monitored folders as a list: one column, "Folder", with each folder's path.
class TDBImporterFolderListTreeView final : public TConfigObjectListTreeView {
public:
    TDBImporterFolderListTreeView(QWidget* iOwner, bool iRuntime, IInstanceDataPtr iInstance);

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
};
