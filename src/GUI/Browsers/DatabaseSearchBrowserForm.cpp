/*
 * Runs a text search over one or all databases and collects the hits in fPlaylist. StartSearch
 * gathers text, fields and databases on the GUI thread and passes them to fStarter, whose thread
 * runs the queries and answers through SearchStarted with the handlers it got. fSearchTicket ties
 * an answer to its request, so a new start or a stop makes earlier answers stale.
 * UpdateSearchState derives the Go/Stop state from fStarting and the handlers, and has to run
 * after either changes. FormCreate reads terms, history and fields from the configuration; the
 * destructor writes the last two back.
 */
#include "GUI/Browsers/DatabaseSearchBrowserForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const QString cGUI = QStringLiteral("gui");
const QString cPreferences = QStringLiteral("preferences");
const QString cDatabaseSearch = QStringLiteral("DatabaseSearch");
const QString cSearchTerms = QStringLiteral("SearchTerms");
const QString cSearchHistory = QStringLiteral("SearchHistory");
// The history keeps this many texts besides the newest one.
constexpr int cHistoryKept = 20;

// Gives Item0, Item1 and so on. Terms and history are read by counting up from 0 until a value is
// empty, so a stored list has to be numbered without gaps.
QString ItemKey(int iIndex) {
    return QStringLiteral("Item%1").arg(iIndex);
}

// A search box that refreshes its list before it drops down.
class TRequestComboBox final : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> OnDropDown;
    void showPopup() override {
        if (OnDropDown)
            OnDropDown();
        QComboBox::showPopup();
    }
};

} // namespace

// The starter goes first: once its destructor has run, no SearchStarted call can come into a form
// that is being destroyed. ReleaseHandlers then finds no starter and drops the handlers on this
// thread. SaveSettings reads the menu, so it runs before FormDestroy.
TDatabaseSearchBrowserForm::~TDatabaseSearchBrowserForm() {
    fStarter.reset();
    ReleaseHandlers();
    SaveSettings();
    FormDestroy();
}

