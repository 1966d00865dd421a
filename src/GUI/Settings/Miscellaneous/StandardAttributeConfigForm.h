#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The dialog of a standard item attribute: its name, its kind and its values, one a line.
class TStandardAttributeConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TStandardAttributeConfigForm, TBaseConfigForm)
public:
    TStandardAttributeConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                 IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QLineEdit* GetNameEdit() const { return edName; }
    QComboBox* GetKindBox() const { return cbKind; }
    QPlainTextEdit* GetValuesMemo() const { return memValues; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QLineEdit* edName;
    QComboBox* cbKind;
    QPlainTextEdit* memValues;
};
