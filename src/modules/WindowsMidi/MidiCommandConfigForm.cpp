#include "modules/WindowsMidi/MidiCommandConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/WindowsMidi/MidiHexText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// Status bytes from 0xF0 on are system messages, which carry no command.
constexpr int cStatusCount = 0xF0;
constexpr int cDataCount = 0x80;

QComboBox* HexBox(const char* iName, int iCount, QWidget* iParent) {
    auto* box = new QComboBox(iParent);
    box->setObjectName(QString::fromLatin1(iName));
    for (int i = 0; i < iCount; ++i)
        box->addItem(MidiHexText(i));
    box->setMaxVisibleItems(32);
    return box;
}

} // namespace

TMidiCommandConfigForm::TMidiCommandConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* gbMessage = new QGroupBox(Translate("Message"), pnlMain);
    auto* message = new QFormLayout(gbMessage);
    cbStatus = HexBox("cbStatus", cStatusCount, gbMessage);
    message->addRow(Translate("Status/Channel:"), cbStatus);
    cbData1 = HexBox("cbData1", cDataCount, gbMessage);
    message->addRow(Translate("Data1:"), cbData1);
    cbData2Condition = new QComboBox(gbMessage);
    cbData2Condition->setObjectName(QStringLiteral("cbData2Condition"));
    for (int i = 0; i < EnumCount<TDataCondition>(); ++i)
        cbData2Condition->addItem(TEnum<TDataCondition>::ToCaption(TDataCondition(i)));
    message->addRow(Translate("Data2 Condition:"), cbData2Condition);
    cbData2 = HexBox("cbData2", cDataCount, gbMessage);
    message->addRow(Translate("Data2 Value:"), cbData2);
    layout->addWidget(gbMessage);
    auto* gbCommand = new QGroupBox(Translate("Command"), pnlMain);
    cbCommand = new QComboBox(gbCommand);
    cbCommand->setObjectName(QStringLiteral("cbCommand"));
    cbCommand->setEditable(true);
    cbCommand->setInsertPolicy(QComboBox::NoInsert);
    cbCommand->setMaxVisibleItems(32);
    (new QVBoxLayout(gbCommand))->addWidget(cbCommand);
    layout->addWidget(gbCommand);
    layout->addStretch(1);
    connect(cbData2Condition, &QComboBox::currentIndexChanged, this, [this] { Data2ConditionChanged(); });
}

IMidiCommandPtr TMidiCommandConfigForm::Command() const {
    auto command = std::dynamic_pointer_cast<IMidiCommand>(fObject);
    if (!command)
        throw EIntfCastError();
    return command;
}

void TMidiCommandConfigForm::FormCreate() {
    // The templates go in before the loading, which sets the edit text.
    if (const IStringsPtr commands = fInstance->GetCommandList())
        for (int i = 0; i < commands->GetCount(); ++i)
            cbCommand->addItem(commands->GetItem(i));
    TBaseConfigForm::FormCreate();
}

void TMidiCommandConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const IMidiCommandPtr command = Command();
    cbStatus->setCurrentIndex(command->GetStatus() < cStatusCount ? command->GetStatus() : -1);
    cbData1->setCurrentIndex(command->GetData1() < cDataCount ? command->GetData1() : -1);
    cbData2Condition->setCurrentIndex(int(command->GetData2Condition()));
    cbData2->setCurrentIndex(command->GetData2() < cDataCount ? command->GetData2() : -1);
    cbCommand->setEditText(command->GetCommand());
    Data2ConditionChanged();
}

void TMidiCommandConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const IMidiCommandPtr command = Command();
    if (cbStatus->currentIndex() >= 0)
        command->SetStatus(cbStatus->currentIndex());
    if (cbData1->currentIndex() >= 0)
        command->SetData1(cbData1->currentIndex());
    if (cbData2Condition->currentIndex() >= 0)
        command->SetData2Condition(TDataCondition(cbData2Condition->currentIndex()));
    if (cbData2->currentIndex() >= 0)
        command->SetData2(cbData2->currentIndex());
    command->SetCommand(cbCommand->currentText());
}

void TMidiCommandConfigForm::Data2ConditionChanged() {
    cbData2->setEnabled(cbData2Condition->currentIndex() != int(TDataCondition::dcAny));
}
