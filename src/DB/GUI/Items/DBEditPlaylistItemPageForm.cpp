/*
 * Edits what the database keeps about one playlist item: the folders it is in, the hours and dates
 * it may be scheduled at, and its advertising campaigns. DoLoadItem fetches folders and
 * restrictions at once, while the campaigns wait until the advertising tab is opened. Clicks and
 * edits change data in memory, set the changed flag of their part and repaint from that data;
 * DoSaveItem then sends the flagged parts, each as a whole. While code fills the controls,
 * fDontUpdate keeps their signals from counting as edits. Row i of vstCampaign belongs to
 * fCampaigns[i], and fCurrentCampaign points into that vector, so the three must change together.
 */
#include "DB/GUI/Items/DBEditPlaylistItemPageForm.h"

#include "DB/Access/DBTools.h"
#include "DB/GUI/ButtonedEdit.h"
#include "DB/GUI/DBItemEdits.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "GUI/Forms/MessageDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Shades the odd hours: just the hour column in the restriction grid, but the whole row in the
// campaign grid, where an hour can span several block rows.
const QColor cOddHourColor(0xE0, 0xE0, 0xE0);
const QColor cAllowedColor(0xC8, 0xF0, 0xC8);
const QColor cForbiddenColor(0xF4, 0xC8, 0xC8);
// Display only: the state itself is in fRestrictionHours and in the campaign's entries, and no
// code reads it back from the cells.
const QString cSetMark = QStringLiteral("\u2713");

// Asked for at the click, because the table's cellClicked signal carries row and column but no
// modifier keys.
bool ShiftHeld() {
    return QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

// The weekday columns 1 to 7 captioned with the first letter of the short day names.
QStringList WeekdayHeaders(const QString& iFirst) {
    // QLocale counts Monday as 1 and Sunday as 7, the same numbers as the grid columns and
    // QDate::dayOfWeek().
    QStringList result{iFirst};
    for (int day = 1; day <= 7; ++day)
        result << QLocale().dayName(day, QLocale::ShortFormat).left(1).toUpper();
    return result;
}

// Makes a grid whose column 0 holds the hour or block captions and columns 1 to 7 the weekdays.
// With editing and selection off, a click does nothing by itself; the click handlers change the
// data and repaint.
QTableWidget* NewGrid(QWidget* iOwner, int iRows, const QString& iFirstHeader) {
    auto* grid = new QTableWidget(iRows, 8, iOwner);
    grid->setHorizontalHeaderLabels(WeekdayHeaders(iFirstHeader));
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setDefaultSectionSize(18);
    return grid;
}

// Makes the cell at the first painting and reuses it later, so that repainting the whole grid
// after a click creates no new items. The grid owns the cell from setItem on.
void SetCell(QTableWidget& ioGrid, int iRow, int iColumn, const QString& iText, const QColor& iColor) {
    QTableWidgetItem* cell = ioGrid.item(iRow, iColumn);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignCenter);
        ioGrid.setItem(iRow, iColumn, cell);
    }
    cell->setText(iText);
    cell->setBackground(iColor);
}

// Date part of the date picker plus time part of the time picker.
TDateTime PickerValue(const QDateEdit& iDate, const QTimeEdit& iTime) {
    return EncodeDateTime(iDate.date(), iTime.time());
}

// A value of 0 or less means no limit: the box is cleared and the pickers go to iEmptyDay at
// midnight, the value the user starts from after ticking the box. The setters can fire change
// signals, so both callers hold fDontUpdate around the call.
void ShowPickerValue(TDateTime iValue, const QDate& iEmptyDay, QCheckBox& ioCheck, QDateEdit& ioDate,
                     QTimeEdit& ioTime) {
    ioCheck.setChecked(iValue > 0);
    if (iValue > 0) {
        const QDateTime value = DateTimeToQDateTime(iValue);
        ioDate.setDate(value.date());
        ioTime.setTime(value.time());
    } else {
        ioDate.setDate(iEmptyDay);
        ioTime.setTime(QTime(0, 0));
    }
}

} // namespace

// Counts the plays between two times without walking the whole period: it sums the entries per
// weekday and hour, multiplies the full weeks by the weekly sum and looks up just the hours left
// over, at most 167. An empty or reversed period, or no blocks, gives 0.
qint64 CountCampaignPlays(const TDBCampaign& iCampaign, int iBlockCount, TDateTime iStart, TDateTime iEnd) {
    if (iBlockCount <= 0 || !(iEnd > iStart))
        return 0;
    std::array<std::array<int, 24>, 7> perHour{};
    qint64 perWeek = 0;
    for (int day = 1; day <= 7; ++day)
        for (int hour = 0; hour < 24; ++hour) {
            for (int block = 1; block <= iBlockCount; ++block)
                if (iCampaign.HasEntry(day, hour, block))
                    ++perHour[day - 1][hour];
            perWeek += perHour[day - 1][hour];
        }
    // Hours from the first hour's start to the end, counted on the wall clock as the database
    // keeps its hours: UTC has no changeover, so that a night whose clocks change has its 24
    // hours too, none missed and none twice.
    const auto wallClock = [](TDateTime iValue) {
        QDate date;
        QTime time;
        DecodeDateTime(iValue, date, time);
        return QDateTime(date, time, Qt::UTC);
    };
    const QDateTime start = wallClock(TruncateToHour(iStart));
    const QDateTime end = wallClock(iEnd);
    const qint64 seconds = start.secsTo(end);
    // An hour that has begun counts in full at both ends, since the start was cut back to its
    // hour. From 10:30 to 12:15 there are 8100 seconds after 10:00, so 2 full hours and a rest
    // make 3: the hours 10, 11 and 12. An end at 12:00 sharp makes 2.
    const qint64 hours = seconds / 3600 + (seconds % 3600 > 0 ? 1 : 0);
    // Any 168 hours in a row meet each weekday hour exactly once, so a full week adds perWeek
    // wherever it starts. A period of 400 hours is 2 weeks and 64 single hours.
    const qint64 weeks = hours / 168;
    qint64 result = weeks * perWeek;
    // Whole weeks later the weekday and hour are those of the start again, so the loose hours can
    // be looked up from here.
    QDateTime slot = start.addSecs(weeks * 168 * 3600);
    for (qint64 i = weeks * 168; i < hours; ++i) {
        result += perHour[slot.date().dayOfWeek() - 1][slot.time().hour()];
        slot = slot.addSecs(3600);
    }
    return result;
}

