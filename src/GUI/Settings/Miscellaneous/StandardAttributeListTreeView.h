#pragma once

#include "GUI/Controls/PersistentListTreeView.h"

// The definitions of a standard attribute list, one row each with the attribute's name and
// the caption of its kind.
class TStandardAttributeListTreeView : public TPersistentListTreeView {
public:
    TStandardAttributeListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance);

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
};
