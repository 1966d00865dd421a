/*
 * Extends the database playlist tree with a column for each cue marker and each standard
 * attribute, and with menu entries that hand items to the mix editor. The constructor appends the
 * columns to those of the base class and keeps the two start indices, by which GetNodeText decides
 * who supplies a cell's text. The mix editor entries exist only if its module is found, and
 * UpdatePopupMenu relies on the same check.
 */
#include "DB/GUI/TreeViews/DBMainTextPlaylistTreeView.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/Module.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "DB/GUI/TreeViews/ItemDetailColumns.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

TDBMainTextPlaylistTreeView::TDBMainTextPlaylistTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase,
                                                         const QString& iColumnSection,
                                                         IInstanceDataPtr iInstance)
    : TDBTextPlaylistTreeView(iOwner, std::move(iDatabase), iColumnSection, std::move(iInstance)) {
    fAttributes = GetAllStandardAttributes(fInstance);
    // The detail columns are set together with the existing ones, so the captions of the base
    // class are collected first.
    QStringList captions;
    for (int i = 0; i < GetTreeModel().columnCount(); ++i)
        captions << GetTreeModel().headerData(i, Qt::Horizontal).toString();
    const TItemDetailColumns details = SetItemDetailColumns(*this, GetTreeModel(), captions, fAttributes);
    fFirstMarkerColumn = details.FirstMarker;
    fFirstAttributeColumn = details.FirstAttribute;
    // Called here because virtual calls made while the base class is constructed do not reach this
    // class's GetDefaultColumns.
    UseColumns(GetDefaultColumns());
    // The rows stay in playlist order: a header click sorts nothing.
    SetAutoSort(false);
    header()->setSectionsClickable(false);
    header()->setSortIndicator(0, Qt::AscendingOrder);
    header()->setSortIndicatorShown(false);

    fMixEditorModule = FindModule(fInstance->GetModules(), InterfaceID<IMixEditorModule>());
    // Leaves the constructor without creating the actions, so code that does not depend on the
    // module belongs above this point.
    if (!fMixEditorModule)
        return;
    QMenu* menu = GetDefaultPopupMenu();
    // With an empty menu this is null, and Qt then appends the actions instead of inserting them
    // in front.
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    fMIMixEditorThisAndPrevious = new QAction(Translate("Mix Editor (this and previous)"), menu);
    fMIMixEditorSelection = new QAction(Translate("Mix Editor (selection)"), menu);
    fMIMixEditorThisAndNext = new QAction(Translate("Mix Editor (this and next)"), menu);
    menu->insertActions(first, {fMIMixEditorThisAndPrevious, fMIMixEditorSelection, fMIMixEditorThisAndNext});
    menu->insertSeparator(first);
    // The mix editor shapes the entries themselves, not copies of them.
    connect(fMIMixEditorSelection, &QAction::triggered, this,
            [this] { FireMixEditor(std::dynamic_pointer_cast<IPlaylist>(GetSelection()), false); });
    connect(fMIMixEditorThisAndPrevious, &QAction::triggered, this,
            [this] { FireMixEditor(GetFocusedAndPrevious(), true); });
    connect(fMIMixEditorThisAndNext, &QAction::triggered, this,
            [this] { FireMixEditor(GetFocusedAndNext(), true); });
}

std::vector<TTextPlaylistTreeView::TColumn> TDBMainTextPlaylistTreeView::GetDefaultColumns() const {
    std::vector<TColumn> result = TDBTextPlaylistTreeView::GetDefaultColumns();
    result.push_back(colID);
    result.push_back(colExternalID);
    return result;
}

void TDBMainTextPlaylistTreeView::FireMixEditor(const IPlaylistPtr& iItems, bool iZoomToFirstMixpoint) {
    // Also covers a selection that is not an IPlaylist, for which the cast in the handler gives
    // null.
    if (fOnMixEditor && iItems && iItems->GetCount() > 0)
        fOnMixEditor(this, iItems, iZoomToFirstMixpoint);
}

void TDBMainTextPlaylistTreeView::UpdatePopupMenu() {
    TDBTextPlaylistTreeView::UpdatePopupMenu();
    if (!fMixEditorModule)
        return;
    fMIMixEditorSelection->setVisible(!selectionModel()->selectedRows().isEmpty());
    // Asks the same functions as the handlers do, so an entry shows only when it would have items
    // to pass on.
    const IPlaylistPtr previous = GetFocusedAndPrevious();
    const IPlaylistPtr next = GetFocusedAndNext();
    fMIMixEditorThisAndPrevious->setVisible(previous && previous->GetCount() > 0);
    fMIMixEditorThisAndNext->setVisible(next && next->GetCount() > 0);
}

QString TDBMainTextPlaylistTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    if (iColumn < fFirstMarkerColumn)
        return TDBTextPlaylistTreeView::GetNodeText(iNode, iColumn);
    // Rows of another kind have no playlist item and stay blank in the detail columns.
    const IPlaylistItemPtr item = iNode.Kind == cListItemNodeKind ? PlaylistItemOfNode(&iNode) : nullptr;
    if (!item)
        return QString();
    if (iColumn < fFirstAttributeColumn) {
        if (!item->IsCueable())
            return QString();
        // The offset from the first marker column is the enum value: with markers starting at
        // column 20, column 22 shows cue position 2.
        return FormatMarkerPosition(item->GetCuePosition(TCuePositionType(iColumn - fFirstMarkerColumn)));
    }
    const int attribute = iColumn - fFirstAttributeColumn;
    if (!fAttributes || attribute >= fAttributes->GetCount())
        return QString();
    const IStandardAttributePtr standard = fAttributes->GetItem(attribute);
    const IStringsPtr values = item->GetAttributes();
    return values ? FormatAttributeValue(standard->GetKind(), values->GetValue(standard->GetName()))
                  : QString();
}
