/*
 * Shows an active playlist as a tree of rows and keeps the two in step. Messages from the
 * playlist, its players and the remote controller pass through a queue to HandleMessage, which
 * resynchronises the tree or invalidates single rows, while a timer repaints cells whose
 * position-dependent texts moved on. Underrun rows are slipped in above the entries they precede,
 * and containers can be expanded into region rows and inner entries. Each row caches what it
 * derives from its entry: InitNode drops the caches, and UpdateNodeState refills the state on
 * demand under the playlist's read lock.
 */
#include "GUI/PlaylistView/PlaybackTreeView.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Forms/ColumnLayout.h"
#include "GUI/PlaylistView/PlaybackTreeViewAccessible.h"
#include "Playlist/Cues/RampCountdown.h"

#include <QAccessible>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

const QString cGUICategory = QStringLiteral("gui");

// Change bits of a playlist: items added, moved or deleted; start times recalculated.
constexpr std::uint32_t cdStructure = 0x1;
constexpr std::uint32_t cdStartTimes = 0x2;
// Item changes that alter what a row shows beyond its texts: comment, inner playlist, cue
// data, icon.
constexpr std::uint32_t cdItemReinit = 0x19400;

} // namespace

// Paints every cell through the view and gives each row the view's height.
class TPlaybackTreeView::TDelegate final : public QStyledItemDelegate {
public:
    explicit TDelegate(TPlaybackTreeView& iView) : QStyledItemDelegate(&iView), fView(iView) {}

    void paint(QPainter* iPainter, const QStyleOptionViewItem& iOption,
               const QModelIndex& iIndex) const override {
        const bool selected = iOption.state.testFlag(QStyle::State_Selected);
        fView.PaintCell(*iPainter, iOption.rect, iIndex, selected);
    }
    // Only the height matters here, as the header sections set the widths. The rows differ in
    // height, so it is measured for each one.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& iIndex) const override {
        return {0, fView.MeasureNode(fView.GetTreeModel().NodeOf(iIndex))};
    }

private:
    TPlaybackTreeView& fView;
};

TPlaybackTreeView::TPlaybackTreeView(QWidget* iOwner, const IPlaybackControlPtr& iPlaybackControl,
                                     IInstanceDataPtr iInstance)
    : QTreeView(iOwner), fInstance(std::move(iInstance)), fPlaybackControl(iPlaybackControl),
      fPlaylist(std::dynamic_pointer_cast<IActivePlaylist>(iPlaybackControl)),
      fModel(new TListTreeModel(this)), fDelegate(new TDelegate(*this)) {
    // The control has to be an active playlist as well: the view reads entries through one
    // interface and players through the other, so a control without both is refused.
    if (!fPlaylist)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    // Before anything asks for the view's accessible object, which Qt then keeps.
    QAccessible::installFactory(&TPlaybackTreeViewAccessible::Factory);
    setAccessibleName(Translate("Playlist %d")
                          .replace(QStringLiteral("%d"), QString::number(fPlaybackControl->GetIndex() + 1)));
    // The queue exists before the album art thread starts, because that thread posts its results
    // to it.
    fMessageQueue = std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TPlaybackTreeView"));
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) { HandleMessage(iMessage); });
    fRegions = fInstance->GetRegions();
    fProgressBarColors = DefaultProgressBarColors();
    fOverlayFont = FontOfSettings({QStringLiteral("Arial"), 144, {TFontStyle::fsBold}, 255});
    fRampSeparator = fInstance->GetConfig()->ReadString(cGUICategory, QStringLiteral("General"),
                                                        QStringLiteral("RampSeparator"), QStringLiteral("/"));
    StartAlbumArtThread();
    SetUpWindow();
}

TPlaybackTreeView::~TPlaybackTreeView() {
    fUpdateTimer.stop();
    // The thread posts to the view's queue: it ends first, then its work list goes.
    StopAlbumArtThread();
    StopObserving();
    fMessageQueue.reset();
    // The rows hold the items: let them go while the view can still answer.
    fNodesByID.clear();
    fModel->Clear();
}

// Qt keeps registered accessible objects in a table of its own. The row's object is taken out
// together with the row data, so that no screen reader request reaches a node that is gone.
TPlaylistNodeData::~TPlaylistNodeData() {
    if (Accessible)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Accessible));
}

// The cast is unchecked: whatever is stored in a node's Data in this view must be a
// TPlaylistNodeData. A null node and a node without data both give null, which callers use as
// their test.
TPlaylistNodeData* TPlaybackTreeView::NodeData(const TListTreeNode* iNode) {
    return iNode ? static_cast<TPlaylistNodeData*>(iNode->Data.get()) : nullptr;
}

// The order matters: the model must be set before the header is used, the columns must exist
// before their saved layout is loaded, and the configuration is read before the options are
// applied.
void TPlaybackTreeView::SetUpWindow() {
    fModel->SetHeightProvider(
        [this](const TListTreeNode& iNode) { return MeasureNode(const_cast<TListTreeNode*>(&iNode)); });
    setModel(fModel);
    setItemDelegate(fDelegate);
    setUniformRowHeights(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAutoScroll(true);
    setAllColumnsShowFocus(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(false);

    const QString section = QStringLiteral("PlaylistColumns%1").arg(fPlaybackControl->GetIndex());
    fAttributeColumns = fInstance->GetConfig()->ReadSectionValues(cGUICategory, section);
    CreateColumns();
    CreateHeaderMenu();
    CreatePopupMenu();
    const QString playlistSection = QStringLiteral("Playlist%1").arg(fPlaybackControl->GetIndex());
    fManualColWidths = LoadColumnLayout(fInstance->GetConfig(), QStringLiteral("preferences"),
                                        playlistSection, QString(), *header());
    header()->setVisible(true);

    fUpdateTimer.setInterval(50);
    connect(&fUpdateTimer, &QTimer::timeout, this, [this] { UpdateTimerTick(); });
    fUpdateTimer.start();

    ReadConfiguration();
    // Old and new options are equal here, so none of the difference branches run; the call is made
    // for ApplyOptions and the passes after it.
    SetOptions(fOptions);
    LoadSkin({QStringLiteral("Playlist"), playlistSection});
    // Observing starts before the first synchronisation, so a change made between the two still
    // brings a message instead of being missed.
    StartObserving();
    SyncWithPlaylist();
    ApplyHidePlayedItems();
}

// Builds the fixed columns followed by one column per configured attribute. The initial widths
// come from sample texts in the view's own fonts plus some padding; a saved layout may replace
// them afterwards.
void TPlaybackTreeView::CreateColumns() {
    QStringList captions = {Translate("Time"), Translate("Title/Artist"), Translate("Duration"),
                            Translate("Ramp"), Translate("End"),          Translate("Link")};
    for (int i = 0; i < fAttributeColumns->GetCount(); ++i) {
        QString name = fAttributeColumns->GetItem(i);
        // An entry with "=" is captioned by its value part, an entry without it by its whole text.
        if (name.contains(QLatin1Char('=')))
            name = fAttributeColumns->GetValueFromIndex(i);
        captions.append(name);
    }
    // One slot per column, so this has to be sized again whenever the number of captions changes.
    fPaintedCells.assign(std::size_t(captions.size()), 0);
    fModel->SetColumns(captions);
    setTreePosition(cColumnTitle);
    QHeaderView& columns = *header();
    columns.setStretchLastSection(false);
    columns.setSectionResizeMode(QHeaderView::Interactive);
    // The title takes whatever width the other columns leave, which is why the last section must
    // not stretch as well.
    columns.setSectionResizeMode(cColumnTitle, QHeaderView::Stretch);
    columns.setSectionsMovable(true);
    const auto textWidth = [this](TPlaylistFontCategory iCategory, const QString& iText) {
        return QFontMetrics(GetNodeFont(nullptr, iCategory).Font).horizontalAdvance(iText);
    };
    using F = TPlaylistFontCategory;
    columns.resizeSection(cColumnTime, textWidth(F::plfcBacktiming, QStringLiteral("@@0:00:00")) + 8);
    columns.resizeSection(cColumnDuration, textWidth(F::plfcDuration, QStringLiteral("0:00:00")) + 16);
    columns.resizeSection(cColumnRamp, textWidth(F::plfcRamp, QStringLiteral("0:00")) + 16);
    columns.resizeSection(cColumnEnd, textWidth(F::plfcRamp, QStringLiteral("CF")) + 8);
    columns.resizeSection(cColumnLink, 32);
    for (int column = cColumnAttributes; column < int(captions.size()); ++column)
        columns.resizeSection(column, 100);
    columns.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&columns, &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint& iPosition) { ShowHeaderMenu(iPosition); });
    // Rows paint their cells in the columns' new order: their cached layout starts again.
    connect(&columns, &QHeaderView::sectionMoved, this, [this] {
        ForEachTreeNode(fModel->Root(), [this](TListTreeNode* iNode) { InitNode(iNode); });
        viewport()->update();
    });
}

