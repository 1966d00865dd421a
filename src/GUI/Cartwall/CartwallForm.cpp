/*
 * Shows the cartwall's pages as tabs under a toolbar and carries out the operator's and the remote
 * controller's commands on them. The cartwall control owns the page list; SyncPages brings the
 * tabs and fPages in line with it, and both must keep the same order, because a tab index is used
 * directly as an index into fPages. Messages from the control and its pages refresh toolbar, tabs,
 * active page and current cart. While fSyncing is set, tab changes made by the code do not run the
 * handler for the operator's tab changes. FormCreate has to build the skin and the toolbar before
 * the first SyncPages.
 */
#include "GUI/Cartwall/CartwallForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/DefaultDirectory.h"
#include "Classes/FileData/FileFilters.h"
#include "Classes/FileData/FileImportTask.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/LongestCommonSubsequence.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"
#include "GUI/Cartwall/CartwallDisplayOptions.h"
#include "GUI/Cartwall/CartwallItemInfo.h"
#include "GUI/Cartwall/CartwallPageForm.h"
#include "GUI/Cartwall/CartwallSkin.h"
#include "GUI/Cartwall/EditCartwallPageForm.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PngImageList.h"
#include "GUI/PlaylistView/PlaylistDropTarget.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "Playlist/Model/Playlist.h"

#include <QActionGroup>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

using B = TCartwallToolbarButtons;

constexpr int cDesignWidth = 690;
constexpr int cDesignHeight = 408;
constexpr int cToolbarHeight = 40;
constexpr TColor cOnAirColor = 0x0000FF;
constexpr TColor cPFLColor = 0x00FF00;
constexpr TColor cWhite = 0xFFFFFF;

const QString cGUICategory = QStringLiteral("gui");
const QString cSection = QStringLiteral("Cartwall");

// The test that blocks closing a page; it relies on the page's own count of active items.
bool PageIsPlaying(const ICartwallPageControlPtr& iPage) {
    return iPage->GetActiveItemCount() > 0;
}

// A page whose tab shows it sounding: any cart playing or fading.
bool PageIsSounding(const ICartwallPageControlPtr& iPage) {
    // Keeps the page's items and players from changing under the loop, since both are addressed by
    // the same index.
    TUpdateObject::TReadLocker lock(*iPage);
    const ICartwallItemListPtr items = iPage->GetItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        // Items that are not audio carts have no say in the result, and neither do carts without a
        // player.
        if (!std::dynamic_pointer_cast<IAudioCartwallItem>(items->GetItem(i)))
            continue;
        const ICartPlayerControlPtr player = iPage->GetPlayerControl(i);
        if (!player)
            continue;
        const TPlayerState state = player->GetState();
        if (state == TPlayerState::psPlaying || state == TPlayerState::psFading)
            return true;
    }
    return false;
}

// The parent owns the dialog, so it is kept and reused for the life of the form.
QFileDialog* MakeFileDialog(QWidget* iParent, const QString& iTitle, const QStringList& iFilters) {
    auto* dialog = new QFileDialog(iParent, iTitle);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters(iFilters);
    return dialog;
}

// Returns paths that include the folder, sorted by name.
QStringList SortedFiles(const QDir& iFolder, const QString& iPattern) {
    QStringList result;
    for (const QString& name : iFolder.entryList({iPattern}, QDir::Files, QDir::Name))
        result.append(iFolder.filePath(name));
    return result;
}

// Tabs of one width, as the skin sets it.
class TCartwallTabBar final : public QTabBar {
public:
    int TabWidth = 200;

protected:
    // The height still comes from the style and font; the width ignores the caption's length.
    QSize tabSizeHint(int iIndex) const override {
        return QSize(TabWidth, QTabBar::tabSizeHint(iIndex).height());
    }
};

class TCartwallTabs final : public QTabWidget {
public:
    // Qt requires the tab bar to be set before the first tab is added, which the constructor
    // guarantees. Bar keeps the concrete type, so that TabWidth stays reachable.
    explicit TCartwallTabs(QWidget* iParent) : QTabWidget(iParent), Bar(new TCartwallTabBar) {
        setTabBar(Bar);
    }
    TCartwallTabBar* Bar;
};

} // namespace

