/*
 * Runs an action list when its button is clicked or pressed remotely. Clicks and the command PRESS
 * both end in Press, while the other commands change the button directly. The caption lives only
 * in the button's own text, whereas the font is kept in fFont beside the button, because the
 * settings and the dialog work with TFontSettings. SetButtonFont keeps the two in step, so font
 * changes should go through it.
 */
#include "GUI/ToolWindows/Buttons/ButtonToolWindowForm.h"

#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/ToolWindows/Base/ToolWindowCommands.h"
#include "GUI/ToolWindows/Buttons/ButtonToolWindowConfigForm.h"
#include "Playlist/Actions/ActionList.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString cCaptionKey = QStringLiteral("Caption");
const QString cActionsKey = QStringLiteral("Actions");
// What the push button's frame and padding add to a line of its font.
constexpr int cButtonFrame = 14;

} // namespace

TButtonToolWindowForm::TButtonToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseToolWindowForm(iOwner, iInstance), btnButton(new QPushButton(MainPanel())) {
    btnButton->setObjectName(QStringLiteral("btnButton"));
    btnButton->setText(Translate("Button"));
    // The button's size hint is ignored, so it fills the panel and a long caption does not widen
    // the window.
    btnButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(btnButton);
    fActions = CreateObject<TActionList>(fInstance);
    // fFont starts from the font and text colour the button already has, which gives SetConfig and
    // the font commands a filled-in starting point.
    const QFont font = btnButton->font();
    fFont.Name = font.family();
    fFont.Size = font.pointSize();
    fFont.Color = TColorOfColor(btnButton->palette().color(QPalette::ButtonText));
    SetButtonFont(fFont);
    QObject::connect(btnButton, &QPushButton::clicked, this, [this] { Press(); });
}

TButtonToolWindowForm::~TButtonToolWindowForm() = default;

// Uses the text now on the button, so the window's caption also reflects a text set by command.
QString TButtonToolWindowForm::GetCaption() const {
    return QStringLiteral("%1 (%2)").arg(TBaseToolWindowForm::GetCaption(), btnButton->text());
}

QString TButtonToolWindowForm::GetButtonCaption() const {
    return btnButton->text();
}

void TButtonToolWindowForm::SetButtonCaption(const QString& iCaption) {
    btnButton->setText(iCaption);
}

// The colour is not part of a QFont, so it goes into the palette as the button's text colour. The
// palette is copied, changed and set again to keep its other colours.
void TButtonToolWindowForm::SetButtonFont(const TFontSettings& iFont) {
    fFont = iFont;
    btnButton->setFont(FontOfSettings(iFont));
    QPalette palette = btnButton->palette();
    palette.setColor(QPalette::ButtonText, ColorOfTColor(iFont.Color));
    btnButton->setPalette(palette);
}

// Follows the font now in use: a line height of 16 and a border width of 1 give 16 + 14 + 2 * 1 =
// 32.
int TButtonToolWindowForm::GetPreferredHeight() const {
    return QFontMetrics(btnButton->font()).height() + cButtonFrame + 2 * GetBorderWidth();
}

void TButtonToolWindowForm::Press() {
    fActions->ExecuteAsync(0, 0);
}

TBaseToolWindowConfigForm* TButtonToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TButtonToolWindowConfigForm>(iOwner, fInstance, this);
}

IConfigValuesPtr TButtonToolWindowForm::GetConfig() {
    IConfigValuesPtr config = TBaseToolWindowForm::GetConfig();
    config->WriteString(cCaptionKey, btnButton->text());
    config->WriteFont(QString(), fFont);
    config->WriteString(cActionsKey, ActionListText(fActions));
    return config;
}

// A missing caption key keeps the present caption, since that is passed as the default.
void TButtonToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    TBaseToolWindowForm::SetConfig(iConfig);
    btnButton->setText(iConfig->ReadString(cCaptionKey, btnButton->text()));
    // Reading starts from a copy of the present font, and the result goes through SetButtonFont so
    // that the button and fFont change together.
    TFontSettings font = fFont;
    iConfig->ReadFont(QString(), font);
    SetButtonFont(font);
    // Emptied first, so that no action of the earlier settings survives when the stored text is
    // empty.
    fActions->Clear();
    LoadActionListText(fInstance, fActions, iConfig->ReadString(cActionsKey, QString()));
}

// The first match ends the chain, and a command nothing matches has no effect. The font commands
// come last and work on a copy of fFont, which is applied only when ApplyFontCommand accepts the
// command.
void TButtonToolWindowForm::DoExecuteCommand(const QString& iCommand) {
    QString text;
    TFontSettings font = fFont;
    if (iCommand == QLatin1String("PRESS"))
        // A disabled button ignores clicks, but a remote may still press it.
        Press();
    else if (iCommand == QLatin1String("ENABLE"))
        btnButton->setEnabled(true);
    else if (iCommand == QLatin1String("DISABLE"))
        btnButton->setEnabled(false);
    else if (iCommand == QLatin1String("ENABLE/DISABLE"))
        btnButton->setEnabled(!btnButton->isEnabled());
    else if (MatchTextCommand(iCommand, QStringLiteral("TEXT"), text))
        btnButton->setText(text);
    else if (ApplyFontCommand(iCommand, font))
        SetButtonFont(font);
}
