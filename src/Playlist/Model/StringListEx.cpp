#include "Playlist/Model/StringListEx.h"

void TStringListEx::SetUpdateState(bool iUpdating) {
    TStringList::SetUpdateState(iUpdating);
    const TUpdateEvent& handler = iUpdating ? fOnBeginUpdate : fOnEndUpdate;
    if (handler)
        handler(*this);
}
