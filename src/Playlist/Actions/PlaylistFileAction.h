/*
 * Declares a family of actions that differ only in what they do with a loaded playlist. The shared
 * base supplies LoadPlaylist, and each concrete class overrides DoExecute to pass the result to
 * its target. The file is read anew at each execution, so changes to it take effect the next time
 * the action runs. InsertPlaylistAtNextIndex is a free function, so code outside these classes can
 * insert a playlist it already holds.
 */
#pragma once

#include "Playlist/Actions/BaseStringAction.h"

// The forward declaration is enough here, since the header handles playlists only through shared
// pointers.
class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// The actions that load a playlist file into the target: they take it over, insert it at
// the next index or append it, and may start the automation on it.
class TBasePlaylistAction : public TBaseFileAction {
    ONDALIS_OBJECT(TBasePlaylistAction, TBaseFileAction)
public:
    using TBaseFileAction::TBaseFileAction;

protected:
    // The playlist of the expanded file name.
    IPlaylistPtr LoadPlaylist(qint32 iTimeOffset);
};

// Replaces the target's contents and makes no call to start the automation.
class TLoadPlaylistAction : public TBasePlaylistAction {
    ONDALIS_OBJECT(TLoadPlaylistAction, TBasePlaylistAction, ClassIDAttribute("LoadPlaylist"),
                   ClassDescriptionAttribute("Load playlist"), ClassCategoryAttribute("Playlist"))
public:
    using TBasePlaylistAction::TBasePlaylistAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

// Replaces the contents as well, then calls StartAutomation with the playing state noted before
// the replacement.
class TLoadAndPlayPlaylistAction : public TBasePlaylistAction {
    ONDALIS_OBJECT(TLoadAndPlayPlaylistAction, TBasePlaylistAction, ClassIDAttribute("LoadAndPlayPlaylist"),
                   ClassDescriptionAttribute("Load and play playlist"), ClassCategoryAttribute("Playlist"))
public:
    using TBasePlaylistAction::TBasePlaylistAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

// Inserts at the next index with iStart false, so no start is requested.
class TInsertPlaylistAction : public TBasePlaylistAction {
    ONDALIS_OBJECT(TInsertPlaylistAction, TBasePlaylistAction, ClassIDAttribute("InsertPlaylist"),
                   ClassDescriptionAttribute("Insert playlist"), ClassCategoryAttribute("Playlist"))
public:
    using TBasePlaylistAction::TBasePlaylistAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

// Differs from TInsertPlaylistAction only in passing iStart as true.
class TInsertAndPlayPlaylistAction : public TBasePlaylistAction {
    ONDALIS_OBJECT(TInsertAndPlayPlaylistAction, TBasePlaylistAction,
                   ClassIDAttribute("InsertAndPlayPlaylist"),
                   ClassDescriptionAttribute("Insert and play playlist"), ClassCategoryAttribute("Playlist"))
public:
    using TBasePlaylistAction::TBasePlaylistAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

// Goes through the target's Append, so no next index is worked out.
class TAppendPlaylistAction : public TBasePlaylistAction {
    ONDALIS_OBJECT(TAppendPlaylistAction, TBasePlaylistAction, ClassIDAttribute("AppendPlaylist"),
                   ClassDescriptionAttribute("Append playlist"), ClassCategoryAttribute("Playlist"))
public:
    using TBasePlaylistAction::TBasePlaylistAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

class IAutomationControl;

// The entries of iPlaylist, with their metadata, at the target's next index (see
// InsertAtNextIndex).
void InsertPlaylistAtNextIndex(IAutomationControl& iTarget, const IPlaylistPtr& iPlaylist, bool iStart);
