/*
 * Sets up a list with one visible, titled column and supplies the path shown for each monitored
 * folder; the base tree view does the rest.
 */
#include "modules/DBImporter/DBImporterFolderListTreeView.h"

#include "modules/DBImporter/DBImporterFolder.h"

#include "Classes/Routines/Translation.h"

#include <QHeaderView>

TDBImporterFolderListTreeView::TDBImporterFolderListTreeView(QWidget* iOwner, bool iRuntime,
                                                             IInstanceDataPtr iInstance)
    : TConfigObjectListTreeView(iOwner, iRuntime, std::move(iInstance)) {
    GetTreeModel().SetColumns({Translate("Folder")});
    setColumnWidth(0, 150);
    header()->setVisible(true);
    header()->setStretchLastSection(true);
    header()->setSortIndicatorShown(false);
}

// The column is ignored because there is just one. An item that is not a monitored folder gives an
// empty text.
QString TDBImporterFolderListTreeView::GetNodeText(const TListTreeNode& iNode, int /*iColumn*/) {
    const auto folder = std::dynamic_pointer_cast<IDBImporterFolder>(iNode.Item);
    return folder ? folder->GetFolder() : QString();
}
