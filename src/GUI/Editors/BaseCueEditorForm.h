#pragma once

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Editors/CueButton.h"
#include "GUI/Editors/CueEditor.h"
#include "GUI/Editors/CueEditorSettings.h"
#include "GUI/Forms/BaseInstanceForm.h"

#include <functional>

class IAudioSource;
using IAudioSourcePtr = std::shared_ptr<IAudioSource>;
class ICueDataItem;
class IDatabase;
using IDatabasePtr = std::shared_ptr<IDatabase>;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class ISourceControl;
using ISourceControlPtr = std::shared_ptr<ISourceControl>;
class QLabel;
class QSplitter;
class QTabWidget;
class QTimer;
class TCueMarkerTreeView;
class TEditCueDataForm;
class TSkinnedButton;

// The frame of the cue editors: a transport bar that pre-listens the item on a source
// control from the host, the time displays, the cue marker lists (favourites and all), the
// item's cue data, the export buttons and the "PFL " commands of the remote controller. A
// subclass puts its view of the item into the top panel above the toolbar.
class TBaseCueEditorForm : public TBaseInstanceForm, public virtual ICueEditor {
    ONDALIS_FORM(TBaseCueEditorForm, TBaseInstanceForm, PNGImageSizeAttribute(22),
                 PNGImageAttribute("nuvola__22x22__actions__player_pause"),
                 PNGImageAttribute("nuvola__22x22__actions__player_play"),
                 PNGImageAttribute("nuvola__22x22__actions__player_start"),
                 PNGImageAttribute("nuvola__22x22__actions__player_end"),
                 PNGImageAttribute("nuvola__22x22__actions__kaboodleloop"))
public:
    // The host's pre-listen source control for the editor's item.
    using TGetSourceControlEvent = std::function<ISourceControlPtr(TBaseCueEditorForm&)>;

    TBaseCueEditorForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TBaseCueEditorForm() override;

    const IPlaylistItemPtr& GetItem() const { return fItem; }
    // Binds an item or none; subclasses call the base first.
    virtual void SetItem(const IPlaylistItemPtr& iItem);
    const ISourceControlPtr& GetSourceControl() const { return fSourceControl; }
    void SetSourceControl(const ISourceControlPtr& iValue);
    const IDatabasePtr& GetDatabase() const { return fDatabase; }
    void SetExportButtons(bool iValue);
    QString GetBaseCaption() const { return fBaseCaption; }
    void SetBaseCaption(const QString& iValue);
    // Lets go of the item's file; subclasses drop their file handles and call the base.
    virtual void ReleaseFile();

    TGetSourceControlEvent OnGetPFLSourceControl;
    std::function<void(TBaseCueEditorForm&)> OnWantSourceControl;

    // The play position: the audio source's, else the one kept for the next play (-1: none).
    double GetPlayPosition() const;
    // Seeks the audio source, else keeps the position for the next play.
    void SetPlayPosition(double iSeconds);
    bool GetLoopMode() const { return fLoopMode; }
    void SetLoopMode(bool iValue);
    TCueEditorOptions GetOptions() const { return fOptions; }
    TCuePositionTypes GetFavoriteMarkers() const { return fFavoriteMarkers; }

    // The transport actions; each obtains the source control first.
    void btnPlayClick();
    void btnPauseClick();
    void btnResetClick();
    void btnEndMonClick();
    void btnLoopModeClick();
    // A command of the remote controller; true when it was one of the editor's.
    virtual bool ExecuteCommand(const QString& iCommand);
    // Refreshes the time displays as the timer does.
    virtual void timTimerTimer();

    // The handlers of the marker lists, which a subclass binds to its own view as well.
    double DoGetPosition() const { return GetPlayPosition(); }
    void DoSetPosition(double iSeconds) { SetPlayPosition(iSeconds); }
    void DoPlayFromPosition(double iSeconds);
    void DoSetLoopMode() { SetLoopMode(true); }
    void DoCueModeOn(double iSeconds);
    void DoSelectCueMarker(TCuePositionType iType);
    void DoSelectCueDataItem(const std::shared_ptr<ICueDataItem>&) {}

