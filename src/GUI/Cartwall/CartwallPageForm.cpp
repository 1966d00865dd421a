/*
 * Keeps one tile companion per cart, in the order of the page's cart list, and paints the grid
 * beneath them. A page message about changed items leads to SyncItems, which adds and removes just
 * the tiles that differ; a message from the cartwall control refreshes colours and grid. Clicks,
 * drops and tile callbacks come in as points or companions and are mapped to cells or to the
 * selection. The selection is a bare pointer into the list of companions, so it must be cleared
 * before its tile goes.
 */
#include "GUI/Cartwall/CartwallPageForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/LongestCommonSubsequence.h"
#include "Classes/Object/UpdateObject.h"
#include "GUI/Cartwall/CartPlayerDragPanel.h"
#include "GUI/Cartwall/CartPlayerForm.h"
#include "GUI/Cartwall/CartwallItemInfo.h"
#include "GUI/Cartwall/CartwallSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/PlaylistView/PlaylistDropTarget.h"
#include "Playlist/Model/Playlist.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

// The panel the tiles lie on; it draws the grid and takes the clicks on free cells.
class TCartwallGridPanel final : public QWidget {
public:
    TCartwallGridPanel(TCartwallPageForm& iForm) : QWidget(&iForm), fForm(iForm) {
        // Lets the background colour that UpdateControls puts in the palette show.
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        fForm.PaintGrid(painter);
    }
    // The tiles are in no layout, so a new panel size reaches them through this call.
    void resizeEvent(QResizeEvent*) override { fForm.ForceResize(); }
    void mousePressEvent(QMouseEvent*) override { fForm.SelectItemInfo(nullptr); }
    // The first press of the pair has already cleared the selection when this arrives.
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (fForm.OnToggleDesignMode)
            fForm.OnToggleDesignMode();
    }

private:
    TCartwallPageForm& fForm;
};

// The panel gets a reference to a form still under construction, which is fine as its constructor
// just stores it. The tiles come later, in FormCreate.
TCartwallPageForm::TCartwallPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TCartwallSkin& iSkin,
                                     ICartwallPageControlPtr iPage, ICartwallControlPtr iControl)
    : TBaseInstanceForm(iOwner, iInstance), fCartwallControl(std::move(iControl)),
      fPageControl(std::move(iPage)), fSkin(iSkin), pnlItems(new TCartwallGridPanel(*this)) {
    setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlItems);
}

// Both observers go first, so no change message starts a sync during teardown. The tiles are
// cleared here because they delete widgets whose parent is pnlItems; were the panel to go first,
// it would delete those children and leave the companions with dangling pointers.
TCartwallPageForm::~TCartwallPageForm() {
    fPageControl->RemoveObserver(GetMessageHandle());
    fCartwallControl->RemoveObserver(GetMessageHandle());
    FormDestroy();
    fSelectedItemInfo = nullptr;
    fCurrentItems.clear();
}

QWidget* TCartwallPageForm::GetItemsPanel() const {
    return pnlItems;
}

void TCartwallPageForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    // Observing starts before the first sync, so a change in between still brings a message and a
    // further sync.
    fPageControl->AddObserver(GetMessageHandle());
    fCartwallControl->AddObserver(GetMessageHandle());
    SyncItems();
    UpdateControls();
}

void TCartwallPageForm::showEvent(QShowEvent* iEvent) {
    TBaseInstanceForm::showEvent(iEvent);
    // Runs once per form; hiding and showing it again keeps the same drop target.
    if (fFirstShow) {
        fFirstShow = false;
        fDropTarget = new TPlaylistDropTarget(fInstance, this);
        fDropTarget->OnCanDrop = [this](TPlaylistDropTarget& iSender, const IPlaylistPtr& iItems,
                                        bool& ioAccept) {
            ioAccept = CanDropAt(iSender.GetDragPoint(), iItems, iSender.GetDragSource());
        };
        fDropTarget->OnDrop = [this](TPlaylistDropTarget& iSender, const IPlaylistPtr& iItems) {
            AudioItemsDroppedAt(iSender.GetDragPoint(), iItems);
        };
        UpdateControls();
    }
    // Also on later shows, since the panel may have got another size while hidden.
    ForceResize();
}

void TCartwallPageForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("CARTWALLPAGE_CHANGE")) {
        // The first data value holds change flags; page changes without the items flag leave the
        // tiles alone.
        if (iMessage->GetDataCount() > 0 && (iMessage->GetData(0).toUInt() & cdCPItems))
            SyncItems();
    } else if (type == QLatin1String("CARTWALLCONTROL_CHANGE")) {
        UpdateControls();
    }
}

void TCartwallPageForm::ForceResize() {
    for (const auto& info : fCurrentItems)
        info->Resize();
}

