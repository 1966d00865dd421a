#pragma once

#include "DB/GUI/Templates/MusicTemplateListPages.h"
#include "DB/Templates/DBTransitionRule.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include <functional>

// A combo box that hears each drop-down of its list before the list shows.
class TDropDownComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    std::function<void()> OnDropDown;
    void showPopup() override;
};

// "Configure Transition": after how many songs in a row the rule applies, the folder its
// jingle comes from, and the conditions on the songs before and after it. The dialog data
// is the music template editor's TEditDBTransitionRuleListConfigData.
class TDBTransitionRuleConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TDBTransitionRuleConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IDBTransitionRule>())
    ONDALIS_FORM_LINKS(TDBTransitionRuleConfigForm,
                       LinkTo(&TDBTransitionRuleConfigForm::udMusicItemCount, "MusicItemCount"),
                       LinkTo(&TDBTransitionRuleConfigForm::cbRecursive, "Recursive"),
                       LinkTo(&TDBTransitionRuleConfigForm::cbItem1AttributeName, "Item1AttributeName"),
                       LinkTo(&TDBTransitionRuleConfigForm::cbItem1AttributeValue, "Item1AttributeValue"),
                       LinkTo(&TDBTransitionRuleConfigForm::cbItem2AttributeName, "Item2AttributeName"),
                       LinkTo(&TDBTransitionRuleConfigForm::cbItem2AttributeValue, "Item2AttributeValue"))
public:
    TDBTransitionRuleConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    // The value box's list: the values of the standard attribute named in the box beside it,
    // empty for a name the database does not know.
    void FillValueList(QComboBox& iAttribute, QComboBox& ioValue);

    QSpinBox* udMusicItemCount;
    QComboBox* cbFolder;
    QCheckBox* cbRecursive;
    QComboBox* cbItem1AttributeName;
    TDropDownComboBox* cbItem1AttributeValue;
    QComboBox* cbItem2AttributeName;
    TDropDownComboBox* cbItem2AttributeValue;

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    TEditDBTransitionRuleListConfigData* fEditData;
    IDBConnectionPtr fDatabase;
};
