/*
 * Runs the dialog that edits one playlist item and lets the user pre-listen to it. The pages work
 * on clones of the item and its metadata; SaveChanges copies the clones back onto the originals,
 * while the exports and re-reads use the item's clone alone. One source control, made on first use
 * and shared with the pages, plays the clone, and its messages and the clone's come back through
 * DoProcessMessage to refresh the controls. FormCreate makes the pages and loads the first item,
 * so it has to run before the form is used. The free functions at the end open and close the
 * dialog for pre-listening.
 */
#include "GUI/Editors/EditPlaylistItemForm.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Config/GlobalOptions.h"
#include "Classes/Config/OndalisFeature.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Object/Observable.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Editors/ItemMetadataRoutines.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PngImageList.h"
#include "Playout/SourceControls/ExtPFLSourceControl.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString cPreferences = QStringLiteral("preferences");
const QString cSection = QStringLiteral("EditPlaylistItemDialog");
const QString cSlot = QStringLiteral("CueEditor");
// Below the minimum height of 570 set in the constructor, so it only stands in for a height that
// was never stored.
constexpr int cDesignHeight = 532;
constexpr TTimeValue cEndMonSeconds = 10.0;

// The values are the indexes handed to GetIcon, so their order has to match the form's image list:
// glEndMon is 0 and glPause is 4.
enum TGlyph { glEndMon, glPrevious, glNext, glPlay, glPause };

// The list is kept in the GUI context and holds plain pointers without owning them. A form enters
// it at the end of FormCreate and its destructor takes it out.
std::vector<TEditPlaylistItemForm*>& OpenForms() {
    return TGUIContext::Get().EditPlaylistItemForms();
}

} // namespace

const std::vector<TEditPlaylistItemForm*>& OpenEditPlaylistItemForms() {
    return OpenForms();
}

