/*
 * Shows one week of playlists as a grid of 24 hours by 7 days and lets the user choose a slot,
 * check playlists for errors, update their advertising or delete them. LoadWeek asks the database
 * for the week and fills fData; CellLook turns one cell and the current view mode into colour,
 * text and icon; Repaint puts that into the table. Row and column stand for hour and weekday
 * throughout, and SlotOf turns them back into a date-time. The menu actions work on a slot, a day
 * or the week around the focused cell. FormCreate must settle the sub-playlist before the first
 * LoadWeek, because the request depends on it.
 */
#include "DB/GUI/Scheduling/DBSelectPlaylistForm.h"

#include "DB/Scheduling/AdvertisingUpdater.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/Module.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PngImageList.h"
#include "GUI/Forms/ProgressFormWrapper.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString cPreferences = QStringLiteral("preferences");
const QColor cWithEntries(208, 245, 169);
const QColor cWithoutEntries(245, 169, 169);
constexpr int cHourColumnWidth = 50;
// What the grid's frame, the hour column and a scroll bar take from its width.
constexpr int cGridReserve = 66;
// The levels 0 to 2 are cast to TScope and also index the menu texts and the action arrays, so
// slot, day and week must stay in the same order in all of them.
constexpr int cSlotLevel = 0;
constexpr int cWeekLevel = 2;

IStringsPtr NewStrings() {
    return std::make_shared<TStringsAdapter>();
}

// Monday 00:00 of the week that holds the date-time.
TDateTime WeekStartOf(TDateTime iDateTime) {
    QDate date;
    QTime time;
    DecodeDateTime(iDateTime, date, time);
    // Goes back by the weekday number less one: a Thursday (4) by 3 days, a Sunday (7) by 6, and a
    // Monday stays where it is.
    return EncodeDateTime(date.addDays(1 - date.dayOfWeek()));
}

// Drops the time of day, so the result is midnight at the start of the same day.
TDateTime DayStartOf(TDateTime iDateTime) {
    QDate date;
    QTime time;
    DecodeDateTime(iDateTime, date, time);
    return EncodeDateTime(date);
}

// A TDateTime counts in days, so Hours(6) is 0.25 and Hours(168) is exactly 7.
TDateTime Hours(int iHours) {
    return iHours / 24.0;
}

// Both ends of each range are included: days 2 to 4 with hours 0 to 23 give 3 * 24 = 72. A
// reversed range gives 0. The callers use the number as the length of the progress bar and step
// once per cell, empty cells included.
int CellCount(int iFirstDay, int iLastDay, int iFirstHour, int iLastHour) {
    return std::max(0, iLastDay - iFirstDay + 1) * std::max(0, iLastHour - iFirstHour + 1);
}

void ShowInformation(const QString& iText) {
    MessageDlgEx(iText, TMsgDlgType::mtInformation, Translate("Information"), 0, 0, {Translate("OK")});
}

} // namespace

std::unique_ptr<TDBSelectPlaylistForm> TDBSelectPlaylistForm::Create(QWidget* iOwner, const QDateTime& iSlot,
                                                                     int iSubPlaylist,
                                                                     IDBConnectionPtr iDatabase,
                                                                     const IInstanceDataPtr& iInstance) {
    // The caller owns the form through the returned pointer.
    return std::unique_ptr<TDBSelectPlaylistForm>(CreateInstanceForm<TDBSelectPlaylistForm>(
        iOwner, iInstance, iSlot, iSubPlaylist, std::move(iDatabase)));
}

