/*
 * Declares the actions that drive a playlist's automation. The base class resolves the target in
 * DoExecute and passes it to Apply, so a new step needs only a class with its own attributes and
 * an Apply.
 */
#pragma once

#include "Playlist/Actions/BaseAction.h"

// A forward declaration is enough, since this header only uses references to it.
class IAutomationControl;

// One step of the target's automation.
class TBaseAutomationAction : public TBaseAction {
    // Carries no class ID, as Apply is pure and the class cannot be created by itself.
    ONDALIS_OBJECT(TBaseAutomationAction, TBaseAction)
public:
    using TBaseAction::TBaseAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
    // Gets a target that has already been checked; the reference is only good for the duration of
    // the call.
    virtual void Apply(IAutomationControl& iTarget) = 0;
};

// Only switches the automation setting; the call to start playback is in TAutomationPlayAction.
class TAutomationOnAction : public TBaseAutomationAction {
    ONDALIS_OBJECT(TAutomationOnAction, TBaseAutomationAction, ClassIDAttribute("AutomationOn"),
                   ClassDescriptionAttribute("Enable automation"), ClassCategoryAttribute("Automation"))
public:
    using TBaseAutomationAction::TBaseAutomationAction;

protected:
    void Apply(IAutomationControl& iTarget) override;
};

// Makes no stop call of its own, unlike TAutomationStopAction.
class TAutomationOffAction : public TBaseAutomationAction {
    ONDALIS_OBJECT(TAutomationOffAction, TBaseAutomationAction, ClassIDAttribute("AutomationOff"),
                   ClassDescriptionAttribute("Disable automation"), ClassCategoryAttribute("Automation"))
public:
    using TBaseAutomationAction::TBaseAutomationAction;

protected:
    void Apply(IAutomationControl& iTarget) override;
};

// Makes the same call as StartAutomation does for a target that was not playing.
class TAutomationPlayAction : public TBaseAutomationAction {
    ONDALIS_OBJECT(TAutomationPlayAction, TBaseAutomationAction, ClassIDAttribute("AutomationPlay"),
                   ClassDescriptionAttribute("Start automation playback"),
                   ClassCategoryAttribute("Automation"))
public:
    using TBaseAutomationAction::TBaseAutomationAction;

protected:
    void Apply(IAutomationControl& iTarget) override;
};

// Makes the same call as StartAutomation does for a target that was already playing.
class TAutomationNextAction : public TBaseAutomationAction {
    ONDALIS_OBJECT(TAutomationNextAction, TBaseAutomationAction, ClassIDAttribute("AutomationNext"),
                   ClassDescriptionAttribute("Fade to next item"), ClassCategoryAttribute("Automation"))
public:
    using TBaseAutomationAction::TBaseAutomationAction;

protected:
    void Apply(IAutomationControl& iTarget) override;
};

// Leaves the setting to TAutomationOffAction and asks only for the stop.
class TAutomationStopAction : public TBaseAutomationAction {
    ONDALIS_OBJECT(TAutomationStopAction, TBaseAutomationAction, ClassIDAttribute("AutomationStop"),
                   ClassDescriptionAttribute("Stop automation playback"),
                   ClassCategoryAttribute("Automation"))
public:
    using TBaseAutomationAction::TBaseAutomationAction;

protected:
    void Apply(IAutomationControl& iTarget) override;
};
