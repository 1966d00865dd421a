/*
 * Runs the browser panel: its pages, the toolbar that adds, refreshes and closes them, text
 * commands from the remote controller, and storage in desktop files. The base class owns the
 * browsers in fBrowsers and leaves the page widget to two presentations, a tool box and a tab
 * widget, which supply AddPage, RemovePage, GetIndex and SetIndex. Page n of the widget and
 * fBrowsers[n] must be the same browser, so pages come and go through AddBrowser and
 * DeleteBrowser. Picked items leave through BrowserInsert to the handler in fOnInsert. FormCreate
 * has to run before a page can be added.
 */
#include "GUI/Browsers/BrowserHostForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Object/Observable.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"
#include "GUI/Browsers/QuickFolders.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/PNGStore.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The section "Browser" is read in two categories: "DefaultClass" comes from this one, the window
// colour from the skin's.
const QString cGUICategory = QStringLiteral("gui");
const QString cBrowserSection = QStringLiteral("Browser");
const QStringList cToolbarSections{QStringLiteral("BrowserToolbar"), QStringLiteral("Browser")};

// The host's part of the desktop files, held by the engine; it outlives the host when the
// engine keeps it, and then does nothing.
class TBrowserHostDesktopPlugin final : public IEngineDesktopPlugin {
public:
    explicit TBrowserHostDesktopPlugin(TBaseBrowserHostForm* iHost) : fHost(iHost) {}
    void LoadDesktopContents(const ISXMLNodePtr& iXML) override {
        if (fHost)
            fHost->LoadDesktopContents(iXML);
    }
    void SaveDesktopContents(const ISXMLDocumentPtr& iDocument, const ISXMLNodePtr& iParentNode,
                             bool iAsTemplate) override {
        if (fHost)
            fHost->SaveDesktopContents(iDocument, iParentNode, iAsTemplate);
    }
    void ClearDesktopContents() override {
        if (fHost)
            fHost->ClearDesktopContents();
    }

private:
    // Turns null by itself when Qt destroys the host, which the checks above rely on; a plain
    // pointer would dangle.
    QPointer<TBaseBrowserHostForm> fHost;
};

} // namespace

TBaseBrowserHostForm::TBaseBrowserHostForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance), fOptions(ReadBrowserOptions(iInstance)) {
    setWindowTitle(Translate("Browser"));
    // Qt::Window makes the form a window of its own even with an owner, Qt::Widget embeds it in
    // the owner. Staying on top counts only for the separate window. The flags are set here,
    // before the form is shown, because setWindowFlags hides a visible widget.
    if (fOptions.Contains(TBrowserOption::boSeparateWindow)) {
        Qt::WindowFlags flags = Qt::Window;
        if (fOptions.Contains(TBrowserOption::boAlwaysOnTop))
            flags |= Qt::WindowStaysOnTopHint;
        setWindowFlags(flags);
    } else {
        setWindowFlags(Qt::Widget);
    }
}

// The derived part is already gone here, and with it the page widget's RemovePage. Both
// presentations therefore empty fBrowsers in their own destructors, so that this Clear finds
// nothing left to remove.
TBaseBrowserHostForm::~TBaseBrowserHostForm() {
    Observe(false);
    Clear();
}

// The plugin is made at the first call and kept, so later calls hand out the same object.
IEngineDesktopPluginPtr TBaseBrowserHostForm::GetDesktopPlugin() {
    if (!fDesktopPlugin)
        fDesktopPlugin = std::make_shared<TBrowserHostDesktopPlugin>(this);
    return fDesktopPlugin;
}

// The image's name is derived from the enum key in lower case, so a new TBrowserImage value needs
// a stored image named to match.
QIcon TBaseBrowserHostForm::BrowserIcon(TBrowserImage iImage) const {
    return StoreIcon(QStringLiteral("browser_") + TEnum<TBrowserImage>::ToKey(iImage).toLower(), 16);
}

void TBaseBrowserHostForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    layout->addWidget(tbMain);
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    layout->addWidget(pnlMain, 1);
    // A separator's record fails the cast and is stored as null. The null keeps the factory's
    // order and lets a position in fBrowserClasses identify a menu entry, so whoever walks the
    // list has to check for it.
    for (const IFactoryClassPtr& browserClass : fInstance->GetFactory().GetClasses(InterfaceID<IBrowser>()))
        fBrowserClasses.push_back(std::dynamic_pointer_cast<IBrowserClass>(browserClass));
    IConfiguration& config = *fInstance->GetConfig();
    // Must come before CreateToolbar, which turns these folders into menu entries.
    fHotDirs = ReadQuickFolders(config);
    CreateToolbar();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window,
                     ColorOfTColor(config.ReadColor(cSkinCategory, cBrowserSection,
                                                    QStringLiteral("WindowBackgroundColor"),
                                                    TColorOfColor(palette.color(QPalette::Window)))));
    setPalette(palette);
    // Comes last, so that the class list and the toolbar exist before commands are observed.
    Observe(true);
}

// The menu's handlers capture a position and not a record: fBrowserClasses and fHotDirs must keep
// their order once the menu is built.
void TBaseBrowserHostForm::CreateToolbar() {
    IConfiguration& config = *fInstance->GetConfig();
    mnuAdd = new QMenu(this);
    mnuAdd->setObjectName(QStringLiteral("mnuAdd"));
    const QString defaultClass =
        config.ReadString(cGUICategory, cBrowserSection, QStringLiteral("DefaultClass"), {});
    for (int i = 0; i < int(fBrowserClasses.size()); ++i) {
        const IBrowserClassPtr& browserClass = fBrowserClasses[std::size_t(i)];
        if (!browserClass) {
            mnuAdd->addSeparator();
            continue;
        }
        QAction* item = mnuAdd->addAction(Translate(browserClass->GetClassDescription()));
        QObject::connect(item, &QAction::triggered, this, [this, i] { AddBrowserOfClass(i); });
        if (!fDefaultBrowserClass && browserClass->GetClassID() == defaultClass)
            fDefaultBrowserClass = browserClass;
    }
    // Without a match for "DefaultClass" the first real kind becomes the default; separators are
    // passed over. If there is no kind at all, the default stays null and the Add button's click
    // does nothing.
    for (const IBrowserClassPtr& browserClass : fBrowserClasses)
        if (!fDefaultBrowserClass && browserClass)
            fDefaultBrowserClass = browserClass;
    if (!fHotDirs.isEmpty())
        mnuAdd->addSeparator();
    for (int i = 0; i < fHotDirs.size(); ++i) {
        QString caption = fHotDirs[i];
        // A leading '+' marks a folder to be opened as a tree. It is dropped from the caption
        // only; fHotDirs keeps it for AddHotDir.
        if (caption.startsWith(QLatin1Char('+')))
            caption.remove(0, 1);
        // Qt reads a single '&' in a menu text as the mark of a shortcut key, so a folder "R&B"
        // has to be passed as "R&&B" to show its name.
        QAction* item = mnuAdd->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        QObject::connect(item, &QAction::triggered, this, [this, i] { AddHotDir(i); });
    }
    tbRefresh = tbMain->addAction(StoreIcon(QStringLiteral("nuvola__16x16__actions__reload"), 16),
                                  Translate("Refresh"), this, [this] { RefreshActive(); });
    tbRefresh->setObjectName(QStringLiteral("tbRefresh"));
    tbAdd = new QToolButton(tbMain);
    tbAdd->setObjectName(QStringLiteral("tbAdd"));
    tbAdd->setText(Translate("Add"));
    tbAdd->setIcon(StoreIcon(QStringLiteral("nuvola__16x16__actions__edit_add"), 16));
    tbAdd->setMenu(mnuAdd);
    tbAdd->setPopupMode(QToolButton::MenuButtonPopup);
    // A click on the button adds the default kind, while the arrow beside it opens the menu.
    // Interactive creation may return no browser, and then nothing is added.
    QObject::connect(tbAdd, &QToolButton::clicked, this, [this] {
        if (fDefaultBrowserClass)
            if (TBaseBrowserForm* browser = fDefaultBrowserClass->CreateInstanceInteractive(fInstance))
                AddBrowser(browser);
    });
    // A widget inside a toolbar is shown or hidden through the action returned here, so the
    // "ShowAdd" setting is applied to that action and not to tbAdd.
    QAction* addAction = tbMain->addWidget(tbAdd);
    tbClose = tbMain->addAction(StoreIcon(QStringLiteral("nuvola__16x16__actions__fileclose"), 16),
                                Translate("Close"), this, [this] { CloseActive(); });
    tbClose->setObjectName(QStringLiteral("tbClose"));
    tbMain->setVisible(
        config.ReadOnOff(cSkinCategory, QStringLiteral("BrowserToolbar"), QStringLiteral("Visible"), true));
    const bool list = config.ReadOnOffEx(cSkinCategory, cToolbarSections, QStringLiteral("List"), false);
    const bool captions =
        config.ReadOnOffEx(cSkinCategory, cToolbarSections, QStringLiteral("Captions"), true);
    // "List" matters only while captions are on. With the defaults, captions on and list off, the
    // text stands under the icon; with both on it stands beside it; with captions off only the
    // icon is left.
    tbMain->setToolButtonStyle(!captions ? Qt::ToolButtonIconOnly
                               : list    ? Qt::ToolButtonTextBesideIcon
                                         : Qt::ToolButtonTextUnderIcon);
    // The toolbar passes its style to the buttons it makes for actions; tbAdd was added as a
    // finished widget and has to be given the style itself.
    tbAdd->setToolButtonStyle(tbMain->toolButtonStyle());
    addAction->setVisible(
        config.ReadOnOffEx(cSkinCategory, cToolbarSections, QStringLiteral("ShowAdd"), true));
    tbRefresh->setVisible(
        config.ReadOnOffEx(cSkinCategory, cToolbarSections, QStringLiteral("ShowRefresh"), true));
    tbClose->setVisible(
        config.ReadOnOffEx(cSkinCategory, cToolbarSections, QStringLiteral("ShowClose"), true));
}

