#pragma once

#include "GUI/Controls/PersistentListTreeView.h"

class ICueDataItem;
using ICueDataItemPtr = std::shared_ptr<ICueDataItem>;

// The markers of an item's cue data: time, kind and what each stands for, kept sorted by
// time.
class TCueDataTreeView : public TPersistentListTreeView {
public:
    TCueDataTreeView(QWidget* iOwner, IInstanceDataPtr iInstance);

    static ICueDataItemPtr CueDataItemOfNode(const TListTreeNode* iNode);

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
};