// Creates the widgets, the popup menus and the dialogs. What depends on the configuration, the
// skin or the pages waits for FormCreate.
TCartwallForm::TCartwallForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iStandalone,
                             ICartwallControlPtr iControl)
    : TBaseInstanceForm(iOwner, iInstance), fStandalone(iStandalone), fCartwallControl(std::move(iControl)),
      pnlToolbar(new QWidget(this)), pcPages(new TCartwallTabs(this)), poPopup(new QMenu(this)),
      poFavorites(new QMenu(this)),
      sdSavePage(MakeFileDialog(this, Translate("Save Cartwall Page"),
                                {Translate("Cartwall Page") + QStringLiteral(" (*.kcp)"),
                                 Translate("All Files") + QStringLiteral(" (*)")})),
      odOpenPage(MakeFileDialog(this, Translate("Open Page"),
                                {Translate("Cartwall Page") + QStringLiteral(" (*.kcp)"),
                                 Translate("Cart Set") + QStringLiteral(" (*.kxc)"),
                                 Translate("All Files") + QStringLiteral(" (*)")})),
      odInsertFiles(MakeFileDialog(this, Translate("Insert Files"), {})), cdColor(new QColorDialog(this)) {
    setWindowTitle(Translate("Cartwall"));
    // Embedded in another window the form must be a plain child; standalone it keeps its window
    // flags.
    if (!fStandalone)
        setWindowFlags(Qt::Widget);
    resize(cDesignWidth, cDesignHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlToolbar->setFixedHeight(cToolbarHeight);
    layout->addWidget(pnlToolbar);
    layout->addWidget(pcPages, 1);
    pcPages->setMovable(true);
    pcPages->setTabsClosable(true);
    // Leaves right clicks on the tabs to the parent, so that contextMenuEvent opens the form's own
    // menu.
    pcPages->setContextMenuPolicy(Qt::NoContextMenu);
    QFont font = pcPages->font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPointSize(10);
    pcPages->tabBar()->setFont(font);
    // Reacts to the operator's choice of a tab. Changes made by ActivateTab and SyncPages are
    // skipped, because these do the follow-up work themselves once tabs and page forms agree
    // again.
    connect(pcPages, &QTabWidget::currentChanged, this, [this] {
        if (!fSyncing)
            TabChanged();
    });
    connect(pcPages, &QTabWidget::tabCloseRequested, this,
            [this](int iIndex) { ReportingErrors([&] { ClosePage(iIndex); }); });
    connect(pcPages->tabBar(), &QTabBar::tabMoved, this, &TCartwallForm::TabMoved);

    sdSavePage->setAcceptMode(QFileDialog::AcceptSave);
    sdSavePage->setDefaultSuffix(QStringLiteral("kcp"));
    odOpenPage->setFileMode(QFileDialog::ExistingFile);
    odInsertFiles->setFileMode(QFileDialog::ExistingFiles);
    cdColor->setOption(QColorDialog::DontUseNativeDialog);
}

// Stops observing first, while the page forms still give access to their page controls. The forms
// are deleted here and not left to the tabs, since they were given a reference to the skin, which
// is destroyed with the members after this body.
TCartwallForm::~TCartwallForm() {
    fInstance->GetRemoteController()->RemoveObserver(GetMessageHandle());
    fCartwallControl->RemoveObserver(GetMessageHandle());
    for (TCartwallPageForm* form : fPages)
        form->GetPageControl()->RemoveObserver(GetMessageHandle());
    FormDestroy();
    for (TCartwallPageForm* form : fPages)
        delete form;
    fPages.clear();
}

void TCartwallForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    // Has to exist before SyncPages, which passes it to each page form.
    fSkin = std::make_unique<TCartwallSkin>(fInstance);
    CreateToolbar();
    const IConfigurationPtr config = fInstance->GetConfig();
    if (config) {
        QFont font = pcPages->tabBar()->font();
        TFontSettings settings;
        // The tab bar's present font is what ReadFont starts from.
        settings.Name = font.family();
        settings.Size = font.pointSize();
        config->ReadFont(cSkinCategory, cSection, QStringLiteral("Tab"), settings);
        pcPages->tabBar()->setFont(FontOfSettings(settings));
        // The cast holds because the constructor creates pcPages as this very type.
        static_cast<TCartwallTabs*>(pcPages)->Bar->TabWidth =
            config->ReadInteger(cSkinCategory, cSection, QStringLiteral("TabWidth"), 200);
        odInsertFiles->setNameFilters(NameFiltersOf(AudioFileFilter(fInstance)));
    }
    CreateMenus();
    fFavorites = fInstance->GetFactory().CreateStrings();
    if (config)
        AddFavorites(config->ReadSectionItems(cGUICategory, QStringLiteral("Cartwall Favorites")));
    // Without favorites the button would open an empty menu, so it is hidden.
    fToolbar->SetVisible(B::ctbFavorites, fFavorites->GetCount() > 0);
    fInstance->GetRemoteController()->AddObserver(GetMessageHandle());
    fCartwallControl->AddObserver(GetMessageHandle());
    // Pages that the control already holds get their tabs here, with the skin, toolbar and
    // observers in place.
    SyncPages();
    UpdateToolbar();
}

// Colours, menus and visibility are set before the click handler, so nothing can be triggered
// while the toolbar is being built.
void TCartwallForm::CreateToolbar() {
    fToolbar = new TCartwallToolbar(pnlToolbar);
    TALButtonSkin& onAir = fToolbar->GetSkin(B::ctbOnAir);
    TALButtonSkin& pfl = fToolbar->GetSkin(B::ctbPFL);
    // Both active states get the same colour, so the lit button does not change while the mouse is
    // over it.
    for (const TButtonState state : {TButtonState::bsActive, TButtonState::bsActiveHover}) {
        onAir.SetColor(state, cOnAirColor);
        onAir.GetFont(state).Color = cWhite;
        pfl.SetColor(state, cPFLColor);
    }
    fToolbar->SetPopupMenu(B::ctbMenu, poPopup);
    fToolbar->SetPopupMenu(B::ctbFavorites, poFavorites);
    const TCartwallOptions options = fCartwallControl->GetOptions();
    // The visibility of these two buttons follows the options as they are when the form is
    // created; UpdateToolbar does not touch it later.
    fToolbar->SetVisible(B::ctbOnAir, options.Contains(TCartwallOption::coOnAirButton));
    fToolbar->SetVisible(B::ctbPFL, options.Contains(TCartwallOption::coPFLButton));
    if (const IConfigurationPtr config = fInstance->GetConfig()) {
        pnlToolbar->setVisible(
            config->ReadOnOff(cSkinCategory, cSection, QStringLiteral("ToolbarVisible"), true));
        fToolbar->LoadSkin(*config, {QStringLiteral("CartwallToolbar")});
        // The waveform of the current cart comes with the waveform display; until then its place
        // stays empty, shown or hidden as the operator set it.
        fToolbar->SetVisible(B::ctbWaveform,
                             ReadCartwallWaveformOptions(*config).Contains(TWaveformOption::woVisible));
    }
    fToolbar->SetOnButtonClick([this](TButtonToolbar&, B iButton) { ToolbarButtonClick(iButton); });
}

