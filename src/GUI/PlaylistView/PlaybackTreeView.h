#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Modules/AlbumArtServiceInterface.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Messaging/BaseMessage.h"
#include "GUI/Controls/ListTreeView.h"
#include "GUI/Controls/PersistentListDragSource.h"
#include "GUI/Controls/ProgressBarColors.h"
#include "GUI/Forms/PNGStore.h"
#include "GUI/PlaylistView/AlbumArtInfo.h"
#include "GUI/PlaylistView/PlaylistGUIOption.h"
#include "GUI/PlaylistView/PlaylistSkinTables.h"
#include "Playlist/Model/ActivePlaylist.h"

#include <QFont>
#include <QTimer>
#include <QTreeView>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

class QAccessibleInterface;
class QAction;
class QMenu;
class TMessageQueue;
class TSimpleThread;

ONDALIS_ENUM(TPlaylistNodeType, "nt", (ntItem, ntUnderrun, ntRegion), ())

// The node kinds of the rows that the view adds itself; item rows are list item nodes.
inline constexpr int cUnderrunNodeKind = 2;
inline constexpr int cRegionNodeKind = 3;

// The view's columns by index, the same in skins, stored layouts and painting; one column
// per attribute follows the fixed ones.
inline constexpr int cColumnTime = 0;
inline constexpr int cColumnTitle = 1;
inline constexpr int cColumnDuration = 2;
inline constexpr int cColumnRamp = 3;
inline constexpr int cColumnEnd = 4;
inline constexpr int cColumnLink = 5;
inline constexpr int cColumnAttributes = 6;

// A font of a row with its colour.
struct TRowFont {
    QFont Font;
    QColor Color;
};

// What the playlist view keeps of a row: the display state, and the colour, padding, fonts
// and icon that painting needs every frame, until the row is initialised again.
struct TPlaylistNodeData final : TListTreeNodeData {
    // Deletes the row's accessible object.
    ~TPlaylistNodeData() override;

    TPlaylistNodeType NodeType = TPlaylistNodeType::ntItem;
    bool Marked = false;
    bool CacheValid = false;
    IPlaylistItemPtr Item;
    IPlaylistItemMetadataPtr Metadata;
    TPlayerState State = TPlayerState::psEmpty;
    int InPlayer = -1;
    // The entry's index in the playlist for top-level item rows, -1 otherwise (with CacheValid).
    int Index = -1;
    int BaseNodeHeight = 0;
    int IconSize = 0;
    QRect IconRect;
    TColor Color = 0;
    bool ColorValid = false;
    int Padding = 0;
    bool PaddingValid = false;
    std::array<std::optional<TRowFont>, EnumCountOf(TPlaylistFontCategory{})> Fonts;
    bool HasCommentButton = false;
    bool CommentExpanded = false;
    bool IconCacheValid = false;
    IPngImagePtr IconCachePNG;
    // The album art lookup of the row's file has finished (once per row), and what it found.
    bool AlbumArtProcessed = false;
    bool AlbumArtFound = false;
    QString AlbumArtMimeType;
    IInlineDataPtr AlbumArtData;
    QImage AlbumArtThumbnail;
    // Whether the row's item is a file to look up and which, read from the item once, until
    // the row is initialised again.
    bool AlbumArtKeyValid = false;
    bool AlbumArtWanted = false;
    QString AlbumArtKey;
    // What assistive programs see of an item row (Qt owns it once registered); none for
    // underrun and region rows.
    QAccessibleInterface* Accessible = nullptr;
    // What the row's running cells showed when last painted: the timer repaints a cell only
    // when its text or bar moved on.
    QString PaintedDuration;
    QString PaintedRamp;
    int PaintedBarStep = -1;
    // Region rows: the region's number, from 1.
    int ExtData = 0;
};

// The operator's list of one playlist in playback: a row per entry with its player state and
// start time, title and artist, duration, ramp, end type, link state and attribute columns;
// containers open into their inner items, underruns get rows of their own, running items a
// progress bar, and a countdown stands over the whole view. It owns no playlist data: rows
// follow the playlist through its messages on the view's own queue, and painting reads the
// playlist and its players under short read locks.
class TPlaybackTreeView : public QTreeView, public IListTreeView, public IPersistentListDragSource {
public:
    // iPlaybackControl is also the playlist (IActivePlaylist); raises EAssertionFailed otherwise.
    TPlaybackTreeView(QWidget* iOwner, const IPlaybackControlPtr& iPlaybackControl,
                      IInstanceDataPtr iInstance);
    ~TPlaybackTreeView() override;