// Builds only the widgets and their connections. The pages, the icons, the feature checks and the
// item itself wait for FormCreate.
TEditPlaylistItemForm::TEditPlaylistItemForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                             IPlaylistItemPtr iInitialItem, ISerializablePtr iInitialMetadata,
                                             TEditPlaylistItemOpenMode iOpenMode, bool iEndMon,
                                             bool iReadOnly, bool iAllowPrevNext)
    : TBaseInstanceForm(iOwner, iInstance), fInitialItem(std::move(iInitialItem)),
      fInitialMetadata(std::move(iInitialMetadata)), fOpenMode(iOpenMode), fEndMon(iEndMon),
      fReadOnly(iReadOnly), fAllowPrevNext(iAllowPrevNext) {
    setWindowTitle(Translate("Edit Playlist Item"));
    // The width never changes, which is why only the height is kept in the configuration.
    setFixedWidth(780);
    setMinimumHeight(570);
    resize(780, cDesignHeight);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));

    btnOk = new QPushButton(Translate("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(Translate("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    SetCancelButton(btnCancel);
    btnExport = new QToolButton(this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setText(Translate("Export..."));
    btnExport->setPopupMode(QToolButton::InstantPopup);
    btnExport->setMinimumWidth(90);
    mnuExport = new QMenu(btnExport);
    miExportTag = mnuExport->addAction(Translate("Export to File Tag"));
    miExportKMD = mnuExport->addAction(Translate("Export to KMD File"));
    miExportDatabase = mnuExport->addAction(Translate("Export to Database"));
    mnuExport->addSeparator();
    miRereadFileTag = mnuExport->addAction(Translate("Re-read File Tag"));
    miRereadKMD = mnuExport->addAction(Translate("Re-read KMD File"));
    miRereadDatabase = mnuExport->addAction(Translate("Re-read from Database"));
    btnExport->setMenu(mnuExport);

    pnlPlayback = new QWidget(this);
    pnlPlayback->setObjectName(QStringLiteral("pnlPlayback"));
    btnPlayback = new QToolButton(pnlPlayback);
    btnPlayback->setObjectName(QStringLiteral("btnPlayback"));
    btnPlayback->setToolTip(Translate("Start/Pause playback"));
    tbPlaybackPosition = new QSlider(Qt::Horizontal, pnlPlayback);
    tbPlaybackPosition->setObjectName(QStringLiteral("tbPlaybackPosition"));
    // The bar counts thousandths of the item's duration. PositionBarMoved takes both 1000 and 1001
    // as the very end.
    tbPlaybackPosition->setRange(0, 1001);
    tbPlaybackPosition->setPageStep(10);
    tbPlaybackPosition->setTickInterval(10);
    tbPlaybackPosition->setTickPosition(QSlider::TicksBelow);
    btnEndMon = new QToolButton(pnlPlayback);
    btnEndMon->setObjectName(QStringLiteral("btnEndMon"));
    btnEndMon->setToolTip(Translate("END MON"));
    auto* playback = new QHBoxLayout(pnlPlayback);
    playback->setContentsMargins(0, 0, 0, 0);
    playback->addWidget(btnPlayback);
    playback->addWidget(tbPlaybackPosition, 1);
    playback->addWidget(btnEndMon);

    pnlPreviousNext = new QWidget(this);
    pnlPreviousNext->setObjectName(QStringLiteral("pnlPreviousNext"));
    alPrevious = new QAction(this);
    alPrevious->setToolTip(Translate("Save and go to previous item"));
    alPrevious->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    alNext = new QAction(this);
    alNext->setToolTip(Translate("Save and go to next item"));
    alNext->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    addAction(alPrevious);
    addAction(alNext);
    btnPrevious = new QToolButton(pnlPreviousNext);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    // A button with a default action takes its icon, tooltip and enabled state from that action,
    // so FormCreate sets these on the actions and not on the buttons.
    btnPrevious->setDefaultAction(alPrevious);
    btnNext = new QToolButton(pnlPreviousNext);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setDefaultAction(alNext);
    auto* previousNext = new QHBoxLayout(pnlPreviousNext);
    previousNext->setContentsMargins(0, 0, 0, 0);
    previousNext->addWidget(btnPrevious);
    previousNext->addWidget(btnNext);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pnlPreviousNext);
    // The position bar takes the width; without it the buttons keep theirs on the right.
    bottom->addWidget(pnlPlayback, 100);
    bottom->addStretch(1);
    bottom->addWidget(btnExport);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcMain, 1);
    layout->addLayout(bottom);

    timPlayback = new QTimer(this);
    timPlayback->setInterval(100);
    timExportButton = new QTimer(this);
    timExportButton->setInterval(1000);
    // One shot is enough: it turns the "Done" of ShowExportDone back into the normal label after a
    // second.
    timExportButton->setSingleShot(true);

    connect(btnOk, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
    connect(alPrevious, &QAction::triggered, this, [this] { PreviousClicked(); });
    connect(alNext, &QAction::triggered, this, [this] { NextClicked(); });
    // The playback, export and re-read methods let their exceptions out, so the wrapping is done
    // here, as an exception must not leave a Qt slot. ExecuteCommand calls the same export methods
    // directly and has its caller log the failure instead.
    connect(btnPlayback, &QToolButton::clicked, this,
            [this] { ReportingErrors([this] { PlaybackClicked(); }); });
    connect(btnEndMon, &QToolButton::clicked, this, [this] { ReportingErrors([this] { EndMonClicked(); }); });
    connect(tbPlaybackPosition, &QSlider::valueChanged, this, [this](int iValue) {
        // valueChanged also fires when the code itself moves the bar. Only a move by the user may
        // seek, so the code sets fDontSeek around its own setValue calls.
        if (!fDontSeek)
            ReportingErrors([this, iValue] { PositionBarMoved(iValue); });
    });
    connect(miExportTag, &QAction::triggered, this, [this] { ReportingErrors([this] { ExportTag(); }); });
    connect(miExportKMD, &QAction::triggered, this, [this] { ReportingErrors([this] { ExportKMD(); }); });
    connect(miExportDatabase, &QAction::triggered, this,
            [this] { ReportingErrors([this] { ExportDatabase(); }); });
    connect(miRereadFileTag, &QAction::triggered, this,
            [this] { ReportingErrors([this] { RereadFileTag(); }); });
    connect(miRereadKMD, &QAction::triggered, this, [this] { ReportingErrors([this] { RereadKMD(); }); });
    connect(miRereadDatabase, &QAction::triggered, this,
            [this] { ReportingErrors([this] { RereadDatabase(); }); });
    connect(timPlayback, &QTimer::timeout, this, [this] { timPlaybackTimer(); });
    connect(timExportButton, &QTimer::timeout, this, [this] {
        timExportButton->stop();
        btnExport->setText(Translate("Export..."));
    });
}

// The order matters: the pages must exist before LoadItem can fill them, and the item must be
// loaded before playback can start on its clone.
void TEditPlaylistItemForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    if (TPngImageList* images = GetImageList()) {
        btnEndMon->setIcon(images->GetIcon(glEndMon));
        alPrevious->setIcon(images->GetIcon(glPrevious));
        alNext->setIcon(images->GetIcon(glNext));
        btnPlayback->setIcon(images->GetIcon(glPlay));
    }
    const IConfigurationPtr config = fInstance->GetConfig();
    const QString activePage =
        config->ReadString(cPreferences, cSection, QStringLiteral("ActivePage"), QString());

    fPages = CreateEditPlaylistItemPages(this, fInstance);
    for (TBaseEditPlaylistItemPageForm* page : fPages) {
        // Tabs are added in the order of fPages, so the tab at index i belongs to fPages[i].
        // IsPageVisible, GetActivePage and LoadPages rely on this; a tab is therefore hidden for
        // an unsuitable item, never removed.
        auto* sheet = new QWidget(pcMain);
        auto* sheetLayout = new QVBoxLayout(sheet);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
        // Qt::Widget makes the page form an ordinary child of the sheet instead of a window.
        // setParent hides the widget, hence the show call further down.
        page->setParent(sheet, Qt::Widget);
        sheetLayout->addWidget(page);
        const int index = pcMain->addTab(sheet, page->GetFormClass().GetClassDescription());
        page->OnWantSourceControl = [this](TBaseEditPlaylistItemPageForm&) { CreateSourceControl(); };
        // May return null: CreateSourceControl makes nothing while no item is loaded.
        page->OnGetPFLSourceControl = [this](TBaseEditPlaylistItemPageForm&) {
            CreateSourceControl();
            return fSourceControl;
        };
        page->show();
        // The stored page counts only in the default mode; in playback mode the page is picked
        // further down. A stored class ID that matches no page leaves the current tab alone.
        if (fOpenMode == TEditPlaylistItemOpenMode::omDefault && !activePage.isEmpty() &&
            page->GetFormClass().GetClassID() == activePage)
            pcMain->setCurrentIndex(index);
    }

    const TOndalisFeatures features = fInstance->GetFeatures();
    miExportTag->setVisible(features.Contains(TOndalisFeature::mfSaveToTag));
    miExportKMD->setVisible(features.Contains(TOndalisFeature::mfSaveToKMD));
    miExportDatabase->setVisible(features.Contains(TOndalisFeature::mfSaveToDatabase));
    // The re-read entries sit in the same menu, so they disappear with the button when none of the
    // three export features is there.
    btnExport->setVisible(miExportTag->isVisible() || miExportKMD->isVisible() ||
                          miExportDatabase->isVisible());

    pnlPreviousNext->setVisible(fAllowPrevNext);
    btnOk->setEnabled(!fReadOnly);
    alPrevious->setEnabled(!fReadOnly);
    alNext->setEnabled(!fReadOnly);

    // Comes after the stored tab was selected, because LoadItem keeps the current tab if the item
    // supports its page.
    LoadItem(fInitialItem, fInitialMetadata);

    // A failure to start is shown and the dialog stays open for editing. In that case the search
    // for a playback page is skipped too, since it comes after the start inside the try block.
    if (fOpenMode == TEditPlaylistItemOpenMode::omPlayback && fItem && fItem->IsPlayable()) {
        try {
            CreateSourceControl();
            // Monitoring the end needs a cueable item; any other playable item simply plays, even
            // when the end was asked for.
            if (fItem->IsCueable() && fEndMon)
                fSourceControl->EndMon(cEndMonSeconds);
            else
                fSourceControl->Play();
            // Brings the first page to the front that is marked as a default playback page and
            // whose tab is visible for this item.
            for (std::size_t i = 0; i < fPages.size(); ++i)
                if (dynamic_cast<IDefaultPlaybackEditPlaylistItemPage*>(fPages[i]) &&
                    pcMain->isTabVisible(int(i))) {
                    pcMain->setCurrentIndex(int(i));
                    break;
                }
        } catch (const std::exception& e) {
            MessageDlgEx(Translate("Error starting playback: %1").arg(ExceptionMessage(e)),
                         TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
        }
    }
    UpdatePlaybackControls();
    // With nothing stored this gives max(532, 570) = 570, while a stored 800 stays 800.
    resize(width(),
           std::max(config->ReadInteger(cPreferences, cSection, QStringLiteral("Height"), cDesignHeight),
                    minimumHeight()));
    OpenForms().push_back(this);
    // From here on the remote controller's EXECUTE messages reach DoProcessMessage. The destructor
    // ends this with the same call and false.
    SetObserving({fInstance->GetRemoteController().get()}, GetMessageHandle(), true);
    // Kept for showEvent, which selects this tab again when the window first appears.
    fActivePage = pcMain->currentIndex();
    timPlayback->start();
}

// Takes things down in an order that keeps every step valid: OnRelease and the reading of the
// active page come while the pages still exist, and playback is released before the pages it has
// to be detached from.
TEditPlaylistItemForm::~TEditPlaylistItemForm() {
    // Tells ReleaseSourceControl not to refresh the playback controls any more.
    fDestroyed = true;
    timPlayback->stop();
    SetObserving({fInstance->GetRemoteController().get()}, GetMessageHandle(), false);
    if (OnRelease)
        OnRelease(*this);
    const IConfigurationPtr config = fInstance->GetConfig();
    config->WriteInteger(cPreferences, cSection, QStringLiteral("Height"), height());
    // In playback mode the form chose the tab itself, so storing it would overwrite the user's own
    // choice.
    if (fOpenMode == TEditPlaylistItemOpenMode::omDefault)
        if (TBaseEditPlaylistItemPageForm* page = GetActivePage())
            config->WriteString(cPreferences, cSection, QStringLiteral("ActivePage"),
                                page->GetFormClass().GetClassID());
    ReleaseSourceControl();
    ObserveClones(false);
    // All pages let go of the item before the first one is deleted. Deleting a page also takes it
    // out of its sheet, so Qt does not delete it a second time with the tab widget.
    for (TBaseEditPlaylistItemPageForm* page : fPages)
        page->ReleaseItem();
    for (TBaseEditPlaylistItemPageForm* page : fPages)
        delete page;
    fPages.clear();
    std::erase(OpenForms(), this);
    FormDestroy();
}

void TEditPlaylistItemForm::showEvent(QShowEvent* iEvent) {
    TBaseInstanceForm::showEvent(iEvent);
    if (fFirstShow) {
        fFirstShow = false;
        pcMain->setCurrentIndex(fActivePage);
    }
}

// QDialog calls this for Escape and for the window's close button, so these end the same way as
// Cancel. done does not call reject, so there is no loop.
void TEditPlaylistItemForm::reject() {
    CancelClicked();
}

// A page that does not belong to this form counts as not visible.
bool TEditPlaylistItemForm::IsPageVisible(const TBaseEditPlaylistItemPageForm* iPage) const {
    const auto at = std::find(fPages.begin(), fPages.end(), iPage);
    return at != fPages.end() && pcMain->isTabVisible(int(at - fPages.begin()));
}

// Null when there is no current tab, as the index is -1 then.
TBaseEditPlaylistItemPageForm* TEditPlaylistItemForm::GetActivePage() const {
    const int index = pcMain->currentIndex();
    return index >= 0 && index < int(fPages.size()) ? fPages[std::size_t(index)] : nullptr;
}

void TEditPlaylistItemForm::SetPageTabVisible(int iIndex, bool iVisible) {
    pcMain->setTabVisible(iIndex, iVisible);
}

// Has to be switched off before fClonedItem or fClonedMetadata is replaced; afterwards the old
// objects can no longer be reached to end the observation.
void TEditPlaylistItemForm::ObserveClones(bool iOn) {
    if (fClonedItem)
        SetObserving({fClonedItem.get()}, GetMessageHandle(), iOn);
    if (fClonedMetadata)
        SetObserving({fClonedMetadata.get()}, GetMessageHandle(), iOn);
}

// Replaces the edited item. Playback and the observation of the old clones end first, because both
// still refer to the clones that are dropped next. Without an item the method stops after that
// cleanup.
void TEditPlaylistItemForm::LoadItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) {
    ReleaseSourceControl();
    ObserveClones(false);
    fClonedItem.reset();
    fClonedMetadata.reset();
    fItem = iItem;
    fMetadata = iMetadata;
    if (!fItem)
        return;
    // The pages edit this clone, so the original stays as it is until SaveChanges assigns the
    // clone to it.
    fClonedItem = std::dynamic_pointer_cast<IPlaylistItem>(fItem->Clone());
    Check(fClonedItem != nullptr, "The clone of an item is no item");
    if (fMetadata)
        fClonedMetadata = fMetadata->Clone();
    ObserveClones(true);
    // Hiding the active tab moves the tab bar on by itself: the first tab is wanted then.
    const int active = pcMain->currentIndex();
    LoadPages();
    // If tab 2 was active and the new item still supports it, it stays; if it is now hidden, or
    // there was no current tab, tab 0 is selected.
    pcMain->setCurrentIndex(active < 0 || !pcMain->isTabVisible(active) ? 0 : active);
    fDatabase = DatabaseOfItem(fInstance, fItem);

    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(fClonedItem);
    // Tag and KMD exports need a local file. The tag export also needs a writer for the file's
    // type.
    const bool local = file && GetLocationKind(file->GetFilename()) == TLocationKind::lkLocalFile;
    miExportKMD->setEnabled(local);
    miExportTag->setEnabled(local && TagWriterOf(fClonedItem));
    // Exporting needs a database that can update items, while re-reading below only needs the
    // database itself.
    miExportDatabase->setEnabled(fDatabase &&
                                 fDatabase->GetCapabilities().Contains(TDatabaseCapability::dcUpdateItem));
    const bool isFile = fItem->IsFile();
    miRereadFileTag->setEnabled(isFile);
    miRereadKMD->setEnabled(isFile);
    miRereadDatabase->setEnabled(fDatabase != nullptr);
    // Every export needs a file or a database, and the rereads are there for either.
    btnExport->setEnabled(isFile || fDatabase);
    pnlPlayback->setVisible(fItem->IsPlayable());
    UpdateCaption();
    UpdatePlaybackControls();
}

