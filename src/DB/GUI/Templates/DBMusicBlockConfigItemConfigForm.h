#pragma once

#include "DB/GUI/Templates/AttributeFilterGrid.h"
#include "DB/GUI/Templates/MusicTemplateListPages.h"
#include "DB/Templates/DBMusicBlockConfig.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

#include <QCheckBox>
#include <QComboBox>

class QRadioButton;
class QTabWidget;
class TButtonedEdit;

// "Configure Music Block Item": one entry of a music block, either a random pick from a folder
// (with its subfolders, item type and attribute filter) or one given item, with an opener
// and a closer. The dialog data is the music template editor's TEditDBMusicBlockConfigData.
class TDBMusicBlockConfigItemConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TDBMusicBlockConfigItemConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IDBMusicBlockConfigItem>())
    ONDALIS_FORM_LINKS(TDBMusicBlockConfigItemConfigForm,
                       LinkTo(&TDBMusicBlockConfigItemConfigForm::cbRecursive, "Recursive"),
                       LinkTo(&TDBMusicBlockConfigItemConfigForm::cbTypeFilter, "ItemType"))
public:
    TDBMusicBlockConfigItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                      IInterfacePtr iObject);

    // The select-item dialog of each item edit; an item chosen for the entry also checks
    // "Specific item:".
    void edItemClick();
    void edOpenerClick();
    void edCloserClick();

    QTabWidget* pcPages;
    QWidget* tsGeneral;
    QWidget* tsFilters;
    QRadioButton* rbFolder;
    QComboBox* cbFolder;
    QCheckBox* cbRecursive;
    QRadioButton* rbSpecificItem;
    TButtonedEdit* edItem;
    TButtonedEdit* edOpener;
    TButtonedEdit* edCloser;
    QComboBox* cbTypeFilter;
    TAttributeFilterGrid* sgAttributes;

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    TEditDBMusicBlockConfigData* fEditData;
    IDBConnectionPtr fDatabase;
    QString fItemID;
    QString fOpenerID;
    QString fCloserID;
    IStringsPtr fAttributeNames;
};
