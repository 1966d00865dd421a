/*
 * Drives the extended button: clicks and remote commands change the latch, the captions or the
 * skin, and the look is worked out afresh at each painting. Setters and commands mostly just store
 * a value and call update(); the button then calls back into BeforePaint, which picks the caption
 * for the present state and lets the skin dress the button. Toggle clicks and the switching
 * commands meet in Switch, which sets the latch and starts the matching action list. GetConfig and
 * SetConfig carry the settings, and SetConfig ends by setting the latch from the state at start.
 */
#include "GUI/ToolWindows/Buttons/ALButtonToolWindowForm.h"

#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/ToolWindows/Base/ToolWindowCommands.h"
#include "GUI/ToolWindows/Buttons/ALButtonToolWindowConfigForm.h"
#include "Playlist/Actions/ActionList.h"

#include <QVBoxLayout>

namespace {

const QString cStyleKey = QStringLiteral("Style");
const QString cDefaultActiveKey = QStringLiteral("DefaultActive");
const QString cExecuteActionsKey = QStringLiteral("ExecuteActions");
const QString cDefaultCaptionKey = QStringLiteral("DefaultCaption");
// Not used alone: it is appended to the key of a state, so each state's caption is stored under
// its own name.
const QString cCaptionKey = QStringLiteral("Caption");
const QString cActivateActionsKey = QStringLiteral("ActivateActions");
const QString cDeactivateActionsKey = QStringLiteral("DeactivateActions");
// What the button's frame adds to a line of its largest font.
constexpr int cButtonFrame = 14;

// The key serves both as the start of a config name and, in upper case, as the start of a remote
// command. Renaming a state therefore changes stored settings and commands alike.
QString StateKey(TButtonState iState) {
    return TEnum<TButtonState>::ToKey(iState);
}

} // namespace

TALButtonToolWindowForm::TALButtonToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseToolWindowForm(iOwner, iInstance), fDefaultCaption(Translate("Button")),
      btnButton(new TSkinnedButton(MainPanel())) {
    btnButton->setObjectName(QStringLiteral("btnButton"));
    // With Ignored the layout disregards the button's size hint, so a long caption cannot force
    // the window wider.
    btnButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(btnButton);
    fActivateActions = CreateObject<TActionList>(fInstance);
    fDeactivateActions = CreateObject<TActionList>(fInstance);
    // The state is looked up at painting time, so hovering, enabling and latching need no code
    // here that pushes a new look to the button.
    btnButton->SetOnBeforePaint([this](TSkinnedButton& ioButton) { BeforePaint(ioButton); });
    btnButton->setText(GetPaintCaption());
    QObject::connect(btnButton, &TSkinnedButton::clicked, this, [this] { Click(); });
}

TALButtonToolWindowForm::~TALButtonToolWindowForm() = default;

// Both texts go into one arg() call, which replaces the markers in a single pass; a "%2" inside
// the first text would be filled in by a second, chained call.
QString TALButtonToolWindowForm::GetCaption() const {
    return QStringLiteral("%1 (%2)").arg(TBaseToolWindowForm::GetCaption(), fDefaultCaption);
}

// For example, a largest font height of 20 and a border width of 2 give 20 + 14 + 2 * 2 = 38.
int TALButtonToolWindowForm::GetPreferredHeight() const {
    return fSkin.GetMaxFontHeight() + cButtonFrame + 2 * GetBorderWidth();
}

void TALButtonToolWindowForm::SetStyle(TButtonStyle iValue) {
    fStyle = iValue;
    if (iValue == TButtonStyle::bsButton)
        fLatched = false;
    btnButton->update();
}

void TALButtonToolWindowForm::SetDefaultCaption(const QString& iValue) {
    fDefaultCaption = iValue;
    btnButton->update();
}

void TALButtonToolWindowForm::SetStateCaption(TButtonState iState, const QString& iValue) {
    fStateCaptions[std::size_t(iState)] = iValue;
    btnButton->update();
}

// Disabled wins over everything, then the mouse decides between the hover and the plain pair, and
// the latch picks within the pair. A latched button under the mouse gives bsActiveHover; once
// disabled it gives bsDisabled, though fLatched stays true.
TButtonState TALButtonToolWindowForm::GetPaintState() const {
    if (!btnButton->isEnabled())
        return TButtonState::bsDisabled;
    const bool over = btnButton->IsMouseOver();
    if (over)
        return fLatched ? TButtonState::bsActiveHover : TButtonState::bsInactiveHover;
    return fLatched ? TButtonState::bsActive : TButtonState::bsInactive;
}

// An empty state caption means "use the default", so a state cannot be given a blank caption of
// its own while the default has text.
QString TALButtonToolWindowForm::GetPaintCaption() const {
    const QString& caption = fStateCaptions[std::size_t(GetPaintState())];
    return caption.isEmpty() ? fDefaultCaption : caption;
}

void TALButtonToolWindowForm::BeforePaint(TSkinnedButton& ioButton) {
    const QString caption = GetPaintCaption();
    // Only a changed caption asks for another painting.
    if (ioButton.text() != caption)
        ioButton.setText(caption);
    fSkin.HandleButton(ioButton, fLatched, nullptr, nullptr);
}

// Checks neither the style, nor whether the button is enabled, nor whether the latch really
// changes; callers decide that. It does not repaint either, so callers follow it with update().
void TALButtonToolWindowForm::Switch(bool iOn, bool iRunActions) {
    fLatched = iOn;
    if (iRunActions)
        (iOn ? fActivateActions : fDeactivateActions)->ExecuteAsync(0, 0);
}