TDBSelectPlaylistForm::TDBSelectPlaylistForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                             const QDateTime& iSlot, int iSubPlaylist,
                                             IDBConnectionPtr iDatabase)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), fSubPlaylist(iSubPlaylist),
      fSelectedSlot(QDateTimeToDateTime(iSlot)) {
    // Builds the controls and connections only. Nothing is asked of the database before
    // FormCreate, which also adds the tabs that depend on the station.
    setWindowTitle(Translate("Select Playlist"));
    resize(860, 640);
    auto* layout = new QVBoxLayout(this);
    auto* weekRow = new QHBoxLayout;
    btnPrevious = new QToolButton(this);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnPrevious->setToolTip(Translate("Previous week"));
    btnPrevious->setIconSize(QSize(22, 22));
    AssignPngToButton(*btnPrevious, QStringLiteral("nuvola__22x22__actions__1leftarrow"));
    btnNext = new QToolButton(this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setToolTip(Translate("Next week"));
    btnNext->setIconSize(QSize(22, 22));
    AssignPngToButton(*btnNext, QStringLiteral("nuvola__22x22__actions__1rightarrow"));
    lblWeek = new QLabel(this);
    lblWeek->setObjectName(QStringLiteral("lblWeek"));
    lblWeek->setAlignment(Qt::AlignCenter);
    QFont bold = lblWeek->font();
    bold.setBold(true);
    lblWeek->setFont(bold);
    weekRow->addWidget(btnPrevious);
    weekRow->addWidget(lblWeek, 1);
    weekRow->addWidget(btnNext);
    layout->addLayout(weekRow);

    tsSubPlaylists = new QTabBar(this);
    tsSubPlaylists->setObjectName(QStringLiteral("tsSubPlaylists"));
    tsSubPlaylists->setExpanding(false);
    layout->addWidget(tsSubPlaylists);

    // Row is the hour. Column 0 holds the hour labels, and columns 1 to 7 are Monday to Sunday,
    // which are the numbers QDate::dayOfWeek gives, so neither needs converting.
    vstGrid = new QTableWidget(24, 8, this);
    vstGrid->setObjectName(QStringLiteral("vstGrid"));
    vstGrid->verticalHeader()->setVisible(false);
    vstGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vstGrid->horizontalHeader()->setSectionsClickable(false);
    vstGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vstGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vstGrid->setShowGrid(true);
    vstGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    vstGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    vstGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vstGrid->setIconSize(QSize(16, 16));
    vstGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // All items are created here once. Repaint only changes them and expects every position to
    // have one.
    for (int row = 0; row < 24; ++row)
        for (int column = 0; column < 8; ++column) {
            auto* cell = new QTableWidgetItem;
            // The hour column only labels the rows.
            cell->setFlags(column == 0 ? Qt::ItemFlags(Qt::ItemIsEnabled)
                                       : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (column == 0)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            vstGrid->setItem(row, column, cell);
        }
    // The form watches the grid's resize events in eventFilter to share the width out again.
    vstGrid->installEventFilter(this);
    layout->addWidget(vstGrid, 1);

    tsViewMode = new QTabBar(this);
    tsViewMode->setObjectName(QStringLiteral("tsViewMode"));
    tsViewMode->setShape(QTabBar::RoundedSouth);
    tsViewMode->setExpanding(false);
    // The tab index is compared with the vm constants as the view mode, so these two tabs must
    // come first and in this order. FormCreate adds the station's attributes behind them.
    tsViewMode->addTab(Translate("Duration"));
    tsViewMode->addTab(Translate("Error Check"));
    layout->addWidget(tsViewMode);

    pmGrid = new QMenu(this);
    const QStringList scopes{Translate("(this playlist only)"), Translate("(entire day)"),
                             Translate("(entire week)")};
    // Adds one menu entry per scope for the same work and keeps the actions, so that FormCreate
    // can hide them. The member pointer and the level are captured by value because the slot runs
    // long after this constructor has ended.
    const auto entries = [&](const QString& iText, std::array<QAction*, 3>& oActions, auto iWork) {
        for (int level = cSlotLevel; level <= cWeekLevel; ++level) {
            QAction* action = pmGrid->addAction(iText + QLatin1Char(' ') + scopes[level]);
            connect(action, &QAction::triggered, this,
                    [this, iWork, level] { ReportingErrors([&] { (this->*iWork)(TScope(level)); }); });
            oActions[std::size_t(level)] = action;
        }
    };
    entries(Translate("Check for Errors"), miCheckForErrors, &TDBSelectPlaylistForm::CheckForErrors);
    pmGrid->addSeparator();
    entries(Translate("Update Advertising"), miUpdateAdvertising, &TDBSelectPlaylistForm::UpdateAdvertising);
    pmGrid->addSeparator();
    entries(Translate("Delete"), miDelete, &TDBSelectPlaylistForm::DeletePlaylists);

    AddOkCancelButtons(*layout, btnOk, btnCancel);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // These calls reach the database, which may raise. They go through ReportingErrors because Qt
    // does not support exceptions that leave a slot.
    connect(btnPrevious, &QToolButton::clicked, this, [this] { ReportingErrors([&] { PreviousWeek(); }); });
    connect(btnNext, &QToolButton::clicked, this, [this] { ReportingErrors([&] { NextWeek(); }); });
    // Connected without ReportingErrors, as moving the focus only sets the slot and repaints from
    // data already loaded.
    connect(vstGrid, &QTableWidget::currentCellChanged, this,
            [this](int iRow, int iColumn, int, int iPreviousColumn) {
                FocusChanged(iRow, iColumn, iPreviousColumn);
            });
    connect(vstGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int iRow, int iColumn) { ReportingErrors([&] { GridDoubleClick(iRow, iColumn); }); });
    connect(vstGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& iPosition) { pmGrid->popup(vstGrid->viewport()->mapToGlobal(iPosition)); });
}

