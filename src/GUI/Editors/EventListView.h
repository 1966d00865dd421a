#pragma once

#include "GUI/Controls/PersistentListTreeView.h"

class IEventList;
using IEventListPtr = std::shared_ptr<IEventList>;
class IEventListItem;
using IEventListItemPtr = std::shared_ptr<IEventListItem>;

// The events of an event list: when each runs next and ran last, its description and its
// actions, with a box that switches it on and off. The rows stay sorted by the sort column
// (at first the next execution): events not due, or that never ran, before the others.
class TEventListView : public TPersistentListTreeView {
public:
    TEventListView(QWidget* iOwner, IInstanceDataPtr iInstance);

    const IEventListPtr& GetEventList() const { return fEventList; }
    static IEventListItemPtr EventOfNode(const TListTreeNode* iNode);
    // The events of the selected rows in the view's order.
    std::vector<IEventListItemPtr> SelectedEvents();

    void InitNodeWithListItem(TListTreeNode* iNode, const IInterfacePtr& iItem,
                              const IInterfacePtr& iMetadata) override;

protected:
    void AssignList(const IBaseListPtr& iValue) override;
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
    void ListItemChanged(const IInterfacePtr& iItem, TListTreeNode* iNode) override;

private:
    int CompareNodes(const TListTreeNode& iA, const TListTreeNode& iB, int iColumn);
    void CheckClicked(TListTreeNode& iNode, Qt::CheckState iState);

    IEventListPtr fEventList;
};
