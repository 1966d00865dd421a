#pragma once

#include "GUI/Settings/Logging/BaseLogInterfaceConfigForm.h"
#include "modules/HTTP/StreamingLogInterface.h"

class QFormLayout;
class QLineEdit;
class QSpinBox;

// The dialog of the log interfaces that send titles to a streaming server: the server, its
// password, the title's format and the delay after an item's start.
class TBaseStreamingLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    ONDALIS_CONFIG_FORM(TBaseStreamingLogInterfaceConfigForm, TBaseLogInterfaceConfigForm)
public:
    TBaseStreamingLogInterfaceConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                         IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QLineEdit* GetURLEdit() const { return edURL; }
    QLineEdit* GetPasswordEdit() const { return edPassword; }
    QLineEdit* GetLogFormatEdit() const { return edLogFormat; }
    QSpinBox* GetTitleUpdateDelayEdit() const { return udTitleUpdateDelay; }

protected:
    void DoLoad() override;
    void DoSave() override;

    // The rows of the group "Stream Parameters", for the kinds' own fields.
    QFormLayout* GetStreamLayout() const { return fStreamLayout; }

private:
    IBaseStreamingLogInterfacePtr StreamingLogInterface() const;

    QFormLayout* fStreamLayout;
    QLineEdit* edURL;
    QLineEdit* edPassword;
    QLineEdit* edLogFormat;
    QSpinBox* udTitleUpdateDelay;
};
