#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Interfaces/Playout/PlaybackControlOption.h"
#include "Classes/Object/Interface.h"
#include "Classes/Object/UpdateObject.h"

#include <vector>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class IPlayerControl;
using IPlayerControlPtr = std::shared_ptr<IPlayerControl>;
class IEventList;
using IEventListPtr = std::shared_ptr<IEventList>;
class ICartwallControl;
using ICartwallControlPtr = std::shared_ptr<ICartwallControl>;
class ISXMLDocument;
using ISXMLDocumentPtr = std::shared_ptr<ISXMLDocument>;
class ISXMLNode;
using ISXMLNodePtr = std::shared_ptr<ISXMLNode>;

// A playlist in playback, as far as the model layer asks about it.
class IPlaybackControl : public virtual IInterface {
public:
    // The first entry that holds the item; -1 when none does.
    virtual int IndexOfItem(const IPlaylistItemPtr& iItem) = 0;
    // Under the control's read lock: the items from its next entry to its end whose type
    // is in iTypes, leaving out entries in history and entries flagged as overflow.
    // (A control that is a playlist answers with GetUpcomingPlaylistItems of the playlist
    // routines.)
    virtual std::vector<IPlaylistItemPtr> GetUpcomingItems(TPlaylistItemTypes iTypes) = 0;
    // From 0, as the engine counts its playlists.
    virtual int GetIndex() = 0;
    virtual int GetPlayerCount() = 0;
    // Raises ERangeError outside 0 .. count - 1.
    virtual IPlayerControlPtr GetPlayer(int iIndex) = 0;
    // The index of the first player whose item is that very item; -1 when none holds it.
    virtual int GetPlayerOfItem(const IPlaylistItemPtr& iItem) = 0;
    // In assist mode: starts the loaded item that comes first in the playlist and fades out
    // the other playing players.
    virtual void AssistNext() = 0;
    // The playlist's timed events; none when it has none.
    virtual IEventListPtr GetEventList() = 0;
    virtual TPlaybackControlOptions GetOptions() = 0;
};
using IPlaybackControlPtr = std::shared_ptr<IPlaybackControl>;

// The counts of the playout: from the running engine, or from the configuration while none
// runs.
class IEngineInfo : public virtual IInterface {
public:
    virtual int GetPlaybackControlCount() = 0;
    // iIndex: 0 is the first playlist.
    virtual int GetPlayerCount(int iIndex) = 0;
    virtual int GetCartPlayerCount() = 0;
    virtual void SetCartPlayerCount(int iValue) = 0;
};
using IEngineInfoPtr = std::shared_ptr<IEngineInfo>;

// An object that keeps its own part of a desktop file (the browser panel, for one).
class IEngineDesktopPlugin : public virtual IInterface {
public:
    // iXML: the desktop's root element.
    virtual void LoadDesktopContents(const ISXMLNodePtr& iXML) = 0;
    // Appends its elements to iParentNode, the desktop's root element.
    virtual void SaveDesktopContents(const ISXMLDocumentPtr& iDocument, const ISXMLNodePtr& iParentNode,
                                     bool iAsTemplate) = 0;
    virtual void ClearDesktopContents() = 0;
};
using IEngineDesktopPluginPtr = std::shared_ptr<IEngineDesktopPlugin>;

// Change message of the engine, and the message it posts to itself after a desktop was loaded
// or cleared: the change messages of the load come before it, and after it the desktop is
// clean.
inline const QString cEngineChange = QStringLiteral("ENGINE_CHANGE");
inline const QString cEngineDesktopNotChanged = QStringLiteral("ENGINE_DESKTOPNOTCHANGED");

// The playback engine: one playback control (the playlist in playback) per playlist of the
// playout, the cartwall, the players that play, and the desktop (the playlists, the cartwall's
// page list and what the plug-ins keep) as a file.
class IEngine : public virtual IUpdateObject {
public:
    virtual int GetPlaybackControlCount() = 0;
    // 0 is the first.
    virtual IPlaybackControlPtr GetPlaybackControl(int iIndex) = 0;
    // None when the cartwall is switched off.
    virtual ICartwallControlPtr GetCartwallControl() = 0;
    // The ordinary players that play, the most recently started first.
    virtual std::vector<IPlayerControlPtr> GetActivePlayers() = 0;
    // Empty: the desktop is untitled.
    virtual QString GetDesktopFilename() = 0;
    virtual bool GetModified() = 0;
    virtual void SetModified(bool iValue) = 0;
    // A template (".kxt") loads as an untitled desktop. Raises "Error opening %s: %s"; the
    // desktop is then untitled, as it may be partly loaded.
    virtual void LoadDesktop(const QString& iFilename) = 0;
    // Raises "Desktop filename is not set." on an untitled desktop.
    virtual void SaveDesktop() = 0;
    virtual void SaveDesktopAs(const QString& iFilename) = 0;
    virtual void NewDesktop() = 0;
    // The desktop's root element "Ondalis", made in iDocument (not attached).
    virtual ISXMLNodePtr SaveAsXML(const ISXMLDocumentPtr& iDocument, bool iAsTemplate) = 0;
    virtual void LoadFromXML(const ISXMLNodePtr& iXML) = 0;
    virtual void Initialize() = 0;
    virtual void Finalize() = 0;
    virtual void AddDesktopPlugin(const IEngineDesktopPluginPtr& iPlugin) = 0;
    virtual void RemoveDesktopPlugin(const IEngineDesktopPluginPtr& iPlugin) = 0;
};
using IEnginePtr = std::shared_ptr<IEngine>;
