#include "Playlist/Actions/StandardActionListRunner.h"

#include "Playlist/Actions/StandardActionList.h"

void TStandardActionListRunner::ExecuteAsync(const IInstanceDataPtr& iInstance, const QString& iKey) {
    TStandardActionList list;
    if (!TEnum<TStandardActionList>::FromKey(iKey, list))
        return;
    // The lists of the instance stand for no playlist of their own: the first is theirs.
    LoadStandardActionList(iInstance, list)->ExecuteAsync(0, 0);
}