// Repeating the present state does nothing, and neither does a call without a message queue. The
// destructor can therefore switch observing off without knowing whether FormCreate ever switched
// it on.
void TBaseBrowserHostForm::Observe(bool iOn) {
    if (iOn == fObserving || !fMessageQueue)
        return;
    fObserving = iOn;
    const IRemoteControllerPtr remote = fInstance->GetRemoteController();
    SetObserving({remote.get()}, GetMessageHandle(), iOn);
}

void TBaseBrowserHostForm::closeEvent(QCloseEvent* iEvent) {
    // A separate window hides instead of closing, and only when the toolbar can bring it back.
    iEvent->ignore();
    if (fOptions.Contains(TBrowserOption::boToolbarButton))
        hide();
}

// Takes ownership of the browser; null, the result of a creation that made none, is ignored. The
// browser goes to the end of fBrowsers and AddPage appends its page to the widget, which keeps
// both indexes equal. The handler is set first, so the page can insert as soon as it is visible.
void TBaseBrowserHostForm::AddBrowser(TBaseBrowserForm* iBrowser) {
    if (!iBrowser)
        return;
    iBrowser->SetOnInsert([this](TBaseBrowserForm&, const IPlaylistPtr& iItems, TInsertPosition iPosition) {
        BrowserInsert(iItems, iPosition);
    });
    fBrowsers.push_back(iBrowser);
    AddPage(iBrowser);
}

// RemovePage looks the browser up in fBrowsers, so it must run before the erase. It only detaches
// the page; the delete here ends the browser's life. An index out of range, such as -1 for no
// active page, is ignored.
void TBaseBrowserHostForm::DeleteBrowser(int iIndex) {
    if (iIndex < 0 || iIndex >= GetCount())
        return;
    TBaseBrowserForm* browser = fBrowsers[std::size_t(iIndex)];
    RemovePage(iIndex);
    fBrowsers.erase(fBrowsers.begin() + iIndex);
    delete browser;
}

