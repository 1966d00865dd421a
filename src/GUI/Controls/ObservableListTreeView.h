#pragma once

#include "GUI/Controls/BaseListTreeView.h"

class IObservableList;
using IObservableListPtr = std::shared_ptr<IObservableList>;

// A list view that repaints an item's row when the list reports a change of that item, and
// hands changes of its metadata to MetadataChanged.
class TObservableListTreeView : public TBaseListTreeView {
public:
    TObservableListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance);

    void ProcessListMessage(const IBaseMessagePtr& iMessage) override;

protected:
    void AssignList(const IBaseListPtr& iValue) override;
    // The item of a top-level row changed: the row and its children are shown again.
    virtual void ListItemChanged(const IInterfacePtr& iItem, TListTreeNode* iNode);
    virtual void MetadataChanged(const IInterfacePtr& /*iItem*/, TListTreeNode* /*iNode*/) {}

    IObservableListPtr fObservableList;
    QString fListItemChangeMessage = QStringLiteral("LIST_ITEMCHANGE");
    QString fMetadataChangeMessage = QStringLiteral("LIST_METADATACHANGE");
};