TDBSelectPlaylistForm::~TDBSelectPlaylistForm() {
    // The view mode is stored however the dialog was closed. An exception that left a destructor
    // would end the program, so a failed write is dropped here.
    try {
        fInstance->GetConfig()->WriteInteger(cPreferences, PreferencesSection(), QStringLiteral("ViewMode"),
                                             tsViewMode->currentIndex());
    } catch (const std::exception&) {
        // A setting that cannot be written is the default next time; closing goes on.
    }
    FormDestroy();
}

// The destructor writes and FormCreate reads under this section. The database's unique ID in it
// gives each database its own view mode.
QString TDBSelectPlaylistForm::PreferencesSection() const {
    return QStringLiteral("DBSelectPlaylist ") + fDatabase->GetUniqueID();
}

void TDBSelectPlaylistForm::FormCreate() {
    TBaseDBForm::FormCreate();
    fSubPlaylists = fDatabase->GetSubPlaylists();
    // Brings the caller's number into the existing range: 5 becomes 2 when there are three
    // sub-playlists, and 0 is used when there are none.
    fSubPlaylist = std::clamp(fSubPlaylist, 0, std::max(0, fSubPlaylists->GetCount() - 1));
    if (fSubPlaylists->GetCount() > 1) {
        for (int i = 0; i < fSubPlaylists->GetCount(); ++i)
            tsSubPlaylists->addTab(fSubPlaylists->GetItem(i));
        tsSubPlaylists->setCurrentIndex(fSubPlaylist);
    } else {
        tsSubPlaylists->setVisible(false);
    }
    // Connected only after the tabs have been added and selected, so filling the bar does not load
    // a week. The comparison with the current sub-playlist also saves a request when nothing has
    // changed.
    connect(tsSubPlaylists, &QTabBar::currentChanged, this, [this](int iIndex) {
        if (iIndex < 0 || iIndex == fSubPlaylist)
            return;
        fSubPlaylist = iIndex;
        ReportingErrors([&] { LoadWeek(fWeek); });
    });

    fStandardAttributes = fDatabase->GetPlaylistStandardAttributes();
    // The list of attributes may be null, which counts as having none.
    const int attributes = fStandardAttributes ? fStandardAttributes->GetCount() : 0;
    for (int i = 0; i < attributes; ++i)
        tsViewMode->addTab(fStandardAttributes->GetItem(i)->GetName());

    LoadWeek(WeekStartOf(fSelectedSlot));
    QDate date;
    QTime time;
    DecodeDateTime(fSelectedSlot, date, time);
    {
        // The guard keeps FocusChanged from replacing the slot the caller passed in. Wednesday
        // 14:00 puts the focus on row 14, column 3.
        fUpdatingFocus = true;
        vstGrid->setCurrentCell(time.hour(), date.dayOfWeek());
        fUpdatingFocus = false;
    }

    const int stored = fInstance->GetConfig()->ReadInteger(cPreferences, PreferencesSection(),
                                                           QStringLiteral("ViewMode"), 0);
    // Done after the attribute tabs exist, or a stored attribute view would be cut down to the
    // first two. An index beyond the last tab, say 4 with three tabs, becomes 2.
    tsViewMode->setCurrentIndex(std::clamp(stored, 0, tsViewMode->count() - 1));
    // Connected after the stored mode has been set, so that step causes no repaint of its own; the
    // one at the end of this method covers it.
    connect(tsViewMode, &QTabBar::currentChanged, this, [this] { Repaint(); });

    // Entries the station or the user's level does not allow are hidden rather than disabled.
    // Checking for errors is offered in every case.
    const bool advertising = fDatabase->AdvertisingModuleAvailable();
    const bool deleting = fDatabase->GetUserLevel() >= TDBUserLevel::ulDJ;
    for (std::size_t i = 0; i < 3; ++i) {
        miUpdateAdvertising[i]->setVisible(advertising);
        miDelete[i]->setVisible(deleting);
    }
    UpdateColumnWidths();
    Repaint();
}

