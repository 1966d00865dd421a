#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Object/FactoryClass.h"

#include <QString>

class IFileData;
using IFileDataPtr = std::shared_ptr<IFileData>;
class IFileTypeHandler;
using IFileTypeHandlerPtr = std::shared_ptr<IFileTypeHandler>;

// The playlist item of one audio file (a local path, a network address, a "dbserver:" or
// a "ram:" name), with a backup file that plays when the main file cannot be opened.
class IFilePlaylistItem : public virtual IPlaylistItem {
public:
    // The main file name as stored.
    virtual QString GetFilename() = 0;
    // A different name (compared exactly) also lets the file type handler go.
    virtual void SetFilename(const QString& iValue) = 0;
    // The file played when the main file cannot be opened; empty for none.
    virtual QString GetBackupFilename() = 0;
    virtual void SetBackupFilename(const QString& iValue) = 0;
    // The data of a "ram:" name.
    virtual IFileDataPtr GetRAMFileData() = 0;
    virtual void SetRAMFileData(const IFileDataPtr& iValue) = 0;
    // The value of the named tag as the file's tag handler reads it; empty when the
    // handler cannot read tags.
    virtual QString GetFileTagData(const QString& iTag) = 0;
    // Reads the item's metadata sidecar (".kmd") of a local file; false when there is
    // none or it cannot be read (logged). The file name stays the item's own.
    virtual bool LoadKMD() = 0;
    // Writes the sidecar of a local file; other names write nothing.
    virtual void SaveKMD() = 0;
    // Sets the positions that the file-import options ask for from a "~<seconds>" at the
    // end of the file name (counted back from the end) and returns which it set.
    virtual TCuePositionTypes UpdateTilde() = 0;
    // The handler chosen for the file, on first use; kept until the name changes.
    virtual IFileTypeHandlerPtr GetFileTypeHandler() = 0;
    virtual void ReleaseFileTypeHandler() = 0;
    // The file's data for reading, falling back to the backup file.
    virtual IFileDataPtr CreateFileData() = 0;
    // The modification date of the file, or of the backup file; false when neither has one.
    virtual bool GetFileDate(TDateTime& oDate) = 0;
};

// The factory record of a file item class.
class IFilePlaylistItemClass : public virtual IFactoryClass {
public:
    // Whether the class plays files with this extension.
    virtual bool SupportsExtension(const QString& iExtension) = 0;
};
using IFilePlaylistItemClassPtr = std::shared_ptr<IFilePlaylistItemClass>;
