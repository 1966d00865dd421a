/*
 * Leads the user from a choice of files to playlists saved in the database. ImportPlaylistContents
 * runs the steps in a fixed order: the first dialog fills a TPlaylistContentsSource,
 * ReadPlaylistContents turns that into playlists in memory, the second dialog shows them and asks
 * for the sub-playlist, and SavePlaylistContents writes them. Leaving either dialog, or an error
 * while reading, ends the run with 0 before anything is written. The first dialog keeps its
 * choices in the configuration under one section, which it reads when built and writes on OK.
 */
#include "DB/GUI/DBPlaylistContentsImport.h"

#include "DB/GUI/DBItemEdits.h"
#include "DB/GUI/TreeViews/DBTextPlaylistTreeView.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressFormWrapper.h"
#include "Playlist/Model/Playlist.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString cCategory = QStringLiteral("preferences");
const QString cSection = QStringLiteral("DBPlaylistImport");

// Enums are stored by key, not by number. The default's key stands in for a missing entry, and a
// key that FromKey turns down gives the default too; it is assigned again so that the result does
// not depend on what a failed FromKey leaves behind.
template <class T>
T ReadEnum(const IConfigurationPtr& iConfig, const QString& iKey, T iDefault) {
    T result = iDefault;
    if (!TEnum<T>::FromKey(iConfig->ReadString(cCategory, cSection, iKey, TEnum<T>::ToKey(iDefault)), result))
        result = iDefault;
    return result;
}

} // namespace

