#include "modules/WindowsMidi/MidiCommandListTreeView.h"

#include "Classes/Routines/Translation.h"
#include "modules/WindowsMidi/MidiCommand.h"
#include "modules/WindowsMidi/MidiHexText.h"

#include <QHeaderView>

TMidiCommandListTreeView::TMidiCommandListTreeView(QWidget* iOwner, bool iRuntime, IInstanceDataPtr iInstance)
    : TConfigObjectListTreeView(iOwner, iRuntime, std::move(iInstance)) {
    GetTreeModel().SetColumns(
        {Translate("St/Ch"), Translate("D1"), Translate("?"), Translate("D2"), Translate("Command")});
    const int widths[] = {64, 32, 32, 32};
    for (int column = 0; column < 4; ++column)
        setColumnWidth(column, widths[column]);
    header()->setVisible(true);
    header()->setStretchLastSection(true);
    header()->setSortIndicatorShown(false);
}

QString TMidiCommandListTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    const auto command = std::dynamic_pointer_cast<IMidiCommand>(iNode.Item);
    if (!command)
        return {};
    switch (iColumn) {
    case 0:
        return MidiHexText(command->GetStatus());
    case 1:
        return MidiHexText(command->GetData1());
    case 2:
        return TEnum<TDataCondition>::ToCaption(command->GetData2Condition());
    case 3:
        return command->GetData2Condition() == TDataCondition::dcAny ? QString()
                                                                     : MidiHexText(command->GetData2());
    default:
        return command->GetCommand();
    }
}
