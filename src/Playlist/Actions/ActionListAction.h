/*
 * Makes a whole list usable as one action, so lists can be nested. An Exception thrown by a nested
 * item is caught in TActionList::Execute of the inner list, so the outer list does not see it as a
 * failure of the container.
 */
#pragma once

#include "Playlist/Actions/BaseAction.h"

class IActionListAction : public virtual IAction {
public:
    // Returns the list that DoExecute runs, not a copy, so changes to it affect later runs.
    virtual IActionListPtr GetActionList() = 0;
};

// Runs a nested list of actions, at the offset it is given plus its own.
class TActionListAction : public TBaseAction, public virtual IActionListAction {
    ONDALIS_OBJECT(TActionListAction, TBaseAction, ClassIDAttribute("ActionContainer"),
                   ClassDescriptionAttribute("Work an action list"))
    ONDALIS_PERSISTENT_FIELDS(TActionListAction,
                              PersistentSerializable(&TActionListAction::fActionList, "Actions"))
public:
    explicit TActionListAction(IInstanceDataPtr iInstance);

    IActionListPtr GetActionList() override;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;

    IActionListPtr fActionList;
};

// The steps that still run after an earlier action of its list has failed.
class TEmergencyActionListAction : public TActionListAction, public virtual IEmergencyAction {
    // Differs from its base only by IEmergencyAction, which TActionList::Execute looks for. The
    // nested list starts with no failure of its own, so its normal items run.
    ONDALIS_OBJECT(TEmergencyActionListAction, TActionListAction,
                   ClassIDAttribute("EmergencyActionContainer"),
                   ClassDescriptionAttribute("Emergency actions"))
public:
    using TActionListAction::TActionListAction;
};

class IDummyAction : public virtual IAction {};

class TDummyAction : public TBaseAction, public virtual IDummyAction {
    ONDALIS_OBJECT(TDummyAction, TBaseAction, ClassIDAttribute("DummyAction"),
                   ClassDescriptionAttribute("No action"))
public:
    using TBaseAction::TBaseAction;

protected:
    // Throws nothing, so it cannot switch its list to the emergency actions.
    void DoExecute(qint32, qint32) override {}
};
