/*
 * Shows and edits the content of a region container item: a playlist for each region, the auto
 * fill method and an optional filler item. The constructor builds the fixed controls, FormCreate
 * adds the playlist view and the tabs, and the first show adds the drop target. ShowCurrentTab
 * hands the view the playlist of the selected region, so there is one view for all tabs. The
 * filler is held in fFiller, changed by drop, edit or clear, and given to the item in DoSaveItem.
 * Whatever replaces or edits fFiller calls UpdateFiller afterwards, as the text field only mirrors
 * it.
 */
#include "modules/Regions/RegionContainerEditPlaylistItemPageForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/PersistentListDragSource.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/PlaylistView/PlaylistDropTarget.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"
#include "Playlist/Model/Playlist.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The filler taken from a drop is a copy, so later edits of it leave the dragged item as it was.
// The result is null if the clone is no playlist item.
IPlaylistItemPtr CloneOf(const IPlaylistItemPtr& iItem) {
    return std::dynamic_pointer_cast<IPlaylistItem>(iItem->Clone());
}

} // namespace

TRegionContainerEditPlaylistItemPageForm::TRegionContainerEditPlaylistItemPageForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance), tcRegionContainer(new QTabBar(this)) {
    tcRegionContainer->setObjectName(QStringLiteral("tcRegionContainer"));
    tcRegionContainer->setExpanding(false);
    auto* gbOptions = new QGroupBox(Translate("Options"), this);
    auto* options = new QFormLayout(gbOptions);
    cbAutoFillMethod = new QComboBox(gbOptions);
    cbAutoFillMethod->setObjectName(QStringLiteral("cbAutoFillMethod"));
    options->addRow(Translate("Auto fill:"), cbAutoFillMethod);
    edFiller = new QLineEdit(gbOptions);
    edFiller->setObjectName(QStringLiteral("edFiller"));
    edFiller->setReadOnly(true);
    btnFillerEdit = new QPushButton(Translate("Edit..."), gbOptions);
    btnFillerEdit->setObjectName(QStringLiteral("btnFillerEdit"));
    btnFillerClear = new QPushButton(Translate("Clear"), gbOptions);
    btnFillerClear->setObjectName(QStringLiteral("btnFillerClear"));
    auto* filler = new QHBoxLayout;
    filler->addWidget(edFiller, 1);
    filler->addWidget(btnFillerEdit);
    filler->addWidget(btnFillerClear);
    options->addRow(Translate("Filler item:"), filler);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tcRegionContainer);
    layout->addWidget(gbOptions);
    // The signal can be connected before fContent exists, because ShowCurrentTab returns while it
    // is null.
    connect(tcRegionContainer, &QTabBar::currentChanged, this, [this] { ShowCurrentTab(); });
    connect(btnFillerEdit, &QPushButton::clicked, this, [this] { FillerEditClicked(); });
    connect(btnFillerClear, &QPushButton::clicked, this, [this] { FillerClearClicked(); });
}

TRegionContainerEditPlaylistItemPageForm::~TRegionContainerEditPlaylistItemPageForm() {
    // The drop target goes first, since its callbacks use this form. The view is a child widget
    // that QWidget's destructor deletes later, so its list is detached here while the form's
    // members still exist. Without FormCreate there is no view.
    fFillerDropTarget.reset();
    if (fContent)
        fContent->SetList(nullptr);
}

void TRegionContainerEditPlaylistItemPageForm::FormCreate() {
    TBaseEditPlaylistItemPageForm::FormCreate();
    fContent = new TTextPlaylistTreeView(this, QStringLiteral("RegionContainerContentPlaylist"), fInstance);
    fContent->setObjectName(QStringLiteral("fContent"));
    fContent->SetColumnVisible(TTextPlaylistTreeView::colTime, false);
    fContent->header()->setSectionResizeMode(TTextPlaylistTreeView::colTitle, QHeaderView::Stretch);
    fContent->setColumnWidth(TTextPlaylistTreeView::colNumber, 30);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Index 1 puts the view between the tab bar and the options; the stretch of 1 gives it the
    // spare height.
    layout->insertWidget(1, fContent, 1);
    // Entry 0 of the list is the common programme, which has no tab.
    const IStringsPtr regions = fInstance->GetRegions();
    // Stays in force to the end of the method, so that adding the first tab does not call
    // ShowCurrentTab; DoLoadItem does that once an item is there.
    const QSignalBlocker quiet(tcRegionContainer);
    for (int region = 1; region < regions->GetCount() && region <= 255; ++region)
        tcRegionContainer->addTab(regions->GetItem(region));
    for (int method = 0; method < EnumCountOf(TAutoFillMethod{}); ++method)
        cbAutoFillMethod->addItem(TEnum<TAutoFillMethod>::ToCaption(TAutoFillMethod(method)));
    fFirstShow = true;
    UpdateFiller();
}

