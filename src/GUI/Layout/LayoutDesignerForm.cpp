/*
 * Lets the operator arrange the parts of the main window with number fields or drag handles, both
 * working on the parts held in fPositions. The rows of fObjects, the items of fPositions and the
 * entries of fControlPositions share one index, so a part must be inserted at the same place in
 * all three. Selecting a row fills the fields and colours the handles; an edited field is applied
 * to the selected part, while a drag comes back through OnResize and refreshes the fields. Saving,
 * discarding, export and import pass a store to fPositions, either the configuration or a file of
 * its own.
 */
#include "GUI/Layout/LayoutDesignerForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/FormPosition.h"
#include "GUI/Forms/FormTranslation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Layout/ControlPosition.h"
#include "GUI/Layout/LayoutFile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString cPreferences = QStringLiteral("preferences");
const QString cDesignerSection = QStringLiteral("LayoutDesigner");
const QString cMouseResizing = QStringLiteral("MouseResizing");

QSpinBox* NumberEdit(int iMaximum) {
    auto* edit = new QSpinBox;
    edit->setRange(0, iMaximum);
    // A typed number applies on Enter, not at every key.
    edit->setKeyboardTracking(false);
    return edit;
}

} // namespace

// The window flags leave out the close button, and closeEvent refuses any other way of closing.
// The main window is the parent, so the designer is destroyed with it at the latest.
TLayoutDesignerForm::TLayoutDesignerForm(QWidget* iMainForm, const IInstanceDataPtr& iInstance)
    : QWidget(iMainForm, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowMinMaxButtonsHint),
      fInstance(iInstance), fMainForm(iMainForm) {
    setWindowTitle(Translate("Layout Designer"));
    resize(493, 405);

    auto* objects = new QGroupBox(Translate("Objects"));
    fObjects = new QListWidget;
    (new QVBoxLayout(objects))->addWidget(fObjects);

    auto* position = new QGroupBox(Translate("Position and Size"));
    auto* fields = new QFormLayout(position);
    fLeft = NumberEdit(5000);
    fTop = NumberEdit(5000);
    fWidth = NumberEdit(5000);
    fHeight = NumberEdit(5000);
    fZOrder = NumberEdit(1024);
    fields->addRow(Translate("Left:"), fLeft);
    fields->addRow(Translate("Top:"), fTop);
    fields->addRow(Translate("Width:"), fWidth);
    fields->addRow(Translate("Height:"), fHeight);
    fields->addRow(Translate("Z-Order:"), fZOrder);
    fDetach = new QCheckBox(Translate("Detach (requires restart)"));
    fields->addRow(fDetach);

    fMouseResizing = new QCheckBox(Translate("Enable mouse resizing"));
    // Set before the toggled signal is connected, so ShowHandles does not run here; AddControl
    // reads the box for each part that comes later.
    fMouseResizing->setChecked(
        fInstance->GetConfig()->ReadOnOff(cPreferences, cDesignerSection, cMouseResizing, true));
    auto* save = new QPushButton(Translate("Save layout"));
    auto* discard = new QPushButton(Translate("Discard layout"));
    auto* automatic = new QPushButton(Translate("Automatic layout"));
    auto* exportButton = new QPushButton(Translate("Export..."));
    auto* importButton = new QPushButton(Translate("Import..."));

    auto* right = new QVBoxLayout;
    right->addWidget(position);
    right->addWidget(fMouseResizing);
    right->addWidget(save);
    right->addWidget(discard);
    right->addWidget(automatic);
    right->addStretch();
    auto* files = new QHBoxLayout;
    files->addWidget(exportButton);
    files->addWidget(importButton);
    right->addLayout(files);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(objects, 1);
    layout->addLayout(right);

    connect(fObjects, &QListWidget::currentRowChanged, this, [this] { PositionSelected(); });
    // valueChanged also fires when the program sets a value, so the slots for the number fields
    // must test fRefreshing.
    for (QSpinBox* edit : {fLeft, fTop, fWidth, fHeight})
        connect(edit, &QSpinBox::valueChanged, this, [this] { ApplyBounds(); });
    connect(fZOrder, &QSpinBox::valueChanged, this, [this] { ApplyZOrder(); });
    connect(fDetach, &QCheckBox::clicked, this, [this] { ApplyDetached(); });
    connect(fMouseResizing, &QCheckBox::toggled, this, [this](bool iOn) { ShowHandles(iOn); });
    connect(save, &QPushButton::clicked, this, [this] { AskSave(); });
    connect(discard, &QPushButton::clicked, this, [this] { AskDiscard(); });
    connect(automatic, &QPushButton::clicked, this, [this] { AskAutomaticLayout(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { ChooseExport(); });
    connect(importButton, &QPushButton::clicked, this, [this] { ChooseImport(); });
    TranslateComponent(this);
}

// The handle option and the window position are preferences of the designer and are written
// whether or not the layout was saved.
TLayoutDesignerForm::~TLayoutDesignerForm() {
    fInstance->GetConfig()->WriteOnOff(cPreferences, cDesignerSection, cMouseResizing,
                                       fMouseResizing->isChecked());
    SaveFormPosition(fInstance, cDesignerSection, *this);
}

void TLayoutDesignerForm::AddControl(const QString& iSection, QWidget* iControl, int iZOrder,
                                     bool iOriginalDetached) {
    // The place given by Add is used for the handles and the list row too. If it is 1 in a list of
    // three, the former rows 1 and 2 become 2 and 3 everywhere.
    const int index = fPositions.Add(iSection, iControl, iZOrder, iOriginalDetached);
    auto position = std::make_unique<TControlPosition>(iControl, fMainForm, iOriginalDetached);
    // The object keeps its address when the unique_ptr moves into the vector, so the lambda below
    // can recognise it by this pointer.
    TControlPosition* handles = position.get();
    handles->SetVisible(fMouseResizing->isChecked());
    // The drag has already set the widget's geometry, so only the change mark and the fields are
    // left to do. The press that began the drag called OnSelect first, so the selected part is the
    // dragged one.
    handles->OnResize = [this] {
        fPositions.MarkChanged();
        RefreshFields();
    };
    // The row is searched for at each press, because parts added later can shift it; an index
    // captured here could go out of date.
    handles->OnSelect = [this, handles] {
        for (std::size_t i = 0; i < fControlPositions.size(); ++i)
            if (fControlPositions[i].get() == handles)
                Select(int(i));
    };
    fControlPositions.insert(fControlPositions.begin() + index, std::move(position));
    // The row comes last, so that selecting it finds its item and its handles in place.
    fObjects->insertItem(index, iSection);
}

void TLayoutDesignerForm::Select(int iIndex) {
    // Setting the row that is already current emits no signal, so the fields and the handle
    // colours are then refreshed directly.
    if (fObjects->currentRow() == iIndex)
        PositionSelected();
    else
        fObjects->setCurrentRow(iIndex);
}

int TLayoutDesignerForm::GetSelected() const {
    return fObjects->currentRow();
}

// Without a selection the row is -1, which matches no index: all handles turn black and the fields
// keep their values.
void TLayoutDesignerForm::PositionSelected() {
    RefreshFields();
    const int selected = GetSelected();
    for (std::size_t i = 0; i < fControlPositions.size(); ++i)
        fControlPositions[i]->SetActive(int(i) == selected);
}

void TLayoutDesignerForm::RefreshFields() {
    const int selected = GetSelected();
    if (selected < 0)
        return;
    // Each setValue below signals at once, while the later fields still hold the previous part's
    // numbers. Going from a part at 0, 0 sized 100 by 50 to one at 200, 80 sized 300 by 40, the
    // first setValue would otherwise make ApplyBounds give the new part 200, 0, 100, 50.
    fRefreshing = true;
    const QRect bounds = fPositions.Bounds(selected);
    fLeft->setValue(bounds.left());
    fTop->setValue(bounds.top());
    fWidth->setValue(bounds.width());
    fHeight->setValue(bounds.height());
    fZOrder->setValue(fPositions.GetItem(selected).ZOrder);
    fDetach->setChecked(fPositions.GetItem(selected).Detached);
    fRefreshing = false;
}

// Runs when any of the four fields changes and writes all four together. The handles have to be
// moved here, since only Drag takes them along by itself.
void TLayoutDesignerForm::ApplyBounds() {
    const int selected = GetSelected();
    if (fRefreshing || selected < 0)
        return;
    fPositions.SetBounds(selected, QRect(fLeft->value(), fTop->value(), fWidth->value(), fHeight->value()));
    fControlPositions[std::size_t(selected)]->PositionNodes();
}

void TLayoutDesignerForm::ApplyZOrder() {
    const int selected = GetSelected();
    if (fRefreshing || selected < 0)
        return;
    // The number is stored first, because ZOrderChanged reads the order of every part back from
    // fPositions.
    fPositions.SetZOrder(selected, fZOrder->value());
    ZOrderChanged();
}

// Needs no test of fRefreshing: it is connected to clicked, which setChecked does not emit. The
// choice is only recorded here; the window is not detached or attached at once.
void TLayoutDesignerForm::ApplyDetached() {
    const int selected = GetSelected();
    if (selected >= 0)
        fPositions.SetDetached(selected, fDetach->isChecked());
}

void TLayoutDesignerForm::ShowHandles(bool iVisible) {
    for (const auto& position : fControlPositions)
        position->SetVisible(iVisible);
}

// Gives the stacking of all parts anew. Each handle is listed behind its part with the same
// number, so an attached part with Z-order 3 adds ten entries of 3, while a detached one adds only
// itself, as its handles are null.
void TLayoutDesignerForm::ZOrderChanged() {
    TControlAndIntegerArray zOrders;
    for (int i = 0; i < fPositions.GetCount(); ++i) {
        const int zOrder = fPositions.GetItem(i).ZOrder;
        zOrders.push_back({fPositions.GetItem(i).Control.data(), zOrder});
        for (int n = 0; n < TControlPosition::cNodeCount; ++n)
            if (QWidget* node = fControlPositions[std::size_t(i)]->GetResizeNode(n))
                zOrders.push_back({node, zOrder});
    }
    ApplyZOrders(zOrders);
    for (const auto& position : fControlPositions)
        position->PositionNodes();
}

// True means that the caller may go on: nothing was changed, the layout was saved, or the operator
// chose No, which leaves the changes unsaved. Cancel, and any other answer, gives false.
bool TLayoutDesignerForm::SaveConfirmation() {
    if (!GetChanged())
        return true;
    switch (MessageDlgEx(Translate("Do you want to save the layout into layout.ini?"),
                         TMsgDlgType::mtConfirmation, Translate("Confirmation"), 2, 0,
                         {Translate("Yes"), Translate("No"), Translate("Cancel")})) {
    case 0:
        SaveLayout();
        return true;
    case 1:
        return true;
    default:
        return false;
    }
}

void TLayoutDesignerForm::SaveLayout() {
    TConfigLayoutStore store(fInstance->GetConfig());
    fPositions.Save(store);
}

// Common end of discarding and importing. The bounds then came from a store and not from a drag or
// a field, so the handles, the stacking and the fields all have to be brought up to date.
void TLayoutDesignerForm::AfterRead() {
    for (const auto& position : fControlPositions)
        position->PositionNodes();
    ZOrderChanged();
    RefreshFields();
}

void TLayoutDesignerForm::DiscardLayout() {
    TConfigLayoutStore store(fInstance->GetConfig());
    fPositions.Discard(store);
    AfterRead();
}

// Removes only the stored layout; the parts stay where they are on the screen. The change mark is
// cleared as well, so that no unsaved layout is left that could be written back over the automatic
// one.
void TLayoutDesignerForm::EraseLayout() {
    fInstance->GetConfig()->EraseCategory(cLayoutCategory);
    fPositions.ClearChanged();
}

void TLayoutDesignerForm::ExportLayout(const QString& iFilename) {
    TFileLayoutStore store(iFilename);
    // Exporting is no save of the layout file: what is unsaved stays so.
    const bool changed = fPositions.GetChanged();
    fPositions.Save(store);
    store.Flush();
    if (changed)
        fPositions.MarkChanged();
}

// Only the chosen file is handed over as the store, so the configuration's own layout is not
// written here; that takes SaveLayout.
void TLayoutDesignerForm::ImportLayout(const QString& iFilename) {
    TFileLayoutStore store(iFilename);
    fPositions.Import(store);
    AfterRead();
}

void TLayoutDesignerForm::AskSave() {
    // The answer is the index of the button: 0 is OK, and anything else leaves the stored layout
    // as it is.
    if (MessageDlgEx(Translate("Do you want to save the layout into layout.ini?"),
                     TMsgDlgType::mtConfirmation, Translate("Confirmation"), 1, 0,
                     {Translate("OK"), Translate("Cancel")}) == 0)
        SaveLayout();
}

void TLayoutDesignerForm::AskDiscard() {
    if (ConfirmDlg(Translate("Do you want discard the layout and load the current layout.ini file?"), false))
        DiscardLayout();
}

void TLayoutDesignerForm::AskAutomaticLayout() {
    if (!ConfirmDlg(
            Translate("Do you want discard the current layout and switch to automatic layout? This will "
                      "delete your layout.ini file."),
            false))
        return;
    // Erased before the message, which reports it as done. The arrangement on the screen does not
    // change until the restart that the message asks for.
    EraseLayout();
    MessageDlgEx(Translate("Layout file has been deleted. Restart %1 to enable automatic layout.")
                     .arg(QStringLiteral("VELMAR CORAVEL")),
                 TMsgDlgType::mtInformation, Translate("Information"), 0, 0, {Translate("OK")});
}

void TLayoutDesignerForm::ChooseExport() {
    QFileDialog dialog(this, Translate("Export Layout"), QString(), Translate("Configuration files (*.ini)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Adds the ending to a name typed without one: "studio" becomes "studio.ini".
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // A failure in the store or in fPositions is shown as a message, and the designer stays open
    // with its parts.
    try {
        ExportLayout(dialog.selectedFiles().first());
    } catch (const Exception& e) {
        MessageDlgEx(e.Message(), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    }
}

void TLayoutDesignerForm::ChooseImport() {
    QFileDialog dialog(this, Translate("Import Layout"), QString(),
                       Translate("Configuration files (*.ini)") + QStringLiteral(";;") +
                           Translate("Any file (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Accepts just one file, which must exist, so the first of the selected files is the whole
    // choice.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        ImportLayout(dialog.selectedFiles().first());
    } catch (const Exception& e) {
        MessageDlgEx(e.Message(), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    }
}

void TLayoutDesignerForm::closeEvent(QCloseEvent* iEvent) {
    // Refuses requests such as a system shortcut for closing; the designer goes only when it is
    // hidden or destroyed by code.
    iEvent->ignore();
}

void TLayoutDesignerForm::showEvent(QShowEvent* iEvent) {
    QWidget::showEvent(iEvent);
    // The saved position is applied at the first showing only. When the window is hidden and shown
    // again, it stays where the operator last put it.
    if (!fFirstShow)
        return;
    fFirstShow = false;
    RestoreFormPosition(fInstance, cDesignerSection, *this, false);
}
