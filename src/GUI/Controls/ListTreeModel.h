#pragma once

#include "Classes/Object/Interface.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The kind of a node that stands for a list item; nodes of other kinds belong to the view
// that added them and are left alone by the synchronisation with the list.
inline constexpr int cListItemNodeKind = 1;

// What a view keeps of a row beside its item (cached texts, states, fonts); each view
// derives its own.
struct TListTreeNodeData {
    virtual ~TListTreeNodeData() = default;
};

// One row of a list tree view with its own data: what it stands for and its children.
struct TListTreeNode {
    int Kind = 0;
    IInterfacePtr Item;
    IInterfacePtr Metadata;
    std::unique_ptr<TListTreeNodeData> Data;
    TListTreeNode* Parent = nullptr;
    std::vector<std::unique_ptr<TListTreeNode>> Children;

    // The position among the parent's children.
    int Row() const;

private:
    friend class TListTreeModel;
    // Where the node stood when last asked, where the search starts: asking a long list row
    // by row costs no search.
    mutable std::size_t fRowHint = 0;
};

// Where a drop lands relative to the row under the mouse.
enum class TDropMode { dmNowhere, dmAbove, dmOnNode, dmBelow };

// The rows of a list tree view as a Qt model. The rows hold only their node data; texts and
// heights are asked of the view when they are shown, so a long list costs no texts until
// its rows are painted. Insertions and deletions go through the model's row signals, so
// persistent indexes, the selection and the current row of the rows that stay are kept.
class TListTreeModel : public QAbstractItemModel {
public:
    using TTextProvider = std::function<QString(const TListTreeNode& iNode, int iColumn)>;
    // The height of a row in pixels; 0 or less for the view's default.
    using THeightProvider = std::function<int(const TListTreeNode& iNode)>;
    // The check box of a row (in its first column): none when the view gives no state.
    using TCheckProvider = std::function<std::optional<Qt::CheckState>(const TListTreeNode& iNode)>;
    // The user switched a row's box; the view decides what its box shows afterwards.
    using TCheckHandler = std::function<void(TListTreeNode& iNode, Qt::CheckState iState)>;
    // The user edited a row's text in place; without a handler the rows are not editable.
    using TEditHandler = std::function<void(TListTreeNode& iNode, int iColumn, const QString& iText)>;
    // The image a row shows in a column; a null icon shows none.
    using TImageProvider = std::function<QIcon(const TListTreeNode& iNode, int iColumn)>;
    // The order of two rows in a column (below 0: iA first); without one, their texts decide.
    using TCompareProvider =
        std::function<int(const TListTreeNode& iA, const TListTreeNode& iB, int iColumn)>;

    // The background colour of a row; an invalid value paints the view's own.
    using TBackgroundProvider = std::function<QVariant(const TListTreeNode& iNode)>;

    explicit TListTreeModel(QObject* iParent = nullptr);
    ~TListTreeModel() override;

    void SetColumns(const QStringList& iCaptions);
    void SetTextProvider(TTextProvider iProvider) { fTextProvider = std::move(iProvider); }
    void SetHeightProvider(THeightProvider iProvider) { fHeightProvider = std::move(iProvider); }
    void SetCheckProvider(TCheckProvider iProvider) { fCheckProvider = std::move(iProvider); }
    void SetCheckHandler(TCheckHandler iHandler) { fCheckHandler = std::move(iHandler); }
    void SetEditHandler(TEditHandler iHandler) { fEditHandler = std::move(iHandler); }
    void SetCompareProvider(TCompareProvider iProvider) { fCompareProvider = std::move(iProvider); }
    void SetImageProvider(TImageProvider iProvider) { fImageProvider = std::move(iProvider); }
    void SetBackgroundProvider(TBackgroundProvider iProvider) { fBackgroundProvider = std::move(iProvider); }
    // The horizontal alignment of a column's cells and caption; left unless set.
    void SetColumnAlignment(int iColumn, Qt::Alignment iAlignment) { fAlignments[iColumn] = iAlignment; }

    TListTreeNode* Root() const { return fRoot.get(); }
    // The root for an invalid index.
    TListTreeNode* NodeOf(const QModelIndex& iIndex) const;
    // An invalid index for the root.
    QModelIndex IndexOf(const TListTreeNode* iNode, int iColumn = 0) const;

    // A new empty node at iRow (clamped) among the children of iParent.
    TListTreeNode* InsertNode(TListTreeNode* iParent, int iRow);
    // Puts the prepared nodes at iRow (clamped) among the children of iParent, in their order
    // and in one step; nothing for none.
    void InsertNodes(TListTreeNode* iParent, int iRow, std::vector<std::unique_ptr<TListTreeNode>> iNodes);
    // Removes the node with its children; their item and metadata references go with them.
    void DeleteNode(TListTreeNode* iNode);
    // Removes iCount children of iParent from iFirst on, in one step; nothing for a range
    // beyond the children.
    void DeleteChildren(TListTreeNode* iParent, int iFirst, int iCount);
    void Clear();
    // The node's data changed: its row is shown again.
    void NodeChanged(TListTreeNode* iNode);
    // Orders the children of every node by their texts in iColumn, in natural order
    // without regard to case; rows of equal text keep their order.
    void SortByColumn(int iColumn, Qt::SortOrder iOrder);

    QModelIndex index(int iRow, int iColumn, const QModelIndex& iParent = {}) const override;
    QModelIndex parent(const QModelIndex& iChild) const override;
    int rowCount(const QModelIndex& iParent = {}) const override;
    int columnCount(const QModelIndex& iParent = {}) const override;
    QVariant data(const QModelIndex& iIndex, int iRole = Qt::DisplayRole) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation,
                        int iRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& iIndex) const override;
    bool setData(const QModelIndex& iIndex, const QVariant& iValue, int iRole = Qt::EditRole) override;
    void sort(int iColumn, Qt::SortOrder iOrder = Qt::AscendingOrder) override {
        SortByColumn(iColumn, iOrder);
    }

private:
    void SortChildren(TListTreeNode* iNode, int iColumn, Qt::SortOrder iOrder, QModelIndexList& ioFrom,
                      QModelIndexList& ioTo);
    QString TextOf(const TListTreeNode& iNode, int iColumn) const;

    std::unique_ptr<TListTreeNode> fRoot;
    QStringList fColumns;
    TTextProvider fTextProvider;
    THeightProvider fHeightProvider;
    TCheckProvider fCheckProvider;
    TCheckHandler fCheckHandler;
    TEditHandler fEditHandler;
    TCompareProvider fCompareProvider;
    TImageProvider fImageProvider;
    TBackgroundProvider fBackgroundProvider;
    QHash<int, Qt::Alignment> fAlignments;
};

// Calls iProcedure for every node below iRoot, depth first: each node before its children,
// children in order.
void ForEachTreeNode(TListTreeNode* iRoot, const std::function<void(TListTreeNode*)>& iProcedure);
