#pragma once

#include "Classes/Interfaces/PlaylistItemInterface.h"

#include <QString>

// The playlist item of one audio file (a local path, a network address, a "dbserver:" or
// a "ram:" name).
class IFilePlaylistItem : public virtual IPlaylistItem {
public:
    // The main file name as stored.
    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
    // The file played when the main file cannot be opened; empty for none.
    virtual QString GetBackupFilename() = 0;
    virtual void SetBackupFilename(const QString& iValue) = 0;
    // The value of the named tag as the file's tag handler reads it; empty when the
    // handler cannot read tags.
    virtual QString GetFileTagData(const QString& iTag) = 0;
};
