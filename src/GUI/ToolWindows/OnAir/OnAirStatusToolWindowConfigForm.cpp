/*
 * Extends the text settings dialog with a second panel group, so that the on-air and the off-air
 * panel are edited side by side. The group inherited from the base class becomes the on-air one,
 * and a new group with its own preview serves the off-air one. LoadValues and SaveValues let the
 * base class go first and then copy the off-air look and both texts from or to the tool window.
 */
#include "GUI/ToolWindows/OnAir/OnAirStatusToolWindowConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"
#include "GUI/ToolWindows/OnAir/OnAirStatusToolWindowForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The row goes in at index 0, above the group's other controls. The cast is unchecked, so the
// group must already have a QVBoxLayout.
QLineEdit* AddTextEdit(QGroupBox& ioGroup, TToolWindowPanel* iPreview) {
    auto* edit = new QLineEdit(&ioGroup);
    auto* row = new QFormLayout;
    row->addRow(Translate("Text:"), edit);
    static_cast<QVBoxLayout*>(ioGroup.layout())->insertLayout(0, row);
    // textChanged also fires when code sets the text, so LoadValues fills the previews through
    // this connection as well.
    QObject::connect(edit, &QLineEdit::textChanged, iPreview, &QLabel::setText);
    return edit;
}

} // namespace

TOnAirStatusToolWindowConfigForm::TOnAirStatusToolWindowConfigForm(QWidget* iOwner,
                                                                   const IInstanceDataPtr& iInstance,
                                                                   TBaseToolWindowForm* iForm)
    : TBaseTextToolWindowConfigForm(iOwner, iInstance, iForm) {
    // The base class's group is reached through its preview, which must therefore stay a direct
    // child of that group box.
    static_cast<QGroupBox*>(GetPreview()->parentWidget())->setTitle(Translate("On Air Text Properties"));
    edOnAirText = AddTextEdit(*static_cast<QGroupBox*>(GetPreview()->parentWidget()), GetPreview());
    fOffAir = AddPanelGroup(Translate("Off Air Text Properties"));
    edOffAirText = AddTextEdit(*fOffAir.Group, fOffAir.Preview);
    fAppearanceLayout->addStretch();
}

int TOnAirStatusToolWindowConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return SupportsToolWindowClass(iObject, TOnAirStatusToolWindowForm::FormClass(), 3);
}

void TOnAirStatusToolWindowConfigForm::LoadValues() {
    TBaseTextToolWindowConfigForm::LoadValues();
    if (const auto* window = dynamic_cast<TOnAirStatusToolWindowForm*>(GetToolWindow())) {
        LoadPanel(fOffAir, *window->GetOffAirPanel());
        edOnAirText->setText(window->GetOnAirPanel()->text());
        edOffAirText->setText(window->GetOffAirPanel()->text());
    }
}

void TOnAirStatusToolWindowConfigForm::SaveValues() {
    TBaseTextToolWindowConfigForm::SaveValues();
    if (auto* window = dynamic_cast<TOnAirStatusToolWindowForm*>(GetToolWindow())) {
        SavePanel(fOffAir, *window->GetOffAirPanel());
        window->GetOnAirPanel()->setText(edOnAirText->text());
        window->GetOffAirPanel()->setText(edOffAirText->text());
    }
}
