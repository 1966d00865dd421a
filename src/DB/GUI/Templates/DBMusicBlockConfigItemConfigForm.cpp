/*
 * Builds the two-page dialog for one music block entry and moves its values between the controls
 * and the entry in fObject. The constructor creates and wires the controls, FormCreate fills the
 * type list and attribute names, DoLoad shows the entry and DoSave writes it back. The three item
 * edits only display captions; the IDs to be stored live in fItemID, fOpenerID and fCloserID,
 * which the select and clear handlers change along with the edit. The subfolder box and the type
 * list are absent from DoLoad and DoSave because the header links them to the fields "Recursive"
 * and "ItemType".
 */
#include "DB/GUI/Templates/DBMusicBlockConfigItemConfigForm.h"

#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/Translation.h"
#include "DB/GUI/ButtonedEdit.h"
#include "DB/GUI/DBItemEdits.h"
#include "GUI/Forms/MessageDialog.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The dialog data may be null, and the database is then null too. fDatabase is initialised from
// fEditData, so fEditData has to stay declared before it in the class.
TDBMusicBlockConfigItemConfigForm::TDBMusicBlockConfigItemConfigForm(QWidget* iOwner,
                                                                     const IInstanceDataPtr& iInstance,
                                                                     void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fEditData(static_cast<TEditDBMusicBlockConfigData*>(iData)),
      fDatabase(fEditData ? fEditData->Database : nullptr),
      fAttributeNames(std::make_shared<TStringsAdapter>()) {
    setWindowTitle(Translate("Configure Music Block Item"));
    auto* main = new QVBoxLayout(pnlMain);
    pcPages = new QTabWidget(pnlMain);
    main->addWidget(pcPages);
    tsGeneral = new QWidget(pcPages);
    // The page's two controls come back through cbTypeFilter and sgAttributes, which FormCreate,
    // DoLoad and DoSave rely on.
    tsFilters = NewFiltersPage(pcPages, fDatabase, cbTypeFilter, sgAttributes);
    pcPages->addTab(tsGeneral, Translate("General"));
    pcPages->addTab(tsFilters, Translate("Filters"));

    auto* general = new QVBoxLayout(tsGeneral);
    auto* gbSource = new QGroupBox(Translate("Source"), tsGeneral);
    auto* source = new QVBoxLayout(gbSource);
    // Both radio buttons have gbSource as parent, which makes Qt treat them as one exclusive pair:
    // checking one unchecks the other.
    rbFolder = new QRadioButton(Translate("Random item from the following folder:"), gbSource);
    cbFolder = new QComboBox(gbSource);
    cbRecursive = new QCheckBox(Translate("Include subfolders"), gbSource);
    rbSpecificItem = new QRadioButton(Translate("Specific item:"), gbSource);
    edItem = new TButtonedEdit(gbSource);
    for (QWidget* control :
         std::initializer_list<QWidget*>{rbFolder, cbFolder, cbRecursive, rbSpecificItem, edItem})
        source->addWidget(control);
    general->addWidget(gbSource);
    auto* gbOpenerCloser = new QGroupBox(Translate("Opener and Closer"), tsGeneral);
    auto* openerCloser = new QFormLayout(gbOpenerCloser);
    edOpener = new TButtonedEdit(gbOpenerCloser);
    edCloser = new TButtonedEdit(gbOpenerCloser);
    openerCloser->addRow(Translate("Opener:"), edOpener);
    openerCloser->addRow(Translate("Closer:"), edCloser);
    general->addWidget(gbOpenerCloser);
    general->addStretch(1);
    // Typing is blocked because text alone would not change the ID that DoSave stores.
    for (TButtonedEdit* edit : {edItem, edOpener, edCloser})
        edit->setReadOnly(true);

    // QComboBox emits activated for a choice by the user only, so filling the list in DoLoad does
    // not switch the entry to folder mode.
    connect(cbFolder, &QComboBox::activated, this, [this] { rbFolder->setChecked(true); });
    connect(edItem, &TButtonedEdit::Clicked, this, [this] { edItemClick(); });
    connect(edOpener, &TButtonedEdit::Clicked, this, [this] { edOpenerClick(); });
    connect(edCloser, &TButtonedEdit::Clicked, this, [this] { edCloserClick(); });
    // The inner handler copies both pointers, so it stays valid after this helper goes out of
    // scope. They point to a control and a member of this form, which is also the context object
    // of the connection.
    const auto bindClear = [this](TButtonedEdit* iEdit, QString* iID) {
        connect(iEdit->RightButton(), &QAction::triggered, this,
                [this, iEdit, iID] { ClearItemEdit(fDatabase, *iEdit, *iID); });
    };
    bindClear(edItem, &fItemID);
    bindClear(edOpener, &fOpenerID);
    bindClear(edCloser, &fCloserID);
}

// The mode switches only after an item was really chosen; a cancelled selection leaves the radio
// buttons as they were.
void TDBMusicBlockConfigItemConfigForm::edItemClick() {
    ReportingErrors([this] {
        if (SelectItemIntoEdit(fInstance, fDatabase, *edItem, fItemID, this))
            rbSpecificItem->setChecked(true);
    });
}

// Opener and closer apply in both modes, so unlike edItemClick these handlers leave the radio
// buttons alone.
void TDBMusicBlockConfigItemConfigForm::edOpenerClick() {
    ReportingErrors([this] { SelectItemIntoEdit(fInstance, fDatabase, *edOpener, fOpenerID, this); });
}

void TDBMusicBlockConfigItemConfigForm::edCloserClick() {
    ReportingErrors([this] { SelectItemIntoEdit(fInstance, fDatabase, *edCloser, fCloserID, this); });
}

// The type list is filled before the base class continues, since a QComboBox cannot select an
// index it does not have yet. Without a standard attribute list the empty one from the constructor
// stays, so fAttributeNames is never null through a failed lookup.
void TDBMusicBlockConfigItemConfigForm::FormCreate() {
    FillTypeFilterComboBox(*cbTypeFilter);
    if (const IStandardAttributeListPtr standard = GetAllStandardAttributes(fInstance))
        fAttributeNames = standard->GetNames();
    TBaseConfigForm::FormCreate();
}

void TDBMusicBlockConfigItemConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const auto entry = std::dynamic_pointer_cast<IDBMusicBlockConfigItem>(fObject);
    FillFolderComboBox(fEditData ? fEditData->Folders : nullptr, *cbFolder,
                       entry->GetField(QStringLiteral("Folder")).toString());
    // Any stored mode other than bcimSpecificItem is shown as the folder choice.
    const bool specific =
        entry->GetField(QStringLiteral("Mode")).toInt() == int(TDBMusicBlockConfigItemMode::bcimSpecificItem);
    (specific ? rbSpecificItem : rbFolder)->setChecked(true);
    // All three IDs are loaded whatever the mode, so an item stays available when the user
    // switches to the folder and back.
    fItemID = entry->GetField(QStringLiteral("Item")).toString();
    fOpenerID = entry->GetField(QStringLiteral("Opener")).toString();
    fCloserID = entry->GetField(QStringLiteral("Closer")).toString();
    ShowItemInEdit(fDatabase, *edItem, fItemID);
    ShowItemInEdit(fDatabase, *edOpener, fOpenerID);
    ShowItemInEdit(fDatabase, *edCloser, fCloserID);
    sgAttributes->Load(fAttributeNames, entry->GetAttributes());
}

// An attribute cell still open in the grid is committed first; otherwise its text would be missing
// from GetFilters below.
void TDBMusicBlockConfigItemConfigForm::DoSave() {
    sgAttributes->CommitOpenEdit();
    TBaseConfigForm::DoSave();
    const auto entry = std::dynamic_pointer_cast<IDBMusicBlockConfigItem>(fObject);
    // With no folder selected the index is -1 and the entry keeps the folder it had.
    if (cbFolder->currentIndex() >= 0)
        entry->SetField(QStringLiteral("Folder"), cbFolder->currentData().toString());
    entry->GetAttributes()->Assign(sgAttributes->GetFilters());
    // The mode alone tells which source counts. Folder and item are both stored, so the one not in
    // use is kept for a later switch.
    entry->SetField(QStringLiteral("Mode"),
                    int(rbFolder->isChecked() ? TDBMusicBlockConfigItemMode::bcimFolder
                                              : TDBMusicBlockConfigItemMode::bcimSpecificItem));
    entry->SetField(QStringLiteral("Item"), fItemID);
    entry->SetField(QStringLiteral("Opener"), fOpenerID);
    entry->SetField(QStringLiteral("Closer"), fCloserID);
}