// Only looks at the event and passes it on, so the table still handles its own resizing.
bool TDBSelectPlaylistForm::eventFilter(QObject* iObject, QEvent* iEvent) {
    if (iObject == vstGrid && iEvent->type() == QEvent::Resize)
        UpdateColumnWidths();
    return TBaseDBForm::eventFilter(iObject, iEvent);
}

// Shares the pixels among the seven days without a gap by giving the remainder to the first days.
// A grid 700 wide leaves 634, which is 7 * 90 with 4 over, so Monday to Thursday get 91 and the
// others 90.
void TDBSelectPlaylistForm::UpdateColumnWidths() {
    const int available = std::max(0, vstGrid->width() - cGridReserve);
    const int quotient = available / 7;
    const int remainder = available % 7;
    vstGrid->setColumnWidth(0, cHourColumnWidth);
    for (int day = 1; day <= 7; ++day)
        vstGrid->setColumnWidth(day, quotient + (day <= remainder ? 1 : 0));
}

QDateTime TDBSelectPlaylistForm::GetSelectedSlot() const {
    return DateTimeToQDateTime(fSelectedSlot);
}

TDateTime TDBSelectPlaylistForm::SlotOf(int iDay, int iHour) const {
    // Day counts from 1 and hour from 0: day 3, hour 6 is the start of the week plus 2.25 days.
    return fWeek + (iDay - 1) + Hours(iHour);
}

const TDBSelectPlaylistForm::TCell& TDBSelectPlaylistForm::GetCell(int iDay, int iHour) const {
    // Days are numbered from 1 here but stored from 0, hence the shift; hours are used as they
    // are.
    return fData.at(std::size_t(iDay - 1)).at(std::size_t(iHour));
}

