/*
 * Edits the administration settings of a database on tabbed pages, with TDBAdminConfig holding
 * what was loaded. Storage changes are sent to the database as soon as their dialog is confirmed,
 * and the list is then read again, so Cancel does not take them back. Station changes are passed
 * to the configuration object one by one. Sub-playlists and artist groups are changed in its
 * memory while editing, and Apply() adds the values of the remaining fields before it saves.
 * Filling the tables raises the same signals as typing, so fFilling marks the time in which they
 * are to be ignored.
 */
#include "DB/GUI/DBAdminConfigForm.h"

#include "DB/GUI/AdminStoragesEditForm.h"
#include "DB/GUI/DBAdminArtistGroupEditForm.h"

#include "DB/GUI/DBItemEdits.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Settings/Miscellaneous/EditStandardAttributesForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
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
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Pages are numbered from 0 in the order of these calls, and Apply() opens the sub-playlists by
// their number, so a page inserted before them shifts it.
QWidget* Page(QTabWidget* iPages, const QString& iCaption) {
    auto* page = new QWidget(iPages);
    iPages->addTab(page, iCaption);
    return page;
}

// Gives hours, minutes and seconds with at least two digits: 3725 becomes "01:02:05". Hours are
// not wrapped into days, so 360000 becomes "100:00:00".
QString DurationText(int iSeconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(iSeconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(iSeconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(iSeconds % 60, 2, 10, QLatin1Char('0'));
}

// Seconds, minutes and seconds, or hours, minutes and seconds, with an optional fraction;
// anything else is 0.
int DurationFromText(const QString& iText) {
    // Each part is added after multiplying the sum so far by 60: "1:02:05" gives (1 * 60 + 2) * 60
    // + 5 = 3725. A part may exceed 59, so "90:00" is 5400 seconds.
    const QStringList parts = iText.trimmed().split(QLatin1Char(':'));
    if (parts.size() > 3)
        return 0;
    double seconds = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const double value = part.toDouble(&ok);
        // An empty part is not a number either, so an empty text and "1::5" both give 0.
        if (!ok || value < 0)
            return 0;
        seconds = seconds * 60 + value;
    }
    // Fractions are rounded after adding up, halves upwards: "1:30.5" gives 91.
    return int(std::lround(seconds));
}

} // namespace

