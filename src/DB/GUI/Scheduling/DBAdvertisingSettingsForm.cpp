/*
 * Edits a station's advertising settings: the advertising blocks on one page and the import
 * sources on the other. FormCreate reads the stored text into fConfig, and from then on the
 * widgets are only a view of the focused block and the selected source. Each edit is written to
 * fConfig at once by StoreBlock or StoreImportSource, while BlockFocusChanged and ShowImportSource
 * load the widgets under fDontUpdate so that loading is not taken for editing. Nothing reaches the
 * database until Apply writes the whole of fConfig. Users below administrator level can look, but
 * every path that changes settings checks IsAdmin.
 */
#include "DB/GUI/Scheduling/DBAdvertisingSettingsForm.h"

#include "DB/GUI/ButtonedEdit.h"
#include "DB/GUI/DBItemEdits.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentJSON.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Forms/MessageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Adds one entry per enum value, counting from 0, so that a box index can be cast straight to the
// enum and back. The load and store methods rely on this.
template <class T>
void FillCaptions(QComboBox& ioBox) {
    for (int value = 0; value < EnumCountOf(T{}); ++value)
        ioBox.addItem(TEnum<T>::ToCaption(T(value)));
}

} // namespace

// Builds the widgets and connects them, but loads no data. Handlers that fire before FormCreate
// has made fConfig find it null and return, so each new handler that uses fConfig needs the same
// check.
TDBAdvertisingSettingsForm::TDBAdvertisingSettingsForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       IDBConnectionPtr iDatabase)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)) {
    setWindowTitle(Translate("Advertising Settings"));
    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    layout->addWidget(pcPages);

    auto* blocks = new QWidget(pcPages);
    auto* blocksLayout = new QHBoxLayout(blocks);
    auto* left = new QVBoxLayout;
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(Translate("Number of available blocks:"), blocks));
    udBlockCount = new QSpinBox(blocks);
    udBlockCount->setRange(0, 128);
    countRow->addWidget(udBlockCount);
    left->addLayout(countRow);
    lbBlocks = new QListWidget(blocks);
    lbBlocks->setObjectName(QStringLiteral("lbBlocks"));
    lbBlocks->setSpacing(2);
    left->addWidget(lbBlocks, 1);
    blocksLayout->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    auto* general = new QGroupBox(Translate("General"), blocks);
    auto* generalForm = new QFormLayout(general);
    edName = new QLineEdit(general);
    generalForm->addRow(Translate("Name:"), edName);
    cbSource = new QComboBox(general);
    generalForm->addRow(Translate("Source:"), cbSource);
    right->addWidget(general);
    auto* openerCloser = new QGroupBox(Translate("Opener and Closer"), blocks);
    auto* openerForm = new QFormLayout(openerCloser);
    edOpener = new TButtonedEdit(openerCloser);
    edCloser = new TButtonedEdit(openerCloser);
    // These fields show a text for the chosen item while its ID is kept in the block, so typing is
    // ruled out and changes come through SelectItem and ClearItem.
    for (TButtonedEdit* edit : {edOpener, edCloser}) {
        edit->setReadOnly(true);
        edit->setPlaceholderText(Translate("Select..."));
    }
    openerForm->addRow(Translate("Opener:"), edOpener);
    openerForm->addRow(Translate("Closer:"), edCloser);
    right->addWidget(openerCloser);
    auto* container = new QGroupBox(Translate("Container Settings"), blocks);
    auto* containerForm = new QFormLayout(container);
    cbAlwaysContainer = new QCheckBox(Translate("Always create a container"), container);
    containerForm->addRow(cbAlwaysContainer);
    edContainerTitle = new QLineEdit(container);
    containerForm->addRow(Translate("Title:"), edContainerTitle);
    edContainerArtist = new QLineEdit(container);
    containerForm->addRow(Translate("Artist:"), edContainerArtist);
    cbContainerType = new QComboBox(container);
    cbContainerType->setMaxVisibleItems(24);
    containerForm->addRow(Translate("Type:"), cbContainerType);
    cbContainerColor = new TColorBox(container);
    cbContainerColor->AddExtendedColors();
    // A block without a colour of its own gives its container none.
    cbContainerColor->insertItem(0, Translate("None"), QVariant::fromValue<quint32>(ColorNone));
    containerForm->addRow(Translate("Color:"), cbContainerColor);
    right->addWidget(container);
    auto* advanced = new QGroupBox(Translate("Advanced"), blocks);
    auto* advancedForm = new QFormLayout(advanced);
    edAliasNumber = new QLineEdit(advanced);
    // The pattern also accepts an empty field, which StoreBlock turns into 0, meaning no alias is
    // shown.
    edAliasNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edAliasNumber));
    advancedForm->addRow(Translate("Block number alias:"), edAliasNumber);
    right->addWidget(advanced);
    right->addStretch(1);
    blocksLayout->addLayout(right, 1);
    pcPages->addTab(blocks, Translate("Block Definition"));

    auto* sources = new QWidget(pcPages);
    auto* sourcesLayout = new QVBoxLayout(sources);
    tcImportSources = new QTabBar(sources);
    sourcesLayout->addWidget(tcImportSources);
    auto* style = new QGroupBox(Translate("File Style and Format"), sources);
    auto* styleForm = new QFormLayout(style);
    cbFileFormat = new QComboBox(style);
    styleForm->addRow(Translate("File format:"), cbFileFormat);
    cbFileStyle = new QComboBox(style);
    styleForm->addRow(Translate("File style:"), cbFileStyle);
    cbRegionalized = new QCheckBox(Translate("Regionalized content (separate file for each region)"), style);
    styleForm->addRow(cbRegionalized);
    // Builds a row with a mode box and its parameter field, and sets the member pointers passed by
    // reference. It must run before the connections below use those members.
    const auto split = [&](const char* iCaption, QComboBox*& oMode, QLineEdit*& oParameter) {
        auto* row = new QHBoxLayout;
        oMode = new QComboBox(style);
        oParameter = new QLineEdit(style);
        row->addWidget(oMode, 1);
        row->addWidget(oParameter, 1);
        styleForm->addRow(Translate(iCaption), row);
    };
    split("Split hour by:", cbHourSplitMode, edHourSplitParameter);
    split("Split block by:", cbBlockSplitMode, edBlockSplitParameter);
    sourcesLayout->addWidget(style);
    auto* location = new QGroupBox(Translate("File Location"), sources);
    auto* locationForm = new QFormLayout(location);
    auto* folderRow = new QHBoxLayout;
    edSourceFolder = new QLineEdit(location);
    btnSourceFolder = new QPushButton(QStringLiteral("..."), location);
    folderRow->addWidget(edSourceFolder, 1);
    folderRow->addWidget(btnSourceFolder);
    locationForm->addRow(Translate("Source folder:"), folderRow);
    edFilenameFormat = new QLineEdit(location);
    locationForm->addRow(Translate("Filename Format:"), edFilenameFormat);
    sourcesLayout->addWidget(location);
    sourcesLayout->addStretch(1);
    pcPages->addTab(sources, Translate("Import Sources"));

    // Stays hidden unless FormCreate finds stored settings it cannot read.
    lblWarning = new QLabel(this);
    lblWarning->setWordWrap(true);
    lblWarning->hide();
    layout->addWidget(lblWarning);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(Translate("OK"), this);
    btnOk->setDefault(true);
    btnApply = new QPushButton(Translate("Apply"), this);
    btnCancel = new QPushButton(Translate("Cancel"), this);
    for (QPushButton* button : {btnOk, btnApply, btnCancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    SetCancelButton(btnCancel);
    resize(820, 560);

    // accept() comes after Apply() inside the same call, so an exception while saving skips it and
    // the dialog is not closed as if the settings had been stored.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        ReportingErrors([this] {
            Apply();
            accept();
        });
    });
    connect(btnApply, &QPushButton::clicked, this, [this] { ReportingErrors([this] { Apply(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(udBlockCount, &QSpinBox::valueChanged, this, [this] { BlockCountChanged(); });
    connect(lbBlocks, &QListWidget::currentRowChanged, this, [this] { BlockFocusChanged(); });
    // One handler serves all the plain block fields, since StoreBlock copies them together and
    // need not know which one changed.
    const auto store = [this] { StoreBlock(); };
    // The title hint is read from fConfig, so the new name has to be stored before the hint is
    // refreshed.
    connect(edName, &QLineEdit::textChanged, this, [this] {
        StoreBlock();
        UpdateTitleHint();
    });
    connect(cbSource, &QComboBox::currentIndexChanged, this, store);
    connect(cbAlwaysContainer, &QCheckBox::toggled, this, store);
    connect(edContainerArtist, &QLineEdit::textChanged, this, store);
    connect(edContainerTitle, &QLineEdit::textChanged, this, store);
    connect(cbContainerType, &QComboBox::currentIndexChanged, this, store);
    connect(cbContainerColor, &QComboBox::currentIndexChanged, this, store);
    connect(edAliasNumber, &QLineEdit::textChanged, this, store);
    connect(edOpener, &TButtonedEdit::Clicked, this, [this] { SelectOpener(); });
    connect(edCloser, &TButtonedEdit::Clicked, this, [this] { SelectCloser(); });
    connect(edOpener->RightButton(), &QAction::triggered, this, [this] { ClearItem(true); });
    connect(edCloser->RightButton(), &QAction::triggered, this, [this] { ClearItem(false); });
    // The source being left needs no saving here, because its edits were stored as they were made.
    connect(tcImportSources, &QTabBar::currentChanged, this, [this] {
        ShowImportSource();
        UpdateEnabling();
    });
    const auto storeSource = [this] { StoreImportSource(); };
    for (QComboBox* box : {cbFileFormat, cbFileStyle, cbHourSplitMode, cbBlockSplitMode})
        connect(box, &QComboBox::currentIndexChanged, this, storeSource);
    connect(cbRegionalized, &QCheckBox::toggled, this, storeSource);
    for (QLineEdit* edit : {edHourSplitParameter, edBlockSplitParameter, edSourceFolder, edFilenameFormat})
        connect(edit, &QLineEdit::textChanged, this, storeSource);
    connect(btnSourceFolder, &QPushButton::clicked, this, [this] {
        const QString folder =
            QFileDialog::getExistingDirectory(this, Translate("Source folder"), edSourceFolder->text());
        // The chooser answers an empty string when cancelled, and the folder then stays as it was.
        // A new text raises textChanged, which stores it through storeSource.
        if (!folder.isEmpty())
            edSourceFolder->setText(folder);
    });
}

TDBAdvertisingSettingsForm::~TDBAdvertisingSettingsForm() = default;

// Fills the lists, loads the stored settings and then shows them. The lists must be complete
// first, as the show methods select entries by index.
void TDBAdvertisingSettingsForm::FormCreate() {
    TBaseDBForm::FormCreate();
    // Adding the first entry to a box already changes its current index, which would otherwise
    // call the store handlers.
    fDontUpdate = true;
    // The index in this box is the block's Source value: 0 for the internal scheduler, 1 and up
    // for the import sources. This entry therefore has to come first.
    cbSource->addItem(Translate("Internal scheduler"));
    for (int i = 1; i <= TDBAdvertisingConfig::cImportSourceCount; ++i) {
        cbSource->addItem(Translate("Import Source %1").arg(i));
        tcImportSources->addTab(Translate("Import Source %1").arg(i));
    }
    FillCaptions<TPlaylistItemType>(*cbContainerType);
    FillCaptions<TPlaylistImportStyle>(*cbFileStyle);
    FillCaptions<TPlaylistSplitMode>(*cbHourSplitMode);
    FillCaptions<TPlaylistSplitMode>(*cbBlockSplitMode);
    // Kept in the same order as the entries of cbFileFormat, so that a box index finds its class
    // again when the source is stored.
    fFileFormats = fInstance->GetFactory().GetClasses<IPlaylistImporter>();
    for (const IFactoryClassPtr& format : fFileFormats)
        cbFileFormat->addItem(format->GetClassDescription());
    const QString stored = fDatabase->GetStationConfigValue("AdvertisingConfig", "");
    fConfig = std::make_unique<TDBAdvertisingConfig>(stored);
    // The defaults stand in for a text that cannot be read; saving would replace it, so say so.
    if (!stored.isEmpty()) {
        // Reads the text a second time into a throwaway config, only to learn whether parsing or
        // loading throws. fConfig is already built and is not touched by the probe.
        try {
            const IPersistentStoragePtr document = ParsePersistentJSON(stored);
            TDBAdvertisingConfig probe;
            probe.Load(document->AsObject());
        } catch (const std::exception&) {
            lblWarning->setText(Translate("The stored advertising settings cannot be read: the defaults are "
                                          "shown, and saving replaces the stored settings."));
            lblWarning->show();
        }
    }
    udBlockCount->setValue(fConfig->GetBlockCount());
    fDontUpdate = false;
    // Called by hand because the guard held back the handler during setValue(), and a count equal
    // to the box's present value would raise no signal at all. This creates the list rows.
    BlockCountChanged();
    btnOk->setEnabled(IsAdmin());
    btnApply->setEnabled(IsAdmin());
    // The guard or the lack of a signal may have kept both pages from loading so far.
    // BlockFocusChanged comes last and also sets which controls are enabled.
    ShowImportSource();
    BlockFocusChanged();
}

bool TDBAdvertisingSettingsForm::IsAdmin() const {
    return fDatabase->GetUserLevel() >= TDBUserLevel::ulAdmin;
}

// The number of the selected block, counted from 1, or 0 when there is none: row 0 gives block 1.
// Callers take 0 as "do nothing". The check against the block count matters while
// BlockCountChanged shortens the list, since the selection can then rest on a row whose block is
// already gone.
int TDBAdvertisingSettingsForm::FocusedBlock() const {
    if (!fConfig)
        return 0;
    const int row = lbBlocks->currentRow();
    return row >= 0 && row < fConfig->GetBlockCount() ? row + 1 : 0;
}

// The two lines of a list row, such as "Block 3: Morning" above "Source 2". The name is appended
// after arg() has run, so a percent sign in it is not taken for a placeholder.
QString TDBAdvertisingSettingsForm::BlockRowText(int iBlock) const {
    const TAdBlockInfo& block = fConfig->Block(iBlock);
    return Translate("Block %1").arg(iBlock) + QStringLiteral(": ") + block.Name + QLatin1Char('\n') +
           (block.Source > 0 ? Translate("Source %1").arg(block.Source) : Translate("Internal"));
}

// Needs a block in fConfig for every row, so BlockCountChanged calls it only once the row count
// matches.
void TDBAdvertisingSettingsForm::RepaintBlocks() {
    for (int row = 0; row < lbBlocks->count(); ++row)
        lbBlocks->item(row)->setText(BlockRowText(row + 1));
}

// Brings fConfig and then the list rows to the number in the spin box. It also runs once from
// FormCreate, where the two numbers normally agree, so users without administrator rights get
// their rows too.
void TDBAdvertisingSettingsForm::BlockCountChanged() {
    if (fDontUpdate || !fConfig)
        return;
    // Someone who is not an administrator gets the old number back. That setValue() calls this
    // method again, but the nested call finds equal numbers and ends there.
    if (IsAdmin() || udBlockCount->value() == fConfig->GetBlockCount())
        fConfig->SetBlockCount(udBlockCount->value());
    else
        udBlockCount->setValue(fConfig->GetBlockCount());
    const int count = fConfig->GetBlockCount();
    // Rows go from the end, so the remaining ones keep their block numbers. Going from 5 blocks to
    // 2 removes rows 4, 3 and 2, counted from 0.
    while (lbBlocks->count() > count)
        delete lbBlocks->takeItem(lbBlocks->count() - 1);
    // New rows start empty; RepaintBlocks gives them their text.
    while (lbBlocks->count() < count)
        lbBlocks->addItem(QString());
    RepaintBlocks();
}

// Loads the focused block into the fields, or empties them when no block is focused.
void TDBAdvertisingSettingsForm::BlockFocusChanged() {
    if (!fConfig)
        return;
    // Without the guard the first setText() would call StoreBlock, which would copy the fields
    // still showing the previous block, such as its source, into the newly focused one.
    fDontUpdate = true;
    const int number = FocusedBlock();
    if (number > 0) {
        const TAdBlockInfo& block = fConfig->Block(number);
        edName->setText(block.Name);
        edName->setPlaceholderText(Translate("Block %1").arg(number));
        // A stored number outside the list is shown as the nearest entry. The block itself keeps
        // its value until a field is edited.
        cbSource->setCurrentIndex(std::clamp(block.Source, 0, TDBAdvertisingConfig::cImportSourceCount));
        ShowItemInEdit(fDatabase, *edOpener, block.Opener);
        ShowItemInEdit(fDatabase, *edCloser, block.Closer);
        cbAlwaysContainer->setChecked(block.AlwaysContainer);
        edContainerArtist->setText(block.ContainerArtist);
        edContainerArtist->setPlaceholderText(Translate("Advertising"));
        edContainerTitle->setText(block.ContainerTitle);
        cbContainerColor->SetSelectedColor(block.ContainerColor);
        cbContainerType->setCurrentIndex(int(block.ContainerItemType));
        edAliasNumber->setText(block.AliasNumber ? QString::number(block.AliasNumber) : QString());
    } else {
        // The casts give all entries of the list the same pointer type, which the loop needs to
        // deduce its element type.
        for (QLineEdit* edit : {edName, static_cast<QLineEdit*>(edOpener), static_cast<QLineEdit*>(edCloser),
                                edContainerArtist, edContainerTitle, edAliasNumber})
            edit->clear();
        edOpener->SetRightButtonVisible(false);
        edCloser->SetRightButtonVisible(false);
        cbAlwaysContainer->setChecked(false);
        // An index of -1 leaves the box without a selection. StoreBlock would read it as 0, but
        // returns earlier because no block is focused.
        cbSource->setCurrentIndex(-1);
        cbContainerType->setCurrentIndex(-1);
        cbContainerColor->SetSelectedColor(ColorNone);
    }
    fDontUpdate = false;
    // Both calls look up the focused block themselves, so they also suit the emptied state.
    UpdateTitleHint();
    UpdateEnabling();
}

// Shows the name fConfig gives the block as the hint in an empty title field. A number above 0
// also means that fConfig exists, as FocusedBlock answers 0 without it.
void TDBAdvertisingSettingsForm::UpdateTitleHint() {
    const int number = FocusedBlock();
    edContainerTitle->setPlaceholderText(number > 0 ? fConfig->GetBlockName(number, false) : QString());
}

// Copies every block field except opener and closer into the focused block. Those two show a text
// and not the ID, so SelectItem and ClearItem change them in the block directly.
void TDBAdvertisingSettingsForm::StoreBlock() {
    const int number = FocusedBlock();
    if (fDontUpdate || number <= 0 || !IsAdmin())
        return;
    TAdBlockInfo& block = fConfig->Block(number);
    block.Name = edName->text();
    // A box without a selection reports -1, which becomes 0, the internal scheduler.
    block.Source = std::max(0, cbSource->currentIndex());
    block.AlwaysContainer = cbAlwaysContainer->isChecked();
    block.ContainerArtist = edContainerArtist->text();
    block.ContainerTitle = edContainerTitle->text();
    block.ContainerItemType = TPlaylistItemType(std::max(0, cbContainerType->currentIndex()));
    block.ContainerColor = cbContainerColor->GetSelectedColor();
    bool ok = false;
    // toInt() fails on an empty text and on a number too large for int; both store 0, which
    // BlockFocusChanged shows as an empty field.
    const int alias = edAliasNumber->text().toInt(&ok);
    block.AliasNumber = ok ? alias : 0;
    // The list rows contain the name and the source, so they have to follow the edit.
    RepaintBlocks();
}

// Lets the user choose the opener or the closer of the focused block. The edit and the ID must
// belong to the same side, so both are picked by iOpener.
void TDBAdvertisingSettingsForm::SelectItem(bool iOpener) {
    const int number = FocusedBlock();
    if (number <= 0 || !IsAdmin())
        return;
    TAdBlockInfo& block = fConfig->Block(number);
    // A reference into fConfig and not a copy, so a change made through it lands in the block and
    // is saved with the next Apply.
    QString& id = iOpener ? block.Opener : block.Closer;
    SelectItemIntoEdit(fInstance, fDatabase, iOpener ? *edOpener : *edCloser, id, this);
    RepaintBlocks();
}

void TDBAdvertisingSettingsForm::SelectOpener() {
    SelectItem(true);
}

void TDBAdvertisingSettingsForm::SelectCloser() {
    SelectItem(false);
}

// Serves the right-hand button of both edits. Edit and ID are again picked by the same flag, as in
// SelectItem.
void TDBAdvertisingSettingsForm::ClearItem(bool iOpener) {
    const int number = FocusedBlock();
    if (number <= 0 || !IsAdmin())
        return;
    TAdBlockInfo& block = fConfig->Block(number);
    ClearItemEdit(fDatabase, iOpener ? *edOpener : *edCloser, iOpener ? block.Opener : block.Closer);
    RepaintBlocks();
}

// Loads the import source of the selected tab into the fields. Tabs count from 0 and sources from
// 1, so the first tab shows source 1; with no tab selected the number is 0 and nothing is loaded.
void TDBAdvertisingSettingsForm::ShowImportSource() {
    const int number = tcImportSources->currentIndex() + 1;
    if (number < 1 || !fConfig)
        return;
    const TAdBlockImportSource& source = fConfig->ImportSource(number);
    // Keeps StoreImportSource from running on half-loaded fields, which would mix the previous
    // source's values into this one.
    fDontUpdate = true;
    // The config holds the class ID and not a position, so the list is searched for it. An ID that
    // is not in the list shows the first format.
    int format = 0;
    for (std::size_t i = 0; i < fFileFormats.size(); ++i)
        if (fFileFormats[i]->GetClassID() == source.FileFormat)
            format = int(i);
    // With no importers registered there is no entry to select, hence -1.
    cbFileFormat->setCurrentIndex(fFileFormats.empty() ? -1 : format);
    cbFileStyle->setCurrentIndex(int(source.ImportStyle));
    cbRegionalized->setChecked(source.Regionalized);
    cbHourSplitMode->setCurrentIndex(int(source.HourSplitMode));
    edHourSplitParameter->setText(source.HourSplitParameter);
    cbBlockSplitMode->setCurrentIndex(int(source.BlockSplitMode));
    edBlockSplitParameter->setText(source.BlockSplitParameter);
    edSourceFolder->setText(source.SourceFolder);
    edFilenameFormat->setText(source.FilenameFormat);
    fDontUpdate = false;
}

// Copies all fields of the page into the source of the selected tab. It runs on every change, so
// fConfig is up to date when the tab changes or Apply is called.
void TDBAdvertisingSettingsForm::StoreImportSource() {
    const int number = tcImportSources->currentIndex() + 1;
    if (fDontUpdate || number < 1 || !fConfig || !IsAdmin())
        return;
    TAdBlockImportSource& source = fConfig->ImportSource(number);
    const int format = cbFileFormat->currentIndex();
    // Without a valid selection the stored format ID is left alone, so settings survive a run in
    // which no importer is available.
    if (format >= 0 && format < int(fFileFormats.size()))
        source.FileFormat = fFileFormats[std::size_t(format)]->GetClassID();
    // The index is the enum value, as FillCaptions filled the box; -1 for no selection becomes the
    // first value.
    source.ImportStyle = TPlaylistImportStyle(std::max(0, cbFileStyle->currentIndex()));
    source.Regionalized = cbRegionalized->isChecked();
    source.HourSplitMode = TPlaylistSplitMode(std::max(0, cbHourSplitMode->currentIndex()));
    source.HourSplitParameter = edHourSplitParameter->text();
    source.BlockSplitMode = TPlaylistSplitMode(std::max(0, cbBlockSplitMode->currentIndex()));
    source.BlockSplitParameter = edBlockSplitParameter->text();
    source.SourceFolder = edSourceFolder->text();
    source.FilenameFormat = edFilenameFormat->text();
}

// Block fields need an administrator and a focused block, while the import fields need only the
// administrator. The block list and the source tabs are left out on purpose of neither group, so
// other users can still browse the settings.
void TDBAdvertisingSettingsForm::UpdateEnabling() {
    const bool admin = IsAdmin();
    const bool block = admin && FocusedBlock() > 0;
    udBlockCount->setEnabled(admin);
    for (QWidget* control : std::initializer_list<QWidget*>{
             edName, cbSource, edOpener, edCloser, cbAlwaysContainer, edContainerArtist, edContainerTitle,
             cbContainerType, cbContainerColor, edAliasNumber})
        control->setEnabled(block);
    for (QWidget* control : std::initializer_list<QWidget*>{
             cbFileFormat, cbFileStyle, cbRegionalized, cbHourSplitMode, edHourSplitParameter,
             cbBlockSplitMode, edBlockSplitParameter, edSourceFolder, btnSourceFolder, edFilenameFormat})
        control->setEnabled(admin);
}

// Writes both pages as one JSON text under the key FormCreate reads. Until then edits exist only
// in fConfig, so closing with Cancel drops whatever was changed since the last Apply.
void TDBAdvertisingSettingsForm::Apply() {
    if (!IsAdmin())
        return;
    fDatabase->SetStationConfigValue("AdvertisingConfig", fConfig->ToJSON());
}
