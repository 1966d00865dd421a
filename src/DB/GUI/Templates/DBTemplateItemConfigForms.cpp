/*
 * Implements the dialog pages for the different kinds of hour template positions, on top of a base
 * page that supplies the tabs, the general page, the edit data and the database. Each constructor
 * adds its own group of controls, FormCreate fills lists that must exist before a value is
 * selected, and DoLoad and DoSave carry values between controls and the position in fObject. The
 * overrides call the base class as well, so the common fields travel with the specific ones. Pages
 * without their own DoLoad and DoSave leave their controls to the field links declared in the
 * header. The functions at the end register the pages with the factory.
 */
#include "DB/GUI/Templates/DBTemplateItemConfigForms.h"

#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "DB/GUI/ButtonedEdit.h"
#include "DB/GUI/DBItemEdits.h"
#include "GUI/Forms/ControlFillers.h"
#include "GUI/Forms/MessageDialog.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Returns a titled group without a parent and hands out its form layout, which the group owns. The
// callers pass the group on to AddToGeneralPage once its rows are in place.
QGroupBox* NewGroup(const QString& iTitle, QFormLayout*& oLayout) {
    auto* group = new QGroupBox(iTitle);
    oLayout = new QFormLayout(group);
    return group;
}

} // namespace

// ---- random ------------------------------------------------------------------------------------

TRandomDBTemplateItemConfigForm::TRandomDBTemplateItemConfigForm(QWidget* iOwner,
                                                                 const IInstanceDataPtr& iInstance,
                                                                 void* iData, IInterfacePtr iObject)
    : TBaseDBTemplateItemConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fAttributeNames(std::make_shared<TStringsAdapter>()) {
    QFormLayout* folder = nullptr;
    QGroupBox* gbFolder = NewGroup(Translate("Folder"), folder);
    cbFolder = new QComboBox(gbFolder);
    cbRecursive = new QCheckBox(Translate("Include subfolders"), gbFolder);
    folder->addRow(Translate("Folder:"), cbFolder);
    folder->addRow(cbRecursive);
    AddToGeneralPage(gbFolder);
    // pcPages and fDatabase are already set here, because the base constructor has run. The filter
    // controls come back through the last two arguments.
    tsFilters = NewFiltersPage(pcPages, fDatabase, cbTypeFilter, sgAttributes);
    pcPages->addTab(tsFilters, Translate("Filters"));
}

// The type list has to be filled before DoLoad selects a row in it by number. If there is no
// standard attribute list, the empty one from the constructor remains in use.
void TRandomDBTemplateItemConfigForm::FormCreate() {
    FillTypeFilterComboBox(*cbTypeFilter);
    if (const IStandardAttributeListPtr standard = GetAllStandardAttributes(fInstance))
        fAttributeNames = standard->GetNames();
    // The dialog opens on the page that matches the column clicked in the template: the filters
    // for colFilters, the general page for other columns or when there is no edit data.
    pcPages->setCurrentWidget(fEditData && fEditData->ClickedColumn == TDBTemplateTreeViewColumn::colFilters
                                  ? tsFilters
                                  : tsGeneral);
    TBaseDBTemplateItemConfigForm::FormCreate();
}

void TRandomDBTemplateItemConfigForm::DoLoad() {
    TBaseDBTemplateItemConfigForm::DoLoad();
    const auto item = std::dynamic_pointer_cast<IBaseRandomDBTemplateItem>(fObject);
    FillFolderComboBox(fEditData ? fEditData->Folders : nullptr, *cbFolder, item->GetFolder());
    // The row number is taken to be the numeric value of the item type, so the list must keep the
    // order of TPlaylistItemType. DoSave converts back in the same way.
    cbTypeFilter->setCurrentIndex(int(item->GetItemType()));
    sgAttributes->Load(fAttributeNames, item->GetAttributes());
}

// The open grid cell is committed before anything is read, so that a value still being typed is
// part of the saved filter.
void TRandomDBTemplateItemConfigForm::DoSave() {
    sgAttributes->CommitOpenEdit();
    TBaseDBTemplateItemConfigForm::DoSave();
    const auto item = std::dynamic_pointer_cast<IBaseRandomDBTemplateItem>(fObject);
    // An index of -1 means that no folder is selected; the position then keeps its folder.
    if (cbFolder->currentIndex() >= 0)
        item->SetFolder(cbFolder->currentData().toString());
    // With no row selected, currentIndex is -1 and max turns it into 0, so the cast always gets a
    // value from the start of the enum or above.
    item->SetItemType(TPlaylistItemType(std::max(0, cbTypeFilter->currentIndex())));
    item->GetAttributes()->Assign(sgAttributes->GetFilters());
}

