#pragma once

#include "modules/MiscDatabases/PlaylistDatabase.h"

class IOnTheFlyDatabase : public virtual IDatabase {
public:
    virtual QString GetDirectory() = 0;
    virtual void SetDirectory(const QString& iValue) = 0;
    virtual bool GetCached() = 0;
    virtual void SetCached(bool iValue) = 0;
    virtual bool GetAutoRescan() = 0;
    virtual void SetAutoRescan(bool iValue) = 0;
    // Brings the entries in line with the folder's audio files now and, with the cache on,
    // writes the cache file; raises "Not connected." unless connected.
    virtual void Rescan() = 0;
};
using IOnTheFlyDatabasePtr = std::shared_ptr<IOnTheFlyDatabase>;

// The audio files of a folder tree as a browser database, without a music database: the
// entries are kept in the cache file "OnTheFlyCache.kxp" in the folder, and the folder is
// scanned again at connect when there is no cache, when the cache is off, or when
// AutoRescan asks for it.
//
// A scan reads the folder and imports new files under the connect lock only, never the
// update lock that the state and caption are read under: it works on its own copy of the
// entries and puts the result in place in one step. The connect runs in the database's
// connect thread, so the GUI thread never waits for a scan; until it ends the database
// answers "Not connected." at once.
class TOnTheFlyDatabase : public TPlaylistDatabase, public virtual IOnTheFlyDatabase {
    ONDALIS_OBJECT(TOnTheFlyDatabase, TPlaylistDatabase, ClassIDAttribute("OnTheFly"),
                   ClassDescriptionAttribute("On The Fly"))
    ONDALIS_PERSISTENT_FIELDS(TOnTheFlyDatabase,
                              PersistentString(&TOnTheFlyDatabase::fDirectory, "Directory"),
                              PersistentOnOff(&TOnTheFlyDatabase::fCached, "Cached", true),
                              PersistentOnOff(&TOnTheFlyDatabase::fAutoRescan, "AutoRescan", true))
public:
    static constexpr const char* cCacheFilename = "OnTheFlyCache.kxp";

    using TPlaylistDatabase::TPlaylistDatabase;

    QString GetDirectory() override { return GetLocked(fDirectory); }
    void SetDirectory(const QString& iValue) override { SetLocked(fDirectory, iValue); }
    bool GetCached() override { return GetLocked(fCached); }
    void SetCached(bool iValue) override { SetLocked(fCached, iValue); }
    bool GetAutoRescan() override { return GetLocked(fAutoRescan); }
    void SetAutoRescan(bool iValue) override { SetLocked(fAutoRescan, iValue); }
    void Rescan() override;

    QString GetUniqueID() override;
    TDatabaseCapabilities GetCapabilities() override;

protected:
    QString GetDefaultCaption() override;
    void DoConnect() override;
    void DoSavePlaylistItem(const IPlaylistItemPtr& iItem) override;

private:
    // Scans the folder against ioEntries: entries of files that are gone leave, new audio
    // files are imported and appended; entries that are no files stay.
    void ScanInto(const QString& iDirectory, TEntries& ioEntries);
    QString CacheFilename(const QString& iDirectory) const;
    // The cache file in the program's own playlist format.
    void LoadCache(const QString& iFilename, TEntries& oEntries);
    void SaveCache(const QString& iFilename, const TEntries& iEntries);

    QString fDirectory;
    bool fCached = false;
    bool fAutoRescan = false;
};
