#pragma once

#include "DB/Templates/DBMusicBlockConfig.h"

#include <QRandomGenerator>

#include <vector>

// The state of one music block during one generated hour: where its music comes from, the
// order its entries are taken in, and which entries the current cycle has taken.
struct TMusicTemplateBlockInfo {
    TDBMusicSource BlockSource = TDBMusicSource::dmsInternal;
    TDBMusicBlockMode BlockMode = TDBMusicBlockMode::mbmExact;
    IDBMusicBlockConfigPtr Items;
    std::vector<bool> UsedItems;

    int EntryCount() const;
    // A new cycle: as many flags as entries, none set.
    void ResetUsedItems();
    int UsedItemCount() const;
    // A block without entries is always used up.
    bool IsUsedUp() const;
    // The lowest unused index; raises "No unused item" when there is none.
    int GetNextUnused() const;
    // One of the unused indexes, each as likely; raises "No unused item" when there is none.
    int GetRandomUnused(QRandomGenerator& ioRandom) const;
};
