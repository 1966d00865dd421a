#pragma once

#include "GUI/Controls/PersistentListTreeView.h"

class IConfigObject;
using IConfigObjectPtr = std::shared_ptr<IConfigObject>;

// The view of a list of configured objects: a row per object with its caption and a check
// box that switches the object on and off. The box shows what the object took: a change the
// object refuses shows again as it was once the object reports itself.
//
// One row at a time is dragged, within the view only; it lands directly after the row it is
// dropped on (above, on or below it), or at the end.
class TConfigObjectListTreeView : public TPersistentListTreeView {
public:
    TConfigObjectListTreeView(QWidget* iOwner, bool iRuntime, IInstanceDataPtr iInstance);

    bool GetRuntime() const { return fRuntime; }
    // The box of the object's row as it shows now; none without a row.
    std::optional<Qt::CheckState> CheckStateOf(const IInterfacePtr& iObject) const;

    bool CanStartDrag() override;
    bool CanDropOn(QObject* iSource, TListTreeNode* iTarget, TDropMode iMode) override;
    void DropOn(QObject* iSource, const QMimeData* iData, TListTreeNode* iTarget, TDropMode iMode,
                Qt::KeyboardModifiers iShift) override;

    void InitNodeWithListItem(TListTreeNode* iNode, const IInterfacePtr& iItem,
                              const IInterfacePtr& iMetadata) override;

protected:
    // Subclasses add their columns (and show the header) here; the base has one, unnamed.
    virtual void CreateColumns();
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
    void ListItemChanged(const IInterfacePtr& iItem, TListTreeNode* iNode) override;

    bool fRuntime;

private:
    void CheckClicked(TListTreeNode& iNode, Qt::CheckState iState);
};
