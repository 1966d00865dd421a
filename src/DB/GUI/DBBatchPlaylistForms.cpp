/*
 * Backs two dialogs: one splits already loaded playlists into hourly slots and saves them to the
 * database, the other writes a range of days and hours from the database to files. In the import
 * dialog data runs from fPlaylists through Generate into fOutputPlaylists and from there through
 * SaveOutputs to the database, so OK stays disabled until Generate has yielded something. In the
 * export dialog Export gathers the controls, has the list of files worked out first and then runs
 * the export over it. Both dialogs remember their settings in the configuration, and several combo
 * and list rows double as values, so the order in which they are filled matters.
 */
#include "DB/GUI/DBBatchPlaylistForms.h"

#include "DB/GUI/DBItemEdits.h"
#include "DB/GUI/TreeViews/DBTextPlaylistTreeView.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/ByteSet.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressFormWrapper.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QString cCategory = QStringLiteral("preferences");
// One section for every database, whereas the export dialog puts the database's unique ID into its
// section name.
const QString cImportSection = QStringLiteral("PlaylistImport");

// Drops the time of day; the import dialog takes the hour from the same slot separately.
QDate DateOf(TDateTime iDateTime) {
    return DateTimeToQDateTime(iDateTime).date();
}

// The choice is shown only when there is one to make.
void FillSubPlaylists(const IDBConnectionPtr& iDatabase, QFormLayout& ioForm, QComboBox& ioBox, int iIndex) {
    const IStringsPtr names = iDatabase->GetSubPlaylists();
    // The inner max keeps the upper bound at 0 when there are no names, since std::clamp needs a
    // lower bound that is not above the upper one. With 3 names an index of 5 becomes 2.
    FillSubPlaylistComboBox(names, ioBox, std::clamp(iIndex, 0, std::max(0, names->GetCount() - 1)));
    // Hides the label together with the box. The hidden box is still read when saving or
    // exporting, where an index of -1 counts as 0.
    ioForm.setRowVisible(&ioBox, names->GetCount() > 1);
}

} // namespace