// Fills the pages from the clones and hides the tabs of those that do not fit. The originals
// decide whether a page fits and are handed over next to the clones. The re-reads call this too,
// to bring a changed clone onto the pages.
void TEditPlaylistItemForm::LoadPages() {
    for (std::size_t i = 0; i < fPages.size(); ++i) {
        TBaseEditPlaylistItemPageForm* page = fPages[i];
        if (page->SupportsItem(fItem, fMetadata)) {
            SetPageTabVisible(int(i), true);
            page->LoadItem(fClonedItem, fClonedMetadata, fItem, fMetadata);
            // May pass null: after LoadItem there is no source control until playback or a page
            // asks for one.
            page->SetSourceControl(fSourceControl);
        } else {
            page->ReleaseItem();
            SetPageTabVisible(int(i), false);
        }
    }
}

// Collects the pages' input in the clones and leaves the originals alone. Saving and the exports
// start with it, so that they work with what is on the screen.
void TEditPlaylistItemForm::SavePages() {
    // A page that serves the item holds it since LoadPages.
    for (TBaseEditPlaylistItemPageForm* page : fPages)
        if (page->GetItem())
            page->SaveItem();
}

// Returns false when there is no item, when the user cancels at the warnings, or when OnSave sets
// its result to false. The callers then keep the dialog on this item.
bool TEditPlaylistItemForm::SaveChanges() {
    if (!fItem)
        return false;
    SavePages();
    // A null list and an empty list both mean that there is nothing to warn about.
    if (const IStringsPtr warnings = fClonedItem->ConsistencyCheck(); warnings && warnings->GetCount() > 0) {
        QStringList lines;
        for (int i = 0; i < warnings->GetCount(); ++i)
            lines << warnings->GetItem(i);
        // The answer is the index of the pressed button: 0 is Ignore, and everything else stops
        // the save before the original has been touched.
        if (MessageDlgEx(lines.join(QLatin1Char('\n')), TMsgDlgType::mtWarning, Translate("Warnings"), 1, 1,
                         {Translate("Ignore"), Translate("Cancel")}) != 0)
            return false;
    }
    // The clone's content goes into the existing object, so whoever shares fItem sees the change
    // without a new pointer.
    fItem->Assign(fClonedItem);
    if (fMetadata && fClonedMetadata)
        fMetadata->Assign(fClonedMetadata);
    bool result = true;
    // The handler gets the result by reference and can turn it to false. The item has been
    // assigned by then, so this keeps the dialog open but does not undo the change.
    if (OnSave)
        OnSave(*this, result);
    // Sent whatever OnSave answered, because the item has changed in either case.
    fInstance->GetMessageDispatcher().BroadcastMessage(TBaseMessage::Create(
        0, QStringLiteral("AFTEREDITPLAYLISTITEM"), {QVariant::fromValue<IPlaylistItemPtr>(fItem)}));
    return result;
}

