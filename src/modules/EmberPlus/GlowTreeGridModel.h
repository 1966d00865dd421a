#pragma once

#include "modules/EmberPlus/GlowTree.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>
#include <optional>
#include <vector>

// The rows of a provider's tree as a dialog shows them: below the hidden root, each node's
// parameters in arrival order, then its child nodes, each with its own rows below it.
//
// The tree belongs to someone else, who may clear it or free it at any time from another
// thread. A row therefore keeps only where its element stood (numeric and identifier path)
// and looks it up in whatever tree the reader hands over, under the reader's lock, each
// time it is shown or used: a row whose element is gone shows nothing and gives nothing.
class TGlowTreeGridModel : public QAbstractItemModel {
public:
    // Runs its argument on the current tree under the tree's lock; false when there is none.
    using TReader = std::function<bool(const std::function<void(TGlowTree&)>&)>;

    // What a parameter row stands for now.
    struct TParameterState {
        QString IDPath;
        QString Value;
    };

    explicit TGlowTreeGridModel(QObject* iParent);

    // No reader: no tree.
    void SetReader(TReader iReader);
    // The rows anew from the reader's current tree (none without one).
    void Refill();
    void SetIcons(const QIcon& iNode, const QIcon& iParameter);

    bool IsNode(const QModelIndex& iIndex) const;
    // The parameter of the row as the tree holds it now; none for a node row or a
    // parameter that the current tree does not hold.
    std::optional<TParameterState> ParameterAt(const QModelIndex& iIndex) const;

    QModelIndex index(int iRow, int iColumn, const QModelIndex& iParent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& iChild) const override;
    int rowCount(const QModelIndex& iParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& iParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& iIndex, int iRole = Qt::DisplayRole) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation,
                        int iRole = Qt::DisplayRole) const override;

private:
    struct TRow {
        TGlowPath Path;
        QString IDPath;
        bool Node = false;
        int Parent = -1;
        int Position = 0;
        std::vector<int> Children;
    };

    void AddRows(const TGlowTreeNode& iNode, int iParent);
    const TRow* RowOf(const QModelIndex& iIndex) const;
    const std::vector<int>& ChildrenOf(const QModelIndex& iParent) const;
    // The element in iTree at the row's place, when it is still the row's.
    static const TBaseGlowTreeElement* Find(TGlowTree& iTree, const TRow& iRow);

    TReader fReader;
    std::vector<TRow> fRows;
    std::vector<int> fTopRows;
    QIcon fNodeIcon;
    QIcon fParameterIcon;
};