// Does nothing on a row without a comment button. The whole row is invalidated rather than one
// cell, because showing or hiding the comment changes its height.
void TPlaybackTreeView::ToggleComment(TListTreeNode* iNode) {
    TPlaylistNodeData* data = NodeData(iNode);
    if (!data || !data->HasCommentButton)
        return;
    data->CommentExpanded = !data->CommentExpanded;
    InvalidateNode(iNode);
}

// Checks the special click areas before and after the normal handling. The comment button swallows
// the click, so the selection stays as it was; the icon and the Link column let Qt select the row
// first and then act on it.
void TPlaybackTreeView::mousePressEvent(QMouseEvent* iEvent) {
    const QModelIndex index = indexAt(iEvent->position().toPoint());
    TListTreeNode* node = index.isValid() ? fModel->NodeOf(index) : nullptr;
    const TPlaylistNodeData* data = NodeData(node);
    if (data && index.column() == cColumnTitle && data->HasCommentButton &&
        fOptions.Contains(TPlaylistGUIOption::plgoCommentButtons)) {
        // The button takes the first 20 pixels of the title cell. With the cell starting at 80, a
        // click at 95 gives 15 and toggles the comment, while one at 100 gives 20 and is an
        // ordinary click.
        const int x = iEvent->position().toPoint().x() - visualRect(index).left();
        if (x >= 0 && x < 20) {
            ToggleComment(node);
            return;
        }
    }
    // A click on an entry's icon opens its pre-listen, or closes the one open for it.
    if (iEvent->button() == Qt::LeftButton && IsItemNode(node) &&
        data->IconRect.contains(iEvent->position().toPoint()) &&
        fOptions.Contains(TPlaylistGUIOption::plgoIcons) &&
        fOptions.Contains(TPlaylistGUIOption::plgoIconClickPFL) &&
        fInstance->GetFeatures().Contains(TOndalisFeature::mfExtraPFL)) {
        QTreeView::mousePressEvent(iEvent);
        ToggleExtraPFLDialog(this, fInstance, data->Item, IsPlayingItem(data->Item), data->Metadata);
        return;
    }
    QTreeView::mousePressEvent(iEvent);
    // A click in the Link column of an entry links it to the next one, or unlinks it.
    if (iEvent->button() == Qt::LeftButton && index.column() == cColumnLink && IsItemNode(node) &&
        node->Parent == fModel->Root()) {
        const IPlaylistItemPtr& item = NodeData(node)->Item;
        // These options are a local copy, so the toggled flag takes effect only through
        // SetOptions.
        TPlaylistItemOptions options = item->GetOptions();
        if (options.Contains(TPlaylistItemOption::pioLinked))
            options.Exclude(TPlaylistItemOption::pioLinked);
        else
            options.Include(TPlaylistItemOption::pioLinked);
        item->SetOptions(options);
    }
}

// Qt handles the event first, so the test sees the selection as the click left it: the editor
// opens only when the current row is also selected, the feature is enabled and a handler is set.
void TPlaybackTreeView::mouseDoubleClickEvent(QMouseEvent* iEvent) {
    QTreeView::mouseDoubleClickEvent(iEvent);
    if (currentIndex().isValid() && selectionModel()->isSelected(currentIndex()) &&
        fInstance->GetFeatures().Contains(TOndalisFeature::mfProperties) && OnEditItem)
        OnEditItem();
}

// Each setting is read with a fallback, mostly the member's present value, so a missing key keeps
// what was set before.
void TPlaybackTreeView::ReadConfiguration() {
    IConfiguration& config = *fInstance->GetConfig();
    const QString section = QStringLiteral("Playlist%1").arg(fPlaybackControl->GetIndex());
    fOptions = ReadOnOffSet<TPlaylistGUIOption>(config, cGUICategory, section, fOptions);
    TProgressBarOptions progressBar;
    // The progress bar switches share the playlist's section, each under "ProgressBar" plus the
    // option's key. The set is built up separately so that the old members still serve as defaults
    // during the loop.
    for (int i = 0; i < EnumCount<TProgressBarOption>(); ++i) {
        const auto member = TProgressBarOption(i);
        if (config.ReadOnOff(cGUICategory, section,
                             QStringLiteral("ProgressBar") + TEnum<TProgressBarOption>::ToKey(member),
                             fProgressBarOptions.Contains(member)))
            progressBar.Include(member);
    }
    fProgressBarOptions = progressBar;
    fTimeFormatDuration =
        config.ReadString(cGUICategory, section, QStringLiteral("TimeFormatDuration"), fTimeFormatDuration);
    fTimeFormatRamp =
        config.ReadString(cGUICategory, section, QStringLiteral("TimeFormatRamp"), fTimeFormatRamp);
    // Falls back to the ramp format just read, as the end warning below falls back to the duration
    // format. Both have to be read after the format they borrow.
    fTimeFormatRampOverlay =
        config.ReadString(cGUICategory, section, QStringLiteral("TimeFormatRampOverlay"), fTimeFormatRamp);
    fTimeFormatEOFWarningOverlay = config.ReadString(
        cGUICategory, section, QStringLiteral("TimeFormatEOFWarningOverlay"), fTimeFormatDuration);
    // The configuration holds the two characters backslash and n. They become a carriage return,
    // the same line separator GetCommentText puts in front of the entry's own comment.
    fAutoCommentFormat =
        config.ReadString(cGUICategory, section, QStringLiteral("AutoCommentFormat"), QString())
            .replace(QStringLiteral("\\n"), QStringLiteral("\r"));
    fClockFormat = config.ReadString(cGUICategory, QStringLiteral("General"), QStringLiteral("ClockFormat"),
                                     fClockFormat);
}

