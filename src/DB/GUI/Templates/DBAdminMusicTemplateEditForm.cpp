/*
 * Edits a music template on four tabs: general data, block definitions, import settings and
 * transitions. The constructor builds the pages, fills them from the template and only then
 * connects the handlers. Blocks are edited as clones in fBlocks, of which one at a time is shown
 * through ShowBlock, and OkClicked assigns the clones back to the template, so cancelling leaves
 * its block configurations alone. The import page keeps the filename format in step with the
 * chosen style and file format. fImporters runs parallel to the rows of cbFileFormat, which is how
 * a row leads to its importer.
 */
#include "DB/GUI/Templates/DBAdminMusicTemplateEditForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "DB/GUI/Templates/MusicTemplateListPages.h"
#include "DB/GUI/Templates/MusicTemplateTreeViews.h"
#include "GUI/Forms/ControlLinks.h"
#include "GUI/Forms/MessageDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Rows are added in enum order, so the row index is the enum value; ShowBlock and the handlers of
// the two lists exchange it with the block's fields as a plain number.
template <class T>
void FillEnumCaptions(QComboBox& ioComboBox) {
    ioComboBox.clear();
    for (int i = 0; i < EnumCount<T>(); ++i)
        ioComboBox.addItem(TEnum<T>::ToCaption(T(i)));
}

// Returns the extension with its dot. The dot has to come after the last separator of either kind:
// "/a.b/list" has its dot at 2 and its slash at 4 and so has no extension, while "list.m3u" gives
// ".m3u". Without dot and separator both positions are -1 and the result is empty.
QString FileExtension(const QString& iFilename) {
    const qsizetype dot = iFilename.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash =
        std::max(iFilename.lastIndexOf(QLatin1Char('/')), iFilename.lastIndexOf(QLatin1Char('\\')));
    return dot > slash ? iFilename.mid(dot) : QString();
}

} // namespace

// The new extension must bring its own dot. An empty one just removes the old extension, and a
// name without one gets the new one appended.
QString ChangeFileExtension(const QString& iFilename, const QString& iExtension) {
    const QString extension = FileExtension(iFilename);
    return iFilename.left(iFilename.size() - extension.size()) + iExtension;
}

// Each finer style adds to the pattern: a day gives "%Y-%M-%D", an hour "%Y-%M-%D-%h", a block
// "%Y-%M-%D-%h-%2B".
QString MusicImportFilenameFormat(TPlaylistImportStyle iStyle, const QString& iCurrent,
                                  const QString& iDefaultExtension) {
    QString pattern = QStringLiteral("%Y-%M-%D");
    if (iStyle != TPlaylistImportStyle::isDay)
        pattern += QStringLiteral("-%h");
    if (iStyle == TPlaylistImportStyle::isBlock)
        pattern += QStringLiteral("-%2B");
    // Only the extension of the current name survives, so "x.m3u" with the hour style becomes
    // "%Y-%M-%D-%h.m3u". A current name without an extension stays without one; the default counts
    // only when the name is empty.
    if (!iCurrent.isEmpty())
        return ChangeFileExtension(pattern, FileExtension(iCurrent));
    if (!iDefaultExtension.isEmpty())
        return pattern + QLatin1Char('.') + iDefaultExtension;
    return pattern;
}

