#pragma once

#include "Classes/Object/EnumKeys.h"
#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"

#include <functional>
#include <vector>

class IDatabase;
using IDatabasePtr = std::shared_ptr<IDatabase>;
class QAction;
class QMenu;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;

// Where the item properties open: on the tab last active in a dialog of this mode, on
// the first tab, or pre-listening at once on the page for playback.
ONDALIS_ENUM(TEditPlaylistItemOpenMode, "om", (omDefault, omFirst, omPlayback), ())

// The item properties: the registered pages on a working clone of one item and of its
// entry's metadata. Only saving copies the clones into the item; exports and re-reads work
// on the clones, so a Cancel afterwards leaves the item as it was. The clone pre-listens on
// the output slot "CueEditor".
class TEditPlaylistItemForm : public TBaseInstanceForm {
    ONDALIS_FORM(TEditPlaylistItemForm, TBaseInstanceForm, PNGImageSizeAttribute(16),
                 PNGImageAttribute("nuvola__16x16__actions__player_end"),
                 PNGImageAttribute("nuvola__16x16__actions__1leftarrow"),
                 PNGImageAttribute("nuvola__16x16__actions__1rightarrow"),
                 PNGImageAttribute("nuvola__16x16__actions__player_play"),
                 PNGImageAttribute("nuvola__16x16__actions__player_pause"))
public:
    TEditPlaylistItemForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IPlaylistItemPtr iInitialItem,
                          ISerializablePtr iInitialMetadata, TEditPlaylistItemOpenMode iOpenMode = {},
                          bool iEndMon = false, bool iReadOnly = false, bool iAllowPrevNext = false);
    ~TEditPlaylistItemForm() override;

    // Puts another item into the open dialog.
    void LoadItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata);
    // The pages write into the clones, which then go into the item; false when the
    // operator cancelled at the consistency warnings or OnSave said no.
    bool SaveChanges();

    const IPlaylistItemPtr& GetItem() const { return fItem; }
    const IPlaylistItemPtr& GetClonedItem() const { return fClonedItem; }
    const ISerializablePtr& GetClonedMetadata() const { return fClonedMetadata; }
    const ISourceControlPtr& GetSourceControl() const { return fSourceControl; }
    const std::vector<TBaseEditPlaylistItemPageForm*>& GetPages() const { return fPages; }
    QTabWidget* GetPageControl() const { return pcMain; }
    // Whether the page's tab is shown.
    bool IsPageVisible(const TBaseEditPlaylistItemPageForm* iPage) const;
    TBaseEditPlaylistItemPageForm* GetActivePage() const;
    bool IsReadOnly() const { return fReadOnly; }

    // The buttons and their menu.
    void OkClicked();
    void CancelClicked();
    void PreviousClicked();
    void NextClicked();
    void PlaybackClicked();
    void EndMonClicked();
    void ExportDatabase();
    void ExportKMD();
    void ExportTag();
    void RereadFileTag();
    void RereadKMD();
    void RereadDatabase();
    // Moving the position bar by hand (0 to 1001).
    void PositionBarMoved(int iValue);
    // What the position timer does every 100 ms.
    void timPlaybackTimer();
    // Makes the pre-listen source control when there is none and hands it to every page.
    void CreateSourceControl();
    void ReleaseSourceControl();

    QPushButton* btnOk;
    QPushButton* btnCancel;
    QToolButton* btnExport;
    QWidget* pnlPlayback;
    QToolButton* btnPlayback;
    QSlider* tbPlaybackPosition;
    QToolButton* btnEndMon;
    QWidget* pnlPreviousNext;
    QToolButton* btnPrevious;
    QToolButton* btnNext;
    QAction* alPrevious;
    QAction* alNext;
    QMenu* mnuExport;
    QAction* miExportTag;
    QAction* miExportKMD;
    QAction* miExportDatabase;
    QAction* miRereadFileTag;
    QAction* miRereadKMD;
    QAction* miRereadDatabase;
    QTimer* timPlayback;
    QTimer* timExportButton;

    // The host's answer to a save; setting the argument to false keeps the dialog open.
    std::function<void(TEditPlaylistItemForm&, bool& ioCanClose)> OnSave;
    std::function<void(TEditPlaylistItemForm&)> OnRelease;
    std::function<void(TEditPlaylistItemForm&)> OnLoadPrevious;
    std::function<void(TEditPlaylistItemForm&)> OnLoadNext;
    void* ExtData = nullptr;

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void showEvent(QShowEvent* iEvent) override;
    void reject() override;

private:
    void LoadPages();
    void SavePages();
    void UpdateCaption();
    void UpdatePlaybackControls();
    void ShowExportDone();
    void ObserveSourceControl(bool iOn);
    void ObserveClones(bool iOn);
    void SetPageTabVisible(int iIndex, bool iVisible);
    bool ExecuteCommand(const QString& iCommand);

    IPlaylistItemPtr fInitialItem;
    ISerializablePtr fInitialMetadata;
    IPlaylistItemPtr fItem;
    ISerializablePtr fMetadata;
    ISourceControlPtr fSourceControl;
    IPlaylistItemPtr fClonedItem;
    ISerializablePtr fClonedMetadata;
    std::vector<TBaseEditPlaylistItemPageForm*> fPages;
    IDatabasePtr fDatabase;
    bool fDontSeek = false;
    TEditPlaylistItemOpenMode fOpenMode;
    bool fEndMon;
    bool fReadOnly;
    bool fAllowPrevNext;
    int fActivePage = 0;
    bool fFirstShow = true;
    bool fDestroyed = false;
    QTabWidget* pcMain;
};

// The pre-listen dialog of the remote commands: shown without waiting, on the page for
// playback, pre-listening at once. With the option of a single properties dialog nothing
// opens while any item dialog is open.
void ShowExtraPFLDialog(QWidget* iOwner, const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem,
                        bool iEndMon, const ISerializablePtr& iMetadata);
// Closes, as its Cancel would, the first open dialog of that very item; false when none is open.
bool CloseExtraPFLDialog(const IPlaylistItemPtr& iItem);
void ToggleExtraPFLDialog(QWidget* iOwner, const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem,
                          bool iEndMon, const ISerializablePtr& iMetadata);
// The "EXTRAPFL" commands' word: "ON" shows, "OFF" closes and "ON/OFF" toggles the dialog.
void SwitchExtraPFLDialog(const QString& iOnOff, QWidget* iOwner, const IInstanceDataPtr& iInstance,
                          const IPlaylistItemPtr& iItem, bool iEndMon, const ISerializablePtr& iMetadata);
// Every item dialog open now, in the order they were made.
const std::vector<TEditPlaylistItemForm*>& OpenEditPlaylistItemForms();