// The two submenus stay empty until the menu is first opened, when PopupAboutToShow fills them.
void TCartwallForm::CreateMenus() {
    poPopup->addAction(Translate("Open audio files..."), this,
                       [this] { ReportingErrors([this] { OpenAudioFiles(); }); });
    poPopup->addSeparator();
    miRenamePage = poPopup->addAction(Translate("Rename Page"), this, &TCartwallForm::RenamePage);
    miPageSettings =
        poPopup->addAction(Translate("Page Settings..."), this, &TCartwallForm::EditPageSettings);
    poPopup->addSeparator();
    mnuNumbering = poPopup->addMenu(Translate("Numbering"));
    mnuOptions = poPopup->addMenu(Translate("Options"));
    connect(poPopup, &QMenu::aboutToShow, this, &TCartwallForm::PopupAboutToShow);
}

void TCartwallForm::PopupAboutToShow() {
    // Kept for OpenAudioFiles, which places the chosen files as if they had been dropped where the
    // menu was opened.
    fLastMouseScreenPos = QCursor::pos();
    const bool tabs = pcPages->count() > 0;
    miRenamePage->setVisible(tabs);
    miPageSettings->setVisible(tabs);
    // Both submenus are filled together, so one test serves for both.
    if (mnuNumbering->isEmpty()) {
        // An action group is exclusive by default, so one numbering is ticked at a time.
        auto* group = new QActionGroup(mnuNumbering);
        for (int i = 0; i < EnumCount<TCartwallNumbering>(); ++i) {
            const auto numbering = TCartwallNumbering(i);
            QAction* action =
                mnuNumbering->addAction(Translate(TEnum<TCartwallNumbering>::ToCaption(numbering)));
            action->setCheckable(true);
            group->addAction(action);
            connect(action, &QAction::triggered, this,
                    [this, numbering] { fCartwallControl->SetNumbering(numbering); });
        }
        for (int i = 0; i < EnumCount<TCartwallOption>(); ++i) {
            const auto option = TCartwallOption(i);
            // These two options are left out of the menu. As a result an action's position no
            // longer equals its option's value, which is why the value is stored with setData.
            if (option == TCartwallOption::coOnAirButton || option == TCartwallOption::coPFLButton)
                continue;
            QAction* action = mnuOptions->addAction(Translate(TEnum<TCartwallOption>::ToCaption(option)));
            action->setCheckable(true);
            action->setData(i);
            connect(action, &QAction::triggered, this, [this, option] {
                // Toggles the control's current set and not the tick, so an option changed
                // elsewhere in the meantime is not overwritten.
                TCartwallOptions options = fCartwallControl->GetOptions();
                if (options.Contains(option))
                    options.Exclude(option);
                else
                    options.Include(option);
                fCartwallControl->SetOptions(options);
            });
        }
    }
    const QList<QAction*> numberings = mnuNumbering->actions();
    // No numbering is left out above, so here the position is the value.
    for (int i = 0; i < numberings.size(); ++i)
        numberings[i]->setChecked(TCartwallNumbering(i) == fCartwallControl->GetNumbering());
    const TCartwallOptions options = fCartwallControl->GetOptions();
    for (QAction* action : mnuOptions->actions())
        action->setChecked(options.Contains(TCartwallOption(action->data().toInt())));
}

void TCartwallForm::contextMenuEvent(QContextMenuEvent* iEvent) {
    poPopup->popup(iEvent->globalPos());
}

// Turns the chosen files into a temporary playlist and hands it over as a drop, so that opening
// and dropping files share one path. Without any page a new one is made for them.
void TCartwallForm::OpenAudioFiles() {
    // Copied before the dialog runs its own event loop.
    const QPoint point = fLastMouseScreenPos;
    // Without a configured folder the dialog stays where the operator last took files from.
    if (const IConfigurationPtr config = fInstance->GetConfig())
        if (const QString folder = GetDefaultDirectory(config, TDefaultDirectory::ddInsertFiles, QString());
            !folder.isEmpty())
            odInsertFiles->setDirectory(folder);
    if (odInsertFiles->exec() != QDialog::Accepted)
        return;
    const auto files = std::make_shared<TStringsAdapter>();
    for (const QString& file : odInsertFiles->selectedFiles())
        files->Add(file);
    const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance, false);
    playlist->InsertFiles(0, files, TFileImportTasks::All());
    if (pcPages->count() == 0)
        NewPageWithItems(playlist, point);
    else
        fPages[std::size_t(pcPages->currentIndex())]->AudioItemsDroppedAt(point, playlist);
}

