#pragma once

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Forms/BaseInstanceForm.h"

#include <QTimer>

#include <array>
#include <memory>
#include <vector>

class IMultiAudioSource;
class IPlaylist;
class ISourceControl;
class QLabel;
class QWidget;
class TALGraphicCueButton;
class TMixEditorSourceItem;
class TMultiWaveformEditor;
class TSkinnedButton;

// The window "Mix Editor": shapes the transitions between consecutive items of a playlist on
// a multi-waveform editor, pre-listens them as one source on the slot "MixEditor", shows a
// button per cue position of the selected item, and keeps an undo and redo history of the
// whole playlist. It edits the caller's items in place and can restore them as they were
// given ("Discard Changes"). Closing hides it; it answers the "MIXEDITOR ..." commands for
// as long as it exists, also while hidden.
class TMixEditorForm : public TBaseInstanceForm {
    ONDALIS_FORM(TMixEditorForm, TBaseInstanceForm, PNGImageSizeAttribute(22),
                 PNGUseDisabledImagesAttribute(), PNGImageAttribute("mixeditor_pause"),
                 PNGImageAttribute("mixeditor_play"), PNGImageAttribute("mixeditor_previous"),
                 PNGImageAttribute("mixeditor_next"), PNGImageAttribute("mixeditor_zoomin"),
                 PNGImageAttribute("mixeditor_zoomout"), PNGImageAttribute("mixeditor_zoomoutfull"),
                 PNGImageAttribute("mixeditor_undo"), PNGImageAttribute("mixeditor_redo"),
                 PNGImageAttribute("mixeditor_close"), PNGImageAttribute("mixeditor_discard"))
public:
    TMixEditorForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TMixEditorForm() override;

    std::shared_ptr<IPlaylist> GetPlaylist() const { return fPlaylist; }
    // Starts editing the playlist; raises what the editor raises for a playlist it cannot show.
    void SetPlaylist(const std::shared_ptr<IPlaylist>& iPlaylist);
    TMultiWaveformEditor* WaveformEditor() const { return fWaveformEditor; }
    bool GetSetCustomizedFlag() const { return fSetCustomizedFlag; }
    void SetSetCustomizedFlag(bool iValue) { fSetCustomizedFlag = iValue; }
    // Pre-listen from a source position (seconds from the first item's Cue In).
    void PlayFrom(TTimeValue iPosition);
    // The editor shows the first transition with "AutoZoomRange" seconds around it.
    void ZoomToFirstMixPoint();

    // The commands of the window ("MIXEDITOR PLAY" ...); false for any other text.
    bool ExecuteCommand(const QString& iCommand);
    void Play();
    void Pause();
    void JumpPrevious();
    void JumpNext();
    void Undo();
    void Redo();
    // "Close": marks the items customized when asked to and something was edited.
    void CloseWindow();
    // "Discard Changes", after the operator confirms.
    void DiscardChanges();

    int GetUndoCount() const { return int(fUndoList.size()); }
    int GetRedoCount() const { return int(fRedoList.size()); }
    // The description of the undo step iIndex (0: the newest).
    QString GetUndoDescription(int iIndex) const;
    std::shared_ptr<ISourceControl> GetSourceControl() const { return fSourceControl; }
    TALGraphicCueButton* CueButton(TCuePositionType iType) const { return fCueButton.at(std::size_t(iType)); }
    QLabel* ElapsedDisplay() const { return btnElapsed; }
    TSkinnedButton* ToolbarButton(int iGlyph) const { return fToolbarButtons.at(std::size_t(iGlyph)); }

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;
    // Previews the key presses of iWidget and its children.
    void WatchKeys(QWidget* iWidget);
    void showEvent(QShowEvent* iEvent) override;
    void hideEvent(QHideEvent* iEvent) override;

private:
    // The pre-listen source control, built when there is none; none without a playlist.
    // A failure to build propagates, with nothing kept.
    std::shared_ptr<ISourceControl> BuildSourceControl();
    void DropSource();
    void ReloadSource();
    void RestoreState(const std::shared_ptr<IPlaylist>& iState);
    void UpdateButtons();
    void UpdateCueButtons();
    void EditorAfterOperation(const QString& iDescription, int iReloadItem);
    std::shared_ptr<IPlaylist> ClonePlaylist() const;
    void StepHistory(std::vector<std::shared_ptr<IPlaylist>>& ioFrom,
                     std::vector<std::shared_ptr<IPlaylist>>& ioTo);
    void SeekAndPlay(TTimeValue iPosition);
    void CueButtonClicked(TCuePositionType iType);
    TSkinnedButton* AddToolbarButton(QWidget* iParent, int iWidth, const QString& iHint, int iGlyph);

    std::shared_ptr<IPlaylist> fPlaylist;
    std::shared_ptr<IPlaylist> fOriginalPlaylist;
    std::shared_ptr<IPlaylist> fLastState;
    // Newest first.
    std::vector<std::shared_ptr<IPlaylist>> fUndoList;
    std::vector<std::shared_ptr<IPlaylist>> fRedoList;
    TMultiWaveformEditor* fWaveformEditor = nullptr;
    std::shared_ptr<TMixEditorSourceItem> fSourceItem;
    std::shared_ptr<ISourceControl> fSourceControl;
    std::shared_ptr<IMultiAudioSource> fSource;
    TALButtonSkin fButtonSkin;
    TTimeValue fJumpBefore = 3.0;
    std::array<TALGraphicCueButton*, cCuePositionTypeCount> fCueButton{};
    std::array<TALButtonSkin, cCuePositionTypeCount> fCueButtonSkin;
    std::vector<TSkinnedButton*> fToolbarButtons;
    bool fSetCustomizedFlag = false;
    bool fFirstShow = true;
    QWidget* pnlWaveform = nullptr;
    QWidget* gpCuePositions = nullptr;
    QWidget* pnlToolbar = nullptr;
    QLabel* btnElapsed = nullptr;
    QTimer timTimer;
};
