#pragma once

#include "DB/Actions/BaseDBAction.h"

class IDBGeneratePlaylistsAction : public virtual IDBAction {
public:
    virtual qint32 GetHours() = 0;
    virtual void SetHours(qint32 iValue) = 0;
    virtual bool GetIncludeCurrent() = 0;
    virtual void SetIncludeCurrent(bool iValue) = 0;
    virtual bool GetOverwrite() = 0;
    virtual void SetOverwrite(bool iValue) = 0;
};

// Generates and saves the playlists of the coming hours of one sub-playlist from the week's
// template assignments, so that a station runs ahead without anyone at the database
// window. Hours that already hold a playlist are kept unless told to overwrite them.
class TDBGeneratePlaylistsAction : public TBaseDBAction, public virtual IDBGeneratePlaylistsAction {
    ONDALIS_OBJECT(TDBGeneratePlaylistsAction, TBaseDBAction, ClassIDAttribute("DatabaseGeneratePlaylists"),
                   ClassDescriptionAttribute("Generate playlists"), ClassCategoryAttribute("Database"))
    ONDALIS_PERSISTENT_FIELDS(TDBGeneratePlaylistsAction,
                              PersistentInteger(&TDBGeneratePlaylistsAction::fHours, "Hours", 1),
                              PersistentBoolean(&TDBGeneratePlaylistsAction::fIncludeCurrent,
                                                "IncludeCurrent", false),
                              PersistentBoolean(&TDBGeneratePlaylistsAction::fOverwrite, "Overwrite", false))
public:
    using TBaseDBAction::TBaseDBAction;

    qint32 GetHours() override { return GetLocked(fHours); }
    void SetHours(qint32 iValue) override { SetLocked(fHours, iValue); }
    bool GetIncludeCurrent() override { return GetLocked(fIncludeCurrent); }
    void SetIncludeCurrent(bool iValue) override { SetLocked(fIncludeCurrent, iValue); }
    bool GetOverwrite() override { return GetLocked(fOverwrite); }
    void SetOverwrite(bool iValue) override { SetLocked(fOverwrite, iValue); }

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;

    qint32 fHours = 1;
    bool fIncludeCurrent = false;
    bool fOverwrite = false;
};