// A click runs the actions whatever fExecuteActions says; that switch only governs remote commands
// that change the latch. In push style the latch is left alone.
void TALButtonToolWindowForm::Click() {
    if (fStyle == TButtonStyle::bsButton)
        fActivateActions->ExecuteAsync(0, 0);
    else
        Switch(!fLatched, true);
    btnButton->update();
}

// Names are compared exactly, including case. ACTIVATE and OFF act only on a real change, so a
// repeated ON does not run the activate actions twice, while ON/OFF always flips an enabled
// toggle. With the latch on and fExecuteActions set, ON/OFF clears the latch and starts the
// deactivate actions.
void TALButtonToolWindowForm::DoExecuteCommand(const QString& iCommand) {
    const bool toggle = fStyle == TButtonStyle::bsToggle;
    const bool enabled = btnButton->isEnabled();
    QString text;
    if (iCommand == QLatin1String("ENABLE")) {
        btnButton->setEnabled(true);
    } else if (iCommand == QLatin1String("DISABLE")) {
        btnButton->setEnabled(false);
    } else if (iCommand == QLatin1String("ACTIVATE") || iCommand == QLatin1String("ON")) {
        if (toggle && enabled && !fLatched)
            Switch(true, fExecuteActions);
    } else if (iCommand == QLatin1String("DEACTIVATE")) {
        // The way out that works in every state: a remote can always put the switch off.
        Switch(false, fExecuteActions);
    } else if (iCommand == QLatin1String("OFF")) {
        if (toggle && enabled && fLatched)
            Switch(false, fExecuteActions);
    } else if (iCommand == QLatin1String("ACTIVATE/DEACTIVATE") || iCommand == QLatin1String("ON/OFF")) {
        if (toggle && enabled)
            Switch(!fLatched, fExecuteActions);
    } else if (iCommand == QLatin1String("PRESS")) {
        // PRESS is for push style only and, like a click, does not ask fExecuteActions.
        if (!toggle && enabled)
            fActivateActions->ExecuteAsync(0, 0);
    } else if (MatchTextCommand(iCommand, QStringLiteral("TEXT"), text)) {
        fDefaultCaption = text;
    } else {
        // No fixed command matched, so the name is tried against each state's own text command;
        // the first match ends the search.
        for (int s = 0; s < EnumCount<TButtonState>(); ++s) {
            const auto state = TButtonState(s);
            if (MatchTextCommand(iCommand, StateKey(state).toUpper() + QStringLiteral("TEXT"), text)) {
                fStateCaptions[std::size_t(s)] = text;
                break;
            }
        }
    }
    // The plain font commands have nothing to act on: the skin sets each state's font as
    // the button is painted. The per-state ones change the skin.
    fSkin.ExecuteCommand(iCommand, QString());
    btnButton->update();
}

TBaseToolWindowConfigForm* TALButtonToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TALButtonToolWindowConfigForm>(iOwner, fInstance, this);
}

// The latch itself is not written, only fDefaultActive. The skin's values go into the same config,
// so its names must not collide with the keys used here.
IConfigValuesPtr TALButtonToolWindowForm::GetConfig() {
    IConfigValuesPtr config = TBaseToolWindowForm::GetConfig();
    config->WriteString(cStyleKey, TEnum<TButtonStyle>::ToKey(fStyle));
    config->WriteOnOff(cDefaultActiveKey, fDefaultActive);
    config->WriteOnOff(cExecuteActionsKey, fExecuteActions);
    config->WriteString(cDefaultCaptionKey, fDefaultCaption);
    for (int s = 0; s < EnumCount<TButtonState>(); ++s)
        config->WriteString(StateKey(TButtonState(s)) + cCaptionKey, fStateCaptions[std::size_t(s)]);
    config->WriteString(cActivateActionsKey, ActionListText(fActivateActions));
    config->WriteString(cDeactivateActionsKey, ActionListText(fDeactivateActions));
    config->WriteValues(QString(), fSkin.GetConfig());
    return config;
}

// The present values serve as defaults, so a missing key leaves its setting unchanged; the action
// lists are the exception and fall back to an empty text.
void TALButtonToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    TBaseToolWindowForm::SetConfig(iConfig);
    TButtonStyle style = fStyle;
    // FromKey fills a local copy, and fStyle is assigned only on success, so an unknown style name
    // keeps the old one.
    if (TEnum<TButtonStyle>::FromKey(iConfig->ReadString(cStyleKey, QString()), style))
        fStyle = style;
    fDefaultActive = iConfig->ReadOnOff(cDefaultActiveKey, fDefaultActive);
    fExecuteActions = iConfig->ReadOnOff(cExecuteActionsKey, fExecuteActions);
    fDefaultCaption = iConfig->ReadString(cDefaultCaptionKey, fDefaultCaption);
    for (int s = 0; s < EnumCount<TButtonState>(); ++s) {
        QString& caption = fStateCaptions[std::size_t(s)];
        caption = iConfig->ReadString(StateKey(TButtonState(s)) + cCaptionKey, caption);
    }
    LoadActionListText(fInstance, fActivateActions, iConfig->ReadString(cActivateActionsKey, QString()));
    LoadActionListText(fInstance, fDeactivateActions, iConfig->ReadString(cDeactivateActionsKey, QString()));
    fSkin.SetConfig(iConfig);
    // The latch must be set before SetStyle, which clears it for push style: with fDefaultActive
    // true, a toggle starts latched, but a push button ends with fLatched false. Switch is not
    // used, so applying settings runs no actions.
    fLatched = fDefaultActive;
    SetStyle(fStyle);
}
