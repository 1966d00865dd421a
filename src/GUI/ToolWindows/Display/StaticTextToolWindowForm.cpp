/*
 * Feeds one text panel from settings, commands and clicks. Settings set its text and click
 * command, commands change its text, background or font, and a click hands the stored command to
 * the instance's remote controller. Both settings and commands set the text through SetText, so
 * GetConfig and the caption show whichever came last.
 */
#include "GUI/ToolWindows/Display/StaticTextToolWindowForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/ToolWindows/Base/ToolWindowCommands.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"
#include "GUI/ToolWindows/Display/StaticTextToolWindowConfigForm.h"

namespace {

const QString cTextKey = QStringLiteral("Text");
const QString cClickCommandKey = QStringLiteral("ClickCommand");

} // namespace

TStaticTextToolWindowForm::TStaticTextToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseTextToolWindowForm(iOwner, iInstance) {
    SetText(Translate("Static Text"));
}

QString TStaticTextToolWindowForm::GetCaption() const {
    return QStringLiteral("%1 (%2)").arg(TBaseTextToolWindowForm::GetCaption(), GetText());
}

void TStaticTextToolWindowForm::PanelClicked() {
    // An empty command means that a click does nothing.
    if (!fClickCommand.isEmpty())
        fInstance->GetRemoteController()->ExecuteCommand(fClickCommand);
}

void TStaticTextToolWindowForm::DoExecuteCommand(const QString& iCommand) {
    QString text;
    // The forms are tried in a fixed order, text, background, then font, and the first two return
    // once they match.
    if (MatchTextCommand(iCommand, QStringLiteral("TEXT"), text)) {
        SetText(text);
        return;
    }
    TOndalisRegExpr expression;
    expression.SetInputString(iCommand);
    // The group takes the # and six hex digits, as in "#FF8000"; a short "#FFF" does not match and
    // falls through to the font commands.
    if (expression.Matches(QStringLiteral("^BACKGROUNDCOLOR\\s+(#[0-9a-fA-F]{6})"))) {
        pnlText->SetBackgroundColor(HTMLColorToColor(expression.Match(1), pnlText->GetBackgroundColor()));
        return;
    }
    // The command works on a local copy, which goes back to the panel only if it was a font
    // command.
    TFontSettings font = pnlText->GetFontSettings();
    if (ApplyFontCommand(iCommand, font))
        pnlText->SetFontSettings(font);
}

TBaseToolWindowConfigForm* TStaticTextToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TStaticTextToolWindowConfigForm>(iOwner, fInstance, this);
}

IConfigValuesPtr TStaticTextToolWindowForm::GetConfig() {
    IConfigValuesPtr config = TBaseTextToolWindowForm::GetConfig();
    config->WriteString(cTextKey, GetText());
    if (!fClickCommand.isEmpty())
        config->WriteString(cClickCommandKey, fClickCommand);
    return config;
}

void TStaticTextToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    TBaseTextToolWindowForm::SetConfig(iConfig);
    // The present values serve as defaults, so settings without a key leave that value as it is.
    SetText(iConfig->ReadString(cTextKey, GetText()));
    fClickCommand = iConfig->ReadString(cClickCommandKey, fClickCommand);
}