    const IInstanceDataPtr& GetInstance() const { return fInstance; }
    const IPlaybackControlPtr& GetPlaybackControl() const { return fPlaybackControl; }
    const IActivePlaylistPtr& GetPlaylist() const { return fPlaylist; }
    TPlaylistGUIOptions GetOptions() const { return fOptions; }
    void SetOptions(TPlaylistGUIOptions iValue);
    TProgressBarOptions GetProgressBarOptions() const { return fProgressBarOptions; }
    void SetOnOptionsChange(std::function<void()> iHandler) { fOnOptionsChange = std::move(iHandler); }
    TListTreeModel& GetTreeModel() const { return *fModel; }

    // The row's data; none for the root.
    static TPlaylistNodeData* NodeData(const TListTreeNode* iNode);
    // The top-level item row of the item, or none.
    TListTreeNode* NodeOfItem(const IPlaylistItemPtr& iItem) const;
    // The top-level item row of the item with the object ID, or none.
    TListTreeNode* NodeOfID(TObjectID iID) const;
    IPlaylistItemPtr GetFocusedItem();
    // The selected items themselves, in row order.
    std::vector<IPlaylistItemPtr> SelectedItems();
    // The index of the focused item in the playlist, -1 without a focused item row.
    int GetFocusedIndex();
    // A new playlist with the items and metadata of the selected item rows, in tree order.
    IPlaylistPtr GetSelection();
    // The list that holds the row's item; none for region rows and the root.
    IBaseListPtr GetParentList(TListTreeNode* iNode);
    void ForceUpdate();

    // -2 for an entry that overflows its fixed time, -1 when its start is unknown.
    virtual void GetStartTime(TListTreeNode* iNode, TDateTime& oTime);
    // The state word of column 0 ("ON AIR - A", "NEXT", "AUTO"); empty without a player.
    QString GetPlayerText(TListTreeNode* iNode);
    // The start time of column 0 as shown; empty without backtiming.
    QString GetStartTimeText(TListTreeNode* iNode);
    // The text of the Duration column as shown.
    QString GetDurationText(TListTreeNode* iNode);
    // The text of the Ramp column as shown.
    QString GetRampText(TListTreeNode* iNode);
    void UpdateNodeState(TListTreeNode* iNode);
    TColor GetRowColor(TListTreeNode* iNode);
    int GetRowPadding(TListTreeNode* iNode);
    // The font of a kind of text of the row (none: an empty row, as columns are measured).
    const TRowFont& GetNodeFont(TListTreeNode* iNode, TPlaylistFontCategory iCategory);
    int GetFontHeight(TListTreeNode* iNode, TPlaylistFontCategory iCategory);
    int MeasureNode(TListTreeNode* iNode);
    bool IsNodeHidden(TListTreeNode* iNode) const;

    // Reads the skin over the sections (later ones win) and initialises every row again.
    void LoadSkin(const QStringList& iSections);
    const TPlaylistSkinTables& GetSkinTables() const { return fSkin; }
    int GetProgressBarHeight() const { return fProgressBarHeight; }
    const QString& GetOverlayString() const { return fOverlayString; }

    void SyncWithPlaylist();
    void SyncUnderruns();
    // With icons and album art shown: hands the files of the rows not looked up yet to the
    // album art thread, and the results it has to their rows (every row of a file in one pass).
    void UpdateArtwork();
    // The files in the album art work list: being looked up, or looked up and not yet taken.
    int GetAlbumArtWorkCount();
    void ApplyHidePlayedItems();
    void UpdateTimerTick();
    // The handler of the view's queue.
    virtual void HandleMessage(const IBaseMessagePtr& iMessage);

    // How often the rows were synchronised with the playlist, and the cells painted per
    // column since the last reset: what a change costs.
    int GetSyncCount() const { return fSyncCount; }
    const std::vector<int>& GetPaintedCells() const { return fPaintedCells; }
    // The rows painted since the view was made.
    int GetPaintedRows() const { return fPaintedRows; }
    void ResetPaintedCells();

    void BeginSync() override;
    void EndSync() override;
    IInterfacePtr GetListItemOfNode(const TListTreeNode* iNode) override;
    void InitNodeWithListItem(TListTreeNode* iNode, const IInterfacePtr& iItem,
                              const IInterfacePtr& iMetadata) override;
    void SetMetadata(TListTreeNode* iNode, const IInterfacePtr& iMetadata) override;
    bool IsSorted() override { return false; }
    bool IsItemNode(const TListTreeNode* iNode) override;