// Builds both tabs first and connects most signals at the end. The widgets have Qt parents, which
// delete them, so the page frees none of them itself.
TDBEditPlaylistItemPageForm::TDBEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance) {
    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    layout->addWidget(pcPages);

    // General/Music.
    auto* general = new QWidget(pcPages);
    auto* generalLayout = new QHBoxLayout(general);
    auto* folderGroup = new QGroupBox(Translate("Folder Assignment"), general);
    vstFolders = new QTreeWidget(folderGroup);
    vstFolders->setObjectName(QStringLiteral("vstFolders"));
    vstFolders->setHeaderHidden(true);
    (new QVBoxLayout(folderGroup))->addWidget(vstFolders);
    generalLayout->addWidget(folderGroup, 1);
    auto* right = new QVBoxLayout;
    auto* settings = new QGroupBox(Translate("Settings"), general);
    auto* settingsLayout = new QGridLayout(settings);
    // Makes one row of tick box, date and time, and hands the widgets back through the pointer
    // references. All three report to RestrictionsEdited, because ticking the box must also enable
    // its pickers.
    const auto pickers = [&](int iRow, const char* iCaption, QCheckBox*& oCheck, QDateEdit*& oDate,
                             QTimeEdit*& oTime) {
        oCheck = new QCheckBox(Translate(iCaption), settings);
        oDate = new QDateEdit(settings);
        oDate->setCalendarPopup(true);
        oTime = new QTimeEdit(settings);
        oTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        settingsLayout->addWidget(oCheck, iRow, 0);
        settingsLayout->addWidget(oDate, iRow, 1);
        settingsLayout->addWidget(oTime, iRow, 2);
        connect(oCheck, &QCheckBox::toggled, this, [this] { RestrictionsEdited(); });
        connect(oDate, &QDateEdit::dateChanged, this, [this] { RestrictionsEdited(); });
        connect(oTime, &QTimeEdit::timeChanged, this, [this] { RestrictionsEdited(); });
    };
    pickers(0, "Don't schedule before", cbNotBefore, dtpNotBeforeDate, dtpNotBeforeTime);
    pickers(1, "Don't schedule after", cbNotAfter, dtpNotAfterDate, dtpNotAfterTime);
    right->addWidget(settings);
    auto* restrictions = new QGroupBox(Translate("Hour Restrictions"), general);
    vstRestrictions = NewGrid(restrictions, 24, QString());
    vstRestrictions->setObjectName(QStringLiteral("vstRestrictions"));
    (new QVBoxLayout(restrictions))->addWidget(vstRestrictions);
    right->addWidget(restrictions, 1);
    generalLayout->addLayout(right, 1);
    pcPages->addTab(general, Translate("General/Music"));

    // Advertising.
    auto* advertising = new QWidget(pcPages);
    auto* adLayout = new QHBoxLayout(advertising);
    auto* campaigns = new QVBoxLayout;
    auto* tools = new QHBoxLayout;
    btnAddCampaign = new QPushButton(Translate("Add"), advertising);
    btnCopyCampaign = new QPushButton(Translate("Copy"), advertising);
    btnDeleteCampaign = new QPushButton(Translate("Delete"), advertising);
    for (QPushButton* button : {btnAddCampaign, btnCopyCampaign, btnDeleteCampaign})
        tools->addWidget(button);
    campaigns->addLayout(tools);
    vstCampaign = new QListWidget(advertising);
    vstCampaign->setObjectName(QStringLiteral("vstCampaign"));
    vstCampaign->setSelectionMode(QAbstractItemView::ExtendedSelection);
    campaigns->addWidget(vstCampaign, 1);
    adLayout->addLayout(campaigns, 1);
    auto* entries = new QGroupBox(Translate("Hour/Block Selection"), advertising);
    auto* entriesLayout = new QVBoxLayout(entries);
    // Starts without rows: their number depends on the station's advertising configuration, which
    // ShowAdvertisingPage reads.
    vstCampaignEntries = NewGrid(entries, 0, QString());
    vstCampaignEntries->setObjectName(QStringLiteral("vstCampaignEntries"));
    lblAdStats = new QLabel(entries);
    lblNoBlocks = new QLabel(entries);
    lblNoBlocks->setWordWrap(true);
    lblNoBlocks->hide();
    entriesLayout->addWidget(lblNoBlocks);
    entriesLayout->addWidget(vstCampaignEntries, 1);
    entriesLayout->addWidget(lblAdStats);
    adLayout->addWidget(entries, 1);
    auto* campaignPages = new QTabWidget(advertising);
    auto* campaignGeneral = new QWidget(campaignPages);
    auto* form = new QFormLayout(campaignGeneral);
    edCampaignDescription = new QLineEdit(campaignGeneral);
    form->addRow(Translate("Description"), edCampaignDescription);
    // The campaign's counterpart of the pickers above, but showing no seconds. It connects
    // nothing; the campaign controls are all connected together further down.
    const auto period = [&](QCheckBox*& oCheck, QDateEdit*& oDate, QTimeEdit*& oTime) {
        auto* row = new QHBoxLayout;
        oCheck = new QCheckBox(campaignGeneral);
        oDate = new QDateEdit(campaignGeneral);
        oDate->setCalendarPopup(true);
        oTime = new QTimeEdit(campaignGeneral);
        oTime->setDisplayFormat(QStringLiteral("HH:mm"));
        row->addWidget(oCheck);
        row->addWidget(oDate, 1);
        row->addWidget(oTime);
        return row;
    };
    form->addRow(Translate("Period"), period(cbCampaignStart, dtpCampaignStartDate, dtpCampaignStartTime));
    form->addRow(QString(), period(cbCampaignEnd, dtpCampaignEndDate, dtpCampaignEndTime));
    cbCampaignPosition = new QComboBox(campaignGeneral);
    // The order must match the ordinals of TDBCampaignPosition, as the combo box index is cast to
    // that type and back.
    for (const char* caption : {"Anywhere", "Towards beginning", "Towards end"})
        cbCampaignPosition->addItem(Translate(caption));
    form->addRow(Translate("Placement"), cbCampaignPosition);
    udCampaignPriority = new QSpinBox(campaignGeneral);
    udCampaignPriority->setRange(0, 1000000);
    form->addRow(Translate("Priority:"), udCampaignPriority);
    edCampaignReminder = new TButtonedEdit(campaignGeneral);
    // Nothing is typed here: SelectItemIntoEdit fills it, and the chosen item itself is held in
    // fCampaignReminder, which CampaignControlChanged copies into the campaign.
    edCampaignReminder->setReadOnly(true);
    edCampaignReminder->setPlaceholderText(Translate("Select..."));
    form->addRow(Translate("Reminder:"), edCampaignReminder);
    cbCampaignEnabled = new QCheckBox(Translate("Campaign is enabled"), campaignGeneral);
    form->addRow(cbCampaignEnabled);
    campaignPages->addTab(campaignGeneral, Translate("General"));
    clbCampaignStations = new QListWidget(campaignPages);
    campaignPages->addTab(clbCampaignStations, Translate("Stations"));
    clbCampaignRegions = new QListWidget(campaignPages);
    campaignPages->addTab(clbCampaignRegions, Translate("Regions"));
    adLayout->addWidget(campaignPages, 1);
    pcPages->addTab(advertising, Translate("Advertising"));

    // itemChanged also comes for changes made by code, text and check states included, which is
    // why FolderChanged tests fDontUpdate first.
    connect(vstFolders, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* iNode) { FolderChanged(iNode); });
    connect(vstRestrictions, &QTableWidget::cellClicked, this,
            [this](int iRow, int iColumn) { RestrictionCellClick(iRow, iColumn, ShiftHeld()); });
    connect(vstRestrictions->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int iColumn) { RestrictionHeaderClick(iColumn); });
    connect(vstCampaignEntries, &QTableWidget::cellClicked, this,
            [this](int iRow, int iColumn) { CampaignEntryCellClick(iRow, iColumn, ShiftHeld()); });
    connect(vstCampaignEntries->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int iColumn) { CampaignEntryHeaderClick(iColumn); });
    // Index 1 is the advertising tab. Its campaigns are requested when it is opened, which spares
    // the request for items where nobody looks at them.
    connect(pcPages, &QTabWidget::currentChanged, this, [this](int iIndex) {
        if (iIndex == 1)
            ReportingErrors([this] { ShowAdvertisingPage(); });
    });
    connect(vstCampaign, &QListWidget::itemSelectionChanged, this, [this] { CampaignSelectionChanged(); });
    connect(btnAddCampaign, &QPushButton::clicked, this, [this] { AddCampaign(); });
    connect(btnCopyCampaign, &QPushButton::clicked, this, [this] { CopyCampaign(); });
    // The question is asked here and not in DeleteCampaigns, which deletes at once when called
    // directly.
    connect(btnDeleteCampaign, &QPushButton::clicked, this, [this] {
        if (ConfirmDlg(Translate("Delete selected campaigns?"), false))
            DeleteCampaigns();
    });
    // One handler serves all campaign controls, because it reads all of them back. A new control
    // needs its line in FillCampaignControls as well as in CampaignControlChanged, or an edit
    // would store a value that was never filled in.
    const auto changed = [this] { CampaignControlChanged(); };
    connect(edCampaignDescription, &QLineEdit::textChanged, this, changed);
    for (QCheckBox* box : {cbCampaignStart, cbCampaignEnd, cbCampaignEnabled})
        connect(box, &QCheckBox::toggled, this, changed);
    for (QDateEdit* date : {dtpCampaignStartDate, dtpCampaignEndDate})
        connect(date, &QDateEdit::dateChanged, this, changed);
    for (QTimeEdit* time : {dtpCampaignStartTime, dtpCampaignEndTime})
        connect(time, &QTimeEdit::timeChanged, this, changed);
    connect(cbCampaignPosition, &QComboBox::currentIndexChanged, this, changed);
    connect(udCampaignPriority, &QSpinBox::valueChanged, this, changed);
    connect(clbCampaignStations, &QListWidget::itemChanged, this, changed);
    connect(clbCampaignRegions, &QListWidget::itemChanged, this, changed);
    // The campaign is written only when SelectItemIntoEdit reports a choice. The test for the
    // enabled state keeps the reminder fixed for users who may not edit and while no single
    // campaign is selected.
    connect(edCampaignReminder, &TButtonedEdit::Clicked, this, [this] {
        if (edCampaignReminder->isEnabled() &&
            SelectItemIntoEdit(fInstance, fDatabase, *edCampaignReminder, fCampaignReminder, this))
            CampaignControlChanged();
    });
    connect(edCampaignReminder->RightButton(), &QAction::triggered, this, [this] {
        if (!edCampaignReminder->isEnabled())
            return;
        ClearItemEdit(fDatabase, *edCampaignReminder, fCampaignReminder);
        CampaignControlChanged();
    });
}

