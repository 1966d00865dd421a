// The dialog of the encoder settings, as the mixdown and the recorders open it.

#include "modules/BassAudio/Encoding/BassFileEncoderSettingsConfigForm.h"

#include <functional>
#include <memory>
#include <vector>

int EncoderSettingsScene(const IInstanceDataPtr& iInstance,
                         const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const auto settings = CreateObject<TBassFileEncoderSettings>(iInstance);
    settings->SetBitrate(192);
    const std::unique_ptr<TBassFileEncoderSettingsConfigForm> form(
        CreateInstanceForm<TBassFileEncoderSettingsConfigForm>(nullptr, iInstance, nullptr, settings));
    form->show();
    return iSave({form.get()});
}
