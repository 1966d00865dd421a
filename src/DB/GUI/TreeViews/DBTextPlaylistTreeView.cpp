/*
 * Adds database knowledge to the playlist view: icons and bold times for its rows, and the
 * customised flag for its entries. The model asks GetNodeImage for an image, which lets
 * DatabaseIconOf decide first and falls back to the timing and item type icons. The delegate asks
 * IsTimeBold while it prepares a cell. ItemEdited and InsertListItems first let the base class do
 * the change and then set the flag that DatabaseIconOf reads for the row. Both sides compare an
 * item's database with the unique ID of fDatabase.
 */
#include "DB/GUI/TreeViews/DBTextPlaylistTreeView.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/FontSettings.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Routines/Translation.h"
#include "DB/GUI/DatabaseIcon.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Forms/GUIContext.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Bold "Time" texts for the items of a fixed time.
class TTimeFontDelegate final : public QStyledItemDelegate {
public:
    // The view is also the parent, so it deletes the delegate, and fView stays valid for as long
    // as the delegate is used.
    TTimeFontDelegate(TDBTextPlaylistTreeView* iView) : QStyledItemDelegate(iView), fView(iView) {}

protected:
    void initStyleOption(QStyleOptionViewItem* ioOption, const QModelIndex& iIndex) const override {
        // The base call fills the option from the model, the font included, so the bold flag has
        // to be set after it.
        QStyledItemDelegate::initStyleOption(ioOption, iIndex);
        if (iIndex.column() == TTextPlaylistTreeView::colTime &&
            fView->IsTimeBold(*fView->GetTreeModel().NodeOf(iIndex)))
            ioOption->font.setBold(true);
    }

private:
    TDBTextPlaylistTreeView* fView;
};

// The top-level entry of the view's playlist whose inner playlist (at any depth) is iList.
IPlaylistItemPtr ContainerOf(const IPlaylistPtr& iPlaylist, const IPersistentListPtr& iList) {
    // A std::function and not a plain lambda, because it calls itself for containers inside
    // containers. The lists are compared as IPersistentList, the interface in which the target
    // arrives.
    const std::function<bool(const IPlaylistPtr&)> holds = [&](const IPlaylistPtr& iInner) {
        if (!iInner)
            return false;
        if (std::dynamic_pointer_cast<IPersistentList>(iInner) == iList)
            return true;
        for (int i = 0; i < iInner->GetCount(); ++i)
            if (auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(iInner->GetItem(i)))
                if (holds(container->GetPlaylist()))
                    return true;
        return false;
    };
    // Returns the outermost container: if entry A holds container B and iList is the list of B,
    // the result is A. The playlist's own list is not tested, so it gives null, as does a list
    // found nowhere inside.
    for (int i = 0; iPlaylist && i < iPlaylist->GetCount(); ++i)
        if (auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(iPlaylist->GetItem(i)))
            if (holds(container->GetPlaylist()))
                return container;
    return nullptr;
}

} // namespace

TDBTextPlaylistTreeView::TDBTextPlaylistTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase,
                                                 const QString& iColumnSection, IInstanceDataPtr iInstance)
    : TTextPlaylistTreeView(iOwner, iColumnSection, std::move(iInstance)), fDatabase(std::move(iDatabase)) {
    TFontSettings font;
    font.Name = this->font().family();
    // A font sized in pixels reports a point size of -1; 9 points stand in for it.
    font.Size = this->font().pointSize() > 0 ? this->font().pointSize() : 9;
    fInstance->GetConfig()->ReadFontEx(
        cSkinCategory, {QStringLiteral("Database"), QStringLiteral("DatabasePlaylist")}, QString(), font);
    setFont(FontOfSettings(font));
    setColumnWidth(colNumber, 48);
    setColumnWidth(colTime, 82);
    setIconSize(QSize(16, 16));
    setTreePosition(colTitle);
    // A view does not take ownership of its delegate, hence the parent passed to the constructor
    // above.
    setItemDelegate(new TTimeFontDelegate(this));
    // GetNodeImage is not virtual; this provider is what makes the model use it.
    GetTreeModel().SetImageProvider(
        [this](const TListTreeNode& iNode, int iColumn) { return GetNodeImage(iNode, iColumn); });
    SetOptions({TTextPlaylistTreeViewOption::poDragSource, TTextPlaylistTreeViewOption::poDragDestination,
                TTextPlaylistTreeViewOption::poEditItem, TTextPlaylistTreeViewOption::poUnderruns,
                TTextPlaylistTreeViewOption::poExpandContainers});
    GetPropertiesAction()->setText(Translate("Customize Properties..."));
}