// Index 0 is deleted until none is left, since each deletion moves the remaining browsers down by
// one.
void TBaseBrowserHostForm::Clear() {
    while (GetCount() > 0)
        DeleteBrowser(0);
}

void TBaseBrowserHostForm::RenameBrowser(int iIndex, const QString& iCaption) {
    if (iIndex < 0 || iIndex >= GetCount())
        return;
    // The caption is stored first because UpdateBrowserCaption reads it back from the browser. A
    // blank one makes GetCaption fall back to the class description by default.
    GetBrowser(iIndex)->SetCustomCaption(iCaption);
    UpdateBrowserCaption(iIndex);
}

void TBaseBrowserHostForm::AskRename(int iIndex) {
    if (iIndex < 0 || iIndex >= GetCount())
        return;
    bool ok = false;
    const QString caption =
        QInputDialog::getText(this, Translate("Rename browser"), Translate("Enter new name (blank=default):"),
                              QLineEdit::Normal, GetBrowser(iIndex)->GetCustomCaption(), &ok);
    // The flag tells a blank name that was confirmed, which restores the default caption, from a
    // cancelled dialog, which changes nothing. RenameBrowser checks the index again, as the dialog
    // runs its own event loop and pages may have gone meanwhile.
    if (ok)
        RenameBrowser(iIndex, caption);
}

// The index counts the null separators too, as the menu's handlers pass positions in
// fBrowserClasses.
void TBaseBrowserHostForm::AddBrowserOfClass(int iClass) {
    if (iClass < 0 || iClass >= int(fBrowserClasses.size()) || !fBrowserClasses[std::size_t(iClass)])
        return;
    AddBrowser(fBrowserClasses[std::size_t(iClass)]->CreateInstanceInteractive(fInstance));
}

// Opens a quick folder in the first directory class registered for its kind. An entry "+/music"
// looks under IDirectoryTreeBrowser and opens "/music"; the entry "/music" looks under
// IDirectoryListBrowser with the same path.
void TBaseBrowserHostForm::AddHotDir(int iIndex) {
    QString entry = fHotDirs.value(iIndex);
    const bool tree = entry.startsWith(QLatin1Char('+'));
    if (tree)
        entry.remove(0, 1);
    const TInterfaceID& key =
        tree ? InterfaceID<IDirectoryTreeBrowser>() : InterfaceID<IDirectoryListBrowser>();
    TBaseBrowserForm* browser = nullptr;
    for (const IFactoryClassPtr& browserClass : fInstance->GetFactory().GetClasses(key))
        if (const auto directoryClass = std::dynamic_pointer_cast<IDirectoryBrowserClass>(browserClass)) {
            browser = directoryClass->CreateInstanceDirectory(fInstance, entry);
            break;
        }
    // Reached with null when no record under the key can open a directory. The exception tells the
    // user, where AddBrowser would silently ignore the null.
    if (!browser)
        throw Exception(Translate("No directory browser class found."));
    AddBrowser(browser);
}

void TBaseBrowserHostForm::RefreshActive() {
    if (const int index = GetIndex(); index >= 0)
        GetBrowser(index)->Reload();
}

void TBaseBrowserHostForm::CloseActive() {
    if (const int index = GetIndex(); index >= 0)
        DeleteBrowser(index);
}

void TBaseBrowserHostForm::BrowserInsert(const IPlaylistPtr& iItems, TInsertPosition iPosition) {
    if (fOnInsert)
        fOnInsert(*this, iItems, iPosition);
}

// Asks the active browser for its selection and passes it on only when it holds items, so the
// insert handler is not called with a null or empty playlist from here.
void TBaseBrowserHostForm::InsertActiveSelection(TInsertPosition iPosition) {
    const int index = GetIndex();
    if (index < 0)
        return;
    const IPlaylistPtr selection = GetBrowser(index)->GetSelection();
    if (selection && selection->GetCount() > 0)
        BrowserInsert(selection, iPosition);
}