void TCartwallForm::RenamePage() {
    if (!fActivePageControl)
        return;
    bool ok = false;
    const QString caption = QInputDialog::getText(this, Translate("Rename Page"), Translate("Page title"),
                                                  QLineEdit::Normal, fActivePageControl->GetCaption(), &ok);
    // Cancelling leaves the caption alone. An empty text is accepted, and the tab then reads as
    // untitled.
    if (ok)
        fActivePageControl->SetCaption(caption);
}

void TCartwallForm::EditPageSettings() {
    if (!fActivePageControl)
        return;
    // The pointer deletes the dialog as soon as it closes; as a mere child it would stay until the
    // form goes.
    std::unique_ptr<TEditCartwallPageForm> dialog(
        CreateInstanceForm<TEditCartwallPageForm>(this, fInstance, fActivePageControl));
    dialog->exec();
}

// Adds each file entry to the list and the menu. A folder stands for the page files directly in
// it, first *.kcp, then *.kxc; the nested call receives files alone, so subfolders are not
// searched. A path that does not exist is taken for a file, and opening it is where that shows.
void TCartwallForm::AddFavorites(const IStringsPtr& iEntries) {
    for (int i = 0; i < iEntries->GetCount(); ++i) {
        const QString entry = iEntries->GetItem(i);
        const QFileInfo info(entry);
        if (info.isDir()) {
            const QDir folder(entry);
            const auto files = std::make_shared<TStringsAdapter>();
            for (const QString& file :
                 SortedFiles(folder, QStringLiteral("*.kcp")) + SortedFiles(folder, QStringLiteral("*.kxc")))
                files->Add(file);
            AddFavorites(files);
            continue;
        }
        fFavorites->Add(entry);
        // The label drops the folder and the last suffix, so Jingles.kcp appears as Jingles. The
        // entry is captured by value because the loop variable is gone when the action fires.
        poFavorites->addAction(info.completeBaseName(), this,
                               [this, entry] { ReportingErrors([&] { OpenPage(entry); }); });
    }
}

void TCartwallForm::showEvent(QShowEvent* iEvent) {
    TBaseInstanceForm::showEvent(iEvent);
    // The form can be shown many times but needs a single drop target.
    if (fDropTarget)
        return;
    // Drops on a page go to the page's own target; what lands elsewhere makes a page.
    fDropTarget = new TPlaylistDropTarget(fInstance, this);
    fDropTarget->OnCanDrop = [](TPlaylistDropTarget&, const IPlaylistPtr&, bool& ioAccept) {
        ioAccept = true;
    };
    fDropTarget->OnDrop = [this](TPlaylistDropTarget& iSender, const IPlaylistPtr& iItems) {
        NewPageWithItems(iItems, iSender.GetDragPoint());
    };
}

// Makes a page, brings up its tab and lets the page form place the items as for a drop at the
// given screen point.
void TCartwallForm::NewPageWithItems(const IPlaylistPtr& iItems, QPoint iScreenPoint) {
    const ICartwallPageControlPtr page = fCartwallControl->CreatePage();
    fCartwallControl->GetPages()->Add(page);
    // Called directly because the page form is needed at once, and repeating it is harmless: a
    // second run finds nothing to change.
    SyncPages();
    const int index = TabOfPage(page);
    if (index < 0)
        return;
    ActivateTab(index);
    fPages[std::size_t(index)]->AudioItemsDroppedAt(iScreenPoint, iItems);
}

// Page messages come from the page controls observed in SyncPages, the rest from the cartwall
// control and the remote controller.
void TCartwallForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("CARTWALLPAGE_CHANGE")) {
        UpdateToolbar();
        UpdateTabs();
    } else if (type == QLatin1String("CARTWALLCONTROL_PAGELISTCHANGE")) {
        SyncPages();
    } else if (type == QLatin1String("CARTWALLCONTROL_CHANGE")) {
        UpdateToolbar();
        UpdateCurrentItem();
        // After the control has changed, the page shown here is made its active page again if the
        // two differ.
        UpdateActivePage();
    } else if (type == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0) {
        ExecuteCommand(iMessage->GetData(0).toString());
    }
}

// Acts on exact command texts and ignores all others, since other parts of the program can be
// addressed by the same message.
void TCartwallForm::ExecuteCommand(const QString& iCommand) {
    const int count = pcPages->count();
    if (iCommand == QLatin1String("CARTWALL SHOW")) {
        show();
    } else if (iCommand == QLatin1String("CARTWALL HIDE")) {
        hide();
    } else if (iCommand == QLatin1String("CARTWALL SHOW/HIDE")) {
        setVisible(!isVisible());
    } else if (iCommand == QLatin1String("CARTWALL NEXT PAGE")) {
        // Wraps at both ends: with 3 tabs, next from tab 2 gives (2 + 1) % 3 = 0, and previous
        // from tab 0 gives (0 + 3 - 1) % 3 = 2. Adding the count first keeps the number from going
        // negative.
        if (count > 1)
            ActivateTab((pcPages->currentIndex() + 1) % count);
    } else if (iCommand == QLatin1String("CARTWALL PREVIOUS PAGE")) {
        if (count > 1)
            ActivateTab((pcPages->currentIndex() + count - 1) % count);
    }
}

