/*
 * Adds the stream ID row to the connection group that the base constructor has built; the form
 * link declared in the header ties the edit to "StreamID", so there is no load or save code here.
 */
#include "modules/BassStreaming/ShoutcastEncoderConnectionConfigForm.h"

#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

TShoutcastEncoderConnectionConfigForm::TShoutcastEncoderConnectionConfigForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject)
    : TBaseShoutcastEncoderConnectionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    edStreamID = new QLineEdit(gbConnection);
    edStreamID->setObjectName(QStringLiteral("edStreamID"));
    fConnectionLayout->addRow(Translate("Stream ID (SC v2):"), edStreamID);
}

int TShoutcastEncoderConnectionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IShoutcastEncoderConnection>(iObject) ? 4 : 0;
}
