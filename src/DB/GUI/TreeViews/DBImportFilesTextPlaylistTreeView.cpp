/*
 * Shows the files of an import as a text playlist with an added status column. The constructor
 * copies the import's items into a playlist in their order, so a row number is also the index into
 * the import. Status text and icon are not stored in the rows but read from the import when a row
 * is drawn, and EntryChanged just scrolls and repaints. The column layout is loaded in the
 * constructor and saved in the destructor.
 */
#include "DB/GUI/TreeViews/DBImportFilesTextPlaylistTreeView.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ListTreeModel.h"
#include "GUI/Forms/ColumnLayout.h"
#include "GUI/Forms/GUIContext.h"

#include <QHeaderView>

namespace {

const QString cLayoutCategory = QStringLiteral("preferences");
const QString cColumnSection = QStringLiteral("ImportFilesPlaylist");

} // namespace

TDBImportFilesTextPlaylistTreeView::TDBImportFilesTextPlaylistTreeView(QWidget* iOwner,
                                                                       const TDBFileImport& iImport,
                                                                       IInstanceDataPtr iInstance)
    // The layout is read here, once the status column exists.
    : TTextPlaylistTreeView(iOwner, QString(), std::move(iInstance)),
      fImport(iImport), fStateImages{StoreIcon(QStringLiteral("other__transparent16")),
                                     StoreIcon(QStringLiteral("nuvola__16x16__actions__misc")),
                                     StoreIcon(QStringLiteral("nuvola__16x16__actions__up")),
                                     StoreIcon(QStringLiteral("nuvola__16x16__actions__ok")),
                                     StoreIcon(QStringLiteral("nuvola__16x16__actions__cancel"))} {
    GetTreeModel().SetColumns({Translate("#"), Translate("Time"), Translate("ID"), Translate("Ext. ID"),
                               Translate("Title"), Translate("Artist"), Translate("Duration"),
                               Translate("Filename"), Translate("Status")});
    GetTreeModel().SetColumnAlignment(colNumber, Qt::AlignRight);
    GetTreeModel().SetColumnAlignment(colDuration, Qt::AlignRight);
    // One width per column, in the order of the captions above; a new column needs an entry in
    // both. The header's size hint is the lower limit, so a long translated caption still fits.
    const int widths[] = {40, 64, 100, 100, 260, 180, 64, 200, 200};
    for (int column = colNumber; column <= colStatus; ++column)
        setColumnWidth(column, std::max(widths[column], header()->sectionSizeHint(column)));
    UseColumns(GetDefaultColumns());
    setIconSize(QSize(16, 16));
    GetTreeModel().SetImageProvider(
        [this](const TListTreeNode& iNode, int iColumn) { return StatusImage(iNode, iColumn); });
    SetOptions({TTextPlaylistTreeViewOption::poEditItem});
    // Comes after the default widths and columns, so that a saved layout replaces them.
    LoadColumnLayout(fInstance->GetConfig(), cLayoutCategory, cColumnSection, QString(), *header());
    header()->setSortIndicatorShown(false);
    // The new column set hides the columns again while the header has no layout yet, so that
    // they keep their room until hidden once more.
    for (int column = colNumber; column <= colStatus; ++column)
        if (isColumnHidden(column)) {
            // Qt ignores hiding a column that is already hidden, so it has to be shown for a
            // moment first.
            setColumnHidden(column, false);
            setColumnHidden(column, true);
        }

    // Items must be added in the import's order without gaps, because the status is looked up by
    // row.
    const auto playlist = CreateObject<TPlaylist>(fInstance, false);
    for (int i = 0; i < fImport.GetCount(); ++i)
        playlist->Add(fImport.GetItem(i));
    SetList(playlist);
}

// The header still exists here, as the base class is destroyed afterwards. An exception leaving a
// destructor would end the program, so it is caught.
TDBImportFilesTextPlaylistTreeView::~TDBImportFilesTextPlaylistTreeView() {
    try {
        SaveColumnLayout(fInstance->GetConfig(), cLayoutCategory, cColumnSection, QString(), *header());
    } catch (const std::exception&) {
        // A layout that cannot be written is the default one next time; closing goes on.
    }
}

std::vector<TTextPlaylistTreeView::TColumn> TDBImportFilesTextPlaylistTreeView::GetDefaultColumns() const {
    return {colNumber, colTitle, colArtist, colDuration};
}

// An index without a row is ignored. No text is passed on, since the repaint reads the new status
// itself.
void TDBImportFilesTextPlaylistTreeView::EntryChanged(int iIndex) {
    const QModelIndex row = GetTreeModel().index(iIndex, 0);
    if (!row.isValid())
        return;
    scrollTo(row);
    viewport()->update();
}

QString TDBImportFilesTextPlaylistTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    if (iColumn != colStatus)
        return TTextPlaylistTreeView::GetNodeText(iNode, iColumn);
    const int row = iNode.Row();
    // Only rows directly under the invisible root stand for files. The row number of a deeper node
    // counts within its own parent and would pick another file's status.
    return !iNode.Parent || iNode.Parent->Parent || row >= fImport.GetCount() ? QString()
                                                                              : fImport.GetStatusText(row);
}

QIcon TDBImportFilesTextPlaylistTreeView::StatusImage(const TListTreeNode& iNode, int iColumn) const {
    const int row = iNode.Row();
    if (iColumn != colStatus || !iNode.Parent || iNode.Parent->Parent || row >= fImport.GetCount())
        return QIcon();
    // The state's number is the index, so the icons in the constructor must stand in the order of
    // the state values.
    return fStateImages.at(std::size_t(fImport.GetState(row)));
}
