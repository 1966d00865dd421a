/*
 * Drives a playlist editing window in which the waveform editor, the cue buttons and an undo
 * history work on one shared playlist. FormCreate has to run before a playlist is set, as it
 * creates the editor and the buttons that the other methods use. Edits reach the form through the
 * editor's callbacks, which file snapshots for undo, and through item change messages, which
 * refresh the cue buttons and bring the pre-listen up to date. The pre-listen source is built on
 * demand and dropped when another playlist is set, an item needs reloading or the window hides.
 */
#include "GUI/MixEditor/MixEditorForm.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/MultiAudioSourceInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Forms/FormPosition.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/MixEditor/ALGraphicCueButton.h"
#include "GUI/MixEditor/MixEditorSourceItem.h"
#include "GUI/MixEditor/MultiWaveformEditor.h"
#include "Playlist/Model/MultiPlaylist.h"
#include "Playlist/Model/Playlist.h"
#include "Playout/SourceControls/ExtPFLSourceControl.h"

#include <QChildEvent>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Serves as audio slot, config section, skin section and form position key at once, so changing
// the text detaches the settings stored under it.
const QString cSlot = QStringLiteral("MixEditor");
// This key and the next label a snapshot in its temp data: what the step was called, and which
// item's waveform has to be reloaded when the step is taken.
const QString cDescription = QStringLiteral("Description");
const QString cReloadItem = QStringLiteral("ReloadItem");

// Each value is both the image index of a button and its place in fToolbarButtons. The order is
// that of the PNGImageAttribute list of the form, so a new button needs its entry at the same
// position in both.
enum TGlyph {
    gPause,
    gPlay,
    gJumpPrevious,
    gJumpNext,
    gZoomIn,
    gZoomOut,
    gZoomOutFull,
    gUndo,
    gRedo,
    gClose,
    gDiscard,
    gGlyphCount
};

// The colour with its HLS luminance lowered by iSteps on the scale of 0 to 240.
TColor LowerLuminance(TColor iColor, int iSteps) {
    QColor color = ColorOfTColor(iColor).toHsl();
    // The 240 step scale is converted to Qt's 0 to 255 in whole numbers: 20 steps are 20 * 255 /
    // 240 = 21, so a lightness of 128 becomes 107. Dark colours stop at 0.
    const int lightness = std::max(0, color.lightness() - iSteps * 255 / 240);
    color.setHsl(color.hslHue(), color.hslSaturation(), lightness);
    const QColor rgb = color.toRgb();
    // TColor keeps red in the lowest byte and blue in the third, the reverse of Qt's RGB value, so
    // the channels are packed by hand.
    return TColor(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

QString ItemTempValue(const IPlaylistPtr& iState, const QString& iName) {
    return iState->GetTempData()->GetValue(iName);
}

} // namespace

TMixEditorForm::TMixEditorForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance) {
    setWindowTitle(QStringLiteral("Mix Editor"));
    resize(839, 472);
}

TMixEditorForm::~TMixEditorForm() {
    // The controls outlive this part of the window: they stop calling it first.
    removeEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->removeEventFilter(this);
    // The timer, the observer and the source are shut down while the members they use still exist.
    // The editor is a child widget that Qt deletes later, in the base destructor, so it is made to
    // let go of the playlist here.
    timTimer.stop();
    if (fInstance->GetRemoteController())
        fInstance->GetRemoteController()->RemoveObserver(GetMessageHandle());
    FormDestroy();
    SaveFormPosition(fInstance, cSlot, *this);
    DropSource();
    if (fWaveformEditor)
        fWaveformEditor->SetPlaylist(nullptr);
}

TSkinnedButton* TMixEditorForm::AddToolbarButton(QWidget* iParent, int iWidth, const QString& iHint,
                                                 int iGlyph) {
    auto* button = new TSkinnedButton(iParent);
    button->setFixedSize(iWidth, 35);
    button->setToolTip(iHint);
    button->SetShowCaption(false);
    button->SetGlyphIndex(iGlyph);
    button->SetImages(GetImageList());
    button->setFocusPolicy(Qt::NoFocus);
    button->SetOnBeforePaint([this](TSkinnedButton& iButton) {
        fButtonSkin.HandleButton(iButton, false, GetImageList(), GetDisabledImageList());
    });
    // Throws if fToolbarButtons has not been sized yet, which is why FormCreate fills it with
    // gGlyphCount null entries before it adds the first button.
    fToolbarButtons.at(std::size_t(iGlyph)) = button;
    return button;
}

void TMixEditorForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    fFirstShow = true;
    fJumpBefore = 3;
    fToolbarButtons.assign(gGlyphCount, nullptr);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlWaveform = new QWidget(this);
    auto* waveformLayout = new QVBoxLayout(pnlWaveform);
    waveformLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlWaveform, 1);

    gpCuePositions = new QWidget(this);
    gpCuePositions->setFixedHeight(27);
    auto* grid = new QGridLayout(gpCuePositions);
    grid->setContentsMargins(0, 1, 0, 1);
    grid->setHorizontalSpacing(0);
    // The index i ties together the enum value, the skin, the button and the grid column of a cue
    // position; UpdateCueButtons and CueButton rely on the same numbering.
    for (int i = 0; i < cCuePositionTypeCount; ++i) {
        const auto type = TCuePositionType(i);
        TALButtonSkin& skin = fCueButtonSkin.at(std::size_t(i));
        const TColor color = CuePositionCategoryColor(CuePositionCategory(type));
        for (int s = 0; s < EnumCount<TButtonState>(); ++s)
            skin.GetFont(TButtonState(s)).Size = 10;
        for (const TButtonState state : {TButtonState::bsActive, TButtonState::bsActiveHover}) {
            skin.GetFont(state).Style.Include(TFontStyle::fsBold);
            skin.SetColor(state, color);
        }
        for (const TButtonState state : {TButtonState::bsInactive, TButtonState::bsInactiveHover}) {
            skin.GetFont(state).Color = 0x808080;
            skin.SetColor(state, LowerLuminance(color, 20));
        }
        auto* button = new TALGraphicCueButton(gpCuePositions, type);
        button->setMinimumWidth(0);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        button->setFocusPolicy(Qt::NoFocus);
        // Whether the position is set is worked out at paint time, so a plain update() is enough
        // to switch the look. The editor is tested for null because the buttons are created before
        // it.
        button->SetOnBeforePaint([this, i](TSkinnedButton& iButton) {
            const int index = fWaveformEditor ? fWaveformEditor->GetItemIndex() : -1;
            const bool set =
                index >= 0 && fPlaylist && fPlaylist->GetItem(index)->GetCuePosition(TCuePositionType(i)) > 0;
            fCueButtonSkin.at(std::size_t(i)).HandleButton(iButton, set, nullptr, nullptr);
        });
        connect(button, &QAbstractButton::clicked, this, [this, type] { CueButtonClicked(type); });
        grid->addWidget(button, 0, i);
        grid->setColumnStretch(i, 1);
        grid->setColumnMinimumWidth(i, 0);
        fCueButton.at(std::size_t(i)) = button;
    }
    // One pixel between the buttons, as their margins.
    grid->setHorizontalSpacing(2);
    layout->addWidget(gpCuePositions);

    pnlToolbar = new QWidget(this);
    pnlToolbar->setFixedHeight(41);
    auto* toolbar = new QHBoxLayout(pnlToolbar);
    toolbar->setContentsMargins(3, 3, 3, 3);
    toolbar->setSpacing(2);
    const auto add = [&](int iWidth, const char* iHint, int iGlyph) {
        toolbar->addWidget(AddToolbarButton(pnlToolbar, iWidth, Translate(iHint), iGlyph));
    };
    add(50, "Pause playback", gPause);
    add(50, "Start playback", gPlay);
    btnElapsed = new QLabel(pnlToolbar);
    btnElapsed->setFixedSize(150, 35);
    btnElapsed->setAlignment(Qt::AlignCenter);
    btnElapsed->setToolTip(Translate("Elapsed Time"));
    btnElapsed->setAutoFillBackground(true);
    QPalette palette = btnElapsed->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    btnElapsed->setPalette(palette);
    QFont font = btnElapsed->font();
    font.setPixelSize(21);
    btnElapsed->setFont(font);
    btnElapsed->setFrameShape(QFrame::Box);
    toolbar->addWidget(btnElapsed);
    add(50, "Jump to previous mixpoint", gJumpPrevious);
    add(50, "Jump to next mixpoint", gJumpNext);
    toolbar->addStretch(1);
    add(30, "Zoom in", gZoomIn);
    add(30, "Zoom out", gZoomOut);
    add(30, "Zoom out full", gZoomOutFull);
    add(30, "Undo", gUndo);
    add(30, "Redo", gRedo);
    add(50, "Close", gClose);
    add(50, "Discard Changes", gDiscard);
    layout->addWidget(pnlToolbar);

    // Connects by glyph, so the buttons must have been added above. The zoom actions read
    // fWaveformEditor when clicked, which allows binding them before the editor is created.
    const auto bind = [this](int iGlyph, auto iAction) {
        connect(fToolbarButtons.at(std::size_t(iGlyph)), &QAbstractButton::clicked, this, iAction);
    };
    bind(gPause, [this] { Pause(); });
    bind(gPlay, [this] { Play(); });
    bind(gJumpPrevious, [this] { JumpPrevious(); });
    bind(gJumpNext, [this] { JumpNext(); });
    bind(gZoomIn, [this] { fWaveformEditor->ZoomIn(-1); });
    bind(gZoomOut, [this] { fWaveformEditor->ZoomOut(-1); });
    bind(gZoomOutFull, [this] { fWaveformEditor->ZoomOutFull(); });
    bind(gUndo, [this] { Undo(); });
    bind(gRedo, [this] { Redo(); });
    bind(gClose, [this] { CloseWindow(); });
    bind(gDiscard, [this] { DiscardChanges(); });

    fWaveformEditor = new TMultiWaveformEditor(pnlWaveform, fInstance);
    waveformLayout->addWidget(fWaveformEditor);
    fWaveformEditor->OnChange = [this] { UpdateCueButtons(); };
    fWaveformEditor->OnOpenPlaylist = [this](const IPlaylistPtr& iPlaylist) { SetPlaylist(iPlaylist); };
    // The editor has no clock of its own here: it asks for the pre-listen position and gets 0
    // while no source is built.
    fWaveformEditor->OnGetPosition = [this]() -> TTimeValue {
        return fSourceControl ? fSourceControl->GetPosition() : 0;
    };
    fWaveformEditor->OnSetPosition = [this](TTimeValue iPosition) { SeekAndPlay(iPosition); };
    fWaveformEditor->OnAfterOperation = [this](const QString& iDescription, int iReloadItem) {
        EditorAfterOperation(iDescription, iReloadItem);
    };
    fWaveformEditor->OnReloadSource = [this] { ReloadSource(); };
    fWaveformEditor->Skin().LoadSkin(*fInstance->GetConfig(), QStringLiteral("gui"),
                                     QStringLiteral("Waveform"), {cSlot});
    fWaveformEditor->ZoomOutFull();

    // The elapsed time is polled ten times a second instead of being pushed by the source, so
    // dropping or rebuilding the source needs no extra step: the display goes empty or follows the
    // new one.
    connect(&timTimer, &QTimer::timeout, this, [this] {
        btnElapsed->setText(fSourceControl ? FormatTimeValue(QStringLiteral("hh:nn:ss.zzz"), false,
                                                             fSourceControl->GetPosition())
                                           : QString());
    });
    timTimer.start(100);
    // Comes after the controls are built so that they are covered in one pass; widgets added later
    // are picked up in eventFilter.
    WatchKeys(this);
    UpdateCueButtons();
    UpdateButtons();
    fInstance->GetRemoteController()->AddObserver(GetMessageHandle());
}