void TDBSelectPlaylistForm::LoadWeek(TDateTime iWeekStart) {
    fWeek = iWeekStart;
    // Each cell starts empty with an attribute list of its own, so no two cells share one, and
    // with null Errors, which means "not checked yet". Results of an earlier error check are
    // therefore lost on every load.
    for (auto& day : fData)
        for (TCell& cell : day)
            cell = TCell{0, 0, NewStrings(), nullptr};
    const IStringsPtr parameters = NewStrings();
    parameters->AddValue(QStringLiteral("subplaylist"), QString::number(fSubPlaylist));
    parameters->AddValue(QStringLiteral("from"), DateTimeToISO(false, fWeek));
    // The end is 168 hours, or seven days, after Monday 00:00, which is the start of the following
    // week.
    parameters->AddValue(QStringLiteral("to"), DateTimeToISO(false, fWeek + Hours(168)));
    const IPersistentStoragePtr answer = fDatabase->ProcessRequest(
        QStringLiteral("GET"), QStringLiteral("/playlists/"), nullptr, parameters, nullptr);
    // Any other kind of answer leaves the whole week shown as empty, and elements that are not
    // objects are skipped.
    if (answer && answer->GetType() == TPersistentType::ptArray) {
        const IPersistentArrayPtr entries = answer->AsArray();
        for (int i = 0; i < entries->GetCount(); ++i) {
            const IPersistentStoragePtr element = entries->GetItem(i);
            if (!element || element->GetType() != TPersistentType::ptObject)
                continue;
            const IPersistentObjectPtr entry = element->AsObject();
            const TDateTime time = ISOToDateTime(entry->FindString(QStringLiteral("Time"), QString()), 0);
            QDate date;
            QTime clock;
            DecodeDateTime(time, date, clock);
            // Whole hours only: an answer for another time has no cell.
            const double offset = std::floor(time - fWeek);
            if (!date.isValid() || offset < 0 || offset > 6)
                continue;
            // The cell comes from the decoded weekday and clock hour, not from the fraction of the
            // difference, so rounding cannot shift it. Wednesday 14:00 has an offset of 2.58,
            // passes the test as 2 and lands on day 3, hour 14.
            TCell& cell = Cell(date.dayOfWeek(), clock.hour());
            cell.ItemCount = int(entry->FindInteger(QStringLiteral("ItemCount"), 0));
            cell.Duration = entry->FindNumber(QStringLiteral("Duration"), 0);
            IPersistentObjectPtr values;
            if (entry->FindObject(QStringLiteral("Attributes"), values)) {
                const IStringsPtr names = values->GetNames();
                // Attributes are kept as text under their names, and CellLook finds them again by
                // the name of the standard attribute.
                for (int n = 0; n < names->GetCount(); ++n)
                    cell.Attributes->SetValue(names->GetItem(n),
                                              values->FindString(names->GetItem(n), QString()));
            }
        }
    }
    // The first, empty text is the header of the hour column.
    QStringList headers{QString()};
    for (int day = 0; day < 7; ++day)
        headers << FormatDateTime(QStringLiteral("ddd ddddd"), fWeek + day);
    vstGrid->setHorizontalHeaderLabels(headers);
    QDate date;
    QTime time;
    DecodeDateTime(fWeek, date, time);
    int year = 0;
    // ISO week numbers can belong to another year than the date itself, so the year is taken from
    // weekNumber too: Monday 30 December 2024 is shown as week 1/2025.
    const int week = date.weekNumber(&year);
    lblWeek->setText(Translate("Week %1/%2").arg(week).arg(year));
    Repaint();
}

void TDBSelectPlaylistForm::PreviousWeek() {
    // Moving by exactly seven days keeps fWeek on a Monday at 00:00, which SlotOf and the headers
    // need.
    LoadWeek(fWeek - Hours(168));
}

void TDBSelectPlaylistForm::NextWeek() {
    LoadWeek(fWeek + Hours(168));
}

int TDBSelectPlaylistForm::GetViewMode() const {
    return tsViewMode->currentIndex();
}

void TDBSelectPlaylistForm::SetViewMode(int iIndex) {
    tsViewMode->setCurrentIndex(iIndex);
    // Needed when the mode is already the current one, because the tab bar then sends no signal.
    // CheckPlaylistErrors depends on this to start from a fresh picture.
    Repaint();
}

void TDBSelectPlaylistForm::FocusChanged(int iRow, int iColumn, int iPreviousColumn) {
    if (fUpdatingFocus)
        return;
    if (iRow >= 0 && iColumn == 0) {
        // The hour column takes no focus: it stays in the day it came from.
        fUpdatingFocus = true;
        // A click on an hour label keeps the day and changes only the row: coming from column 3 it
        // lands in column 3, and without an earlier day in column 1. The flag stops the nested
        // signal from running this method again, and the column is then read back so that the slot
        // below is set for the real cell.
        vstGrid->setCurrentCell(iRow, iPreviousColumn > 0 ? iPreviousColumn : 1);
        fUpdatingFocus = false;
        iColumn = vstGrid->currentColumn();
    }
    // Without a current cell the row is -1 and the last chosen slot is kept.
    if (iRow >= 0 && iColumn >= 1)
        fSelectedSlot = SlotOf(iColumn, iRow);
    // The hour label of the focused row is highlighted, so both the old and the new row have to be
    // redrawn.
    Repaint();
}