// The configuration object is made from fDatabase, since iDatabase has already been moved into the
// base class by then.
TDBAdminConfigForm::TDBAdminConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                       IDBConnectionPtr iDatabase)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), pcPages(new QTabWidget(this)),
      tvStorages(new QTreeWidget(this)), btnAddStorage(new QPushButton(Translate("Add..."), this)),
      btnRemoveStorage(new QPushButton(Translate("Remove"), this)),
      btnEditStorage(new QPushButton(Translate("Edit..."), this)), tvStations(new QTableWidget(0, 2, this)),
      btnAddStation(new QPushButton(Translate("Add..."), this)),
      btnRemoveStation(new QPushButton(Translate("Remove"), this)),
      btnRenameStation(new QPushButton(Translate("Rename..."), this)),
      tvSubPlaylists(new QTableWidget(0, 4, this)), lbArtistGroups(new QListWidget(this)),
      btnAddGroup(new QPushButton(Translate("Add Group"), this)),
      btnEditGroup(new QPushButton(Translate("Edit Group"), this)),
      btnDeleteGroup(new QPushButton(Translate("Delete Group"), this)),
      cbArchivedFilenamesAttribute(new QComboBox(this)),
      cbAutoCreateErrorItem(
          new QCheckBox(Translate("Create error item in Library for unknown External IDs"), this)),
      cbeAutoCreateErrorItemFolder(new QComboBox(this)),
      fConfig(std::make_unique<TDBAdminConfig>(iInstance, fDatabase)) {
    setWindowTitle(Translate("Database Configuration"));
    // Has to come before the widgets are filled, as the settings, stations, sub-playlists and
    // attribute lists below are read from fConfig.
    fConfig->Load();
    const bool writable = fConfig->IsWritable();

    // Storages.
    auto* storages = new QVBoxLayout(Page(pcPages, Translate("Storages")));
    tvStorages->setObjectName(QStringLiteral("tvStorages"));
    tvStorages->setRootIsDecorated(false);
    tvStorages->setHeaderLabels(
        {Translate("ID"), Translate("Name"), Translate("Default Location"), Translate("Items")});
    tvStorages->setColumnWidth(0, 50);
    tvStorages->setColumnWidth(1, 160);
    tvStorages->setColumnWidth(2, 300);
    storages->addWidget(tvStorages, 1);
    auto* storageButtons = new QHBoxLayout;
    storageButtons->addWidget(btnAddStorage);
    storageButtons->addWidget(btnRemoveStorage);
    storageButtons->addWidget(btnEditStorage);
    storageButtons->addStretch(1);
    storages->addLayout(storageButtons);
    connect(btnAddStorage, &QPushButton::clicked, this, [this] {
        // Starts from an empty object for the dialog to fill in; the empty ID tells EditStorage()
        // that there are no locations of this computer to show yet.
        auto storage = std::make_shared<TPersistentObject>();
        if (!EditStorage(storage, QString()))
            return;
        ReportingErrors([&] {
            fDatabase->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/storages/"), storage, nullptr,
                                      nullptr);
            // Stands after the request in the same block, so a request that throws does not mark
            // the storages as changed.
            fConfig->SetStoragesChanged();
        });
        ReloadStorages();
    });
    connect(btnEditStorage, &QPushButton::clicked, this, [this] { EditFocusedStorage(); });
    connect(tvStorages, &QTreeWidget::itemDoubleClicked, this, [this] { EditFocusedStorage(); });
    connect(btnRemoveStorage, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem* row = tvStorages->currentItem()) {
            ReportingErrors([&] {
                // The ID in the request is the text of the first column, which ReloadStorages()
                // takes from "_id".
                fDatabase->ProcessRequest(QStringLiteral("DELETE"),
                                          QStringLiteral("/storages/%1").arg(row->text(0)), nullptr, nullptr,
                                          nullptr);
                fConfig->SetStoragesChanged();
            });
            ReloadStorages();
        }
    });

    // Stations.
    auto* stations = new QVBoxLayout(Page(pcPages, Translate("Stations")));
    tvStations->setObjectName(QStringLiteral("tvStations"));
    tvStations->setHorizontalHeaderLabels({Translate("ID"), Translate("Name")});
    tvStations->horizontalHeader()->setStretchLastSection(true);
    tvStations->verticalHeader()->hide();
    tvStations->setSelectionBehavior(QAbstractItemView::SelectRows);
    // These triggers govern editing started by the user's clicks and keys. An explicit editItem()
    // opens the cell regardless of them, so the buttons that call it have to be disabled
    // separately for a read-only configuration.
    tvStations->setEditTriggers(writable
                                    ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                          QAbstractItemView::EditKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    stations->addWidget(tvStations, 1);
    auto* stationButtons = new QHBoxLayout;
    stationButtons->addWidget(btnAddStation);
    stationButtons->addWidget(btnRemoveStation);
    stationButtons->addWidget(btnRenameStation);
    stationButtons->addStretch(1);
    stations->addLayout(stationButtons);
    // cellChanged is also raised by setItem(); StationEdited() tells the two cases apart by
    // fFilling.
    connect(tvStations, &QTableWidget::cellChanged, this, &TDBAdminConfigForm::StationEdited);
    connect(tvStations, &QTableWidget::currentCellChanged, this, [this] { UpdateStationButtons(); });
    connect(btnAddStation, &QPushButton::clicked, this, [this] {
        ReportingErrors([this] {
            const int row = fConfig->AddStation();
            // The new row needs its table items before its name cell can be made current and
            // opened for typing. The name then arrives through StationEdited() like that of any
            // other station.
            FillStations();
            tvStations->setCurrentCell(row, 1);
            tvStations->editItem(tvStations->item(row, 1));
        });
    });
    connect(btnRenameStation, &QPushButton::clicked, this, [this] {
        // Opens the name cell only; the renaming itself happens in StationEdited() once the text
        // is committed.
        if (const int row = tvStations->currentRow(); row >= 0)
            tvStations->editItem(tvStations->item(row, 1));
    });
    connect(btnRemoveStation, &QPushButton::clicked, this, [this] {
        const int row = tvStations->currentRow();
        if (row < 0 || !fConfig->CanRemoveStation())
            return;
        // Taken before the removal, because afterwards this index belongs to another station or to
        // none, and the closing message still needs the name.
        const QString name = fConfig->GetStations()->GetValueFromIndex(row);
        // The second question is asked only after a yes to the first, and a no to either leaves
        // the station in place.
        if (!ConfirmDlg(Translate("Do you really want to remove the station \"%1\"? This cannot be undone.")
                            .arg(name),
                        false) ||
            !ConfirmDlg(
                Translate("All data related to the station \"%1\" will be removed, including playlists, "
                          "playlist history and hour template assignments. Do you really want to continue?")
                    .arg(name),
                false))
            return;
        ReportingErrors([&] {
            fConfig->RemoveStation(row);
            FillStations();
            MessageDlgEx(
                Translate("The station \"%1\" was removed successfully. You should restart the software "
                          "immediately for the changes to take effect.")
                    .arg(name),
                TMsgDlgType::mtInformation, QString(), 0, 0, {Translate("OK")});
        });
    });

    // Sub-playlists.
    auto* subPlaylists = new QVBoxLayout(Page(pcPages, Translate("Sub-Playlists")));
    tvSubPlaylists->setObjectName(QStringLiteral("tvSubPlaylists"));
    tvSubPlaylists->setHorizontalHeaderLabels(
        {Translate("ID"), Translate("Name"), Translate("Group"), Translate("Target Duration")});
    tvSubPlaylists->verticalHeader()->hide();
    tvSubPlaylists->horizontalHeader()->setStretchLastSection(true);
    tvSubPlaylists->setColumnWidth(0, 50);
    tvSubPlaylists->setColumnWidth(1, 220);
    tvSubPlaylists->setColumnWidth(2, 160);
    // Without this a read-only table would still open its cells on a double click, as that is
    // among the view's default triggers.
    if (!writable)
        tvSubPlaylists->setEditTriggers(QAbstractItemView::NoEditTriggers);
    subPlaylists->addWidget(tvSubPlaylists);
    connect(tvSubPlaylists, &QTableWidget::cellChanged, this, &TDBAdminConfigForm::SubPlaylistEdited);

    // Mini scheduler.
    auto* scheduler = new QVBoxLayout(Page(pcPages, Translate("Mini Scheduler")));
    auto* settings = new QGroupBox(Translate("Settings"), this);
    auto* grid = new QFormLayout(settings);
    const TDBAdminSettings& s = fConfig->Settings();
    // Separation and penalty alternate, so even positions hold hours and odd ones penalties.
    // Apply() writes the boxes back in this same order; the two lists have to be changed together.
    const int values[6] = {s.TrackSeparation,         s.TrackSeparationPenalty, s.ArtistSeparation,
                           s.ArtistSeparationPenalty, s.TitleSeparation,        s.TitleSeparationPenalty};
    const char* captions[3] = {"Track separation:", "Artist separation:", "Title separation:"};
    for (int i = 0; i < 6; ++i) {
        seSeparation[std::size_t(i)] = new QSpinBox(settings);
        // The range has to be set before the value: a new spin box ends at 99 and would cut a
        // stored 120 down to that. Stored values outside the range are clamped as well, so 200
        // hours appear as 168, and Apply() stores what the box shows.
        seSeparation[std::size_t(i)]->setRange(0, i % 2 == 0 ? 168 : 1000);
        seSeparation[std::size_t(i)]->setValue(values[i]);
    }
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        // Row i takes the boxes 2i and 2i + 1: the artist row, i = 1, takes box 2 for the hours
        // and box 3 for the penalty.
        row->addWidget(seSeparation[2 * std::size_t(i)]);
        row->addWidget(new QLabel(Translate("hours"), settings));
        row->addSpacing(16);
        row->addWidget(new QLabel(Translate("Penalty:"), settings));
        row->addWidget(seSeparation[2 * std::size_t(i) + 1]);
        row->addStretch(1);
        grid->addRow(Translate(captions[i]), row);
    }
    // Disabling the group box disables the six spin boxes inside it too.
    settings->setEnabled(writable);
    scheduler->addWidget(settings);
    auto* groups = new QGroupBox(Translate("Artist Groups"), this);
    auto* groupsLayout = new QVBoxLayout(groups);
    lbArtistGroups->setWordWrap(true);
    groupsLayout->addWidget(lbArtistGroups, 1);
    auto* groupButtons = new QHBoxLayout;
    for (QPushButton* button : {btnAddGroup, btnEditGroup, btnDeleteGroup}) {
        groupButtons->addWidget(button);
        button->setEnabled(writable);
    }
    groupButtons->addStretch(1);
    groupsLayout->addLayout(groupButtons);
    scheduler->addWidget(groups, 1);
    connect(btnAddGroup, &QPushButton::clicked, this, [this] {
        auto group = std::make_shared<TPersistentArray>();
        if (EditArtistGroup(group)) {
            // The group joins the settings only after OK, so a cancelled dialog leaves no empty
            // group behind.
            fConfig->Settings().ArtistGroups->Add(group);
            FillArtistGroups();
        }
    });
    const auto editGroup = [this] {
        // Serves both the button and a double click in the list. A disabled button does not stop
        // the double click, so its state is checked here as well, which keeps a read-only
        // configuration unchanged.
        const int row = lbArtistGroups->currentRow();
        if (row < 0 || !btnEditGroup->isEnabled())
            return;
        // The group is edited in place inside the settings, so only the text in the list has to be
        // made again.
        if (EditArtistGroup(fConfig->Settings().ArtistGroups->GetItem(row)->AsArray()))
            FillArtistGroups();
    };
    connect(btnEditGroup, &QPushButton::clicked, this, editGroup);
    connect(lbArtistGroups, &QListWidget::itemDoubleClicked, this, editGroup);
    connect(btnDeleteGroup, &QPushButton::clicked, this, [this] {
        const int row = lbArtistGroups->currentRow();
        if (row < 0 || !ConfirmDlg(Translate("Delete selected artist group?"), false))
            return;
        const IPersistentArrayPtr old = fConfig->Settings().ArtistGroups;
        // Collects the other groups in a new array and puts that into the settings: with three
        // groups and row 1 selected, groups 0 and 2 are kept in their order.
        auto kept = std::make_shared<TPersistentArray>();
        for (int i = 0; i < old->GetCount(); ++i)
            if (i != row)
                kept->Add(old->GetItem(i));
        fConfig->Settings().ArtistGroups = kept;
        FillArtistGroups();
    });

    // Attributes.
    const auto attributePage = [&](const QString& iCaption, const IStandardAttributeListPtr& iList) {
        // Embeds the attribute editor as a page of its own and hands it the list that fConfig
        // returns; Apply() fetches nothing from these editors.
        auto* layout = new QVBoxLayout(Page(pcPages, iCaption));
        auto* form = CreateInstanceForm<TEditStandardAttributesForm>(this, iInstance, true);
        // Turns the form from a window of its own into a plain child of the page. Changing the
        // flags hides a widget, hence the show() at the end.
        form->setWindowFlags(Qt::Widget);
        form->SetList(iList);
        form->SetReadOnly(!writable);
        layout->addWidget(form, 1);
        form->show();
        // The layout is returned for the standard attributes page, which adds another field below
        // the editor; the playlist attributes page ignores it.
        return std::pair{form, layout};
    };
    QVBoxLayout* standardLayout = nullptr;
    std::tie(fStandardAttributesForm, standardLayout) =
        attributePage(Translate("Standard Attributes"), fConfig->StandardAttributes());
    auto* archived = new QFormLayout;
    cbArchivedFilenamesAttribute->setEditable(true);
    cbArchivedFilenamesAttribute->setEnabled(writable);
    cbArchivedFilenamesAttribute->setEditText(s.ArchivedFilenamesAttribute);
    archived->addRow(Translate("Attribute to store archived filenames in"), cbArchivedFilenamesAttribute);
    standardLayout->addLayout(archived);
    std::tie(fPlaylistAttributesForm, std::ignore) =
        attributePage(Translate("Playlist Attributes"), fConfig->PlaylistAttributes());
    fPlaylistAttributesForm->GetAutoSetupAction()->setVisible(false);

    // Settings.
    auto* settingsPage = new QVBoxLayout(Page(pcPages, Translate("Settings")));
    auto* import = new QGroupBox(Translate("Playlist Import"), this);
    auto* importLayout = new QFormLayout(import);
    importLayout->addRow(cbAutoCreateErrorItem);
    importLayout->addRow(Translate("Store in folder:"), cbeAutoCreateErrorItemFolder);
    cbAutoCreateErrorItem->setChecked(s.AutoCreateErrorItem);
    // The choice is read back from the data of the selected entry, not from its text, so the
    // entries have to carry the folder's value as their data.
    FillFolderComboBox(fDatabase->GetFolders(true), *cbeAutoCreateErrorItemFolder,
                       s.AutoCreateErrorItemFolder);
    cbAutoCreateErrorItem->setEnabled(writable);
    cbeAutoCreateErrorItemFolder->setEnabled(writable);
    settingsPage->addWidget(import);
    settingsPage->addStretch(1);

    // The edit button for storages is left enabled, as EditFocusedStorage() sends nothing for a
    // read-only configuration. UpdateStationButtons() takes care of removing and renaming
    // stations.
    btnAddStorage->setEnabled(writable);
    btnRemoveStorage->setEnabled(writable);
    btnAddStation->setEnabled(writable);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // When saving fails the dialog stays open with everything entered, so the user can correct
        // it and press OK again.
        if (Apply())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPages, 1);
    layout->addWidget(buttons);

    // The lists are filled last, with their signals already connected; FillStations() also brings
    // the station buttons into their first state.
    ReloadStorages();
    FillStations();
    FillSubPlaylists();
    FillArtistGroups();
    resize(760, 560);
}