// ---- the playlist and its history -------------------------------------------------------

IPlaylistPtr TMixEditorForm::ClonePlaylist() const {
    // Needs a playlist, as fPlaylist is dereferenced without a test. The copy is what makes a
    // snapshot: the edits go into the items of fPlaylist itself.
    return std::dynamic_pointer_cast<IPlaylist>(fPlaylist->Clone());
}

void TMixEditorForm::SetPlaylist(const IPlaylistPtr& iPlaylist) {
    // Setting the playlist already being edited keeps its history, its original state and the
    // pre-listen, and merely refreshes the toolbar.
    if (iPlaylist != fPlaylist) {
        if (fPlaylist)
            fMessageQueue->EndObserve(fPlaylist);
        // The source was built from the old playlist and has to go before fPlaylist changes, since
        // BuildSourceControl would otherwise return the existing one.
        DropSource();
        fPlaylist = iPlaylist;
        fUndoList.clear();
        fRedoList.clear();
        // Two separate copies: fLastState moves into the history and is labelled with temp data,
        // while this one stays as given for DiscardChanges.
        fOriginalPlaylist = fPlaylist ? ClonePlaylist() : nullptr;
        fLastState = fPlaylist ? ClonePlaylist() : nullptr;
        if (fPlaylist)
            fMessageQueue->BeginObserve(fPlaylist);
        try {
            fWaveformEditor->SetPlaylist(fPlaylist);
        } catch (...) {
            // The new playlist stays set when the editor refuses it. The view and the buttons are
            // brought in line with that before the caller gets the exception.
            fWaveformEditor->ZoomOutFull();
            UpdateButtons();
            UpdateCueButtons();
            throw;
        }
        fWaveformEditor->ZoomOutFull();
        UpdateCueButtons();
    }
    UpdateButtons();
}

