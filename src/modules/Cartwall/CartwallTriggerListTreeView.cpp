#include "modules/Cartwall/CartwallTriggerListTreeView.h"

#include "Classes/Routines/Translation.h"

#include <QHeaderView>

TCartwallTriggerListTreeView::TCartwallTriggerListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance)
    : TPersistentListTreeView(iOwner, std::move(iInstance)) {
    GetTreeModel().SetColumns({Translate("Condition"), Translate("Action"), Translate("Other Item")});
    setColumnWidth(0, 150);
    setColumnWidth(1, 150);
    setColumnWidth(2, 120);
    header()->setVisible(true);
    header()->setStretchLastSection(true);
    header()->setSortIndicatorShown(false);
    SetAutoSort(false);
}

void TCartwallTriggerListTreeView::SetConfigData(PCartwallConfigData iValue) {
    fConfigData = iValue;
    viewport()->update();
}

QString TCartwallTriggerListTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    const auto trigger = std::dynamic_pointer_cast<ICartwallTrigger>(iNode.Item);
    if (!trigger)
        return {};
    switch (iColumn) {
    case 0:
        return TEnum<TCartwallTriggerCondition>::ToCaption(trigger->GetCondition());
    case 1: {
        const IActionListPtr actions = trigger->GetAdditionalActions();
        const QString caption = TEnum<TCartwallTriggerAction>::ToCaption(trigger->GetAction());
        return actions && actions->GetCount() > 0 ? QStringLiteral("* ") + caption : caption;
    }
    case 2: {
        const TCartwallTriggerAction action = trigger->GetAction();
        if (action == TCartwallTriggerAction::taStopAllOnThisPage ||
            action == TCartwallTriggerAction::taFadeOutAllOnThisPage ||
            action == TCartwallTriggerAction::taNothing)
            return {};
        if (!fConfigData)
            return QStringLiteral("?");
        const QString otherID = trigger->GetOtherItem();
        if (!fConfigData->PageControl || otherID.isEmpty())
            return {};
        const ICartwallItemPtr other = fConfigData->PageControl->GetItems()->FindByUniqueID(otherID);
        return other ? other->GetCaption() : QString();
    }
    default:
        return {};
    }
}
