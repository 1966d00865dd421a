#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "DB/Access/DBConnection.h"
#include "GUI/Controls/ListTreeModel.h"

#include <QTreeView>

#include <vector>

// The base of the views of the database windows: a tree whose rows the view fetches from the
// database connection it was made for. The rows are nodes of a TListTreeModel; texts, images
// and the order of rows are asked of the view's virtual operations.
class TDBTreeView : public QTreeView {
public:
    // iModel: a model of the view's own kind, owned by the view; none for a plain one.
    TDBTreeView(QWidget* iOwner, IDBConnectionPtr iConnection, IInstanceDataPtr iInstance,
                TListTreeModel* iModel = nullptr);
    ~TDBTreeView() override;

    const IDBConnectionPtr& GetDatabase() const { return fDatabase; }
    const IInstanceDataPtr& GetInstance() const { return fInstance; }
    TListTreeModel& GetTreeModel() const { return *fModel; }

    // The selected rows (first column), in the order they were selected.
    std::vector<TListTreeNode*> SelectedNodes() const;
    // Adds the nodes to the selection, or replaces it with them.
    void SelectNodes(const std::vector<TListTreeNode*>& iNodes, bool iAdd);
    TListTreeNode* FocusedNode() const;
    // Makes the node the current one without touching the selection.
    void SetFocusedNode(TListTreeNode* iNode);
    TListTreeNode* TopNode() const;
    void SetTopNode(TListTreeNode* iNode);
    void ScrollIntoView(TListTreeNode* iNode);

    int GetSortColumn() const { return fSortColumn; }
    Qt::SortOrder GetSortOrder() const { return fSortOrder; }
    // Sorts by the column now and shows the header's glyph.
    void SetSort(int iColumn, Qt::SortOrder iOrder);
    // Sorts again by the current column and direction.
    void Resort();

    QString NodeText(const TListTreeNode& iNode, int iColumn) { return GetNodeText(iNode, iColumn); }

protected:
    virtual QString GetNodeText(const TListTreeNode& iNode, int iColumn) { return QString(); }
    virtual QIcon GetNodeImage(const TListTreeNode& iNode, int iColumn) { return QIcon(); }
    // Below 0 when iA comes first in ascending order: the texts in natural order, without
    // regard to case.
    virtual int CompareNodes(const TListTreeNode& iA, const TListTreeNode& iB, int iColumn);
    // A click on a header with the left button: the same column toggles the direction,
    // another one sorts by it ascending. Views that keep their order switch it off.
    virtual void HeaderClicked(int iColumn);
    bool fHeaderSorting = false;

    IInstanceDataPtr fInstance;
    IDBConnectionPtr fDatabase;

private:
    TListTreeModel* fModel;
    int fSortColumn = -1;
    Qt::SortOrder fSortOrder = Qt::AscendingOrder;
};