// Compares old and new options for the changes that need extra work and then applies the whole
// set. It may be called with an unchanged set to refresh everything.
void TPlaybackTreeView::SetOptions(TPlaylistGUIOptions iValue) {
    using O = TPlaylistGUIOption;
    const TPlaylistGUIOptions old = fOptions;
    fOptions = iValue;
    // Switching expansion on builds the inner rows by a full synchronisation. Switching it off
    // deletes them from the back, so the loop always takes an existing child and ends when none is
    // left.
    if (old.Contains(O::plgoExpandContainers) != iValue.Contains(O::plgoExpandContainers)) {
        if (iValue.Contains(O::plgoExpandContainers))
            SyncWithPlaylist();
        else
            for (const auto& child : fModel->Root()->Children)
                while (!child->Children.empty())
                    fModel->DeleteNode(child->Children.back().get());
    }
    // With album art switched on or off the same row needs another icon, so the cached one is
    // dropped.
    if (old.Contains(O::plgoAlbumArt) != iValue.Contains(O::plgoAlbumArt))
        ForEachTreeNode(fModel->Root(), [](TListTreeNode* iNode) {
            if (TPlaylistNodeData* data = NodeData(iNode))
                data->IconCacheValid = false;
        });
    ApplyOptions();
    SyncUnderruns();
    UpdateArtwork();
    // Told last, so the handler finds the options already applied to the rows.
    if (fOnOptionsChange)
        fOnOptionsChange();
}

void TPlaybackTreeView::ApplyOptions() {
    using O = TPlaylistGUIOption;
    header()->setVisible(fOptions.Contains(O::plgoColumnHeaders));
    // Widths the user has saved are left alone. Otherwise the column is fitted to a long clock
    // text, with 24 pixels more if it also carries the tree's branches.
    if (!fManualColWidths)
        header()->resizeSection(cColumnTime,
                                QFontMetrics(GetNodeFont(nullptr, TPlaylistFontCategory::plfcDuration).Font)
                                        .horizontalAdvance(QStringLiteral("00:00:00 AM")) +
                                    8 + (treePosition() == 0 ? 24 : 0));
    const bool tree = fOptions.Contains(O::plgoExpandContainers);
    setRootIsDecorated(tree);
    setItemsExpandable(tree);
    // This pass must come before the loop below, because InitNode decides which rows have a
    // comment button.
    ForEachTreeNode(fModel->Root(), [this](TListTreeNode* iNode) { InitNode(iNode); });
    // Applying the options resets the top-level comments to the configured default, so rows opened
    // or closed by hand lose that choice.
    for (const auto& child : fModel->Root()->Children)
        if (TPlaylistNodeData* data = NodeData(child.get()); data && data->HasCommentButton)
            data->CommentExpanded = fOptions.Contains(O::plgoExpandComments);
    if (tree)
        expandAll();
    ApplyHidePlayedItems();
    doItemsLayout();
    viewport()->update();
}

// ---- binding to the playlist

void TPlaybackTreeView::StartObserving() {
    fMessageQueue->BeginObserve(fPlaylist);
    if (const IRemoteControllerPtr remote = fInstance->GetRemoteController())
        fMessageQueue->BeginObserve(remote);
    TUpdateObject::TReadLocker lock(*fPlaylist);
    for (int i = 0; i < fPlaybackControl->GetPlayerCount(); ++i)
        if (IPlayerControlPtr player = fPlaybackControl->GetPlayer(i)) {
            fMessageQueue->BeginObserve(player);
            fObservedPlayers.push_back(player);
        }
}

void TPlaybackTreeView::StopObserving() {
    if (!fMessageQueue)
        return;
    fMessageQueue->EndObserve(fPlaylist);
    if (const IRemoteControllerPtr remote = fInstance->GetRemoteController())
        fMessageQueue->EndObserve(remote);
    // Goes through the remembered players rather than asking the control again, so exactly those
    // registered are released even if the control's players have changed since.
    for (const IPlayerControlPtr& player : fObservedPlayers)
        fMessageQueue->EndObserve(player);
    fObservedPlayers.clear();
}

// Calls may be nested. The outermost one switches repainting off, and each call needs its EndSync,
// or the view stays frozen.
void TPlaybackTreeView::BeginSync() {
    if (fSyncDepth++ == 0)
        setUpdatesEnabled(false);
}

void TPlaybackTreeView::EndSync() {
    // Runs while the depth is still 1, so the underrun rows are inserted and deleted with
    // repainting still off. At depth 2 it is skipped and left to the outer call.
    if (fSyncDepth == 1)
        SyncUnderruns();
    if (--fSyncDepth == 0)
        setUpdatesEnabled(true);
}

IInterfacePtr TPlaybackTreeView::GetListItemOfNode(const TListTreeNode* iNode) {
    return iNode ? iNode->Item : nullptr;
}

bool TPlaybackTreeView::IsItemNode(const TListTreeNode* iNode) {
    return iNode && iNode->Kind == cListItemNodeKind;
}

// Binds a node to an entry with fresh row data and a new accessible object. Metadata is mandatory:
// a null one raises an exception before the node is touched.
void TPlaybackTreeView::InitNodeWithListItem(TListTreeNode* iNode, const IInterfacePtr& iItem,
                                             const IInterfacePtr& iMetadata) {
    if (!iMetadata)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    auto data = std::make_unique<TPlaylistNodeData>();
    data->NodeType = TPlaylistNodeType::ntItem;
    data->Item = std::dynamic_pointer_cast<IPlaylistItem>(iItem);
    data->Metadata = std::dynamic_pointer_cast<IPlaylistItemMetadata>(iMetadata);
    iNode->Kind = cListItemNodeKind;
    iNode->Item = iItem;
    iNode->Metadata = iMetadata;
    // Has to be asked before the new data is moved in, since afterwards the node always has some.
    const bool known = iNode->Data != nullptr;
    auto* accessible = new TPlaybackTreeViewItemAccessible(this, iNode);
    QAccessible::registerAccessibleInterface(accessible);
    data->Accessible = accessible;
    // Replacing the data destroys the previous one, and its destructor removes the accessible
    // object that belonged to it.
    iNode->Data = std::move(data);
    InitNode(iNode);
    // A row just inserted has not been shown yet.
    if (known)
        fModel->NodeChanged(iNode);
}