// The value is kept because SyncItems hands it to tiles made later. The repaint is needed as
// design mode decides whether PaintGrid shows lines and numbers.
void TCartwallPageForm::SetDesignMode(bool iValue) {
    fDesignMode = iValue;
    for (const auto& info : fCurrentItems)
        info->SetDesignMode(iValue);
    pnlItems->update();
}

void TCartwallPageForm::UpdateControls() {
    QPalette palette = pnlItems->palette();
    palette.setColor(QPalette::Window, ColorOfTColor(fSkin.ModeColor(fCartwallControl->GetOnAirMode(),
                                                                     TCartwallOnAirModeColor::ccBackground)));
    pnlItems->setPalette(palette);
    // Asked for explicitly, so grid lines and numbers are redrawn even when the background colour
    // stays the same.
    pnlItems->update();
}

// Multiplies in 64 bits before dividing, so no rounded cell size enters. On a panel 1000 wide with
// 8 columns, x = 374 gives 2 and x = 375 gives 3; x = 1000 gives 8, one past the last column, so
// callers must expect cells outside the grid.
QPoint TCartwallPageForm::ClientToGrid(QPoint iPoint) const {
    const int width = std::max(1, pnlItems->width());
    const int height = std::max(1, pnlItems->height());
    const qint64 gridWidth = std::max(1, fCartwallControl->GetGridWidth());
    const qint64 gridHeight = std::max(1, fCartwallControl->GetGridHeight());
    // Division toward zero: less than one cell left of or above the panel is cell 0.
    return QPoint(int(gridWidth * iPoint.x() / width), int(gridHeight * iPoint.y() / height));
}

// Right and bottom are exclusive: a cart with Left 2 and Right 4 covers columns 2 and 3. Returns
// null for a free cell or one outside the grid.
TCartwallItemInfo* TCartwallPageForm::GetItemInfoAtGridPoint(QPoint iCell) const {
    for (const auto& info : fCurrentItems) {
        const TCartwallRect rect = info->GetItem()->GetRect();
        if (rect.Left <= iCell.x() && iCell.x() < rect.Right && rect.Top <= iCell.y() &&
            iCell.y() < rect.Bottom)
            return info.get();
    }
    return nullptr;
}

void TCartwallPageForm::AudioItemsDroppedAt(QPoint iScreenPoint, const IPlaylistPtr& iPlaylist) {
    if (!iPlaylist)
        return;
    const QPoint cell = ClientToGrid(pnlItems->mapFromGlobal(iScreenPoint));
    // The page gets a copy, so the list that was dragged stays independent of the carts made from
    // it. If the clone is no playlist, the list itself is used.
    const auto clone = std::dynamic_pointer_cast<IPlaylist>(iPlaylist->Clone());
    fPageControl->AddPlaylistItems(clone ? clone : iPlaylist, cell, true);
}

// Needs a list, unlike AudioItemsDroppedAt, which accepts null. One item that cannot be played
// refuses the whole drop, and an empty list is accepted. The lock keeps the count valid while the
// items are read.
bool TCartwallPageForm::CanDropAt(QPoint iScreenPoint, const IPlaylistPtr& iItems,
                                  const QObject* iSource) const {
    // A cart that sounds is not replaced under the operator's hands, and a tile dropped on
    // itself stays as it is.
    const TCartwallItemInfo* info =
        GetItemInfoAtGridPoint(ClientToGrid(pnlItems->mapFromGlobal(iScreenPoint)));
    if (info && !fPageControl->CanCloseItem(info->GetItem()))
        return false;
    if (info && iSource && info->GetForm() &&
        iSource == static_cast<const QObject*>(info->GetForm()->GetDragPanel()))
        return false;
    TUpdateObject::TReadLocker lock(*iItems);
    for (int i = 0; i < iItems->GetCount(); ++i)
        if (!iItems->GetItem(i)->IsPlayable())
            return false;
    return true;
}

// For callers without a drop point: the mouse's present screen position stands in.
void TCartwallPageForm::AudioItemsDropped(const IPlaylistPtr& iPlaylist) {
    AudioItemsDroppedAt(QCursor::pos(), iPlaylist);
}