QString TMixEditorForm::GetUndoDescription(int iIndex) const {
    // An index outside the undo list throws, as at() checks the range.
    return ItemTempValue(fUndoList.at(std::size_t(iIndex)), cDescription);
}

// Called after the editor has changed the playlist, so fLastState still holds the state before the
// edit. With A edited into B, A gets the description and goes to the front of the undo list, and a
// copy of B becomes fLastState. A new edit also ends the redo path, whose states no longer follow
// from the present one.
void TMixEditorForm::EditorAfterOperation(const QString& iDescription, int iReloadItem) {
    fRedoList.clear();
    fLastState->GetTempData()->SetValue(cDescription, iDescription);
    // A negative index means that no waveform needs reloading; the key is then left unset and
    // RestoreState finds no number in it.
    if (iReloadItem >= 0)
        fLastState->GetTempData()->SetValue(cReloadItem, QString::number(iReloadItem));
    fUndoList.insert(fUndoList.begin(), fLastState);
    fLastState = ClonePlaylist();
    UpdateButtons();
}

// Moves one step between the two lists. With undo [A], redo [] and the playlist at B, Undo puts B
// at the front of redo, restores A and leaves undo empty; Redo then runs the same code with the
// lists swapped and brings B back.
void TMixEditorForm::StepHistory(std::vector<IPlaylistPtr>& ioFrom, std::vector<IPlaylistPtr>& ioTo) {
    if (ioFrom.empty() || !fPlaylist)
        return;
    const IPlaylistPtr state = ioFrom.front();
    // Going back over the step reloads the same item.
    fLastState->GetTempData()->SetValue(cReloadItem, ItemTempValue(state, cReloadItem));
    // The description belongs to the step, not to the state, so it travels with the snapshot on
    // the other side and reads the same for undo and redo.
    fLastState->GetTempData()->SetValue(cDescription, ItemTempValue(state, cDescription));
    ioTo.insert(ioTo.begin(), fLastState);
    RestoreState(state);
    ioFrom.erase(ioFrom.begin());
    // Taken after the restore, so that the next edit files the state now shown as its starting
    // point.
    fLastState = ClonePlaylist();
    UpdateButtons();
}

void TMixEditorForm::Undo() {
    StepHistory(fUndoList, fRedoList);
}

void TMixEditorForm::Redo() {
    StepHistory(fRedoList, fUndoList);
}

// Writes the snapshot into the existing items instead of replacing them, so holders of the
// playlist and its items keep valid objects. Just the items both have are written: a snapshot of 3
// items on a playlist of 5 changes the first 3. The block ends the update lock before the source
// is rebuilt.
void TMixEditorForm::RestoreState(const IPlaylistPtr& iState) {
    {
        TUpdateObject::TUpdateLocker lock(*fPlaylist);
        const int count = std::min(iState->GetCount(), fPlaylist->GetCount());
        for (int i = 0; i < count; ++i)
            fPlaylist->GetItem(i)->Assign(iState->GetItem(i));
    }
    bool ok = false;
    const int reload = ItemTempValue(iState, cReloadItem).toInt(&ok);
    // The item's cached data is invalidated before the source is reloaded. A snapshot without a
    // usable index skips both.
    if (ok && reload >= 0) {
        fWaveformEditor->InvalidateItemData(reload);
        ReloadSource();
    }
}

