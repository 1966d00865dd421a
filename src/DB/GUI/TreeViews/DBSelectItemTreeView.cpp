/*
 * Shows query results in two columns, set up once in the constructor; loading, sorting and
 * reloading come from the base class, which asks GetNodeText for each cell.
 */
#include "DB/GUI/TreeViews/DBSelectItemTreeView.h"

#include "Classes/Routines/Translation.h"

#include <QHeaderView>

TDBSelectItemTreeView::TDBSelectItemTreeView(QWidget* iOwner, IDBConnectionPtr iConnection,
                                             IInstanceDataPtr iInstance)
    : TDBQueryTreeView(iOwner, std::move(iConnection), std::move(iInstance)) {
    GetTreeModel().SetColumns({Translate("ID"), Translate("Title")});
    header()->setStretchLastSection(true);
    setColumnWidth(0, 50);
    // Replaces the extended selection set by the base constructor, so one row at most is chosen.
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// A member that the answer lacks shows as an empty cell, since MemberText returns an empty text
// for it.
QString TDBSelectItemTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    return MemberText(GetObject(&iNode), iColumn == 0 ? QStringLiteral("_id") : QStringLiteral("Title"));
}