// Brings the tiles in line with the page's list while keeping those in the longest common
// subsequence, along with their widgets and selection. Showing A B C and wanting B C D keeps B and
// C, deletes A and makes D. When two carts swap places, one tile is kept and the other is made
// anew.
void TCartwallPageForm::SyncItems() {
    // Held throughout, because the index n must mean the same cart in the wanted list and in
    // GetPlayerControl.
    TUpdateObject::TReadLocker lock(*fPageControl);
    const ICartwallItemListPtr items = fPageControl->GetItems();
    QList<ICartwallItemPtr> shown, wanted, common;
    for (const auto& info : fCurrentItems)
        shown.append(info->GetItem());
    for (int i = 0; i < items->GetCount(); ++i)
        wanted.append(items->GetItem(i));
    LongestCommonSubsequence(shown, wanted, common);
    qsizetype k = 0;
    for (std::size_t i = 0; i < fCurrentItems.size();) {
        if (k < common.size() && fCurrentItems[i]->GetItem() == common[k]) {
            ++i;
            ++k;
            continue;
        }
        // Cleared before the erase, which destroys the companion and would leave the pointer
        // dangling.
        if (fSelectedItemInfo == fCurrentItems[i].get())
            fSelectedItemInfo = nullptr;
        // The index stays where it is, as the next companion moves into this place.
        fCurrentItems.erase(fCurrentItems.begin() + qsizetype(i));
    }
    k = 0;
    // At the start of step n the first n tiles match the first n wanted carts. A kept cart is
    // therefore already at n, and a new one belongs exactly there.
    for (int n = 0; n < wanted.size(); ++n) {
        if (k < common.size() && wanted[n] == common[k]) {
            ++k;
            continue;
        }
        auto info = std::make_unique<TCartwallItemInfo>(fInstance, fSkin, wanted[n],
                                                        fPageControl->GetPlayerControl(n), fPageControl,
                                                        fCartwallControl, pnlItems);
        // A new companion starts with its handles and close button hidden, so it has to be told
        // the current mode.
        info->SetDesignMode(fDesignMode);
        info->OnSelect = [this](TCartwallItemInfo& iInfo) { SelectItemInfo(&iInfo); };
        info->OnClose = [this](TCartwallItemInfo& iInfo) { CloseItemInfo(iInfo); };
        fCurrentItems.insert(fCurrentItems.begin() + n, std::move(info));
    }
    ForceResize();
}

// Null clears the selection. At most one tile is selected, since all others are reset in the same
// pass, and the callback runs after the pointer and the tiles agree.
void TCartwallPageForm::SelectItemInfo(TCartwallItemInfo* iInfo) {
    fSelectedItemInfo = iInfo;
    for (const auto& info : fCurrentItems)
        info->SetSelected(info.get() == iInfo);
    if (OnSelectionChange)
        OnSelectionChange();
}

void TCartwallPageForm::CloseItemInfo(TCartwallItemInfo& iInfo) {
    // The tile goes with the page's announcement of its new cart list.
    fPageControl->GetItems()->Remove(iInfo.GetItem());
}

void TCartwallPageForm::PaintGrid(QPainter& iPainter) {
    const TCartwallOptions options = fCartwallControl->GetOptions();
    const bool lines = fDesignMode || options.Contains(TCartwallOption::coAlwaysShowGrid);
    if (!lines)
        return;
    const int width = pnlItems->width();
    const int height = pnlItems->height();
    const int gridWidth = std::max(1, fCartwallControl->GetGridWidth());
    const int gridHeight = std::max(1, fCartwallControl->GetGridHeight());
    const QColor color =
        ColorOfTColor(fSkin.ModeColor(fCartwallControl->GetOnAirMode(), TCartwallOnAirModeColor::ccGrid));
    iPainter.setPen(color);
    // Each line is computed from its index, so rounding errors do not add up: 100 pixels in 3
    // columns put the lines at 33 and 67.
    const long double cellWidth = (long double)width / gridWidth;
    const long double cellHeight = (long double)height / gridHeight;
    const auto x = [&](int iColumn) { return int(std::nearbyint(double(cellWidth * iColumn))); };
    const auto y = [&](int iRow) { return int(std::nearbyint(double(cellHeight * iRow))); };
    // Starts at 1 and stops before the last edge, so the panel's outer border gets no line.
    for (int i = 1; i < gridWidth; ++i)
        iPainter.drawLine(x(i), 0, x(i), height);
    for (int j = 1; j < gridHeight; ++j)
        iPainter.drawLine(0, y(j), width, y(j));
    // Outside design mode the numbers option has no effect unless the grid option is set as well.
    const bool numbers = fDesignMode || (options.Contains(TCartwallOption::coAlwaysShowGrid) &&
                                         options.Contains(TCartwallOption::coAlwaysShowGridNumbers));
    const TCartwallNumbering numbering = fCartwallControl->GetNumbering();
    if (!numbers ||
        (numbering != TCartwallNumbering::cnLeftToRight && numbering != TCartwallNumbering::cnTopToBottom))
        return;
    QFont font = iPainter.font();
    font.setPointSize(24);
    iPainter.setFont(font);
    for (int c = 0; c < gridWidth; ++c)
        for (int r = 0; r < gridHeight; ++r) {
            // Numbers start at 1. In a grid 4 wide and 3 high, column 1 of row 2 is 2 * 4 + 1 + 1
            // = 10 from left to right and 1 * 3 + 2 + 1 = 6 from top to bottom.
            const int number = numbering == TCartwallNumbering::cnLeftToRight ? r * gridWidth + c + 1
                                                                              : c * gridHeight + r + 1;
            iPainter.drawText(QRect(QPoint(x(c), y(r)), QPoint(x(c + 1), y(r + 1))), Qt::AlignCenter,
                              QString::number(number));
        }
}
