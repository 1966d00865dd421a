/*
 * Fills a tool window with one clock control and stores its colours in the window's configuration.
 * The control itself holds the colours: GetConfig reads them from it, SetConfig writes them to it,
 * and the settings dialog reaches it through GetLEDClock.
 */
#include "GUI/ToolWindows/Time/LEDClockToolWindowForm.h"

#include "GUI/Controls/LEDClock.h"
#include "GUI/ToolWindows/Time/LEDClockToolWindowConfigForm.h"

#include <QVBoxLayout>

namespace {

const QString cDotColorKey = QStringLiteral("DotColor");
const QString cBackgroundColorKey = QStringLiteral("BackgroundColor");

} // namespace

TLEDClockToolWindowForm::TLEDClockToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseToolWindowForm(iOwner, iInstance), fLEDClock(new TLEDClock(MainPanel(), iInstance)) {
    fLEDClock->setObjectName(QStringLiteral("fLEDClock"));
    auto* layout = new QVBoxLayout(MainPanel());
    // No margins, so that the clock reaches the edges of the panel.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fLEDClock);
}

TLEDClockToolWindowForm::~TLEDClockToolWindowForm() = default;

IConfigValuesPtr TLEDClockToolWindowForm::GetConfig() {
    IConfigValuesPtr config = TBaseToolWindowForm::GetConfig();
    config->WriteColor(cDotColorKey, fLEDClock->GetDotColor());
    config->WriteColor(cBackgroundColorKey, fLEDClock->GetBackgroundColor());
    return config;
}

void TLEDClockToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    TBaseToolWindowForm::SetConfig(iConfig);
    // The clock's present colour is the default, so a configuration without the entry leaves it
    // unchanged.
    fLEDClock->SetDotColor(iConfig->ReadColor(cDotColorKey, fLEDClock->GetDotColor()));
    fLEDClock->SetBackgroundColor(iConfig->ReadColor(cBackgroundColorKey, fLEDClock->GetBackgroundColor()));
}

TBaseToolWindowConfigForm* TLEDClockToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TLEDClockToolWindowConfigForm>(iOwner, fInstance, this);
}
