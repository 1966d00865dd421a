/*
 * Turns change messages of an observable list into updates of the affected row. AssignList keeps
 * the list under its observable interface, and ProcessListMessage uses that to find the item by
 * the ID in the message, then its node, before calling the matching virtual method.
 */
#include "GUI/Controls/ObservableListTreeView.h"

#include "Classes/Lists/ObservableList.h"

TObservableListTreeView::TObservableListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance)
    : TBaseListTreeView(iOwner, std::move(iInstance)) {}

void TObservableListTreeView::AssignList(const IBaseListPtr& iValue) {
    TBaseListTreeView::AssignList(iValue);
    // Null for a list without this interface; ProcessListMessage then does no more than its base
    // class.
    fObservableList = std::dynamic_pointer_cast<IObservableList>(iValue);
}

void TObservableListTreeView::ProcessListMessage(const IBaseMessagePtr& iMessage) {
    TBaseListTreeView::ProcessListMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    const bool itemChange = type == fListItemChangeMessage;
    if (!fObservableList || (!itemChange && type != fMetadataChangeMessage) || iMessage->GetDataCount() == 0)
        return;
    // The message may come after the item left the list, or before its row was made.
    TUpdateObject::TReadLocker lock(*fObservableList);
    const auto item = std::dynamic_pointer_cast<IInterface>(
        fObservableList->FindByID(iMessage->GetData(0).value<TObjectID>()));
    TListTreeNode* node = item ? GetNodeOfListItem(item) : nullptr;
    if (!node)
        return;
    if (itemChange)
        ListItemChanged(item, node);
    else
        MetadataChanged(item, node);
}

void TObservableListTreeView::ListItemChanged(const IInterfacePtr& /*iItem*/, TListTreeNode* iNode) {
    GetTreeModel().NodeChanged(iNode);
    ForEachTreeNode(iNode, [this](TListTreeNode* iChild) { GetTreeModel().NodeChanged(iChild); });
}
