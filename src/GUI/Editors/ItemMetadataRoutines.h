#pragma once

#include <memory>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;

// Reading an item's metadata back from its file, for the item editors. Both keep the
// item's database and database ID as they were: the file's copy of them may be stale.

// The system's own tag, else the format's native tags; false for an item that is no file
// or whose file type handler reads neither.
bool RereadFileTag(const IPlaylistItemPtr& iItem);
// The metadata sidecar; false when the item is no file or there is no sidecar to read.
bool RereadKMD(const IPlaylistItemPtr& iItem);
