/*
 * Shows the databases as top-level rows of a tree and asks a database for the children of a row
 * when it is expanded. NodeExpanded puts a placeholder below the row and queues the fill on
 * fLoader; the database writes into a TRecordedDatabaseTree, and FillArrived copies that record
 * into TDatabaseTreeModel on the GUI thread. Collapsing deletes the children again, and fFilling
 * decides whether an arriving fill is still wanted. SyncRoots and UpdateDatabaseNode keep the top
 * rows in step with the database list, driven by messages. The selected rows become a playlist for
 * copying and dragging.
 */
#include "GUI/Browsers/DatabaseTreeView.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "Playlist/Model/Playlist.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <unordered_map>

namespace {

using N = TDatabaseTreeNodeType;

// What a database fills, handed out to the databases; the view outlives every fill.
class TDatabaseTreeAdapter final : public IDatabaseTree {
public:
    explicit TDatabaseTreeAdapter(TDatabaseTreeView* iView) : fView(iView) {}
    TDatabaseTreeNode AddNode(TDatabaseTreeNode iParent, const IDatabasePtr& iDatabase, N iNodeType,
                              const QString& iCaption, bool iExpectChildren, TTimeValue iDuration,
                              const QString& iData, const QString& iData2, qint32 iSubType) override {
        return View().AddNode(iParent, iDatabase, iNodeType, iCaption, iExpectChildren, iDuration, iData,
                              iData2, iSubType);
    }
    TDatabaseNodeData GetDataOfNode(TDatabaseTreeNode iNode) override { return View().GetDataOfNode(iNode); }
    QString GetCaptionOfNode(TDatabaseTreeNode iNode) override { return View().GetCaptionOfNode(iNode); }
    // A database may still hold the adapter when the view is gone; from here on its calls end in
    // the exception of View instead of reaching a destroyed object.
    void Release() { fView = nullptr; }

private:
    TDatabaseTreeView& View() const {
        if (!fView)
            throw Exception(QStringLiteral("The database tree is closed"));
        return *fView;
    }
    TDatabaseTreeView* fView;
};

} // namespace

// What a database adds while it fills a row on the view's thread: kept, and put into the
// view on the GUI thread once the fill is over. The filled row and the rows above it are
// known by their data; the kinds always wanted are filled here as well.
class TRecordedDatabaseTree final : public IDatabaseTree,
                                    public std::enable_shared_from_this<TRecordedDatabaseTree> {
public:
    // Parent holds either the view's handle of the filled row or a handle this record gave out, so
    // FillArrived can rebuild the nesting from the flat list.
    struct TNode {
        TDatabaseTreeNode Handle = 0;
        TDatabaseTreeNode Parent = 0;
        TDatabaseNodeData Data;
        bool HasChildren = false;
    };

    // iKnown must hold the filled row and the rows above it. Everything is taken by value, so the
    // fill reads nothing of the view while the GUI thread may be changing it.
    TRecordedDatabaseTree(TDatabaseTreeNode iFilled,
                          std::unordered_map<TDatabaseTreeNode, TDatabaseNodeData> iKnown,
                          TDatabaseTreeNodeTypes iDontExpand, TDatabaseTreeNodeTypes iPreload)
        : fFilled(iFilled), fKnown(std::move(iKnown)), fDontExpand(std::move(iDontExpand)),
          fPreload(std::move(iPreload)) {}

    // The parent may be the filled row or a row recorded here. With row 7 being filled below row
    // 2, 7 is accepted, 2 is refused although its data is known, and 0x80000001 is accepted once
    // it has been given out.
    TDatabaseTreeNode AddNode(TDatabaseTreeNode iParent, const IDatabasePtr& iDatabase, N iNodeType,
                              const QString& iCaption, bool iExpectChildren, TTimeValue iDuration,
                              const QString& iData, const QString& iData2, qint32 iSubType) override {
        // Only below the filled row: the rows above it are the view's.
        if (iParent != fFilled && (iParent <= cFirstHandle || !fKnown.contains(iParent)))
            throw Exception(QStringLiteral("Item not found"));
        TNode node{++fLastHandle,
                   iParent,
                   {iDatabase, iNodeType, iCaption, iDuration, iExpectChildren, iData, iData2, iSubType},
                   iExpectChildren && !fDontExpand.contains(iNodeType)};
        // Known before the nested fill below, which may ask for this row's data and add children
        // under its handle; recorded before it too, so a parent precedes its children in fNodes.
        // The node is a local copy, as that fill may make the vector move its elements.
        fKnown.emplace(node.Handle, node.Data);
        fNodes.push_back(node);
        // The nested fill goes through this same record, at once and on the same thread.
        // shared_from_this needs the record to be owned by a shared_ptr, as NodeExpanded makes it.
        if (node.HasChildren && fPreload.contains(iNodeType) && iDatabase)
            iDatabase->FillDatabaseTree(shared_from_this(), node.Handle, node.Data);
        return node.Handle;
    }
    TDatabaseNodeData GetDataOfNode(TDatabaseTreeNode iNode) override {
        const auto found = fKnown.find(iNode);
        if (found == fKnown.end() || iNode == 0)
            throw Exception(QStringLiteral("Item not found"));
        return found->second;
    }
    QString GetCaptionOfNode(TDatabaseTreeNode iNode) override { return GetDataOfNode(iNode).Caption; }

    // In the order they were added, parents before their children.
    const std::vector<TNode>& Nodes() const { return fNodes; }

private:
    // Far above the handles of the view, so that the two never meet.
    static constexpr TDatabaseTreeNode cFirstHandle = 0x80000000u;

    TDatabaseTreeNode fFilled;
    std::unordered_map<TDatabaseTreeNode, TDatabaseNodeData> fKnown;
    TDatabaseTreeNodeTypes fDontExpand;
    TDatabaseTreeNodeTypes fPreload;
    std::vector<TNode> fNodes;
    TDatabaseTreeNode fLastHandle = cFirstHandle;
};

