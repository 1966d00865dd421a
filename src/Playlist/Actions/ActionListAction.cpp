/*
 * Creates the nested list together with the action and runs it on the calling thread.
 */
#include "Playlist/Actions/ActionListAction.h"

#include "Playlist/Actions/ActionList.h"

TActionListAction::TActionListAction(IInstanceDataPtr iInstance)
    : TBaseAction(iInstance), fActionList(CreateObject<TActionList>(iInstance)) {}

IActionListPtr TActionListAction::GetActionList() {
    TReadLocker lock(*this);
    return fActionList;
}

void TActionListAction::DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    // Offsets add up through nesting: 500 given and 200 here make 700.
    fActionList->Execute(iDefaultPlaylist, iTimeOffset + fTimeOffset);
}
