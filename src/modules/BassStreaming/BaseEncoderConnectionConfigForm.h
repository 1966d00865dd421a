#pragma once

#include "Classes/Interfaces/Modules/EncoderConnectionInterface.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QVBoxLayout;
class TBassDSPPluginsConfigPageForm;

// What every encoder connection's dialog has: the regions whose signal it takes (the tab is
// shown only with more than one region), its own sound processing, edited live, and a
// caption of the user's own.
class TBaseEncoderConnectionConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseEncoderConnectionConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IEncoderConnection>())
public:
    TBaseEncoderConnectionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                     IInterfacePtr iObject);

    QTabWidget* GetPages() const { return pcMain; }
    QListWidget* GetRegionsList() const { return clbRegions; }
    QLineEdit* GetCustomCaptionEdit() const { return edCustomCaption; }
    TBassDSPPluginsConfigPageForm* GetDSPPage() const { return fDSPPage; }

protected:
    void DoLoad() override;
    void DoSave() override;
    IEncoderConnectionPtr Connection() const;
    // A new tab before "Regions", with a layout that its controls go into.
    QVBoxLayout* AddPage(const QString& iCaption, const QString& iName);

private:
    int fPagesAdded = 0;
    QTabWidget* pcMain;
    QListWidget* clbRegions;
    QLineEdit* edCustomCaption;
    TBassDSPPluginsConfigPageForm* fDSPPage;
};