void TRegionContainerEditPlaylistItemPageForm::showEvent(QShowEvent* iEvent) {
    TBaseEditPlaylistItemPageForm::showEvent(iEvent);
    // Qt sends a show event each time the page becomes visible again, while one drop target is
    // enough for the life of the form.
    if (!fFirstShow)
        return;
    fFirstShow = false;
    fFillerDropTarget = std::make_unique<TPlaylistDropTarget>(fInstance, edFiller);
    fFillerDropTarget->OnCanDrop = [this](TPlaylistDropTarget& iSender, const IPlaylistPtr& iItems,
                                          bool& ioAccept) {
        ioAccept = CanDropFiller(iSender.GetDragSource(), iItems);
    };
    fFillerDropTarget->OnDrop = [this](TPlaylistDropTarget& iSender, const IPlaylistPtr& iItems) {
        DropFiller(iSender.GetDragSource(), iItems);
    };
}

bool TRegionContainerEditPlaylistItemPageForm::SupportsItem(const IPlaylistItemPtr& iItem,
                                                            const ISerializablePtr&) {
    return std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(iItem) != nullptr;
}

bool TRegionContainerEditPlaylistItemPageForm::CanDropFiller(QObject* iSource, const IPlaylistPtr& iItems) {
    // For a list view of the program iItems is not looked at, since DropFiller fetches the dragged
    // playlist from the source itself.
    if (ListDragSourceOf(iSource, InterfaceID<IPlaylist>()))
        return true;
    // Another program's drag: one item or none, so that it is plain which one pads.
    return !iSource && iItems && iItems->GetCount() == 1;
}

void TRegionContainerEditPlaylistItemPageForm::DropFiller(QObject* iSource, const IPlaylistPtr& iItems) {
    if (IPersistentListDragSource* list = ListDragSourceOf(iSource, InterfaceID<IPlaylist>())) {
        const auto dragged =
            std::dynamic_pointer_cast<IPlaylist>(list->GetDragData(InterfaceID<IPlaylist>()));
        // The old filler goes before the new one is known: a list drag that yields no playlist, or
        // an empty one, leaves the field without a filler. A refused drag from elsewhere reaches
        // neither branch and keeps the old one.
        fFiller.reset();
        if (dragged && dragged->GetCount() > 0)
            fFiller = CloneOf(dragged->GetItem(0));
    } else if (CanDropFiller(iSource, iItems)) {
        fFiller = CloneOf(iItems->GetItem(0));
    }
    UpdateFiller();
}

void TRegionContainerEditPlaylistItemPageForm::FillerClearClicked() {
    fFiller.reset();
    UpdateFiller();
}

void TRegionContainerEditPlaylistItemPageForm::FillerEditClicked() {
    if (!fFiller)
        return;
    // The form is the dialog's parent, but the unique_ptr deletes the dialog on return, so dialogs
    // do not pile up until the form closes.
    const std::unique_ptr<TEditPlaylistItemForm> dialog(
        CreateInstanceForm<TEditPlaylistItemForm>(this, fInstance, fFiller, nullptr));
    dialog->exec();
    // Runs however the dialog was closed, as the title may be a new one.
    UpdateFiller();
}

void TRegionContainerEditPlaylistItemPageForm::UpdateFiller() {
    // The hint is ordinary text in the field, so whether there is a filler must be asked of
    // fFiller and not of the text.
    edFiller->setText(fFiller ? fFiller->GetTitle() : Translate("(Drag and drop an item here)"));
    btnFillerEdit->setEnabled(fFiller != nullptr);
    btnFillerClear->setEnabled(fFiller != nullptr);
}

void TRegionContainerEditPlaylistItemPageForm::ShowCurrentTab() {
    if (!fContent)
        return;
    const auto item = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(fItem);
    const int tab = tcRegionContainer->currentIndex();
    // The view is emptied rather than left alone, or it would go on showing the playlist of an
    // earlier item or region.
    if (!item || tab < 0) {
        fContent->SetList(nullptr);
        return;
    }
    // The first tab, index 0, is region 1. FormCreate adds at most 255 tabs, so the cast loses
    // nothing.
    fContent->SetList(item->GetContent(std::uint8_t(tab + 1)));
}

void TRegionContainerEditPlaylistItemPageForm::DoLoadItem() {
    TBaseEditPlaylistItemPageForm::DoLoadItem();
    if (const auto item = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(fItem)) {
        cbAutoFillMethod->setCurrentIndex(int(item->GetAutoFillMethod()));
        fFiller = item->GetFiller();
    }
    // Another item can arrive while the same tab stays selected; no signal comes then, and the
    // view must be switched here.
    ShowCurrentTab();
    UpdateFiller();
}

void TRegionContainerEditPlaylistItemPageForm::DoSaveItem() {
    TBaseEditPlaylistItemPageForm::DoSaveItem();
    const auto item = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(fItem);
    if (!item)
        return;
    // With nothing selected the index is -1, and the item keeps its method.
    if (cbAutoFillMethod->currentIndex() >= 0)
        item->SetAutoFillMethod(TAutoFillMethod(cbAutoFillMethod->currentIndex()));
    // After a clear this passes null. The region playlists need no step here, as the view works on
    // the item's own lists.
    item->SetFiller(fFiller);
}

void TRegionContainerEditPlaylistItemPageForm::DoReleaseItem() {
    TBaseEditPlaylistItemPageForm::DoReleaseItem();
    // Comes after the base call so that it sees fItem as that call leaves it: if it is empty, the
    // view lets go of the released item's playlist.
    ShowCurrentTab();
}