// Only an "EXECUTE" message that carries data is looked at, and its first value is the command
// text. Texts that are not browser commands are dropped, as the result is not used.
void TBaseBrowserHostForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    if (iMessage->GetMessageType() == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0)
        ExecuteCommandText(iMessage->GetData(0).toString());
}

bool TBaseBrowserHostForm::ExecuteCommandText(const QString& iCommand) {
    // Several words begin with another ("INSERT", "INSERT NEXT"): the longest that the text
    // carries as a whole word is the command, so that one text acts once.
    int found = -1;
    qsizetype foundLength = -1;
    QString parameters;
    for (int c = 0; c < EnumCount<TBrowserCommand>(); ++c) {
        const QString word = ListControlCommandName(TBrowserCommand(c));
        // After the word the text must end or go on with white space. "BROWSER INSERT NEXT"
        // matches "INSERT" with the parameter "NEXT", then "INSERT NEXT" without parameters; the
        // second is longer, 11 characters against 6, and wins. "BROWSER INSERTED" matches neither.
        const QRegularExpressionMatch match =
            CompileRegExpr(QStringLiteral("^BROWSER ") + QRegularExpression::escape(word) +
                           QStringLiteral("(\\s+(.*))?$"))
                .match(iCommand);
        if (match.hasMatch() && word.size() > foundLength) {
            found = c;
            foundLength = word.size();
            parameters = match.captured(2);
        }
    }
    if (found < 0)
        return false;
    const auto command = TBrowserCommand(found);
    ExecuteHostCommand(command, parameters);
    // The host acts first and the index is read afterwards, so after "PREVIOUS" or "NEXT" it is
    // the newly active page that receives the command.
    if (const int index = GetIndex(); index >= 0)
        GetBrowser(index)->ExecuteBrowserCommand(command, parameters);
    return true;
}

void TBaseBrowserHostForm::ExecuteHostCommand(TBrowserCommand iCommand, const QString&) {
    switch (iCommand) {
    case TBrowserCommand::bcInsert:
        InsertActiveSelection(TInsertPosition::ipAuto);
        break;
    case TBrowserCommand::bcInsertCursor:
        InsertActiveSelection(TInsertPosition::ipCursor);
        break;
    case TBrowserCommand::bcInsertNext:
        InsertActiveSelection(TInsertPosition::ipNext);
        break;
    case TBrowserCommand::bcInsertTop:
        InsertActiveSelection(TInsertPosition::ipTop);
        break;
    case TBrowserCommand::bcInsertBottom:
        InsertActiveSelection(TInsertPosition::ipBottom);
        break;
    // Both presentations page round, through the index each keeps in its own widget.
    case TBrowserCommand::bcPrevious:
        // With three pages, going back from 0 leads to 2, and going on from 2 leads to 0. An index
        // of -1 leads to the last page here and to the first in bcNext. The check of the count
        // keeps SetIndex from being called on an empty panel.
        if (const int count = GetCount(); count > 0)
            SetIndex(GetIndex() <= 0 ? count - 1 : GetIndex() - 1);
        break;
    case TBrowserCommand::bcNext:
        if (const int count = GetCount(); count > 0)
            SetIndex(GetIndex() >= count - 1 ? 0 : GetIndex() + 1);
        break;
    default:
        break;
    }
}

// The elements are written in page order, since LoadFromXML adds the pages in the order it reads
// them. "ActivePage" is left out when no page is active.
ISXMLNodePtr TBaseBrowserHostForm::SaveAsXML(const ISXMLDocumentPtr& iDocument) {
    ISXMLNodePtr node = iDocument->CreateElement(QStringLiteral("Browsers"));
    for (TBaseBrowserForm* browser : fBrowsers)
        node->AppendChild(browser->SaveAsXML(iDocument));
    if (const int index = GetIndex(); index >= 0)
        node->SetAttribute(QStringLiteral("ActivePage"), QString::number(index));
    return node;
}