// The nodes behind the view: each knows its parent and children, and the handle by which
// the databases name it.
class TDatabaseTreeModel final : public QAbstractItemModel {
public:
    struct TNode {
        TDatabaseTreeNode Handle = 0;
        TNode* Parent = nullptr;
        // Held by pointer, so a node keeps its address when siblings are inserted or removed;
        // model indexes and fNodes both refer to nodes by address.
        std::vector<std::unique_ptr<TNode>> Children;
        TDatabaseNodeData Data;
        // Shows the expander before its children are there.
        bool HasChildren = false;
        // A database row's state as its last change message told it: a database answers
        // for its state only between its operations, and the rows are painted while it fills.
        TDatabaseState State = TDatabaseState::dsDisconnected;
    };

    using QAbstractItemModel::QAbstractItemModel;

    TNode* Root() { return &fRoot; }
    // Handle 0 gives the root, not null, so callers that need a real row have to test for 0
    // themselves; null means the handle is unknown or its row has been removed.
    TNode* Find(TDatabaseTreeNode iHandle) const {
        if (iHandle == 0)
            return const_cast<TNode*>(&fRoot);
        const auto found = fNodes.find(iHandle);
        return found == fNodes.end() ? nullptr : found->second;
    }
    TNode* NodeOf(const QModelIndex& iIndex) const {
        return iIndex.isValid() ? static_cast<TNode*>(iIndex.internalPointer()) : const_cast<TNode*>(&fRoot);
    }
    QModelIndex IndexOf(const TNode* iNode, int iColumn = 0) const {
        if (!iNode || iNode == &fRoot)
            return {};
        return createIndex(RowOf(iNode), iColumn, const_cast<TNode*>(iNode));
    }
    // Searched each time instead of stored, so inserting or removing rows needs no renumbering.
    // The root has no Parent and must not be passed.
    static int RowOf(const TNode* iNode) {
        const auto& siblings = iNode->Parent->Children;
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == iNode)
                return static_cast<int>(i);
        return -1;
    }
    // A negative iRow appends. The handle is entered in fNodes before endInsertRows, because the
    // view's rowsInserted handler asks for the new row's text at once and CellText looks it up by
    // handle; entered later, each new row would seem to have no duration and be spanned.
    TNode* Insert(TNode* iParent, int iRow, TDatabaseNodeData iData) {
        auto node = std::make_unique<TNode>();
        node->Handle = ++fLastHandle;
        node->Parent = iParent;
        node->Data = std::move(iData);
        TNode* result = node.get();
        const int row = iRow < 0 ? static_cast<int>(iParent->Children.size()) : iRow;
        beginInsertRows(IndexOf(iParent), row, row);
        iParent->Children.insert(iParent->Children.begin() + row, std::move(node));
        fNodes.emplace(result->Handle, result);
        endInsertRows();
        return result;
    }
    // Forget walks the subtree, so it comes before the erase that destroys it; otherwise fNodes
    // would keep pointers to dead nodes.
    void Remove(TNode* iNode) {
        TNode* parent = iNode->Parent;
        const int row = RowOf(iNode);
        beginRemoveRows(IndexOf(parent), row, row);
        Forget(iNode);
        parent->Children.erase(parent->Children.begin() + row);
        endRemoveRows();
    }
    void DeleteChildren(TNode* iNode) {
        // With no children the last row would be -1, which is no valid range for beginRemoveRows.
        if (iNode->Children.empty())
            return;
        beginRemoveRows(IndexOf(iNode), 0, static_cast<int>(iNode->Children.size()) - 1);
        for (const auto& child : iNode->Children)
            Forget(child.get());
        iNode->Children.clear();
        endRemoveRows();
    }
    void Changed(TNode* iNode) {
        if (iNode != &fRoot)
            Q_EMIT dataChanged(IndexOf(iNode, 0), IndexOf(iNode, 1));
    }

    std::function<QString(const TNode&, int)> OnText;
    std::function<QVariant(const TNode&)> OnIcon;

    QModelIndex index(int iRow, int iColumn, const QModelIndex& iParent) const override {
        const TNode* parent = NodeOf(iParent);
        if (iRow < 0 || iColumn < 0 || iColumn > 1 || iRow >= static_cast<int>(parent->Children.size()))
            return {};
        return createIndex(iRow, iColumn, parent->Children[static_cast<std::size_t>(iRow)].get());
    }
    QModelIndex parent(const QModelIndex& iIndex) const override {
        if (!iIndex.isValid())
            return {};
        return IndexOf(NodeOf(iIndex)->Parent);
    }
    int rowCount(const QModelIndex& iParent) const override {
        if (iParent.column() > 0)
            return 0;
        return static_cast<int>(NodeOf(iParent)->Children.size());
    }
    int columnCount(const QModelIndex&) const override { return 2; }
    // True for a row that merely expects children, so the tree draws an expander and can send
    // expanded, which is what triggers the fill.
    bool hasChildren(const QModelIndex& iParent) const override {
        const TNode* node = NodeOf(iParent);
        return !node->Children.empty() || node->HasChildren;
    }
    QVariant data(const QModelIndex& iIndex, int iRole) const override {
        if (!iIndex.isValid())
            return {};
        const TNode& node = *NodeOf(iIndex);
        switch (iRole) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return OnText ? OnText(node, iIndex.column()) : QVariant();
        case Qt::DecorationRole:
            return iIndex.column() == 0 && OnIcon ? OnIcon(node) : QVariant();
        case Qt::TextAlignmentRole:
            return iIndex.column() == TDatabaseTreeView::colDuration
                       ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                       : QVariant();
        default:
            return {};
        }
    }
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override {
        if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole)
            return {};
        return iSection == 0 ? Translate("Item") : Translate("Duration");
    }
    Qt::ItemFlags flags(const QModelIndex& iIndex) const override {
        if (!iIndex.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    }

private:
    // Takes a whole subtree out of the handle map; destroying the nodes is left to the caller.
    // Handles count up and are not used again, so a late fill for a forgotten row finds nothing
    // instead of another row.
    void Forget(TNode* iNode) {
        for (const auto& child : iNode->Children)
            Forget(child.get());
        fNodes.erase(iNode->Handle);
    }

    TNode fRoot;
    std::unordered_map<TDatabaseTreeNode, TNode*> fNodes;
    TDatabaseTreeNode fLastHandle = 0;
};