// The same metadata object costs nothing. A different one drops the cached state, which is derived
// from it, but keeps the fonts, colours and icon.
void TPlaybackTreeView::SetMetadata(TListTreeNode* iNode, const IInterfacePtr& iMetadata) {
    if (iNode->Metadata == iMetadata)
        return;
    iNode->Metadata = iMetadata;
    if (TPlaylistNodeData* data = NodeData(iNode)) {
        data->Metadata = std::dynamic_pointer_cast<IPlaylistItemMetadata>(iMetadata);
        data->CacheValid = false;
    }
    InvalidateNode(iNode);
}

// Marks everything derived from the entry as outdated without computing it; the values are made
// again when next needed. State and InPlayer keep their old contents until then, which the player
// messages rely on to find the row a player has just left.
void TPlaybackTreeView::InitNode(TListTreeNode* iNode) {
    TPlaylistNodeData* data = NodeData(iNode);
    if (!data)
        return;
    data->CacheValid = false;
    data->ColorValid = false;
    data->PaddingValid = false;
    data->IconCacheValid = false;
    data->AlbumArtKeyValid = false;
    data->BaseNodeHeight = 0;
    for (auto& font : data->Fonts)
        font.reset();
    if (data->NodeType != TPlaylistNodeType::ntItem || !data->Item)
        return;
    // The expansion default is applied only when a comment appears. A row that already had its
    // button keeps what the user chose, and one that lost its comment is folded so that its height
    // shrinks again.
    const bool hasComment = !GetCommentText(data->Item).isEmpty();
    if (hasComment && !data->HasCommentButton) {
        data->HasCommentButton = true;
        data->CommentExpanded = fOptions.Contains(TPlaylistGUIOption::plgoExpandComments);
    } else if (!hasComment && data->HasCommentButton) {
        data->HasCommentButton = false;
        data->CommentExpanded = false;
    }
}

// Inner rows take their played state from the top-level row above them, so their caches have to
// fall together with its own.
void TPlaybackTreeView::InitNodeRecursive(TListTreeNode* iNode) {
    InitNode(iNode);
    ForEachTreeNode(iNode, [this](TListTreeNode* iChild) { InitNode(iChild); });
}

// With a column it repaints that cell and leaves the layout alone; with a negative column it
// reports the whole row as changed to the model. The cell form suits the timer, as it avoids
// measuring rows on every tick.
void TPlaybackTreeView::InvalidateNode(TListTreeNode* iNode, int iColumn) {
    if (!iNode || iNode == fModel->Root())
        return;
    if (iColumn >= 0) {
        viewport()->update(visualRect(fModel->IndexOf(iNode, iColumn)));
        return;
    }
    // The height may have changed with the row's data.
    fModel->NodeChanged(iNode);
}

// Repaints the column's strip over the full height of the viewport, which is cheaper than
// reporting every row as changed.
void TPlaybackTreeView::InvalidateColumn(int iColumn) {
    const int x = columnViewportPosition(iColumn);
    viewport()->update(QRect(x, 0, columnWidth(iColumn), viewport()->height()));
}

// Brings the rows in line with the entries while holding the playlist's read lock, so the list
// cannot change halfway. Container contents follow when expansion is switched on.
void TPlaybackTreeView::SyncWithPlaylist() {
    BeginSync();
    try {
        ++fSyncCount;
        TUpdateObject::TReadLocker lock(*fPlaylist);
        // The lookup table holds plain node pointers, which the synchronisation may delete. It is
        // invalidated before, and once more afterwards because a lookup in between could have
        // rebuilt it from a half-finished tree.
        fNodesByIDValid = false;
        SyncTreeWithList(*fModel, *selectionModel(), *this, fModel->Root(), fPlaylist);
        fNodesByIDValid = false;
        // Indexes and neighbours move with the structure: states and alternate colours too.
        for (const auto& child : fModel->Root()->Children)
            if (TPlaylistNodeData* data = NodeData(child.get())) {
                data->CacheValid = false;
                data->ColorValid = false;
            }
        if (fOptions.Contains(TPlaylistGUIOption::plgoExpandContainers)) {
            SyncContainerNodes(fModel->Root());
            expandAll();
        }
    } catch (...) {
        // Restores the nesting depth on an exception too; otherwise repainting would stay switched
        // off.
        EndSync();
        throw;
    }
    EndSync();
    UpdateArtwork();
}

void TPlaybackTreeView::SyncChildren(TListTreeNode* iNode, const IBaseListPtr& iList) {
    SyncTreeWithList(*fModel, *selectionModel(), *this, iNode, iList);
}

// Fills the rows below container entries and descends into them, so containers within containers
// are covered. Underrun rows are passed over, as they also refer to an entry but have no contents
// of their own.
void TPlaybackTreeView::SyncContainerNodes(TListTreeNode* iParent) {
    std::vector<TListTreeNode*> children;
    for (const auto& child : iParent->Children)
        if (IsItemNode(child.get()))
            children.push_back(child.get());
    for (TListTreeNode* child : children) {
        const IPlaylistItemPtr& item = NodeData(child)->Item;
        if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(item)) {
            if (const IPlaylistPtr inner = container->GetPlaylist()) {
                SyncChildren(child, inner);
                SyncContainerNodes(child);
            }
        } else if (const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(item)) {
            // The region rows are created once and then reused; later calls synchronise just what
            // lies below them.
            if (child->Children.empty())
                for (int region = 1; region < fRegions->GetCount(); ++region) {
                    TListTreeNode* node = fModel->InsertNode(child, int(child->Children.size()));
                    auto data = std::make_unique<TPlaylistNodeData>();
                    data->NodeType = TPlaylistNodeType::ntRegion;
                    data->Item = item;
                    data->ExtData = region;
                    node->Kind = cRegionNodeKind;
                    node->Item = item;
                    node->Data = std::move(data);
                }
            for (const auto& regionNode : child->Children) {
                const auto region = std::uint8_t(NodeData(regionNode.get())->ExtData);
                if (regions->HasContent(region)) {
                    SyncChildren(regionNode.get(), regions->GetContent(region));
                    SyncContainerNodes(regionNode.get());
                } else {
                    // A region that lost its content keeps its row but drops the entries below it.
                    while (!regionNode->Children.empty())
                        fModel->DeleteNode(regionNode->Children.back().get());
                }
            }
        }
    }
}