// Defined here because fConfig is a unique_ptr, which needs the complete type TDBAdminConfig to
// destroy it.
TDBAdminConfigForm::~TDBAdminConfigForm() = default;

// Reads the storages anew and shows one row for every object in the answer.
void TDBAdminConfigForm::ReloadStorages() {
    tvStorages->clear();
    // The rows and the kept answer are dropped together before the request, so a failure leaves an
    // empty list and not rows that StorageObject() would look up in old data.
    fStorages.reset();
    ReportingErrors([this] {
        const IPersistentStoragePtr answer = fDatabase->ProcessRequest(
            QStringLiteral("GET"), QStringLiteral("/storages/"), nullptr, nullptr, nullptr);
        if (!answer || answer->GetType() != TPersistentType::ptArray)
            return;
        const IPersistentArrayPtr storages = answer->AsArray();
        // Kept for StorageObject(), which finds the full object behind a row by its ID; the row
        // itself carries four texts only.
        fStorages = storages;
        for (int i = 0; i < storages->GetCount(); ++i) {
            const IPersistentStoragePtr element = storages->GetItem(i);
            if (!element || element->GetType() != TPersistentType::ptObject)
                continue;
            const IPersistentObjectPtr storage = element->AsObject();
            auto* row = new QTreeWidgetItem(tvStorages);
            row->setText(0, storage->FindString(QStringLiteral("_id"), QString()));
            row->setText(1, storage->FindString(QStringLiteral("Name"), QString()));
            row->setText(2, storage->FindString(QStringLiteral("DefaultLocation"), QString()));
            row->setText(3, QString::number(storage->FindInteger(QStringLiteral("ItemCount"), 0)));
            row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        }
    });
}

