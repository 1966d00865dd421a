/*
 * Declares the actions that play or insert a stream or a network file given by its URL. A concrete
 * action's DoExecute calls InsertItem with a start flag; InsertItem finds the target and calls
 * back into DoGetItem, which the stream and network file bases override to create their item. The
 * play and insert variants of a kind therefore differ only in that flag. URL, title and duration
 * are persistent fields, and their accessors go through GetLocked and SetLocked.
 */
#pragma once

#include "Playlist/Actions/BaseAction.h"

// The values are exchanged as entered: GetURL returns the text with its variables still
// unexpanded.
class IURLAction : public virtual IAction {
public:
    virtual QString GetURL() = 0;
    virtual void SetURL(const QString& iValue) = 0;
    virtual QString GetItemTitle() = 0;
    virtual void SetItemTitle(const QString& iValue) = 0;
};

// Puts an item made of its URL (expanded) and item title (as it stands) at the target's
// next index; the "Play" actions then start it.
class TBaseURLAction : public TBaseAction, public virtual IURLAction {
    ONDALIS_OBJECT(TBaseURLAction, TBaseAction)
    ONDALIS_PERSISTENT_FIELDS(TBaseURLAction, PersistentString(&TBaseURLAction::fURL, "URL"),
                              PersistentString(&TBaseURLAction::fItemTitle, "ItemTitle"))
public:
    using TBaseAction::TBaseAction;

    QString GetURL() override { return GetLocked(fURL); }
    void SetURL(const QString& iValue) override { SetLocked(fURL, iValue); }
    QString GetItemTitle() override { return GetLocked(fItemTitle); }
    void SetItemTitle(const QString& iValue) override { SetLocked(fItemTitle, iValue); }

protected:
    // Creates a new item on each call, so running an action twice never inserts the same object
    // twice. InsertItem passes the result straight to the target without testing it for null.
    virtual IPlaylistItemPtr DoGetItem(qint32 iTimeOffset) = 0;
    // Calls DoGetItem from within the insertion callback, so the item is created only when its
    // index is known.
    void InsertItem(qint32 iDefaultPlaylist, qint32 iTimeOffset, bool iStart);

    // Kept unexpanded, so that variables are evaluated with the time offset of each execution. The
    // caption of a stream action without a title shows this raw text too.
    QString fURL;
    QString fItemTitle;
};

class IStreamAction : public virtual IURLAction {
public:
    // In seconds; 0 does not mean an empty item but a stream that goes on without end.
    virtual TTimeValue GetDuration() = 0;
    virtual void SetDuration(TTimeValue iValue) = 0;
};

// A stream item of the action's duration, or one without end for a duration of 0.
class TBaseStreamAction : public TBaseURLAction, public virtual IStreamAction {
    ONDALIS_OBJECT(TBaseStreamAction, TBaseURLAction)
    ONDALIS_PERSISTENT_FIELDS(TBaseStreamAction,
                              PersistentTimeValue(&TBaseStreamAction::fDuration, "Duration"))
public:
    using TBaseURLAction::TBaseURLAction;

    // "%s (%s)": the description and the item title, or the URL when that is empty.
    QString GetCaption() override;
    TTimeValue GetDuration() override { return GetLocked(fDuration); }
    void SetDuration(TTimeValue iValue) override { SetLocked(fDuration, iValue); }

protected:
    IPlaylistItemPtr DoGetItem(qint32 iTimeOffset) override;

    // An action whose duration stays at this initial value produces the endless kind of item.
    TTimeValue fDuration = 0;
};

// Requests a start by passing true; the duration decides which stream item is created.
class TPlayStreamAction : public TBaseStreamAction {
    ONDALIS_OBJECT(TPlayStreamAction, TBaseStreamAction, ClassIDAttribute("PlayStream"),
                   ClassDescriptionAttribute("Play stream"), ClassCategoryAttribute("Stream"))
public:
    using TBaseStreamAction::TBaseStreamAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override {
        InsertItem(iDefaultPlaylist, iTimeOffset, true);
    }
};

// Creates the same items as TPlayStreamAction but passes false, so no start is requested.
class TInsertStreamAction : public TBaseStreamAction {
    ONDALIS_OBJECT(TInsertStreamAction, TBaseStreamAction, ClassIDAttribute("InsertStream"),
                   ClassDescriptionAttribute("Insert stream"), ClassCategoryAttribute("Stream"))
public:
    using TBaseStreamAction::TBaseStreamAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override {
        InsertItem(iDefaultPlaylist, iTimeOffset, false);
    }
};

// A file item whose file name is the URL: the file manager fetches it when it plays.
class TBaseNetworkFileAction : public TBaseURLAction {
    ONDALIS_OBJECT(TBaseNetworkFileAction, TBaseURLAction)
public:
    using TBaseURLAction::TBaseURLAction;

protected:
    // Needs no duration, as a file item is given only its file name and title.
    IPlaylistItemPtr DoGetItem(qint32 iTimeOffset) override;
};

// Inserts the file item and requests its start.
class TPlayNetworkFileAction : public TBaseNetworkFileAction {
    ONDALIS_OBJECT(TPlayNetworkFileAction, TBaseNetworkFileAction, ClassIDAttribute("PlayNetworkFile"),
                   ClassDescriptionAttribute("Play network file"), ClassCategoryAttribute("Network file"))
public:
    using TBaseNetworkFileAction::TBaseNetworkFileAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override {
        InsertItem(iDefaultPlaylist, iTimeOffset, true);
    }
};

// Inserts the file item without requesting a start.
class TInsertNetworkFileAction : public TBaseNetworkFileAction {
    ONDALIS_OBJECT(TInsertNetworkFileAction, TBaseNetworkFileAction, ClassIDAttribute("InsertNetworkFile"),
                   ClassDescriptionAttribute("Insert network file"), ClassCategoryAttribute("Network file"))
public:
    using TBaseNetworkFileAction::TBaseNetworkFileAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override {
        InsertItem(iDefaultPlaylist, iTimeOffset, false);
    }
};