// Works by mark and sweep: existing underrun rows are marked as outdated, those still needed are
// unmarked or newly made, and the rest are deleted. For the rows U, A, B where the gap has moved
// from A to B, a new row is inserted above B and U, still marked, goes at the end.
void TPlaybackTreeView::SyncUnderruns() {
    TListTreeNode* root = fModel->Root();
    for (const auto& child : root->Children)
        if (child->Kind == cUnderrunNodeKind)
            NodeData(child.get())->Marked = true;
    if (fOptions.Contains(TPlaylistGUIOption::plgoUnderruns)) {
        for (std::size_t row = 0; row < root->Children.size(); ++row) {
            TListTreeNode* node = root->Children[row].get();
            if (!IsItemNode(node))
                continue;
            TPlaylistNodeData* data = NodeData(node);
            if (!data->Metadata ||
                data->Metadata->GetCalculatedDuration(TCalculatedDurationType::cdtUnderrun) <= 0)
                continue;
            // An existing row is reused only when it lies directly above the entry and is still
            // unclaimed.
            TListTreeNode* underrun = row > 0 ? root->Children[row - 1].get() : nullptr;
            if (!underrun || underrun->Kind != cUnderrunNodeKind || !NodeData(underrun)->Marked) {
                underrun = fModel->InsertNode(root, int(row));
                auto underrunData = std::make_unique<TPlaylistNodeData>();
                underrunData->NodeType = TPlaylistNodeType::ntUnderrun;
                underrunData->State = TPlayerState::psUnderrun;
                underrunData->CacheValid = true;
                underrun->Kind = cUnderrunNodeKind;
                underrun->Data = std::move(underrunData);
                // The insertion pushed the entry down by one. Without this step the loop would
                // visit the same entry again: inserted at 2, the entry is now at 3, and the loop
                // goes on at 4.
                ++row;
            }
            TPlaylistNodeData* underrunData = NodeData(underrun);
            // The underrun row borrows the entry and metadata of the row below it. That is where
            // its duration text comes from, and it lets the row be hidden together with that
            // entry.
            underrun->Item = node->Item;
            underrun->Metadata = node->Metadata;
            underrunData->Item = data->Item;
            underrunData->Metadata = data->Metadata;
            underrunData->Marked = false;
            InvalidateNode(underrun);
        }
    }
    // Deleting from the back leaves the indexes still to be visited unchanged.
    for (std::size_t row = root->Children.size(); row-- > 0;) {
        TListTreeNode* node = root->Children[row].get();
        if (node->Kind == cUnderrunNodeKind && NodeData(node)->Marked)
            fModel->DeleteNode(node);
    }
}

// Hides played entries, or with the second option just the unbroken run of them at the top. For
// the rows played, played, waiting, played, the first two disappear either way, while the last
// stays visible if only the top is to be hidden.
void TPlaybackTreeView::ApplyHidePlayedItems() {
    using O = TPlaylistGUIOption;
    const bool hide = fOptions.Contains(O::plgoHidePlayedItems);
    const bool onlyTop = fOptions.Contains(O::plgoHidePlayedItemsTop);
    bool shown = false;
    const auto& children = fModel->Root()->Children;
    for (std::size_t row = 0; row < children.size(); ++row) {
        bool visible = true;
        if (hide) {
            const TPlaylistNodeData* data = NodeData(children[row].get());
            const bool history =
                data && data->Metadata && data->Metadata->GetState() == TPlaylistItemState::pisHistory;
            visible = !history || (shown && onlyTop);
            shown = shown || visible;
        }
        // The flag is set only where it differs, which spares the view needless layout work on the
        // frequent calls.
        if (isRowHidden(int(row), {}) == visible)
            setRowHidden(int(row), {}, !visible);
    }
}

// Looks at the row's own flag. A row inside a hidden container is not reported as hidden by this.
bool TPlaybackTreeView::IsNodeHidden(TListTreeNode* iNode) const {
    return isRowHidden(iNode->Row(), fModel->IndexOf(iNode->Parent));
}

void TPlaybackTreeView::ForceUpdate() {
    SyncWithPlaylist();
    ApplyHidePlayedItems();
}

// ---- rows and their items

TListTreeNode* TPlaybackTreeView::NodeOfItem(const IPlaylistItemPtr& iItem) const {
    if (!iItem)
        return nullptr;
    TListTreeNode* node = NodeOfID(iItem->GetObjectID());
    return node && node->Item.get() == static_cast<IInterface*>(iItem.get()) ? node : nullptr;
}

TListTreeNode* TPlaybackTreeView::NodeOfID(TObjectID iID) const {
    // Messages name items by object ID, one message per entry when the timing moves them all:
    // the rows are found by a table, made again after the rows changed.
    if (!fNodesByIDValid) {
        // The pointers hold until rows are deleted, so code that removes entry rows has to clear
        // fNodesByIDValid. Underrun rows are not in the table and can come and go without that.
        fNodesByID.clear();
        for (const auto& child : fModel->Root()->Children)
            if (child->Kind == cListItemNodeKind)
                fNodesByID.emplace(NodeData(child.get())->Item->GetObjectID(), child.get());
        fNodesByIDValid = true;
    }
    const auto found = fNodesByID.find(iID);
    return found == fNodesByID.end() ? nullptr : found->second;
}

// Merges many requests into one pass: 500 metadata messages handled in a row lead to a single run
// once control returns to the event loop. With the view as the timer's context, the call is
// dropped if the view is destroyed first.
void TPlaybackTreeView::ScheduleRowsPass() {
    if (fRowsPassPending)
        return;
    fRowsPassPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, so a request made during the pass schedules another one instead
        // of being lost.
        fRowsPassPending = false;
        ApplyHidePlayedItems();
        SyncUnderruns();
    });
}

// Region and underrun rows give null although they carry an entry, because that entry is not what
// the user has focused.
IPlaylistItemPtr TPlaybackTreeView::GetFocusedItem() {
    TListTreeNode* node = fModel->NodeOf(currentIndex());
    if (!currentIndex().isValid() || !IsItemNode(node))
        return nullptr;
    return NodeData(node)->Item;
}

int TPlaybackTreeView::GetFocusedIndex() {
    const IPlaylistItemPtr item = GetFocusedItem();
    return item ? fPlaylist->IndexOf(item) : -1;
}

// Collects the selected entries of all levels into a new playlist together with their metadata.
// Selected region and underrun rows are left out, which keeps an entry from being added a second
// time through its underrun row.
IPlaylistPtr TPlaybackTreeView::GetSelection() {
    auto result = std::dynamic_pointer_cast<IPlaylist>(fPlaylist->CreateEmpty());
    ForEachTreeNode(fModel->Root(), [&](TListTreeNode* iNode) {
        if (IsItemNode(iNode) && selectionModel()->isSelected(fModel->IndexOf(iNode)))
            result->AddWithMetadata(iNode->Item, iNode->Metadata);
    });
    return result;
}

