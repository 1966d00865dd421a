#pragma once

#include "modules/BassStreaming/BaseShoutcastEncoderConnectionConfigForm.h"

#include <QLineEdit>

// The Icecast connection's dialog: the cast dialog with the mount point.
class TIcecastEncoderConnectionConfigForm : public TBaseShoutcastEncoderConnectionConfigForm {
    ONDALIS_CONFIG_FORM(TIcecastEncoderConnectionConfigForm, TBaseShoutcastEncoderConnectionConfigForm)
    ONDALIS_FORM_LINKS(TIcecastEncoderConnectionConfigForm,
                       LinkTo(&TIcecastEncoderConnectionConfigForm::edMount, "Mount"))
public:
    TIcecastEncoderConnectionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                        IInterfacePtr iObject);

    // Above the integrated server's 2, which every cast connection also gets.
    static int SupportsObject(const IInterfacePtr& iObject);

    QLineEdit* GetMountEdit() const { return edMount; }

private:
    QLineEdit* edMount;
};
