#pragma once

#include "Classes/Lists/PersistentList.h"

// Actions: configured things to do (start a player, send a command, run a script ...),
// kept in ordered lists: the start and stop actions of playlist items, the actions of
// scheduled events, the standard lists of the instance and those of buttons and remotes.
//
// The playlist argument of the execute operations is the index of the playback control
// that the caller stands for (the actions' default playlist); the time offset is in
// seconds and moves the clock that the actions use for their variables.

class IAction;
using IActionPtr = std::shared_ptr<IAction>;
class IActionList;
using IActionListPtr = std::shared_ptr<IActionList>;

class IAction : public virtual IPersistentListItem {
public:
    virtual QString GetCaption() = 0;
    // Runs the action on the caller's thread; a failure reaches the caller.
    virtual void Execute(qint32 iPlaylist, qint32 iTimeOffset) = 0;
    // Hands a run of the action to the instance's asynchronous queue and returns at once.
    virtual void ExecuteAsync(qint32 iDefaultPlaylist, qint32 iTimeOffset) = 0;
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual qint32 GetTimeOffset() = 0;
    virtual void SetTimeOffset(qint32 iValue) = 0;
    virtual bool GetUseVariables() = 0;
    virtual void SetUseVariables(bool iValue) = 0;
    // -1: the default playlist given at execution.
    virtual qint32 GetPlaylist() = 0;
    virtual void SetPlaylist(qint32 iValue) = 0;
    virtual IActionPtr CloneAsAction() = 0;
};

// An action that runs only after an earlier action of its list has failed.
class IEmergencyAction : public virtual IAction {};
using IEmergencyActionPtr = std::shared_ptr<IEmergencyAction>;

class IActionList : public virtual IPersistentList {
public:
    // Under the list's read lock.
    virtual IActionPtr GetItem(int iIndex) = 0;
    // Runs the actions in order. After the first failure (logged, never raised) only the
    // emergency actions that follow run; before it they are skipped.
    virtual void Execute(qint32 iPlaylist, qint32 iTimeOffset) = 0;
    // Runs a deep copy of the list on the instance's asynchronous queue; an empty list
    // queues nothing.
    virtual void ExecuteAsync(qint32 iDefaultPlaylist, qint32 iTimeOffset) = 0;
};