// Replaces the present pages. An element's name is compared with the class IDs, and an element
// that matches no registered kind is skipped.
void TBaseBrowserHostForm::LoadFromXML(const ISXMLNodePtr& iXML) {
    Clear();
    const ISXMLNodeListPtr children = iXML->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        const QString name = child->GetNodeName();
        for (const IBrowserClassPtr& browserClass : fBrowserClasses)
            if (browserClass && browserClass->GetClassID() == name) {
                AddBrowser(browserClass->CreateInstanceXML(fInstance, child));
                break;
            }
    }
    // Comes after the loop because each added page makes itself the current one. If "ActivePage"
    // is no number or lies outside the loaded pages, the page added last stays current.
    bool valid = false;
    const int active = iXML->GetAttribute(QStringLiteral("ActivePage")).toInt(&valid);
    if (valid && active >= 0 && active < GetCount())
        SetIndex(active);
}

// Adds the recycle bin unless a page already is one, so repeated calls do not pile up pages. It is
// created by default, without asking the user, and nothing happens when no class is registered for
// it.
void TBaseBrowserHostForm::AddRecycleBinBrowser() {
    for (TBaseBrowserForm* browser : fBrowsers)
        if (dynamic_cast<IRecycleBinBrowser*>(browser))
            return;
    const std::vector<IFactoryClassPtr> classes =
        fInstance->GetFactory().GetClasses(InterfaceID<IRecycleBinBrowser>());
    if (classes.empty())
        return;
    if (const auto browserClass = std::dynamic_pointer_cast<IBrowserClass>(classes.front()))
        AddBrowser(browserClass->CreateInstanceDefault(fInstance));
}

void TBaseBrowserHostForm::LoadDesktopContents(const ISXMLNodePtr& iXML) {
    const ISXMLNodeListPtr children = iXML->GetChildNodes();
    // Each "Browsers" element replaces what was loaded before it, so with several the last one
    // counts. Without one the present pages stay.
    for (int i = 0; i < children->GetCount(); ++i)
        if (children->GetItem(i)->GetNodeName() == QLatin1String("Browsers"))
            LoadFromXML(children->GetItem(i));
    // Must follow the loading, which would clear the added page away again.
    if (fOptions.Contains(TBrowserOption::boAlwaysShowRecycleBin))
        AddRecycleBinBrowser();
}

void TBaseBrowserHostForm::SaveDesktopContents(const ISXMLDocumentPtr& iDocument,
                                               const ISXMLNodePtr& iParentNode, bool iAsTemplate) {
    // Templates and ordinary desktops have an option each; without the matching one the parent
    // element gets no "Browsers" child.
    if (fOptions.Contains(iAsTemplate ? TBrowserOption::boSaveWithTemplate
                                      : TBrowserOption::boSaveWithDesktop))
        iParentNode->AppendChild(SaveAsXML(iDocument));
}

void TBaseBrowserHostForm::ClearDesktopContents() {
    if (!fOptions.Contains(TBrowserOption::boKeepOpen))
        Clear();
    // Runs after the clearing, so the recycle bin comes back at once; when the pages were kept, an
    // existing one is found and not doubled.
    if (fOptions.Contains(TBrowserOption::boAlwaysShowRecycleBin))
        AddRecycleBinBrowser();
}

// The two presentations.

TNewBrowserHostForm::~TNewBrowserHostForm() {
    // The pages must go while this class's RemovePage and fPane can still be used; the base
    // destructor is too late for that.
    Clear();
    FormDestroy();
}

void TNewBrowserHostForm::FormCreate() {
    // The base builds the main panel, the parent of everything created below, so it has to run
    // first.
    TBaseBrowserHostForm::FormCreate();
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(3, 3, 3, 3);
    fPane = new QToolBox(MainPanel());
    fPane->setObjectName(QStringLiteral("fPane"));
    // The page buttons are the pane's own: its menu renames the active page.
    fPane->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(fPane, &QWidget::customContextMenuRequested, this, [this](const QPoint& iPoint) {
        if (GetIndex() < 0)
            return;
        QMenu menu;
        menu.addAction(Translate("Rename"), [this] { AskRename(GetIndex()); });
        menu.exec(fPane->mapToGlobal(iPoint));
    });
    layout->addWidget(fPane);
}

