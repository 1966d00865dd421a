#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Messaging/BaseMessage.h"
#include "GUI/Browsers/DatabaseIcon.h"
#include "GUI/Controls/PersistentListDragSource.h"
#include "GUI/Forms/BackgroundLoader.h"

#include <QTreeView>

#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class TVCLMessageQueue;
class TDatabaseTreeModel;
class TRecordedDatabaseTree;

using TDatabaseTreeNodeTypes = std::set<TDatabaseTreeNodeType>;

// Every database of the instance as one tree: a root row per database, whose children the
// database adds each time a row is expanded (collapsing forgets them). The databases reach
// the tree through GetDatabaseTree. An expanded row is filled on a thread of the view's own
// and shows "Loading..." until the database has answered. What is selected can be dragged onto the playlists,
// copied, or taken as a playlist of new items.
class TDatabaseTreeView : public QTreeView, public IPersistentListDragSource {
public:
    enum TColumn { colItem, colDuration };

    TDatabaseTreeView(QWidget* iOwner, IInstanceDataPtr iInstance);
    ~TDatabaseTreeView() override;

    // What the databases fill; it lives as long as the view.
    const IDatabaseTreePtr& GetDatabaseTree() const { return fTree; }
    TDatabaseTreeNode AddNode(TDatabaseTreeNode iParent, const IDatabasePtr& iDatabase,
                              TDatabaseTreeNodeType iNodeType, const QString& iCaption, bool iExpectChildren,
                              TTimeValue iDuration, const QString& iData, const QString& iData2,
                              qint32 iSubType);
    // Raises "Item not found" for a node that is not in the tree.
    TDatabaseNodeData GetDataOfNode(TDatabaseTreeNode iNode) const;
    QString GetCaptionOfNode(TDatabaseTreeNode iNode) const;
    // Some expanded row waits for its database.
    bool IsFilling() const { return !fFilling.empty(); }

    TDatabaseTreeNodeTypes GetDontExpandTypes() const { return fDontExpandTypes; }
    void SetDontExpandTypes(TDatabaseTreeNodeTypes iValue) { fDontExpandTypes = std::move(iValue); }
    TDatabaseTreeNodeTypes GetAlwaysPreloadTypes() const { return fAlwaysPreloadTypes; }
    void SetAlwaysPreloadTypes(TDatabaseTreeNodeTypes iValue) { fAlwaysPreloadTypes = std::move(iValue); }

    // New items of the databases for the item nodes selected and those loaded below selected
    // nodes, in tree order.
    IPlaylistPtr GetSelection();
    // 0 for none.
    TDatabaseTreeNode GetFocusedNodeID() const;
    // Whether the focused node is an item node.
    bool FocusedIsItem() const;
    bool HasSelectedNodes() const;

    bool HasDragData(const TInterfaceID& iType) override;
    IInterfacePtr GetDragData(const TInterfaceID& iType) override;

    // The view's rows of the nodes.
    QModelIndex IndexOfNode(TDatabaseTreeNode iNode) const;
    TDatabaseTreeNode NodeOfIndex(const QModelIndex& iIndex) const;
    // The root node of the database, 0 when it has none.
    TDatabaseTreeNode RootNodeOf(const IDatabasePtr& iDatabase) const;
    QString CellText(TDatabaseTreeNode iNode, int iColumn) const;
    // None for a text node.
    std::optional<TDatabaseIcon> IconOf(TDatabaseTreeNode iNode) const;

    QMenu* GetPopupMenu() const { return fMenu; }
    QAction* GetConnectAction() const { return fMIConnect; }
    QAction* GetDisconnectAction() const { return fMIDisconnect; }
    QAction* GetCopyAction() const { return fMICopy; }
    // Fits the menu's items to the focused and selected nodes.
    void MenuPopup();

protected:
    void startDrag(Qt::DropActions iSupportedActions) override;

private:
    void HandleMessage(const IBaseMessagePtr& iMessage);
    void SyncRoots();
    void UpdateDatabaseNode(TDatabaseTreeNode iNode);
    void Observe(const IDatabasePtr& iDatabase, bool iOn);
    void NodeExpanded(const QModelIndex& iIndex);
    void NodeCollapsed(const QModelIndex& iIndex);
    // The answer of a fill, on the GUI thread; dropped when the row was collapsed since.
    void FillArrived(TDatabaseTreeNode iNode, quint64 iTicket, const TRecordedDatabaseTree& iFilled,
                     const std::exception_ptr& iError);
    void AddSelectedItems(TDatabaseTreeNode iNode, const IPlaylistPtr& ioPlaylist);
    bool CanDrag() const;

    IInstanceDataPtr fInstance;
    TDatabaseTreeModel* fModel = nullptr;
    IDatabaseTreePtr fTree;
    std::unique_ptr<TVCLMessageQueue> fMessageQueue;
    std::vector<IDatabasePtr> fObserved;
    TDatabaseTreeNodeTypes fDontExpandTypes;
    TDatabaseTreeNodeTypes fAlwaysPreloadTypes;
    QMenu* fMenu = nullptr;
    QAction* fMIConnect = nullptr;
    QAction* fMIDisconnect = nullptr;
    QAction* fMICopy = nullptr;
    IPlaylistPtr fSelection;
    bool fExpanding = false;
    // The rows being filled, each with the ticket of its newest fill.
    std::unordered_map<TDatabaseTreeNode, quint64> fFilling;
    quint64 fFillTicket = 0;
    std::unique_ptr<TBackgroundLoader> fLoader;
};
