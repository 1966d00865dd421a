#include "Playout/Cartwall/CartwallTrigger.h"

#include "Playlist/Actions/ActionList.h"

TCartwallTrigger::TCartwallTrigger(IInstanceDataPtr iInstance)
    : TPersistentListItem(iInstance),
      // The actions keep their own lock and owner: the list only lines them up.
      fAdditionalActions(CreateObject<TActionList>(iInstance, false)) {
    fChangeMessage = QStringLiteral("CARTWALLTRIGGER_CHANGE");
}