// Runs the follow-up exactly once, even when the tab is already current and Qt would send no
// signal.
void TCartwallForm::ActivateTab(int iIndex) {
    fSyncing = true;
    pcPages->setCurrentIndex(iIndex);
    fSyncing = false;
    TabChanged();
}

void TCartwallForm::TabChanged() {
    // Goes first, because UpdateToolbar reads the active page control it sets.
    UpdateActivePage();
    UpdateCurrentItem();
    UpdateToolbar();
}

void TCartwallForm::UpdateActivePage() {
    const int index = pcPages->currentIndex();
    fActivePageControl =
        index >= 0 && index < int(fPages.size()) ? fPages[std::size_t(index)]->GetPageControl() : nullptr;
    // Set only on a difference. This method also runs on the control's change message, so an
    // unconditional call could keep answering itself.
    if (fCartwallControl->GetActivePage() != fActivePageControl)
        fCartwallControl->SetActivePage(fActivePageControl);
}

int TCartwallForm::TabOfPage(const ICartwallPageControlPtr& iPage) const {
    for (std::size_t i = 0; i < fPages.size(); ++i)
        if (fPages[i]->GetPageControl() == iPage)
            return int(i);
    return -1;
}

void TCartwallForm::TabMoved(int iFrom, int iTo) {
    // The tab row has moved the tab already; the page forms and the page list follow it, so a
    // desktop saved afterwards keeps the operator's order.
    TCartwallPageForm* form = fPages[std::size_t(iFrom)];
    fPages.erase(fPages.begin() + iFrom);
    fPages.insert(fPages.begin() + iTo, form);
    const ICartwallPageControlListPtr list = fCartwallControl->GetPages();
    // Holds the list for the lookup and the move together, so the index cannot go stale in
    // between.
    TUpdateObject::TUpdateLocker lock(*list);
    const int index = list->IndexOf(form->GetPageControl());
    // The page may be gone from the list or already be in place, and the list may be shorter than
    // the tab row; in these cases it is left as it is.
    if (index >= 0 && index != iTo && iTo < list->GetCount())
        list->Move(index, iTo);
}

// A file that is already open is brought to the front and not loaded twice. The names are compared
// as plain text, so another spelling of the same path counts as a different file.
void TCartwallForm::OpenPage(const QString& iFilename) {
    for (std::size_t i = 0; i < fPages.size(); ++i)
        if (fPages[i]->GetPageControl()->GetFilename() == iFilename) {
            ActivateTab(int(i));
            return;
        }
    const ICartwallPageControlPtr page = fCartwallControl->CreatePage();
    // Loaded before it joins the list, so a file that fails with an exception leaves no
    // half-filled page behind.
    page->LoadFromFile(iFilename);
    fCartwallControl->GetPages()->Add(page);
    SyncPages();
    // Relies on the new page standing at the end of the list.
    ActivateTab(pcPages->count() - 1);
}

// Returns false when nothing was closed: for an invalid index, such as the -1 of an empty tab row,
// for a page with active carts, and when the operator declines.
bool TCartwallForm::ClosePage(int iIndex) {
    if (iIndex < 0 || iIndex >= int(fPages.size()))
        return false;
    const ICartwallPageControlPtr page = fPages[std::size_t(iIndex)]->GetPageControl();
    if (PageIsPlaying(page) || !QueryClosePage(iIndex, true))
        return false;
    fCartwallControl->GetPages()->Remove(page);
    // Removes the tab and its form, after which TabChanged adopts whichever tab has become
    // current.
    SyncPages();
    TabChanged();
    return true;
}

// Tells whether the page may go. A modified page asks about saving, and that answer settles the
// matter without the second question below.
bool TCartwallForm::QueryClosePage(int iIndex, bool iAskToClose) {
    const ICartwallPageControlPtr page = fPages[std::size_t(iIndex)]->GetPageControl();
    if (page->GetModified()) {
        const QString filename = page->GetFilename();
        const QString question =
            filename.isEmpty() ? Translate("Cartwall page has been modified. Save it?")
                               : Translate("Save changes to %s?").replace(QStringLiteral("%s"), filename);
        // The result is the position of the chosen button. Yes allows closing only if the save
        // succeeds, so cancelling the file dialog keeps the page; No discards the changes;
        // anything else stops the close.
        switch (MessageDlgEx(question, TMsgDlgType::mtConfirmation, Translate("Confirmation"), 2, 0,
                             {Translate("Yes"), Translate("No"), Translate("Cancel")})) {
        case 0:
            return SaveActivePage(page);
        case 1:
            return true;
        default:
            return false;
        }
    }
    // An unmodified page asks just if the caller wants it, the option is on and there is something
    // on the page to lose.
    if (iAskToClose && page->GetItems()->GetCount() > 0 &&
        fCartwallControl->GetOptions().Contains(TCartwallOption::coPageCloseConfirmation))
        return ConfirmDlg(Translate("Close page?"), true);
    return true;
}

