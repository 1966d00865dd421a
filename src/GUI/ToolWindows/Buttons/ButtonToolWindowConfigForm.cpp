/*
 * Edits the simple button's caption, font and actions on working copies, so the window stays
 * untouched until SaveValues. The constructor builds the pages, and FormCreate later adds the
 * action list and its editor. LoadValues fills the copies from the window, the controls change
 * them while the preview follows, and SaveValues writes them back.
 */
#include "GUI/ToolWindows/Buttons/ButtonToolWindowConfigForm.h"

#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "GUI/ToolWindows/Buttons/ButtonToolWindowForm.h"
#include "Playlist/Actions/ActionList.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The group leaves this much room around a line of the preview's font.
constexpr int cGroupExtra = 109;

} // namespace

TButtonToolWindowConfigForm::TButtonToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         TBaseToolWindowForm* iForm)
    : TBaseToolWindowConfigForm(iOwner, iInstance, iForm) {
    // Both pages are inserted ahead of those the base class made. Inserting before the current tab
    // keeps the old page selected, hence the setCurrentIndex(0) once both are in.
    auto* appearance = new QWidget(GetPages());
    GetPages()->insertTab(0, appearance, Translate("Appearance"));
    auto* appearanceLayout = new QVBoxLayout(appearance);
    gbButton = new QGroupBox(Translate("Button Properties"), appearance);
    auto* groupLayout = new QVBoxLayout(gbButton);
    btnPreview = new QPushButton(gbButton);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    groupLayout->addWidget(btnPreview);
    auto* row = new QHBoxLayout;
    auto* form = new QFormLayout;
    edText = new QLineEdit(gbButton);
    form->addRow(Translate("Text:"), edText);
    row->addLayout(form, 1);
    auto* font = new QPushButton(Translate("Change Font..."), gbButton);
    row->addWidget(font);
    groupLayout->addLayout(row);
    appearanceLayout->addWidget(gbButton);
    appearanceLayout->addStretch();
    tsActions = new QWidget(GetPages());
    tsActions->setObjectName(QStringLiteral("tsActions"));
    GetPages()->insertTab(1, tsActions, Translate("Actions"));
    (new QVBoxLayout(tsActions))->setContentsMargins(0, 0, 0, 0);
    GetPages()->setCurrentIndex(0);
    // The preview follows the typing; the text is read from edText, not from the preview, when
    // saving.
    QObject::connect(edText, &QLineEdit::textChanged, btnPreview, &QPushButton::setText);
    QObject::connect(font, &QPushButton::clicked, this, [this] {
        // The selection works on a copy, so fFont and the preview stay as they were when
        // SelectFont returns false.
        TFontSettings settings = fFont;
        if (SelectFont(this, settings))
            SetPreviewFont(settings);
    });
}

int TButtonToolWindowConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return SupportsToolWindowClass(iObject, TButtonToolWindowForm::FormClass(), 2);
}

// Gives null when the tool window is of another class; loading and saving then skip the button's
// own values.
TButtonToolWindowForm* TButtonToolWindowConfigForm::ButtonWindow() const {
    return dynamic_cast<TButtonToolWindowForm*>(GetToolWindow());
}

void TButtonToolWindowConfigForm::FormCreate() {
    fActionForm = CreateInstanceForm<TEditActionListForm>(tsActions, fInstance);
    // Qt::Widget makes the form an embedded child instead of a window of its own. Changing the
    // flags hides a widget, so show() has to come afterwards.
    fActionForm->setWindowFlags(Qt::Widget);
    tsActions->layout()->addWidget(fActionForm);
    fActions = CreateObject<TActionList>(fInstance);
    // The editor gets the dialog's own list, which is empty until LoadValues copies the window's
    // actions into it.
    fActionForm->SetActionList(fActions);
    fActionForm->show();
    TBaseToolWindowConfigForm::FormCreate();
}

// Keeps the settings for SaveValues as well as showing them. The fixed height lets the group grow
// with the font: a line height of 16 gives 16 + 109 = 125.
void TButtonToolWindowConfigForm::SetPreviewFont(const TFontSettings& iFont) {
    fFont = iFont;
    btnPreview->setFont(FontOfSettings(iFont));
    QPalette palette = btnPreview->palette();
    palette.setColor(QPalette::ButtonText, ColorOfTColor(iFont.Color));
    btnPreview->setPalette(palette);
    gbButton->setFixedHeight(QFontMetrics(btnPreview->font()).height() + cGroupExtra);
}

void TButtonToolWindowConfigForm::LoadValues() {
    TBaseToolWindowConfigForm::LoadValues();
    if (const TButtonToolWindowForm* window = ButtonWindow()) {
        SetPreviewFont(window->GetButtonFont());
        edText->setText(window->GetButtonCaption());
        // textChanged is sent only when the text differs, so the preview is also set directly.
        btnPreview->setText(window->GetButtonCaption());
        // fActions is null until FormCreate has run. Copying the contents, not the pointer, keeps
        // the edits apart from the window's list.
        if (fActions)
            fActions->Copy(window->GetActions());
    }
}

void TButtonToolWindowConfigForm::SaveValues() {
    TBaseToolWindowConfigForm::SaveValues();
    if (TButtonToolWindowForm* window = ButtonWindow()) {
        window->SetButtonFont(fFont);
        window->SetButtonCaption(edText->text());
        // The contents go into the window's existing list, so that list object stays the same for
        // whoever holds it.
        if (fActions)
            window->GetActions()->Copy(fActions);
    }
}
