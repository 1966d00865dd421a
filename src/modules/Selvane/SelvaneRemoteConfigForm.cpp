#include "modules/Selvane/SelvaneRemoteConfigForm.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QTabWidget>

namespace {

QLineEdit* PortEdit(const char* iName, QWidget* iParent) {
    auto* edit = new QLineEdit(iParent);
    edit->setObjectName(QString::fromLatin1(iName));
    edit->setValidator(new QIntValidator(0, 65535, edit));
    return edit;
}

void SavePort(const QLineEdit* iEdit, const std::function<void(qint32)>& iSet) {
    bool ok = false;
    const int port = iEdit->text().trimmed().toInt(&ok);
    if (ok)
        iSet(port);
}

} // namespace

TSelvaneRemoteConfigForm::TSelvaneRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   void* iData, IInterfacePtr iObject)
    : TSelvaneRemoteConfigFormBase(
          iOwner, iInstance, iData, std::move(iObject), Translate("VELMAR Selvane Configuration"),
          Translate("Switch"), cSelvaneSwitchCount,
          [](int iRow) { return Translate(TEnum<TSelvaneSwitch>::ToCaption(TSelvaneSwitch(iRow))); }) {
    auto* tsAdvanced = new QWidget(GetPages());
    GetPages()->addTab(tsAdvanced, Translate("Advanced"));
    auto* advanced = new QFormLayout(tsAdvanced);
    edHost = new QLineEdit(tsAdvanced);
    edHost->setObjectName(QStringLiteral("edHost"));
    advanced->addRow(Translate("Host:"), edHost);
    edSendPort = PortEdit("edSendPort", tsAdvanced);
    advanced->addRow(Translate("UDP send port:"), edSendPort);
    edReceivePort = PortEdit("edReceivePort", tsAdvanced);
    advanced->addRow(Translate("UDP receive port:"), edReceivePort);
}

int TSelvaneRemoteConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ISelvaneRemote>(iObject) ? 2 : 0;
}

QString TSelvaneRemoteConfigForm::GetSwitchCommand(int iRow, bool iOn) {
    const auto button = TSelvaneSwitch(iRow);
    return iOn ? fRemote->GetSwitchOnCommand(button) : fRemote->GetSwitchOffCommand(button);
}

void TSelvaneRemoteConfigForm::SetSwitchCommand(int iRow, bool iOn, const QString& iValue) {
    const auto button = TSelvaneSwitch(iRow);
    if (iOn)
        fRemote->SetSwitchOnCommand(button, iValue);
    else
        fRemote->SetSwitchOffCommand(button, iValue);
}

void TSelvaneRemoteConfigForm::DoLoad() {
    TSelvaneRemoteConfigFormBase::DoLoad();
    edHost->setText(fRemote->GetHost());
    edSendPort->setText(QString::number(fRemote->GetSendPort()));
    edReceivePort->setText(QString::number(fRemote->GetReceivePort()));
}

void TSelvaneRemoteConfigForm::DoSave() {
    TSelvaneRemoteConfigFormBase::DoSave();
    fRemote->SetHost(edHost->text());
    SavePort(edSendPort, [this](qint32 iPort) { fRemote->SetSendPort(iPort); });
    SavePort(edReceivePort, [this](qint32 iPort) { fRemote->SetReceivePort(iPort); });
}