void TEditPlaylistItemForm::OkClicked() {
    if (fReadOnly)
        return;
    // Stays false if SaveChanges throws, so a failed save leaves the dialog open with the input
    // still in it.
    bool saved = false;
    ReportingErrors([this, &saved] { saved = SaveChanges(); });
    // Modal or not: done hides the dialog, and frees one that goes when it is closed.
    if (saved)
        done(QDialog::Accepted);
}

// There is nothing to undo on the item, as the edits are only in the clones. Exports made before
// stay made.
void TEditPlaylistItemForm::CancelClicked() {
    done(QDialog::Rejected);
}

// Saves first and moves on only if that worked. The form does not know the item's neighbours;
// finding the previous one is up to the OnLoadPrevious handler.
void TEditPlaylistItemForm::PreviousClicked() {
    if (fReadOnly)
        return;
    bool saved = false;
    ReportingErrors([this, &saved] { saved = SaveChanges(); });
    if (saved && OnLoadPrevious)
        OnLoadPrevious(*this);
}

// The counterpart of PreviousClicked: a failed or cancelled save stays on this item.
void TEditPlaylistItemForm::NextClicked() {
    if (fReadOnly)
        return;
    bool saved = false;
    ReportingErrors([this, &saved] { saved = SaveChanges(); });
    if (saved && OnLoadNext)
        OnLoadNext(*this);
}