TDatabaseTreeView::TDatabaseTreeView(QWidget* iOwner, IInstanceDataPtr iInstance)
    : QTreeView(iOwner), fInstance(std::move(iInstance)), fModel(new TDatabaseTreeModel(this)),
      fTree(std::make_shared<TDatabaseTreeAdapter>(this)),
      fLoader(std::make_unique<TBackgroundLoader>(this, QStringLiteral("DatabaseTreeFill"))) {
    fModel->OnText = [this](const TDatabaseTreeModel::TNode& iNode, int iColumn) {
        return CellText(iNode.Handle, iColumn);
    };
    fModel->OnIcon = [this](const TDatabaseTreeModel::TNode& iNode) -> QVariant {
        const std::optional<TDatabaseIcon> icon = IconOf(iNode.Handle);
        if (!icon)
            return {};
        return StoreIcon(QStringLiteral("dbicon_") + TEnum<TDatabaseIcon>::ToKey(*icon).toLower(), 16);
    };
    setModel(fModel);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setAcceptDrops(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(colItem, QHeaderView::Stretch);
    header()->setSectionResizeMode(colDuration, QHeaderView::Interactive);
    header()->resizeSection(colItem, 190);
    header()->resizeSection(colDuration, 54);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A caption runs on into the duration cell when that is empty: long folder and database
    // names stay readable in a narrow panel.
    connect(fModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& iParent, int iFirst, int iLast) {
                for (int row = iFirst; row <= iLast; ++row)
                    setFirstColumnSpanned(
                        row, iParent, fModel->index(row, colDuration, iParent).data().toString().isEmpty());
            });

    fMenu = new QMenu(this);
    fMIConnect = fMenu->addAction(Translate("Connect"));
    fMIDisconnect = fMenu->addAction(Translate("Disconnect"));
    fMenu->addSeparator();
    fMICopy = fMenu->addAction(Translate("Copy"));
    fMICopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    fMICopy->setShortcutContext(Qt::WidgetShortcut);
    addAction(fMICopy);
    connect(fMenu, &QMenu::aboutToShow, this, [this] { MenuPopup(); });
    const auto setActive = [this](bool iActive) {
        ReportingErrors([&] {
            // Looked up when the command fires. With no focused row the root is found, whose
            // Parent is null, so the test for a top-level row refuses it too.
            const TDatabaseTreeModel::TNode* node = fModel->Find(GetFocusedNodeID());
            if (node && node->Parent == fModel->Root() && node->Data.Database)
                node->Data.Database->SetActive(iActive);
        });
    };
    connect(fMIConnect, &QAction::triggered, this, [setActive] { setActive(true); });
    connect(fMIDisconnect, &QAction::triggered, this, [setActive] { setActive(false); });
    connect(fMICopy, &QAction::triggered, this, [this] {
        ReportingErrors([&] {
            // The shortcut can fire without the menu having been opened, so whether there is
            // something to copy is worked out first.
            MenuPopup();
            if (fMICopy->isEnabled())
                CopyPlaylistToClipboard(GetSelection());
        });
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& iPoint) { fMenu->popup(viewport()->mapToGlobal(iPoint)); });

    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& iIndex) { NodeExpanded(iIndex); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& iIndex) { NodeCollapsed(iIndex); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { fSelection.reset(); });

    // Needed before SyncRoots, which observes each database through this queue. The list is
    // observed before it is read, so a change after the reading still brings a message.
    fMessageQueue = std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TDatabaseTreeView"));
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) { HandleMessage(iMessage); });
    if (const IDatabaseListPtr databases = fInstance->GetDatabases())
        fMessageQueue->BeginObserve(databases);
    SyncRoots();
}

