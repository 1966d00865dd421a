#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Object/ByteSet.h"
#include "GUI/Forms/BaseInstanceForm.h"

#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

class IBassFileEncoderSettings;
class IBassStreamDSPPluginList;
class IPlaylist;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TBassDSPPluginsConfigPageForm;
class TBassMixdown;

// The message of the pull thread when the mix reached its end by itself; its one argument is
// the error that ended it early, empty when it ended well.
inline const QString cMixdownEnded = QStringLiteral("MIXDOWN_ENDED");

// The window "Mixdown": renders its items into one file, as the automation would play them,
// with the regions, the cue sheet and the sound processing chosen on its pages. A thread of
// its own pulls the mix as fast as decoding and encoding allow; the window shows where it
// stands. Its settings are the category "preferences", sections "Mixdown" and the plug-ins'
// "MixdownDSPPlugin" sections.
class TBassMixdownForm : public TBaseInstanceForm {
    ONDALIS_FORM(TBassMixdownForm, TBaseInstanceForm)
public:
    TBassMixdownForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, std::shared_ptr<IPlaylist> iItems);
    ~TBassMixdownForm() override;

    bool IsRunning() const { return fMixdown != nullptr; }
    // "Start", or "Stop" while it runs.
    void StartClicked();
    // "Change...": the encoder settings' dialog.
    void ChangeFormatClicked();
    // "Select...": the save dialog of the output file.
    void SelectFileClicked();
    void CloseClicked();

    QLineEdit* GetFilenameEdit() const { return edFilename; }
    QLabel* GetFormatLabel() const { return lblFormatSummary; }
    QListWidget* GetRegionList() const { return lbRegions; }
    QCheckBox* GetCueSheetBox() const { return cbCueSheet; }
    QListWidget* GetItemTypeList() const { return lbItemTypes; }
    QPushButton* GetStartButton() const { return btnStart; }
    QPushButton* GetCloseButton() const { return btnClose; }
    QLabel* GetItemLabel() const { return lblItem; }
    QLabel* GetPositionLabel() const { return lblPosition; }
    QProgressBar* GetProgressBar() const { return pbProgress; }
    const TByteSet& GetIncludedRegions() const { return fIncludedRegions; }
    const std::shared_ptr<IBassFileEncoderSettings>& GetEncoderSettings() const { return fSettings; }

protected:
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void closeEvent(QCloseEvent* iEvent) override;
    void reject() override;

private:
    void ReadSettings();
    void WriteSettings();
    void RegionsClicked();
    void ItemTypesClicked();
    void Start();
    // Ends the run: the thread first, then the encoder (which completes the file), the
    // plug-ins and the mix. The encoder's complaint, if any, is the answer.
    QString Stop();
    void UpdateProgress();
    void ShowInformation(const QString& iText);

    const std::shared_ptr<IPlaylist> fItems;
    std::shared_ptr<IBassFileEncoderSettings> fSettings;
    std::shared_ptr<IBassStreamDSPPluginList> fDSPPlugins;
    TByteSet fIncludedRegions;
    TPlaylistItemTypes fCueSheetItemTypes = TPlaylistItemTypes::All();
    std::unique_ptr<TBassMixdown> fMixdown;
    std::thread fPullThread;
    std::atomic<bool> fStopPull{false};
    double fTotalDuration = 0;
    QTimer fProgressTimer;

    QTabWidget* pcPages;
    QLineEdit* edFilename;
    QPushButton* btnSelectFile;
    QLabel* lblFormatSummary;
    QPushButton* btnChangeFormat;
    QListWidget* lbRegions;
    QCheckBox* cbCueSheet;
    QListWidget* lbItemTypes;
    TBassDSPPluginsConfigPageForm* fDSPPage = nullptr;
    QLabel* lblItem;
    QLabel* lblPosition;
    QProgressBar* pbProgress;
    QPushButton* btnStart;
    QPushButton* btnClose;
};