// Reads the clone, so the title bar follows edits that are not saved yet.
void TEditPlaylistItemForm::UpdateCaption() {
    if (!fClonedItem)
        return;
    const QString title = fClonedItem->GetTitle();
    const QString artist = fClonedItem->GetArtist();
    // Title "Song" and artist "Band" give "Song - Band". Passing both to a single arg call fills
    // them in together, so a "%2" inside the title is not replaced by the artist.
    setWindowTitle(artist.isEmpty() ? title : QStringLiteral("%1 - %2").arg(title, artist));
}

// ---- export and re-read ---------------------------------------------------------------

void TEditPlaylistItemForm::ShowExportDone() {
    btnExport->setText(Translate("Done"));
    // Starting a running timer begins its second anew, so a quick second export keeps "Done" up
    // for the full time.
    timExportButton->start();
}

// Writes the clone with the current input to the database. The edited item itself does not change
// until the user saves.
void TEditPlaylistItemForm::ExportDatabase() {
    if (!fDatabase || !fClonedItem)
        return;
    SavePages();
    fDatabase->SavePlaylistItem(fClonedItem);
    ShowExportDone();
}

// Only file items have a KMD file; for other items nothing happens.
void TEditPlaylistItemForm::ExportKMD() {
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(fClonedItem);
    if (!file)
        return;
    SavePages();
    file->SaveKMD();
    ShowExportDone();
}

