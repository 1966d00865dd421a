/*
 * Shows the playlist of one database hour and lets the operator load, append, merge or copy it.
 * The date, the hour, the arrows and the database choice all lead to LoadSlot, which empties the
 * list and starts a query on the loader. The query returns a function that calls ShowLoaded, which
 * fills the list or shows the error. The menu's load, append and merge take the list to the
 * engine's first playback control. Entry n of the database combo belongs to element n of
 * fDatabases, so the two must grow together.
 */
#include "GUI/Browsers/DatabasePlaylistBrowserForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Browsers/MergePlaylistForm.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Gives the full hour in local time: hour 14 becomes 14:00:00. The hour must lie in 0 to 23, as
// QTime is invalid outside that range.
QDateTime StartOfHour(const QDate& iDate, int iHour) {
    return QDateTime(iDate, QTime(iHour, 0));
}

QToolButton* SmallButton(QWidget* iParent, const QString& iName, const QString& iImage) {
    auto* button = new QToolButton(iParent);
    button->setObjectName(iName);
    button->setFixedSize(21, 21);
    button->setIcon(StoreIcon(iImage, 16));
    button->setAutoRaise(true);
    return button;
}

} // namespace

TDatabasePlaylistBrowserForm::~TDatabasePlaylistBrowserForm() {
    // An answer still on its way is dropped; a query under way is waited for.
    fLoader.reset();
    FormDestroy();
}