// Asks for each modified page in turn and stops at the first refusal. Pages already saved by then
// stay saved, and no page is closed here.
bool TCartwallForm::SaveConfirmation() {
    for (int i = 0; i < int(fPages.size()); ++i)
        if (!QueryClosePage(i, false))
            return false;
    return true;
}

// Saves the given page, which need not be the active one, as QueryClosePage passes any page.
// Returns false when the operator cancels, and the page then stays modified.
bool TCartwallForm::SaveActivePage(const ICartwallPageControlPtr& iPage) {
    if (!iPage)
        return false;
    // The dialog starts with the page's file, or with its caption if it was never saved.
    const QString preset = !iPage->GetFilename().isEmpty() ? iPage->GetFilename() : iPage->GetCaption();
    // The configured folder applies to pages without a file; a page that has one is offered its
    // own place again.
    if (iPage->GetFilename().isEmpty())
        if (const IConfigurationPtr config = fInstance->GetConfig())
            if (const QString folder =
                    GetDefaultDirectory(config, TDefaultDirectory::ddCartwallSave, QString());
                !folder.isEmpty())
                sdSavePage->setDirectory(folder);
    if (!preset.isEmpty())
        sdSavePage->selectFile(preset);
    if (sdSavePage->exec() != QDialog::Accepted || sdSavePage->selectedFiles().isEmpty())
        return false;
    const QString filename = sdSavePage->selectedFiles().first();
    // Written before the page takes over the new name, so that a write failing with an exception
    // leaves the old name and the modified mark.
    iPage->GetXMLDoc()->SaveToFile(filename, true);
    if (iPage->GetCaption().isEmpty())
        iPage->SetCaption(QFileInfo(filename).completeBaseName());
    iPage->SetFilename(filename);
    // Comes last, so that it also clears any mark left by setting the caption and filename.
    iPage->SetModified(false);
    return true;
}

void TCartwallForm::ResizeVertically() {
    // Allows 96 pixels per grid row and 73 on top: 4 rows give 457. A grid height of 0 is treated
    // as one row, giving 169.
    resize(width(), 96 * std::max(1, fCartwallControl->GetGridHeight()) + 73);
}

// Passes the mode to all page forms; pages added later receive it in SyncPages. UpdateToolbar then
// shows or hides the colour button.
void TCartwallForm::SetDesignMode(bool iValue) {
    fDesignMode = iValue;
    fToolbar->SetActive(B::ctbDesignMode, iValue);
    for (TCartwallPageForm* form : fPages)
        form->SetDesignMode(iValue);
    UpdateToolbar();
}

// Wraps the work so that an exception in any button's action is handled by ReportingErrors and
// does not pass through the toolbar.
void TCartwallForm::ToolbarButtonClick(TCartwallToolbarButtons iButton) {
    ReportingErrors([&] { DoToolbarButtonClick(iButton); });
}

void TCartwallForm::DoToolbarButtonClick(TCartwallToolbarButtons iButton) {
    switch (iButton) {
    case B::ctbNewPage:
        // The same order as for an opened file: into the list, then a tab for it, then to the
        // front.
        fCartwallControl->GetPages()->Add(fCartwallControl->CreatePage());
        SyncPages();
        ActivateTab(pcPages->count() - 1);
        break;
    case B::ctbOpenPage:
        if (const IConfigurationPtr config = fInstance->GetConfig())
            if (const QString folder =
                    GetDefaultDirectory(config, TDefaultDirectory::ddCartwallLoad, QString());
                !folder.isEmpty())
                odOpenPage->setDirectory(folder);
        if (odOpenPage->exec() == QDialog::Accepted && !odOpenPage->selectedFiles().isEmpty())
            OpenPage(odOpenPage->selectedFiles().first());
        break;
    case B::ctbSavePage:
        SaveActivePage(fActivePageControl);
        break;
    case B::ctbClosePage:
        ClosePage(pcPages->currentIndex());
        break;
    case B::ctbDesignMode:
        SetDesignMode(!fDesignMode);
        break;
    case B::ctbColor:
        ChooseColor();
        break;
    case B::ctbOnAir:
        // Pressing the button while on air goes off air; from off air or PFL it goes on air. The
        // PFL button works the same way, so one press switches directly between the two modes.
        fCartwallControl->SetOnAirMode(fCartwallControl->GetOnAirMode() == TCartwallOnAirMode::oamOnAir
                                           ? TCartwallOnAirMode::oamOffAir
                                           : TCartwallOnAirMode::oamOnAir);
        break;
    case B::ctbPFL:
        fCartwallControl->SetOnAirMode(fCartwallControl->GetOnAirMode() == TCartwallOnAirMode::oamPFL
                                           ? TCartwallOnAirMode::oamOffAir
                                           : TCartwallOnAirMode::oamPFL);
        break;
    case B::ctbNext:
        if (fActivePageControl)
            fActivePageControl->StartNext();
        break;
    // The menu and favorites buttons end here, as their popups were assigned in CreateToolbar.
    default:
        break;
    }
}