    // Opens or closes the row's comment, as a click on its button does.
    void ToggleComment(TListTreeNode* iNode);

    // ---- editing: every change goes through the playlist's own operations, which may
    // refuse it (the item on air stays where it is).

    // Removes the selected items from the list of the first selected row that has one, and
    // returns those that went, with their metadata, in a new temporary playlist.
    IPlaylistPtr DeleteSelectedItems();
    // Where items dropped or pasted at the row go (list and index); false when nowhere.
    bool GetInsertionPoint(TListTreeNode* iNode, TDropMode iMode, IBaseListPtr& oList, int& oIndex);
    // Before the focused row; at the end of the playlist without one.
    bool GetCurrentInsertionPoint(IBaseListPtr& oList, int& oIndex);
    bool HasDragData(const TInterfaceID& iType) override;
    IInterfacePtr GetDragData(const TInterfaceID& iType) override;
    // How far below iParentList the first selected row lies (0: directly in it); -1 when
    // nothing is selected or the list holds none of its ancestors.
    int GetDragDataLevel(const IBaseListPtr& iParentList);
    void CopySelection();
    void CutSelection();
    void Paste();
    // A drop from the view itself: the selected items move to the drop point.
    void MoveSelection(TListTreeNode* iTarget, TDropMode iMode);
    // A drop from elsewhere: copies of the items go to the drop point, wrapped into one
    // container with iWrap.
    void DropList(TListTreeNode* iTarget, TDropMode iMode, const IPlaylistPtr& iItems, bool iWrap);
    // Whether a drag from iSource (this view, another view of the program, or none for
    // another program) may drop on the row.
    bool CanDropOn(QObject* iSource, TListTreeNode* iTarget);

    // ---- commands
    // A text command of the remote controller; commands for others are ignored.
    void ExecuteCommand(const QString& iCommand);
    void MarkSelectionAsPlayed();
    void RecycleSelection();
    void SkipToSelection();
    void CreateContainer(bool iHook);
    void UnpackEmbeddedPlaylist();
    // Whether a player of this playlist holds iItem and plays it.
    bool IsPlayingItem(const IPlaylistItemPtr& iItem);
    // The pre-listen dialog of a copy of iItems in a container of its own, titled iTitle.
    void PrelistenCopy(const IPlaylistPtr& iItems, const QString& iTitle);
    // The "PFL" entry: the focused item, or a copy of the selection from two items.
    void PrelistenSelection();
    // The smallest playlist index among the selected items; the count when none is in it.
    int GetLowestIndex();
    // The focused item and the one before (after) it, or an empty playlist when either is
    // missing.
    IPlaylistPtr GetFocusedAndPrevious();
    IPlaylistPtr GetFocusedAndNext();

    // The row popup menu, adjusted to the selection as when it opens.
    QMenu* GetPopupMenu() const { return fPopupMenu; }
    void UpdatePopupMenu();
    QMenu* GetHeaderMenu() const { return fHeaderMenu; }
    void UpdateHeaderMenu();

    // The item's properties are asked for.
    std::function<void()> OnEditItem;
    // The mass edit of the selected items is asked for.
    std::function<void()> OnMassEdit;
    // The mix editor for the playlist; iMode 0 for a selection, 1 for a pair of items.
    std::function<void(TPlaybackTreeView& iSender, const IPlaylistPtr& iPlaylist, int iMode)> OnMixEditor;

    // The delegate's calls.
    void PaintCell(QPainter& iPainter, const QRect& iRect, const QModelIndex& iIndex, bool iSelected);

protected:
    void drawRow(QPainter* iPainter, const QStyleOptionViewItem& iOption,
                 const QModelIndex& iIndex) const override;
    void paintEvent(QPaintEvent* iEvent) override;
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;
    void keyPressEvent(QKeyEvent* iEvent) override;
    void contextMenuEvent(QContextMenuEvent* iEvent) override;
    void scrollContentsBy(int iDX, int iDY) override;
    void startDrag(Qt::DropActions iSupportedActions) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    class TDelegate;

