/*
 * Declares the actions that bring a playlist from a database into playback, in layers that add one
 * concern each. The first base class knows which database and sub-playlist are meant, the second
 * adds the options and script and does the fetching, and the concrete classes differ in how they
 * hand the result to the target. Settings are read and written through locked accessors, and the
 * implementation uses these accessors rather than the fields.
 */
#pragma once

#include "DB/Actions/PlaylistActionOption.h"

#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Playlist/Actions/BaseAction.h"

// Inherited virtually, as is IAction, so that a class reaching this interface along two paths has
// a single copy of it, and one implementation of the accessors serves both.
class IDatabaseAction : public virtual IAction {
public:
    virtual QString GetDatabaseID() = 0;
    virtual void SetDatabaseID(const QString& iValue) = 0;
    virtual qint32 GetSubPlaylist() = 0;
    virtual void SetSubPlaylist(qint32 iValue) = 0;
};

// An action on a database of the instance's list, known by its unique ID.
class TBaseDatabaseAction : public TBaseAction, public virtual IDatabaseAction {
    // The quoted names identify the stored values, so they belong to the saved form of an action
    // and should outlive a renaming of the fields.
    ONDALIS_OBJECT(TBaseDatabaseAction, TBaseAction)
    ONDALIS_PERSISTENT_FIELDS(TBaseDatabaseAction,
                              PersistentString(&TBaseDatabaseAction::fDatabaseID, "DatabaseID"),
                              PersistentInteger(&TBaseDatabaseAction::fSubPlaylist, "SubPlaylist"))
public:
    using TBaseAction::TBaseAction;

    // Returns a copy taken under the lock, so the caller can go on using it while another thread
    // sets a new ID.
    QString GetDatabaseID() override { return GetLocked(fDatabaseID); }
    void SetDatabaseID(const QString& iValue) override { SetLocked(fDatabaseID, iValue); }
    qint32 GetSubPlaylist() override { return GetLocked(fSubPlaylist); }
    void SetSubPlaylist(qint32 iValue) override { SetLocked(fSubPlaylist, iValue); }

protected:
    // "Unknown database: %s" when the list has none of that ID.
    IDatabasePtr GetDatabase();

    QString fDatabaseID;
    // Passed along with the slot when a playlist is loaded or saved, so both calls address the
    // same sub-playlist.
    qint32 fSubPlaylist = 0;
};

class IDatabasePlaylistAction : public virtual IDatabaseAction {
public:
    virtual TPlaylistActionOptions GetPlaylistOptions() = 0;
    virtual void SetPlaylistOptions(TPlaylistActionOptions iValue) = 0;
    virtual QString GetPostprocessingScript() = 0;
    virtual void SetPostprocessingScript(const QString& iValue) = 0;
};

// Fetches the playlist of one hour from the database and prepares it as its options say
// (advertising, fixed time, script, warnings, skipping what has passed) before the class
// hands it to the target.
class TBaseDatabasePlaylistAction : public TBaseDatabaseAction, public virtual IDatabasePlaylistAction {
    ONDALIS_OBJECT(TBaseDatabasePlaylistAction, TBaseDatabaseAction)
    ONDALIS_PERSISTENT_FIELDS(TBaseDatabasePlaylistAction,
                              PersistentEnumSet(&TBaseDatabasePlaylistAction::fPlaylistOptions,
                                                "PlaylistOptions", "PlaylistOption"),
                              PersistentString(&TBaseDatabasePlaylistAction::fPostprocessingScript,
                                               "PostprocessingScript"))
public:
    using TBaseDatabaseAction::TBaseDatabaseAction;

    TPlaylistActionOptions GetPlaylistOptions() override { return GetLocked(fPlaylistOptions); }
    void SetPlaylistOptions(TPlaylistActionOptions iValue) override { SetLocked(fPlaylistOptions, iValue); }
    QString GetPostprocessingScript() override { return GetLocked(fPostprocessingScript); }
    void SetPostprocessingScript(const QString& iValue) override { SetLocked(fPostprocessingScript, iValue); }

    // The hour slot of iNow: the start of its hour (of the next one with iNextHour), moved
    // on by whole hours while it is a local time that a daylight-saving change skips.
    static TDateTime PlaylistSlot(TDateTime iNow, bool iNextHour);

protected:
    // Returns a playlist that is not null, or throws. iTimeOffset is in seconds and is added to
    // the action's own time offset.
    IPlaylistPtr RetrievePlaylist(qint32 iTimeOffset);