// The tool box becomes the browser's parent. The new page is made current, which LoadFromXML
// corrects afterwards with the saved index.
void TNewBrowserHostForm::AddPage(TBaseBrowserForm* iBrowser) {
    const int index = fPane->addItem(iBrowser, BrowserIcon(iBrowser->GetImage()), iBrowser->GetCaption());
    fPane->setItemToolTip(index, iBrowser->GetHintCaption());
    iBrowser->show();
    fPane->setCurrentIndex(index);
}

// QToolBox does not delete the widget of a removed item. Clearing the parent detaches it fully and
// leaves the deletion to DeleteBrowser.
void TNewBrowserHostForm::RemovePage(int iIndex) {
    fPane->removeItem(iIndex);
    fBrowsers[std::size_t(iIndex)]->setParent(nullptr);
}

// While the pane is not yet built the answer is -1, the same as for an empty pane, so callers need
// one check for both.
int TNewBrowserHostForm::GetIndex() const {
    return fPane ? fPane->currentIndex() : -1;
}

void TNewBrowserHostForm::SetIndex(int iIndex) {
    fPane->setCurrentIndex(iIndex);
}

// The tooltip is renewed too, because GetHintCaption returns the caption by default.
void TNewBrowserHostForm::UpdateBrowserCaption(int iIndex) {
    fPane->setItemText(iIndex, GetBrowser(iIndex)->GetCaption());
    fPane->setItemToolTip(iIndex, GetBrowser(iIndex)->GetHintCaption());
}

TOldBrowserHostForm::~TOldBrowserHostForm() {
    // Empties the panel while pcMain and this class's RemovePage are still there, as the base
    // destructor can no longer call them.
    Clear();
    FormDestroy();
}

void TOldBrowserHostForm::FormCreate() {
    TBaseBrowserHostForm::FormCreate();
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(3, 3, 3, 3);
    pcMain = new QTabWidget(MainPanel());
    pcMain->setObjectName(QStringLiteral("pcMain"));
    pcMain->setDocumentMode(true);
    pcMain->tabBar()->setExpanding(false);
    pcMain->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(pcMain->tabBar(), &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& iPoint) {
                         // The menu belongs to the tab under the mouse, which need not be the
                         // active one; beside the tabs tabAt gives -1 and no menu opens. The index
                         // is captured, so the rename goes to the tab that was clicked.
                         const int index = pcMain->tabBar()->tabAt(iPoint);
                         if (index < 0)
                             return;
                         QMenu menu;
                         menu.addAction(Translate("Rename"), [this, index] { AskRename(index); });
                         menu.exec(pcMain->tabBar()->mapToGlobal(iPoint));
                     });
    layout->addWidget(pcMain);
}

// addTab appends at the end, in step with AddBrowser's push_back, and so the tab's index is also
// the browser's index in fBrowsers.
void TOldBrowserHostForm::AddPage(TBaseBrowserForm* iBrowser) {
    const int index = pcMain->addTab(iBrowser, BrowserIcon(iBrowser->GetImage()), iBrowser->GetCaption());
    pcMain->setTabToolTip(index, iBrowser->GetHintCaption());
    iBrowser->show();
    pcMain->setCurrentIndex(index);
}

// removeTab leaves the page widget alive; it is detached here and deleted by DeleteBrowser, which
// still needs its entry in fBrowsers at this point.
void TOldBrowserHostForm::RemovePage(int iIndex) {
    pcMain->removeTab(iIndex);
    fBrowsers[std::size_t(iIndex)]->setParent(nullptr);
}

int TOldBrowserHostForm::GetIndex() const {
    return pcMain ? pcMain->currentIndex() : -1;
}

void TOldBrowserHostForm::SetIndex(int iIndex) {
    pcMain->setCurrentIndex(iIndex);
}

void TOldBrowserHostForm::UpdateBrowserCaption(int iIndex) {
    pcMain->setTabText(iIndex, GetBrowser(iIndex)->GetCaption());
    pcMain->setTabToolTip(iIndex, GetBrowser(iIndex)->GetHintCaption());
}