    void SetUpWindow();
    void ReadConfiguration();
    void CreateColumns();
    void ShowHeaderMenu(const QPoint& iPosition);
    void CreatePopupMenu();
    void CreateHeaderMenu();
    QAction* AddMenuEntry(QMenu& iMenu, const QString& iCaption, std::function<void()> iAction,
                          const QKeySequence& iShortcut = {});
    void SetPlaybackControlOption(TPlaybackControlOption iOption, bool iOn);
    void SetGUIOption(TPlaylistGUIOption iOption, bool iOn);
    void SetProgressBarOption(TProgressBarOption iOption, bool iOn);
    void SetItemOption(TPlaylistItemOption iOption, bool iOn);
    void SetItemTiming(TTiming iTiming);
    void MoveFocused(int iDelta);
    void CursorUp();
    void CursorDown();
    void FocusRow(TListTreeNode* iNode);
    void ApplyOnOff(const QString& iSwitch, bool iCurrent, const std::function<void(bool)>& iSet);
    // The focused item and its neighbour iOffset (-1 or 1) away in its list, in list order.
    IPlaylistPtr FocusedAndNeighbour(int iOffset);
    // The drop target row and mode of a drag at the point.
    TListTreeNode* DropTargetAt(const QPoint& iPoint, TDropMode& oMode);
    // The drop that the last drag event showed.
    TDropMode DropModeOf(const QModelIndex& iIndex, const QPoint& iPoint) const;
    void ApplyOptions();
    void ApplySkinColumns(const QString& iWidths, const QString& iHidden, const QString& iOrder);
    void InitNode(TListTreeNode* iNode);
    void InitNodeRecursive(TListTreeNode* iNode);
    void InvalidateNode(TListTreeNode* iNode, int iColumn = -1);
    void InvalidateColumn(int iColumn);
    void SyncContainerNodes(TListTreeNode* iParent);
    void SyncChildren(TListTreeNode* iNode, const IBaseListPtr& iList);
    // Hides the played rows and places the underrun rows once the waiting messages are handled.
    void ScheduleRowsPass();
    void StartObserving();
    void StopObserving();
    QString GetCommentText(const IPlaylistItemPtr& iItem);
    TSkinRow SkinRowOf(TListTreeNode* iNode);
    int NodeLevel(const TListTreeNode* iNode) const;
    IPlayerControlPtr PlayerOfNode(TListTreeNode* iNode);
    // The source control built ahead for the row's entry, if any.
    ISourceControlPtr PrebufferedControl(const TPlaylistNodeData& iData);
    bool HasProgressBar(TListTreeNode* iNode);
    // Where the bar of a playing row stands, in steps of about a pixel.
    int ProgressBarStep(TListTreeNode* iNode);
    void UpdateNodeIcon(TListTreeNode* iNode);
    void StartAlbumArtThread();
    void AlbumArtThreadExecute();
    void StopAlbumArtThread();
    QString FormatDuration(TTimeValue iValue) const;

    void PaintTimeCell(QPainter& iPainter, QRect iRect, TListTreeNode* iNode, bool iSelected);
    void PaintTitleCell(QPainter& iPainter, const QRect& iRect, TListTreeNode* iNode, bool iSelected);
    void PaintUnderrunCell(QPainter& iPainter, const QRect& iRect, TListTreeNode* iNode, int iColumn);
    void PaintOverlay(QPainter& iPainter);
    QFont FontFor(TListTreeNode* iNode, TPlaylistFontCategory iCategory, bool iSelected, QColor& oColor);
    IPngImagePtr Icon(const QString& iName, int iHeight, bool iGrayed = false);

