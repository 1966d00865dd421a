/*
 * Edits the settings of a button tool window: skin and captions for each button state, the
 * button's style, and two action lists. The dialog works on copies: LoadValues fills fSkin, the
 * controls and the lists from the window, and SaveValues writes them back. In between, edits to
 * colours, fonts and captions reach only the preview button. The constructor builds the pages,
 * while FormCreate adds the action list editors, so both list pointers need a null check until
 * then.
 */
#include "GUI/ToolWindows/Buttons/ALButtonToolWindowConfigForm.h"

#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "GUI/ToolWindows/Buttons/ALButtonToolWindowForm.h"
#include "Playlist/Actions/ActionList.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Added to the largest font height of the skin to give the height of the preview button.
constexpr int cButtonFrame = 14;

// Adds a row with a colour swatch and its button. The swatch is the result and the button comes
// back in oSelect; the caller connects the button and paints the swatch.
QLabel* AddSwatchRow(QFormLayout& ioForm, const QString& iLabel, QWidget* iParent, QPushButton*& oSelect) {
    auto* row = new QWidget(iParent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* swatch = new QLabel(row);
    swatch->setFixedSize(40, 20);
    swatch->setAutoFillBackground(true);
    oSelect = new QPushButton(Translate("Select..."), row);
    layout->addWidget(swatch);
    layout->addWidget(oSelect);
    layout->addStretch();
    ioForm.addRow(iLabel, row);
    return swatch;
}

} // namespace

