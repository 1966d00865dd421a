#pragma once

#include "modules/BassStreaming/BaseEncoderConnectionConfigForm.h"
#include "modules/BassStreaming/EncoderConnectionInterfaces.h"

class QComboBox;

// The local output's dialog: the device it plays on, among the instance's devices that mix
// (never the encoder's own, which would feed the encoder back into itself).
class TLocalAudioEncoderConnectionConfigForm : public TBaseEncoderConnectionConfigForm {
    ONDALIS_CONFIG_FORM(TLocalAudioEncoderConnectionConfigForm, TBaseEncoderConnectionConfigForm)
public:
    TLocalAudioEncoderConnectionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                           IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QComboBox* GetPlaybackDeviceList() const { return cbPlaybackDevice; }
    const QStringList& GetDeviceIDs() const { return fDeviceIDs; }

protected:
    void DoLoad() override;
    // Without any device offered the stored one stays.
    void DoSave() override;

private:
    QStringList fDeviceIDs;
    QComboBox* cbPlaybackDevice;
};