// ---- pre-listen -------------------------------------------------------------------------

ISourceControlPtr TMixEditorForm::BuildSourceControl() {
    // One test covers two cases: an existing control is handed out again, and without a playlist
    // the result is null, since SetPlaylist has dropped the control by then.
    if (!fPlaylist || fSourceControl)
        return fSourceControl;
    try {
        fSourceItem = CreateObject<TMixEditorSourceItem>(fInstance, fPlaylist);
        const IAudioDeviceConfigPtr config = fInstance->GetDeviceConfig();
        fSourceControl = CreateObject<TExtPFLSourceControl>(
            fInstance, fSourceItem, config->GetPlaybackDevice(cSlot), config->GetRegionDevices(cSlot));
        fSource = std::dynamic_pointer_cast<IMultiAudioSource>(fSourceControl->GetSource());
        // JumpPrevious and JumpNext use fSource without a test once this method has returned a
        // control, so a source of another kind must count as a failed build.
        Check(fSource != nullptr, "The pre-listen source is not a multi source");
    } catch (...) {
        // Source item, control and source exist together or not at all; a half-built set would be
        // returned as ready by the next call.
        DropSource();
        throw;
    }
    return fSourceControl;
}

// Stops playback first and then releases in the reverse order of building. With nothing built it
// has no effect, so callers need no test.
void TMixEditorForm::DropSource() {
    if (fSourceControl)
        fSourceControl->Stop();
    fSource.reset();
    fSourceControl.reset();
    fSourceItem.reset();
}

void TMixEditorForm::ReloadSource() {
    // Position and play state are read before DropSource, which discards them. A paused source
    // comes back paused at its place, and if there was none, a new one is built at position 0.
    const TTimeValue position = fSourceControl ? fSourceControl->GetPosition() : 0;
    const bool playing = fSourceControl && fSourceControl->GetState() == TSourceControlState::scsPlaying;
    DropSource();
    if (!BuildSourceControl())
        return;
    fSourceControl->SetPosition(position);
    if (playing)
        fSourceControl->Play();
}

void TMixEditorForm::SeekAndPlay(TTimeValue iPosition) {
    if (!BuildSourceControl())
        return;
    // Playback starts even if the pre-listen was paused or not yet built, so a jump or a click on
    // a marker is heard at once.
    fSourceControl->SetPosition(iPosition);
    fSourceControl->Play();
}

void TMixEditorForm::PlayFrom(TTimeValue iPosition) {
    SeekAndPlay(iPosition);
}

void TMixEditorForm::Play() {
    if (BuildSourceControl())
        fSourceControl->Play();
}

void TMixEditorForm::Pause() {
    if (fSourceControl)
        fSourceControl->Pause();
}

void TMixEditorForm::JumpPrevious() {
    if (!BuildSourceControl())
        return;
    // The offsets found are on the source's time line, whose position 0 is its first Cue In.
    SeekAndPlay(fSource->FindPreviousOffset(fSourceControl->GetPosition(), fJumpBefore) -
                fSource->GetMinCueIn());
}

void TMixEditorForm::JumpNext() {
    if (!BuildSourceControl())
        return;
    SeekAndPlay(fSource->FindNextOffset(fSourceControl->GetPosition(), fJumpBefore) - fSource->GetMinCueIn());
}

// Plays from the marker of the selected item. Unset positions count as 0 or less and are ignored;
// their buttons start a drag on a left press instead.
void TMixEditorForm::CueButtonClicked(TCuePositionType iType) {
    const int index = fWaveformEditor->GetItemIndex();
    if (index < 0 || !fPlaylist)
        return;
    const TTimeValue marker = fPlaylist->GetItem(index)->GetCuePosition(iType);
    if (marker <= 0)
        return;
    const TWaveformInfo& first = fWaveformEditor->GetInfo(0);
    // The marker's place on the editor's time line, which the source shares, from the
    // first Cue In on.
    SeekAndPlay(fWaveformEditor->GetInfo(index).PlaybackOffset + marker -
                first.Item->GetCuePosition(TCuePositionType::ptCueIn));
}

