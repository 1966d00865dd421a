#pragma once

#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Playout/Cartwall/CartwallInterfaces.h"
#include "Playout/Engine/EngineOption.h"

#include <mutex>
#include <vector>

class TPlaybackControl;

// The root of the playout: one playback control per configured playlist, the cartwall when it
// is enabled, the ordinary players that play, and the desktop (the playlists in playback, the
// cartwall's page list and what the plug-ins keep) as a file. Its messages are handled in the
// dispatcher's thread.
//
// The controls, the cartwall and the active players are guarded by a lock of their own that
// is taken for nothing but reading or swapping them: a playback control that asks the engine
// for its siblings under its own lock must not wait for the engine's update lock, which a
// desktop load holds while it takes the controls' locks.
class TPlaybackEngine : public TUpdateObject, public virtual IEngine, public virtual IEngineInfo {
    ONDALIS_OBJECT(TPlaybackEngine, TUpdateObject)
public:
    // iCartwallOnly: no playback controls are made.
    TPlaybackEngine(IInstanceDataPtr iInstance, bool iCartwallOnly);
    ~TPlaybackEngine() override;

    // Both interfaces count the playlists.
    int GetPlaybackControlCount() override;
    IPlaybackControlPtr GetPlaybackControl(int iIndex) override;
    // The control itself, for what the interface does not reach.
    std::shared_ptr<TPlaybackControl> GetPlaybackControlObject(int iIndex);
    ICartwallControlPtr GetCartwallControl() override;
    std::vector<IPlayerControlPtr> GetActivePlayers() override;
    QString GetDesktopFilename() override;
    bool GetModified() override;
    void SetModified(bool iValue) override;
    void LoadDesktop(const QString& iFilename) override;
    void SaveDesktop() override;
    void SaveDesktopAs(const QString& iFilename) override;
    void NewDesktop() override;
    // The desktop counts as unchanged once what was posted before this has been handled: after
    // a load, and at a start that loads none, whose windows change what they show.
    void PostDesktopNotChanged();
    ISXMLNodePtr SaveAsXML(const ISXMLDocumentPtr& iDocument, bool iAsTemplate) override;
    void LoadFromXML(const ISXMLNodePtr& iXML) override;
    void Initialize() override;
    void Finalize() override;
    void AddDesktopPlugin(const IEngineDesktopPluginPtr& iPlugin) override;
    void RemoveDesktopPlugin(const IEngineDesktopPluginPtr& iPlugin) override;

    int GetPlayerCount(int iIndex) override;
    // The cartwall's grid width × height; 0 without a cartwall.
    int GetCartPlayerCount() override;
    // Always raises: the count follows the cartwall's grid.
    void SetCartPlayerCount(int iValue) override;

    TEngineOptions GetOptions() { return GetLocked(fOptions); }
    bool GetCartwallOnly() const { return fCartwallOnly; }

protected:
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    // Observes the remote controller, the controls, their players and the cartwall, and makes
    // the engine a client of the instance, where others find it.
    virtual void RegisterInterfaces();
    virtual void UnregisterInterfaces();

private:
    std::vector<std::shared_ptr<TPlaybackControl>> Controls();
    std::vector<IEngineDesktopPluginPtr> Plugins();
    // The ordinary player that a player message names, or none.
    IPlayerControlPtr PlayerOfMessage(const IBaseMessagePtr& iMessage);
    // Whether a change message of a playlist or a player changes what the desktop holds.
    static bool IsEditOfPlaylist(const IBaseMessagePtr& iMessage);
    bool IsEditOfPlayer(const IBaseMessagePtr& iMessage);

    const bool fCartwallOnly;
    TEngineOptions fOptions;
    bool fModified = false;
    QString fDesktopFilename;
    std::vector<IEngineDesktopPluginPtr> fDesktopPlugins;
    bool fRegistered = false;

    // Guards the three below only (see the class comment).
    std::mutex fListLock;
    std::vector<std::shared_ptr<TPlaybackControl>> fPlaybackControls;
    ICartwallControlPtr fCartwallControl;
    std::vector<IPlayerControlPtr> fActivePlayers;
};
