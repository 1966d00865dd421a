/*
 * Declares the TuneIn dialog and links its three edits to settings by name. The link names are the
 * same as those of the persistent fields in TTuneInLogInterface and have to change together with
 * them; the service's address has no edit here.
 */
#pragma once

#include "GUI/Settings/Logging/BaseLogInterfaceConfigForm.h"

#include "modules/HTTP/TuneInLogInterface.h"
#include <QLineEdit>

// The TuneIn dialog: the station's keys of the service.
class TTuneInLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    ONDALIS_CONFIG_FORM(TTuneInLogInterfaceConfigForm, TBaseLogInterfaceConfigForm,
                        SupportsObjectAttribute::Of<ITuneInLogInterface>())
    ONDALIS_FORM_LINKS(TTuneInLogInterfaceConfigForm,
                       LinkTo(&TTuneInLogInterfaceConfigForm::edPartnerID, "PartnerID"),
                       LinkTo(&TTuneInLogInterfaceConfigForm::edPartnerKey, "PartnerKey"),
                       LinkTo(&TTuneInLogInterfaceConfigForm::edStationID, "StationID"))
public:
    TTuneInLogInterfaceConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                  IInterfacePtr iObject);

    QLineEdit* GetPartnerIDEdit() const { return edPartnerID; }
    QLineEdit* GetPartnerKeyEdit() const { return edPartnerKey; }
    QLineEdit* GetStationIDEdit() const { return edStationID; }

private:
    // Assigned in the constructor's body, so they hold no usable value while the base constructor
    // runs. Qt's parent widget owns the edits.
    QLineEdit* edPartnerID;
    QLineEdit* edPartnerKey;
    QLineEdit* edStationID;
};