namespace {

// The selected tile's audio cart on the active page, or none.
IAudioCartwallItemPtr SelectedAudioCart(TCartwallPageForm* iPage) {
    TCartwallItemInfo* info = iPage ? iPage->GetSelectedItemInfo() : nullptr;
    return info ? std::dynamic_pointer_cast<IAudioCartwallItem>(info->GetItem()) : nullptr;
}

} // namespace

// Lets the operator choose the own colour of the selected audio cart. Without a selection, or with
// a cart that has no playlist item, it does nothing.
void TCartwallForm::ChooseColor() {
    const int index = pcPages->currentIndex();
    const IAudioCartwallItemPtr cart =
        SelectedAudioCart(index >= 0 && index < int(fPages.size()) ? fPages[std::size_t(index)] : nullptr);
    const IPlaylistItemPtr item = cart ? cart->GetPlaylistItem() : nullptr;
    if (!item)
        return;
    const TColor own = item->GetColor();
    // A cart without its own colour starts from the on-air player colour, the same one
    // UpdateToolbar shows on the button.
    cdColor->setCurrentColor(ColorOfTColor(
        own != ColorNone
            ? own
            : fSkin->ModeColor(TCartwallOnAirMode::oamOnAir, TCartwallOnAirModeColor::ccPlayer)));
    if (cdColor->exec() != QDialog::Accepted)
        return;
    item->SetColor(TColorOfColor(cdColor->currentColor()));
    UpdateToolbar();
}

// Derives every button state from the control, the current tab and the design mode, so callers
// need not say what has changed.
void TCartwallForm::UpdateToolbar() {
    // There is no toolbar until CreateToolbar has run.
    if (!fToolbar)
        return;
    const TCartwallOnAirMode mode = fCartwallControl->GetOnAirMode();
    fToolbar->SetActive(B::ctbOnAir, mode == TCartwallOnAirMode::oamOnAir);
    fToolbar->SetActive(B::ctbPFL, mode == TCartwallOnAirMode::oamPFL);
    fToolbar->SetEnabled(B::ctbNewPage, true);
    fToolbar->SetEnabled(B::ctbOpenPage, true);
    const int index = pcPages->currentIndex();
    // The bounds check covers an empty tab row as well as moments when tabs and forms differ in
    // number.
    TCartwallPageForm* form = index >= 0 && index < int(fPages.size()) ? fPages[std::size_t(index)] : nullptr;
    fToolbar->SetEnabled(B::ctbSavePage, form != nullptr);
    fToolbar->SetEnabled(B::ctbClosePage, form && !PageIsPlaying(form->GetPageControl()));
    if (fToolbar->GetVisible(B::ctbColor) != fDesignMode)
        fToolbar->SetVisible(B::ctbColor, fDesignMode);
    fToolbar->SetEnabled(B::ctbColor, form && form->GetSelectedItemInfo());
    if (const IAudioCartwallItemPtr cart = SelectedAudioCart(form)) {
        const IPlaylistItemPtr item = cart->GetPlaylistItem();
        const TColor own = item ? item->GetColor() : ColorNone;
        const TColor color = own != ColorNone ? own
                                              : fSkin->ModeColor(TCartwallOnAirMode::oamOnAir,
                                                                 TCartwallOnAirModeColor::ccPlayer);
        TALButtonSkin& skin = fToolbar->GetSkin(B::ctbColor);
        // All four states get the cart's colour, so the button works as a swatch whether or not
        // the mouse is over it. The skin is changed directly, hence the explicit repaint.
        for (const TButtonState state : {TButtonState::bsInactive, TButtonState::bsInactiveHover,
                                         TButtonState::bsActive, TButtonState::bsActiveHover})
            skin.SetColor(state, color);
        fToolbar->GetButton(B::ctbColor)->update();
    }
    // Next makes sense with a sequence that is running or waiting on the active page, and stays
    // disabled off air.
    const bool sequence =
        fActivePageControl && mode != TCartwallOnAirMode::oamOffAir &&
        (fActivePageControl->GetCurrentInSequence() || fActivePageControl->GetNextInSequence());
    fToolbar->SetEnabled(B::ctbNext, sequence);
    fToolbar->SetActive(B::ctbDesignMode, fDesignMode);
}

// Finds the cart started last over all pages and its player. Both fields are cleared first, so
// they stay empty when no page has a current audio cart.
void TCartwallForm::UpdateCurrentItem() {
    fCurrentItem.reset();
    fCurrentPlayerControl.reset();
    const ICartwallPageControlListPtr list = fCartwallControl->GetPages();
    TUpdateObject::TReadLocker lock(*list);
    // The starting value decides nothing, since the first cart found is taken whatever its tick.
    // With ticks of 100, 250 and 250 on three pages, the third page supplies the current cart.
    qint64 candidateTick = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
        const ICartwallPageControlPtr page = list->GetItem(i);
        ICartwallItemPtr current;
        qint64 tick = 0;
        page->GetCurrentItemEx(current, tick);
        const auto cart = std::dynamic_pointer_cast<IAudioCartwallItem>(current);
        if (!cart)
            continue;
        // Of equal start ticks the later page wins.
        if (!fCurrentItem || tick >= candidateTick) {
            fCurrentItem = cart;
            fCurrentPlayerControl = page->GetPlayerControlOfItem(current);
            candidateTick = tick;
        }
    }
}

