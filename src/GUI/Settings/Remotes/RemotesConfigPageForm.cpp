/*
 * Connects the general object list page to the instance's remote controller and writes the list's
 * configuration out on request.
 */
#include "GUI/Settings/Remotes/RemotesConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"

QString TRemotesConfigPageForm::ClassGetPath() {
    // JoinPath translates the segment, so it is passed untranslated.
    return JoinPath({QStringLiteral("Remote Control")});
}

TRemotesConfigPageForm::TRemotesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               bool iRuntime)
    : TConfigObjectListConfigPageForm(iOwner, iInstance, iRuntime) {
    // Belongs in the body, since fInstance is available only once the base constructor has run.
    fConfigObjectList = fInstance->GetRemoteController();
}

void TRemotesConfigPageForm::SavePermanently() {
    fInstance->GetConfig()->WriteMultiSectionValues(QStringLiteral("remote"), QStringLiteral("Remote"),
                                                    fConfigObjectList->GetConfig());
}