// ---- specific ----------------------------------------------------------------------------------

TSpecificDBTemplateItemConfigForm::TSpecificDBTemplateItemConfigForm(QWidget* iOwner,
                                                                     const IInstanceDataPtr& iInstance,
                                                                     void* iData, IInterfacePtr iObject)
    : TBaseDBTemplateItemConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QFormLayout* layout = nullptr;
    QGroupBox* gbItem = NewGroup(Translate("Item"), layout);
    edItem = new TButtonedEdit(gbItem);
    // The edit shows a caption while fItemID holds the value, so the text is changed only through
    // the selection and the clear button.
    edItem->setReadOnly(true);
    layout->addRow(Translate("Item:"), edItem);
    AddToGeneralPage(gbItem);
    connect(edItem, &TButtonedEdit::Clicked, this, [this] {
        ReportingErrors([this] {
            double duration = 0;
            // The selection fills both the duration and fItemID. Only on success is the length
            // copied to dtDuration, a control of the base page, so cancelling keeps a duration
            // entered by hand.
            if (SelectItemWithDuration(fInstance, fDatabase, *edItem, duration, fItemID, this))
                dtDuration->setTime(SecondsToTimeOfDay(duration));
        });
    });
    // Clearing removes the item but leaves the duration as it is.
    connect(edItem->RightButton(), &QAction::triggered, this,
            [this] { ClearItemEdit(fDatabase, *edItem, fItemID); });
}

// The ID is read into fItemID first, then shown; from here on the handlers and DoSave work with
// the member and not with the text.
void TSpecificDBTemplateItemConfigForm::DoLoad() {
    TBaseDBTemplateItemConfigForm::DoLoad();
    fItemID = std::dynamic_pointer_cast<ISpecificDBTemplateItem>(fObject)->GetItem();
    ShowItemInEdit(fDatabase, *edItem, fItemID);
}

void TSpecificDBTemplateItemConfigForm::DoSave() {
    TBaseDBTemplateItemConfigForm::DoSave();
    std::dynamic_pointer_cast<ISpecificDBTemplateItem>(fObject)->SetItem(fItemID);
}

// ---- dummy -------------------------------------------------------------------------------------

TDummyDBTemplateItemConfigForm::TDummyDBTemplateItemConfigForm(QWidget* iOwner,
                                                               const IInstanceDataPtr& iInstance, void* iData,
                                                               IInterfacePtr iObject)
    : TBaseDBTemplateItemConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QFormLayout* layout = nullptr;
    QGroupBox* gbProperties = NewGroup(Translate("Item Properties"), layout);
    edTitle = new QLineEdit(gbProperties);
    edArtist = new QLineEdit(gbProperties);
    cbType = new QComboBox(gbProperties);
    // Adding the captions from 0 upwards makes each row number equal to its enum value, which is
    // what a link by row number to "ItemType" needs.
    for (int i = 0; i < EnumCount<TPlaylistItemType>(); ++i)
        cbType->addItem(TEnum<TPlaylistItemType>::ToCaption(TPlaylistItemType(i)));
    cbColor = new TColorBox(gbProperties);
    cbColor->AddExtendedColors();
    layout->addRow(Translate("Title:"), edTitle);
    layout->addRow(Translate("Artist:"), edArtist);
    layout->addRow(Translate("Type:"), cbType);
    layout->addRow(Translate("Color:"), cbColor);
    AddToGeneralPage(gbProperties);
}

// ---- music -------------------------------------------------------------------------------------

TBaseMusicDBTemplateItemConfigForm::TBaseMusicDBTemplateItemConfigForm(QWidget* iOwner,
                                                                       const IInstanceDataPtr& iInstance,
                                                                       void* iData, IInterfacePtr iObject)
    : TBaseDBTemplateItemConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QFormLayout* layout = nullptr;
    QGroupBox* gbBlock = NewGroup(Translate("Block"), layout);
    udBlock = new QSpinBox(gbBlock);
    // Block numbers start at 1. The range has to be set explicitly, as a QSpinBox ends at 99 by
    // default and would show block 120 as 99.
    udBlock->setRange(1, 32767);
    layout->addRow(Translate("Block number:"), udBlock);
    AddToGeneralPage(gbBlock);
}

