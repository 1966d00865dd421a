/*
 * Runs the window around a cue editor and turns clicks, marker list callbacks and remote commands
 * into calls on a pre-listen source control. The constructor builds the widgets; FormCreate adds
 * the marker lists and the cue data form and starts the timer, and it must have run before SetItem
 * binds an item. The source control is fetched late: NeedSourceControl asks the host when an
 * action first needs one, and SetItem drops it again. Until then fCurrentPosition holds the
 * position for the next play. Clicks that need the control go through RunAction, which shows
 * failures, while DoProcessMessage logs those of remote commands.
 */
#include "GUI/Editors/BaseCueEditorForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/OndalisFeature.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Observable.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Editors/CueDataTreeView.h"
#include "GUI/Editors/CueMarkerTreeView.h"
#include "GUI/Editors/EditCueDataForm.h"
#include "GUI/Editors/ItemMetadataRoutines.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/MessageDialog.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Cues/RampCountdown.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString cPreferencesCategory = QStringLiteral("preferences");
// The destructor writes this key and FormCreate reads it back, so the splitter position outlives
// the window.
const QString cTopPanelHeightKey = QStringLiteral("TopPanelHeight");
const QString cTimeFormat = QStringLiteral("hh:nn:ss.zzz");
constexpr int cToolbarHeight = 41;

constexpr TColor cWhite = 0xFFFFFF;
constexpr TColor cBlack = 0;

// The size is in pixels, not points, so the digits keep fitting the fixed 35 pixel buttons
// whatever the font scaling of the screen.
QFont TimeFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(18);
    font.setBold(true);
    return font;
}

// Title "Song" and artist "Band" give "Song - Band"; without an artist the title stands alone.
// Both texts go into one arg call, so a "%2" inside a title is not taken for a placeholder.
QString ItemCaption(const IPlaylistItemPtr& iItem) {
    const QString title = iItem->GetTitle();
    const QString artist = iItem->GetArtist();
    return artist.isEmpty() ? title : QStringLiteral("%1 - %2").arg(title, artist);
}

} // namespace

// Returns null when the preferred class for ICueEditor is no form adapter, or when its form does
// not derive from TBaseCueEditorForm. In the second case the form is deleted here, since the
// caller never gets to see it.
TBaseCueEditorForm* CreateCueEditor(QWidget* iOwner, const IInstanceDataPtr& iInstance) {
    const auto adapter = std::dynamic_pointer_cast<IInstanceFormAdapter>(
        GetPreferredFactoryClass(iInstance, InterfaceID<ICueEditor>()));
    if (!adapter)
        return nullptr;
    TBaseInstanceForm* form = adapter->CreateForm(iOwner, iInstance);
    auto* editor = dynamic_cast<TBaseCueEditorForm*>(form);
    if (!editor)
        delete form;
    return editor;
}