TDBPlaylistImportSelectFilesForm::TDBPlaylistImportSelectFilesForm(QWidget* iOwner,
                                                                   const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance), lbFiles(new QListWidget(this)),
      btnSelect(new QPushButton(Translate("Select..."), this)), lblFileFormat(new QLabel(this)),
      cbImportStyle(new QComboBox(this)), cbHourSplitMode(new QComboBox(this)),
      edHourSplitParameter(new QLineEdit(this)), btnOK(new QPushButton(Translate("OK"), this)) {
    setWindowTitle(Translate("Import Playlist Contents"));
    auto* cancel = new QPushButton(Translate("Cancel"), this);
    auto* files = new QHBoxLayout;
    files->addWidget(lbFiles, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(btnSelect);
    side->addStretch(1);
    files->addLayout(side);
    auto* form = new QFormLayout;
    form->addRow(Translate("File format:"), lblFileFormat);
    form->addRow(Translate("File style:"), cbImportStyle);
    auto* split = new QHBoxLayout;
    split->addWidget(cbHourSplitMode);
    split->addWidget(edHourSplitParameter, 1);
    form->addRow(Translate("Split hour by:"), split);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Translate("Files:"), this));
    layout->addLayout(files, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    btnOK->setDefault(true);
    SetCancelButton(cancel);

    // The rows must stand in the order of TPlaylistImportStyle, because the row number is cast to
    // the enum and back.
    for (const char* caption : {"One file per day", "One file per hour", "One file per block"})
        cbImportStyle->addItem(Translate(caption));
    FillSplitModeComboBox(*cbHourSplitMode);
    // Both lists grow together, so one index serves for a file type's filter text and for the
    // class that makes its importer. Each filter is the description and the pattern with a bar
    // between them.
    for (const TPlaylistFileType& type : PlaylistFileTypes(fInstance, InterfaceID<IPlaylistImporter>())) {
        fFilters << type.Description + QLatin1Char('|') + type.Pattern;
        fFilterClasses.push_back(type.Class);
    }
    const IConfigurationPtr config = fInstance->GetConfig();
    // The configuration counts file types from 1, the form from 0: a stored 2 becomes index 1, and
    // a missing entry picks the first type. A stored 0 becomes -1, which stands for no type.
    fFilterIndex = config->ReadInteger(cCategory, cSection, "FilterIndex", 1) - 1;
    cbImportStyle->setCurrentIndex(int(ReadEnum(config, "ImportStyle", TPlaylistImportStyle::isDay)));
    cbHourSplitMode->setCurrentIndex(int(ReadEnum(config, "HourSplitMode", TPlaylistSplitMode::smAutomatic)));
    edHourSplitParameter->setText(config->ReadString(cCategory, cSection, "HourSplitParameter", ""));
    // OK stays off until ChooseFiles receives at least one file, so the dialog cannot be accepted
    // by this button with an empty list.
    btnOK->setEnabled(false);

    connect(btnSelect, &QPushButton::clicked, this, [this] { SelectClicked(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 400);
}

void TDBPlaylistImportSelectFilesForm::SelectClicked() {
    QFileDialog dialog(this, Translate("Select..."));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    QStringList nameFilters;
    // Qt reads the patterns from the parentheses of each description.
    for (const QString& filter : fFilters)
        nameFilters << filter.section(QLatin1Char('|'), 0, 0);
    dialog.setNameFilters(nameFilters);
    // The remembered index may lie outside the present list of types, for example when fewer
    // importers are available than at the last import. The file dialog then keeps its own first
    // choice.
    if (fFilterIndex >= 0 && fFilterIndex < nameFilters.size())
        dialog.selectNameFilter(nameFilters[fFilterIndex]);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The type is found again by its description, so two types with the same description would
    // both lead to the first. indexOf gives -1 for a text that is not in the list, and GetImporter
    // later refuses that index.
    ChooseFiles(dialog.selectedFiles(), int(nameFilters.indexOf(dialog.selectedNameFilter())));
}

// Replaces the earlier choice completely, files and type alike. An index outside the list is
// accepted here and only leaves the format label empty; the error comes when the importer is asked
// for.
void TDBPlaylistImportSelectFilesForm::ChooseFiles(const QStringList& iFilenames, int iFilterIndex) {
    fFilenames = iFilenames;
    fFilterIndex = iFilterIndex;
    lbFiles->clear();
    lbFiles->addItems(fFilenames);
    lblFileFormat->setText(iFilterIndex >= 0 && std::size_t(iFilterIndex) < fFilterClasses.size()
                               ? fFilterClasses[std::size_t(iFilterIndex)]->GetClassDescription()
                               : QString());
    btnOK->setEnabled(!fFilenames.isEmpty());
}

// Builds a new object through the factory class at the chosen index. A class whose object is not
// an IPlaylistImporter gives the same error as an index outside the list, so the caller gets
// either a usable importer or an exception.
IPlaylistImporterPtr TDBPlaylistImportSelectFilesForm::GetImporter() const {
    if (fFilterIndex < 0 || std::size_t(fFilterIndex) >= fFilterClasses.size())
        throw EMessage(Translate("Invalid file format."));
    auto importer = std::dynamic_pointer_cast<IPlaylistImporter>(
        fFilterClasses[std::size_t(fFilterIndex)]->CreateInstance(fInstance));
    if (!importer)
        throw EMessage(Translate("Invalid file format."));
    return importer;
}

// A combo box without a current row reports -1, which max turns into the enum's first value. The
// hour split mode below is read in the same way.
TPlaylistImportStyle TDBPlaylistImportSelectFilesForm::GetImportStyle() const {
    return TPlaylistImportStyle(std::max(0, cbImportStyle->currentIndex()));
}

TPlaylistSplitMode TDBPlaylistImportSelectFilesForm::GetHourSplitMode() const {
    return TPlaylistSplitMode(std::max(0, cbHourSplitMode->currentIndex()));
}

QString TDBPlaylistImportSelectFilesForm::GetHourSplitParameter() const {
    return edHourSplitParameter->text();
}

// Choices are written before the dialog closes and only on this path, so Cancel leaves the stored
// ones as they were. The file type goes back to counting from 1, matching the constructor.
void TDBPlaylistImportSelectFilesForm::OkClicked() {
    const IConfigurationPtr config = fInstance->GetConfig();
    config->WriteInteger(cCategory, cSection, "FilterIndex", fFilterIndex + 1);
    config->WriteString(cCategory, cSection, "ImportStyle",
                        TEnum<TPlaylistImportStyle>::ToKey(GetImportStyle()));
    config->WriteString(cCategory, cSection, "HourSplitMode",
                        TEnum<TPlaylistSplitMode>::ToKey(GetHourSplitMode()));
    config->WriteString(cCategory, cSection, "HourSplitParameter", GetHourSplitParameter());
    accept();
}

TDBPlaylistImportPreviewForm::TDBPlaylistImportPreviewForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                           IDBConnectionPtr iDatabase,
                                                           std::vector<IPlaylistPtr> iPlaylists,
                                                           int iSubPlaylist)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), lbSlots(new QListWidget(this)),
      tvPlaylist(
          new TDBTextPlaylistTreeView(this, fDatabase, QStringLiteral("DBPlaylistImportInput"), fInstance)),
      cbSubPlaylist(new QComboBox(this)), fPlaylists(std::move(iPlaylists)) {
    setWindowTitle(Translate("Import Playlist Contents - Preview"));
    // The tree serves only for looking: it is set read-only, and what is saved later is the list
    // of playlists that the caller holds.
    tvPlaylist->SetOptions({});
    tvPlaylist->SetReadOnly(true);
    auto* views = new QHBoxLayout;
    lbSlots->setMaximumWidth(180);
    views->addWidget(lbSlots);
    views->addWidget(tvPlaylist, 1);
    auto* target = new QHBoxLayout;
    target->addWidget(new QLabel(Translate("Load into subplaylist"), this));
    target->addWidget(cbSubPlaylist, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(views, 1);
    layout->addLayout(target);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddOkCancelButtons(*layout, ok, cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Rows are added in the order of fPlaylists, so a slot's row number is also its index there;
    // ShowSlot relies on this.
    for (const IPlaylistPtr& playlist : fPlaylists)
        lbSlots->addItem(FormatDateTime(QStringLiteral("ddddd t"), playlist->GetBaseTime()));
    const IStringsPtr names = fDatabase->GetSubPlaylists();
    // The wanted sub-playlist is forced into the list: with three names, 5 becomes 2 and -1
    // becomes 0. The inner max keeps the upper limit at 0 when there are no names, since clamp
    // needs a limit that is not below the lower one.
    FillSubPlaylistComboBox(names, *cbSubPlaylist,
                            std::clamp(iSubPlaylist, 0, std::max(0, names->GetCount() - 1)));
    // The signal is connected before row 0 is picked, so that this pick already fills the tree
    // with the first playlist.
    connect(lbSlots, &QListWidget::currentRowChanged, this, [this](int iRow) { ShowSlot(iRow); });
    if (!fPlaylists.empty())
        lbSlots->setCurrentRow(0);
    resize(760, 520);
}

int TDBPlaylistImportPreviewForm::GetSubPlaylist() const {
    return std::max(0, cbSubPlaylist->currentIndex());
}

// The list reports row -1 when it has no current slot; the tree then gets a null list instead of a
// playlist.
void TDBPlaylistImportPreviewForm::ShowSlot(int iIndex) {
    tvPlaylist->SetList(
        iIndex >= 0 && std::size_t(iIndex) < fPlaylists.size() ? fPlaylists[std::size_t(iIndex)] : nullptr);
}

int ImportPlaylistContents(QWidget* iParent, const IDBConnectionPtr& iDatabase,
                           const IInstanceDataPtr& iInstance, int iSubPlaylist,
                           const IProgressIndicatorPtr& iProgress) {
    // Holds all that is needed from the first dialog, so that the dialog can be destroyed at the
    // end of the block, before the reading starts.
    TPlaylistContentsSource source;
    {
        const std::unique_ptr<TDBPlaylistImportSelectFilesForm> select(
            CreateInstanceForm<TDBPlaylistImportSelectFilesForm>(iParent, iInstance));
        if (select->exec() != QDialog::Accepted)
            return 0;
        source.Filenames = select->GetFilenames();
        source.Style = select->GetImportStyle();
        source.HourSplitMode = select->GetHourSplitMode();
        source.HourSplitParameter = select->GetHourSplitParameter();
        // The style list offers blocks, but they are turned down here, before an importer is
        // created or a file is read.
        if (source.Style == TPlaylistImportStyle::isBlock) {
            MessageDlgEx(Translate("Block-level import is not supported."), TMsgDlgType::mtInformation,
                         select->windowTitle(), 0, 0, {Translate("OK")});
            return 0;
        }
        try {
            source.Importer = select->GetImporter();
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
            return 0;
        }
    }
    std::vector<IPlaylistPtr> playlists;
    try {
        // Reading has a progress window of its own with one step for each file, while saving
        // further down reports to the caller's iProgress.
        const auto progress = std::make_shared<TProgressFormWrapper>(
            iInstance, Translate("Import Playlist Contents"), source.Filenames.size(), true);
        playlists = ReadPlaylistContents(source, iDatabase, progress);
        // An abort has its own handler ahead of the general one, so that it ends the import
        // without an error message.
        progress->StopProgress();
    } catch (const EAbort&) {
        return 0;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return 0;
    }
    int subPlaylist = iSubPlaylist;
    {
        // The form gets the playlists while the local list is kept, because saving needs it after
        // the preview is gone.
        const std::unique_ptr<TDBPlaylistImportPreviewForm> preview(
            CreateInstanceForm<TDBPlaylistImportPreviewForm>(iParent, iInstance, iDatabase, playlists,
                                                             iSubPlaylist));
        if (preview->exec() != QDialog::Accepted)
            return 0;
        subPlaylist = preview->GetSubPlaylist();
    }
    int saved = 0;
    try {
        // The count comes back through a reference and not as a return value, so it is still known
        // when the call ends with an exception.
        SavePlaylistContents(iDatabase, playlists, subPlaylist, iProgress, saved);
    } catch (const std::exception& e) {
        // The hours saved before the error stay, and the count tells how far it went.
        ShowErrorMessage(e);
    }
    // Shown after an error as well, so the user may see the error first and then the number of
    // playlists that did get saved.
    MessageDlgEx(Translate("%1 playlists saved.").arg(saved), TMsgDlgType::mtInformation,
                 Translate("Import Playlist Contents"), 0, 0, {Translate("OK")});
    return saved;
}