TDatabaseTreeView::~TDatabaseTreeView() {
    // Fills still on their way are dropped; one under way is waited for.
    fLoader.reset();
    // Observation ends before the queue goes. fObserved, not the current list, tells which
    // databases to leave, as the two can differ until a LIST_CHANGE has been handled.
    if (const IDatabaseListPtr databases = fInstance->GetDatabases())
        fMessageQueue->EndObserve(databases);
    for (const IDatabasePtr& database : fObserved)
        fMessageQueue->EndObserve(database);
    fObserved.clear();
    fMessageQueue.reset();
    static_cast<TDatabaseTreeAdapter&>(*fTree).Release();
}

// Adds a row directly to the model, so it belongs on the GUI thread; the fills of expanded rows go
// through TRecordedDatabaseTree instead. A parent of 0 gives a top-level row.
TDatabaseTreeNode TDatabaseTreeView::AddNode(TDatabaseTreeNode iParent, const IDatabasePtr& iDatabase,
                                             N iNodeType, const QString& iCaption, bool iExpectChildren,
                                             TTimeValue iDuration, const QString& iData,
                                             const QString& iData2, qint32 iSubType) {
    TDatabaseTreeModel::TNode* parent = fModel->Find(iParent);
    if (!parent)
        throw Exception(QStringLiteral("Item not found"));
    TDatabaseTreeModel::TNode* node = fModel->Insert(
        parent, -1, {iDatabase, iNodeType, iCaption, iDuration, iExpectChildren, iData, iData2, iSubType});
    // A new node is initialised at once: it shows whether it can be expanded, and the kinds
    // that are always wanted are filled now.
    if (iExpectChildren && !fDontExpandTypes.contains(iNodeType)) {
        node->HasChildren = true;
        // The fill comes back into AddNode through fTree with this handle as parent, so the node
        // must be in the model before; its address stays valid while children are added.
        if (fAlwaysPreloadTypes.contains(iNodeType) && iDatabase)
            iDatabase->FillDatabaseTree(fTree, node->Handle, node->Data);
    }
    return node->Handle;
}