void TMixEditorForm::ZoomToFirstMixPoint() {
    // A transition needs two items; with fewer the zoom stays as it is.
    if (!fPlaylist || fPlaylist->GetCount() < 2)
        return;
    const TTimeValue range =
        fInstance->GetConfig()->ReadFloat(QStringLiteral("gui"), cSlot, QStringLiteral("AutoZoomRange"), 20);
    // With a range of 20 and an end at 200 the view starts at 190; an end at 5 would give -5 and
    // is held at 0. The length is cut to what is left: a total of 195 seen from 190 shows 5.
    const TTimeValue left = std::max(fPlaylist->GetItem(0)->GetEffectivePlaybackEnd() - range / 2, 0.0);
    const TTimeValue shown = std::min(fWaveformEditor->GetTotalDuration() - left, range);
    fWaveformEditor->ZoomTo(left, shown);
}

// ---- buttons ----------------------------------------------------------------------------

void TMixEditorForm::UpdateButtons() {
    // Playback and zoom need items, undo and redo need steps in their own list. Close and Discard
    // are not switched here.
    const bool items = fPlaylist && fPlaylist->GetCount() > 0;
    for (const int glyph : {gPause, gPlay, gJumpPrevious, gJumpNext, gZoomIn, gZoomOut, gZoomOutFull})
        fToolbarButtons.at(std::size_t(glyph))->setEnabled(items);
    fToolbarButtons.at(gUndo)->setEnabled(!fUndoList.empty());
    fToolbarButtons.at(gRedo)->setEnabled(!fRedoList.empty());
    for (TSkinnedButton* button : fToolbarButtons)
        button->update();
}

void TMixEditorForm::UpdateCueButtons() {
    const int index = fWaveformEditor ? fWaveformEditor->GetItemIndex() : -1;
    const IPlaylistItemPtr item = index >= 0 && fPlaylist ? fPlaylist->GetItem(index) : nullptr;
    for (int i = 0; i < cCuePositionTypeCount; ++i) {
        TALGraphicCueButton* button = fCueButton.at(std::size_t(i));
        const auto type = TCuePositionType(i);
        // The three cases set text, tooltip, enabled state and drag together, as the buttons are
        // reused from item to item. Without an item the button is dead, an unset position can be
        // dragged, and a set one shows its time and is clicked to play from there.
        if (!item) {
            button->setText(QString());
            button->setEnabled(false);
            button->setToolTip(Translate("No item selected"));
            button->SetDragOnPress(false);
        } else {
            const QString caption = Translate(TEnum<TCuePositionType>::ToCaption(type));
            const TTimeValue position = item->GetCuePosition(type);
            button->setEnabled(true);
            if (position <= 0) {
                button->setText(caption);
                button->setToolTip(Translate("%1: drag to set").arg(caption));
                button->SetDragOnPress(true);
            } else {
                button->setText(FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, position));
                button->setToolTip(QStringLiteral("%1: %2").arg(
                    caption, FormatTimeValue(QStringLiteral("hh:n!n:ss.zzz"), true, position)));
                button->SetDragOnPress(false);
            }
        }
        button->update();
    }
}

// ---- commands, messages, closing --------------------------------------------------------

bool TMixEditorForm::ExecuteCommand(const QString& iCommand) {
    // The comparison is exact, including case and spaces.
    const auto is = [&](const char* iText) { return iCommand == QLatin1String(iText); };
    if (is("MIXEDITOR ZOOM IN"))
        fWaveformEditor->ZoomIn(-1);
    else if (is("MIXEDITOR ZOOM OUT"))
        fWaveformEditor->ZoomOut(-1);
    else if (is("MIXEDITOR ZOOM OUT FULL"))
        fWaveformEditor->ZoomOutFull();
    else if (is("MIXEDITOR PLAY"))
        Play();
    else if (is("MIXEDITOR PAUSE"))
        Pause();
    else if (is("MIXEDITOR PREVIOUS"))
        JumpPrevious();
    else if (is("MIXEDITOR NEXT"))
        JumpNext();
    else if (is("MIXEDITOR UNDO"))
        Undo();
    else if (is("MIXEDITOR REDO"))
        Redo();
    else if (is("MIXEDITOR CLOSE"))
        CloseWindow();
    else if (is("MIXEDITOR CANCEL"))
        DiscardChanges();
    else
        return false;
    // Tells that the command is known, not that it had an effect: Play without a playlist also
    // ends here.
    return true;
}

void TMixEditorForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0) {
        ExecuteCommand(iMessage->GetData(0).toString());
        return;
    }
    // The sender is compared by object ID, so changes in other playlists are ignored, as are
    // messages too short to carry the change bits read below.
    if (type != QLatin1String("PLAYLIST_ITEMCHANGE") || !fPlaylist ||
        iMessage->GetSender() != fPlaylist->GetObjectID() || iMessage->GetDataCount() < 2)
        return;
    const std::uint32_t bits = iMessage->GetData(1).toUInt();
    // Changes that touch neither positions nor the volume envelope alter nothing shown on the cue
    // buttons and need no new layout for the pre-listen.
    if ((bits & (cdPIPositionValue | cdPIVolumeEnvelope)) == 0)
        return;
    UpdateCueButtons();
    // Pre-listen follows the edit without stopping.
    if (fSource && fSourceItem)
        fSource->SyncPlaylist(fSourceItem->LayOutPlaylist());
}

void TMixEditorForm::CloseWindow() {
    // An empty undo list stands for "nothing edited", so edits that were all undone again leave
    // the flags alone. Otherwise the whole playlist is marked, not just the items that were
    // touched.
    if (fSetCustomizedFlag && !fUndoList.empty() && fPlaylist) {
        TUpdateObject::TUpdateLocker lock(*fPlaylist);
        for (int i = 0; i < fPlaylist->GetCount(); ++i)
            fPlaylist->GetItem(i)->SetCustomized(true);
    }
    done(QDialog::Accepted);
    hide();
}

void TMixEditorForm::DiscardChanges() {
    if (!fPlaylist || !ConfirmDlg(Translate("Discard all changes?"), false))
        return;
    // Goes straight to the state given to SetPlaylist, however many steps lie between. It runs
    // before hiding, which then drops the pre-listen through hideEvent.
    RestoreState(fOriginalPlaylist);
    done(QDialog::Rejected);
    hide();
}

// Covers the whole subtree, as findChildren searches recursively. A widget met twice is no
// problem: Qt moves an already installed filter instead of calling it twice.
void TMixEditorForm::WatchKeys(QWidget* iWidget) {
    iWidget->installEventFilter(this);
    for (QWidget* child : iWidget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool TMixEditorForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    // The window previews Space for every control in it: the buttons would take it otherwise.
    // It watches its own controls, those made later too, not the whole application's events.
    if (iEvent->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(iEvent)->child();
        // The child may still be under construction when this event arrives, so its widget flag is
        // tested instead of using qobject_cast.
        if (child->isWidgetType())
            WatchKeys(static_cast<QWidget*>(child));
    }
    if (iEvent->type() == QEvent::KeyPress && isVisible()) {
        auto* widget = qobject_cast<QWidget*>(iWatched);
        auto* key = static_cast<QKeyEvent*>(iEvent);
        // The window test leaves dialogs opened on top of this form their own Space key, and Space
        // with a modifier passes through as well.
        if (widget && widget->window() == this && key->key() == Qt::Key_Space &&
            key->modifiers() == Qt::NoModifier) {
            if (fSourceControl && fSourceControl->GetState() == TSourceControlState::scsPlaying)
                Pause();
            else
                Play();
            // Consumes the key, so that the focused control does not react to it too.
            return true;
        }
    }
    return TBaseInstanceForm::eventFilter(iWatched, iEvent);
}

void TMixEditorForm::showEvent(QShowEvent* iEvent) {
    // The stored position is applied on the first show alone; later shows keep the place the
    // operator moved the window to.
    if (fFirstShow) {
        fFirstShow = false;
        RestoreFormPosition(fInstance, cSlot, *this, false);
    }
    TBaseInstanceForm::showEvent(iEvent);
}

void TMixEditorForm::hideEvent(QHideEvent* iEvent) {
    TBaseInstanceForm::hideEvent(iEvent);
    // A hidden window must not go on playing or hold its source. The next Play builds a new one.
    DropSource();
}
