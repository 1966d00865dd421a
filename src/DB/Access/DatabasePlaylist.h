#pragma once

#include "Playlist/Model/Playlist.h"

class IDatabasePlaylist : public virtual IPlaylist {
public:
    virtual TBacktimingOptions GetBacktimingOptions() = 0;
    virtual void SetBacktimingOptions(TBacktimingOptions iValue) = 0;
};
using IDatabasePlaylistPtr = std::shared_ptr<IDatabasePlaylist>;

// The playlist of one hour and sub-playlist as the database window edits it: it belongs to
// one database connection (its unique ID) and waits for fixed times as the window's
// switches say, not as a playout's settings would. A slot loaded later is assigned into the
// same object, so the views bound to it stay valid.
class TDatabasePlaylist : public TPlaylist, public virtual IDatabasePlaylist {
    ONDALIS_OBJECT(TDatabasePlaylist, TPlaylist)
public:
    TDatabasePlaylist(IInstanceDataPtr iInstance, QString iDatabase);

    TBacktimingOptions GetBacktimingOptions() override { return GetLocked(fBacktimingOptions); }
    // Recalculates the times when the value changes.
    void SetBacktimingOptions(TBacktimingOptions iValue) override;
    QString GetDatabaseUniqueID() const { return fDatabase; }

    // An empty database playlist of the same connection.
    IBaseListPtr CreateEmpty() override;

protected:
    // Read inside the timing pass, which holds the lock already.
    TBacktimingOptions DoGetBacktimingOptions() override { return fBacktimingOptions; }

private:
    const QString fDatabase;
    TBacktimingOptions fBacktimingOptions;
};

// The fingerprint of a playlist's content: the MD5 of its stored tree as compact JSON, 32
// upper-case hexadecimal digits. Equal fingerprints count as equal content, so the window
// can tell whether an hour has unsaved changes.
QString PlaylistContentHash(const IPlaylistPtr& iPlaylist);