TDBAdminMusicTemplateEditForm::TDBAdminMusicTemplateEditForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance,
                                                             IDBConnectionPtr iDatabase, bool iIsNew,
                                                             IDBMusicTemplatePtr iTemplate)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), fTemplate(std::move(iTemplate)), fIsNew(iIsNew) {
    setWindowTitle(Translate("Edit Music Template"));
    resize(760, 560);
    fFolders = fDatabase->GetFolders(true);
    // Importers whose class isn't a file storage class are left out. The order found here is also
    // that of the rows in cbFileFormat, so neither may be sorted alone.
    for (const IFactoryClassPtr& importer : fInstance->GetFactory().GetClasses<IPlaylistImporter>())
        if (const auto storage = std::dynamic_pointer_cast<IFileStorageClass>(importer))
            fImporters.push_back(storage);

    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    layout->addWidget(pcPages, 1);

    auto* general = new QWidget(pcPages);
    auto* generalForm = new QFormLayout(general);
    edName = new QLineEdit(general);
    edDescription = new QPlainTextEdit(general);
    generalForm->addRow(Translate("Name:"), edName);
    generalForm->addRow(Translate("Description:"), edDescription);
    pcPages->addTab(general, Translate("General"));

    auto* blocks = new QWidget(pcPages);
    auto* blocksLayout = new QVBoxLayout(blocks);
    tcBlocks = new QTabBar(blocks);
    // The number is put in after the translation, so a translated text has to keep the "%d".
    for (int block = 1; block <= cMusicTemplateBlockCount; ++block)
        tcBlocks->addTab(Translate("Block %d").replace(QStringLiteral("%d"), QString::number(block)));
    blocksLayout->addWidget(tcBlocks);
    auto* gbSettings = new QGroupBox(Translate("Settings"), blocks);
    auto* settings = new QFormLayout(gbSettings);
    cbSource = new QComboBox(gbSettings);
    cbMode = new QComboBox(gbSettings);
    FillEnumCaptions<TDBMusicSource>(*cbSource);
    FillEnumCaptions<TDBMusicBlockMode>(*cbMode);
    settings->addRow(Translate("Source:"), cbSource);
    settings->addRow(Translate("Mode:"), cbMode);
    blocksLayout->addWidget(gbSettings);
    auto* blockRow = new QHBoxLayout;
    fBlockPage = CreateInstanceForm<TEditDBMusicBlockConfigForm>(blocks, fInstance, fDatabase);
    // As a plain widget the form sits inside the tab instead of opening as a window of its own.
    fBlockPage->setWindowFlags(Qt::Widget);
    blockRow->addWidget(fBlockPage, 2);
    auto* gbFolders = new QGroupBox(Translate("Available Folders"), blocks);
    auto* folders = new QVBoxLayout(gbFolders);
    lbFolders = new QListWidget(gbFolders);
    lbFolders->setDragEnabled(true);
    lbFolders->setDragDropMode(QAbstractItemView::DragOnly);
    for (int i = 0; i < fFolders->GetCount(); ++i) {
        // The data of a folder entry is its depth, its value the caption and its name the key. The
        // depth shows as dashes, so depth 2 puts "----" before the caption; the key goes into the
        // user role, where AddFolderOfLine reads it.
        const auto depth = int(fFolders->GetData(i));
        const QString caption = fFolders->GetValueFromIndex(i);
        auto* line = new QListWidgetItem(
            depth > 0 ? QStringLiteral("--").repeated(depth) + QLatin1Char(' ') + caption : caption,
            lbFolders);
        line->setData(Qt::UserRole, fFolders->GetName(i));
    }
    folders->addWidget(lbFolders);
    blockRow->addWidget(gbFolders, 1);
    blocksLayout->addLayout(blockRow, 1);
    pcPages->addTab(blocks, Translate("Block Definition"));
    fBlockPage->SetFolderSource(lbFolders);

    auto* import = new QWidget(pcPages);
    auto* importLayout = new QVBoxLayout(import);
    auto* gbStyle = new QGroupBox(Translate("File Style and Format"), import);
    auto* style = new QFormLayout(gbStyle);
    cbFileFormat = new QComboBox(gbStyle);
    for (const IFileStorageClassPtr& importer : fImporters)
        cbFileFormat->addItem(importer->GetClassDescription());
    // ApplyFileStyle casts the row to TPlaylistImportStyle, so these three lines must keep the
    // order of that enum.
    cbImportStyle = new QComboBox(gbStyle);
    cbImportStyle->addItems(
        {Translate("One file per day"), Translate("One file per hour"), Translate("One file per block")});
    cbHourSplitMode = new QComboBox(gbStyle);
    cbBlockSplitMode = new QComboBox(gbStyle);
    for (QComboBox* split : {cbHourSplitMode, cbBlockSplitMode})
        split->addItems({Translate("Automatic"), Translate("Don't split"), Translate("Fixed time"),
                         Translate("Duration"), Translate("Title contains"), Translate("Exact title")});
    edHourSplitParameter = new QLineEdit(gbStyle);
    edBlockSplitParameter = new QLineEdit(gbStyle);
    style->addRow(Translate("File format:"), cbFileFormat);
    style->addRow(Translate("File style:"), cbImportStyle);
    auto* hourSplit = new QHBoxLayout;
    hourSplit->addWidget(cbHourSplitMode, 1);
    hourSplit->addWidget(edHourSplitParameter, 1);
    style->addRow(Translate("Split hour by:"), hourSplit);
    auto* blockSplit = new QHBoxLayout;
    blockSplit->addWidget(cbBlockSplitMode, 1);
    blockSplit->addWidget(edBlockSplitParameter, 1);
    style->addRow(Translate("Split block by:"), blockSplit);
    importLayout->addWidget(gbStyle);
    auto* gbLocation = new QGroupBox(Translate("File Location"), import);
    auto* location = new QFormLayout(gbLocation);
    auto* sourceFolder = new QHBoxLayout;
    edSourceFolder = new QLineEdit(gbLocation);
    btnSourceFolder = new QPushButton(QStringLiteral("..."), gbLocation);
    btnSourceFolder->setFixedWidth(32);
    sourceFolder->addWidget(edSourceFolder);
    sourceFolder->addWidget(btnSourceFolder);
    location->addRow(Translate("Source folder:"), sourceFolder);
    edFilenameFormat = new QLineEdit(gbLocation);
    location->addRow(Translate("Filename Format:"), edFilenameFormat);
    importLayout->addWidget(gbLocation);
    importLayout->addStretch(1);
    pcPages->addTab(import, Translate("Import Settings"));

    auto* transitions = new QWidget(pcPages);
    auto* transitionsLayout = new QVBoxLayout(transitions);
    fTransitionPage = CreateInstanceForm<TEditDBTransitionRuleListForm>(transitions, fInstance, fDatabase);
    fTransitionPage->setWindowFlags(Qt::Widget);
    transitionsLayout->addWidget(fTransitionPage, 1);
    auto* note = new QLabel(
        Translate(
            "The scheduler inserts transition jingles between songs added by music block and music fill "
            "positions. Rules are based on the attributes of the music items (the speed, for example); the "
            "first matching rule determines the transition."),
        transitions);
    note->setWordWrap(true);
    transitionsLayout->addWidget(note);
    pcPages->addTab(transitions, Translate("Transitions"));

    AddOkCancelButtons(*layout, btnOk, btnCancel);

    const auto serializable = std::dynamic_pointer_cast<ISerializable>(fTemplate);
    fFilling = true;
    fTransitionPage->SetList(fTemplate->GetTransitionRules());
    LoadLinkToControls(*this, serializable);
    // The first importer is the default when the stored class ID matches none; with no importers
    // at all the index is -1.
    cbFileFormat->setCurrentIndex(fImporters.empty() ? -1 : 0);
    const QString format = fTemplate->GetField(QStringLiteral("FileFormat")).toString();
    for (std::size_t i = 0; i < fImporters.size(); ++i)
        if (fImporters[i]->GetClassID() == format)
            cbFileFormat->setCurrentIndex(int(i));
    // Blocks are numbered from 1 in the template and from 0 in fBlocks and on the tab bar. The
    // clones have to exist before ShowBlock runs, as it uses them unchecked.
    for (int block = 1; block <= cMusicTemplateBlockCount; ++block)
        fBlocks[std::size_t(block - 1)] =
            std::dynamic_pointer_cast<IDBMusicBlockConfig>(fTemplate->GetBlockConfig(block)->Clone());
    ShowBlock(0);
    // No handler is connected yet, so the enabled states are set here; false keeps the loaded
    // filename format as it is.
    ApplyFileStyle(false);
    fFilling = false;
    // A new template opens on "General" to be named, an existing one on "Block Definition".
    pcPages->setCurrentIndex(fIsNew ? 0 : 1);

    connect(tcBlocks, &QTabBar::currentChanged, this, [this](int iTab) { ShowBlock(iTab); });
    // activated fires for a choice of the user only, so the indexes that ShowBlock sets when the
    // tab changes are not written back. The choice goes into the clone at once, and changing tabs
    // needs no saving step.
    connect(cbSource, &QComboBox::activated, this, [this](int iIndex) {
        fBlocks[std::size_t(tcBlocks->currentIndex())]->SetField(QStringLiteral("Source"), iIndex);
    });
    connect(cbMode, &QComboBox::activated, this, [this](int iIndex) {
        fBlocks[std::size_t(tcBlocks->currentIndex())]->SetField(QStringLiteral("Mode"), iIndex);
    });
    connect(lbFolders, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* iLine) { AddFolderOfLine(lbFolders->row(iLine)); });
    // Any change in these three lists rebuilds the filename format, which replaces text typed
    // there except for its extension.
    for (QComboBox* combo : {cbImportStyle, cbHourSplitMode, cbBlockSplitMode})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { ApplyFileStyle(!fFilling); });
    connect(cbFileFormat, &QComboBox::currentIndexChanged, this, [this] { FileFormatChanged(); });
    connect(btnSourceFolder, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getExistingDirectory(this, Translate("Source folder"), edSourceFolder->text());
        // A cancelled folder dialog returns an empty string, and the old folder stays.
        if (!chosen.isEmpty())
            edSourceFolder->setText(chosen);
    });
    // accept() is the last step of OkClicked, so an exception on the way there leaves the dialog
    // open.
    connect(btnOk, &QPushButton::clicked, this, [this] { ReportingErrors([this] { OkClicked(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Hands the block page the clone itself, not a copy, because OkClicked reads fBlocks and doesn't
// ask the page for anything. A tab index outside the blocks, such as the -1 of an empty tab bar,
// is ignored.
void TDBAdminMusicTemplateEditForm::ShowBlock(int iTab) {
    if (iTab < 0 || iTab >= cMusicTemplateBlockCount)
        return;
    const IDBMusicBlockConfigPtr& block = fBlocks[std::size_t(iTab)];
    fBlockPage->SetList(block);
    cbSource->setCurrentIndex(block->GetField(QStringLiteral("Source")).toInt());
    cbMode->setCurrentIndex(block->GetField(QStringLiteral("Mode")).toInt());
}

// item() gives null for a row that doesn't exist, and then nothing is added. A double click has no
// drop target, hence the null and dmNowhere.
void TDBAdminMusicTemplateEditForm::AddFolderOfLine(int iLine) {
    const QListWidgetItem* line = lbFolders->item(iLine);
    if (line)
        fBlockPage->InsertFolderEntry(line->data(Qt::UserRole).toString(), nullptr, TDropMode::dmNowhere);
}

// Empty when no importer is selected, which callers take as "no default". The check for a negative
// index comes first because the cast to size_t would turn -1 into a huge number.
QString TDBAdminMusicTemplateEditForm::SelectedDefaultExtension() const {
    const int index = cbFileFormat->currentIndex();
    return index >= 0 && std::size_t(index) < fImporters.size()
               ? fImporters[std::size_t(index)]->GetDefaultExtension()
               : QString();
}

// A day file may be split into hours and blocks, an hour file into blocks only, and a block file
// not at all, so the split controls are enabled to match. No selection counts as the first style.
void TDBAdminMusicTemplateEditForm::ApplyFileStyle(bool iUpdateFilename) {
    const auto style = TPlaylistImportStyle(std::max(0, cbImportStyle->currentIndex()));
    const bool day = style == TPlaylistImportStyle::isDay;
    const bool hour = style == TPlaylistImportStyle::isHour;
    cbHourSplitMode->setEnabled(day);
    edHourSplitParameter->setEnabled(day);
    cbBlockSplitMode->setEnabled(day || hour);
    edBlockSplitParameter->setEnabled(day || hour);
    if (iUpdateFilename)
        edFilenameFormat->setText(
            MusicImportFilenameFormat(style, edFilenameFormat->text(), SelectedDefaultExtension()));
}

// Replaces just the extension and keeps the rest of the text: "%Y-%M-%D.m3u" becomes
// "%Y-%M-%D.xml" for the default extension "xml". An importer without a default extension changes
// nothing.
void TDBAdminMusicTemplateEditForm::FileFormatChanged() {
    if (fFilling)
        return;
    const QString extension = SelectedDefaultExtension();
    if (!extension.isEmpty())
        edFilenameFormat->setText(
            ChangeFileExtension(edFilenameFormat->text(), QLatin1Char('.') + extension));
}

void TDBAdminMusicTemplateEditForm::OkClicked() {
    SaveLinkToControls(*this, std::dynamic_pointer_cast<ISerializable>(fTemplate));
    const int format = cbFileFormat->currentIndex();
    // With no importer selected, the stored file format stays untouched.
    if (format >= 0 && std::size_t(format) < fImporters.size())
        fTemplate->SetField(QStringLiteral("FileFormat"), fImporters[std::size_t(format)]->GetClassID());
    // Assigns into the template's existing configurations rather than replacing them, so
    // references to those objects remain valid.
    for (int block = 1; block <= cMusicTemplateBlockCount; ++block)
        fTemplate->GetBlockConfig(block)->Assign(fBlocks[std::size_t(block - 1)]);
    accept();
}
