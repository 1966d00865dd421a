#include "modules/BassStreaming/IcecastEncoderConnectionConfigForm.h"

#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

TIcecastEncoderConnectionConfigForm::TIcecastEncoderConnectionConfigForm(QWidget* iOwner,
                                                                         const IInstanceDataPtr& iInstance,
                                                                         void* iData, IInterfacePtr iObject)
    : TBaseShoutcastEncoderConnectionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    edMount = new QLineEdit(gbConnection);
    edMount->setObjectName(QStringLiteral("edMount"));
    fConnectionLayout->addRow(Translate("Mount point:"), edMount);
}

int TIcecastEncoderConnectionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IIcecastEncoderConnection>(iObject) ? 4 : 0;
}