// Playback has to stop for the write and goes on afterwards at the same position. State and
// position are read first, because ReleaseSourceControl drops the control that knows them. Only a
// playing control is resumed, not a paused or fading one.
void TEditPlaylistItemForm::ExportTag() {
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(fClonedItem);
    if (!file)
        return;
    SavePages();
    const bool playing = fSourceControl && fSourceControl->GetState() == TSourceControlState::scsPlaying;
    const bool cueable = fClonedItem->IsCueable();
    const TTimeValue position = playing && cueable ? fSourceControl->GetPosition() : 0;
    // Nothing may hold the file open while it is rewritten.
    ReleaseSourceControl();
    // Runs after success and after failure alike. It makes a new source control, as the old one
    // was released, and moves it to the old position only if the item is cueable.
    const auto resume = [&] {
        if (!playing)
            return;
        CreateSourceControl();
        if (cueable)
            fSourceControl->SetPosition(position);
        fSourceControl->Play();
        UpdatePlaybackControls();
    };
    try {
        const IFileTypeHandlerPtr handler = TagWriterOf(file);
        if (!handler)
            throw EMessage(Translate("The tags of this file type cannot be written"));
        handler->WriteTags();
        ShowExportDone();
    } catch (...) {
        // Playback resumes first, then the error goes on to the caller, which shows or logs it.
        resume();
        throw;
    }
    resume();
}

// Changes the clone only, so Cancel still discards what was read. The leading :: calls the free
// function, which the method of the same name would otherwise hide.
void TEditPlaylistItemForm::RereadFileTag() {
    if (!fClonedItem)
        return;
    ::RereadFileTag(fClonedItem);
    LoadPages();
}

// Works like RereadFileTag, with the KMD file as the source.
void TEditPlaylistItemForm::RereadKMD() {
    if (!fClonedItem)
        return;
    ::RereadKMD(fClonedItem);
    LoadPages();
}

// Creates a fresh item from the database by the clone's database ID and copies it into the clone.
// The clone stays the same object, so its observation and the pages' pointers remain valid.
void TEditPlaylistItemForm::RereadDatabase() {
    if (!fDatabase || !fClonedItem)
        return;
    fClonedItem->Assign(fDatabase->CreatePlaylistItem(fClonedItem->GetDatabaseID()));
    LoadPages();
}

// ---- pre-listen -----------------------------------------------------------------------

void TEditPlaylistItemForm::ObserveSourceControl(bool iOn) {
    // Works on the current fSourceControl, so it is called after the member is set and before it
    // is cleared.
    if (fSourceControl)
        SetObserving({fSourceControl.get()}, GetMessageHandle(), iOn);
}

