/*
 * Adds two things to the text windows' dialog: an edit line for the text, placed above the
 * preview, and a box for the click command. FormCreate fills the command list before the base
 * class goes on, LoadValues and SaveValues let the base class handle the look first, and then text
 * and command are copied from or to the window.
 */
#include "GUI/ToolWindows/Display/StaticTextToolWindowConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"
#include "GUI/ToolWindows/Display/StaticTextToolWindowForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TStaticTextToolWindowConfigForm::TStaticTextToolWindowConfigForm(QWidget* iOwner,
                                                                 const IInstanceDataPtr& iInstance,
                                                                 TBaseToolWindowForm* iForm)
    : TBaseTextToolWindowConfigForm(iOwner, iInstance, iForm) {
    // The casts are unchecked: the preview must sit directly in a QGroupBox whose layout is a
    // QVBoxLayout.
    auto* group = static_cast<QGroupBox*>(GetPreview()->parentWidget());
    edText = new QLineEdit(group);
    auto* row = new QFormLayout;
    row->addRow(Translate("Text:"), edText);
    static_cast<QVBoxLayout*>(group->layout())->insertLayout(0, row);
    // The signal also fires when LoadValues sets the text, so the preview needs no separate
    // loading.
    QObject::connect(edText, &QLineEdit::textChanged, GetPreview(), &QLabel::setText);
    auto* click = new QGroupBox(Translate("When Clicked, Execute Command"), fAppearance);
    auto* clickLayout = new QVBoxLayout(click);
    cbClickCommand = new QComboBox(click);
    cbClickCommand->setEditable(true);
    clickLayout->addWidget(cbClickCommand);
    fAppearanceLayout->addWidget(click);
    fAppearanceLayout->addStretch();
}

int TStaticTextToolWindowConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return SupportsToolWindowClass(iObject, TStaticTextToolWindowForm::FormClass(), 3);
}

// Adding the first item to an empty combo box makes it current and puts it into the edit field.
// Filled after the loading, the box could show the first command instead of the window's own.
// Without a command list the box stays empty and a command can still be typed.
void TStaticTextToolWindowConfigForm::FormCreate() {
    // The commands go in before the loading, which sets the edit text.
    if (const IStringsPtr commands = fInstance->GetCommandList())
        for (int i = 0; i < commands->GetCount(); ++i)
            cbClickCommand->addItem(commands->GetItem(i));
    TBaseTextToolWindowConfigForm::FormCreate();
}

void TStaticTextToolWindowConfigForm::LoadValues() {
    TBaseTextToolWindowConfigForm::LoadValues();
    if (const auto* window = dynamic_cast<TStaticTextToolWindowForm*>(GetToolWindow())) {
        edText->setText(window->GetText());
        cbClickCommand->setEditText(window->GetClickCommand());
    }
}

void TStaticTextToolWindowConfigForm::SaveValues() {
    TBaseTextToolWindowConfigForm::SaveValues();
    if (auto* window = dynamic_cast<TStaticTextToolWindowForm*>(GetToolWindow())) {
        window->SetText(edText->text());
        // In an editable box this is the content of the edit field, so a typed command is saved
        // even if it is not in the list.
        window->SetClickCommand(cbClickCommand->currentText());
    }
}
