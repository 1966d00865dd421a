#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Observable.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/ToolWindows/Base/BaseToolWindowConfigForm.h"
#include "GUI/ToolWindows/Base/ToolWindowAdapter.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

const QString cAlignKey = QStringLiteral("Align");
const QString cBorderWidthKey = QStringLiteral("BorderWidth");
const QString cBorderColorKey = QStringLiteral("BorderColor");
const QString cAutoHideKey = QStringLiteral("AutoHide");
const QString cRemoteIDKey = QStringLiteral("RemoteID");
const QString cTop = QStringLiteral("Top");
const QString cBottom = QStringLiteral("Bottom");

} // namespace

TBaseToolWindowForm::TBaseToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance), pnlMain(new QWidget(this)) {
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(cDefaultWidth, cDefaultHeight);
    setAutoFillBackground(true);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(pnlMain);
    layout->setContentsMargins(fBorderWidth, fBorderWidth, fBorderWidth, fBorderWidth);
    SetBorderColor(fBorderColor);
}

TBaseToolWindowForm::~TBaseToolWindowForm() {
    Observe(false);
    FormDestroy();
}

IFactoryClassPtr TBaseToolWindowForm::ClassCreateAdapter(const TInstanceFormClass& iClass) {
    return std::make_shared<TToolWindowAdapter>(iClass);
}

void TBaseToolWindowForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    fRemoteID.clear();
    fActive = false;
    fBottomAligned = false;
    Observe(true);
}

void TBaseToolWindowForm::Observe(bool iOn) {
    if (iOn == fObserving || !fMessageQueue)
        return;
    fObserving = iOn;
    const IRemoteControllerPtr remote = fInstance->GetRemoteController();
    SetObserving({remote.get()}, GetMessageHandle(), iOn);
}

void TBaseToolWindowForm::SetBorderColor(TColor iValue) {
    fBorderColor = iValue;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorOfTColor(iValue));
    setPalette(palette);
    // The content keeps the ordinary window colour; only the margin shows the border's. The
    // colour is set, not left to inherit, or the content would take the border's.
    QPalette content = pnlMain->palette();
    content.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    content.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    pnlMain->setPalette(content);
}

void TBaseToolWindowForm::SetBorderWidth(int iValue) {
    fBorderWidth = iValue;
    if (iValue < 0)
        throw Exception(QStringLiteral("Invalid border width: %1").arg(iValue));
    layout()->setContentsMargins(iValue, iValue, iValue, iValue);
}

QString TBaseToolWindowForm::GetCaption() const {
    return GetFormClass().GetClassDescription();
}

TBaseToolWindowConfigForm* TBaseToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TBaseToolWindowConfigForm>(iOwner, fInstance, this);
}

IConfigValuesPtr TBaseToolWindowForm::GetConfig() {
    auto values = std::make_shared<TConfigStringList>();
    values->WriteString(cAlignKey, fBottomAligned ? cBottom : cTop);
    values->WriteInteger(cBorderWidthKey, fBorderWidth);
    values->WriteColor(cBorderColorKey, fBorderColor);
    const TToolWindowCapabilities capabilities = GetCapabilities();
    if (capabilities.Contains(TToolWindowCapability::twcAutoHide))
        values->WriteOnOff(cAutoHideKey, fAutoHide);
    if (capabilities.Contains(TToolWindowCapability::twcExecuteCommand))
        values->WriteString(cRemoteIDKey, fRemoteID);
    return values;
}

void TBaseToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    const QString align = iConfig->ReadString(cAlignKey, QString());
    if (align == cBottom)
        fBottomAligned = true;
    else if (align == cTop)
        fBottomAligned = false;
    SetBorderColor(iConfig->ReadColor(cBorderColorKey, fBorderColor));
    const TToolWindowCapabilities capabilities = GetCapabilities();
    if (capabilities.Contains(TToolWindowCapability::twcAutoHide))
        fAutoHide = iConfig->ReadOnOff(cAutoHideKey, fAutoHide);
    if (capabilities.Contains(TToolWindowCapability::twcExecuteCommand))
        fRemoteID = iConfig->ReadString(cRemoteIDKey, fRemoteID);
    SetBorderWidth(iConfig->ReadInteger(cBorderWidthKey, fBorderWidth));
}

void TBaseToolWindowForm::RunControlPanel(const TInterfaceID& iDefaultPage) {
    if (fOnRunControlPanel)
        fOnRunControlPanel(*this, iDefaultPage);
}

void TBaseToolWindowForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseInstanceForm::DoProcessMessage(iMessage);
    if (!GetCapabilities().Contains(TToolWindowCapability::twcExecuteCommand) || fRemoteID.isEmpty() ||
        iMessage->GetMessageType() != QLatin1String("EXECUTE") || iMessage->GetDataCount() == 0)
        return;
    const QString command = iMessage->GetData(0).toString();
    const QString prefix = fRemoteID + QLatin1Char(' ');
    if (!command.startsWith(prefix, Qt::CaseInsensitive))
        return;
    DoExecuteCommand(command.mid(prefix.size()).trimmed());
}
