#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "GUI/Settings/ConfigUtility/PlayerConfig.h"
#include "GUI/Settings/ConfigUtility/PlaylistConfig.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class TUpgradeConfigPage;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TBaseConfigPageForm;
class TColorBox;

// The window of the configuration utility: the playout layout (playlists and their players)
// and every page registered under IConfigPageAdapter, in one menu tree, edited in memory and
// written to the store by "Save". While it lives it is the instance's engine information, so
// the pages see the counts as they are being edited.
class TConfigForm : public QWidget {
public:
    // The fixed pages, by their index in the page area; the settings pages follow.
    enum TFixedPage { cpWelcome, cpPlaylists, cpPlaylist, cpPlayer, cpUpgrade, cpFixedCount };

    explicit TConfigForm(const IInstanceDataPtr& iInstance, QWidget* iParent = nullptr);
    ~TConfigForm() override;

    QTreeWidget* GetTree() const { return tvMenu; }
    QTreeWidgetItem* GetPlaylistRootNode() const { return fPlaylistRootNode; }
    QTreeWidgetItem* GetUpgradeNode() const { return fUpgradeNode; }
    const std::vector<TBaseConfigPageForm*>& GetPages() const { return fPages; }
    // The page shown in the page area, by its index.
    int GetActivePageIndex() const;
    TUpgradeConfigPage* GetUpgradePage() const { return fUpgradePage; }
    QSpinBox* GetPlaylistCountEdit() const { return edPlaylistCount; }
    QSpinBox* GetPlayerCountEdit() const { return edPlayerCount; }
    QSpinBox* GetEOFWarningEdit() const { return edEOFWarning; }
    QPlainTextEdit* GetAutoCommentEdit() const { return mmAutoComment; }
    QLineEdit* GetCaptionEdit() const { return edCaption; }
    TColorBox* GetColorBox() const { return cbColor; }
    QPushButton* GetSaveButton() const { return btnSave; }
    QPushButton* GetCancelButton() const { return btnCancel; }

    const TPlaylistConfig& GetPlaylistConfig(int iPlaylist) const {
        return fPlaylistConfig[std::size_t(iPlaylist)];
    }
    const TPlayerConfig& GetPlayerConfig(int iPlaylist, int iPlayer) const {
        return fPlayerConfig[std::size_t(iPlaylist)][std::size_t(iPlayer)];
    }
    // What the window offers the instance as its engine information.
    IEngineInfoPtr GetEngineInfo() const;

    // Writes the layout and every page, then closes; false (the window stays open) when the
    // store or a page failed, which a message has said.
    bool Save();
    // Asks "Discard all changes and close?"; closes on Yes.
    void Cancel();
    // The password gate and, on a configuration without the program's own category, the
    // offer to import an older one. Runs once, when the window is first shown.
    void FirstShow();
    // Whether the first showing (the gate) has run.
    bool IsFirstShowDone() const { return !fFirstShow; }

protected:
    void showEvent(QShowEvent* iEvent) override;

private:
    class TEngineInfo;
    friend class TEngineInfo;

    void CreateSkeleton();
    QWidget* CreateWelcomePage();
    QWidget* CreatePlaylistsPage();
    QWidget* CreatePlaylistPage();
    QWidget* CreatePlayerPage();
    TUpgradeConfigPage* CreateUpgradePage();
    void CreateSettingsPages();
    void AnnounceStartupErrors();

    void UpdatePlaylistNodes();
    void UpdatePlayerNodes(int iPlaylist);
    void UpdatePlayerDevices();
    void SetCartPlayerCount(int iValue);

    void NodeChanged(QTreeWidgetItem* iNode);
    void ShowPlaylistPage(int iPlaylist);
    void ShowPlayerPage(int iPlaylist, int iPlayer);
    // The edits of the controls into the current record; nothing while a record is shown.
    void TakePlaylistControls();
    void TakePlayerControls();

    IInstanceDataPtr fInstance;
    std::shared_ptr<TEngineInfo> fEngineInfo;
    std::array<TPlaylistConfig, cMaxPlaylistCount> fPlaylistConfig;
    std::array<std::array<TPlayerConfig, cMaxPlayerCount>, cMaxPlaylistCount> fPlayerConfig;
    TPlaylistConfig* fCurrentPlaylistConfig = nullptr;
    int fCurrentPlaylist = -1;
    TPlayerConfig* fCurrentPlayerConfig = nullptr;
    QTreeWidgetItem* fPlaylistRootNode = nullptr;
    QTreeWidgetItem* fUpgradeNode = nullptr;
    int fCartPlayerCount = 0;
    std::vector<TBaseConfigPageForm*> fPages;
    bool fFirstShow = true;
    bool fShowing = false;

    QTreeWidget* tvMenu;
    QStackedWidget* pcConfig;
    TUpgradeConfigPage* fUpgradePage = nullptr;
    QPushButton* btnSave;
    QPushButton* btnCancel;
    // Playlists
    QSpinBox* edPlaylistCount;
    // Playlist
    QSpinBox* edPlayerCount;
    QSpinBox* edMaxHistoryCount;
    QListWidget* clbPlaylistOptions;
    QListWidget* clbPlaylistGUIOptions;
    QListWidget* clbControlBarOptions;
    QListWidget* clbPlaylistProgressBarOptions;
    QComboBox* cbTimeFormatDuration;
    QComboBox* cbTimeFormatRamp;
    QComboBox* cbTimeFormatRampOverlay;
    QComboBox* cbTimeFormatEOFWarningOverlay;
    QPlainTextEdit* mmAutoComment;
    QPlainTextEdit* mmAttributeColumns;
    // Player
    QLineEdit* edCaption;
    TColorBox* cbColor;
    QComboBox* cbDisplayMode;
    QSpinBox* edEOFWarning;
    QComboBox* cbClickCommand;
    QSpinBox* edFadeDuration;
    QComboBox* cbTimeFormatRemain;
    QComboBox* cbTimeFormatElapsed;
    QComboBox* cbPlayerTimeFormatRamp;
    QListWidget* clbPlayerControlOptions;
    QListWidget* clbPlayerOptions;
    QListWidget* clbButtons;
    QListWidget* clbPlayerProgressBarOptions;
    QListWidget* clbWaveformOptions;
    QListWidget* clbPeakmeterOptions;
    QListWidget* clbItemTypes;
};
