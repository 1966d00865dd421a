#include "modules/BassStreaming/InternalServerEncoderConnectionConfigForm.h"

#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

TInternalServerEncoderConnectionConfigForm::TInternalServerEncoderConnectionConfigForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject)
    : TBaseBassEncEncoderConnectionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    gbConnection->setTitle(Translate("Server Parameters"));
    lblHostname->setText(Translate("Local IP:"));
    fConnectionLayout->insertRow(1, QString(),
                                 new QLabel(Translate("(empty = all interfaces)"), gbConnection));
    GetPages()->setTabVisible(fMetadataTab, false);
}
