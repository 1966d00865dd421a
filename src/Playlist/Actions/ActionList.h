#pragma once

#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Messaging/Runnable.h"

// An ordered list of actions with the failure rule: after the first failing action only
// the emergency actions that follow run. Its items are created through the factory from
// the classes registered under IAction.
class TActionList : public TPersistentList, public virtual IActionList {
    ONDALIS_OBJECT(TActionList, TPersistentList, PersistentXMLNodeNameAttribute("ActionList"),
                   PersistentListGUIDsAttribute::Of<IActionList, IAction>())
public:
    explicit TActionList(IInstanceDataPtr iInstance) : TActionList(std::move(iInstance), true) {}
    TActionList(IInstanceDataPtr iInstance, bool iOwnsObjects)
        : TPersistentList(std::move(iInstance), iOwnsObjects) {}

    IActionPtr GetItem(int iIndex) override;
    void Execute(qint32 iPlaylist, qint32 iTimeOffset) override;
    void ExecuteAsync(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;

protected:
    // "Action" elements carry the class ID in "Class"; in the older form the element
    // name is the class ID.
    QString GetClassNameFromXML(const ISXMLNodePtr& iNode) override;
    // The former encoder input actions are one action now.
    void TranslateClassName(QString& ioClassName) override;
};

// One asynchronous run of a list: the list it was given (a copy the caller no longer
// touches) with the default playlist and time offset of the request.
class TActionRunner : public TInstanceObject, public virtual IRunnable {
    ONDALIS_OBJECT(TActionRunner, TInstanceObject)
public:
    TActionRunner(IInstanceDataPtr iInstance, qint32 iTimeOffset, qint32 iDefaultPlaylist,
                  IActionListPtr iActionList)
        : TInstanceObject(std::move(iInstance)), fActionList(std::move(iActionList)),
          fDefaultPlaylist(iDefaultPlaylist), fTimeOffset(iTimeOffset) {}

    void Run() override { fActionList->Execute(fDefaultPlaylist, fTimeOffset); }

private:
    IActionListPtr fActionList;
    qint32 fDefaultPlaylist;
    qint32 fTimeOffset;
};