// Makes the table from the station list, in which the name part of an entry is the ID and the
// value part the station's name. Row and list index are equal, and the handlers pass the row on as
// the index.
void TDBAdminConfigForm::FillStations() {
    fFilling = true;
    const IStringsPtr stations = fConfig->GetStations();
    tvStations->setRowCount(stations->GetCount());
    for (int i = 0; i < stations->GetCount(); ++i) {
        auto* id = new QTableWidgetItem(stations->GetName(i));
        // Leaving out the editable flag keeps the ID fixed while the name beside it can be typed
        // over.
        id->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tvStations->setItem(i, 0, id);
        tvStations->setItem(i, 1, new QTableWidgetItem(stations->GetValueFromIndex(i)));
    }
    fFilling = false;
    UpdateStationButtons();
}

// Has to run whenever the focused row or the number of stations may have changed, as removal also
// depends on CanRemoveStation().
void TDBAdminConfigForm::UpdateStationButtons() {
    const bool focused = tvStations->currentRow() >= 0;
    btnRemoveStation->setEnabled(focused && fConfig->CanRemoveStation());
    btnRenameStation->setEnabled(focused && fConfig->IsWritable());
}

void TDBAdminConfigForm::StationEdited(int iRow, int iColumn) {
    // Skips the changes made by FillStations() and those outside the name column.
    if (fFilling || iColumn != 1)
        return;
    const QString name = tvStations->item(iRow, 1)->text();
    try {
        fConfig->RenameStation(iRow, name);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        // The cell already shows the refused name at this point; filling the table again brings
        // back the one in the configuration.
        FillStations();
    }
}