void TDatabaseSearchBrowserForm::FormCreate() {
    fPlaylist = CreateObject<TPlaylist>(fInstance);
    TBasePlaylistBrowserForm::FormCreate();
    // The cast is unchecked, so the base FormCreate must have given the form a vertical box layout
    // by now.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());

    gbSearch = new QGroupBox(Translate("Search"), this);
    gbSearch->setObjectName(QStringLiteral("gbSearch"));
    auto* grid = new QGridLayout(gbSearch);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    auto* request = new TRequestComboBox(gbSearch);
    cbRequest = request;
    cbRequest->setObjectName(QStringLiteral("cbRequest"));
    cbRequest->setEditable(true);
    cbRequest->setInsertPolicy(QComboBox::NoInsert);
    cbRequest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    btnSearch = new QPushButton(Translate("Go"), gbSearch);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setFixedWidth(57);
    cbDatabaseID = new QComboBox(gbSearch);
    cbDatabaseID->setObjectName(QStringLiteral("cbDatabaseID"));
    grid->addWidget(cbRequest, 0, 0);
    grid->addWidget(btnSearch, 0, 1);
    grid->addWidget(cbDatabaseID, 1, 0, 1, 2);
    layout->insertWidget(0, gbSearch);

    fTreeView->SetReadOnly(true);
    fTreeView->SetColumnVisible(TTextPlaylistTreeView::colTime, false);
    fTreeView->SetColumnVisible(TTextPlaylistTreeView::colNumber, false);
    fTreeView->header()->resizeSection(TTextPlaylistTreeView::colNumber, 30);
    fTreeView->header()->setSectionResizeMode(TTextPlaylistTreeView::colTitle, QHeaderView::Stretch);
    // The title takes what the other columns leave; a narrow panel keeps room for it.
    fTreeView->header()->resizeSection(TTextPlaylistTreeView::colArtist, 110);
    fTreeView->sortByColumn(TTextPlaylistTreeView::colTitle, Qt::AscendingOrder);

    // Entry 0 stands for all databases, so the database at list position i gets entry i + 1: with
    // two databases, entry 2 is position 1. StartSearch decodes the choice by the same rule.
    cbDatabaseID->addItem(Translate("(All databases)"));
    if (const IDatabaseListPtr list = fInstance->GetDatabases()) {
        TUpdateObject::TReadLocker lock(*list);
        for (int i = 0; i < list->GetCount(); ++i)
            cbDatabaseID->addItem(list->GetItem(i)->GetCaption());
    }
    cbDatabaseID->setCurrentIndex(0);
    cbDatabaseID->setVisible(cbDatabaseID->count() > 1);

    IConfiguration& config = *fInstance->GetConfig();
    fMinChars = config.ReadInteger(cGUI, cDatabaseSearch, QStringLiteral("MinChars"), 0);
    const TDatabaseSearchFields fields =
        ReadOnOffSet(config, cPreferences, cDatabaseSearch, TDatabaseSearchFields::All());
    mnuSearchFields = new QMenu(this);
    for (int i = 0; i < EnumCount<TDatabaseSearchField>(); ++i) {
        const auto field = TDatabaseSearchField(i);
        QAction* action =
            mnuSearchFields->addAction(Translate(TEnum<TDatabaseSearchField>::ToCaption(field)));
        action->setCheckable(true);
        action->setChecked(fields.Contains(field));
        // The enum value travels with the action, so GetSearchFields depends neither on the
        // translated caption nor on the position in the menu.
        action->setData(i);
    }
    // Stops at the first empty value: with Item0, Item1 and Item3 stored, two terms are read.
    for (int i = 0;; ++i) {
        const QString term = config.ReadString(cGUI, cSearchTerms, ItemKey(i), QString());
        if (term.isEmpty())
            break;
        fSearchTerms << term;
    }
    if (fOptions.Contains(TBrowserOption::boSearchHistory))
        for (int i = 0;; ++i) {
            const QString text = config.ReadString(cPreferences, cSearchHistory, ItemKey(i), QString());
            if (text.isEmpty())
                break;
            fHistory << text;
        }
    // Qt gives an editable combo box a completer of its own, so it has to be taken away unless
    // both options are on.
    if (!(fOptions.Contains(TBrowserOption::boSearchAutoComplete) &&
          fOptions.Contains(TBrowserOption::boSearchHistory)))
        cbRequest->setCompleter(nullptr);
    else if (QCompleter* completer = cbRequest->completer())
        completer->setCaseSensitivity(Qt::CaseInsensitive);
    FillRequestList();

    request->OnDropDown = [this] { FillRequestList(); };
    cbRequest->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cbRequest->lineEdit(), &QWidget::customContextMenuRequested, this, [this](const QPoint& iPoint) {
        mnuSearchFields->popup(cbRequest->lineEdit()->mapToGlobal(iPoint));
    });
    cbRequest->installEventFilter(this);
    cbRequest->lineEdit()->installEventFilter(this);
    // The signal comes from a choice the user makes, not from changes by code, so picking an entry
    // searches at once while refilling the list does not.
    connect(cbRequest, &QComboBox::activated, this, [this] { ReportingErrors([&] { StartSearch(); }); });
    connect(btnSearch, &QPushButton::clicked, this, [this] {
        ReportingErrors([&] {
            if (fIsActive)
                StopSearch();
            else
                StartSearch();
        });
    });
    UpdateSearchState();
}

void TDatabaseSearchBrowserForm::SaveSettings() {
    IConfiguration& config = *fInstance->GetConfig();
    // Without a kept history the stored one is erased as well.
    config.EraseSection(cPreferences, cSearchHistory);
    // The section was emptied first, so a history of three texts leaves just Item0 to Item2, and
    // no higher number stays behind from a longer one.
    for (int i = 0; i < fHistory.size(); ++i)
        config.WriteString(cPreferences, cSearchHistory, ItemKey(i), fHistory[i]);
    if (mnuSearchFields)
        WriteOnOffSet(config, cPreferences, cDatabaseSearch, GetSearchFields());
}

