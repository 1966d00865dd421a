#pragma once

#include "Classes/Logging/DatabaseLogInterface.h"
#include "GUI/Settings/Logging/BaseLogInterfaceConfigForm.h"

#include <QLineEdit>
#include <QPlainTextEdit>

// The connection string of the SQL play log and its statements at the start and the stop of
// an item, on the page "Database".
class TDatabaseLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    ONDALIS_CONFIG_FORM(TDatabaseLogInterfaceConfigForm, TBaseLogInterfaceConfigForm,
                        SupportsObjectAttribute::Of<IDatabaseLogInterface>())
    ONDALIS_FORM_LINKS(TDatabaseLogInterfaceConfigForm,
                       LinkTo(&TDatabaseLogInterfaceConfigForm::edURL, "URL"),
                       LinkTo(&TDatabaseLogInterfaceConfigForm::edStartStatement, "StartStatement"),
                       LinkTo(&TDatabaseLogInterfaceConfigForm::edStopStatement, "StopStatement"))
public:
    TDatabaseLogInterfaceConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                    IInterfacePtr iObject);

    QLineEdit* edURL;
    QPlainTextEdit* edStartStatement;
    QPlainTextEdit* edStopStatement;
};