TALButtonToolWindowConfigForm::TALButtonToolWindowConfigForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance,
                                                             TBaseToolWindowForm* iForm)
    : TBaseToolWindowConfigForm(iOwner, iInstance, iForm) {
    auto* appearance = new QWidget(GetPages());
    GetPages()->insertTab(0, appearance, Translate("Appearance"));
    auto* appearanceLayout = new QVBoxLayout(appearance);
    btnPreview = new TSkinnedButton(appearance);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Runs before the button paints and reads fSkin afresh, so after a change to the skin a call
    // to update() is enough to show it.
    btnPreview->SetOnBeforePaint([this](TSkinnedButton& ioButton) {
        // The preview shows the state of the selected tab, not the one it is in.
        const TButtonState state = SelectedState();
        const TFontSettings& font = fSkin.GetFont(state);
        ioButton.SetColors(fSkin.GetColor(state), fSkin.GetBorderColor(state), fSkin.GetGradientColor(state),
                           fSkin.GetUseGradient());
        ioButton.SetCaptionFont(FontOfSettings(font), font.Color);
    });
    appearanceLayout->addWidget(btnPreview);

    tcStates = new QTabWidget(appearance);
    for (int s = 0; s < EnumCount<TButtonState>(); ++s) {
        const auto state = TButtonState(s);
        auto* page = new QWidget(tcStates);
        auto* form = new QFormLayout(page);
        // Controls, tabs and states share one numbering: the page of state s is tab s and its
        // controls are fStates[s]. SelectedState relies on this when it casts the tab index back
        // to a state.
        TStateControls& controls = fStates[std::size_t(s)];
        controls.Caption = new QLineEdit(page);
        form->addRow(Translate("Caption:"), controls.Caption);
        QPushButton* selectColor = nullptr;
        QPushButton* selectBorder = nullptr;
        controls.Color = AddSwatchRow(*form, Translate("Background color:"), page, selectColor);
        controls.BorderColor = AddSwatchRow(*form, Translate("Border color:"), page, selectBorder);
        auto* selectFont = new QPushButton(Translate("Select..."), page);
        form->addRow(Translate("Font:"), selectFont);
        tcStates->addTab(page, TEnum<TButtonState>::ToCaption(state));
        QObject::connect(controls.Caption, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
        // The state is captured by value, because the loop variable is gone by the time the button
        // is clicked. ShowSwatches also refreshes the preview, so no separate call is needed.
        QObject::connect(selectColor, &QPushButton::clicked, this, [this, state] {
            fSkin.SetColor(state, SelectColor(this, fSkin.GetColor(state)));
            ShowSwatches();
        });
        QObject::connect(selectBorder, &QPushButton::clicked, this, [this, state] {
            fSkin.SetBorderColor(state, SelectColor(this, fSkin.GetBorderColor(state)));
            ShowSwatches();
        });
        QObject::connect(selectFont, &QPushButton::clicked, this, [this, state] {
            // The dialog edits a copy of the font, which goes into the skin only when SelectFont
            // returns true.
            TFontSettings font = fSkin.GetFont(state);
            if (SelectFont(this, font))
                fSkin.GetFont(state) = font;
            UpdatePreview();
        });
    }
    appearanceLayout->addWidget(tcStates);
    // Connected only after the tabs are added: the first addTab already emits currentChanged, and
    // UpdatePreview would then read edDefaultCaption, which is not created until further down.
    QObject::connect(tcStates, &QTabWidget::currentChanged, this, [this] { UpdatePreview(); });

    auto* general = new QGroupBox(Translate("General"), appearance);
    auto* generalLayout = new QFormLayout(general);
    edDefaultCaption = new QLineEdit(general);
    generalLayout->addRow(Translate("Default caption:"), edDefaultCaption);
    auto* styles = new QWidget(general);
    auto* stylesLayout = new QVBoxLayout(styles);
    stylesLayout->setContentsMargins(0, 0, 0, 0);
    rbButton = new QRadioButton(Translate("Simple click button"), styles);
    rbToggle = new QRadioButton(Translate("Toggle button"), styles);
    stylesLayout->addWidget(rbButton);
    stylesLayout->addWidget(rbToggle);
    generalLayout->addRow(Translate("Button style:"), styles);
    cbDefaultActive = new QCheckBox(Translate("Active at startup"), general);
    cbExecuteActions = new QCheckBox(Translate("Execute actions when toggled remotely"), general);
    generalLayout->addRow(cbDefaultActive);
    generalLayout->addRow(cbExecuteActions);
    appearanceLayout->addWidget(general);
    QObject::connect(edDefaultCaption, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    QObject::connect(rbToggle, &QRadioButton::toggled, cbDefaultActive, &QCheckBox::setEnabled);
    // The toggled signal comes only on a change and rbToggle starts unchecked, so the initial
    // disabled state has to be set by hand.
    cbDefaultActive->setEnabled(false);

    tsActions = new QWidget(GetPages());
    tsActions->setObjectName(QStringLiteral("tsActions"));
    GetPages()->insertTab(1, tsActions, Translate("Actions"));
    // The layout installs itself on tsActions and stays empty until FormCreate puts the two
    // editors into it.
    new QVBoxLayout(tsActions);
    // Inserting pages in front of the current one moves the current index along with it, so the
    // first page is selected explicitly.
    GetPages()->setCurrentIndex(0);
}

int TALButtonToolWindowConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return SupportsToolWindowClass(iObject, TALButtonToolWindowForm::FormClass(), 2);
}

// Null when the edited window is of another kind or there is none; LoadValues and SaveValues then
// do only the inherited part.
TALButtonToolWindowForm* TALButtonToolWindowConfigForm::ButtonWindow() const {
    return dynamic_cast<TALButtonToolWindowForm*>(GetToolWindow());
}

// A tab widget without a current page reports -1, which is raised to 0 so that the result can
// index fStates.
TButtonState TALButtonToolWindowConfigForm::SelectedState() const {
    return TButtonState(std::max(0, tcStates->currentIndex()));
}

// Creates both lists and their editors before the inherited FormCreate, so that whatever runs from
// there on finds them in place.
void TALButtonToolWindowConfigForm::FormCreate() {
    // The cast is unchecked and holds because the constructor gave tsActions a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(tsActions->layout());
    const auto addEditor = [&](const QString& iTitle, IActionListPtr& oList) {
        auto* group = new QGroupBox(iTitle, tsActions);
        auto* groupLayout = new QVBoxLayout(group);
        auto* editor = CreateInstanceForm<TEditActionListForm>(group, fInstance);
        // Makes the form an ordinary child widget inside the group box instead of a window of its
        // own. Changing the flags can hide a widget, hence the explicit show() below.
        editor->setWindowFlags(Qt::Widget);
        groupLayout->addWidget(editor);
        layout->addWidget(group);
        // The editor and this form share the one list object, so SaveValues can read the edits
        // straight from oList.
        oList = CreateObject<TActionList>(fInstance);
        editor->SetActionList(oList);
        editor->show();
        return editor;
    };
    fActivateForm = addEditor(Translate("Actions when activated/clicked"), fActivateActions);
    fDeactivateForm = addEditor(Translate("Actions when deactivated"), fDeactivateActions);
    TBaseToolWindowConfigForm::FormCreate();
}

// Repaints the swatches of all states from fSkin, then the preview; called after loading and after
// each colour choice.
void TALButtonToolWindowConfigForm::ShowSwatches() {
    for (int s = 0; s < EnumCount<TButtonState>(); ++s) {
        PaintSwatch(*fStates[std::size_t(s)].Color, fSkin.GetColor(TButtonState(s)));
        PaintSwatch(*fStates[std::size_t(s)].BorderColor, fSkin.GetBorderColor(TButtonState(s)));
    }
    UpdatePreview();
}

void TALButtonToolWindowConfigForm::UpdatePreview() {
    // An empty state caption falls back to the default caption, and the preview follows that rule
    // as the user types.
    const QString caption = fStates[std::size_t(SelectedState())].Caption->text();
    btnPreview->setText(caption.isEmpty() ? edDefaultCaption->text() : caption);
    // Uses the skin's maximum font height, not that of the selected state, so switching tabs does
    // not make the button jump. A maximum of 20 gives 20 + 14 = 34 pixels.
    btnPreview->setFixedHeight(fSkin.GetMaxFontHeight() + cButtonFrame);
    btnPreview->update();
}

void TALButtonToolWindowConfigForm::LoadValues() {
    TBaseToolWindowConfigForm::LoadValues();
    TALButtonToolWindowForm* window = ButtonWindow();
    if (!window)
        return;
    // Copied before the captions are set, because a changed caption text triggers UpdatePreview,
    // which reads fSkin.
    fSkin.Assign(window->GetSkin());
    for (int s = 0; s < EnumCount<TButtonState>(); ++s)
        fStates[std::size_t(s)].Caption->setText(window->GetStateCaption(TButtonState(s)));
    edDefaultCaption->setText(window->GetDefaultCaption());
    const bool toggle = window->GetStyle() == TButtonStyle::bsToggle;
    (toggle ? rbToggle : rbButton)->setChecked(true);
    // Set directly as well, since checking a radio button that is already in that state emits no
    // toggled signal.
    cbDefaultActive->setEnabled(toggle);
    cbDefaultActive->setChecked(window->GetDefaultActive());
    cbExecuteActions->setChecked(window->GetExecuteActions());
    // Copies the entries into the existing list rather than replacing the pointer, because the
    // editor was given this very object in FormCreate.
    if (fActivateActions)
        fActivateActions->Copy(window->GetActivateActions());
    if (fDeactivateActions)
        fDeactivateActions->Copy(window->GetDeactivateActions());
    // Needed even though the captions have refreshed the preview: only this call paints the
    // swatches with the loaded colours.
    ShowSwatches();
}

// Mirrors LoadValues: the inherited settings first, then the copies held here go back into the
// window. A value added to one of the two methods needs its counterpart in the other.
void TALButtonToolWindowConfigForm::SaveValues() {
    TBaseToolWindowConfigForm::SaveValues();
    TALButtonToolWindowForm* window = ButtonWindow();
    if (!window)
        return;
    window->GetSkin().Assign(fSkin);
    for (int s = 0; s < EnumCount<TButtonState>(); ++s)
        window->SetStateCaption(TButtonState(s), fStates[std::size_t(s)].Caption->text());
    window->SetDefaultCaption(edDefaultCaption->text());
    window->SetDefaultActive(cbDefaultActive->isChecked());
    window->SetExecuteActions(cbExecuteActions->isChecked());
    window->SetStyle(rbToggle->isChecked() ? TButtonStyle::bsToggle : TButtonStyle::bsButton);
    // The window keeps its own list objects and receives only the entries, so the dialog's lists
    // stay separate from it.
    if (fActivateActions)
        window->GetActivateActions()->Copy(fActivateActions);
    if (fDeactivateActions)
        window->GetDeactivateActions()->Copy(fDeactivateActions);
}
