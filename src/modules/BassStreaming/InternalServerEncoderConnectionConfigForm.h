#pragma once

#include "modules/BassStreaming/BaseBassEncEncoderConnectionConfigForm.h"

// The integrated server's dialog: the server level with the address it listens on (empty:
// every interface) and without the metadata, which it does not send.
class TInternalServerEncoderConnectionConfigForm : public TBaseBassEncEncoderConnectionConfigForm {
    ONDALIS_CONFIG_FORM(TInternalServerEncoderConnectionConfigForm, TBaseBassEncEncoderConnectionConfigForm)
public:
    TInternalServerEncoderConnectionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               void* iData, IInterfacePtr iObject);
};