void TDBAdminConfigForm::FillSubPlaylists() {
    fFilling = true;
    tvSubPlaylists->setRowCount(cDBSubPlaylistCount);
    // The ID of a sub-playlist is its index in the array and also its row, so unused ones are
    // shown too, as rows without a name.
    for (int id = 0; id < cDBSubPlaylistCount; ++id) {
        const TDBSubPlaylist& subPlaylist = fConfig->SubPlaylists()[std::size_t(id)];
        auto* number = new QTableWidgetItem(QString::number(id));
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tvSubPlaylists->setItem(id, 0, number);
        tvSubPlaylists->setItem(id, 1, new QTableWidgetItem(subPlaylist.Name));
        tvSubPlaylists->setItem(id, 2, new QTableWidgetItem(subPlaylist.Group));
        // A sub-playlist without a name shows no duration, rather than "00:00:00".
        tvSubPlaylists->setItem(id, 3,
                                new QTableWidgetItem(subPlaylist.Name.isEmpty()
                                                         ? QString()
                                                         : DurationText(subPlaylist.TargetDuration)));
    }
    fFilling = false;
}

// Takes over a typed name, group or duration if it differs from the stored one. Closing a cell
// without a change ends in the last branch, so the sub-playlists are not marked as changed.
void TDBAdminConfigForm::SubPlaylistEdited(int iRow, int iColumn) {
    if (fFilling)
        return;
    TDBSubPlaylist& subPlaylist = fConfig->SubPlaylists()[std::size_t(iRow)];
    const QString text = tvSubPlaylists->item(iRow, iColumn)->text();
    if (iColumn == 1 && text != subPlaylist.Name)
        subPlaylist.Name = text;
    else if (iColumn == 2 && text != subPlaylist.Group)
        subPlaylist.Group = text;
    else if (iColumn == 3 && DurationFromText(text) != subPlaylist.TargetDuration)
        subPlaylist.TargetDuration = DurationFromText(text);
    else
        return;
    fConfig->SetSubPlaylistsChanged();
    // Brings the cells into their standard form: a typed "90" is stored as 90 seconds and then
    // shown as "00:01:30". A name that was just entered or cleared also makes the duration appear
    // or disappear.
    FillSubPlaylists();
}