    TCueMarkerTreeView* GetFavoritesCueMarkerTreeView() const { return fFavoritesCueMarkerTreeView; }
    TCueMarkerTreeView* GetAllCueMarkerTreeView() const { return fAllCueMarkerTreeView; }
    TEditCueDataForm* GetEditCueDataForm() const { return fEditCueDataForm; }
    QWidget* GetTopPanel() const { return pnlTop; }
    QWidget* GetToolbarPanel() const { return pnlToolbar; }
    QTabWidget* GetPageControl() const { return pcMain; }
    QWidget* GetExportPanel() const { return pnlExport; }
    TSkinnedButton* GetPauseButton() const { return btnPause; }
    TSkinnedButton* GetPlayButton() const { return btnPlay; }
    TSkinnedButton* GetResetButton() const { return btnReset; }
    TSkinnedButton* GetElapsedButton() const { return btnElapsed; }
    TSkinnedButton* GetRemainButton() const { return btnRemain; }
    TSkinnedButton* GetEndMonButton() const { return btnEndMon; }
    TSkinnedButton* GetLoopModeButton() const { return btnLoopMode; }
    TSkinnedButton* GetRampButton() const { return btnRamp; }
    TSkinnedButton* GetExportTagButton() const { return btnExportTag; }
    TSkinnedButton* GetExportKMDButton() const { return btnExportKMD; }
    TSkinnedButton* GetExportDatabaseButton() const { return btnExportDatabase; }
    QTimer* GetTimer() const { return timTimer; }
    // Whether the transport button is drawn lit.
    bool IsButtonLit(const TSkinnedButton* iButton) const;

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    virtual void SourceControlChanged();
    // A skinned button of the toolbar drawn by the editor's button skin.
    TSkinnedButton* NewToolbarButton(const char* iName, const QString& iHint, int iGlyph, int iWidth,
                                     int iHeight);
    // The action, with its failure shown to the operator.
    void RunAction(const std::function<void()>& iAction);

    IPlaylistItemPtr fItem;
    IDatabasePtr fDatabase;
    double fCurrentPosition = -1;
    ISourceControlPtr fSourceControl;
    IAudioSourcePtr fSource;
    TALButtonSkin fButtonSkin;
    TCueEditorOptions fOptions;
    TCuePositionTypes fFavoriteMarkers;
    QString fBaseCaption;
    bool fLoopMode = false;
    // The top panel's height while none is stored; a subclass's view may need less.
    int fDesignTopPanelHeight = 191;

    QSplitter* spMain;
    QWidget* pnlTop;
    QWidget* pnlView;
    QWidget* pnlToolbar;
    TSkinnedButton* btnPause;
    TSkinnedButton* btnPlay;
    TSkinnedButton* btnReset;
    TSkinnedButton* btnElapsed;
    TSkinnedButton* btnRemain;
    TSkinnedButton* btnEndMon;
    TSkinnedButton* btnLoopMode;
    TSkinnedButton* btnRamp;
    QTabWidget* pcMain;
    QWidget* tsFavoriteMarkers;
    QWidget* tsAllMarkers;
    QWidget* tsOther;
    QWidget* pnlExport;
    QLabel* lblExport;
    TSkinnedButton* btnExportTag;
    TSkinnedButton* btnExportKMD;
    TSkinnedButton* btnExportDatabase;
    QTimer* timTimer;

private:
    void NeedSourceControl();
    void ObserveSourceControl(bool iOn);
    void UpdateExportButtons();
    void UpdateCaption();
    void ExportTag();
    void ExportKMD();
    void ExportDatabase();
    // Set while a remote command runs.
    struct TCommandScope {
        explicit TCommandScope(bool& iFlag) : fFlag(iFlag) { fFlag = true; }
        ~TCommandScope() { fFlag = false; }
        bool& fFlag;
    };
    bool fInCommand = false;

    TCueMarkerTreeView* fFavoritesCueMarkerTreeView = nullptr;
    TCueMarkerTreeView* fAllCueMarkerTreeView = nullptr;
    TEditCueDataForm* fEditCueDataForm = nullptr;
};
