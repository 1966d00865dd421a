/*
 * Edits a region container position of a template, with one sub-playlist number for each region.
 * The numbers live in fSubPlaylists while the dialog is open: DoLoad fills the array from the
 * item, the tab bar chooses which entry the one combo box shows, a choice by the user changes that
 * entry, and DoSave writes the array back. Tab t stands for region t + 1 throughout, and the row
 * in the combo box is the sub-playlist number itself.
 */
#include "modules/Regions/RegionContainerDBTemplateItemConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ControlFillers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

TRegionContainerDBTemplateItemConfigForm::TRegionContainerDBTemplateItemConfigForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject)
    : TBaseDBTemplateItemConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* gbContainer = new QGroupBox(Translate("Container Properties"));
    auto* container = new QFormLayout(gbContainer);
    edTitle = new QLineEdit(gbContainer);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    edArtist = new QLineEdit(gbContainer);
    edArtist->setObjectName(QStringLiteral("edArtist"));
    cbItemType = new QComboBox(gbContainer);
    cbItemType->setObjectName(QStringLiteral("cbItemType"));
    cbAutoFillMethod = new QComboBox(gbContainer);
    cbAutoFillMethod->setObjectName(QStringLiteral("cbAutoFillMethod"));
    container->addRow(Translate("Title:"), edTitle);
    container->addRow(Translate("Artist:"), edArtist);
    container->addRow(Translate("Type:"), cbItemType);
    container->addRow(Translate("Auto fill:"), cbAutoFillMethod);
    AddToGeneralPage(gbContainer);
    AddToGeneralPage(gbTiming);
    AddToGeneralPage(gbOpenerCloser);

    tsContent = new QWidget(pcPages);
    tsContent->setObjectName(QStringLiteral("tsContent"));
    pcPages->insertTab(1, tsContent, Translate("Content"));
    auto* content = new QVBoxLayout(tsContent);
    tcRegion = new QTabBar(tsContent);
    tcRegion->setObjectName(QStringLiteral("tcRegion"));
    tcRegion->setExpanding(false);
    content->addWidget(tcRegion);
    auto* gbSubPlaylist = new QGroupBox(Translate("Sub-Playlist"), tsContent);
    auto* subPlaylist = new QVBoxLayout(gbSubPlaylist);
    cbCategory = new QComboBox(gbSubPlaylist);
    cbCategory->setObjectName(QStringLiteral("cbCategory"));
    subPlaylist->addWidget(cbCategory);
    content->addWidget(gbSubPlaylist);
    content->addStretch(1);
    connect(tcRegion, &QTabBar::currentChanged, this, [this] { RegionChanged(); });
    // "activated" comes only from a choice by the user. RegionChanged sets the index in code, and
    // with currentIndexChanged that would write the shown, possibly clamped, number back into the
    // array.
    connect(cbCategory, &QComboBox::activated, this, [this] { CategoryChanged(); });
}

void TRegionContainerDBTemplateItemConfigForm::FormCreate() {
    {
        // The first tab added becomes the current one and would emit currentChanged before DoLoad
        // has filled the numbers.
        const QSignalBlocker quiet(tcRegion);
        // Entry 0 of the list is the common programme, which has no tab.
        const IStringsPtr regions = fInstance->GetRegions();
        // Region numbers are passed as std::uint8_t and index an array of 256, so tabs end at
        // region 255.
        for (int region = 1; region < regions->GetCount() && region <= 255; ++region)
            tcRegion->addTab(regions->GetItem(region));
    }
    if (const IStringsPtr names = fEditData ? fEditData->SubPlaylists : nullptr)
        for (int i = 0; i < names->GetCount(); ++i)
            cbCategory->addItem(names->GetItem(i));
    cbCategory->setCurrentIndex(cbCategory->count() > 0 ? 0 : -1);
    FillItemTypeComboBox(*cbItemType);
    // Captions are added in the order of the enum values, so that DoLoad and DoSave can convert
    // between row and value by a plain cast.
    for (int method = 0; method < EnumCountOf(TAutoFillMethod{}); ++method)
        cbAutoFillMethod->addItem(TEnum<TAutoFillMethod>::ToCaption(TAutoFillMethod(method)));
    TBaseDBTemplateItemConfigForm::FormCreate();
}

void TRegionContainerDBTemplateItemConfigForm::DoLoad() {
    TBaseDBTemplateItemConfigForm::DoLoad();
    const auto item = std::dynamic_pointer_cast<IRegionContainerDBTemplateItem>(fObject);
    if (!item)
        return;
    // The counter is wider than the region number on purpose: a std::uint8_t is never above 255,
    // so the loop would not end.
    for (std::size_t region = 1; region <= 255; ++region)
        fSubPlaylists[region] = item->GetSubPlaylist(std::uint8_t(region));
    edTitle->setText(item->GetTitle());
    edArtist->setText(item->GetArtist());
    cbItemType->setCurrentIndex(int(item->GetItemType()));
    cbAutoFillMethod->setCurrentIndex(int(item->GetAutoFillMethod()));
    // Loading does not change the current tab, so no signal would bring the combo box up to date.
    RegionChanged();
}

void TRegionContainerDBTemplateItemConfigForm::RegionChanged() {
    const int tab = tcRegion->currentIndex();
    if (tab < 0)
        return;
    // Only the display is clamped. With three rows a stored 7 shows row 2, yet the array keeps 7
    // until the user chooses a row; with no rows both bounds are -1 and nothing is selected.
    cbCategory->setCurrentIndex(std::clamp(fSubPlaylists[std::size_t(tab + 1)], -1, cbCategory->count() - 1));
}

void TRegionContainerDBTemplateItemConfigForm::CategoryChanged() {
    const int tab = tcRegion->currentIndex();
    if (tab >= 0)
        fSubPlaylists[std::size_t(tab + 1)] = cbCategory->currentIndex();
}

void TRegionContainerDBTemplateItemConfigForm::DoSave() {
    TBaseDBTemplateItemConfigForm::DoSave();
    const auto item = std::dynamic_pointer_cast<IRegionContainerDBTemplateItem>(fObject);
    if (!item)
        return;
    // Regions without a tab are written too, with the numbers that DoLoad read for them.
    for (std::size_t region = 1; region <= 255; ++region)
        item->SetSubPlaylist(std::uint8_t(region), fSubPlaylists[region]);
    item->SetTitle(edTitle->text());
    item->SetArtist(edArtist->text());
    // A combo box without a selection reports -1, which is no enum value; 0 is stored instead.
    item->SetItemType(TPlaylistItemType(std::max(0, cbItemType->currentIndex())));
    item->SetAutoFillMethod(TAutoFillMethod(std::max(0, cbAutoFillMethod->currentIndex())));
}