// Can be called any number of times: an existing control is kept, along with its position and
// state. Without a loaded item fSourceControl stays null, which is why the playback methods check
// it afterwards.
void TEditPlaylistItemForm::CreateSourceControl() {
    if (!fSourceControl && fClonedItem) {
        const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
        ISourceControlPtr control = CreateObject<TExtPFLSourceControl>(
            fInstance, fClonedItem, devices->GetPlaybackDevice(cSlot), devices->GetRegionDevices(cSlot));
        // The two options are added to the ones the control already has, instead of replacing
        // them.
        TSourceControlOptions options = control->GetOptions();
        options.Include(TSourceControlOption::scoAutoFadeOut);
        options.Include(TSourceControlOption::scoAutoCueOut);
        control->SetOptions(options);
        // Set only once the control is set up, so an exception above leaves the form without a
        // control and the next call tries again.
        fSourceControl = control;
        ObserveSourceControl(true);
        for (TBaseEditPlaylistItemPageForm* page : fPages)
            if (page->GetItem())
                page->SetSourceControl(fSourceControl);
    }
    UpdatePlaybackControls();
}

// Cuts the ties before it stops: first the observation, then the pages with their hold on the
// file, and last the control itself.
void TEditPlaylistItemForm::ReleaseSourceControl() {
    if (!fSourceControl)
        return;
    ObserveSourceControl(false);
    for (TBaseEditPlaylistItemPageForm* page : fPages) {
        page->SetSourceControl(nullptr);
        page->ReleaseFile();
    }
    // The member is empty before Stop runs, so whatever looks at fSourceControl meanwhile finds
    // none instead of one that is shutting down.
    const ISourceControlPtr control = std::move(fSourceControl);
    fSourceControl.reset();
    control->Stop();
    if (!fDestroyed)
        UpdatePlaybackControls();
}

// Pauses a control that plays or fades. Otherwise it starts playing, and since CreateSourceControl
// keeps a paused control, that one continues.
void TEditPlaylistItemForm::PlaybackClicked() {
    if (fSourceControl && (fSourceControl->GetState() == TSourceControlState::scsPlaying ||
                           fSourceControl->GetState() == TSourceControlState::scsFading)) {
        fSourceControl->Pause();
    } else {
        CreateSourceControl();
        if (fSourceControl)
            fSourceControl->Play();
    }
    UpdatePlaybackControls();
}

void TEditPlaylistItemForm::EndMonClicked() {
    CreateSourceControl();
    if (fSourceControl)
        fSourceControl->EndMon(cEndMonSeconds);
    UpdatePlaybackControls();
}

void TEditPlaylistItemForm::timPlaybackTimer() {
    if (!fSourceControl || !fSourceControl->IsCueable())
        return;
    const TTimeValue duration = fSourceControl->GetDuration();
    // Avoids a division by zero while the length is unknown or empty.
    if (duration <= 0)
        return;
    // Without the flag each tick would seek. At 10.05 of 200 seconds the bar goes to ceil(50.25) =
    // 51, which PositionBarMoved would turn into second 10, so playback would be thrown back again
    // and again.
    fDontSeek = true;
    tbPlaybackPosition->setValue(int(std::ceil(fSourceControl->GetPosition() / duration * 1000)));
    fDontSeek = false;
}

// Half way along an item of 245 seconds, the value 500 gives 122.5 and thus second 122. Play
// follows in every case, so moving the bar also starts a paused control.
void TEditPlaylistItemForm::PositionBarMoved(int iValue) {
    if (!fSourceControl || !fSourceControl->IsCueable())
        return;
    const TTimeValue duration = fSourceControl->GetDuration();
    // The bar's end is the item's end; anywhere else the whole second before.
    fSourceControl->SetPosition(iValue >= 1000 ? duration : std::trunc(duration * iValue / 1000));
    fSourceControl->Play();
    UpdatePlaybackControls();
}

// Brings the bar and buttons in line with the source control. It is called after each action of
// the form on the control and for each message from it, so it must also cope with there being
// none.
void TEditPlaylistItemForm::UpdatePlaybackControls() {
    bool pause = false;
    if (fSourceControl) {
        tbPlaybackPosition->setEnabled(fSourceControl->IsCueable());
        const TSourceControlState state = fSourceControl->GetState();
        // Fading counts as playing here just as in PlaybackClicked, so the pause icon shows when a
        // click would pause.
        pause = state == TSourceControlState::scsPlaying || state == TSourceControlState::scsFading;
    } else {
        tbPlaybackPosition->setEnabled(false);
        // Moving the bar back to the start is no wish of the user to seek.
        fDontSeek = true;
        tbPlaybackPosition->setValue(0);
        fDontSeek = false;
    }
    if (TPngImageList* images = GetImageList())
        btnPlayback->setIcon(images->GetIcon(pause ? glPause : glPlay));
    btnPlayback->setChecked(pause);
    // Depends on the item and not on the source control, because EndMonClicked makes the control
    // when needed.
    btnEndMon->setEnabled(fItem && fItem->IsCueable());
}

// ---- messages ---------------------------------------------------------------------------

