#pragma once

#include <memory>

class IDatabase;
class IFileTypeHandler;
class IInstanceData;
class IPlaylistItem;
using IDatabasePtr = std::shared_ptr<IDatabase>;
using IFileTypeHandlerPtr = std::shared_ptr<IFileTypeHandler>;
using IInstanceDataPtr = std::shared_ptr<IInstanceData>;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;

// Reading an item's metadata back from its file, for the item editors. Both keep the
// item's database and database ID as they were: the file's copy of them may be stale.

// The system's own tag, else the format's native tags; false for an item that is no file
// or whose file type handler reads neither.
bool RereadFileTag(const IPlaylistItemPtr& iItem);
// The metadata sidecar; false when the item is no file or there is no sidecar to read.
bool RereadKMD(const IPlaylistItemPtr& iItem);

// The database the item came from, or none for an item of no database.
IDatabasePtr DatabaseOfItem(const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem);
// The item's metadata as its database has it now; false without that database.
bool RereadDatabase(const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem);
// The file type handler of a file item when it can write the file's tags, else none.
IFileTypeHandlerPtr TagWriterOf(const IPlaylistItemPtr& iItem);
