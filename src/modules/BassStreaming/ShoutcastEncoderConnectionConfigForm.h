#pragma once

#include "modules/BassStreaming/BaseShoutcastEncoderConnectionConfigForm.h"

#include <QLineEdit>

// The Shoutcast connection's dialog: the cast dialog with the stream ID of servers of version 2.
class TShoutcastEncoderConnectionConfigForm : public TBaseShoutcastEncoderConnectionConfigForm {
    ONDALIS_CONFIG_FORM(TShoutcastEncoderConnectionConfigForm, TBaseShoutcastEncoderConnectionConfigForm)
    ONDALIS_FORM_LINKS(TShoutcastEncoderConnectionConfigForm,
                       LinkTo(&TShoutcastEncoderConnectionConfigForm::edStreamID, "StreamID"))
public:
    TShoutcastEncoderConnectionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                          IInterfacePtr iObject);

    // Above the integrated server's 2, which every cast connection also gets.
    static int SupportsObject(const IInterfacePtr& iObject);

    QLineEdit* GetStreamIDEdit() const { return edStreamID; }

private:
    QLineEdit* edStreamID;
};
