#pragma once

#include "Classes/FileData/FileImportTask.h"
#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"

class IDatabase;
using IDatabasePtr = std::shared_ptr<IDatabase>;

// Whatever file reaches a playlist becomes its item here: a ".txt" file a dummy that its
// directives describe, a playlist file an embedded playlist that loads it, any other file
// a file item filled in by the steps in iTasks.
IPlaylistItemPtr CreatePlaylistItemFromFile(const IInstanceDataPtr& iInstance, const QString& iFilename,
                                            TFileImportTasks iTasks, const IDatabasePtr& iReferenceDatabase);

// The dummy item of a text file: "#TITLE", "#ARTIST" and "#DURATION" lines set its fields,
// the other lines become its comment.
IPlaylistItemPtr CreateTextPlaylistItem(const IInstanceDataPtr& iInstance, const QString& iFilename);

// A file item through the import pipeline: a database's own item for the file when asked
// to look it up, else a new item with what the name, its sidecar, its tags and its audio
// tell. A file that cannot be decoded still gives an item with its name-derived fields.
IFilePlaylistItemPtr CreateFilePlaylistItem(const IInstanceDataPtr& iInstance, const QString& iFilename,
                                            TFileImportTasks iTasks);

// What the name of a file tells without reading it, for the options of the factory.
struct TFilenameConvention {
    QString Title;
    QString Artist;
    QString ExternalID;
    QString Year;
    // "[A-B-C-D]" at the end of the title: cue-in, ramp 1 and the end position in tenths of
    // a second, and what the end position is.
    bool HasCueNumbers = false;
    qint64 CueNumbers[4] = {0, 0, 0, 0};
};
TFilenameConvention ParseFilenameConvention(const QString& iBaseName, bool iFilenameAsExternalID,
                                            bool iExtractExternalID, bool iArtistTitleFromFilename);
