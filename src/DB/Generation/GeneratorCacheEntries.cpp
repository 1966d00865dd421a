/*
 * Links item entries to folders without duplicates and keeps folder lists in order of use.
 */
#include "DB/Generation/GeneratorCacheEntries.h"

#include <algorithm>

void TItemCacheEntry::AddInFolder(TFolderCacheEntry* iFolder) {
    if (std::find(InFolders.begin(), InFolders.end(), iFolder) == InFolders.end())
        InFolders.push_back(iFolder);
}

void TFolderCacheEntry::MoveToEnd(TItemCacheEntry* iEntry) {
    const auto found = std::find(fItems.begin(), fItems.end(), iEntry);
    // Moving B in A B C gives A C B.
    if (found != fItems.end())
        std::rotate(found, found + 1, fItems.end());
}