void TDatabasePlaylistBrowserForm::FormCreate() {
    // Later loads refill this one list; ShowLoaded assigns into it and does not swap in the loaded
    // object.
    fPlaylist = CreateObject<TPlaylist>(fInstance);
    TBasePlaylistBrowserForm::FormCreate();
    // The cast is unchecked: it relies on the base FormCreate having installed a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->setSpacing(2);

    cbDatabaseID = new QComboBox(this);
    cbDatabaseID->setObjectName(QStringLiteral("cbDatabaseID"));
    layout->insertWidget(0, cbDatabaseID);
    auto* pnlTopBottom = new QWidget(this);
    pnlTopBottom->setObjectName(QStringLiteral("pnlTopBottom"));
    auto* row = new QHBoxLayout(pnlTopBottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    dtpPlaylistDate = new QDateEdit(pnlTopBottom);
    dtpPlaylistDate->setObjectName(QStringLiteral("dtpPlaylistDate"));
    dtpPlaylistDate->setCalendarPopup(true);
    btnPrevious = SmallButton(pnlTopBottom, QStringLiteral("btnPrevious"),
                              QStringLiteral("nuvola__16x16__actions__1leftarrow"));
    cbPlaylistHour = new QComboBox(pnlTopBottom);
    cbPlaylistHour->setObjectName(QStringLiteral("cbPlaylistHour"));
    btnNext = SmallButton(pnlTopBottom, QStringLiteral("btnNext"),
                          QStringLiteral("nuvola__16x16__actions__1rightarrow"));
    btnMenu =
        SmallButton(pnlTopBottom, QStringLiteral("btnMenu"), QStringLiteral("nuvola__16x16__actions__misc"));
    row->addWidget(dtpPlaylistDate, 1);
    row->addWidget(btnPrevious);
    row->addWidget(cbPlaylistHour);
    row->addWidget(btnNext);
    row->addWidget(btnMenu);
    layout->insertWidget(1, pnlTopBottom);
    lblErrorMessage = new QLabel(this);
    lblErrorMessage->setObjectName(QStringLiteral("lblErrorMessage"));
    lblErrorMessage->setWordWrap(true);
    lblErrorMessage->hide();
    layout->addWidget(lblErrorMessage);
    lblLoading = new QLabel(Translate("Loading..."), this);
    lblLoading->setObjectName(QStringLiteral("lblLoading"));
    lblLoading->hide();
    layout->addWidget(lblLoading);
    // Has to exist before the LoadSlot call at the end, which uses it without a test.
    fLoader = std::make_unique<TBackgroundLoader>(this, QStringLiteral("DatabasePlaylistLoad"));

    mnuActions = new QMenu(this);
    miLoad = mnuActions->addAction(Translate("Load into playlist"));
    miInsert = mnuActions->addAction(Translate("Insert into playlist"));
    miInsert->setVisible(false);
    miAppend = mnuActions->addAction(Translate("Append to playlist"));
    mnuActions->addSeparator();
    // Comparing the hour with the playlist shows the changes but merges nothing yet.
    miMerge = mnuActions->addAction(Translate("Merge into playlist"));
    miMerge->setVisible(false);
    mnuActions->addSeparator();
    miCopy = mnuActions->addAction(Translate("Copy to clipboard"));
    connect(miLoad, &QAction::triggered, this, [this] { ReportingErrors([&] { LoadIntoPlaylist(); }); });
    connect(miInsert, &QAction::triggered, this, [this] {
        if (fOnInsert && fPlaylist->GetCount() > 0)
            ReportingErrors([&] { fOnInsert(*this, fPlaylist, TInsertPosition::ipAuto); });
    });
    connect(miAppend, &QAction::triggered, this, [this] { ReportingErrors([&] { AppendToPlaylist(); }); });
    connect(miMerge, &QAction::triggered, this, [this] { ReportingErrors([&] { MergeIntoPlaylist(); }); });
    connect(miCopy, &QAction::triggered, this,
            [this] { ReportingErrors([&] { CopyPlaylistToClipboard(fPlaylist); }); });
    // popup returns at once, and the menu opens at the button's lower left corner, converted to
    // screen coordinates.
    connect(btnMenu, &QToolButton::clicked, this,
            [this] { mnuActions->popup(btnMenu->mapToGlobal(QPoint(0, btnMenu->height()))); });

    fTreeView->SetReadOnly(true);
    fTreeView->SetColumnVisible(TTextPlaylistTreeView::colTime, false);
    fTreeView->header()->setSectionResizeMode(TTextPlaylistTreeView::colTitle, QHeaderView::Stretch);
    // The title takes what the other columns leave; a narrow panel keeps room for it.
    fTreeView->header()->resizeSection(TTextPlaylistTreeView::colArtist, 110);
    fTreeView->sortByColumn(TTextPlaylistTreeView::colNumber, Qt::AscendingOrder);

    // Both combos are filled before their signals are connected, because the first entry added to
    // an empty combo already changes its index and would start a load.
    FillDatabases();
    const QLocale locale;
    // Entry n is hour n, so the index serves directly as the hour in LoadSlot and
    // PickedDateOrHour.
    for (int hour = 0; hour < 24; ++hour)
        cbPlaylistHour->addItem(locale.toString(QTime(hour, 0), QLocale::ShortFormat));

    connect(cbDatabaseID, &QComboBox::currentIndexChanged, this, [this] {
        if (!fShowing)
            LoadSlot(fPlaylistSlot);
    });
    connect(dtpPlaylistDate, &QDateEdit::dateChanged, this, [this] { PickedDateOrHour(); });
    connect(cbPlaylistHour, &QComboBox::currentIndexChanged, this, [this] { PickedDateOrHour(); });
    connect(btnPrevious, &QToolButton::clicked, this, [this] { Previous(); });
    connect(btnNext, &QToolButton::clicked, this, [this] { Next(); });

    // The page opens on the current hour of the system clock: at 14:37 it asks for 14:00.
    const QDateTime now = QDateTime::currentDateTime();
    LoadSlot(StartOfHour(now.date(), now.time().hour()));
}

// Adds one entry for each sub-playlist of each enabled database. The entry's data holds the
// sub-playlist number that LoadSlot passes to the query. A database that reports no sub-playlists
// gets no entry.
void TDatabasePlaylistBrowserForm::FillDatabases() {
    const IDatabaseListPtr list = fInstance->GetDatabases();
    if (!list)
        return;
    // Held over the whole walk, so that the count and the items belong to the same state of the
    // list.
    TUpdateObject::TReadLocker lock(*list);
    // Disabled databases count here too, although they get no entry.
    const bool several = list->GetCount() >= 2;
    for (int i = 0; i < list->GetCount(); ++i) {
        const IDatabasePtr database = list->GetItem(i);
        if (!database || !database->GetEnabled())
            continue;
        const IStringsPtr subPlaylists = database->GetSubPlaylists();
        const int count = subPlaylists ? subPlaylists->GetCount() : 0;
        for (int j = 0; j < count; ++j) {
            QString caption = database->GetCaption();
            // With two databases, "Main" with sub-playlists "A" and "B" gives "Main - A" and "Main
            // - B"; as the only database it gives "A" and "B". A single sub-playlist shows just
            // the database's caption.
            if (count > 1)
                caption = several ? QStringLiteral("%1 - %2").arg(caption, subPlaylists->GetItem(j))
                                  : subPlaylists->GetItem(j);
            cbDatabaseID->addItem(caption, count > 1 ? j : 0);
            fDatabases.push_back(database);
        }
    }
    if (list->GetCount() > 0 && cbDatabaseID->count() > 0)
        cbDatabaseID->setCurrentIndex(0);
    cbDatabaseID->setVisible(cbDatabaseID->count() > 1);
}

void TDatabasePlaylistBrowserForm::Reload() {
    // An hour of the database is one of the wall clock: the spring night's 02:00 has no place in
    // the zone's time and is not a valid time there, but it is an hour all the same.
    if (fPlaylistSlot.date().isValid())
        LoadSlot(fPlaylistSlot);
}

void TDatabasePlaylistBrowserForm::LoadSlot(const QDateTime& iSlot) {
    // Only whole hours are ever shown, so that the hour's name never drifts.
    fPlaylistSlot = StartOfHour(iSlot.date(), iSlot.time().hour());
    // The setters below emit their change signals before they return. Without the flag, a step
    // from 23:00 to 00:00 would reach PickedDateOrHour after setDate and start a load for the new
    // date with the old hour 23.
    fShowing = true;
    dtpPlaylistDate->setDate(fPlaylistSlot.date());
    cbPlaylistHour->setCurrentIndex(fPlaylistSlot.time().hour());
    fShowing = false;
    const int entry = cbDatabaseID->currentIndex();
    // An empty combo has index -1. Any running load is cancelled first, then ShowLoaded with no
    // list and no error leaves an empty page and enables the menu again.
    if (entry < 0 || entry >= static_cast<int>(fDatabases.size())) {
        fLoader->Cancel();
        ShowLoaded(nullptr, QString());
        return;
    }
    // What the list showed was another hour: it goes at once, and so does an answer for it
    // still on its way.
    fPlaylist->Clear();
    lblErrorMessage->hide();
    lblLoading->show();
    // The menu's actions would otherwise work on the list just emptied. ShowLoaded enables the
    // button again.
    btnMenu->setEnabled(false);
    // Database, hour and sub-playlist are captured by value, so the query reads no widget or
    // member from the loader's thread. Only the returned function uses this; it touches widgets,
    // which Qt allows on the GUI thread alone.
    fLoader->Start([database = fDatabases[static_cast<std::size_t>(entry)],
                    slot = EncodeDateTime(fPlaylistSlot.date(), fPlaylistSlot.time()),
                    subPlaylist = cbDatabaseID->itemData(entry).toInt(),
                    this]() -> TBackgroundLoader::TApply {
        IPlaylistPtr loaded;
        QString error;
        // A failed query becomes a text here, so that it travels to ShowLoaded the same way as a
        // result.
        try {
            loaded = database->GetPlaylist(slot, subPlaylist);
        } catch (const std::exception& e) {
            error = ExceptionMessage(e);
        }
        return [this, loaded, error] { ShowLoaded(loaded, error); };
    });
}

// The loader is null before FormCreate makes it and once the destructor has reset it.
bool TDatabasePlaylistBrowserForm::IsLoading() const {
    return fLoader && fLoader->IsLoading();
}

// Ends a load in either outcome. No list and no error is a valid answer: the page stays empty
// without a message. An error empties the list as well.
void TDatabasePlaylistBrowserForm::ShowLoaded(const IPlaylistPtr& iLoaded, const QString& iError) {
    lblLoading->hide();
    btnMenu->setEnabled(true);
    if (iLoaded && iError.isEmpty())
        fPlaylist->Assign(iLoaded);
    else
        fPlaylist->Clear();
    if (iError.isEmpty()) {
        lblErrorMessage->hide();
    } else {
        lblErrorMessage->setText(Translate("Error: %1").arg(iError));
        lblErrorMessage->show();
    }
}

void TDatabasePlaylistBrowserForm::PickedDateOrHour() {
    if (fShowing)
        return;
    // A combo without a selection reports -1, which max turns into hour 0.
    LoadSlot(StartOfHour(dtpPlaylistDate->date(), std::max(0, cbPlaylistHour->currentIndex())));
}

// Steps the date and hour fields; adding 3600 seconds would follow the zone's clock changes
// instead. From 23:00 on 31 March it goes to 00:00 on 1 April.
void TDatabasePlaylistBrowserForm::Next() {
    const int hour = fPlaylistSlot.time().hour();
    LoadSlot(hour == 23 ? StartOfHour(fPlaylistSlot.date().addDays(1), 0)
                        : StartOfHour(fPlaylistSlot.date(), hour + 1));
}

void TDatabasePlaylistBrowserForm::Previous() {
    const int hour = fPlaylistSlot.time().hour();
    // addDays crosses months and years: 00:00 on 1 January leads to 23:00 on 31 December.
    LoadSlot(hour == 0 ? StartOfHour(fPlaylistSlot.date().addDays(-1), 23)
                       : StartOfHour(fPlaylistSlot.date(), hour - 1));
}

// Null when there is no engine, no playback control, or the first control is not a playlist. The
// load, append and merge actions then do nothing.
IPlaylistPtr TDatabasePlaylistBrowserForm::EnginePlaylist() const {
    const IEnginePtr engine = fInstance->GetEngine();
    if (!engine || engine->GetPlaybackControlCount() < 1)
        return nullptr;
    return std::dynamic_pointer_cast<IPlaylist>(engine->GetPlaybackControl(0));
}

void TDatabasePlaylistBrowserForm::LoadIntoPlaylist() {
    if (const IPlaylistPtr target = EnginePlaylist())
        target->Copy(fPlaylist);
}

void TDatabasePlaylistBrowserForm::AppendToPlaylist() {
    // The target gets a cloned list, not fPlaylist itself, which the next LoadSlot empties.
    if (const IPlaylistPtr target = EnginePlaylist())
        target->Append(fPlaylist->CloneList(), true);
}

void TDatabasePlaylistBrowserForm::MergeIntoPlaylist() {
    const IPlaylistPtr target = EnginePlaylist();
    if (!target)
        return;
    // exec returns only when the dialog closes; the unique_ptr then deletes it, so that dialogs do
    // not pile up under this form.
    std::unique_ptr<TMergePlaylistForm> form(
        CreateInstanceForm<TMergePlaylistForm>(this, fInstance, target, fPlaylist));
    form->exec();
}