TBaseCueEditorForm::TBaseCueEditorForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance) {
    setObjectName(QStringLiteral("BaseCueEditorForm"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setFixedWidth(750);
    setMinimumHeight(481);
    resize(750, 481);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The order of insertion matters: the top panel becomes index 0 and the tabs index 1, which
    // the stretch factor below and the sizes set in FormCreate rely on.
    spMain = new QSplitter(Qt::Vertical, this);
    spMain->setObjectName(QStringLiteral("spMain"));
    spMain->setHandleWidth(4);
    spMain->setChildrenCollapsible(false);
    layout->addWidget(spMain, 1);

    pnlTop = new QWidget(spMain);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setMinimumHeight(141);
    auto* topLayout = new QVBoxLayout(pnlTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    pnlView = new QWidget(pnlTop);
    pnlView->setObjectName(QStringLiteral("pnlView"));
    auto* viewLayout = new QVBoxLayout(pnlView);
    viewLayout->setContentsMargins(4, 4, 4, 4);
    topLayout->addWidget(pnlView, 1);
    pnlToolbar = new QWidget(pnlTop);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    pnlToolbar->setFixedHeight(cToolbarHeight);
    auto* toolbarLayout = new QHBoxLayout(pnlToolbar);
    toolbarLayout->setContentsMargins(3, 3, 3, 3);
    toolbarLayout->setSpacing(2);
    topLayout->addWidget(pnlToolbar);
    spMain->addWidget(pnlTop);

    // The glyph numbers index the PNGImageAttribute list of the class in the header, starting at
    // 0, so the two must stay in step. A glyph of -1 makes a button that shows its caption
    // instead.
    btnPause = NewToolbarButton("btnPause", Translate("Pause playback"), 0, 50, 35);
    btnPlay = NewToolbarButton("btnPlay", Translate("Start playback"), 1, 50, 35);
    btnReset = NewToolbarButton("btnReset", Translate("Play from beginning"), 2, 50, 35);
    btnElapsed = NewToolbarButton("btnElapsed", Translate("Elapsed Time"), -1, 150, 35);
    btnRemain = NewToolbarButton("btnRemain", Translate("Remaining Time"), -1, 150, 35);
    btnEndMon = NewToolbarButton("btnEndMon", Translate("END MON"), 3, 50, 35);
    btnLoopMode = NewToolbarButton("btnLoopMode", Translate("Loop"), 4, 30, 35);
    btnRamp = NewToolbarButton("btnRamp", Translate("Ramp"), -1, 50, 35);
    toolbarLayout->addStretch(1);
    // The time displays are white fields in large type rather than buttons of the skin.
    for (TSkinnedButton* display : {btnElapsed, btnRemain, btnRamp})
        display->SetOnBeforePaint([](TSkinnedButton& iButton) {
            iButton.SetColors(cWhite, 0x808080, cWhite, false);
            iButton.SetCaptionFont(TimeFont(), cBlack);
        });
    // Nothing can be played before SetItem has bound an item, and SetItem enables these four
    // again. The loop button stays usable, as its mode is kept without an item.
    for (TSkinnedButton* button : {btnPause, btnPlay, btnReset, btnEndMon})
        button->setEnabled(false);
    connect(btnPlay, &QAbstractButton::clicked, this, [this] { RunAction([this] { btnPlayClick(); }); });
    connect(btnPause, &QAbstractButton::clicked, this, [this] { RunAction([this] { btnPauseClick(); }); });
    connect(btnReset, &QAbstractButton::clicked, this, [this] { RunAction([this] { btnResetClick(); }); });
    connect(btnEndMon, &QAbstractButton::clicked, this, [this] { RunAction([this] { btnEndMonClick(); }); });
    // Runs without RunAction because it never asks the host for a source control; with none
    // present it merely flips the stored mode.
    connect(btnLoopMode, &QAbstractButton::clicked, this, [this] { btnLoopModeClick(); });

    pcMain = new QTabWidget(spMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tsFavoriteMarkers = new QWidget(pcMain);
    tsFavoriteMarkers->setObjectName(QStringLiteral("tsFavoriteMarkers"));
    tsAllMarkers = new QWidget(pcMain);
    tsAllMarkers->setObjectName(QStringLiteral("tsAllMarkers"));
    tsOther = new QWidget(pcMain);
    tsOther->setObjectName(QStringLiteral("tsOther"));
    for (QWidget* sheet : {tsFavoriteMarkers, tsAllMarkers, tsOther}) {
        auto* sheetLayout = new QVBoxLayout(sheet);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
    }
    pcMain->addTab(tsFavoriteMarkers, Translate("Favorites"));
    pcMain->addTab(tsAllMarkers, Translate("All"));
    pcMain->addTab(tsOther, Translate("Other"));
    spMain->addWidget(pcMain);
    // Only the tabs have a stretch factor, so a taller window gives its extra height to the marker
    // lists and the top panel keeps its size.
    spMain->setStretchFactor(1, 1);

    pnlExport = new QWidget(this);
    pnlExport->setObjectName(QStringLiteral("pnlExport"));
    auto* exportLayout = new QHBoxLayout(pnlExport);
    exportLayout->setContentsMargins(4, 4, 4, 4);
    lblExport = new QLabel(Translate("Export:"), pnlExport);
    exportLayout->addWidget(lblExport);
    const auto exportButton = [&](const char* iName, const QString& iCaption) {
        auto* button = new TSkinnedButton(pnlExport);
        button->setObjectName(QString::fromLatin1(iName));
        button->setText(iCaption);
        button->setMinimumSize(100, 27);
        button->SetOnBeforePaint(
            [this](TSkinnedButton& iButton) { fButtonSkin.HandleButton(iButton, false, nullptr, nullptr); });
        exportLayout->addWidget(button);
        return button;
    };
    btnExportTag = exportButton("btnExportTag", Translate("File Tag"));
    btnExportKMD = exportButton("btnExportKMD", Translate("KMD"));
    btnExportDatabase = exportButton("btnExportDatabase", Translate("Database"));
    exportLayout->addStretch(1);
    pnlExport->hide();
    layout->addWidget(pnlExport);
    connect(btnExportTag, &QAbstractButton::clicked, this, [this] { RunAction([this] { ExportTag(); }); });
    connect(btnExportKMD, &QAbstractButton::clicked, this, [this] { RunAction([this] { ExportKMD(); }); });
    connect(btnExportDatabase, &QAbstractButton::clicked, this,
            [this] { RunAction([this] { ExportDatabase(); }); });

    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    // The time displays follow playback in steps of a tenth of a second. The timer is started at
    // the end of FormCreate, when everything its handler uses exists.
    timTimer->setInterval(100);
    connect(timTimer, &QTimer::timeout, this, [this] { timTimerTimer(); });
}

// The timer stops first, so no tick can reach a half dismantled form. The observations are ended
// while the source control and the instance are still held, and the lists let go of the item
// before FormDestroy runs.
TBaseCueEditorForm::~TBaseCueEditorForm() {
    timTimer->stop();
    if (fMessageQueue) {
        fInstance->GetConfig()->WriteInteger(cPreferencesCategory, cCueEditorSection, cTopPanelHeightKey,
                                             pnlTop->height());
        ObserveSourceControl(false);
        SetObserving({fInstance->GetRemoteController().get()}, GetMessageHandle(), false);
    }
    if (fFavoritesCueMarkerTreeView)
        fFavoritesCueMarkerTreeView->SetItem(nullptr);
    if (fAllCueMarkerTreeView)
        fAllCueMarkerTreeView->SetItem(nullptr);
    FormDestroy();
}

// The glyph decides how the button is painted. From 0 on, the button skin draws it and asks
// IsButtonLit at each paint, so a change of state needs just an update() call. Below 0 no paint
// handler is set here, and the constructor supplies one for the time displays.
TSkinnedButton* TBaseCueEditorForm::NewToolbarButton(const char* iName, const QString& iHint, int iGlyph,
                                                     int iWidth, int iHeight) {
    auto* button = new TSkinnedButton(pnlToolbar);
    button->setObjectName(QString::fromLatin1(iName));
    button->setToolTip(iHint);
    button->setFixedSize(iWidth, iHeight);
    button->setFocusPolicy(Qt::NoFocus);
    button->SetGlyphIndex(iGlyph);
    button->SetShowCaption(iGlyph < 0);
    button->SetLayout(TButtonLayout::blGlyphLeft);
    // Tells Qt that the button paints its whole area, so the background is not erased first, which
    // avoids flicker with ten repaints a second.
    button->setAttribute(Qt::WA_OpaquePaintEvent);
    if (iGlyph >= 0)
        button->SetOnBeforePaint([this](TSkinnedButton& iButton) {
            fButtonSkin.HandleButton(iButton, IsButtonLit(&iButton), GetImageList(), GetImageList());
        });
    static_cast<QHBoxLayout*>(pnlToolbar->layout())->addWidget(button);
    return button;
}

void TBaseCueEditorForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    fCurrentPosition = -1;
    IConfiguration& config = *fInstance->GetConfig();
    fOptions = ReadCueEditorOptions(config);
    fFavoriteMarkers = ReadCueEditorFavoriteMarkers(config);
    const int topHeight = config.ReadInteger(cPreferencesCategory, cCueEditorSection, cTopPanelHeightKey,
                                             fDesignTopPanelHeight);
    // With nothing stored, the default of 191 and a window height of 481, the panes get 191 and
    // 290 pixels. A stored height below the panel's minimum is raised to that minimum.
    spMain->setSizes({std::max(topHeight, pnlTop->minimumHeight()), height() - topHeight});

    fFavoritesCueMarkerTreeView = new TCueMarkerTreeView(tsFavoriteMarkers, fInstance, fFavoriteMarkers);
    fFavoritesCueMarkerTreeView->setObjectName(QStringLiteral("FavoritesCueMarkerTreeView"));
    tsFavoriteMarkers->layout()->addWidget(fFavoritesCueMarkerTreeView);
    fAllCueMarkerTreeView = new TCueMarkerTreeView(tsAllMarkers, fInstance, TCuePositionTypes::All());
    fAllCueMarkerTreeView->setObjectName(QStringLiteral("AllCueMarkerTreeView"));
    tsAllMarkers->layout()->addWidget(fAllCueMarkerTreeView);
    // Both lists share the same handlers, so a marker button does the same on either tab. Playing
    // and cueing are wrapped in RunAction; reading or setting the position and switching the loop
    // on do not fetch a control and are called directly.
    for (TCueMarkerTreeView* list : {fFavoritesCueMarkerTreeView, fAllCueMarkerTreeView}) {
        list->OnGetPosition = [this] { return DoGetPosition(); };
        list->OnSetPosition = [this](double iSeconds) { DoSetPosition(iSeconds); };
        list->OnCueModeOn = [this](double iSeconds) {
            RunAction([this, iSeconds] { DoCueModeOn(iSeconds); });
        };
        list->OnSetLoopMode = [this] { DoSetLoopMode(); };
        list->OnPlayFromPosition = [this](double iSeconds) {
            RunAction([this, iSeconds] { DoPlayFromPosition(iSeconds); });
        };
    }

    fEditCueDataForm = CreateInstanceForm<TEditCueDataForm>(tsOther, fInstance, true);
    fEditCueDataForm->setObjectName(QStringLiteral("EditCueDataForm"));
    tsOther->layout()->setContentsMargins(4, 4, 4, 4);
    tsOther->layout()->addWidget(fEditCueDataForm);
    fEditCueDataForm->show();

    // The features of the instance decide which export buttons are visible at all;
    // UpdateExportButtons decides, item by item, which of them are enabled.
    const TOndalisFeatures features = fInstance->GetFeatures();
    btnExportTag->setVisible(features.Contains(TOndalisFeature::mfSaveToTag));
    btnExportKMD->setVisible(features.Contains(TOndalisFeature::mfSaveToKMD));
    btnExportDatabase->setVisible(features.Contains(TOndalisFeature::mfSaveToDatabase));
    UpdateExportButtons();

    // Without favourites the first tab would be empty, so it is hidden and the remaining list is
    // called "Markers", as "All" would have nothing to contrast with.
    if (fFavoriteMarkers.IsEmpty()) {
        pcMain->setTabVisible(pcMain->indexOf(tsFavoriteMarkers), false);
        pcMain->setTabText(pcMain->indexOf(tsAllMarkers), Translate("Markers"));
        pcMain->setCurrentWidget(tsAllMarkers);
    }
    SetObserving({fInstance->GetRemoteController().get()}, GetMessageHandle(), true);
    UpdateCaption();
    timTimer->start();
}

// Only failures of type Exception are shown; others pass through. During a remote command the
// exception travels on to DoProcessMessage, which logs it. This also covers marker list handlers
// that run because ExecuteCommand pressed a list button.
void TBaseCueEditorForm::RunAction(const std::function<void()>& iAction) {
    // A remote command reports its failure itself, without a message box.
    if (fInCommand) {
        iAction();
        return;
    }
    try {
        iAction();
    } catch (const Exception& e) {
        MessageDlgEx(e.Message(), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    }
}

void TBaseCueEditorForm::SetBaseCaption(const QString& iValue) {
    fBaseCaption = iValue;
    UpdateCaption();
}

void TBaseCueEditorForm::UpdateCaption() {
    setWindowTitle(fItem ? fBaseCaption + QStringLiteral(" - ") + ItemCaption(fItem) : fBaseCaption);
}

void TBaseCueEditorForm::SetExportButtons(bool iValue) {
    pnlExport->setVisible(iValue);
}

// Passing null unbinds the item: the lists and the cue data form are emptied and the transport
// buttons disabled. Loop mode is kept from one item to the next.
void TBaseCueEditorForm::SetItem(const IPlaylistItemPtr& iItem) {
    fItem = iItem;
    fFavoritesCueMarkerTreeView->SetItem(fItem);
    fAllCueMarkerTreeView->SetItem(fItem);
    fEditCueDataForm->SetList(fItem ? fItem->GetCueData() : nullptr);
    for (TSkinnedButton* button : {btnPause, btnPlay, btnReset, btnEndMon})
        button->setEnabled(bool(fItem));
    // The old control belonged to the previous item, so it is dropped and the next action asks the
    // host anew. This must follow the loop above: SourceControlChanged disables Pause again, which
    // stays off until a control exists.
    SetSourceControl(nullptr);
    UpdateCaption();
    // Must be set before UpdateExportButtons, which reads fDatabase to decide on the database
    // export.
    fDatabase = fItem ? DatabaseOfItem(fInstance, fItem) : nullptr;
    UpdateExportButtons();
    timTimerTimer();
}

// The cast yields null for no item and for items that are not files, which turns off the tag and
// KMD exports. Both also need a local file, and tags need a writer for the item as well. The
// database export depends only on the item's database accepting updates.
void TBaseCueEditorForm::UpdateExportButtons() {
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(fItem);
    const bool local = file && GetLocationKind(file->GetFilename()) == TLocationKind::lkLocalFile;
    btnExportTag->setEnabled(local && TagWriterOf(fItem));
    btnExportKMD->setEnabled(local);
    btnExportDatabase->setEnabled(fDatabase &&
                                  fDatabase->GetCapabilities().Contains(TDatabaseCapability::dcUpdateItem));
}

// Does nothing without a control or when the control is not observable, so SetSourceControl can
// call it on both sides of a change unchecked.
void TBaseCueEditorForm::ObserveSourceControl(bool iOn) {
    if (const auto observable = std::dynamic_pointer_cast<IObservable>(fSourceControl))
        SetObserving({observable.get()}, GetMessageHandle(), iOn);
}

// The old control is released from observation before the field changes; afterwards there would be
// no pointer left to do it with, and its messages would keep arriving.
void TBaseCueEditorForm::SetSourceControl(const ISourceControlPtr& iValue) {
    ObserveSourceControl(false);
    fSourceControl = iValue;
    ObserveSourceControl(true);
    fSource = fSourceControl ? fSourceControl->GetSource() : nullptr;
    SourceControlChanged();
}

void TBaseCueEditorForm::SourceControlChanged() {
    btnPause->setEnabled(bool(fSourceControl));
    btnPause->update();
    btnPlay->update();
}

void TBaseCueEditorForm::ReleaseFile() {
    fCurrentPosition = -1;
}

// After a normal return fSourceControl is set; otherwise an exception has been thrown. fSource may
// still be null, which is why callers test it separately.
void TBaseCueEditorForm::NeedSourceControl() {
    if (fSourceControl)
        return;
    if (!OnGetPFLSourceControl)
        throw Exception(QStringLiteral("Unable to get PFL source control"));
    SetSourceControl(OnGetPFLSourceControl(*this));
    if (!fSourceControl)
        throw Exception(QStringLiteral("Unable to get PFL source control"));
    // Loop mode switched on before there was a control holds for the new one too.
    if (fLoopMode)
        SetLoopMode(true);
}

double TBaseCueEditorForm::GetPlayPosition() const {
    if (fSource && fSource->IsCueable())
        return fSource->GetPosition();
    return fCurrentPosition;
}

// With a cueable control the seek takes effect at once. Otherwise the value waits in
// fCurrentPosition, where btnPlayClick picks it up. The displays are refreshed directly instead of
// at the next tick.
void TBaseCueEditorForm::SetPlayPosition(double iSeconds) {
    if (fSourceControl && fSourceControl->IsCueable())
        fSourceControl->SetPosition(iSeconds);
    else
        fCurrentPosition = iSeconds;
    timTimerTimer();
}

void TBaseCueEditorForm::btnPlayClick() {
    if (!fItem)
        return;
    // Read before NeedSourceControl, because afterwards a control exists in either case. If 12.5
    // was kept and there is no control yet, the new one is moved to 12.5 and then played. With a
    // control already present, start is -1 and playback goes on from where that control stands.
    const double start = fSourceControl ? -1 : fCurrentPosition;
    NeedSourceControl();
    // Held until the method returns, so leaving cue mode, the seek and the start all fall within
    // one lock.
    TUpdateObject::TUpdateLocker lock(*fSourceControl);
    if (fSource)
        fSource->CueModeOff();
    if (start >= 0 && fSourceControl->IsCueable())
        fSourceControl->SetPosition(start);
    fSourceControl->Play();
}

void TBaseCueEditorForm::btnPauseClick() {
    NeedSourceControl();
    fSourceControl->Pause();
}

// Stopping first is what makes this a restart; Play alone would go on from the current position.
void TBaseCueEditorForm::btnResetClick() {
    NeedSourceControl();
    fSourceControl->Stop();
    fSourceControl->Play();
}

void TBaseCueEditorForm::btnEndMonClick() {
    NeedSourceControl();
    if (fSource)
        fSource->CueModeOff();
    fSourceControl->EndMon(-1);
}

void TBaseCueEditorForm::btnLoopModeClick() {
    SetLoopMode(!fLoopMode);
}

void TBaseCueEditorForm::SetLoopMode(bool iValue) {
    fLoopMode = iValue;
    if (fSourceControl) {
        // The current options are read, changed in one member and written back, so the control's
        // other options survive.
        TSourceControlOptions options = fSourceControl->GetOptions();
        if (iValue)
            options.Include(TSourceControlOption::scoLoop);
        else
            options.Exclude(TSourceControlOption::scoLoop);
        fSourceControl->SetOptions(options);
    }
    btnLoopMode->update();
}

// The control is fetched before the seek, so that SetPlayPosition moves it instead of just keeping
// the value. For 30 seconds a cueable control jumps to 30; btnPlayClick then finds a control, does
// not seek again and plays from there.
void TBaseCueEditorForm::DoPlayFromPosition(double iSeconds) {
    NeedSourceControl();
    SetPlayPosition(iSeconds);
    if (fSource)
        fSource->CueModeOff();
    btnPlayClick();
}

// Works only with the stutter option and a source that is already there; it never fetches a
// control, so without one the call has no effect.
void TBaseCueEditorForm::DoCueModeOn(double iSeconds) {
    if (fOptions.Contains(TCueEditorOption::ceoStutter) && fSource)
        fSource->CueModeOn(iSeconds);
}

void TBaseCueEditorForm::DoSelectCueMarker(TCuePositionType iType) {
    fFavoritesCueMarkerTreeView->SelectPositionType(iType);
    fAllCueMarkerTreeView->SelectPositionType(iType);
}

// Pause is lit when there is no control, when paused and at the end of the file; Play is lit while
// playing or fading. A control that is merely stopped lights neither.
bool TBaseCueEditorForm::IsButtonLit(const TSkinnedButton* iButton) const {
    const TSourceControlState state =
        fSourceControl ? fSourceControl->GetState() : TSourceControlState::scsStopped;
    if (iButton == btnPause)
        return !fSourceControl || state == TSourceControlState::scsPaused ||
               state == TSourceControlState::scsEOF;
    if (iButton == btnPlay)
        return fSourceControl &&
               (state == TSourceControlState::scsPlaying || state == TSourceControlState::scsFading);
    if (iButton == btnLoopMode)
        return fLoopMode;
    return false;
}

// Also called by SetItem and SetPlayPosition, so a change shows without waiting for the timer. A
// negative position means there is none, and the three displays go blank.
void TBaseCueEditorForm::timTimerTimer() {
    const double position = fItem ? GetPlayPosition() : -1;
    if (fItem && position >= 0) {
        btnElapsed->setText(FormatTimeValue(cTimeFormat, false, position));
        // Clamped at zero: at position 181.2 of an item lasting 180 seconds the display shows
        // zero, not a negative time.
        btnRemain->setText(
            FormatTimeValue(cTimeFormat, false, std::max(0.0, fItem->GetDuration() - position)));
        btnRamp->setText(FormatRampTimes(fItem, true, QStringLiteral("ss"), QString(), position));
    } else {
        for (TSkinnedButton* display : {btnElapsed, btnRemain, btnRamp})
            display->setText(QString());
    }
    btnPause->update();
    btnPlay->update();
}

void TBaseCueEditorForm::ExportTag() {
    if (const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(fItem))
        if (const IFileTypeHandlerPtr handler = file->GetFileTypeHandler())
            handler->WriteTags();
}

void TBaseCueEditorForm::ExportKMD() {
    if (const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(fItem))
        file->SaveKMD();
}

void TBaseCueEditorForm::ExportDatabase() {
    if (fDatabase && fItem)
        fDatabase->SavePlaylistItem(fItem);
}

// Messages of the current source control are recognised by their sender's ID and end here. Of the
// rest only "EXECUTE" with at least one data entry counts, and its first entry is the command
// text.
void TBaseCueEditorForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseInstanceForm::DoProcessMessage(iMessage);
    if (const auto observable = std::dynamic_pointer_cast<IObservable>(fSourceControl);
        observable && iMessage->GetSender() == observable->GetObjectID()) {
        SourceControlChanged();
        return;
    }
    if (iMessage->GetMessageType() != QLatin1String("EXECUTE") || iMessage->GetDataCount() == 0)
        return;
    const QString command = iMessage->GetData(0).toString();
    try {
        // The scope ends with the try block, so the flag is cleared on failure too, before the
        // handler below logs the error.
        const TCommandScope scope(fInCommand);
        ExecuteCommand(command);
    } catch (const Exception& e) {
        // A remote command has no one at the screen to answer a message box.
        fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning,
                                          QStringLiteral("%1: %2").arg(command, e.Message()));
    }
}

// Returns false for a command that is not the editor's, so an override can tell whether to try its
// own. True means the command was recognised, even if it had no effect, as with a jump on a
// control that is not cueable.
bool TBaseCueEditorForm::ExecuteCommand(const QString& iCommand) {
    if (!iCommand.startsWith(QLatin1String("PFL ")))
        return false;
    const QString rest = iCommand.mid(4);
    if (rest == QLatin1String("PLAY")) {
        btnPlayClick();
    } else if (rest == QLatin1String("PAUSE")) {
        btnPauseClick();
    } else if (rest == QLatin1String("PLAY/PAUSE")) {
        NeedSourceControl();
        const TSourceControlState state = fSourceControl->GetState();
        if (state == TSourceControlState::scsPlaying || state == TSourceControlState::scsFading)
            btnPauseClick();
        else
            btnPlayClick();
    } else if (rest == QLatin1String("0")) {
        NeedSourceControl();
        if (fSource)
            fSource->Reset(false);
    } else if (rest == QLatin1String("END MON")) {
        btnEndMonClick();
    } else if (static const QRegularExpression jump(QStringLiteral("^JUMP ((-?)\\d+)$"));
               jump.match(rest).hasMatch()) {
        NeedSourceControl();
        if (fSourceControl->IsCueable()) {
            // The number is in milliseconds and the first capture includes the sign: "PFL JUMP
            // -5000" gives -5.0, which moves playback five seconds back from the current position.
            const double offset = jump.match(rest).captured(1).toDouble() / 1000;
            fSourceControl->SetPosition(fSourceControl->GetPosition() + offset);
            fSourceControl->Play();
        }
    } else {
        // What remains is a marker key and a verb, split at the first blank. An unknown key or
        // verb, or a missing blank, returns false.
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        if (blank < 0)
            return false;
        const QString key = rest.left(blank);
        const QString verb = rest.mid(blank + 1);
        for (int i = 0; i < cCuePositionTypeCount; ++i) {
            const auto type = TCuePositionType(i);
            if (CuePositionTypeToUpperKey(type) != key)
                continue;
            static const std::pair<const char*, TCueButtonType> verbs[] = {
                {"SET", TCueButtonType::btSet},
                {"PLUS", TCueButtonType::btPlus},
                {"MINUS", TCueButtonType::btMinus},
                {"TEST", TCueButtonType::btTest},
                {"DELETE", TCueButtonType::btClear}};
            for (const auto& [name, button] : verbs)
                if (verb == QLatin1String(name)) {
                    // ExecuteButton is told the button but not the marker, so the marker has to be
                    // selected first. The list of all markers is used because the favourites may
                    // not contain this one.
                    DoSelectCueMarker(type);
                    fAllCueMarkerTreeView->ExecuteButton(button, Qt::NoModifier);
                    return true;
                }
            return false;
        }
        return false;
    }
    return true;
}
