#pragma once

#include "Playout/Cartwall/CartwallInterfaces.h"

class TCartwallTrigger : public TPersistentListItem, public virtual ICartwallTrigger {
    ONDALIS_OBJECT(TCartwallTrigger, TPersistentListItem, PersistentXMLNodeNameAttribute("CartwallTrigger"))
    // The stored default of Action names no action: the attribute is always written, and
    // a file without it (or with an unknown one) leaves the action as it was.
    ONDALIS_PERSISTENT_FIELDS(
        TCartwallTrigger,
        PersistentEnum(&TCartwallTrigger::fCondition, "Condition", "OnStart").AsXMLAttribute(),
        PersistentEnum(&TCartwallTrigger::fAction, "Action", "StartOtherPlayer").AsXMLAttribute(),
        PersistentString(&TCartwallTrigger::fOtherItem, "OtherItem").AsXMLAttribute(),
        PersistentSerializable(&TCartwallTrigger::fAdditionalActions, "AdditionalActions", 0, 0xFFFFFFFF,
                               true))
public:
    explicit TCartwallTrigger(IInstanceDataPtr iInstance);

    static constexpr bool ClassPersistencyUseClassName() { return false; }

    TCartwallTriggerCondition GetCondition() override { return GetLocked(fCondition); }
    void SetCondition(TCartwallTriggerCondition iValue) override { SetLocked(fCondition, iValue); }
    TCartwallTriggerAction GetAction() override { return GetLocked(fAction); }
    void SetAction(TCartwallTriggerAction iValue) override { SetLocked(fAction, iValue); }
    QString GetOtherItem() override { return GetLocked(fOtherItem); }
    void SetOtherItem(const QString& iValue) override { SetLocked(fOtherItem, iValue); }
    IActionListPtr GetAdditionalActions() override { return fAdditionalActions; }

private:
    TCartwallTriggerCondition fCondition = TCartwallTriggerCondition::tcOnStart;
    TCartwallTriggerAction fAction = TCartwallTriggerAction::taStartItem;
    QString fOtherItem;
    IActionListPtr fAdditionalActions; // created with the trigger, never replaced
};
