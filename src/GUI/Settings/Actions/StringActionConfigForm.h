#pragma once

#include "GUI/Settings/Actions/BaseActionConfigForm.h"

class QFileDialog;
class QLabel;
class QPushButton;

// The dialog of an action that holds one text, labelled by the action's own caption of it.
class TBaseStringActionConfigForm : public TBaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TBaseStringActionConfigForm, TBaseActionConfigForm)
public:
    TBaseStringActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QLabel* GetDataCaptionLabel() const { return lblDataCaption; }
    QLineEdit* GetDataEdit() const { return edData; }

protected:
    void DoLoad() override;
    void DoSave() override;

    QWidget* tsAction;
    QLabel* lblDataCaption;
    QLineEdit* edData;
};

// The dialog of an action on a file: the text is its file name, picked with "...".
class TBaseFileActionConfigForm : public TBaseStringActionConfigForm {
    ONDALIS_CONFIG_FORM(TBaseFileActionConfigForm, TBaseStringActionConfigForm)
public:
    TBaseFileActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                              IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QPushButton* GetSelectButton() const { return btnSelect; }
    QFileDialog* GetSelectDialog() const { return odSelect; }
    void SelectClicked();

private:
    QPushButton* btnSelect;
    QFileDialog* odSelect;
};