    IInstanceDataPtr fInstance;
    std::unique_ptr<TMessageQueue> fMessageQueue;
    IPlaybackControlPtr fPlaybackControl;
    IActivePlaylistPtr fPlaylist;
    std::vector<IPlayerControlPtr> fObservedPlayers;
    IStringsPtr fRegions;
    TPlaylistGUIOptions fOptions = cDefaultPlaylistGUIOptions;
    TProgressBarOptions fProgressBarOptions{TProgressBarOption::pboEnabled, TProgressBarOption::pboRamp,
                                            TProgressBarOption::pboSplit};
    int fFixedIconSize = 0;
    bool fManualColWidths = false;
    IStringsPtr fAttributeColumns;
    int fProgressBarHeight = 28;
    TProgressBarColors fProgressBarColors;
    QString fTimeFormatDuration = QStringLiteral("nn:ss");
    QString fTimeFormatRamp = QStringLiteral("ss");
    QString fTimeFormatRampOverlay;
    QString fTimeFormatEOFWarningOverlay;
    QString fClockFormat = QStringLiteral("tt");
    QString fAutoCommentFormat;
    QString fRampSeparator = QStringLiteral("/");
    QString fOverlayString;
    QFont fOverlayFont;
    QColor fOverlayFontColor = QColor(255, 0, 0);
    TColor fOverlayBackgroundColor = 0;
    bool fOverlayBackgroundColorSet = false;
    TColor fOverlayOutlineColor = 0xFFFFFF;
    int fOverlayOutlineWidth = 2;
    QString fOverlayPosition = QStringLiteral("C");
    int fOverlayPaddingX = 0;
    int fOverlayPaddingY = 0;
    TColor fDefaultRowColor = 0xFFFFFF;
    int fDefaultRowPadding = 1;
    TColor fPlayerBorderColor = 0;
    TColor fGridLineColor = 0xC0C0C0;
    bool fGridLines = true;
    bool fVertGridLines = false;
    bool fSolidGridLines = false;
    bool fHideSelection = false;
    QTimer fUpdateTimer;
    int fTitlePercentage = 50;
    TPlaylistSkinTables fSkin;
    TColor fSelectedFontColor = 0xFFFFFF;
    std::function<void()> fOnOptionsChange;

    TListTreeModel* fModel;
    TDelegate* fDelegate;
    int fSyncDepth = 0;
    int fSyncCount = 0;
    std::vector<int> fPaintedCells;
    mutable int fPaintedRows = 0;
    mutable std::unordered_map<TObjectID, TListTreeNode*> fNodesByID;
    mutable bool fNodesByIDValid = false;
    bool fRowsPassPending = false;
    QMenu* fPopupMenu = nullptr;
    QMenu* fHeaderMenu = nullptr;
    QMenu* fMIOptions = nullptr;
    QMenu* fMIGUIOptions = nullptr;
    QMenu* fMIProgressBar = nullptr;
    QMenu* fMIItemOptions = nullptr;
    QMenu* fMITiming = nullptr;
    QMenu* fMIThisPlaylist = nullptr;
    QAction* fMIPFL = nullptr;
    QAction* fMIMixEditorPrevious = nullptr;
    QAction* fMIMixEditorSelection = nullptr;
    QAction* fMIMixEditorNext = nullptr;
    QAction* fMIMixdownSelection = nullptr;
    QAction* fMICreateContainer = nullptr;
    QAction* fMICreateHookContainer = nullptr;
    QAction* fMIUnpackEmbeddedPlaylist = nullptr;
    QAction* fMIPlaylistPFL = nullptr;
    QAction* fMIPlaylistMixdown = nullptr;
    QAction* fMIUpdateAdvertising = nullptr;
    QAction* fMIAutomation = nullptr;
    QAction* fMIAutomationSeparator = nullptr;
    QAction* fMICopy = nullptr;
    QAction* fMICut = nullptr;
    QAction* fMIPaste = nullptr;
    QAction* fMIDelete = nullptr;
    QAction* fMIMarkAsPlayed = nullptr;
    QAction* fMISkipToHere = nullptr;
    QAction* fMIRecycle = nullptr;
    QAction* fMIMassEdit = nullptr;
    QAction* fMIProperties = nullptr;
    std::vector<QAction*> fMIPlaybackOptions;
    std::vector<QAction*> fMIGUIOptionEntries;
    std::vector<QAction*> fMIProgressBarEntries;
    std::vector<QAction*> fMIItemOptionEntries;
    std::vector<QAction*> fMITimingEntries;
    std::vector<QAction*> fMIColumns;
    // The album art of the files of the rows: the work list, by file name, and the thread that
    // looks them up one at a time; the lock guards the list and its entries.
    IAlbumArtServicePtr fAlbumArtService;
    std::mutex fAlbumArtLock;
    std::map<QString, TAlbumArtInfo> fAlbumArtWorkList;
    // "ALBUMART_WORKDONE" waits in the view's queue: results that come meanwhile go with it, so
    // the GUI thread takes them over in one pass instead of one pass per file.
    bool fAlbumArtWorkPosted = false;
    // The rows' icon height as last measured: the thread decodes the pictures at it, so that
    // the GUI thread has nothing to scale; 0 before the first measuring.
    std::atomic<int> fAlbumArtIconHeight{0};
    std::unique_ptr<TSimpleThread> fAlbumArtWorkThread;
    // Fonts of the rows that have no node (measuring), one per category.
    std::array<std::optional<TRowFont>, EnumCountOf(TPlaylistFontCategory{})> fEmptyRowFonts;
};
