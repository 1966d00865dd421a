#pragma once

#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "GUI/Players/BasePlayerForm.h"

class IAdvancedCoreModule;

// The panel of one player of a playlist in playback: its section "Player%d_%d" (playlist and
// player counted from 0) in the categories "gui" and "skin", the menus of its options, the
// "GUIOPTION" and "PROGRESSBAR" commands of its player's command ID, and the drop of several
// items, which the advanced core module wraps into one container. While the playlist runs in
// automation its buttons are disabled: the automation plays, not the operator.
class TOrdinaryPlayerForm : public TBasePlayerForm {
    ONDALIS_FORM(TOrdinaryPlayerForm, TBasePlayerForm)
public:
    TOrdinaryPlayerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                        IPlaybackControlPtr iPlaybackControl, IPlayerControlPtr iPlayerControl);
    ~TOrdinaryPlayerForm() override;

    const IPlaybackControlPtr& GetPlaybackControl() const { return fPlaybackControl; }
    void LoadDefaultSkin() override;
    // Shift held wraps every item into one hook container; otherwise several items go into a
    // new container holding copies of them (both with the advanced core module), else the
    // first is taken.
    void LoadDroppedPlaylist(const IPlaylistPtr& iPlaylist) override;
    void LoadDroppedPlaylist(const IPlaylistPtr& iPlaylist, bool iShift);
    // The player's text commands for the panel; true when the command was one of them.
    bool ExecuteCommand(const QString& iCommand);

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void UpdateEnabledButtons() override;

private:
    void BuildMenus();
    void UpdateMenus();
    void ObservePlaybackControl(bool iOn);

    IPlaybackControlPtr fPlaybackControl;
    std::shared_ptr<IAdvancedCoreModule> fAdvancedCoreModule;
    QMenu* miPlayerControlOptions = nullptr;
    QMenu* miPlayerOptions = nullptr;
    QMenu* miProgressBarOptions = nullptr;
    QMenu* miPeakmeterOptions = nullptr;
    QMenu* miItemTypes = nullptr;
};
