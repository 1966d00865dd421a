#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/WindowsMidi/MidiCommand.h"

class QComboBox;

// The dialog of one MIDI command: the message it answers (status with channel, first data
// byte, a test of the second) and the command it runs.
class TMidiCommandConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TMidiCommandConfigForm, TBaseConfigForm, SupportsObjectAttribute::Of<IMidiCommand>())
public:
    TMidiCommandConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                           IInterfacePtr iObject);

    QComboBox* GetStatusBox() const { return cbStatus; }
    QComboBox* GetData1Box() const { return cbData1; }
    QComboBox* GetData2ConditionBox() const { return cbData2Condition; }
    QComboBox* GetData2Box() const { return cbData2; }
    QComboBox* GetCommandBox() const { return cbCommand; }

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    IMidiCommandPtr Command() const;
    void Data2ConditionChanged();

    QComboBox* cbStatus;
    QComboBox* cbData1;
    QComboBox* cbData2Condition;
    QComboBox* cbData2;
    QComboBox* cbCommand;
};