TDBEditPlaylistItemPageForm::~TDBEditPlaylistItemPageForm() = default;

// Offers the page only for items of a connected database whose options leave the scheduling tab
// on. The cast gives null for other kinds of database and for a null search result, so one test
// covers both.
bool TDBEditPlaylistItemPageForm::SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr&) {
    if (!iItem)
        return false;
    const auto connection = std::dynamic_pointer_cast<IDBConnection>(
        fInstance->GetDatabases()->FindByUniqueID(iItem->GetDatabase()));
    // The ID goes into the request paths: one that came from outside as anything but a plain
    // ID gets no page.
    return connection && connection->GetState() == TDatabaseState::dsConnected &&
           !connection->GetOptions().Contains(TDBOption::dboDisableSchedulingTab) &&
           IsPlainDBID(iItem->GetDatabaseID());
}

void TDBEditPlaylistItemPageForm::DoLoadItem() {
    TBaseEditPlaylistItemPageForm::DoLoadItem();
    // The database and the ID are checked again here. If either fails, fDatabase stays null, which
    // DoSaveItem and the restriction handlers take as nothing to edit.
    fDatabase = std::dynamic_pointer_cast<IDBConnection>(
        fInstance->GetDatabases()->FindByUniqueID(fItem->GetDatabase()));
    fDatabaseID = fItem->GetDatabaseID();
    if (!fDatabase || !IsPlainDBID(fDatabaseID)) {
        fDatabase.reset();
        return;
    }
    // Users below this level see the same data, but the controls are locked, the click handlers
    // return early and DoSaveItem sends nothing.
    fCanEdit = fDatabase->GetUserLevel() >= TDBUserLevel::ulManager;
    pcPages->tabBar()->setVisible(fDatabase->AdvertisingModuleAvailable());
    // Each item starts on the first tab. If the advertising tab stayed current, opening it would
    // bring no currentChanged and the new item's campaigns would not load; with the tab bar
    // hidden, the user could not leave it either.
    pcPages->blockSignals(true);
    pcPages->setCurrentIndex(0);
    pcPages->blockSignals(false);
    LoadFolders();
    LoadRestrictions();
}

