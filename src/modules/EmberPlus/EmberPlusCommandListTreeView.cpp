/*
 * Shows each parameter command as a row of four columns, whose text is fetched from the command
 * whenever GetNodeText is asked for it.
 */
#include "modules/EmberPlus/EmberPlusCommandListTreeView.h"

#include "Classes/Routines/Translation.h"
#include "modules/EmberPlus/EmberPlusCommand.h"

#include <QHeaderView>

TEmberPlusCommandListTreeView::TEmberPlusCommandListTreeView(QWidget* iOwner, bool iRuntime,
                                                             IInstanceDataPtr iInstance)
    : TConfigObjectListTreeView(iOwner, iRuntime, std::move(iInstance)) {
    // The order of these titles must match the column numbers in GetNodeText.
    GetTreeModel().SetColumns(
        {Translate("Parameter"), Translate("?"), Translate("Value"), Translate("Command")});
    setColumnWidth(0, 128);
    setColumnWidth(1, 32);
    setColumnWidth(2, 64);
    header()->setVisible(true);
    // The command column takes the remaining width, which is why only the first three are given
    // one.
    header()->setStretchLastSection(true);
    header()->setSortIndicatorShown(false);
}

QString TEmberPlusCommandListTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    const auto command = std::dynamic_pointer_cast<IEmberPlusCommand>(iNode.Item);
    // A node whose item is missing or of another kind shows empty cells.
    if (!command)
        return QString();
    switch (iColumn) {
    case 0:
        return command->GetParameter();
    case 1:
        return TEnum<TDataCondition>::ToCaption(command->GetValueCondition());
    case 2:
        return command->GetValue();
    default:
        return command->GetCommand();
    }
}