    // Some options count only together with another: paoSoftFixedTime and paoFixedTimeDummy need
    // paoFixedTime, and paoUpdateAdvertisingSave needs paoUpdateAdvertising.
    TPlaylistActionOptions fPlaylistOptions;
    // An empty script means that no postprocessing takes place and the scripting module isn't
    // looked up.
    QString fPostprocessingScript;

private:
    // An Exception raised in here is logged as a warning and goes no further, so the fetch
    // continues.
    void UpdateAdvertising(const IDatabasePtr& iDatabase, TDateTime iSlot, const IPlaylistPtr& iPlaylist);
    // The playlist must not be empty, since without the dummy option the first element is taken
    // from index 0; RetrievePlaylist checks this.
    void SetFixedTime(TDateTime iSlot, const IPlaylistPtr& iPlaylist);
    // Logs a failure in either case, but passes it on only with paoErrorIfPostprocessingFails.
    void RunPostprocessingScript(const IPlaylistPtr& iPlaylist);
    // Runs as the last step, so that it judges the start times of the final list, with the dummy
    // element and the script's changes in it.
    void SkipToCurrentTime(TDateTime iSlot, const IPlaylistPtr& iPlaylist);
};

class TDatabaseLoadPlaylistAction : public TBaseDatabasePlaylistAction {
    // The class ID names this action type independently of the C++ class name; the description and
    // category are its readable labels.
    ONDALIS_OBJECT(TDatabaseLoadPlaylistAction, TBaseDatabasePlaylistAction,
                   ClassIDAttribute("DatabaseLoadPlaylist"),
                   ClassDescriptionAttribute("Load database playlist"), ClassCategoryAttribute("Database"))
public:
    using TBaseDatabasePlaylistAction::TBaseDatabasePlaylistAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

// Replaces the target's content like the plain load, then starts it with regard to whether it was
// already playing.
class TDatabaseLoadAndPlayPlaylistAction : public TBaseDatabasePlaylistAction {
    ONDALIS_OBJECT(TDatabaseLoadAndPlayPlaylistAction, TBaseDatabasePlaylistAction,
                   ClassIDAttribute("DatabaseLoadAndPlayPlaylist"),
                   ClassDescriptionAttribute("Load and play database playlist"),
                   ClassCategoryAttribute("Database"))
public:
    using TBaseDatabasePlaylistAction::TBaseDatabasePlaylistAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

// Places the playlist at the target's next index and doesn't ask for playback; the playing variant
// differs only in the last argument of the same call.
class TDatabaseInsertPlaylistAction : public TBaseDatabasePlaylistAction {
    ONDALIS_OBJECT(TDatabaseInsertPlaylistAction, TBaseDatabasePlaylistAction,
                   ClassIDAttribute("DatabaseInsertPlaylist"),
                   ClassDescriptionAttribute("Insert database playlist"), ClassCategoryAttribute("Database"))
public:
    using TBaseDatabasePlaylistAction::TBaseDatabasePlaylistAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

class TDatabaseInsertAndPlayPlaylistAction : public TBaseDatabasePlaylistAction {
    ONDALIS_OBJECT(TDatabaseInsertAndPlayPlaylistAction, TBaseDatabasePlaylistAction,
                   ClassIDAttribute("DatabaseInsertAndPlayPlaylist"),
                   ClassDescriptionAttribute("Insert and play database playlist"),
                   ClassCategoryAttribute("Database"))
public:
    using TBaseDatabasePlaylistAction::TBaseDatabasePlaylistAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

// Leaves the target's present content in place and adds the fetched playlist through Append.
class TDatabaseAppendPlaylistAction : public TBaseDatabasePlaylistAction {
    ONDALIS_OBJECT(TDatabaseAppendPlaylistAction, TBaseDatabasePlaylistAction,
                   ClassIDAttribute("DatabaseAppendPlaylist"),
                   ClassDescriptionAttribute("Append database playlist"), ClassCategoryAttribute("Database"))
public:
    using TBaseDatabasePlaylistAction::TBaseDatabasePlaylistAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};