// Rebuilds the folder tree and ticks the folders that hold the item. Without a usable answer the
// tree is still built, with nothing ticked.
void TDBEditPlaylistItemPageForm::LoadFolders() {
    const IPersistentStoragePtr answer = fDatabase->ProcessRequest(
        "GET", QStringLiteral("/items/%1/folders").arg(fDatabaseID), nullptr, nullptr, nullptr);
    QStringList held;
    if (answer && answer->GetType() == TPersistentType::ptArray) {
        const IPersistentArrayPtr ids = answer->AsArray();
        for (int i = 0; i < ids->GetCount(); ++i) {
            const IPersistentStoragePtr id = ids->GetItem(i);
            // An ID may arrive as a number or as text; both become text here, so that the search
            // in held below finds either.
            held << (id->GetType() == TPersistentType::ptNumber
                         ? QString::number(id->AsNumber()->GetIntValue())
                         : id->AsString()->GetValue());
        }
    }
    fFolders = fDatabase->GetFolders(false);
    // The folder tree has no use for the stations; ShowAdvertisingPage and the campaign controls
    // do, and they count on this call having come first.
    fStations = fDatabase->GetStations();
    fDontUpdate = true;
    vstFolders->clear();
    // The folders come as a flat list whose data is the depth, and parents holds the path to the
    // last node. For depths 0, 1, 1, 0 the third row first pops the second, so both hang under the
    // first; the last row empties the path and becomes a top node.
    std::vector<QTreeWidgetItem*> parents;
    for (int i = 0; i < fFolders->GetCount(); ++i) {
        const int depth = int(fFolders->GetData(i));
        while (int(parents.size()) > depth)
            parents.pop_back();
        QTreeWidgetItem* node =
            parents.empty() ? new QTreeWidgetItem(vstFolders) : new QTreeWidgetItem(parents.back());
        node->setText(0, fFolders->GetValueFromIndex(i));
        // The list's name part is the folder ID. It is kept as a number in the node, where
        // DoSaveItem picks it up again.
        node->setData(0, Qt::UserRole, fFolders->GetName(i).toLongLong());
        // A node without ItemIsEnabled still shows its box but takes no clicks, which gives
        // readers the same view as editors.
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
        if (fCanEdit)
            flags |= Qt::ItemIsEnabled;
        node->setFlags(flags);
        // Qt draws a check box only for an item that has a check state, so even an empty box needs
        // this call.
        node->setCheckState(0, Qt::Unchecked);
        parents.push_back(node);
    }
    for (QTreeWidgetItemIterator it(vstFolders); *it; ++it) {
        QTreeWidgetItem* node = *it;
        if (!held.contains(QString::number(node->data(0, Qt::UserRole).toLongLong())))
            continue;
        node->setCheckState(0, Qt::Checked);
        // A partial tick means that the item is not in this folder but in one below it. The
        // iterator reaches parents before their children, so an ancestor that holds the item is
        // already Checked and keeps its full tick. Expanding the path brings each ticked folder
        // into view.
        for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent()) {
            parent->setExpanded(true);
            if (parent->checkState(0) != Qt::Checked)
                parent->setCheckState(0, Qt::PartiallyChecked);
        }
    }
    fDontUpdate = false;
    fFoldersChanged = false;
}

// Keeps the ancestors' partial ticks in step with a click. The check states set here would send
// itemChanged again, and fDontUpdate stops that from running the method inside itself.
void TDBEditPlaylistItemPageForm::FolderChanged(QTreeWidgetItem* iNode) {
    if (fDontUpdate)
        return;
    fDontUpdate = true;
    fFoldersChanged = true;
    // Ticking a folder leaves its children alone, because each tick is an assignment of its own;
    // the ancestors just get their partial tick unless they are ticked themselves.
    if (iNode->checkState(0) == Qt::Checked) {
        for (QTreeWidgetItem* parent = iNode->parent(); parent; parent = parent->parent())
            if (parent->checkState(0) != Qt::Checked)
                parent->setCheckState(0, Qt::PartiallyChecked);
    } else {
        // Goes up from the cleared node and stops at an ancestor that is Checked or still has a
        // marked child, as nothing changes above it. With A over B over C and just C ticked,
        // clearing C clears B and A too; with another ticked child in B, B stays partial and A is
        // not touched. The clicked node itself turns partial when a child is marked.
        for (QTreeWidgetItem* node = iNode; node && (node == iNode || node->checkState(0) != Qt::Checked);
             node = node->parent()) {
            bool marked = false;
            for (int i = 0; i < node->childCount(); ++i)
                marked = marked || node->child(i)->checkState(0) != Qt::Unchecked;
            if (marked) {
                node->setCheckState(0, Qt::PartiallyChecked);
                break;
            }
            node->setCheckState(0, Qt::Unchecked);
        }
    }
    fDontUpdate = false;
}

// Loads the allowed hours and the two date limits. Without a usable answer the hours text stays
// empty and both limits stay 0.
void TDBEditPlaylistItemPageForm::LoadRestrictions() {
    const IPersistentStoragePtr answer = fDatabase->ProcessRequest(
        "GET", QStringLiteral("/items/%1/restrictions").arg(fDatabaseID), nullptr, nullptr, nullptr);
    QString hours;
    TDateTime notBefore = 0;
    TDateTime notAfter = 0;
    if (answer && answer->GetType() == TPersistentType::ptObject) {
        const IPersistentObjectPtr object = answer->AsObject();
        // A missing key reads as empty text, and 0 is passed as the fallback for the times because
        // ShowPickerValue shows it as no limit.
        hours = object->FindString("Hours", QString());
        notBefore = ISOToDateTime(object->FindString("NotBefore", QString()), 0);
        notAfter = ISOToDateTime(object->FindString("NotAfter", QString()), 0);
    }
    TextToWeekHourGrid(hours, true, fRestrictionHours);
    fDontUpdate = true;
    const QDate today = DateTimeToQDateTime(fInstance->FakeNow()).date();
    ShowPickerValue(notBefore, today, *cbNotBefore, *dtpNotBeforeDate, *dtpNotBeforeTime);
    ShowPickerValue(notAfter, today, *cbNotAfter, *dtpNotAfterDate, *dtpNotAfterTime);
    fDontUpdate = false;
    UpdateRestrictionCells();
    // Has to be called here, since RestrictionsEdited returned early while the pickers were being
    // filled.
    UpdateRestrictionEnabling();
    fRestrictionsChanged = false;
}

// Pickers are open only while their box is ticked, because DoSaveItem ignores their value
// otherwise.
void TDBEditPlaylistItemPageForm::UpdateRestrictionEnabling() {
    cbNotBefore->setEnabled(fCanEdit);
    cbNotAfter->setEnabled(fCanEdit);
    dtpNotBeforeDate->setEnabled(fCanEdit && cbNotBefore->isChecked());
    dtpNotBeforeTime->setEnabled(dtpNotBeforeDate->isEnabled());
    dtpNotAfterDate->setEnabled(fCanEdit && cbNotAfter->isChecked());
    dtpNotAfterTime->setEnabled(dtpNotAfterDate->isEnabled());
}

