/*
 * Builds the voice tracking settings page in code and moves its values in three steps: the
 * constructor fills the widgets from the module, Save copies them back to the module, and
 * SavePermanently writes the module's state to the configuration. SavePermanently does not look at
 * the widgets, so edits reach the configuration only if Save ran before. The file format is edited
 * on a private copy until Save. The check lists carry no option values of their own: a row's
 * number alone decides which option it stands for.
 */
#include "modules/VT/VTConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Audio/DSPPluginListInterface.h"
#include "Classes/Interfaces/Audio/FileEncoderSettingsInterface.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"
#include "GUI/Settings/Window/FolderChooser.h"
#include "modules/VT/VTModule.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Taken from the module's own constant, so that this page writes to the category from which
// TVTModule::Initialize reads.
const QString cCategory = QString::fromUtf16(TVTModule::cCategory);

// Rows keep the order of the captions, and callers use the row number as an index into their
// options. Sorting or inserting rows would silently assign ticks to other options.
QListWidget* CheckList(QWidget* iParent, const QString& iName, const QStringList& iCaptions) {
    auto* list = new QListWidget(iParent);
    list->setObjectName(iName);
    for (const QString& caption : iCaptions) {
        // Passing the list to the item's constructor appends the item and makes the list its
        // owner.
        auto* row = new QListWidgetItem(caption, list);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // Needed even for an unticked row: Qt draws a check box only once an item has a check
        // state.
        row->setCheckState(Qt::Unchecked);
    }
    return list;
}

// iRow must be an existing row, since item() returns null outside the list and the result is used
// directly. The same holds for Check.
bool Checked(QListWidget* iList, int iRow) {
    return iList->item(iRow)->checkState() == Qt::Checked;
}

void Check(QListWidget* iList, int iRow, bool iValue) {
    iList->item(iRow)->setCheckState(iValue ? Qt::Checked : Qt::Unchecked);
}

} // namespace

QString TVTConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Voice Tracking")});
}

// The module must be there for the whole life of the page; fModule is used without a test here and
// in both save methods. The widgets belong to their Qt parents, so the raw pointers kept in the
// fields are for access only.
TVTConfigPageForm::TVTConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime), fModule(FindModule<IVTModule>(iInstance, true)) {
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* general = new QWidget(pcMain);
    auto* generalLayout = new QVBoxLayout(general);
    auto* group = new QGroupBox(Translate("Recorded Tracks"), general);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(Translate("Save to folder:"), group), 0, 0);
    edOutputFolder = new QLineEdit(group);
    edOutputFolder->setObjectName(QStringLiteral("edOutputFolder"));
    grid->addWidget(edOutputFolder, 0, 1);
    btnSelectOutputFolder = new QPushButton(QStringLiteral("..."), group);
    btnSelectOutputFolder->setObjectName(QStringLiteral("btnSelectOutputFolder"));
    grid->addWidget(btnSelectOutputFolder, 0, 2);
    grid->addWidget(new QLabel(Translate("Format:"), group), 1, 0);
    lblFileFormat = new QLabel(group);
    lblFileFormat->setObjectName(QStringLiteral("lblFileFormat"));
    grid->addWidget(lblFileFormat, 1, 1);
    btnSelectFileFormat = new QPushButton(QStringLiteral("..."), group);
    btnSelectFileFormat->setObjectName(QStringLiteral("btnSelectFileFormat"));
    grid->addWidget(btnSelectFileFormat, 1, 2);
    generalLayout->addWidget(group);
    generalLayout->addStretch(1);
    pcMain->addTab(general, Translate("General"));

    QStringList options;
    // Row i stands for TVTOption(i). Filling the list below and reading it in Save rely on the
    // same numbering, which runs from 0 without gaps.
    for (int i = 0; i < EnumCount<TVTOption>(); ++i)
        options << Translate(TEnum<TVTOption>::ToCaption(TVTOption(i)));
    clbOptions = CheckList(pcMain, QStringLiteral("clbOptions"), options);
    pcMain->addTab(clbOptions, Translate("Options"));
    // The captions must follow the order of cShownBarOptions: row 2, the split bar, belongs to its
    // element 2, pboSplit. A new option needs an entry in both places.
    clbProgressBarOptions =
        CheckList(pcMain, QStringLiteral("clbProgressBarOptions"),
                  {Translate("Enable progress bar"), Translate("Show ramp in progress bar"),
                   Translate("Split progress bar during ramp"), Translate("Show only nearest ramp")});
    pcMain->addTab(clbProgressBarOptions, Translate("Progress Bar"));

    auto* effects = new QWidget(pcMain);
    auto* effectsLayout = new QVBoxLayout(effects);
    auto* note =
        new QLabel(Translate("The following effects will be applied to any recorded voice track. Additional "
                             "effects can be applied manually in the Mix Editor."),
                   effects);
    note->setWordWrap(true);
    effectsLayout->addWidget(note);
    auto* pnlEffects = new QWidget(effects);
    pnlEffects->setObjectName(QStringLiteral("pnlEffects"));
    auto* pnlEffectsLayout = new QVBoxLayout(pnlEffects);
    pnlEffectsLayout->setContentsMargins(0, 0, 0, 0);
    effectsLayout->addWidget(pnlEffects, 1);
    pcMain->addTab(effects, Translate("Effects"));
    fEffectsForm = CreateInstanceForm<TConfigObjectListConfigPageForm>(pnlEffects, fInstance, iRuntime);
    // Turns the form into a plain child widget, so that it sits inside the tab instead of opening
    // as a window. Changing the flags hides a widget in Qt, hence the show() further down.
    fEffectsForm->setWindowFlags(Qt::Widget);
    pnlEffectsLayout->addWidget(fEffectsForm);
    // The module has no effect list when no class for one is registered; the embedded form then
    // gets none.
    if (const IBassFileDSPPluginListPtr list = fModule->GetDefaultEffects())
        fEffectsForm->SetList(list);
    fEffectsForm->show();

    edOutputFolder->setText(fModule->GetOutputFolder());
    // The first registered encoder settings class is used, as in the module. With none registered
    // the working copy stays null, the format label stays empty and the format button does
    // nothing.
    if (!fInstance->GetFactory().GetClasses<IFileEncoderSettings>().empty()) {
        fFileEncoderSettings = fInstance->GetFactory().CreateObject<IFileEncoderSettings>(0);
        // A copy, so that a format chosen on the page leaves the module's settings alone until
        // Save.
        fFileEncoderSettings->Assign(fModule->GetFileEncoderSettings());
        lblFileFormat->setText(fFileEncoderSettings->GetSummary());
    }
    const TVTOptions current = fModule->GetOptions();
    for (int i = 0; i < EnumCount<TVTOption>(); ++i)
        Check(clbOptions, i, current.Contains(TVTOption(i)));
    const TProgressBarOptions bars = fModule->GetProgressBarOptions();
    for (std::size_t i = 0; i < cShownBarOptions.size(); ++i)
        Check(clbProgressBarOptions, int(i), bars.Contains(cShownBarOptions[i]));

    connect(btnSelectOutputFolder, &QPushButton::clicked, this, [this] {
        const QString folder = ChooseFolder(this, Translate("Output folder"), edOutputFolder->text());
        // An empty answer keeps the folder already entered.
        if (!folder.isEmpty())
            edOutputFolder->setText(folder);
    });
    connect(btnSelectFileFormat, &QPushButton::clicked, this, [this] { SelectFileFormat(); });
}