TDatabaseSearchFields TDatabaseSearchBrowserForm::GetSearchFields() const {
    TDatabaseSearchFields fields;
    for (const QAction* action : mnuSearchFields->actions())
        if (action->isChecked())
            fields.Include(TDatabaseSearchField(action->data().toInt()));
    return fields;
}

// Clearing the box would lose what the user is typing, so the text is put back after the refill,
// with signals blocked meanwhile. fHistory itself stays in order of time, as StartSearch drops its
// oldest text from the front; a copy is sorted for display. One time is used for all terms, so
// their dates agree.
void TDatabaseSearchBrowserForm::FillRequestList() {
    const TDateTime now = fInstance->FakeNow();
    fExpandedSearchTerms.clear();
    for (const QString& term : fSearchTerms)
        fExpandedSearchTerms << ExpandVariables(term, fInstance, nullptr, QString(), now, 0);
    QStringList history = fHistory;
    history.sort(Qt::CaseInsensitive);
    const QString text = cbRequest->currentText();
    const QSignalBlocker block(cbRequest);
    cbRequest->clear();
    cbRequest->addItems(fExpandedSearchTerms + history);
    cbRequest->setEditText(text);
}

bool TDatabaseSearchBrowserForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    // The box is tested before its line edit is asked for, as it is null until FormCreate has made
    // it. Returning true swallows the key, so the combo box does not act on it too.
    if ((iWatched == cbRequest || (cbRequest && iWatched == cbRequest->lineEdit())) &&
        iEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(iEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ReportingErrors([&] { StartSearch(); });
            return true;
        }
        if (key == Qt::Key_Escape) {
            StopSearch();
            return true;
        }
    }
    return TBasePlaylistBrowserForm::eventFilter(iWatched, iEvent);
}

void TDatabaseSearchBrowserForm::keyPressEvent(QKeyEvent* iEvent) {
    // The search box is disabled while a search runs: Escape reaches the browser from
    // wherever the focus is in it.
    if (iEvent->key() == Qt::Key_Escape) {
        StopSearch();
        iEvent->accept();
        return;
    }
    TBasePlaylistBrowserForm::keyPressEvent(iEvent);
}

void TDatabaseSearchBrowserForm::ReleaseHandlers() {
    std::vector<IDatabaseSearchHandlerPtr> handlers;
    // Swapping empties fSearchHandlers at once, so a following UpdateSearchState counts no old
    // handler as active.
    handlers.swap(fSearchHandlers);
    for (const IDatabaseSearchHandlerPtr& handler : handlers)
        if (fMessageQueue)
            fMessageQueue->EndObserve(handler);
    // Letting a handler go waits for its thread: the starter's thread does that.
    if (fStarter)
        fStarter->Release(std::move(handlers));
}