TDatabaseNodeData TDatabaseTreeView::GetDataOfNode(TDatabaseTreeNode iNode) const {
    const TDatabaseTreeModel::TNode* node = fModel->Find(iNode);
    if (!node || iNode == 0)
        throw Exception(QStringLiteral("Item not found"));
    return node->Data;
}

QString TDatabaseTreeView::GetCaptionOfNode(TDatabaseTreeNode iNode) const {
    return GetDataOfNode(iNode).Caption;
}

QModelIndex TDatabaseTreeView::IndexOfNode(TDatabaseTreeNode iNode) const {
    return fModel->IndexOf(fModel->Find(iNode));
}

TDatabaseTreeNode TDatabaseTreeView::NodeOfIndex(const QModelIndex& iIndex) const {
    return iIndex.isValid() ? fModel->NodeOf(iIndex)->Handle : 0;
}

TDatabaseTreeNode TDatabaseTreeView::RootNodeOf(const IDatabasePtr& iDatabase) const {
    for (const auto& node : fModel->Root()->Children)
        if (node->Data.Database == iDatabase)
            return node->Handle;
    return 0;
}

TDatabaseTreeNode TDatabaseTreeView::GetFocusedNodeID() const {
    return NodeOfIndex(currentIndex());
}

bool TDatabaseTreeView::FocusedIsItem() const {
    const TDatabaseTreeModel::TNode* node = fModel->Find(GetFocusedNodeID());
    return node && node->Handle != 0 && node->Data.NodeType == N::ntItem;
}

bool TDatabaseTreeView::HasSelectedNodes() const {
    return selectionModel()->hasSelection();
}

QString TDatabaseTreeView::CellText(TDatabaseTreeNode iNode, int iColumn) const {
    const TDatabaseTreeModel::TNode* node = fModel->Find(iNode);
    if (!node || iNode == 0)
        return {};
    if (iColumn == colItem)
        return node->Data.Caption;
    // A duration of 0 gives an empty text, not a zero time, which lets the caption run into the
    // cell.
    if (iColumn == colDuration && node->Data.Duration > 0)
        return FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, node->Data.Duration);
    return {};
}

std::optional<TDatabaseIcon> TDatabaseTreeView::IconOf(TDatabaseTreeNode iNode) const {
    const TDatabaseTreeModel::TNode* node = fModel->Find(iNode);
    if (!node || iNode == 0)
        return std::nullopt;
    switch (node->Data.NodeType) {
    case N::ntRoot: {
        if (!node->Data.Database)
            return TDatabaseIcon::diDisabled;
        switch (node->State) {
        case TDatabaseState::dsConnected:
            return TDatabaseIcon::diDatabase;
        case TDatabaseState::dsConnecting:
            return TDatabaseIcon::diConnecting;
        default:
            return TDatabaseIcon::diDisabled;
        }
    }
    case N::ntItem:
        return TDatabaseIcon::diItem;
    case N::ntText:
        return std::nullopt;
    case N::ntFolderRoot:
        return TDatabaseIcon::diFolderRoot;
    case N::ntArtistRoot:
        return TDatabaseIcon::diArtists;
    case N::ntAttributeRoot:
        return TDatabaseIcon::diAttributes;
    case N::ntTypeRoot:
        return TDatabaseIcon::diTypes;
    case N::ntAdvertisingRoot:
        return TDatabaseIcon::diAdvertising;
    default:
        return TDatabaseIcon::diFolder;
    }
}

void TDatabaseTreeView::HandleMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("LIST_CHANGE")) {
        SyncRoots();
    } else if (type == QLatin1String("DATABASE_CHANGE")) {
        // The sender is an object ID, compared with each top row. UpdateDatabaseNode may delete
        // children of a row but no top row, so the loop stays valid.
        for (const auto& node : fModel->Root()->Children)
            if (node->Data.Database && node->Data.Database->GetObjectID() == iMessage->GetSender())
                UpdateDatabaseNode(node->Handle);
        viewport()->update();
    }
}