void TDBAdminConfigForm::FillArtistGroups() {
    lbArtistGroups->clear();
    const IPersistentArrayPtr groups = fConfig->Settings().ArtistGroups;
    for (int i = 0; i < groups->GetCount(); ++i) {
        QStringList names;
        if (const IPersistentStoragePtr group = groups->GetItem(i);
            group && group->GetType() == TPersistentType::ptArray)
            for (int j = 0; j < group->AsArray()->GetCount(); ++j)
                if (const IPersistentStoragePtr name = group->AsArray()->GetItem(j);
                    name && name->GetType() == TPersistentType::ptString)
                    names << name->AsString()->GetValue();
        // An element that is not an array still gets a row, with an empty text. Editing and
        // deleting use the row as the index into the groups, so none may be skipped.
        lbArtistGroups->addItem(names.join(QStringLiteral(", ")));
    }
}

// True after OK, with the new names already in iGroup; after Cancel iGroup is unchanged. The form
// is deleted on return although it also has this dialog as its owner.
bool TDBAdminConfigForm::EditArtistGroup(const IPersistentArrayPtr& iGroup) {
    const std::unique_ptr<TDBAdminArtistGroupEditForm> form(
        CreateInstanceForm<TDBAdminArtistGroupEditForm>(this, fInstance, iGroup));
    return form->exec() == QDialog::Accepted;
}