// Works out how a cell looks from the loaded data, the focus and the view mode, and changes
// nothing, so Repaint may call it at will.
TDBSelectPlaylistForm::TCellLook TDBSelectPlaylistForm::CellLook(int iColumn, int iRow) const {
    TCellLook look;
    if (iColumn == 0) {
        look.Color = palette().color(iRow == vstGrid->currentRow() ? QPalette::Highlight : QPalette::Button);
        look.Text = QStringLiteral("%1:00").arg(iRow);
        return look;
    }
    const TCell& cell = GetCell(iColumn, iRow);
    const bool entries = cell.ItemCount != 0;
    look.Color = entries ? cWithEntries : cWithoutEntries;
    const int mode = tsViewMode->currentIndex();
    if (mode == vmDuration) {
        if (!entries) {
            look.Image = ciEmpty;
            return look;
        }
        look.Text = FormatTimeValue(QStringLiteral("hh:nn:ss"), true, cell.Duration);
        // A sub-playlist without an entry gets the target 0, which no duration falls short of, so
        // there is no warning. With a target of 3600, a duration of 3550 shows the warning and
        // exactly 3600 shows OK.
        const double target = fSubPlaylists && fSubPlaylist < fSubPlaylists->GetCount()
                                  ? double(fSubPlaylists->GetData(fSubPlaylist))
                                  : 0;
        look.Image = target > cell.Duration ? ciWarning : ciOK;
        return look;
    }
    // Errors has three states: null is not checked yet, an empty list is checked without findings,
    // and a filled list gives the number shown. An empty playlist is marked as empty before that
    // is looked at.
    if (mode == vmErrorCheck) {
        if (!entries)
            look.Image = ciEmpty;
        else if (!cell.Errors)
            look.Image = ciUnchecked;
        else if (cell.Errors->GetCount() > 0) {
            look.Text = Translate("%1 errors").arg(cell.Errors->GetCount());
            look.Image = ciWarning;
        } else {
            look.Text = Translate("OK");
            look.Image = ciOK;
        }
        return look;
    }
    // The tabs behind the fixed ones map to the attribute list from 0 upwards. An index outside
    // the list leaves the cell with its colour only.
    const int index = mode - vmFirstAttribute;
    if (!fStandardAttributes || index < 0 || index >= fStandardAttributes->GetCount())
        return look;
    const IStandardAttributePtr attribute = fStandardAttributes->GetItem(index);
    const QString value = cell.Attributes ? cell.Attributes->GetValue(attribute->GetName()) : QString();
    // A check attribute counts as set as soon as its value is not empty, whatever the text says,
    // and the cell then shows the attribute's name instead of the value.
    if (attribute->GetKind() == TAttributeKind::akCheck) {
        look.Text = value.isEmpty() ? QString() : attribute->GetName();
        look.Image = value.isEmpty() ? ciEmpty : ciOK;
    } else {
        look.Text = FormatAttributeValue(attribute->GetKind(), value);
        look.Image = ciEmpty;
    }
    return look;
}

// Rewrites all 24 * 8 cells, hour labels included, from what is in memory. It sends no request, so
// it is cheap enough to run after every checked playlist.
void TDBSelectPlaylistForm::Repaint() {
    TPngImageList* images = GetImageList(16);
    for (int row = 0; row < 24; ++row)
        for (int column = 0; column < 8; ++column) {
            const TCellLook look = CellLook(column, row);
            QTableWidgetItem* cell = vstGrid->item(row, column);
            cell->setBackground(look.Color);
            cell->setText(look.Text);
            cell->setData(Qt::UserRole, look.Image);
            // A negative index means no icon, and a missing image list or an index beyond its end
            // is treated the same way.
            cell->setIcon(look.Image >= 0 && images && look.Image < images->GetCount()
                              ? images->GetIcon(look.Image)
                              : QIcon());
        }
}

// Turns the scope and the focused cell into inclusive ranges of days and hours. With the focus on
// column 3, row 14, a slot gives day 3 and hour 14, a day gives day 3 with hours 0 to 23, and the
// week gives days 1 to 7. On false the output values describe no valid choice and must not be
// used.
bool TDBSelectPlaylistForm::ScopeRange(TScope iScope, int& oFirstDay, int& oLastDay, int& oFirstHour,
                                       int& oLastHour) const {
    const int column = vstGrid->currentColumn();
    const int row = vstGrid->currentRow();
    oFirstDay = 1;
    oLastDay = 7;
    oFirstHour = 0;
    oLastHour = 23;
    // The week needs no focused cell, so it is answered before the focus is looked at.
    if (iScope == TScope::sWeek)
        return true;
    if (column < 1 || column > 7 || (iScope == TScope::sSlot && row < 0))
        return false;
    oFirstDay = oLastDay = column;
    if (iScope == TScope::sSlot)
        oFirstHour = oLastHour = row;
    return true;
}