void TDatabaseTreeView::Observe(const IDatabasePtr& iDatabase, bool iOn) {
    const auto found = std::find(fObserved.begin(), fObserved.end(), iDatabase);
    // Nothing to do when the wanted state is already there, so a database is not observed twice,
    // and found points to an entry whenever the code below erases it.
    if (iOn == (found != fObserved.end()))
        return;
    if (iOn) {
        fObserved.push_back(iDatabase);
        fMessageQueue->BeginObserve(iDatabase);
    } else {
        fMessageQueue->EndObserve(iDatabase);
        fObserved.erase(found);
    }
}

void TDatabaseTreeView::SyncRoots() {
    std::vector<IDatabasePtr> databases;
    if (const IDatabaseListPtr list = fInstance->GetDatabases()) {
        // The lock covers the copying alone; the shared pointers keep the databases alive
        // afterwards, and the rows are changed without holding up the list.
        TUpdateObject::TReadLocker lock(*list);
        for (int i = 0; i < list->GetCount(); ++i)
            if (IDatabasePtr database = list->GetItem(i))
                databases.push_back(std::move(database));
    }
    // Databases added since the tree was made are observed as well; those that left are not.
    for (const IDatabasePtr& database : std::vector<IDatabasePtr>(fObserved))
        if (std::find(databases.begin(), databases.end(), database) == databases.end())
            Observe(database, false);
    for (const IDatabasePtr& database : databases)
        Observe(database, true);

    TDatabaseTreeModel::TNode* root = fModel->Root();
    // Rows of databases that stay keep what they show; the others go, the new ones come in
    // list order.
    for (std::size_t i = root->Children.size(); i-- > 0;) {
        // Counting down, so that removing a row does not shift those still to be looked at.
        TDatabaseTreeModel::TNode* node = root->Children[i].get();
        if (std::find(databases.begin(), databases.end(), node->Data.Database) == databases.end())
            fModel->Remove(node);
    }
    // Puts the rows into list order from the top. Take rows A, B, C and a list C, A, B: at 0, C is
    // removed from the end and inserted in front, and A and B then match. A row moved this way is
    // made anew, so it loses its children and gets a new handle.
    for (std::size_t i = 0; i < databases.size(); ++i) {
        const IDatabasePtr& database = databases[i];
        if (i < root->Children.size() && root->Children[i]->Data.Database == database)
            continue;
        const TDatabaseTreeNode existing = RootNodeOf(database);
        if (existing != 0)
            fModel->Remove(fModel->Find(existing));
        TDatabaseNodeData data;
        data.Database = database;
        data.NodeType = N::ntRoot;
        data.Caption = database->GetCaption();
        fModel->Insert(root, static_cast<int>(i), std::move(data));
    }
    // New rows start out as disconnected; this reads their real state and refreshes the captions
    // of those that stayed.
    for (const auto& node : root->Children)
        UpdateDatabaseNode(node->Handle);
}

void TDatabaseTreeView::UpdateDatabaseNode(TDatabaseTreeNode iNode) {
    TDatabaseTreeModel::TNode* node = fModel->Find(iNode);
    if (!node || iNode == 0 || !node->Data.Database)
        return;
    const IDatabasePtr& database = node->Data.Database;
    node->Data.Caption = database->GetCaption();
    node->State = database->GetState();
    const bool connected = node->State == TDatabaseState::dsConnected;
    node->Data.ExpectChildren = connected;
    node->HasChildren = connected;
    if (!connected) {
        // Collapsing an expanded row sends collapsed, so NodeCollapsed also drops a fill under
        // way. DeleteChildren then covers a row that was not expanded, for which collapse does
        // nothing.
        collapse(fModel->IndexOf(node));
        fModel->DeleteChildren(node);
    }
    // A disabled database keeps its row in the model and is just hidden, so row numbers go on
    // matching the list.
    setRowHidden(TDatabaseTreeModel::RowOf(node), {}, !database->GetEnabled());
    fModel->Changed(node);
}