bool TDBAdminConfigForm::EditStorage(const IPersistentObjectPtr& iStorage, const QString& iStorageID) {
    const std::unique_ptr<TAdminStoragesEditForm> form(
        CreateInstanceForm<TAdminStoragesEditForm>(this, fInstance, fDatabase, iStorage));
    // Redirection and backup location are looked up by the storage's ID in lists of the
    // connection, separate from the storage object. A new storage has no ID yet, so there is
    // nothing to look up.
    if (!iStorageID.isEmpty()) {
        form->SetOverrideLocation(fDatabase->GetOverrideLocations()->GetValue(iStorageID));
        form->SetBackupLocation(fDatabase->GetBackupLocations()->GetValue(iStorageID));
    }
    return form->exec() == QDialog::Accepted;
}

void TDBAdminConfigForm::EditFocusedStorage() {
    const QTreeWidgetItem* row = tvStorages->currentItem();
    if (!row)
        return;
    const QString id = row->text(0);
    const IPersistentObjectPtr storage = StorageObject(id);
    // The order of the checks matters: the dialog opens for a read-only configuration too, so the
    // storage can be viewed, but its OK then sends no request.
    if (!storage || !EditStorage(storage, id) || !fConfig->IsWritable())
        return;
    ReportingErrors([&] {
        fDatabase->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/storages/%1").arg(id), storage,
                                  nullptr, nullptr);
        fConfig->SetStoragesChanged();
    });
    ReloadStorages();
}

// Searches the last answer of ReloadStorages() for the ID. The result is null when that request
// failed, gave no array or holds no such storage.
IPersistentObjectPtr TDBAdminConfigForm::StorageObject(const QString& iStorageID) const {
    if (!fStorages)
        return nullptr;
    for (int i = 0; i < fStorages->GetCount(); ++i) {
        const IPersistentStoragePtr element = fStorages->GetItem(i);
        if (element && element->GetType() == TPersistentType::ptObject &&
            element->AsObject()->FindString(QStringLiteral("_id"), QString()) == iStorageID)
            return element->AsObject();
    }
    return nullptr;
}

// Moves the field values into the settings and saves; the result tells the OK handler whether to
// close the dialog.
bool TDBAdminConfigForm::Apply() {
    TDBAdminSettings& s = fConfig->Settings();
    // Pointers into the settings of fConfig itself, in the order in which the constructor created
    // the spin boxes.
    int* targets[6] = {&s.TrackSeparation,         &s.TrackSeparationPenalty, &s.ArtistSeparation,
                       &s.ArtistSeparationPenalty, &s.TitleSeparation,        &s.TitleSeparationPenalty};
    for (int i = 0; i < 6; ++i)
        *targets[i] = seSeparation[std::size_t(i)]->value();
    s.ArchivedFilenamesAttribute = cbArchivedFilenamesAttribute->currentText();
    s.AutoCreateErrorItem = cbAutoCreateErrorItem->isChecked();
    s.AutoCreateErrorItemFolder = cbeAutoCreateErrorItemFolder->currentData().toString();
    bool restart = false;
    try {
        restart = fConfig->Save();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        // A gap in the sub-playlists, reported as an index from 0 up, leads the user to the page
        // to correct: counting from 0 after "Storages" and "Stations", "Sub-Playlists" is page 2.
        if (fConfig->SubPlaylistGap() >= 0) {
            pcPages->setCurrentIndex(2);
            tvSubPlaylists->setFocus();
        }
        return false;
    }
    // The notice is shown only when Save() asks for it; the dialog closes as saved either way.
    if (restart)
        MessageDlgEx(Translate("You must restart all running %1 instances for the changes to take effect.")
                         .arg(QStringLiteral("VELMAR CORAVEL")),
                     TMsgDlgType::mtInformation, QString(), 0, 0, {Translate("OK")});
    return true;
}
