#pragma once

#include "Classes/FileData/FileImportTask.h"
#include "Classes/Instance/InstanceDataPtr.h"

#include <QStringList>

#include <memory>
#include <vector>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class QWidget;
class IStrings;
using IStringsPtr = std::shared_ptr<IStrings>;

// Checks every item of the playlist in a progress window titled "Check playlist for errors"
// that stays open with the errors found and the count at the end.
void ErrorCheckPlaylist(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iPlaylist);

// The three below show their progress in a window that closes by itself when done; its
// Cancel stops the work with EAbort and changes nothing.

// A new playlist with the files inserted at its start, made by the import tasks given.
IPlaylistPtr CreatePlaylistFromFiles(const IInstanceDataPtr& iInstance, const IStringsPtr& iFiles,
                                     TFileImportTasks iTasks);
// The playlists of the files, in their order, each read whole through the storage that
// takes its name; an error names the file and leaves nothing half read.
std::vector<IPlaylistPtr> LoadPlaylistFiles(const IInstanceDataPtr& iInstance, const QStringList& iFiles);
// Writes a copy of the playlist through the exporter that takes the file's name.
void SavePlaylistFile(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iPlaylist,
                      const QString& iFilename);

// A new stream item asks for its URL ("New Stream", "Enter URL") and takes the answer;
// false when the question was cancelled. Any other item passes at once.
bool PromptStreamURL(QWidget* iParent, const IPlaylistItemPtr& iItem);