// ---- sub-playlists -----------------------------------------------------------------------------

TBaseSubPlaylistDBTemplateItemConfigForm::TBaseSubPlaylistDBTemplateItemConfigForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject)
    : TBaseDBTemplateItemConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QFormLayout* layout = nullptr;
    QGroupBox* gbSubPlaylist = NewGroup(Translate("Sub-Playlist"), layout);
    cbSubPlaylist = new QComboBox(gbSubPlaylist);
    layout->addRow(cbSubPlaylist);
    AddToGeneralPage(gbSubPlaylist);
    // These two groups are not created here. They are handed over after the sub-playlist group, so
    // the choice of the sub-playlist comes first in the order of the calls.
    AddToGeneralPage(gbTiming);
    AddToGeneralPage(gbOpenerCloser);
}

// The position stores its sub-playlist as a number that is also the row in this list, so DoSave
// can write the current row directly: the first row is stored as 0. The order of the list in the
// edit data therefore carries meaning.
void TBaseSubPlaylistDBTemplateItemConfigForm::DoLoad() {
    TBaseDBTemplateItemConfigForm::DoLoad();
    FillSubPlaylistComboBox(fEditData ? fEditData->SubPlaylists : nullptr, *cbSubPlaylist,
                            std::dynamic_pointer_cast<ISubPlaylistDBTemplateItem>(fObject)->GetSubPlaylist());
}

void TBaseSubPlaylistDBTemplateItemConfigForm::DoSave() {
    TBaseDBTemplateItemConfigForm::DoSave();
    // Without a choice the position keeps its sub-playlist rather than one that none has.
    if (cbSubPlaylist->currentIndex() >= 0)
        std::dynamic_pointer_cast<ISubPlaylistDBTemplateItem>(fObject)->SetSubPlaylist(
            cbSubPlaylist->currentIndex());
}

// The base constructor has already added the sub-playlist, timing and opener groups; the
// container's own fields are handed over after them.
TSubPlaylistContainerDBTemplateItemConfigForm::TSubPlaylistContainerDBTemplateItemConfigForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject)
    : TBaseSubPlaylistDBTemplateItemConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QFormLayout* layout = nullptr;
    QGroupBox* gbContainer = NewGroup(Translate("Container Properties"), layout);
    edContainerTitle = new QLineEdit(gbContainer);
    edContainerArtist = new QLineEdit(gbContainer);
    cbContainerType = new QComboBox(gbContainer);
    layout->addRow(Translate("Title:"), edContainerTitle);
    layout->addRow(Translate("Artist:"), edContainerArtist);
    layout->addRow(Translate("Type:"), cbContainerType);
    AddToGeneralPage(gbContainer);
}

// The type list must have its rows before DoLoad sets the current one.
void TSubPlaylistContainerDBTemplateItemConfigForm::FormCreate() {
    FillItemTypeComboBox(*cbContainerType);
    TBaseSubPlaylistDBTemplateItemConfigForm::FormCreate();
}

void TSubPlaylistContainerDBTemplateItemConfigForm::DoLoad() {
    TBaseSubPlaylistDBTemplateItemConfigForm::DoLoad();
    const auto item = std::dynamic_pointer_cast<ISubPlaylistContainerDBTemplateItem>(fObject);
    edContainerTitle->setText(item->GetTitle());
    edContainerArtist->setText(item->GetArtist());
    // Row number and enum value are used interchangeably here and in DoSave, so
    // FillItemTypeComboBox has to list the types in enum order.
    cbContainerType->setCurrentIndex(int(item->GetItemType()));
}

void TSubPlaylistContainerDBTemplateItemConfigForm::DoSave() {
    TBaseSubPlaylistDBTemplateItemConfigForm::DoSave();
    const auto item = std::dynamic_pointer_cast<ISubPlaylistContainerDBTemplateItem>(fObject);
    item->SetTitle(edContainerTitle->text());
    item->SetArtist(edContainerArtist->text());
    // A missing selection (-1) is stored as the type with value 0.
    item->SetItemType(TPlaylistItemType(std::max(0, cbContainerType->currentIndex())));
}