void TDBSelectPlaylistForm::CheckForErrors(TScope iScope) {
    int firstDay, lastDay, firstHour, lastHour;
    if (ScopeRange(iScope, firstDay, lastDay, firstHour, lastHour))
        CheckPlaylistErrors(firstDay, lastDay, firstHour, lastHour);
}

void TDBSelectPlaylistForm::UpdateAdvertising(TScope iScope) {
    int firstDay, lastDay, firstHour, lastHour;
    if (ScopeRange(iScope, firstDay, lastDay, firstHour, lastHour))
        UpdateCalendarAdvertising(firstDay, lastDay, firstHour, lastHour);
}

void TDBSelectPlaylistForm::CheckPlaylistErrors(int iFirstDay, int iLastDay, int iFirstHour, int iLastHour) {
    // Switches to the error view first, so the results appear in the grid one by one as the hours
    // are checked.
    SetViewMode(vmErrorCheck);
    // The window stays open afterwards, so that its list of messages can be read.
    const auto progress =
        std::make_shared<TProgressFormWrapper>(fInstance, Translate("Check playlist for errors"),
                                               CellCount(iFirstDay, iLastDay, iFirstHour, iLastHour), false);
    const QString station = fDatabase->GetStation();
    for (int day = iFirstDay; day <= iLastDay; ++day)
        for (int hour = iFirstHour; hour <= iLastHour; ++hour) {
            const TDateTime slot = SlotOf(day, hour);
            progress->AddMessage(FormatDateTime(QStringLiteral("dddddd t"), slot));
            TCell& cell = Cell(day, hour);
            // Empty cells are not fetched, but they still count as a step, since the progress bar
            // was sized for all cells.
            if (cell.ItemCount != 0) {
                // A new list replaces the earlier result, so checking twice does not add the same
                // errors twice.
                cell.Errors = NewStrings();
                const IPlaylistPtr playlist = fDatabase->GetPlaylistEx(slot, station, fSubPlaylist);
                try {
                    playlist->ErrorCheck(cell.Errors, progress->CreateSubIndicator());
                } catch (const EAbort&) {
                    // The playlist's own check was cancelled: the whole check ends.
                    Repaint();
                    return;
                }
            }
            progress->StepIt();
            Repaint();
            // Cells already checked keep their results after a cancel.
            if (progress->WasCanceled())
                return;
        }
}

void TDBSelectPlaylistForm::UpdateCalendarAdvertising(int iFirstDay, int iLastDay, int iFirstHour,
                                                      int iLastHour) {
    const auto updater = FindModule<IAdvertisingUpdater>(fInstance->GetModules(), true);
    int inspected = 0;
    int changed = 0;
    {
        // The progress window lives in this inner block, so it is let go before the result message
        // appears.
        const auto progress = std::make_shared<TProgressFormWrapper>(
            fInstance, Translate("Update advertising"), CellCount(iFirstDay, iLastDay, iFirstHour, iLastHour),
            true);
        const QString station = fDatabase->GetStation();
        for (int day = iFirstDay; day <= iLastDay; ++day)
            for (int hour = iFirstHour; hour <= iLastHour; ++hour) {
                const TDateTime slot = SlotOf(day, hour);
                progress->AddMessage(FormatDateTime(QStringLiteral("dddddd t"), slot));
                if (GetCell(day, hour).ItemCount != 0) {
                    const IPlaylistPtr playlist = fDatabase->GetPlaylistEx(slot, station, fSubPlaylist);
                    // Counted per slot first, because the total alone would not tell whether this
                    // very playlist has changed.
                    int slotInspected = 0;
                    int slotChanged = 0;
                    updater->UpdateAdvertisingContainers(playlist, slotInspected, slotChanged);
                    inspected += slotInspected;
                    changed += slotChanged;
                    // Only a changed playlist is written back, so an update that finds nothing to
                    // do leaves the stored ones alone.
                    if (slotChanged > 0)
                        fDatabase->SavePlaylist(slot, fSubPlaylist, playlist);
                }
                progress->StepIt();
                // What was saved before the cancel stays saved.
                if (progress->WasCanceled())
                    return;
            }
    }
    Repaint();
    ShowInformation(
        Translate("Advertising containers inspected: %1, changed: %2").arg(inspected).arg(changed));
}