// Finds the list that really holds the row's entry: the playlist itself, a container's inner
// playlist or one region's content. The root and region rows belong to no list and give null; a
// parent of another kind is an error and raises an exception.
IBaseListPtr TPlaybackTreeView::GetParentList(TListTreeNode* iNode) {
    if (!iNode || iNode == fModel->Root() || iNode->Kind == cRegionNodeKind)
        return nullptr;
    TListTreeNode* parentNode = iNode->Parent;
    if (parentNode == fModel->Root())
        return fPlaylist;
    if (IsItemNode(parentNode))
        if (const auto container =
                std::dynamic_pointer_cast<IContainerLikePlaylistItem>(NodeData(parentNode)->Item))
            return container->GetPlaylist();
    if (parentNode->Kind == cRegionNodeKind)
        if (const auto regions =
                std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(NodeData(parentNode)->Item))
            return regions->GetContent(std::uint8_t(NodeData(parentNode)->ExtData));
    throw Exception(QStringLiteral("Invalid parent."));
}

// Top-level rows have level 0. An entry in a region of a top-level container has level 2, since
// the region row counts as well. Null and the root would give -1 and are raised to 0.
int TPlaybackTreeView::NodeLevel(const TListTreeNode* iNode) const {
    int level = -1;
    for (const TListTreeNode* node = iNode; node && node != fModel->Root(); node = node->Parent)
        ++level;
    return std::max(level, 0);
}

// Joins the expanded automatic comment and the entry's own one, for instance "Rock", a carriage
// return and "Check intro". InitNode uses the emptiness of this text to decide on the comment
// button, so an automatic comment alone also brings one.
QString TPlaybackTreeView::GetCommentText(const IPlaylistItemPtr& iItem) {
    if (fAutoCommentFormat.isEmpty())
        return iItem->GetComment();
    QString result =
        ExpandVariables(fAutoCommentFormat, fInstance, iItem, QString(), fInstance->FakeNow(), 0);
    const QString comment = iItem->GetComment();
    if (!comment.isEmpty())
        result += QLatin1Char('\r') + comment;
    return result;
}

// Computes the state once and keeps it until CacheValid is cleared. Whoever changes something it
// depends on has to clear that flag, or the row goes on showing the old state.
void TPlaybackTreeView::UpdateNodeState(TListTreeNode* iNode) {
    TPlaylistNodeData* data = NodeData(iNode);
    if (!data || data->CacheValid)
        return;
    using S = TPlayerState;
    if (data->NodeType == TPlaylistNodeType::ntItem && iNode->Parent == fModel->Root()) {
        // The index and the player assignment are read under one lock, so they describe the same
        // moment of the playlist.
        TUpdateObject::TReadLocker lock(*fPlaylist);
        data->Index = fPlaylist->IndexOf(data->Item);
        // The entry may already have left the playlist while its row still waits for the next
        // synchronisation; it is then shown as empty and without a player.
        if (data->Index < 0) {
            data->State = S::psEmpty;
            data->InPlayer = -1;
        } else {
            data->InPlayer = fPlaybackControl->GetPlayerOfItem(data->Item);
            // Played entries stay history even if a player still holds them. Without a player the
            // status flags decide, with errors ahead of overflow.
            if (data->Metadata->GetState() == TPlaylistItemState::pisHistory) {
                data->State = S::psHistory;
            } else if (data->InPlayer < 0) {
                const TPlaylistItemStatusFlags flags = data->Metadata->GetStatusFlags();
                using F = TPlaylistItemStatusFlag;
                if (flags.Contains(F::pisfError) || flags.Contains(F::pisfPrebufferError))
                    data->State = S::psError;
                else if (flags.Contains(F::pisfOverflow))
                    data->State = S::psOverflow;
                else
                    data->State = S::psEmpty;
            } else {
                const IPlayerControlPtr player = fPlaybackControl->GetPlayer(data->InPlayer);
                data->State = player->GetState();
                // The later test wins: a player that is both next and in pre-listen shows as
                // pre-listen, whatever its own state is.
                if (player->GetIsNext())
                    data->State = S::psNext;
                if (player->GetPFL())
                    data->State = S::psPFL;
            }
        }
    } else if (data->NodeType != TPlaylistNodeType::ntUnderrun) {
        TListTreeNode* top = iNode;
        while (top->Parent && top->Parent != fModel->Root())
            top = top->Parent;
        UpdateNodeState(top);
        const TPlaylistNodeData* topData = NodeData(top);
        data->State = topData && topData->State == S::psHistory ? S::psHistory : S::psEmpty;
        data->InPlayer = -1;
        data->Index = -1;
    }
    data->CacheValid = true;
}

// Relies on the index cached by UpdateNodeState. It is -1 for inner rows and for entries no longer
// in the playlist, and these have no source control to offer.
ISourceControlPtr TPlaybackTreeView::PrebufferedControl(const TPlaylistNodeData& iData) {
    if (iData.Index < 0)
        return nullptr;
    // The playlist changes on other threads before the view hears of it: the index the row
    // took counts only while it still names the row's own entry.
    TUpdateObject::TReadLocker lock(*fPlaylist);
    if (iData.Index >= fPlaylist->GetCount() || fPlaylist->GetItem(iData.Index) != iData.Item)
        return nullptr;
    return fPlaylist->GetSourceControl(iData.Index);
}

IPlayerControlPtr TPlaybackTreeView::PlayerOfNode(TListTreeNode* iNode) {
    UpdateNodeState(iNode);
    const TPlaylistNodeData* data = NodeData(iNode);
    // The upper bound is checked as well, because the cached number may be older than the
    // control's present set of players.
    if (!data || data->InPlayer < 0 || data->InPlayer >= fPlaybackControl->GetPlayerCount())
        return nullptr;
    return fPlaybackControl->GetPlayer(data->InPlayer);
}

void TPlaybackTreeView::GetStartTime(TListTreeNode* iNode, TDateTime& oTime) {
    const TPlaylistNodeData* data = NodeData(iNode);
    if (!data || !data->Metadata) {
        oTime = -1;
        return;
    }
    if (iNode->Parent == fModel->Root()) {
        if (data->Metadata->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfOverflow)) {
            oTime = -2;
            return;
        }
        const TDateTime start = data->Metadata->GetStartTime(TStartTimeType::sttCalculated);
        // Any negative start is turned into -1, which keeps -2 free as the mark for overflow.
        oTime = start < 0 ? -1 : start;
        return;
    }
    TListTreeNode* parentNode = iNode->Parent;
    // Region rows have no start of their own, so the entry counts from the container above them.
    while (parentNode->Kind == cRegionNodeKind)
        parentNode = parentNode->Parent;
    GetStartTime(parentNode, oTime);
    // A negative result from above is passed on untouched; adding the offset would turn the mark
    // into a seemingly valid time.
    if (oTime >= 0 && IsItemNode(iNode))
        oTime += data->Metadata->GetStartTime(TStartTimeType::sttCalculated);
}

