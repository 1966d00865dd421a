#include "DB/Templates/DBTransitionRule.h"

void TDBTransitionRule::AfterConstruction() {
    TPersistentListItem::AfterConstruction();
    // Until a folder is chosen; a folder ID that is no number is the pseudo folder of the
    // items without one.
    fFolder = QStringLiteral("Unsorted");
}

IDBTransitionRulePtr TDBTransitionRuleList::GetItem(int iIndex) {
    return std::dynamic_pointer_cast<IDBTransitionRule>(GetListItem(iIndex));
}

IPersistentListItemPtr TDBTransitionRuleList::CreateItem(const std::vector<IFactoryClassPtr>&,
                                                         const QString&) {
    return std::static_pointer_cast<IDBTransitionRule>(CreateObject<TDBTransitionRule>(fInstance));
}

TDBTransitionTemplate::TDBTransitionTemplate(IInstanceDataPtr iInstance)
    : TSerializableObject(iInstance),
      // A lock of its own: it is not the template's.
      fRules(
          std::static_pointer_cast<IDBTransitionRuleList>(CreateObject<TDBTransitionRuleList>(iInstance))) {}