void TDBSelectPlaylistForm::DeletePlaylists(TScope iScope) {
    const int column = vstGrid->currentColumn();
    // The same condition as in ScopeRange: a slot needs a focused day and row, and a day needs a
    // focused day.
    if (iScope != TScope::sWeek && (column < 1 || (iScope == TScope::sSlot && vstGrid->currentRow() < 0)))
        return;
    QString question;
    TDateTime from = 0;
    TDateTime to = 0;
    switch (iScope) {
    case TScope::sSlot:
        question = Translate("Delete playlist for %1?")
                       .arg(FormatDateTime(QStringLiteral("dddd ddddd hh:00"), fSelectedSlot));
        from = fSelectedSlot;
        // The request covers one hour from the start of the slot, so 14:00 is sent with 15:00 as
        // its end.
        to = from + Hours(1);
        break;
    case TScope::sDay:
        question = Translate("Delete all playlists for %1?")
                       .arg(FormatDateTime(QStringLiteral("dddd ddddd"), fSelectedSlot));
        // Midnight of the selected day to midnight of the next, whichever hour has the focus.
        from = DayStartOf(fSelectedSlot);
        to = from + Hours(24);
        break;
    case TScope::sWeek:
        question = Translate("Delete all playlists for the current week?");
        from = WeekStartOf(fSelectedSlot);
        to = from + Hours(168);
        break;
    }
    // Nothing has been sent up to here, so declining the question leaves everything as it was.
    if (!ConfirmDlg(question, false))
        return;
    const IStringsPtr parameters = NewStrings();
    parameters->AddValue(QStringLiteral("subplaylist"), QString::number(fSubPlaylist));
    parameters->AddValue(QStringLiteral("from"), DateTimeToISO(false, from));
    parameters->AddValue(QStringLiteral("to"), DateTimeToISO(false, to));
    fDatabase->ProcessRequest(QStringLiteral("DELETE"), QStringLiteral("/playlists/"), nullptr, parameters,
                              nullptr);
    // Reads the week again so that the grid shows what the database now holds. This also resets
    // the error results of the cells that were not deleted.
    LoadWeek(fWeek);
}

// Outside the error view a double click accepts the dialog like OK. In the error view it keeps the
// dialog open and shows the findings, or runs the check for this one cell if there are none yet.
// The hour column is ignored.
void TDBSelectPlaylistForm::GridDoubleClick(int iRow, int iColumn) {
    if (iRow < 0 || iRow > 23 || iColumn < 1 || iColumn > 7)
        return;
    if (tsViewMode->currentIndex() != vmErrorCheck) {
        accept();
        return;
    }
    const TCell& cell = GetCell(iColumn, iRow);
    if (cell.ItemCount == 0)
        ShowInformation(Translate("The selected playlist is empty."));
    else if (cell.Errors)
        ShowErrors(iColumn, iRow);
    else
        CheckPlaylistErrors(iColumn, iColumn, iRow, iRow);
}

// Needs a cell that has been checked: Errors is used without a test for null, which
// GridDoubleClick makes before calling. The messages are shown one to a line.
void TDBSelectPlaylistForm::ShowErrors(int iDay, int iHour) {
    const IStringsPtr& errors = GetCell(iDay, iHour).Errors;
    if (errors->GetCount() == 0)
        ShowInformation(Translate("There are no errors in this playlist."));
    else
        MessageDlgEx(errors->Join(QStringLiteral("\n")), TMsgDlgType::mtWarning, Translate("Warning"), 0, 0,
                     {Translate("OK")});
}