void TDatabaseSearchBrowserForm::StartSearch() {
    const QString text = cbRequest->currentText();
    // Counted as typed, blanks included: with a minimum of 3, "ab" gets the message and leaves the
    // earlier search and its results as they are.
    if (text.size() < fMinChars) {
        MessageDlgEx(Translate("Please enter at least %1 characters.").arg(fMinChars),
                     TMsgDlgType::mtInformation, Translate("Information"), 0, 0, {Translate("OK")});
        return;
    }
    if (fOptions.Contains(TBrowserOption::boSearchHistory) && !fExpandedSearchTerms.contains(text) &&
        !fHistory.contains(text)) {
        // Cut down to 20 before the new text is added, which makes 21 at most: with 21 kept, the
        // oldest goes and the new one takes the last place. The comparison above is
        // case-sensitive, so Jazz and jazz are two entries; a text already known keeps its place.
        while (fHistory.size() > cHistoryKept)
            fHistory.removeFirst();
        fHistory << text;
    }
    // The earlier handlers are told to stop before the list is emptied, and the starter lets them
    // go before it takes up the request queued below.
    ReleaseHandlers();
    fPlaylist->Clear();
    std::vector<IDatabasePtr> databases;
    const int chosen = cbDatabaseID->currentIndex();
    if (const IDatabaseListPtr list = fInstance->GetDatabases()) {
        TUpdateObject::TReadLocker lock(*list);
        // 0 is the entry for all databases and -1 means no entry; both take the whole list. Entry
        // 3 takes just the database at position 2.
        for (int i = 0; i < list->GetCount(); ++i)
            if (chosen <= 0 || chosen == i + 1)
                databases.push_back(list->GetItem(i));
    }
    // The databases' queries run on the starter's thread: the window goes on painting and
    // answering while they run.
    if (!fStarter)
        fStarter = std::make_unique<TDatabaseSearchStarter>(
            this, [this](TDatabaseSearchStarter::TStarted& ioStarted) {
                SearchStarted(ioStarted.Ticket, ioStarted.Handlers, ioStarted.Errors);
            });
    fStarting = true;
    fStarter->Start(++fSearchTicket, text, GetSearchFields(), std::move(databases), fPlaylist);
    cbRequest->lineEdit()->selectAll();
    UpdateSearchState();
}

void TDatabaseSearchBrowserForm::StopSearch() {
    // A start under way is dropped when it comes back.
    ++fSearchTicket;
    fStarting = false;
    if (fStarter)
        fStarter->CancelWaiting();
    ReleaseHandlers();
    UpdateSearchState();
}

void TDatabaseSearchBrowserForm::SearchStarted(quint64 iTicket,
                                               std::vector<IDatabaseSearchHandlerPtr>& ioHandlers,
                                               const std::vector<std::pair<QString, QString>>& iErrors) {
    // Suppose ticket 1 is being started when a stop makes the number 2 and a new search makes it
    // 3: the answer for 1 is dropped here, and fStarting stays true for 3.
    if (iTicket != fSearchTicket) {
        // Items of a search that is no longer wanted may be in the list already; a newer
        // search starts only after this, so the list holds nothing else of value.
        fStarter->Release(std::move(ioHandlers));
        ioHandlers.clear();
        fPlaylist->Clear();
        return;
    }
    fStarting = false;
    for (IDatabaseSearchHandlerPtr& handler : ioHandlers) {
        // Observed before the state is read below: a handler that ends in between is caught either
        // by its message or by IsActive.
        fMessageQueue->BeginObserve(handler);
        fSearchHandlers.push_back(std::move(handler));
    }
    ioHandlers.clear();
    UpdateSearchState();
    for (const auto& [caption, message] : iErrors)
        MessageDlgEx(Translate("Error searching %1: %2").arg(caption, message), TMsgDlgType::mtError,
                     Translate("Error"), 0, 0, {Translate("OK")});
}

void TDatabaseSearchBrowserForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBasePlaylistBrowserForm::DoProcessMessage(iMessage);
    // One handler may be done while others run. All of them are looked at again, so with two
    // databases the button stays on Stop until neither is active.
    if (iMessage->GetMessageType() == QLatin1String("SEARCH_DONE"))
        UpdateSearchState();
}

void TDatabaseSearchBrowserForm::UpdateSearchState() {
    const bool running = fStarting || std::any_of(fSearchHandlers.begin(), fSearchHandlers.end(),
                                                  [](const IDatabaseSearchHandlerPtr& iHandler) {
                                                      return iHandler->IsActive();
                                                  });
    // Returning when nothing changed keeps repeated calls from taking the focus or selecting the
    // text again while the user types.
    if (running == fIsActive)
        return;
    fIsActive = running;
    btnSearch->setText(running ? Translate("Stop") : Translate("Go"));
    cbRequest->setEnabled(!running);
    cbDatabaseID->setEnabled(!running);
    if (!running && cbRequest->isVisible()) {
        cbRequest->setFocus();
        // Disabling the box took its selection; the next text typed replaces the last one.
        cbRequest->lineEdit()->selectAll();
    }
}
