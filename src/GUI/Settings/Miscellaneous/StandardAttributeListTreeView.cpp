/*
 * Shows standard attributes in two columns, name and translated kind, reading both from the
 * attribute whenever a node's text is asked for.
 */
#include "GUI/Settings/Miscellaneous/StandardAttributeListTreeView.h"

#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Routines/Translation.h"

#include <QHeaderView>

TStandardAttributeListTreeView::TStandardAttributeListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance)
    : TPersistentListTreeView(iOwner, std::move(iInstance)) {
    GetTreeModel().SetColumns({Translate("Name"), Translate("Kind")});
    // With the last section's stretch off, the name column takes the spare width and the kind
    // column keeps its 300 pixels until the user drags it.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::Interactive);
    setColumnWidth(1, 300);
    SetAutoSort(false);
}

QString TStandardAttributeListTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    const auto attribute = std::dynamic_pointer_cast<IStandardAttribute>(iNode.Item);
    if (!attribute)
        return {};
    return iColumn == 0 ? attribute->GetName()
                        : Translate(TEnum<TAttributeKind>::ToCaption(attribute->GetKind()));
}
