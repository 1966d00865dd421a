#pragma once

#include "DB/Generation/DBPlaylistGenerator.h"

// The items of one template position, collected before they are finished and appended to
// the hour. Every item that comes in is recorded as used at the current slot.
class TDBPlaylistGenerator::TSelection {
public:
    TSelection(TDBPlaylistGenerator& iGenerator, IPlaylistPtr iPlaylist)
        : fGenerator(iGenerator), Playlist(std::move(iPlaylist)) {}

    void Insert(int iIndex, const IPlaylistItemPtr& iItem) {
        if (!iItem)
            return;
        Playlist->Insert(iIndex, iItem);
        fGenerator.RecordUse(iItem);
    }
    void Add(const IPlaylistItemPtr& iItem) { Insert(Playlist->GetCount(), iItem); }
    void AddPlaylist(const IPlaylistPtr& iPlaylist) {
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            Add(iPlaylist->GetItem(i));
    }
    int Count() const { return Playlist->GetCount(); }
    // Moves the items with their metadata into iTarget at iIndex (-1: the end).
    void MoveInto(const IPlaylistPtr& iTarget, int iIndex) {
        if (iIndex < 0)
            iTarget->Append(Playlist, true);
        else
            iTarget->InsertList(iIndex, Playlist, true);
        Playlist->Clear();
    }

private:
    TDBPlaylistGenerator& fGenerator;

public:
    IPlaylistPtr Playlist;
};