void TDBEditPlaylistItemPageForm::RestrictionsEdited() {
    if (fDontUpdate)
        return;
    fRestrictionsChanged = true;
    UpdateRestrictionEnabling();
}

// Paints the whole grid from fRestrictionHours. The row is the hour, while the day index is one
// less than the column: Monday is column 1 but index 0.
void TDBEditPlaylistItemPageForm::UpdateRestrictionCells() {
    for (int hour = 0; hour < 24; ++hour) {
        SetCell(*vstRestrictions, hour, 0, QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')),
                hour % 2 ? cOddHourColor : QColor(Qt::white));
        for (int day = 1; day <= 7; ++day) {
            const bool allowed = fRestrictionHours[day - 1][hour];
            SetCell(*vstRestrictions, hour, day, allowed ? cSetMark : QString(),
                    allowed ? cAllowedColor : cForbiddenColor);
        }
    }
}

// A weekday cell flips a single hour. The range test comes first because row and column go
// straight into the array as indexes.
void TDBEditPlaylistItemPageForm::RestrictionCellClick(int iHour, int iColumn, bool iShift) {
    if (!fCanEdit || !fDatabase || iHour < 0 || iHour >= 24 || iColumn < 0 || iColumn > 7)
        return;
    if (iColumn > 0) {
        fRestrictionHours[iColumn - 1][iHour] = !fRestrictionHours[iColumn - 1][iHour];
    } else if (iShift) {
        // With Shift the clicked hour becomes the only one allowed, on all seven days; the other
        // 23 are forbidden whatever they were.
        for (auto& day : fRestrictionHours)
            for (int hour = 0; hour < 24; ++hour)
                day[hour] = hour == iHour;
    } else {
        // Without Shift the hour is switched for the whole week: if all seven days allow it, it is
        // forbidden everywhere, otherwise allowed everywhere. A mixed row is therefore allowed by
        // the first click and forbidden by the second.
        bool all = true;
        for (const auto& day : fRestrictionHours)
            all = all && day[iHour];
        for (auto& day : fRestrictionHours)
            day[iHour] = !all;
    }
    fRestrictionsChanged = true;
    UpdateRestrictionCells();
}

void TDBEditPlaylistItemPageForm::RestrictionHeaderClick(int iColumn) {
    if (!fCanEdit || !fDatabase || iColumn < 0 || iColumn > 7)
        return;
    // Column 0 stands for the whole week, indexes 0 to 6; a weekday column stands for itself
    // alone, so column 3 gives index 2 for both ends.
    const int firstDay = iColumn == 0 ? 0 : iColumn - 1;
    const int lastDay = iColumn == 0 ? 6 : iColumn - 1;
    // One forbidden hour in the range is enough to make the click allow all of them; only a range
    // allowed throughout is forbidden.
    bool all = true;
    for (int day = firstDay; day <= lastDay; ++day)
        for (bool hour : fRestrictionHours[day])
            all = all && hour;
    for (int day = firstDay; day <= lastDay; ++day)
        fRestrictionHours[day].fill(!all);
    fRestrictionsChanged = true;
    UpdateRestrictionCells();
}

// ---- advertising -------------------------------------------------------------------------

bool TDBEditPlaylistItemPageForm::BlockIsInternal(int iBlock) const {
    // Blocks count from 1, and a Source of 0 or less marks an internal one. The answer is false
    // until the configuration is loaded, and for numbers outside its blocks.
    return fAdConfig && iBlock >= 1 && iBlock <= fAdBlockCount && fAdConfig->Block(iBlock).Source <= 0;
}

// Fills the advertising tab, once for each loaded item: the flag holds until DoReleaseItem clears
// it, so going back and forth between the tabs does not overwrite unsaved campaigns. It needs
// fStations, which LoadFolders sets.
void TDBEditPlaylistItemPageForm::ShowAdvertisingPage() {
    if (fAdvertisingPageWasShown || !fDatabase || !fDatabase->AdvertisingModuleAvailable())
        return;
    fAdvertisingPageWasShown = true;
    fDontUpdate = true;
    clbCampaignStations->clear();
    for (int i = 0; i < fStations->GetCount(); ++i) {
        auto* entry = new QListWidgetItem(fStations->GetValueFromIndex(i), clbCampaignStations);
        entry->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        entry->setCheckState(Qt::Unchecked);
    }
    clbCampaignRegions->clear();
    const IStringsPtr regions = fInstance->GetRegions();
    // Entry 0 of the regions gets no row, so list row i stands for region i + 1. The methods that
    // read or set a campaign's Regions shift by the same one.
    for (int i = 1; regions && i < regions->GetCount(); ++i) {
        auto* entry = new QListWidgetItem(regions->GetItem(i), clbCampaignRegions);
        entry->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        entry->setCheckState(Qt::Unchecked);
    }
    fAdConfig =
        std::make_unique<TDBAdvertisingConfig>(fDatabase->GetStationConfigValue("AdvertisingConfig", ""));
    fAdBlockCount = fAdConfig->GetBlockCount();
    // The grid has a row for each block of each hour, internal or not: 3 blocks an hour make 72
    // rows.
    fTotalAdBlocks = 24 * fAdBlockCount;
    vstCampaignEntries->setRowCount(fTotalAdBlocks);
    if (fAdBlockCount > 0)
        fAdBlockFormat = QStringLiteral("%.2d / %.%1d").arg(QString::number(fAdBlockCount).size());
    bool anyInternal = false;
    for (int row = 0; row < fTotalAdBlocks; ++row) {
        const bool internal = BlockIsInternal(RowBlock(row));
        anyInternal = anyInternal || internal;
        // Rows of other blocks are hidden, not left out, so the row count stays 24 times the block
        // count and a row number still tells hour and block.
        vstCampaignEntries->setRowHidden(row, !internal);
    }
    lblNoBlocks->setText(Translate(
        "There are currently no advertising blocks set up for use with the internal scheduler. Go to "
        "Administration -> Advertising Settings and adjust the block definition."));
    lblNoBlocks->setVisible(!anyInternal);
    fCampaigns.clear();
    // The campaign it points to has just been destroyed with the vector's contents, so the pointer
    // must go as well.
    fCurrentCampaign = nullptr;
    vstCampaign->clear();
    const IPersistentStoragePtr answer = fDatabase->ProcessRequest(
        "GET", QStringLiteral("/items/%1/campaigns").arg(fDatabaseID), nullptr, nullptr, nullptr);
    if (answer && answer->GetType() == TPersistentType::ptArray) {
        const IPersistentArrayPtr items = answer->AsArray();
        for (int i = 0; i < items->GetCount(); ++i) {
            const IPersistentStoragePtr item = items->GetItem(i);
            auto campaign = std::make_unique<TDBCampaign>();
            campaign->Load(item->AsObject());
            // Vector and list grow by one together, which makes index i right for both; the row
            // gets its text from UpdateCampaignRow once the campaign is in place.
            fCampaigns.push_back(std::move(campaign));
            vstCampaign->addItem(QString());
            UpdateCampaignRow(i);
        }
    }
    fDontUpdate = false;
    // The selection signals were held back during the filling, so the handler is called once by
    // hand to bring the controls in line with the new list.
    CampaignSelectionChanged();
    fCampaignsChanged = false;
}

