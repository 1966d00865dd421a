#pragma once

#include "GUI/MainWindow/MainForm.h"

class QGridLayout;
class QSplitter;
class QVBoxLayout;

// The on-air window of the mode "playout": a layout that follows the window's size. On the
// left, under the toolbar, the playlists one above the other, the row of player panels in
// equal widths, the progress panel and the embedded cartwall; on the right the browser and
// the screen objects.
class TAutoMainForm : public TMainForm {
    ONDALIS_FORM(TAutoMainForm, TMainForm)
public:
    TAutoMainForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TEngineMaker iEngineMaker = {});
    ~TAutoMainForm() override;

    QWidget* GetPlaylistArea() const { return pnlPlaylists; }
    QWidget* GetPlayerRow() const { return gpPlayers; }
    QWidget* GetRightPanel() const { return pnlRight; }
    QSplitter* GetLeftRightSplitter() const { return spLeftRight; }
    QSplitter* GetPlaylistSplitter() const { return fPlaylistSplitter; }
    // The player row's height follows the tallest panel's optimal height.
    void UpdatePlayerRowHeight();

protected:
    void FormCreate() override;
    void resizeEvent(QResizeEvent* iEvent) override;

    void PlacePlaybackForm(int iIndex) override;
    void PlacePlayerForm(int iPlaylist, int iPlayer) override;
    void PlaceCartwallForm() override;
    void PlaceProgressPanel() override;
    void PlaceBrowserForm() override;
    void PlaceToolWindow(TBaseToolWindowForm* iForm) override;

private:
    void StackPlaylistWindows();

    int fLastMaxPlayerHeight = -1;
    QSplitter* spLeftRight;
    QWidget* pnlMain;
    QVBoxLayout* fMainLayout;
    QWidget* pnlLeft;
    QVBoxLayout* fLeftLayout;
    QWidget* pnlPlaylists;
    QSplitter* fPlaylistSplitter;
    QWidget* gpPlayers;
    QGridLayout* fPlayersLayout;
    QWidget* pnlRight;
    QVBoxLayout* fRightLayout;
    // Where the next top-aligned screen object goes in the right panel's layout.
    int fTopToolWindows = 0;
};