// Decides by row kind first, then by depth, then by column. A result of none tells GetNodeImage to
// look for another image, whereas diEmpty is a result of its own and ends the search there.
std::optional<TDatabaseIcon> TDBTextPlaylistTreeView::DatabaseIconOf(const TListTreeNode& iNode,
                                                                     int iColumn) {
    const bool topLevel = iNode.Parent == GetTreeModel().Root();
    if (iNode.Kind == cUnderrunNodeKind) {
        if (iColumn == colTime)
            return TDatabaseIcon::diUnderrun;
        if (iColumn == colTitle)
            return TDatabaseIcon::diEmpty;
        return std::nullopt;
    }
    const IPlaylistItemPtr item = iNode.Kind == cListItemNodeKind ? PlaylistItemOfNode(&iNode) : nullptr;
    if (!item || (iColumn != colNumber && iColumn != colTime))
        return std::nullopt;
    // Items inside a container get the empty icon in both columns. For "Time" this also keeps
    // GetNodeImage from showing their timing, which top-level rows do show.
    if (!topLevel)
        return TDatabaseIcon::diEmpty;
    if (iColumn == colTime)
        return std::nullopt;
    // Tested before the customised flag, so an item from elsewhere shows as foreign even when that
    // flag is set.
    if (item->GetDatabase() != fDatabase->GetUniqueID())
        return TDatabaseIcon::diForeignItem;
    return item->GetCustomized() ? TDatabaseIcon::diCustomizedItem : TDatabaseIcon::diOriginalItem;
}

QIcon TDBTextPlaylistTreeView::GetNodeImage(const TListTreeNode& iNode, int iColumn) {
    // Must come first: the code below would otherwise give a timing icon to the inner rows.
    if (const std::optional<TDatabaseIcon> icon = DatabaseIconOf(iNode, iColumn))
        return DatabaseIconImage(*icon);
    const IPlaylistItemPtr item = iNode.Kind == cListItemNodeKind ? PlaylistItemOfNode(&iNode) : nullptr;
    if (!item)
        return QIcon();
    // The icon name is built from the enum key, so a new timing needs an icon of the matching
    // name. The key is made lower case here, but for the item type below it is used as it is.
    if (iColumn == colTime)
        return StoreIcon(QStringLiteral("timing_") + TEnum<TTiming>::ToKey(item->GetTiming()).toLower());
    if (iColumn == colTitle)
        return StoreIcon(QStringLiteral("itemtype_") + TEnum<TPlaylistItemType>::ToKey(item->GetItemType()));
    return QIcon();
}

bool TDBTextPlaylistTreeView::IsTimeBold(const TListTreeNode& iNode) {
    // Underrun rows and other rows without an item yield null and so are not bold.
    const IPlaylistItemPtr item = iNode.Kind == cListItemNodeKind ? PlaylistItemOfNode(&iNode) : nullptr;
    return item && (item->GetTiming() == TTiming::timHard || item->GetTiming() == TTiming::timSoft);
}

void TDBTextPlaylistTreeView::ItemEdited(const IPlaylistItemPtr& iItem, int iModalResult) {
    TTextPlaylistTreeView::ItemEdited(iItem, iModalResult);
    // A cancelled dialog changes nothing, and items of other databases keep their flag as it was.
    if (iModalResult == QDialog::Accepted && iItem && iItem->GetDatabase() == fDatabase->GetUniqueID())
        iItem->SetCustomized(true);
}

void TDBTextPlaylistTreeView::InsertListItems(const IPersistentListPtr& iTarget, int iIndex,
                                              Qt::KeyboardModifiers iShift,
                                              const IPersistentListPtr& iItems) {
    TTextPlaylistTreeView::InsertListItems(iTarget, iIndex, iShift, iItems);
    const auto playlist = std::dynamic_pointer_cast<IPlaylist>(GetList());
    // Items dropped into the playlist itself change no container, so there is nothing to flag.
    if (!playlist || std::dynamic_pointer_cast<IPersistentList>(playlist) == iTarget)
        return;
    // The flag goes to the top-level entry, however deep the target lies, because top-level rows
    // are the ones that display it. A container from another database is flagged too but still
    // shows the foreign icon.
    if (const IPlaylistItemPtr container = ContainerOf(playlist, iTarget))
        container->SetCustomized(true);
}