// The position within the current cart's source, or 0 when there is no cart, no player, no source
// or none that can be cued.
TTimeValue TCartwallForm::GetCurrentPosition() {
    if (!fCurrentItem || !fCurrentPlayerControl)
        return 0;
    const ISourceControlPtr source = fCurrentPlayerControl->GetCurrentSourceControl();
    return source && source->IsCueable() ? source->GetPosition() : 0;
}

// Changes as few tabs as possible, so that surviving pages keep their forms. Showing A B C with A
// C D wanted, the common sequence is A C: B is removed, then D is inserted at position 2. A page
// that changed its order may be removed and built anew.
void TCartwallForm::SyncPages() {
    const ICartwallPageControlListPtr list = fCartwallControl->GetPages();
    // Tabs and fPages are out of step during the changes, and Qt may switch the current tab with
    // each of them.
    fSyncing = true;
    {
        TUpdateObject::TReadLocker lock(*list);
        // Remembered so that the operator's page can be brought to the front again after the
        // changes.
        const ICartwallPageControlPtr active = fActivePageControl;
        QList<ICartwallPageControlPtr> shown, wanted, common;
        for (TCartwallPageForm* form : fPages)
            shown.append(form->GetPageControl());
        for (int i = 0; i < list->GetCount(); ++i)
            wanted.append(list->GetItem(i));
        LongestCommonSubsequence(shown, wanted, common);
        qsizetype k = 0;
        // The index advances on kept pages alone; after a removal the next page has moved into the
        // same place.
        for (std::size_t i = 0; i < fPages.size();) {
            if (k < common.size() && fPages[i]->GetPageControl() == common[k]) {
                ++i;
                ++k;
                continue;
            }
            fPages[i]->GetPageControl()->RemoveObserver(GetMessageHandle());
            // Fetched before removeTab, which takes the page out of the row without deleting it.
            // The form is deleted before the tab widget, its parent, because the parent would
            // otherwise delete it first.
            QWidget* tab = pcPages->widget(int(i));
            pcPages->removeTab(int(i));
            delete fPages[i];
            delete tab;
            fPages.erase(fPages.begin() + qsizetype(i));
        }
        k = 0;
        // By the time n is reached, all earlier positions are final, so n is the right place in
        // both the tab row and fPages.
        for (int n = 0; n < wanted.size(); ++n) {
            if (k < common.size() && wanted[n] == common[k]) {
                ++k;
                continue;
            }
            auto* tab = new QWidget();
            auto* layout = new QVBoxLayout(tab);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* form = CreateInstanceForm<TCartwallPageForm>(nullptr, fInstance, *fSkin, wanted[n],
                                                               fCartwallControl);
            // The form is created without a parent and becomes a plain child here. Changing the
            // parent hides a widget, which is why show is called further down.
            form->setParent(tab, Qt::Widget);
            layout->addWidget(form);
            form->SetDesignMode(fDesignMode);
            // A page form can ask for the design mode itself; going through this form keeps all
            // pages and the toolbar alike.
            form->OnToggleDesignMode = [this] { SetDesignMode(!fDesignMode); };
            form->OnSelectionChange = [this] { UpdateToolbar(); };
            pcPages->insertTab(n, tab, QString());
            form->show();
            fPages.insert(fPages.begin() + n, form);
            wanted[n]->AddObserver(GetMessageHandle());
        }
        // If the earlier active page is gone, the tab chosen by Qt stays current.
        for (std::size_t i = 0; i < fPages.size(); ++i)
            if (active && fPages[i]->GetPageControl() == active)
                pcPages->setCurrentIndex(int(i));
    }
    fSyncing = false;
    // Makes up for the tab changes whose signals were skipped above.
    UpdateActivePage();
    UpdateTabs();
    UpdateToolbar();
}

// Refreshes caption, icon and close box of all tabs without adding or removing any, so it needs
// fPages and the tab row to match.
void TCartwallForm::UpdateTabs() {
    TPngImageList* images = GetImageList();
    for (std::size_t i = 0; i < fPages.size(); ++i) {
        const ICartwallPageControlPtr page = fPages[i]->GetPageControl();
        QString caption = page->GetCaption();
        if (caption.isEmpty())
            caption = Translate("(Untitled)");
        // A modified page without a caption therefore reads *(Untitled).
        if (page->GetModified())
            caption.prepend(QLatin1Char('*'));
        const int tab = int(i);
        const bool sounding = PageIsSounding(page);
        // Needs both pictures, the first for a silent page and the second for a sounding one; with
        // fewer the tabs go without icons.
        if (images && images->GetCount() > 1)
            pcPages->setTabIcon(tab, images->GetIcon(sounding ? 1 : 0));
        // A page with a playing cart is marked on its tab, and its close box is disabled.
        const bool playing = PageIsPlaying(page);
        pcPages->setTabText(tab, playing ? caption + QStringLiteral(" \u25B6") : caption);
        // There may be no button on this side, as some styles put the close box on the left.
        if (QWidget* close = pcPages->tabBar()->tabButton(tab, QTabBar::RightSide))
            close->setEnabled(!playing);
    }
    // Included because a page change can also mean that another cart has become the latest one
    // started.
    UpdateCurrentItem();
}