// ---- advertising -------------------------------------------------------------------------------

TAdvertisingDBTemplateItemConfigForm::TAdvertisingDBTemplateItemConfigForm(QWidget* iOwner,
                                                                           const IInstanceDataPtr& iInstance,
                                                                           void* iData, IInterfacePtr iObject)
    : TBaseDBTemplateItemConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QFormLayout* layout = nullptr;
    QGroupBox* gbBlock = NewGroup(Translate("Block"), layout);
    cbBlock = new QComboBox(gbBlock);
    layout->addRow(Translate("Block:"), cbBlock);
    AddToGeneralPage(gbBlock);
}

// Reads the station's advertising configuration and lists its blocks. Without a database fAdConfig
// stays as default-constructed, and the list takes its rows from that. This has to happen before
// DoLoad, which limits its row to the number of entries.
void TAdvertisingDBTemplateItemConfigForm::FormCreate() {
    if (fDatabase)
        fAdConfig = TDBAdvertisingConfig(
            fDatabase->GetStationConfigValue(QStringLiteral("AdvertisingConfig"), QString()));
    // Blocks count from 1 and rows from 0, so block 3 ends up in row 2. Each block needs its row,
    // in order, for the conversions in DoLoad and DoSave to hold.
    for (int block = 1; block <= fAdConfig.GetBlockCount(); ++block)
        cbBlock->addItem(fAdConfig.GetBlockName(block, true));
    TBaseDBTemplateItemConfigForm::FormCreate();
}

void TAdvertisingDBTemplateItemConfigForm::DoLoad() {
    TBaseDBTemplateItemConfigForm::DoLoad();
    // Without an object the page starts on the first block.
    const int block =
        fObject ? std::dynamic_pointer_cast<ISerializable>(fObject)->GetField(QStringLiteral("Block")).toInt()
                : 1;
    // An empty list gets -1, no selection; it is tested first because std::clamp must not be
    // called with an upper bound below the lower one. Otherwise the row is kept within the list:
    // with four blocks, a stored block 7 gives clamp(6, 0, 3) = 3, the fourth block.
    cbBlock->setCurrentIndex(cbBlock->count() == 0 ? -1 : std::clamp(block - 1, 0, cbBlock->count() - 1));
}

void TAdvertisingDBTemplateItemConfigForm::DoSave() {
    TBaseDBTemplateItemConfigForm::DoSave();
    // Turns the row back into a block number counted from 1: row 2 is stored as block 3.
    std::dynamic_pointer_cast<ISerializable>(fObject)->SetField(QStringLiteral("Block"),
                                                                cbBlock->currentIndex() + 1);
}

// ---- registration ------------------------------------------------------------------------------

void RegisterDBTemplateItemConfigForms(IFactory& iFactory) {
    // The loop goes through pointers, so the form classes are not copied. The order of the list
    // matters, as it is the order of registration; add a new page with that in mind.
    for (const TInstanceFormClass* form :
         {&TBaseDBTemplateItemConfigForm::FormClass(), &TRandomDBTemplateItemConfigForm::FormClass(),
          &TSpecificDBTemplateItemConfigForm::FormClass(), &TDummyDBTemplateItemConfigForm::FormClass(),
          &TBaseMusicDBTemplateItemConfigForm::FormClass()})
        iFactory.RegisterClass<IConfigFormAdapter>(form->CreateAdapter(), 0);
}

// The first page is registered in its own right although the container page derives from it,
// because it also serves the positions that only name a sub-playlist.
void RegisterSubPlaylistDBTemplateItemConfigForms(IFactory& iFactory) {
    iFactory.RegisterClass<IConfigFormAdapter>(
        TBaseSubPlaylistDBTemplateItemConfigForm::FormClass().CreateAdapter(), 0);
    iFactory.RegisterClass<IConfigFormAdapter>(
        TSubPlaylistContainerDBTemplateItemConfigForm::FormClass().CreateAdapter(), 0);
}

void RegisterAdvertisingDBTemplateItemConfigForm(IFactory& iFactory) {
    iFactory.RegisterClass<IConfigFormAdapter>(
        TAdvertisingDBTemplateItemConfigForm::FormClass().CreateAdapter(), 0);
}