TVTConfigPageForm::~TVTConfigPageForm() {
    FormDestroy();
}

// Lets the user edit the working copy. The label is renewed only when the adapter reports success;
// without an adapter for this class of settings nothing happens.
void TVTConfigPageForm::SelectFileFormat() {
    if (!fFileEncoderSettings)
        return;
    if (const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fInstance, fFileEncoderSettings))
        if (adapter->ConfigureObject(fInstance, fFileEncoderSettings, nullptr))
            lblFileFormat->setText(fFileEncoderSettings->GetSummary());
}

void TVTConfigPageForm::Save() {
    fModule->SetOutputFolder(edOutputFolder->text());
    // Copies into the object the module already holds instead of replacing it, so others holding
    // that object see the new format too.
    if (fFileEncoderSettings && fModule->GetFileEncoderSettings())
        fModule->GetFileEncoderSettings()->Assign(fFileEncoderSettings);
    // The page does not show AutoHide: what the running program has stays.
    TProgressBarOptions bars =
        fModule->GetProgressBarOptions() & TProgressBarOptions{TProgressBarOption::pboAutoHide};
    // Ticked rows are added to what was kept above. If the module has pboEnabled and pboAutoHide
    // and only the ramp row is ticked, the result is pboAutoHide and pboRamp.
    for (std::size_t i = 0; i < cShownBarOptions.size(); ++i)
        if (Checked(clbProgressBarOptions, int(i)))
            bars.Include(cShownBarOptions[i]);
    fModule->SetProgressBarOptions(bars);
    // Starts empty, unlike the bars: this list has a row for every TVTOption, so there is nothing
    // hidden to preserve.
    TVTOptions options;
    for (int i = 0; i < EnumCount<TVTOption>(); ++i)
        if (Checked(clbOptions, i))
            options.Include(TVTOption(i));
    fModule->SetOptions(options);
}

void TVTConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    const QString output = QStringLiteral("Output");
    // The encoder's values and the folder share the section "Output", from which the module reads
    // both at its start.
    if (const IFileEncoderSettingsPtr settings = fModule->GetFileEncoderSettings())
        config.WriteSectionValues(cCategory, output, settings->GetConfig());
    // The counterpart of ExpandDataFolderPath in the module's Initialize: the module holds the
    // expanded path, the configuration the form made here.
    config.WriteString(cCategory, output, QStringLiteral("Folder"),
                       MakeDataFolderPath(fInstance, fModule->GetOutputFolder()));
    WriteOnOffSet(config, cCategory, QStringLiteral("Options"), fModule->GetOptions());
    // Built from the same array as the rows, so the options named here for writing are the ones
    // the page offers, without pboAutoHide.
    TProgressBarOptions shown;
    for (const TProgressBarOption option : cShownBarOptions)
        shown.Include(option);
    WriteOnOffSet(config, cCategory, QStringLiteral("ProgressBar"), fModule->GetProgressBarOptions(),
                  QString(), shown);
    // Save has no step for the effects because the embedded form was given the module's list
    // itself; its present content is written here.
    config.WriteMultiSectionValues(cCategory, QStringLiteral("DefaultEffect"),
                                   fModule->GetDefaultEffects()->GetConfig());
}