// Gives the row text: the name above, the period below. A campaign without a description is named
// after its place, so index 2 shows as number 3, and the name changes when an earlier campaign is
// deleted.
QString TDBEditPlaylistItemPageForm::CampaignCaption(int iIndex) const {
    const TDBCampaign& campaign = *fCampaigns[std::size_t(iIndex)];
    QString first =
        campaign.Description.isEmpty() ? Translate("Campaign %1").arg(iIndex + 1) : campaign.Description;
    if (!campaign.Enabled)
        first += QLatin1Char(' ') + Translate("(disabled)");
    const QString format = QStringLiteral("ddddd t");
    QString second;
    // A limit of 0 or less is open. A campaign open at both ends counts as permanent, one open at
    // a single end shows a dash on that side, and a closed period takes two lines.
    if (campaign.NotBefore <= 0 && campaign.NotAfter <= 0)
        second = Translate("permanent");
    else if (campaign.NotAfter <= 0)
        second = FormatDateTime(format, campaign.NotBefore) + QStringLiteral(" -");
    else if (campaign.NotBefore <= 0)
        second = QStringLiteral("- ") + FormatDateTime(format, campaign.NotAfter);
    else
        second = FormatDateTime(format, campaign.NotBefore) + QStringLiteral(" -\n") +
                 FormatDateTime(format, campaign.NotAfter);
    return first + QLatin1Char('\n') + second;
}

void TDBEditPlaylistItemPageForm::UpdateCampaignRow(int iIndex) {
    if (QListWidgetItem* row = vstCampaign->item(iIndex))
        row->setText(CampaignCaption(iIndex));
}

// Makes a campaign current only when it is the one selected row; with none or several selected the
// pointer is null and the controls are emptied and locked. The row number is used directly as the
// index into fCampaigns.
void TDBEditPlaylistItemPageForm::CampaignSelectionChanged() {
    if (fDontUpdate)
        return;
    const QList<QListWidgetItem*> selected = vstCampaign->selectedItems();
    fCurrentCampaign =
        selected.size() == 1 ? fCampaigns[std::size_t(vstCampaign->row(selected[0]))].get() : nullptr;
    FillCampaignControls();
    UpdateCampaignEnabling();
    UpdateAdStats();
    UpdateCampaignEntries();
}

// Shows the current campaign in the controls. The guard matters here: without it the first setter
// would call CampaignControlChanged, which would write the controls not yet filled over the
// campaign.
void TDBEditPlaylistItemPageForm::FillCampaignControls() {
    fDontUpdate = true;
    // With no current campaign a default-made one lends its values, so the controls are emptied by
    // the same lines that fill them.
    const TDBCampaign empty;
    const TDBCampaign& campaign = fCurrentCampaign ? *fCurrentCampaign : empty;
    const QDate today = DateTimeToQDateTime(fInstance->FakeNow()).date();
    cbCampaignEnabled->setChecked(fCurrentCampaign && campaign.Enabled);
    edCampaignDescription->setText(campaign.Description);
    edCampaignDescription->setPlaceholderText(fCurrentCampaign
                                                  ? Translate("Campaign") + QLatin1Char(' ') +
                                                        QString::number(vstCampaign->currentRow() + 1)
                                                  : QString());
    ShowPickerValue(campaign.NotBefore, today, *cbCampaignStart, *dtpCampaignStartDate,
                    *dtpCampaignStartTime);
    // The empty end day is tomorrow while the empty start day is today, so ticking both boxes
    // gives a period of one day and not an empty one.
    ShowPickerValue(campaign.NotAfter, today.addDays(1), *cbCampaignEnd, *dtpCampaignEndDate,
                    *dtpCampaignEndTime);
    cbCampaignPosition->setCurrentIndex(fCurrentCampaign ? int(campaign.Position) : -1);
    udCampaignPriority->setValue(campaign.Priority);
    fCampaignReminder = campaign.Reminder;
    if (fDatabase && fCurrentCampaign)
        ShowItemInEdit(fDatabase, *edCampaignReminder, fCampaignReminder);
    else {
        edCampaignReminder->clear();
        edCampaignReminder->SetRightButtonVisible(false);
    }
    // Rows follow the order of fStations. The list shows the station's value, but the campaign
    // keeps its name part, so that is what is searched for.
    for (int i = 0; i < clbCampaignStations->count() && fStations; ++i)
        clbCampaignStations->item(i)->setCheckState(
            campaign.Stations->IndexOf(fStations->GetName(i)) >= 0 ? Qt::Checked : Qt::Unchecked);
    for (int i = 0; i < clbCampaignRegions->count(); ++i)
        clbCampaignRegions->item(i)->setCheckState(campaign.Regions.test(std::size_t(i) + 1) ? Qt::Checked
                                                                                             : Qt::Unchecked);
    fDontUpdate = false;
}

// Writes all controls into the current campaign, whichever of them has changed. It relies on them
// showing that campaign, so it does nothing while they are being filled or when none is current.
void TDBEditPlaylistItemPageForm::CampaignControlChanged() {
    if (fDontUpdate || !fCurrentCampaign)
        return;
    TDBCampaign& campaign = *fCurrentCampaign;
    campaign.Enabled = cbCampaignEnabled->isChecked();
    campaign.Description = edCampaignDescription->text();
    // An unticked box stores 0 for no limit, whatever date its pickers still show.
    campaign.NotBefore =
        cbCampaignStart->isChecked() ? PickerValue(*dtpCampaignStartDate, *dtpCampaignStartTime) : 0;
    campaign.NotAfter =
        cbCampaignEnd->isChecked() ? PickerValue(*dtpCampaignEndDate, *dtpCampaignEndTime) : 0;
    // The combo box has index -1 when nothing is chosen, which is no valid position; it becomes 0,
    // the first one.
    campaign.Position = TDBCampaignPosition(std::max(0, cbCampaignPosition->currentIndex()));
    campaign.Priority = udCampaignPriority->value();
    campaign.Reminder = fCampaignReminder;
    // Stations and regions are cleared and collected anew from the ticked rows, so that an
    // unticked one disappears.
    campaign.Stations->Clear();
    for (int i = 0; i < clbCampaignStations->count() && fStations; ++i)
        if (clbCampaignStations->item(i)->checkState() == Qt::Checked)
            campaign.Stations->Add(fStations->GetName(i));
    campaign.Regions.reset();
    for (int i = 0; i < clbCampaignRegions->count() && i + 1 < 256; ++i)
        if (clbCampaignRegions->item(i)->checkState() == Qt::Checked)
            campaign.Regions.set(std::size_t(i) + 1);
    // The caption shows description, enabled state and period, any of which may have changed. The
    // row is found by comparing pointers, as the campaign does not know its own index.
    for (std::size_t i = 0; i < fCampaigns.size(); ++i)
        if (fCampaigns[i].get() == fCurrentCampaign)
            UpdateCampaignRow(int(i));
    UpdateAdStats();
    CampaignsEdited();
}

