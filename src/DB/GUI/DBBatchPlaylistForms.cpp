#include "DB/GUI/DBBatchPlaylistForms.h"

#include "DB/GUI/DBItemEdits.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/ByteSet.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QString cCategory = QStringLiteral("preferences");
const QString cImportSection = QStringLiteral("PlaylistImport");

QDate DateOf(TDateTime iDateTime) {
    return DateTimeToQDateTime(iDateTime).date();
}

// The choice is shown only when there is one to make.
void FillSubPlaylists(const IDBConnectionPtr& iDatabase, QFormLayout& ioForm, QComboBox& ioBox, int iIndex) {
    const IStringsPtr names = iDatabase->GetSubPlaylists();
    FillSubPlaylistComboBox(names, ioBox, std::clamp(iIndex, 0, std::max(0, names->GetCount() - 1)));
    ioForm.setRowVisible(&ioBox, names->GetCount() > 1);
}

} // namespace

TDBBatchPlaylistImportForm::TDBBatchPlaylistImportForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       IDBConnectionPtr iDatabase, int iSubPlaylist,
                                                       TDateTime iFirstSlot,
                                                       std::vector<IPlaylistPtr> iPlaylists)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), dtpDay(new QDateEdit(this)),
      cbHour(new QComboBox(this)), cbSplitMode(new QComboBox(this)), dtpSplitDuration(new QTimeEdit(this)),
      edSplitText(new QLineEdit(this)), lbOutputs(new QListWidget(this)), cbSubPlaylist(new QComboBox(this)),
      lblStatus(new QLabel(this)), btnOK(nullptr), fPlaylists(std::move(iPlaylists)) {
    if (fPlaylists.empty())
        throw EMessage(Translate("No playlists."));
    setWindowTitle(Translate("Playlist Import"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    auto* generate = new QPushButton(Translate("Apply/Generate"), this);
    auto* form = new QFormLayout;
    form->addRow(lblStatus);
    auto* slot = new QHBoxLayout;
    slot->addWidget(dtpDay);
    slot->addWidget(cbHour);
    form->addRow(Translate("First hour:"), slot);
    form->addRow(Translate("Split input playlist by:"), cbSplitMode);
    form->addRow(QString(), dtpSplitDuration);
    form->addRow(QString(), edSplitText);
    form->addRow(generate);
    form->addRow(Translate("Load into subplaylist"), cbSubPlaylist);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lbOutputs, 1);
    layout->addWidget(buttons);

    lblStatus->setText(Translate("%1 playlists have been loaded").arg(fPlaylists.size()));
    dtpDay->setDate(DateOf(iFirstSlot));
    dtpDay->setCalendarPopup(true);
    for (int hour = 0; hour < 24; ++hour)
        cbHour->addItem(QLocale().toString(QTime(hour, 0), QLocale::ShortFormat));
    cbHour->setCurrentIndex(DateTimeToQDateTime(iFirstSlot).time().hour());
    for (const char* caption : {"Automatic", "Don't split", "Fixed time", "Duration", "Title", "Exact title"})
        cbSplitMode->addItem(Translate(caption));
    dtpSplitDuration->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    FillSubPlaylists(fDatabase, *form, *cbSubPlaylist, iSubPlaylist);

    const IConfigurationPtr config = fInstance->GetConfig();
    TPlaylistSplitMode mode = TPlaylistSplitMode::smNone;
    TEnum<TPlaylistSplitMode>::FromKey(config->ReadString(cCategory, cImportSection, "Split", "None"), mode);
    cbSplitMode->setCurrentIndex(int(mode));
    const QTime duration = QTime::fromString(
        config->ReadString(cCategory, cImportSection, "SplitDuration", "01:00:00"), "HH:mm:ss");
    dtpSplitDuration->setTime(duration.isValid() ? duration : QTime(1, 0));
    edSplitText->setText(config->ReadString(cCategory, cImportSection, "SplitText", ""));
    UpdateSplitControls();
    btnOK->setEnabled(false);
    connect(cbSplitMode, &QComboBox::currentIndexChanged, this, [this] { UpdateSplitControls(); });
    connect(generate, &QPushButton::clicked, this, [this] { Generate(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (SaveOutputs())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(520, 560);
}

void TDBBatchPlaylistImportForm::UpdateSplitControls() {
    const auto mode = TPlaylistSplitMode(std::max(0, cbSplitMode->currentIndex()));
    dtpSplitDuration->setVisible(mode == TPlaylistSplitMode::smDuration);
    edSplitText->setVisible(mode == TPlaylistSplitMode::smTitle || mode == TPlaylistSplitMode::smExactTitle);
}

bool TDBBatchPlaylistImportForm::Generate() {
    TBatchPlaylistSplit split;
    split.Mode = TPlaylistSplitMode(std::max(0, cbSplitMode->currentIndex()));
    split.SplitDuration = dtpSplitDuration->time().msecsSinceStartOfDay() / 1000.0;
    split.SplitText = edSplitText->text();
    const TDateTime first = EncodeDateTime(dtpDay->date(), QTime(cbHour->currentIndex(), 0));
    try {
        fOutputPlaylists = SplitBatchPlaylists(fInstance, fPlaylists, first, split);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        edSplitText->setFocus();
        return false;
    }
    lbOutputs->clear();
    for (const TOutputPlaylistInfo& output : fOutputPlaylists)
        lbOutputs->addItem(FormatDateTime(QStringLiteral("dddddd t"), output.Slot));
    if (lbOutputs->count() > 0)
        lbOutputs->setCurrentRow(0);
    lblStatus->setText(Translate("%1 playlists have been generated").arg(fOutputPlaylists.size()));
    btnOK->setEnabled(!fOutputPlaylists.empty());
    return true;
}

bool TDBBatchPlaylistImportForm::SaveOutputs() {
    const IConfigurationPtr config = fInstance->GetConfig();
    config->WriteString(
        cCategory, cImportSection, "Split",
        TEnum<TPlaylistSplitMode>::ToKey(TPlaylistSplitMode(std::max(0, cbSplitMode->currentIndex()))));
    config->WriteString(cCategory, cImportSection, "SplitDuration",
                        dtpSplitDuration->time().toString("HH:mm:ss"));
    config->WriteString(cCategory, cImportSection, "SplitText", edSplitText->text());
    const int subPlaylist = std::max(0, cbSubPlaylist->currentIndex());
    try {
        for (const TOutputPlaylistInfo& output : fOutputPlaylists)
            fDatabase->SavePlaylist(output.Slot, subPlaylist, output.Playlist);
    } catch (const std::exception& e) {
        // What was saved stays; the dialog stays open.
        ShowErrorMessage(e);
        return false;
    }
    return true;
}

TDBBatchPlaylistExportForm::TDBBatchPlaylistExportForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       IDBConnectionPtr iDatabase, int iSubPlaylist,
                                                       TDateTime iFirstSlot)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), dtpFirstDay(new QDateEdit(this)),
      dtpLastDay(new QDateEdit(this)), lbHours(new QListWidget(this)), edOutputFolder(new QLineEdit(this)),
      edFilenameFormat(new QLineEdit(this)), cbFileFormat(new QComboBox(this)),
      cbSubPlaylist(new QComboBox(this)),
      fPreferencesSection(QStringLiteral("DBPlaylistExport %1").arg(fDatabase->GetUniqueID())) {
    setWindowTitle(Translate("Export Playlists"));
    auto* form = new QFormLayout;
    form->addRow(Translate("First day:"), dtpFirstDay);
    form->addRow(Translate("Last day:"), dtpLastDay);
    form->addRow(Translate("Hours:"), lbHours);
    form->addRow(Translate("Output folder:"), edOutputFolder);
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
    connect(dtpFirstDay, &QDateEdit::dateChanged, this, [this](QDate iDate) {
        if (dtpLastDay->date() < iDate)
            dtpLastDay->setDate(iDate);
    });
    lbHours->setFlow(QListView::TopToBottom);
    lbHours->setWrapping(true);
    lbHours->setFixedHeight(130);
    const IConfigurationPtr config = fInstance->GetConfig();
    const TByteSet hours = TextToByteSet(config->ReadString(cCategory, fPreferencesSection, "Hours", "0-23"),
                                         ByteSetRange(0, 23));
    for (int hour = 0; hour < 24; ++hour) {
        auto* item = new QListWidgetItem(QString::number(hour), lbHours);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(hours.test(std::size_t(hour)) ? Qt::Checked : Qt::Unchecked);
    }
    for (const IFactoryClassPtr& storageClass :
         fInstance->GetFactory().GetClasses(InterfaceID<IPlaylistExporter>())) {
        const auto described = std::dynamic_pointer_cast<IFileStorageClass>(storageClass);
        if (!described)
            continue;
        const IStringsPtr filter = described->GetFileFilter();
        for (int i = 0; i < filter->GetCount(); ++i) {
            const QString pattern = filter->GetValueFromIndex(i);
            cbFileFormat->addItem(filter->GetName(i));
            fFormats.push_back({storageClass, pattern.mid(pattern.lastIndexOf(QLatin1Char('.')))});
        }
    }
    cbFileFormat->setCurrentIndex(std::clamp(
        config->ReadInteger(cCategory, fPreferencesSection, "FileFormat", 0), 0, cbFileFormat->count() - 1));
    edOutputFolder->setText(config->ReadString(cCategory, fPreferencesSection, "OutputFolder", ""));
    edFilenameFormat->setText(
        config->ReadString(cCategory, fPreferencesSection, "FilenameFormat", "%Y-%M-%D-%h"));
    FillSubPlaylists(fDatabase, *form, *cbSubPlaylist, iSubPlaylist);
    connect(exportButton, &QPushButton::clicked, this, [this] {
        if (Export())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(520, 420);
}

bool TDBBatchPlaylistExportForm::Export() {
    std::set<int> hours;
    TByteSet hourSet;
    for (int hour = 0; hour < lbHours->count(); ++hour)
        if (lbHours->item(hour)->checkState() == Qt::Checked) {
            hours.insert(hour);
            hourSet.set(std::size_t(hour));
        }
    try {
        const int format = cbFileFormat->currentIndex();
        if (format < 0)
            throw EMessage(Translate("Invalid file format."));
        const std::vector<TBatchExportFile> files =
            BatchExportFiles(fInstance, edOutputFolder->text(), edFilenameFormat->text(),
                             fFormats[std::size_t(format)].Extension, EncodeDateTime(dtpFirstDay->date()),
                             EncodeDateTime(dtpLastDay->date()), hours);
        const auto exporter = std::dynamic_pointer_cast<IPlaylistExporter>(
            fFormats[std::size_t(format)].Class->CreateInstance(fInstance));
        if (!exporter)
            throw EMessage(Translate("Invalid file format."));
        RunBatchExport(fDatabase, exporter, std::max(0, cbSubPlaylist->currentIndex()), files, nullptr);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    const IConfigurationPtr config = fInstance->GetConfig();
    config->WriteString(cCategory, fPreferencesSection, "Hours", ByteSetToText(hourSet));
    config->WriteString(cCategory, fPreferencesSection, "OutputFolder", edOutputFolder->text());
    config->WriteString(cCategory, fPreferencesSection, "FilenameFormat", edFilenameFormat->text());
    config->WriteInteger(cCategory, fPreferencesSection, "FileFormat", cbFileFormat->currentIndex());
    return true;
}