// Breaks and commands are named by their kind before a player is looked for. Other entries have a
// text only while they are in a player.
QString TPlaybackTreeView::GetPlayerText(TListTreeNode* iNode) {
    const TPlaylistNodeData* data = NodeData(iNode);
    if (!data || data->NodeType != TPlaylistNodeType::ntItem)
        return {};
    if (std::dynamic_pointer_cast<IBreakPlaylistItem>(data->Item))
        return QStringLiteral("BREAK");
    if (data->Item->GetItemType() == TPlaylistItemType::pitCommand)
        return QStringLiteral("COMMAND");
    const IPlayerControlPtr player = PlayerOfNode(iNode);
    if (!player)
        return {};
    using S = TPlayerState;
    // State, caption and flags are read under one lock, so that the text does not mix two states
    // of the player.
    TUpdateObject::TReadLocker lock(*player);
    QString caption = player->GetCaption();
    QString text;
    switch (player->GetState()) {
    case S::psEmpty:
        text = QStringLiteral("EMPTY");
        break;
    case S::psLoading:
        text = QStringLiteral("LOAD");
        break;
    case S::psPlaying:
        text = QStringLiteral("ON AIR");
        break;
    case S::psFading:
        text = QStringLiteral("FADE");
        break;
    case S::psEOF:
        text = QStringLiteral("EOF");
        break;
    case S::psError:
        text = QStringLiteral("ERROR");
        break;
    case S::psPaused:
        text = QStringLiteral("PAUSE");
        break;
    case S::psStopped:
        text = QStringLiteral("STOP");
        break;
    case S::psLoaded:
        // For a loaded player the order decides: pre-listen before next, next before automation.
        // If none applies, the bare caption is returned at once, so it is not appended to itself
        // below.
        if (player->GetPFL())
            text = QStringLiteral("PFL");
        else if (player->GetIsNext())
            text = QStringLiteral("NEXT");
        else if (fPlaylist->GetAutomation())
            text = QStringLiteral("AUTO");
        else
            return caption;
        break;
    default:
        text = QStringLiteral("???");
        break;
    }
    if (fOptions.Contains(TPlaylistGUIOption::plgoPlayerName))
        text += QStringLiteral(" - ") + caption;
    return text;
}

// An overflowing entry shows "-" and an unknown start "?". The configured clock format is used
// just for entries flagged as realtime; the others get plain hours, minutes and seconds.
QString TPlaybackTreeView::GetStartTimeText(TListTreeNode* iNode) {
    const TPlaylistNodeData* data = NodeData(iNode);
    if (!data || !data->Metadata || !fOptions.Contains(TPlaylistGUIOption::plgoBacktiming))
        return {};
    TDateTime time = -1;
    GetStartTime(iNode, time);
    if (time == -2)
        return QStringLiteral("-");
    if (time < 0)
        return QStringLiteral("?");
    const bool realtime = data->Metadata->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfRealtime);
    return FormatDateTime(realtime ? fClockFormat : QStringLiteral("hh:nn:ss"), time);
}

QString TPlaybackTreeView::FormatDuration(TTimeValue iValue) const {
    return FormatTimeValue(fTimeFormatDuration, fOptions.Contains(TPlaylistGUIOption::plgoTruncateTime),
                           iValue);
}

QString TPlaybackTreeView::GetDurationText(TListTreeNode* iNode) {
    using O = TPlaylistGUIOption;
    const TPlaylistNodeData* data = NodeData(iNode);
    if (!data || !data->Item)
        return {};
    if (data->NodeType == TPlaylistNodeType::ntUnderrun)
        return FormatDuration(data->Metadata->GetCalculatedDuration(TCalculatedDurationType::cdtUnderrun));
    if (data->NodeType != TPlaylistNodeType::ntItem)
        return {};
    if (std::dynamic_pointer_cast<IBreakPlaylistItem>(data->Item)) {
        if (!fOptions.Contains(O::plgoBreakDuration) || !data->Metadata)
            return {};
        // For a break the column shows the time passed since the break before it, converted from
        // days to seconds; a negative value leaves the cell empty.
        const TDateTime sinceLastBreak = data->Metadata->GetStartTime(TStartTimeType::sttSinceLastBreak);
        return sinceLastBreak < 0 ? QString() : FormatDuration(DaysToSeconds(sinceLastBreak));
    }
    // With this option a cueable source in a player turns the duration into the time left: a
    // display end of 180 s at position 150 s gives 30 s. Past the end it stays at 0. Entries that
    // do not qualify fall through to their full duration.
    if (fOptions.Contains(O::plgoShowPosition))
        if (const IPlayerControlPtr player = PlayerOfNode(iNode)) {
            TUpdateObject::TReadLocker lock(*player);
            if (const IAudioSourcePtr source = player->GetSource(); source && source->IsCueable())
                return FormatDuration(
                    std::max(0.0, data->Item->GetEffectiveDisplayEnd() - source->GetPosition()));
        }
    const TTimeValue duration = data->Item->GetEffectiveDisplayDuration();
    // An entry without a duration normally has an empty cell, unless the option asks for an
    // explicit zero.
    if (duration <= 0)
        return fOptions.Contains(O::plgoAlwaysShowDuration) ? FormatDuration(0) : QString();
    return FormatDuration(duration);
}

// ---- messages and the timer