// The base class has already taken over iDatabase by move when the members are built, so the views
// get fDatabase. Settings are filled in before any signal is connected, which keeps the handlers
// from running on a half-built dialog; the first display is then triggered by hand at the end.
TDBBatchPlaylistImportForm::TDBBatchPlaylistImportForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       IDBConnectionPtr iDatabase, int iSubPlaylist,
                                                       TDateTime iFirstSlot,
                                                       std::vector<IPlaylistPtr> iPlaylists)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), dtpDay(new QDateEdit(this)),
      cbHour(new QComboBox(this)), cbSplitMode(new QComboBox(this)), dtpSplitDuration(new QTimeEdit(this)),
      edSplitText(new QLineEdit(this)), cbInput(new QComboBox(this)), btnInputPrev(new QPushButton(this)),
      btnInputNext(new QPushButton(this)),
      tvInput(new TDBTextPlaylistTreeView(this, fDatabase, QStringLiteral("DBBatchImportInput"), fInstance)),
      cbOutput(new QComboBox(this)), btnOutputPrev(new QPushButton(this)),
      btnOutputNext(new QPushButton(this)),
      tvOutput(
          new TDBTextPlaylistTreeView(this, fDatabase, QStringLiteral("DBBatchImportOutput"), fInstance)),
      cbSubPlaylist(new QComboBox(this)), lblStatus(new QLabel(this)), btnOK(nullptr),
      fPlaylists(std::move(iPlaylists)) {
    // Tests the member because the parameter has been moved from. ShowInput relies on this check:
    // it clamps to 0..count - 1, which is a valid range only with at least one playlist.
    if (fPlaylists.empty())
        throw EMessage(Translate("No playlists."));
    setWindowTitle(Translate("Playlist Import"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    auto* generate = new QPushButton(Translate("Apply/Generate"), this);
    auto* form = new QFormLayout;
    auto* slot = new QHBoxLayout;
    slot->addWidget(dtpDay);
    slot->addWidget(cbHour);
    slot->addStretch(1);
    form->addRow(Translate("First hour:"), slot);
    auto* split = new QHBoxLayout;
    split->addWidget(cbSplitMode);
    split->addWidget(dtpSplitDuration);
    split->addWidget(edSplitText, 1);
    split->addWidget(generate);
    form->addRow(Translate("Split input playlist by:"), split);
    form->addRow(Translate("Load into subplaylist"), cbSubPlaylist);
    auto* views = new QHBoxLayout;
    views->addWidget(PlaylistGroup(Translate("Input"), cbInput, btnInputPrev, btnInputNext, tvInput), 1);
    views->addWidget(PlaylistGroup(Translate("Output"), cbOutput, btnOutputPrev, btnOutputNext, tvOutput), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblStatus, 1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(views, 1);
    layout->addLayout(bottom);

    lblStatus->setText(Translate("%1 playlists have been loaded").arg(fPlaylists.size()));
    for (std::size_t i = 1; i <= fPlaylists.size(); ++i)
        cbInput->addItem(Translate("Playlist %1").arg(i));
    dtpDay->setDate(DateOf(iFirstSlot));
    dtpDay->setCalendarPopup(true);
    // The row number is the hour itself: Generate turns currentIndex straight back into a time, so
    // the rows must stay 0 to 23 in this order.
    for (int hour = 0; hour < 24; ++hour)
        cbHour->addItem(QLocale().toString(QTime(hour, 0), QLocale::ShortFormat));
    // Minutes are dropped: a first slot of 14:30 selects 14.
    cbHour->setCurrentIndex(DateTimeToQDateTime(iFirstSlot).time().hour());
    FillSplitModeComboBox(*cbSplitMode);
    dtpSplitDuration->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    FillSubPlaylists(fDatabase, *form, *cbSubPlaylist, iSubPlaylist);

    const IConfigurationPtr config = fInstance->GetConfig();
    TPlaylistSplitMode mode = TPlaylistSplitMode::smNone;
    // The mode is stored by its key and not by its number, so the saved text does not depend on
    // the order of the enum.
    TEnum<TPlaylistSplitMode>::FromKey(config->ReadString(cCategory, cImportSection, "Split", "None"), mode);
    // The enum value serves as row number here and is cast back in Generate, SaveOutputs and
    // UpdateSplitControls. The rows of FillSplitModeComboBox therefore have to follow the order of
    // TPlaylistSplitMode.
    cbSplitMode->setCurrentIndex(int(mode));
    const QTime duration = QTime::fromString(
        config->ReadString(cCategory, cImportSection, "SplitDuration", "01:00:00"), "HH:mm:ss");
    // Text that does not parse as HH:mm:ss gives an invalid QTime; one hour, the same as the
    // default, takes its place.
    dtpSplitDuration->setTime(duration.isValid() ? duration : QTime(1, 0));
    edSplitText->setText(config->ReadString(cCategory, cImportSection, "SplitText", ""));
    // Called by hand because the mode was set before its signal is connected below.
    UpdateSplitControls();
    btnOK->setEnabled(false);
    connect(cbSplitMode, &QComboBox::currentIndexChanged, this, [this] { UpdateSplitControls(); });
    connect(cbInput, &QComboBox::currentIndexChanged, this, [this](int iIndex) { ShowInput(iIndex); });
    // Stepping past either end needs no test here, as ShowInput clamps the index.
    connect(btnInputPrev, &QPushButton::clicked, this, [this] { ShowInput(cbInput->currentIndex() - 1); });
    connect(btnInputNext, &QPushButton::clicked, this, [this] { ShowInput(cbInput->currentIndex() + 1); });
    connect(cbOutput, &QComboBox::currentIndexChanged, this, [this](int iIndex) { ShowOutput(iIndex); });
    connect(btnOutputPrev, &QPushButton::clicked, this, [this] { ShowOutput(cbOutput->currentIndex() - 1); });
    connect(btnOutputNext, &QPushButton::clicked, this, [this] { ShowOutput(cbOutput->currentIndex() + 1); });
    connect(generate, &QPushButton::clicked, this, [this] { Generate(); });
    // The dialog closes only when every output was saved; a cancel or an error leaves it open with
    // the outputs still in place.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (SaveOutputs())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowInput(0);
    // With no outputs yet this empties the view and disables both step buttons.
    ShowOutput(-1);
    resize(900, 600);
}

// Builds one half of the dialog, the same for input and output. The widgets are created by the
// constructor with the dialog as parent; placing them in the group's layout makes the group their
// parent.
QGroupBox* TDBBatchPlaylistImportForm::PlaylistGroup(const QString& iTitle, QComboBox* iBox,
                                                     QPushButton* iPrev, QPushButton* iNext,
                                                     TDBTextPlaylistTreeView* iView) {
    auto* group = new QGroupBox(iTitle, this);
    iPrev->setText(QStringLiteral("<"));
    iPrev->setToolTip(Translate("Previous"));
    iNext->setText(QStringLiteral(">"));
    iNext->setToolTip(Translate("Next"));
    for (QPushButton* button : {iPrev, iNext})
        button->setFixedWidth(32);
    iView->SetOptions({});
    iView->SetReadOnly(true);
    auto* choice = new QHBoxLayout;
    choice->addWidget(iBox, 1);
    choice->addWidget(iPrev);
    choice->addWidget(iNext);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(choice);
    layout->addWidget(iView, 1);
    return group;
}

// Reached from the box as well as from the step buttons, so it sets the box, the view and the
// buttons together, whichever of them started the change.
void TDBBatchPlaylistImportForm::ShowInput(int iIndex) {
    const int count = int(fPlaylists.size());
    iIndex = std::clamp(iIndex, 0, count - 1);
    // Without the blocker setCurrentIndex would emit currentIndexChanged and call this method
    // again from within itself.
    const QSignalBlocker blocker(cbInput);
    cbInput->setCurrentIndex(iIndex);
    // A copy: the view is for looking, the inputs stay as they were read.
    tvInput->SetList(std::dynamic_pointer_cast<IPlaylist>(fPlaylists[std::size_t(iIndex)]->Clone()));
    btnInputPrev->setEnabled(iIndex > 0);
    btnInputNext->setEnabled(iIndex < count - 1);
}

void TDBBatchPlaylistImportForm::ShowOutput(int iIndex) {
    const int count = int(fOutputPlaylists.size());
    // Unlike the inputs the outputs may be empty. Then -1, Qt's index for no selection, is used
    // and the clamp is skipped, because its upper bound would be -1 and lie below the lower one.
    iIndex = count > 0 ? std::clamp(iIndex, 0, count - 1) : -1;
    const QSignalBlocker blocker(cbOutput);
    cbOutput->setCurrentIndex(iIndex);
    // The view gets the output's own playlist and not a clone as in ShowInput; it is the same
    // object that SaveOutputs passes to the database.
    tvOutput->SetList(iIndex >= 0 ? fOutputPlaylists[std::size_t(iIndex)].Playlist : nullptr);
    btnOutputPrev->setEnabled(iIndex > 0);
    btnOutputNext->setEnabled(iIndex >= 0 && iIndex < count - 1);
}

void TDBBatchPlaylistImportForm::UpdateSplitControls() {
    // currentIndex is -1 when nothing is selected; the max turns that into the first mode.
    const auto mode = TPlaylistSplitMode(std::max(0, cbSplitMode->currentIndex()));
    dtpSplitDuration->setVisible(mode == TPlaylistSplitMode::smDuration);
    edSplitText->setVisible(mode == TPlaylistSplitMode::smTitle || mode == TPlaylistSplitMode::smExactTitle);
}

// Replaces all outputs with a new split of the unchanged inputs, so it can be repeated with other
// settings. Changes to the day, hour or split controls reach the outputs only through another
// call, while the sub-playlist is read at saving time.
bool TDBBatchPlaylistImportForm::Generate() {
    TBatchPlaylistSplit split;
    split.Mode = TPlaylistSplitMode(std::max(0, cbSplitMode->currentIndex()));
    // Milliseconds to seconds: 01:00:00 is 3,600,000 ms and becomes 3600.0.
    split.SplitDuration = dtpSplitDuration->time().msecsSinceStartOfDay() / 1000.0;
    split.SplitText = edSplitText->text();
    const TDateTime first = EncodeDateTime(dtpDay->date(), QTime(cbHour->currentIndex(), 0));
    try {
        // When the split throws, the assignment does not take place: the earlier outputs, their
        // list and the state of the OK button all stay as they were.
        fOutputPlaylists = SplitBatchPlaylists(fInstance, fPlaylists, first, split);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        edSplitText->setFocus();
        return false;
    }
    {
        // Clearing the box and adding the first item both change the current index, and each
        // change would call ShowOutput while the list is incomplete. The block ends before the one
        // deliberate call below.
        const QSignalBlocker blocker(cbOutput);
        cbOutput->clear();
        for (const TOutputPlaylistInfo& output : fOutputPlaylists)
            cbOutput->addItem(FormatDateTime(QStringLiteral("dddddd t"), output.Slot));
    }
    ShowOutput(0);
    lblStatus->setText(Translate("%1 playlists have been generated").arg(fOutputPlaylists.size()));
    // A split that yields nothing disables OK again, even if an earlier one had enabled it.
    btnOK->setEnabled(!fOutputPlaylists.empty());
    return true;
}

// Writes the outputs in order, one database call each. A caller may pass its own progress
// indicator; without one a progress window is created. After a cancel or an error the next attempt
// starts again at the first output.
bool TDBBatchPlaylistImportForm::SaveOutputs(const IProgressIndicatorPtr& iProgress) {
    const IConfigurationPtr config = fInstance->GetConfig();
    // The settings are written before the first playlist is saved, so they are kept even if the
    // saving is canceled or fails.
    config->WriteString(
        cCategory, cImportSection, "Split",
        TEnum<TPlaylistSplitMode>::ToKey(TPlaylistSplitMode(std::max(0, cbSplitMode->currentIndex()))));
    config->WriteString(cCategory, cImportSection, "SplitDuration",
                        dtpSplitDuration->time().toString("HH:mm:ss"));
    config->WriteString(cCategory, cImportSection, "SplitText", edSplitText->text());
    const int subPlaylist = std::max(0, cbSubPlaylist->currentIndex());
    const IProgressIndicatorPtr progress =
        iProgress ? iProgress
                  : std::make_shared<TProgressFormWrapper>(fInstance, Translate("Saving playlists"),
                                                           std::int64_t(fOutputPlaylists.size()), true);
    // What was saved stays when the saving stops; the dialog stays open.
    try {
        for (const TOutputPlaylistInfo& output : fOutputPlaylists) {
            // Asked before each playlist, so a save that has begun is finished first. A cancel
            // that comes after the last one was saved no longer counts, and the result is true.
            if (progress->WasCanceled())
                return false;
            fDatabase->SavePlaylist(output.Slot, subPlaylist, output.Playlist);
            progress->StepIt();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    return true;
}

// The section name contains the database's unique ID, so each database keeps its own hours,
// folder, filename format and file type. It reads fDatabase because the parameter has been moved
// into the base class.
TDBBatchPlaylistExportForm::TDBBatchPlaylistExportForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       IDBConnectionPtr iDatabase, int iSubPlaylist,
                                                       TDateTime iFirstSlot)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), dtpFirstDay(new QDateEdit(this)),
      dtpLastDay(new QDateEdit(this)), lbHours(new QListWidget(this)), edOutputFolder(new QLineEdit(this)),
      edFilenameFormat(new QLineEdit(this)), cbFileFormat(new QComboBox(this)),
      cbSubPlaylist(new QComboBox(this)),
      fPreferencesSection(QStringLiteral("DBPlaylistExport %1").arg(fDatabase->GetUniqueID())) {
    setWindowTitle(Translate("Export Playlists"));
    // Makes a small button that runs iAction on a click. The connection keeps its own copy of the
    // action, so the lambdas passed below may be temporaries.
    const auto shortcut = [this](const char* iCaption, auto iAction) {
        auto* button = new QPushButton(Translate(iCaption), this);
        connect(button, &QPushButton::clicked, this, iAction);
        return button;
    };
    auto* firstDay = new QHBoxLayout;
    firstDay->addWidget(dtpFirstDay, 1);
    firstDay->addWidget(shortcut("Today", [this] { SetToday(QDate::currentDate()); }));
    firstDay->addWidget(shortcut("Tomorrow", [this] { SetTomorrow(QDate::currentDate()); }));
    firstDay->addWidget(shortcut("Next Monday", [this] { SetNextMonday(QDate::currentDate()); }));
    auto* lastDay = new QHBoxLayout;
    lastDay->addWidget(dtpLastDay, 1);
    lastDay->addWidget(shortcut("One Day", [this] { SetOneDay(); }));
    lastDay->addWidget(shortcut("One Week", [this] { SetOneWeek(); }));
    auto* hoursRow = new QHBoxLayout;
    hoursRow->addWidget(lbHours, 1, Qt::AlignTop);
    auto* hourButtons = new QVBoxLayout;
    hourButtons->addWidget(shortcut("All", [this] { TickAllHours(true); }));
    hourButtons->addWidget(shortcut("None", [this] { TickAllHours(false); }));
    hourButtons->addStretch(1);
    hoursRow->addLayout(hourButtons);
    auto* folder = new QHBoxLayout;
    folder->addWidget(edOutputFolder, 1);
    folder->addWidget(shortcut("...", [this] {
        const QString chosen =
            QFileDialog::getExistingDirectory(this, Translate("Output folder"), edOutputFolder->text());
        // Canceling the folder dialog returns an empty string; the present folder is then left
        // alone.
        if (!chosen.isEmpty())
            edOutputFolder->setText(QDir::toNativeSeparators(chosen));
    }));
    auto* form = new QFormLayout;
    form->addRow(Translate("First day:"), firstDay);
    form->addRow(Translate("Last day:"), lastDay);
    form->addRow(Translate("Hours:"), hoursRow);
    form->addRow(Translate("Output folder:"), folder);
    form->addRow(Translate("Filename format:"), edFilenameFormat);
    form->addRow(Translate("File format:"), cbFileFormat);
    form->addRow(Translate("Subplaylist:"), cbSubPlaylist);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    auto* exportButton = buttons->addButton(Translate("Export"), QDialogButtonBox::AcceptRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    for (QDateEdit* day : {dtpFirstDay, dtpLastDay}) {
        day->setCalendarPopup(true);
        day->setDate(DateOf(iFirstSlot));
    }
    // Keeps the last day from falling behind when the first one moves on: with a range from the
    // 3rd to the 5th, moving the first day to the 10th makes the last day the 10th too. Moving the
    // first day back leaves the last day where it is and widens the range.
    connect(dtpFirstDay, &QDateEdit::dateChanged, this, [this](QDate iDate) {
        if (dtpLastDay->date() < iDate)
            dtpLastDay->setDate(iDate);
    });
    lbHours->setFlow(QListView::TopToBottom);
    // Together with the fixed height this breaks the 24 hours into several columns instead of one
    // long scrolling list.
    lbHours->setWrapping(true);
    lbHours->setFixedHeight(130);
    const IConfigurationPtr config = fInstance->GetConfig();
    const TByteSet hours = TextToByteSet(config->ReadString(cCategory, fPreferencesSection, "Hours", "0-23"),
                                         ByteSetRange(0, 23));
    // Row number and hour are the same; Export reads the ticks back by row, so the list must not
    // be sorted or filtered.
    for (int hour = 0; hour < 24; ++hour) {
        auto* item = new QListWidgetItem(QString::number(hour), lbHours);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(hours.test(std::size_t(hour)) ? Qt::Checked : Qt::Unchecked);
    }
    for (const TPlaylistFileType& type : PlaylistFileTypes(fInstance, InterfaceID<IPlaylistExporter>())) {
        cbFileFormat->addItem(type.Description);
        // Added in step with the box, so that one index serves both. The extension runs from the
        // last dot of the pattern, dot included: "*.abc" gives ".abc", and of several patterns in
        // one string only the last counts.
        fFormats.push_back({type.Class, type.Pattern.mid(type.Pattern.lastIndexOf(QLatin1Char('.')))});
    }
    // The type is remembered by position, and the list may be shorter than when it was stored:
    // with 3 types a saved 7 becomes 2.
    cbFileFormat->setCurrentIndex(std::clamp(
        config->ReadInteger(cCategory, fPreferencesSection, "FileFormat", 0), 0, cbFileFormat->count() - 1));
    edOutputFolder->setText(config->ReadString(cCategory, fPreferencesSection, "OutputFolder", ""));
    edFilenameFormat->setText(
        config->ReadString(cCategory, fPreferencesSection, "FilenameFormat", "%Y-%M-%D-%h"));
    FillSubPlaylists(fDatabase, *form, *cbSubPlaylist, iSubPlaylist);
    // Connected to the button itself, so the dialog is accepted only after Export has returned
    // true.
    connect(exportButton, &QPushButton::clicked, this, [this] {
        if (Export())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(520, 420);
}

// Sets the first day alone; the handler of dateChanged pulls the last day along if it would now
// lie before it. The same holds for the two methods below.
void TDBBatchPlaylistExportForm::SetToday(QDate iToday) {
    dtpFirstDay->setDate(iToday);
}

void TDBBatchPlaylistExportForm::SetTomorrow(QDate iToday) {
    dtpFirstDay->setDate(iToday.addDays(1));
}

// Qt counts Monday as 1 and Sunday as 7, so the sum always lands on a Monday: from a Wednesday 8 -
// 3 = 5 days on, from a Sunday 8 - 7 = 1.
void TDBBatchPlaylistExportForm::SetNextMonday(QDate iToday) {
    // On a Monday the next one is a week away.
    dtpFirstDay->setDate(iToday.addDays(8 - iToday.dayOfWeek()));
}

void TDBBatchPlaylistExportForm::SetOneDay() {
    dtpLastDay->setDate(dtpFirstDay->date());
}

void TDBBatchPlaylistExportForm::SetOneWeek() {
    // Six and not seven, because the first and last day both belong to the range: a Monday gives
    // the following Sunday.
    dtpLastDay->setDate(dtpFirstDay->date().addDays(6));
}

void TDBBatchPlaylistExportForm::TickAllHours(bool iTicked) {
    for (int hour = 0; hour < lbHours->count(); ++hour)
        lbHours->item(hour)->setCheckState(iTicked ? Qt::Checked : Qt::Unchecked);
}

// Returns true only when the export ran through without an exception. Every failure, including
// those thrown here, ends in the same message and leaves the dialog open for another try.
bool TDBBatchPlaylistExportForm::Export(const IProgressIndicatorPtr& iProgress) {
    std::set<int> hours;
    TByteSet hourSet;
    for (int hour = 0; hour < lbHours->count(); ++hour)
        if (lbHours->item(hour)->checkState() == Qt::Checked) {
            // The ticks are collected twice: as the std::set that BatchExportFiles takes and as
            // the TByteSet that is turned into text for the configuration.
            hours.insert(hour);
            hourSet.set(std::size_t(hour));
        }
    try {
        // The index is -1 when no file type is selected, as with an empty list; it has to be ruled
        // out before it is used on fFormats.
        const int format = cbFileFormat->currentIndex();
        if (format < 0)
            throw EMessage(Translate("Invalid file format."));
        // The whole list is worked out before the exporter is created, so an exception here comes
        // before the export has started. Its size also sets the length of the progress display.
        const std::vector<TBatchExportFile> files =
            BatchExportFiles(fInstance, edOutputFolder->text(), edFilenameFormat->text(),
                             fFormats[std::size_t(format)].Extension, EncodeDateTime(dtpFirstDay->date()),
                             EncodeDateTime(dtpLastDay->date()), hours);
        // Each run creates a new exporter from the chosen class. The cast gives null if the
        // instance does not offer IPlaylistExporter, and that is reported like a missing choice.
        const auto exporter = std::dynamic_pointer_cast<IPlaylistExporter>(
            fFormats[std::size_t(format)].Class->CreateInstance(fInstance));
        if (!exporter)
            throw EMessage(Translate("Invalid file format."));
        const IProgressIndicatorPtr progress =
            iProgress ? iProgress
                      : std::make_shared<TProgressFormWrapper>(fInstance, Translate("Export Playlists"),
                                                               std::int64_t(files.size()), true);
        RunBatchExport(fDatabase, exporter, std::max(0, cbSubPlaylist->currentIndex()), files, progress);
        progress->StopProgress();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    // Reached only when nothing above threw, so a failed export leaves the remembered settings as
    // they were; the import dialog stores its own before saving.
    const IConfigurationPtr config = fInstance->GetConfig();
    // The hours go out as text and come back through TextToByteSet in the constructor, so both
    // have to keep to the same notation.
    config->WriteString(cCategory, fPreferencesSection, "Hours", ByteSetToText(hourSet));
    config->WriteString(cCategory, fPreferencesSection, "OutputFolder", edOutputFolder->text());
    config->WriteString(cCategory, fPreferencesSection, "FilenameFormat", edFilenameFormat->text());
    config->WriteInteger(cCategory, fPreferencesSection, "FileFormat", cbFileFormat->currentIndex());
    return true;
}
