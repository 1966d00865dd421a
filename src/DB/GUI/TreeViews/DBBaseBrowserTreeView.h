#pragma once

#include "DB/GUI/DatabaseIcon.h"
#include "DB/GUI/TreeViews/DBTreeView.h"

// What one node of the library tree stands for.
struct TDBBrowserNodeData : TListTreeNodeData {
    int NodeType = 0;
    // The level of a date group: 0 and 1 for a date's year and month, 2 to 4 for a date-time's
    // year, month and day.
    int SubType = 0;
    QString id;
    QString Caption;
    // The node shows an expand button before its children were fetched.
    bool ExpectChildren = false;
    QString AttributeName;
    QString AttributeValue;
    QString Prefix;
};

// The kinds of node of the library tree, by their stored numbers.
namespace DBBrowserNode {
inline constexpr int cDatabase = 1;
inline constexpr int cUnsorted = 3;
inline constexpr int cFolderRoot = 4;
inline constexpr int cFolder = 5;
inline constexpr int cAttributesRoot = 101;
inline constexpr int cAttribute = 102;
inline constexpr int cAttributeValue = 103;
inline constexpr int cStoragesRoot = 104;
inline constexpr int cStorage = 105;
inline constexpr int cArtistsRoot = 107;
inline constexpr int cArtist = 109;
inline constexpr int cNoArtist = 110;
inline constexpr int cTypesRoot = 111;
inline constexpr int cItemType = 112;
inline constexpr int cDateGroup = 113;
inline constexpr int cAdvertisingRoot = 114;
inline constexpr int cCurrentCampaigns = 115;
inline constexpr int cAllCampaigns = 116;
} // namespace DBBrowserNode

// The base of the library tree: one column of captions with the database icons, children
// fetched when a node is first expanded and let go when it collapses.
class TDBBaseBrowserTreeView : public TDBTreeView {
public:
    TDBBaseBrowserTreeView(QWidget* iOwner, IDBConnectionPtr iConnection, IInstanceDataPtr iInstance);

    static TDBBrowserNodeData* DataOf(const TListTreeNode* iNode);
    // A new node at iRow (-1: the end) among the children of iParent.
    TListTreeNode* AddNode(TListTreeNode* iParent, int iRow, int iNodeType, const QString& iCaption,
                           const QString& iID = QString(), bool iExpectChildren = false);
    // Expands or collapses the node as a click on its button does.
    void ExpandNode(TListTreeNode* iNode);
    void CollapseNode(TListTreeNode* iNode);
    bool IsExpanded(const TListTreeNode* iNode) const;
    // The node's children are fetched anew at its next expansion.
    void SetExpectChildren(TListTreeNode* iNode);

    int GetFocusedNodeType() const { return fFocusedNodeType; }
    const QString& GetFocusedID() const { return fFocusedID; }

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
    QIcon GetNodeImage(const TListTreeNode& iNode, int iColumn) override;
    // Fetches the children of a node that expects them.
    virtual void InitChildren(TListTreeNode* iNode) {}
    // Whether collapsing the node lets its children go.
    virtual bool FreesChildrenOnCollapse(const TListTreeNode* iNode) const { return true; }
    virtual TDatabaseIcon NodeIcon(const TDBBrowserNodeData& iData) const;
    virtual void FocusChanged(TListTreeNode* iNode);
    // Whether the user may give the node a new caption, and what the new caption does.
    virtual bool CanEditNode(const TListTreeNode& iNode) { return false; }
    virtual void NodeEdited(TListTreeNode& iNode, const QString& iText) {}

    int fFocusedNodeType = 0;
    QString fFocusedID;

private:
    void Expanded(const QModelIndex& iIndex);
    void Collapsed(const QModelIndex& iIndex);
    bool fExpanding = false;
};
