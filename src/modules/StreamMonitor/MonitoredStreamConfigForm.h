/*
 * Declares the settings dialog of a single stream, whose editors are bound to the stream's
 * properties by name through the form links.
 */
#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/StreamMonitor/MonitoredStream.h"

#include <QLineEdit>
#include <QSpinBox>

// "Configure Stream": the URL, description, priority and check interval of one stream.
class TMonitoredStreamConfigForm : public TBaseConfigForm {
    // The names in the links match those in TMonitoredStream's persistent fields, such as
    // "CheckInterval"; a property renamed there has to be renamed here too.
    ONDALIS_CONFIG_FORM(TMonitoredStreamConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IMonitoredStream>())
    ONDALIS_FORM_LINKS(TMonitoredStreamConfigForm, LinkTo(&TMonitoredStreamConfigForm::edURL, "URL"),
                       LinkTo(&TMonitoredStreamConfigForm::edDescription, "Description"),
                       LinkTo(&TMonitoredStreamConfigForm::udPriority, "Priority"),
                       LinkTo(&TMonitoredStreamConfigForm::udCheckInterval, "CheckInterval"))
public:
    TMonitoredStreamConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                               IInterfacePtr iObject);

    QLineEdit* GetURLEdit() const { return edURL; }
    QLineEdit* GetDescriptionEdit() const { return edDescription; }
    QSpinBox* GetPriorityEdit() const { return udPriority; }
    QSpinBox* GetCheckIntervalEdit() const { return udCheckInterval; }

protected:
    void DoSave() override;

private:
    // The editors belong to their Qt parents. They have no initial value here, so the constructor
    // has to assign all four.
    QLineEdit* edURL;
    QLineEdit* edDescription;
    QSpinBox* udPriority;
    QSpinBox* udCheckInterval;
};