void TDatabaseTreeView::NodeExpanded(const QModelIndex& iIndex) {
    if (fExpanding)
        return;
    TDatabaseTreeModel::TNode* node = fModel->NodeOf(iIndex);
    if (!iIndex.isValid() || fDontExpandTypes.contains(node->Data.NodeType)) {
        collapse(iIndex);
        return;
    }
    const IDatabasePtr database = node->Data.Database;
    fModel->DeleteChildren(node);
    // The state is kept on the top row, so the climb goes up to the node directly below the root;
    // for a database row that is the node itself.
    const TDatabaseTreeModel::TNode* databaseRow = node;
    while (databaseRow->Parent && databaseRow->Parent != fModel->Root())
        databaseRow = databaseRow->Parent;
    if (!database || databaseRow->State != TDatabaseState::dsConnected) {
        collapse(iIndex);
        return;
    }
    // The database may ask for the data of the row and the rows above it while it fills.
    std::unordered_map<TDatabaseTreeNode, TDatabaseNodeData> known;
    for (const TDatabaseTreeModel::TNode* above = node; above && above != fModel->Root();
         above = above->Parent)
        known.emplace(above->Handle, above->Data);
    const auto filled = std::make_shared<TRecordedDatabaseTree>(node->Handle, std::move(known),
                                                                fDontExpandTypes, fAlwaysPreloadTypes);
    const TDatabaseTreeNode handle = node->Handle;
    // The newest ticket for a row wins. Expanded with ticket 8, collapsed and expanded again with
    // 9, the row ignores the fill of 8 and waits for 9.
    const quint64 ticket = ++fFillTicket;
    fFilling[handle] = ticket;
    // Stands in until FillArrived deletes it. It has no database and is of the text kind, so it
    // shows no icon and puts nothing into a playlist.
    fModel->Insert(node, -1, {nullptr, N::ntText, Translate("Loading..."), 0, false, {}, {}, 0});
    // The outer function runs on the loader's thread and works on copies and the record; the
    // function it returns runs on the GUI thread and is the one that touches the view.
    fLoader->Queue(
        [this, filled, database, handle, ticket, data = node->Data]() -> TBackgroundLoader::TApply {
            std::exception_ptr error;
            try {
                database->FillDatabaseTree(filled, handle, data);
            } catch (...) {
                // Carried over as it is, so that the rows recorded before the error still arrive
                // and the message is shown on the GUI thread.
                error = std::current_exception();
            }
            return [this, filled, handle, ticket, error] { FillArrived(handle, ticket, *filled, error); };
        });
}

void TDatabaseTreeView::FillArrived(TDatabaseTreeNode iNode, quint64 iTicket,
                                    const TRecordedDatabaseTree& iFilled, const std::exception_ptr& iError) {
    const auto filling = fFilling.find(iNode);
    // No entry means the row was collapsed in the meantime, another ticket that it was expanded
    // again.
    if (filling == fFilling.end() || filling->second != iTicket)
        return;
    fFilling.erase(filling);
    TDatabaseTreeModel::TNode* node = fModel->Find(iNode);
    if (!node)
        return;
    // Keeps the collapse below from running NodeCollapsed, and the changes of rows from starting
    // another fill.
    fExpanding = true;
    fModel->DeleteChildren(node);
    // What was added before an error stays.
    std::unordered_map<TDatabaseTreeNode, TDatabaseTreeModel::TNode*> added{{iNode, node}};
    // Turns recorded handles into nodes of the view. With row 5 filled, 0x80000001 recorded below
    // 5 and 0x80000002 below 0x80000001, the first becomes a child of 5 and the second a child of
    // that one, each under a new view handle. Parents come first in the record, so one pass is
    // enough.
    for (const TRecordedDatabaseTree::TNode& recorded : iFilled.Nodes()) {
        // A node added below a row that is not the filled one's has no place here.
        const auto parent = added.find(recorded.Parent);
        if (parent == added.end())
            continue;
        TDatabaseTreeModel::TNode* child = fModel->Insert(parent->second, -1, recorded.Data);
        child->HasChildren = recorded.HasChildren;
        added.emplace(recorded.Handle, child);
    }
    // A row that got no children closes again but keeps its expander, so expanding it later asks
    // the database once more.
    if (node->Children.empty())
        collapse(fModel->IndexOf(node));
    fExpanding = false;
    if (iError) {
        try {
            std::rethrow_exception(iError);
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
        }
    }
}

void TDatabaseTreeView::NodeCollapsed(const QModelIndex& iIndex) {
    if (fExpanding || !iIndex.isValid())
        return;
    // Every expansion asks the database again; a fill still on its way is dropped.
    TDatabaseTreeModel::TNode* node = fModel->NodeOf(iIndex);
    fFilling.erase(node->Handle);
    fModel->DeleteChildren(node);
}

