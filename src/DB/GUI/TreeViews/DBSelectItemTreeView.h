#pragma once

#include "DB/GUI/TreeViews/DBQueryTreeView.h"

// The result list of the select-item dialog: each row's "_id" and "Title".
class TDBSelectItemTreeView : public TDBQueryTreeView {
public:
    TDBSelectItemTreeView(QWidget* iOwner, IDBConnectionPtr iConnection, IInstanceDataPtr iInstance);

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
};
