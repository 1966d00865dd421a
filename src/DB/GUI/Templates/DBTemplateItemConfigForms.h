#pragma once

#include "DB/GUI/Templates/AttributeFilterGrid.h"
#include "DB/GUI/Templates/BaseDBTemplateItemConfigForm.h"
#include "DB/Scheduling/DBAdvertisingConfig.h"
#include "DB/Templates/AdvertisingDBTemplateItem.h"
#include "DB/Templates/DummyDBTemplateItem.h"
#include "DB/Templates/MusicDBTemplateItem.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/SubPlaylistDBTemplateItem.h"
#include "GUI/Controls/ColorBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

class IFactory;

// The pages of the kinds of hour template positions, each adding its family's fields to the
// base page; the dialog framework picks the one whose ancestry scores the position highest.

// Random and random-fill positions: the folder and its subfolders, the item type and the
// attribute filter, whose values are offered from the database as a cell is edited.
class TRandomDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    ONDALIS_CONFIG_FORM(TRandomDBTemplateItemConfigForm, TBaseDBTemplateItemConfigForm,
                        SupportsObjectAttribute::Of<IBaseRandomDBTemplateItem>())
    ONDALIS_FORM_LINKS(TRandomDBTemplateItemConfigForm,
                       LinkTo(&TRandomDBTemplateItemConfigForm::cbRecursive, "Recursive"))
public:
    TRandomDBTemplateItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                    IInterfacePtr iObject);

    QComboBox* cbFolder;
    QCheckBox* cbRecursive;
    QWidget* tsFilters;
    QComboBox* cbTypeFilter;
    TAttributeFilterGrid* sgAttributes;

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    IStringsPtr fAttributeNames;
};

// A specific item: choosing it also takes its length as the estimated duration.
class TSpecificDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    ONDALIS_CONFIG_FORM(TSpecificDBTemplateItemConfigForm, TBaseDBTemplateItemConfigForm,
                        SupportsObjectAttribute::Of<ISpecificDBTemplateItem>())
public:
    TSpecificDBTemplateItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                      IInterfacePtr iObject);

    TButtonedEdit* edItem;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QString fItemID;
};

// Dummy, start-of-hour and end-of-hour positions: the dummy item's title, artist, type and
// colour.
class TDummyDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    ONDALIS_CONFIG_FORM(TDummyDBTemplateItemConfigForm, TBaseDBTemplateItemConfigForm,
                        SupportsObjectAttribute::Of<IBaseDummyDBTemplateItem>())
    ONDALIS_FORM_LINKS(TDummyDBTemplateItemConfigForm,
                       LinkTo(&TDummyDBTemplateItemConfigForm::edTitle, "ItemTitle"),
                       LinkTo(&TDummyDBTemplateItemConfigForm::edArtist, "ItemArtist"),
                       LinkTo(&TDummyDBTemplateItemConfigForm::cbType, "ItemType"),
                       LinkTo(&TDummyDBTemplateItemConfigForm::cbColor, "ItemColor"))
public:
    TDummyDBTemplateItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                   IInterfacePtr iObject);

    QLineEdit* edTitle;
    QLineEdit* edArtist;
    QComboBox* cbType;
    TColorBox* cbColor;
};

// The music positions: the block of the hour's music template.
class TBaseMusicDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    ONDALIS_CONFIG_FORM(TBaseMusicDBTemplateItemConfigForm, TBaseDBTemplateItemConfigForm,
                        SupportsObjectAttribute::Of<IMusicDBTemplateItem>())
    ONDALIS_FORM_LINKS(TBaseMusicDBTemplateItemConfigForm,
                       LinkTo(&TBaseMusicDBTemplateItemConfigForm::udBlock, "Block"))
public:
    TBaseMusicDBTemplateItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                       IInterfacePtr iObject);

    QSpinBox* udBlock;
};

// Next from and all from a sub-playlist, and the base of the container page.
class TBaseSubPlaylistDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    ONDALIS_CONFIG_FORM(TBaseSubPlaylistDBTemplateItemConfigForm, TBaseDBTemplateItemConfigForm,
                        SupportsObjectAttribute::Of<ISubPlaylistDBTemplateItem>())
public:
    TBaseSubPlaylistDBTemplateItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                             IInterfacePtr iObject);

    QComboBox* cbSubPlaylist;

protected:
    void DoLoad() override;
    void DoSave() override;
};

// A sub-playlist as one container: the container's title, artist and type.
class TSubPlaylistContainerDBTemplateItemConfigForm : public TBaseSubPlaylistDBTemplateItemConfigForm {
    ONDALIS_CONFIG_FORM(TSubPlaylistContainerDBTemplateItemConfigForm,
                        TBaseSubPlaylistDBTemplateItemConfigForm,
                        SupportsObjectAttribute::Of<ISubPlaylistContainerDBTemplateItem>())
public:
    TSubPlaylistContainerDBTemplateItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                  void* iData, IInterfacePtr iObject);

    QLineEdit* edContainerTitle;
    QLineEdit* edContainerArtist;
    QComboBox* cbContainerType;

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;
};

// An advertising block of the station's advertising configuration.
class TAdvertisingDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    ONDALIS_CONFIG_FORM(TAdvertisingDBTemplateItemConfigForm, TBaseDBTemplateItemConfigForm,
                        SupportsObjectAttribute::Of<IAdvertisingDBTemplateItem>())
public:
    TAdvertisingDBTemplateItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                         IInterfacePtr iObject);

    QComboBox* cbBlock;

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    TDBAdvertisingConfig fAdConfig;
};

// Registers the pages of the kinds every database has, in the order in which ties are
// decided; those of the sub-playlist kinds; the advertising page.
void RegisterDBTemplateItemConfigForms(IFactory& iFactory);
void RegisterSubPlaylistDBTemplateItemConfigForms(IFactory& iFactory);
void RegisterAdvertisingDBTemplateItemConfigForm(IFactory& iFactory);
