/*
 * Builds a tool window around one text panel and moves that panel's look between the widget and
 * the configuration. The constructor gives the panel a full default look, which stays in force
 * wherever a configuration has no value. GetConfig and SetConfig run the base class first, then
 * hand the panel to the static WritePanel and ReadPanel, which work on the panel and key prefix
 * they are given. Text, font, colour and alignment are read back from the panel itself, with no
 * second copy here to keep in step.
 */
#include "GUI/ToolWindows/Display/BaseTextToolWindowForm.h"

#include "GUI/Controls/AlignmentNames.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"
#include "GUI/ToolWindows/Display/BaseTextToolWindowConfigForm.h"

#include <QVBoxLayout>

namespace {

const QString cBackgroundColorKey = QStringLiteral("BackgroundColor");
const QString cAlignmentKey = QStringLiteral("Alignment");

} // namespace

TBaseTextToolWindowForm::TBaseTextToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseToolWindowForm(iOwner, iInstance), pnlText(new TToolWindowPanel(MainPanel())) {
    pnlText->setObjectName(QStringLiteral("pnlText"));
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlText);
    TFontSettings font;
    font.Name = QStringLiteral("Tahoma");
    // 32 pixels on a screen of 96 dots per inch.
    font.Size = 24;
    font.Color = TColorOfColor(palette().color(QPalette::WindowText));
    pnlText->SetFontSettings(font);
    pnlText->SetBackgroundColor(TColorOfColor(palette().color(QPalette::Button)));
    pnlText->setAlignment(Qt::AlignCenter);
    // The lambdas call the virtual methods at the time of the click, when construction is over, so
    // the override of a derived window is reached although the handlers are set here.
    pnlText->SetOnClick([this] { PanelClicked(); });
    pnlText->SetOnDoubleClick([this] { PanelDoubleClicked(); });
    SetBorderColor(0);
    SetBorderWidth(0);
}

TBaseTextToolWindowForm::~TBaseTextToolWindowForm() = default;

QString TBaseTextToolWindowForm::GetText() const {
    return pnlText->text();
}

void TBaseTextToolWindowForm::SetText(const QString& iText) {
    // An unchanged text costs no repaint: most ticks of a time window show what it showed.
    if (pnlText->text() != iText)
        pnlText->setText(iText);
}

int TBaseTextToolWindowForm::GetPreferredHeight() const {
    // A font height of 39 with a border of 2 gives 39 + 2 * 2 = 43.
    return pnlText->GetFontHeight() + 2 * GetBorderWidth();
}

void TBaseTextToolWindowForm::WritePanel(const IConfigValuesPtr& iConfig, const QString& iPrefix,
                                         const TToolWindowPanel& iPanel) {
    iConfig->WriteFont(iPrefix, iPanel.GetFontSettings());
    iConfig->WriteColor(iPrefix + cBackgroundColorKey, iPanel.GetBackgroundColor());
    // Just the horizontal part is stored; ReadPanel adds the vertical centring again.
    iConfig->WriteString(iPrefix + cAlignmentKey,
                         AlignmentToString(iPanel.alignment() & Qt::AlignHorizontal_Mask));
}

void TBaseTextToolWindowForm::ReadPanel(const IConfigValuesPtr& iConfig, const QString& iPrefix,
                                        TToolWindowPanel& iPanel) {
    // The font starts as the panel's present one, so a key that is missing keeps its present
    // value.
    TFontSettings font = iPanel.GetFontSettings();
    iConfig->ReadFont(iPrefix, font);
    iPanel.SetFontSettings(font);
    iPanel.SetBackgroundColor(iConfig->ReadColor(iPrefix + cBackgroundColorKey, iPanel.GetBackgroundColor()));
    const Qt::Alignment current = iPanel.alignment() & Qt::AlignHorizontal_Mask;
    // A missing key reads as an empty string, for which the present alignment is the fallback.
    const Qt::Alignment horizontal =
        StringToAlignment(iConfig->ReadString(iPrefix + cAlignmentKey, QString()), current);
    iPanel.setAlignment(horizontal | Qt::AlignVCenter);
}

IConfigValuesPtr TBaseTextToolWindowForm::GetConfig() {
    IConfigValuesPtr config = TBaseToolWindowForm::GetConfig();
    // The constructor here does not set the prefix. It has to be the same for writing and reading,
    // or the saved look is not found again.
    WritePanel(config, fConfigPrefix, *pnlText);
    return config;
}

void TBaseTextToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    TBaseToolWindowForm::SetConfig(iConfig);
    ReadPanel(iConfig, fConfigPrefix, *pnlText);
}

TBaseToolWindowConfigForm* TBaseTextToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TBaseTextToolWindowConfigForm>(iOwner, fInstance, this);
}
