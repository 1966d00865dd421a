/*
 * Presents cue data items as rows of time, type and parameter, ordered by time. The tree model
 * calls back into this class for the order of two nodes and the text of a cell, and both callbacks
 * find the item through CueDataItemOfNode. A node that holds no cue data item gets blank cells and
 * ties with every other node.
 */
#include "GUI/Editors/CueDataTreeView.h"

#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Cues/CueData.h"

#include <QHeaderView>

#include <algorithm>

TCueDataTreeView::TCueDataTreeView(QWidget* iOwner, IInstanceDataPtr iInstance)
    : TPersistentListTreeView(iOwner, std::move(iInstance)) {
    GetTreeModel().SetColumns({Translate("Time"), Translate("Type"), Translate("Parameter")});
    // Only column 0 has an order; sorting by another column makes all rows tie. The two
    // comparisons keep small differences that an int subtraction would lose: 1.2 against 1.6 gives
    // -1, not 0.
    GetTreeModel().SetCompareProvider([](const TListTreeNode& iA, const TListTreeNode& iB, int iColumn) {
        const ICueDataItemPtr a = CueDataItemOfNode(&iA);
        const ICueDataItemPtr b = CueDataItemOfNode(&iB);
        if (!a || !b || iColumn != 0)
            return 0;
        const TTimeValue left = a->GetPosition();
        const TTimeValue right = b->GetPosition();
        return left < right ? -1 : (left > right ? 1 : 0);
    });
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setVisible(true);
    header()->setStretchLastSection(true);
    header()->setSortIndicatorShown(true);
    // The whole time: at least the designed width.
    setColumnWidth(0, std::max(80, fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.000")) + 24));
    setColumnWidth(1, 100);
    setColumnWidth(2, 200);
    SetAutoSort(true);
    SetSort(0, Qt::AscendingOrder);
}

ICueDataItemPtr TCueDataTreeView::CueDataItemOfNode(const TListTreeNode* iNode) {
    return iNode ? std::dynamic_pointer_cast<ICueDataItem>(iNode->Item) : nullptr;
}

QString TCueDataTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    const ICueDataItemPtr item = CueDataItemOfNode(&iNode);
    if (!item)
        return {};
    switch (iColumn) {
    case 0:
        // The constructor measures the width of column 0 with a sample of this format, so a longer
        // format needs a longer sample there.
        return FormatTimeValue(QStringLiteral("hh:nn:ss.zzz"), false, item->GetPosition());
    case 1:
        return item->GetDescription();
    case 2:
        return item->GetParameters();
    default:
        return {};
    }
}
