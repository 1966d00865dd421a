#include "Playlist/StandardActionListRunner.h"

#include "Playlist/StandardActionList.h"

void TStandardActionListRunner::ExecuteAsync(const IInstanceDataPtr& iInstance, const QString& iKey) {
    TStandardActionList list;
    if (!TEnum<TStandardActionList>::FromKey(iKey, list))
        return;
    // The lists of the instance stand for no playlist of their own: the first is theirs.
    LoadStandardActionList(iInstance, list)->ExecuteAsync(0, 0);
}
