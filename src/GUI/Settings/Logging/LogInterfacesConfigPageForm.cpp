#include "GUI/Settings/Logging/LogInterfacesConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Logging/LogInterfaceList.h"

QString TLogInterfacesConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Logging")});
}

TLogInterfacesConfigPageForm::TLogInterfacesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                           bool iRuntime)
    : TConfigObjectListConfigPageForm(iOwner, iInstance, iRuntime) {
    fConfigObjectList = fInstance->GetLogger()->GetLogInterfaces();
}

void TLogInterfacesConfigPageForm::SavePermanently() {
    fInstance->GetConfig()->WriteMultiSectionValues(QStringLiteral("logging"), QStringLiteral("LogInterface"),
                                                    fConfigObjectList->GetConfig());
}
