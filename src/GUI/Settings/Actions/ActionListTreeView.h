#pragma once

#include "GUI/Controls/PersistentListTreeView.h"

class IActionList;
using IActionListPtr = std::shared_ptr<IActionList>;

// The actions of one action list, one row each, titled by the action's title or, without
// one, by its caption. A row's text is edited in place and becomes the action's title, so
// clearing it shows the caption again. The one column has no header and is not sorted.
class TActionListTreeView : public TPersistentListTreeView {
public:
    TActionListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance);

    const IActionListPtr& GetActionList() const { return fActionList; }

protected:
    void AssignList(const IBaseListPtr& iValue) override;
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;

private:
    void NodeEdited(TListTreeNode& iNode, const QString& iText);

    IActionListPtr fActionList;
};