// Adds the row itself if it is an item, then everything loaded below it, to any depth. Nothing is
// fetched for this, so a collapsed folder, whose children were deleted, adds nothing.
void TDatabaseTreeView::AddSelectedItems(TDatabaseTreeNode iNode, const IPlaylistPtr& ioPlaylist) {
    const TDatabaseTreeModel::TNode* node = fModel->Find(iNode);
    if (!node)
        return;
    if (node->Data.NodeType == N::ntItem && node->Data.Database)
        ioPlaylist->Add(node->Data.Database->CreatePlaylistItem(node->Data.Data));
    // Handles are collected first and looked up again in the recursion, so a row that disappears
    // meanwhile is skipped instead of leaving a dead pointer.
    std::vector<TDatabaseTreeNode> children;
    for (const auto& child : node->Children)
        children.push_back(child->Handle);
    for (TDatabaseTreeNode child : children)
        AddSelectedItems(child, ioPlaylist);
}

// Builds the playlist once per selection and hands out a clone each time, so a caller may change
// its copy without changing the cache. It is stored after the loop, so an exception while making
// an item leaves no half-filled list behind.
IPlaylistPtr TDatabaseTreeView::GetSelection() {
    if (!fSelection) {
        const IPlaylistPtr selection = CreateObject<TPlaylist>(fInstance);
        // In the order of the rows, not of the clicks.
        QModelIndexList rows = selectionModel()->selectedRows(colItem);
        // Rows without a place on screen share the same empty rectangle; the node's address then
        // settles the order, so that the comparison stays consistent. It says nothing about their
        // position in the tree.
        std::sort(rows.begin(), rows.end(), [this](const QModelIndex& iA, const QModelIndex& iB) {
            return visualRect(iA).top() < visualRect(iB).top() ||
                   (visualRect(iA).top() == visualRect(iB).top() &&
                    iA.internalPointer() < iB.internalPointer());
        });
        for (const QModelIndex& row : rows)
            AddSelectedItems(NodeOfIndex(row), selection);
        fSelection = selection;
    }
    return std::dynamic_pointer_cast<IPlaylist>(fSelection->Clone());
}

bool TDatabaseTreeView::HasDragData(const TInterfaceID& iType) {
    if (iType != InterfaceID<IPlaylist>())
        return false;
    try {
        return GetSelection()->GetCount() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

IInterfacePtr TDatabaseTreeView::GetDragData(const TInterfaceID& iType) {
    if (iType != InterfaceID<IPlaylist>())
        throw Exception(QStringLiteral("Invalid data type"));
    return GetSelection();
}

// Looks at the focused row and its direct children, which is cheaper than building the playlist. A
// folder that holds nothing but folders cannot be dragged, even if those have items loaded.
bool TDatabaseTreeView::CanDrag() const {
    const TDatabaseTreeModel::TNode* node = fModel->Find(GetFocusedNodeID());
    if (!node || node->Handle == 0)
        return false;
    if (node->Data.NodeType == N::ntItem)
        return true;
    return std::any_of(node->Children.begin(), node->Children.end(),
                       [](const auto& iChild) { return iChild->Data.NodeType == N::ntItem; });
}

void TDatabaseTreeView::startDrag(Qt::DropActions) {
    if (!CanDrag())
        return;
    ReportingErrors([&] {
        const IPlaylistPtr selection = GetSelection();
        // CanDrag judged the focused row, while the playlist comes from the selected ones; the two
        // can differ, so it may still be empty.
        if (selection->GetCount() == 0)
            return;
        auto* drag = new QDrag(this);
        // QDrag takes ownership of the mime data, hence the release. Copy is the sole action
        // offered, so a drop leaves the tree as it is.
        drag->setMimeData(CreatePlaylistMimeData(selection).release());
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    });
}

// Runs before the menu opens and again for the shortcut. A database that is connecting counts as
// not disconnected, so Disconnect is offered for it.
void TDatabaseTreeView::MenuPopup() {
    const TDatabaseTreeModel::TNode* focused = fModel->Find(GetFocusedNodeID());
    const bool isRoot =
        focused && focused->Handle != 0 && focused->Parent == fModel->Root() && focused->Data.Database;
    const TDatabaseState state = isRoot ? focused->Data.Database->GetState() : TDatabaseState::dsDisconnected;
    fMIConnect->setVisible(isRoot && state == TDatabaseState::dsDisconnected);
    fMIDisconnect->setVisible(isRoot && state != TDatabaseState::dsDisconnected);
    bool anyItem = false;
    for (const QModelIndex& row : selectionModel()->selectedRows(colItem))
        if (fModel->NodeOf(row)->Data.NodeType == N::ntItem)
            anyItem = true;
    fMICopy->setEnabled(anyItem);
}
