/*
 * Shows one of two panels depending on the instance's on-air flag. FormCreate subscribes to the
 * instance's messages and sets the first state; after that each INSTANCE_ONAIRCHANGE message leads
 * back to UpdatePanels, which reads the flag afresh. The inherited panel is the on-air one, and a
 * second panel in the same layout is the off-air one. Their settings are kept apart by key
 * prefixes, so the texts are stored as OnAirCaption and OffAirCaption.
 */
#include "GUI/ToolWindows/OnAir/OnAirStatusToolWindowForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Observable.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"
#include "GUI/ToolWindows/OnAir/OnAirStatusToolWindowConfigForm.h"

#include <QLayout>

namespace {

const QString cOnAirPrefix = QStringLiteral("OnAir");
const QString cOffAirPrefix = QStringLiteral("OffAir");
const QString cCaptionKey = QStringLiteral("Caption");
// A TColor holds red in its lowest byte, so 0x0000FF is red and not blue.
constexpr TColor cRed = 0x0000FF;
constexpr TColor cWhite = 0xFFFFFF;

} // namespace

TOnAirStatusToolWindowForm::TOnAirStatusToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseTextToolWindowForm(iOwner, iInstance), pnlOffAir(new TToolWindowPanel(MainPanel())) {
    fConfigPrefix = cOnAirPrefix;
    pnlOffAir->setObjectName(QStringLiteral("pnlOffAir"));
    MainPanel()->layout()->addWidget(pnlOffAir);
    pnlText->setText(Translate("ON AIR"));
    TFontSettings font = pnlText->GetFontSettings();
    font.Color = cWhite;
    pnlText->SetFontSettings(font);
    pnlText->SetBackgroundColor(cRed);
    pnlOffAir->setText(Translate("OFF AIR"));
    // The same settings object is reused, so the off-air font differs from the on-air one in name
    // and colour only.
    font.Name = QStringLiteral("Arial");
    font.Color = cRed;
    pnlOffAir->SetFontSettings(font);
    pnlOffAir->SetBackgroundColor(TColorOfColor(palette().color(QPalette::Button)));
    pnlOffAir->setAlignment(Qt::AlignCenter);
}

TOnAirStatusToolWindowForm::~TOnAirStatusToolWindowForm() {
    // The subscription must end here, while the base class's message handling still exists.
    ObserveInstance(false);
}

void TOnAirStatusToolWindowForm::FormCreate() {
    TBaseTextToolWindowForm::FormCreate();
    // Subscribing comes before the first reading, so a change between the two steps still arrives
    // as a message.
    ObserveInstance(true);
    UpdatePanels();
}

void TOnAirStatusToolWindowForm::ObserveInstance(bool iOn) {
    // Repeated calls do nothing, so the destructor may call this even if FormCreate never ran.
    // Without a message queue the flag stays as it was, and a later call can still subscribe.
    if (iOn == fObservingInstance || !fMessageQueue)
        return;
    fObservingInstance = iOn;
    SetObserving({dynamic_cast<IObservable*>(fInstance.get())}, GetMessageHandle(), iOn);
}

void TOnAirStatusToolWindowForm::UpdatePanels() {
    // The flag is read once for both panels, so exactly one of them is set visible.
    const bool onAir = fInstance->GetOnAir();
    pnlText->setVisible(onAir);
    pnlOffAir->setVisible(!onAir);
}

void TOnAirStatusToolWindowForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseTextToolWindowForm::DoProcessMessage(iMessage);
    if (iMessage->GetMessageType() == QLatin1String("INSTANCE_ONAIRCHANGE"))
        UpdatePanels();
}

IConfigValuesPtr TOnAirStatusToolWindowForm::GetConfig() {
    IConfigValuesPtr config = TBaseTextToolWindowForm::GetConfig();
    config->WriteString(cOnAirPrefix + cCaptionKey, pnlText->text());
    WritePanel(config, cOffAirPrefix, *pnlOffAir);
    config->WriteString(cOffAirPrefix + cCaptionKey, pnlOffAir->text());
    return config;
}

void TOnAirStatusToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    TBaseTextToolWindowForm::SetConfig(iConfig);
    // The present text is the default, so settings without a caption keep it.
    pnlText->setText(iConfig->ReadString(cOnAirPrefix + cCaptionKey, pnlText->text()));
    ReadPanel(iConfig, cOffAirPrefix, *pnlOffAir);
    pnlOffAir->setText(iConfig->ReadString(cOffAirPrefix + cCaptionKey, pnlOffAir->text()));
}

TBaseToolWindowConfigForm* TOnAirStatusToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TOnAirStatusToolWindowConfigForm>(iOwner, fInstance, this);
}
