/*
 * Tracks which entries of a block are taken, with one flag per entry. ResetUsedItems must run
 * whenever Items changes, because IsUsedUp compares the entry count with the flags set. The
 * getters only choose an index; the caller sets its flag.
 */
#include "DB/Generation/MusicTemplateBlockInfo.h"

#include "Classes/Object/Exceptions.h"

#include <algorithm>

int TMusicTemplateBlockInfo::EntryCount() const {
    return Items ? Items->GetCount() : 0;
}

void TMusicTemplateBlockInfo::ResetUsedItems() {
    UsedItems.assign(std::size_t(EntryCount()), false);
}

int TMusicTemplateBlockInfo::UsedItemCount() const {
    return int(std::count(UsedItems.begin(), UsedItems.end(), true));
}

bool TMusicTemplateBlockInfo::IsUsedUp() const {
    return EntryCount() == UsedItemCount();
}

int TMusicTemplateBlockInfo::GetNextUnused() const {
    const auto found = std::find(UsedItems.begin(), UsedItems.end(), false);
    if (found == UsedItems.end())
        throw Exception(QStringLiteral("No unused item"));
    return int(found - UsedItems.begin());
}

int TMusicTemplateBlockInfo::GetRandomUnused(QRandomGenerator& ioRandom) const {
    const int unused = int(UsedItems.size()) - UsedItemCount();
    if (unused <= 0)
        throw Exception(QStringLiteral("No unused item"));
    int r = int(ioRandom.bounded(unused));
    // Counts down r over the unset flags: with entry 0 used, 1 and 2 free and r = 1, entry 1 is
    // passed and 2 returned.
    for (std::size_t i = 0; i < UsedItems.size(); ++i)
        if (!UsedItems[i] && r-- == 0)
            return int(i);
    throw Exception(QStringLiteral("No unused item"));
}