void TDBEditPlaylistItemPageForm::CampaignsEdited() {
    fCampaignsChanged = true;
}

// The campaign controls need the right to edit and a current campaign. Copying takes exactly one
// selected row, deleting one or more, and adding none.
void TDBEditPlaylistItemPageForm::UpdateCampaignEnabling() {
    const bool current = fCanEdit && fCurrentCampaign;
    for (QWidget* control : std::initializer_list<QWidget*>{
             edCampaignDescription, cbCampaignStart, dtpCampaignStartDate, dtpCampaignStartTime,
             cbCampaignEnd, dtpCampaignEndDate, dtpCampaignEndTime, cbCampaignPosition, udCampaignPriority,
             edCampaignReminder, cbCampaignEnabled, clbCampaignStations, clbCampaignRegions,
             vstCampaignEntries})
        control->setEnabled(current);
    const int selected = int(vstCampaign->selectedItems().size());
    btnAddCampaign->setEnabled(fCanEdit);
    btnCopyCampaign->setEnabled(fCanEdit && selected == 1);
    btnDeleteCampaign->setEnabled(fCanEdit && selected >= 1);
}

// Paints the hidden rows too, so the cells exist for the whole grid. Without a current campaign
// the captions stay and the marks disappear.
void TDBEditPlaylistItemPageForm::UpdateCampaignEntries() {
    for (int row = 0; row < fTotalAdBlocks; ++row) {
        const int hour = RowHour(row);
        const int block = RowBlock(row);
        const QColor color = hour % 2 ? cOddHourColor : QColor(Qt::white);
        QString caption = fAdBlockFormat;
        caption.replace(QStringLiteral("%.2d"), QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
        const int digits = int(QString::number(fAdBlockCount).size());
        caption.replace(QStringLiteral("%.%1d").arg(digits),
                        QStringLiteral("%1").arg(block, digits, 10, QLatin1Char('0')));
        SetCell(*vstCampaignEntries, row, 0, caption, color);
        for (int day = 1; day <= 7; ++day)
            SetCell(*vstCampaignEntries, row, day,
                    fCurrentCampaign && fCurrentCampaign->HasEntry(day, hour, block) ? cSetMark : QString(),
                    color);
    }
}

void TDBEditPlaylistItemPageForm::UpdateAdStats() {
    if (!fCurrentCampaign) {
        lblAdStats->clear();
        return;
    }
    // Counts the entries of one week: a block set at the same hour on all seven days counts as 7.
    int selected = 0;
    for (int day = 1; day <= 7; ++day)
        for (int hour = 0; hour < 24; ++hour)
            for (int block = 1; block <= fAdBlockCount; ++block)
                selected += fCurrentCampaign->HasEntry(day, hour, block) ? 1 : 0;
    QString text = Translate("%1 blocks selected").arg(selected);
    // A total needs both limits, because a campaign open at one end has no period to count over.
    if (fCurrentCampaign->NotBefore > 0 && fCurrentCampaign->NotAfter > 0)
        text += QStringLiteral(", ") +
                Translate("%1 plays total")
                    .arg(CountCampaignPlays(*fCurrentCampaign, fAdBlockCount, fCurrentCampaign->NotBefore,
                                            fCurrentCampaign->NotAfter));
    lblAdStats->setText(text);
}

// Switches entries of the current campaign: a weekday cell one block on one day, the caption cell
// that block on all seven days. The data is changed first, and the statistics and grid are redrawn
// from it.
void TDBEditPlaylistItemPageForm::CampaignEntryCellClick(int iRow, int iColumn, bool iShift) {
    if (!fCanEdit || !fCurrentCampaign || iRow < 0 || iRow >= fTotalAdBlocks || iColumn < 0 || iColumn > 7)
        return;
    const int hour = RowHour(iRow);
    const int block = RowBlock(iRow);
    if (iColumn > 0) {
        fCurrentCampaign->SetEntry(iColumn, hour, block, !fCurrentCampaign->GetEntry(iColumn, hour, block));
    } else {
        bool all = true;
        for (int day = 1; day <= 7; ++day)
            all = all && fCurrentCampaign->GetEntry(day, hour, block);
        // With Shift the block is set in all 24 hours, but the new value depends on the clicked
        // hour alone. If block 2 is set on all days at 9, a click with Shift there clears block 2
        // in the whole week, even in hours where it was only partly set.
        for (int h = iShift ? 0 : hour; h <= (iShift ? 23 : hour); ++h)
            for (int day = 1; day <= 7; ++day)
                fCurrentCampaign->SetEntry(day, h, block, !all);
    }
    CampaignsEdited();
    UpdateAdStats();
    UpdateCampaignEntries();
}

void TDBEditPlaylistItemPageForm::CampaignEntryHeaderClick(int iColumn) {
    if (!fCanEdit || !fCurrentCampaign || iColumn < 0 || iColumn > 7)
        return;
    const int firstDay = iColumn == 0 ? 1 : iColumn;
    const int lastDay = iColumn == 0 ? 7 : iColumn;
    // Only internal blocks are judged and changed. The entries of the others are in hidden rows,
    // so a click on the header neither depends on them nor alters them unseen.
    bool all = true;
    for (int day = firstDay; day <= lastDay; ++day)
        for (int hour = 0; hour < 24; ++hour)
            for (int block = 1; block <= fAdBlockCount; ++block)
                if (BlockIsInternal(block))
                    all = all && fCurrentCampaign->GetEntry(day, hour, block);
    for (int day = firstDay; day <= lastDay; ++day)
        for (int hour = 0; hour < 24; ++hour)
            for (int block = 1; block <= fAdBlockCount; ++block)
                if (BlockIsInternal(block))
                    fCurrentCampaign->SetEntry(day, hour, block, !all);
    CampaignsEdited();
    UpdateAdStats();
    UpdateCampaignEntries();
}

// Adds a campaign that starts with the connection's own station and the listed regions. Only the
// vector grows here, so ShowAppendedCampaign has to follow to give it a row. The returned
// reference and fCurrentCampaign survive the growth, because the vector holds pointers and the
// campaigns stay where they are.
TDBCampaign& TDBEditPlaylistItemPageForm::AppendCampaign() {
    auto campaign = std::make_unique<TDBCampaign>();
    campaign->Stations->Add(fDatabase->GetStation());
    for (int i = 0; i < clbCampaignRegions->count() && i + 1 < 256; ++i)
        campaign->Regions.set(std::size_t(i) + 1);
    fCampaigns.push_back(std::move(campaign));
    return *fCampaigns.back();
}

void TDBEditPlaylistItemPageForm::ShowAppendedCampaign() {
    const int row = int(fCampaigns.size()) - 1;
    // Selection signals sent halfway would be handled before the list is ready; they are held
    // back, and the handler runs once at the end.
    fDontUpdate = true;
    vstCampaign->addItem(QString());
    UpdateCampaignRow(row);
    // Several rows may be selected in this list, and the new campaign becomes current only if its
    // row is the single selected one.
    vstCampaign->clearSelection();
    vstCampaign->setCurrentRow(row);
    fDontUpdate = false;
    CampaignsEdited();
    CampaignSelectionChanged();
}

void TDBEditPlaylistItemPageForm::AddCampaign() {
    // AppendCampaign asks the connection for its station, so a null fDatabase has to be caught
    // here.
    if (!fCanEdit || !fDatabase)
        return;
    AppendCampaign();
    ShowAppendedCampaign();
}

void TDBEditPlaylistItemPageForm::CopyCampaign() {
    if (!fCanEdit || !fCurrentCampaign)
        return;
    // The copy is made through Save and Load, the same way campaigns travel to and from the
    // database, so it shares no object with the original.
    const IPersistentObjectPtr copy = fCurrentCampaign->Save(false);
    TDBCampaign& campaign = AppendCampaign();
    campaign.Load(copy);
    // A campaign without a description keeps it empty, so the copy is shown by its own number.
    if (!campaign.Description.isEmpty())
        campaign.Description += QLatin1Char(' ') + Translate("(Copy)");
    ShowAppendedCampaign();
}

void TDBEditPlaylistItemPageForm::DeleteCampaigns() {
    if (!fCanEdit)
        return;
    fDontUpdate = true;
    // Runs from the last row up, so a removal does not move the rows still to be looked at. With
    // rows 1 and 3 selected, 3 goes first and 1 keeps its index in both list and vector.
    for (int row = vstCampaign->count() - 1; row >= 0; --row)
        if (vstCampaign->item(row)->isSelected()) {
            // takeItem hands the row over to the caller, so it must be deleted here.
            delete vstCampaign->takeItem(row);
            fCampaigns.erase(fCampaigns.begin() + row);
        }
    // Campaigns without a description are numbered by place, and those below a deleted one have
    // moved up.
    for (int row = 0; row < vstCampaign->count(); ++row)
        UpdateCampaignRow(row);
    fDontUpdate = false;
    CampaignsEdited();
    // fCurrentCampaign may still point to a deleted campaign at this point; this call sets it anew
    // before anything reads it.
    CampaignSelectionChanged();
}

// Sends up to three requests, one for each part edited, and each carries the complete new state of
// its part.
void TDBEditPlaylistItemPageForm::DoSaveItem() {
    TBaseEditPlaylistItemPageForm::DoSaveItem();
    if (!fCanEdit || !fDatabase)
        return;
    if (fFoldersChanged) {
        auto folders = std::make_shared<TPersistentArray>();
        // Partly ticked folders are left out: the item is not in them, just in a folder below.
        for (QTreeWidgetItemIterator it(vstFolders); *it; ++it)
            if ((*it)->checkState(0) == Qt::Checked)
                folders->AddString(QString::number((*it)->data(0, Qt::UserRole).toLongLong()));
        fDatabase->ProcessRequest("PUT", QStringLiteral("/items/%1/folders").arg(fDatabaseID), folders,
                                  nullptr, nullptr);
    }
    if (fRestrictionsChanged) {
        auto restrictions = std::make_shared<TPersistentObject>();
        // All 168 hours allowed means no restriction, which is sent as null and not as a grid
        // text.
        bool all = true;
        for (const auto& day : fRestrictionHours)
            for (bool hour : day)
                all = all && hour;
        if (all)
            restrictions->SetNull("Hours");
        else
            restrictions->SetString("Hours", WeekHourGridToText(fRestrictionHours));
        // An unticked limit is sent as an explicit null, not left out of the object.
        const auto limit = [&](const char* iName, const QCheckBox& iCheck, const QDateEdit& iDate,
                               const QTimeEdit& iTime) {
            if (iCheck.isChecked())
                restrictions->SetString(iName, DateTimeToISO(false, PickerValue(iDate, iTime)));
            else
                restrictions->SetNull(iName);
        };
        limit("NotBefore", *cbNotBefore, *dtpNotBeforeDate, *dtpNotBeforeTime);
        limit("NotAfter", *cbNotAfter, *dtpNotAfterDate, *dtpNotAfterTime);
        fDatabase->ProcessRequest("PUT", QStringLiteral("/items/%1/restrictions").arg(fDatabaseID),
                                  restrictions, nullptr, nullptr);
    }
    if (fCampaignsChanged) {
        auto campaigns = std::make_shared<TPersistentArray>();
        // The array holds all campaigns in row order, the unedited ones included.
        for (const auto& campaign : fCampaigns)
            campaigns->Add(campaign->Save(false));
        fDatabase->ProcessRequest("PUT", QStringLiteral("/items/%1/campaigns").arg(fDatabaseID), campaigns,
                                  nullptr, nullptr);
    }
}

// Lets go of the item. Without fDatabase nothing can be saved or requested any more, and clearing
// the shown flag lets the next item load its own campaigns.
void TDBEditPlaylistItemPageForm::DoReleaseItem() {
    TBaseEditPlaylistItemPageForm::DoReleaseItem();
    fDatabase.reset();
    fAdvertisingPageWasShown = false;
    fCurrentCampaign = nullptr;
    fCampaigns.clear();
    // Clearing the list can send a selection change, which must not refill the controls of a page
    // that has no item.
    fDontUpdate = true;
    vstCampaign->clear();
    fDontUpdate = false;
}
