#include "modules/Velleman/K8055RemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Remotes/KeyedCommandEditor.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int cInputs = 5;

TKeyedCommandEditor* InputEditor(const QString& iTitle, const char* iName, const IStringsPtr& iCommands,
                                 QWidget* iParent, QVBoxLayout* iLayout) {
    auto* group = new QGroupBox(iTitle, iParent);
    auto* editor = new TKeyedCommandEditor(Translate("Port"), iCommands, group);
    editor->setObjectName(QString::fromLatin1(iName));
    (new QVBoxLayout(group))->addWidget(editor);
    iLayout->addWidget(group, 1);
    return editor;
}

QString InputLabel(int iRow) {
    return Translate("Input %d").replace(QStringLiteral("%d"), QString::number(iRow + 1));
}

} // namespace

TK8055RemoteConfigForm::TK8055RemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Configure K8055 Remote"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto* gbGeneral = new QGroupBox(Translate("General"), pnlMain);
    auto* general = new QFormLayout(gbGeneral);
    udDeviceAddress = new QSpinBox(gbGeneral);
    udDeviceAddress->setObjectName(QStringLiteral("udDeviceAddress"));
    udDeviceAddress->setRange(0, 3);
    general->addRow(Translate("Device address:"), udDeviceAddress);
    udUpdateInterval = new QSpinBox(gbGeneral);
    udUpdateInterval->setObjectName(QStringLiteral("udUpdateInterval"));
    udUpdateInterval->setRange(0, 1000);
    udUpdateInterval->setSingleStep(10);
    general->addRow(Translate("Update interval:"), udUpdateInterval);
    layout->addWidget(gbGeneral);
    const IStringsPtr commands = iInstance->GetCommandList();
    vlePortOn =
        InputEditor(Translate("Command when Digital Input Goes ON"), "vlePortOn", commands, pnlMain, layout);
    vlePortOff = InputEditor(Translate("Command when Digital Input Goes OFF"), "vlePortOff", commands,
                             pnlMain, layout);
}

int TK8055RemoteConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IK8055Remote>(iObject) ? 2 : 0;
}

IK8055RemotePtr TK8055RemoteConfigForm::Remote() const {
    auto remote = std::dynamic_pointer_cast<IK8055Remote>(fObject);
    if (!remote)
        throw EIntfCastError();
    return remote;
}

void TK8055RemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const IK8055RemotePtr remote = Remote();
    udDeviceAddress->setValue(remote->GetDeviceAddress());
    udUpdateInterval->setValue(remote->GetUpdateInterval());
    QStringList on, off;
    for (int input = 1; input <= cInputs; ++input) {
        on << remote->GetCommand(input, true);
        off << remote->GetCommand(input, false);
    }
    vlePortOn->Fit(0, InputLabel, {});
    vlePortOff->Fit(0, InputLabel, {});
    vlePortOn->Fit(cInputs, InputLabel, on);
    vlePortOff->Fit(cInputs, InputLabel, off);
}

void TK8055RemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const IK8055RemotePtr remote = Remote();
    remote->SetDeviceAddress(udDeviceAddress->value());
    remote->SetUpdateInterval(udUpdateInterval->value());
    const QStringList on = vlePortOn->Commands(), off = vlePortOff->Commands();
    for (int input = 1; input <= cInputs; ++input) {
        remote->SetCommand(input, true, on.value(input - 1));
        remote->SetCommand(input, false, off.value(input - 1));
    }
}