bool TEditPlaylistItemForm::ExecuteCommand(const QString& iCommand) {
    // Returns false only for an unknown command. A known one counts as handled even if it did
    // nothing because the form is read-only or the export is disabled.
    if (iCommand == QLatin1String("EXTRAPFL CLOSE")) {
        CancelClicked();
    } else if (iCommand == QLatin1String("EXTRAPFL SAVE")) {
        if (!fReadOnly)
            OkClicked();
    } else if (iCommand == QLatin1String("EXTRAPFL SAVE TAG")) {
        // The menu entry's enabled state, set in LoadItem, serves as the condition for the remote
        // command as well.
        if (miExportTag->isEnabled())
            ExportTag();
    } else if (iCommand == QLatin1String("EXTRAPFL SAVE KMD")) {
        if (miExportKMD->isEnabled())
            ExportKMD();
    } else if (iCommand == QLatin1String("EXTRAPFL SAVE DATABASE")) {
        if (miExportDatabase->isEnabled())
            ExportDatabase();
    } else {
        return false;
    }
    return true;
}

// Sorts messages by sender first: the source control, then the item's clone. What is left is
// looked at only if it is an EXECUTE message with a command in its data.
void TEditPlaylistItemForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseInstanceForm::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    if (fSourceControl && iMessage->GetSender() == fSourceControl->GetObjectID()) {
        UpdatePlaybackControls();
        return;
    }
    if (fClonedItem && iMessage->GetSender() == fClonedItem->GetObjectID()) {
        if (type == QLatin1String("PLAYLISTITEM_CHANGE")) {
            UpdateCaption();
            // A change message without data is passed on as 0.
            const int details = iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toInt() : 0;
            for (TBaseEditPlaylistItemPageForm* page : fPages)
                if (page->GetItem())
                    page->ItemChange(details);
        }
        return;
    }
    if (type != QLatin1String("EXECUTE") || iMessage->GetDataCount() == 0)
        return;
    try {
        ExecuteCommand(iMessage->GetData(0).toString());
    } catch (const std::exception& e) {
        // A remote command has no one at the screen to answer a message box.
        fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning, ExceptionMessage(e));
    }
}

// ---- the pre-listen dialog of the remote commands --------------------------------------

void ShowExtraPFLDialog(QWidget* iOwner, const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem,
                        bool iEndMon, const ISerializablePtr& iMetadata) {
    // With this option a single open form, for whichever item, is enough for the request to be
    // dropped silently.
    if (iInstance->GetOptions().Contains(TGlobalOption::goSinglePropertiesDialog) && !OpenForms().empty())
        return;
    auto* form = CreateInstanceForm<TEditPlaylistItemForm>(
        iOwner, iInstance, iItem, iMetadata, TEditPlaylistItemOpenMode::omPlayback, iEndMon, false, false);
    // The dialog is not modal and no one here keeps a pointer to it, so it frees itself when it is
    // closed.
    form->setAttribute(Qt::WA_DeleteOnClose);
    try {
        form->show();
    } catch (...) {
        // A form that failed to show will never be closed by the user, so it has to be freed here.
        delete form;
        throw;
    }
}

// Closes the first form on this very item object, discarding its unsaved edits. Returns false when
// none is open.
bool CloseExtraPFLDialog(const IPlaylistItemPtr& iItem) {
    for (TEditPlaylistItemForm* form : OpenForms())
        if (form->GetItem() == iItem) {
            form->CancelClicked();
            // The loop must end here: closing can free the form, and its destructor removes it
            // from the list that is being walked.
            return true;
        }
    return false;
}

// Looks only for a form on this item. If forms for other items are open, it still tries to show a
// new one, subject to the single dialog option.
void ToggleExtraPFLDialog(QWidget* iOwner, const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem,
                          bool iEndMon, const ISerializablePtr& iMetadata) {
    if (!CloseExtraPFLDialog(iItem))
        ShowExtraPFLDialog(iOwner, iInstance, iItem, iEndMon, iMetadata);
}

// The words are compared exactly, including case; anything other than the three does nothing.
void SwitchExtraPFLDialog(const QString& iOnOff, QWidget* iOwner, const IInstanceDataPtr& iInstance,
                          const IPlaylistItemPtr& iItem, bool iEndMon, const ISerializablePtr& iMetadata) {
    if (iOnOff == QLatin1String("ON"))
        ShowExtraPFLDialog(iOwner, iInstance, iItem, iEndMon, iMetadata);
    else if (iOnOff == QLatin1String("OFF"))
        CloseExtraPFLDialog(iItem);
    else if (iOnOff == QLatin1String("ON/OFF"))
        ToggleExtraPFLDialog(iOwner, iInstance, iItem, iEndMon, iMetadata);
}