void TPlaybackTreeView::HandleMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    // A message with fewer values than expected yields an empty variant here, which the
    // conversions below read as 0 or an empty text.
    const auto data = [&](int iIndex) {
        return iIndex < iMessage->GetDataCount() ? iMessage->GetData(iIndex) : QVariant();
    };
    if (type == QLatin1String("EXECUTE")) {
        if (iMessage->GetDataCount() > 0)
            ExecuteCommand(data(0).toString());
    } else if (type == QLatin1String("ALBUMART_WORKDONE")) {
        UpdateArtwork();
    } else if (type == QLatin1String("PLAYLIST_CHANGE")) {
        const std::uint32_t bits = data(0).toUInt();
        // A comparison, not a bit test: this shortcut is for messages that report new start times
        // and nothing else. With the structure bit set too, the value is 0x3 and the full path
        // below runs.
        if (bits == cdStartTimes) {
            InvalidateColumn(cColumnTime);
            return;
        }
        if (bits & cdStructure)
            SyncWithPlaylist();
        InvalidateColumn(cColumnTime);
        ApplyHidePlayedItems();
        SyncUnderruns();
        // Brings the overlay and positions up to date now instead of at the next tick.
        UpdateTimerTick();
    } else if (type == QLatin1String("PLAYERCONTROL_CHANGE")) {
        // Players that merely check entries for errors do not affect the rows.
        if (data(0).toInt() == int(TPlayerType::ptErrorCheck))
            return;
        const int playerIndex = data(2).toInt();
        IPlaylistItemPtr playerItem;
        if (playerIndex >= 0 && playerIndex < fPlaybackControl->GetPlayerCount())
            playerItem = fPlaybackControl->GetPlayer(playerIndex)->GetItem();
        for (const auto& child : fModel->Root()->Children) {
            TPlaylistNodeData* nodeData = NodeData(child.get());
            if (!IsItemNode(child.get()))
                continue;
            // Both tests are needed. When a player goes from entry A to entry B, the row of A is
            // found by its cached player number and the row of B by the player's new entry, and
            // both have to be drawn anew.
            if (nodeData->InPlayer == playerIndex || (playerItem && nodeData->Item == playerItem)) {
                InitNodeRecursive(child.get());
                InvalidateNode(child.get());
            }
        }
    } else if (type == QLatin1String("PLAYERCONTROL_START")) {
        if (!fOptions.Contains(TPlaylistGUIOption::plgoScrollIntoView))
            return;
        for (int i = 0; i < fPlaybackControl->GetPlayerCount(); ++i) {
            const IPlayerControlPtr player = fPlaybackControl->GetPlayer(i);
            // The message names its sender by object ID, so the players are searched for the one
            // that started; its entry is then scrolled to the middle.
            if (player->GetObjectID() != iMessage->GetSender())
                continue;
            if (TListTreeNode* node = NodeOfItem(player->GetItem()))
                scrollTo(fModel->IndexOf(node), QAbstractItemView::PositionAtCenter);
        }
        UpdateTimerTick();
    } else if (type == QLatin1String("PLAYLIST_ITEMCHANGE")) {
        TListTreeNode* node = NodeOfID(TObjectID(data(0).toULongLong()));
        if (!node)
            return;
        // Only these changes drop the row's caches. The others keep them, and reporting the row as
        // changed is enough.
        if (data(1).toUInt() & cdItemReinit)
            InitNodeRecursive(node);
        InvalidateNode(node);
        const IPlaylistItemPtr& item = NodeData(node)->Item;
        // A changed container may have other contents, and its inner rows are brought up to date
        // only by a full synchronisation.
        if (std::dynamic_pointer_cast<IContainerLikePlaylistItem>(item) ||
            std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(item))
            SyncWithPlaylist();
    } else if (type == QLatin1String("PLAYLIST_METADATACHANGE")) {
        if (TListTreeNode* node = NodeOfID(TObjectID(data(0).toULongLong()))) {
            InitNodeRecursive(node);
            InvalidateNode(node);
        }
        // Once for all the entries whose messages are waiting.
        ScheduleRowsPass();
    }
}

// Runs on each tick and after some messages. It returns at once unless a progress bar, a position
// or an overlay is switched on, as nothing else depends on the playing position.
void TPlaybackTreeView::UpdateTimerTick() {
    using O = TPlaylistGUIOption;
    using S = TPlayerState;
    if (!fProgressBarOptions.Contains(TProgressBarOption::pboEnabled) &&
        !fOptions.Contains(O::plgoShowPosition) && !fOptions.Contains(O::plgoRampOverlay) &&
        !fOptions.Contains(O::plgoEOFWarningOverlay))
        return;
    QStringList overlay;
    {
        // A read lock: the timer only looks, and must not run the playlist's end-of-update pass.
        TUpdateObject::TReadLocker lock(*fPlaylist);
        const bool truncate = fOptions.Contains(O::plgoTruncateTime);
        for (int i = 0; i < fPlaybackControl->GetPlayerCount(); ++i) {
            const IPlayerControlPtr player = fPlaybackControl->GetPlayer(i);
            const S state = player->GetState();
            const IPlaylistItemPtr item = player->GetItem();
            // Null for an empty player and for an entry without a top-level row. The overlay texts
            // do without the row, but the cell updates below need it.
            TListTreeNode* node = NodeOfItem(item);
            if (fOptions.Contains(O::plgoEOFWarningOverlay) && state == S::psEOF) {
                overlay.append(QStringLiteral("EOF"));
            } else if (item && (state == S::psPlaying || state == S::psFading)) {
                const IAudioSourcePtr source = player->GetSource();
                const bool cueable = source && source->IsCueable();
                if (fOptions.Contains(O::plgoRampOverlay) && cueable) {
                    const QString ramp = FormatRampCountdown(item, source, fTimeFormatRampOverlay,
                                                             fOptions.Contains(O::plgoNearestRamp), truncate,
                                                             false, fRampSeparator);
                    if (!ramp.isEmpty())
                        overlay.append(ramp);
                }
                if (fOptions.Contains(O::plgoEOFWarningOverlay) && cueable && player->GetEOFWarning() > 0) {
                    const TTimeValue end = item->GetEffectiveDisplayEnd();
                    const TTimeValue position = source->GetPosition();
                    // With an end of 200 s and a warning time of 15 s the countdown starts after
                    // 185 s: position 190 s shows "-" and the 10 s left, and from 200 s on it
                    // reads "EOF".
                    if (position > end - player->GetEOFWarning())
                        overlay.append(position >= end ? QStringLiteral("EOF")
                                                       : QStringLiteral("-") +
                                                             FormatTimeValue(fTimeFormatEOFWarningOverlay,
                                                                             truncate, end - position));
                }
                // Only the cells whose texts moved on: a second passes in twenty ticks.
                if (fOptions.Contains(O::plgoShowPosition) && item->IsCueable() && node) {
                    TPlaylistNodeData* data = NodeData(node);
                    if (GetDurationText(node) != data->PaintedDuration)
                        InvalidateNode(node, cColumnDuration);
                    // The ramp text is compared only for entries with a first ramp position set,
                    // which saves formatting it for the others.
                    if (item->GetCuePosition(TCuePositionType::ptRamp1) > 0 &&
                        GetRampText(node) != data->PaintedRamp)
                        InvalidateNode(node, cColumnRamp);
                }
            }
            if (fProgressBarOptions.Contains(TProgressBarOption::pboEnabled) && node &&
                (player->GetPFL() || state == S::psPlaying || state == S::psFading)) {
                const int step = ProgressBarStep(node);
                // The bar is redrawn when it has moved on by a visible step since the last
                // painting; a negative step always asks for a redraw.
                if (step < 0 || step != NodeData(node)->PaintedBarStep)
                    InvalidateNode(node, cColumnTitle);
            }
        }
    }
    const QString text = overlay.join(QStringLiteral(" / "));
    // The overlay lies across the rows, so a new text repaints the whole viewport. Comparing first
    // keeps an unchanged text from costing that twenty times a second. Texts of several players
    // are joined by " / ".
    if (text != fOverlayString) {
        fOverlayString = text;
        viewport()->update();
    }
}

// Sets the counters back to zero but keeps their number, which CreateColumns matched to the
// columns.
void TPlaybackTreeView::ResetPaintedCells() {
    std::fill(fPaintedCells.begin(), fPaintedCells.end(), 0);
}
