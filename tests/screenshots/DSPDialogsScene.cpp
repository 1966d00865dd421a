// The dialogs of the sound-processing plug-ins, as the chain pages open them.

#include "modules/BassAudio/DSP/BaseParameterizedDSPPluginConfigForm.h"
#include "modules/BassAudio/DSP/CompressorDSPPlugin.h"
#include "modules/BassAudio/DSP/CustomDownmixDSPPlugin.h"
#include "modules/BassAudio/DSP/CustomDownmixDSPPluginConfigForm.h"

#include <functional>
#include <memory>
#include <vector>

// Creates two plug-ins, changes their settings and only then builds a configuration dialog on
// each, so the dialogs open with the changed values. Both stay open together and go to iSave in a
// single call, whose code is returned as it is.
int DSPDialogsScene(const IInstanceDataPtr& iInstance,
                    const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const auto compressor = CreateObject<TCompressorDSPPlugin>(iInstance);
    compressor->SetParameter(1, 500);
    const std::unique_ptr<TBaseParameterizedDSPPluginConfigForm> parameters(
        CreateInstanceForm<TBaseParameterizedDSPPluginConfigForm>(nullptr, iInstance, nullptr, compressor));
    const auto downmix = CreateObject<TCustomDownmixDSPPlugin>(iInstance);
    // The braces set every cell to false, so just the three cells switched on below are true.
    TDownmixMatrix cells{};
    cells[0][0] = cells[0][2] = cells[1][1] = true;
    downmix->SetMatrix(cells);
    const std::unique_ptr<TCustomDownmixDSPPluginConfigForm> matrix(
        CreateInstanceForm<TCustomDownmixDSPPluginConfigForm>(nullptr, iInstance, nullptr, downmix));
    parameters->show();
    matrix->show();
    return iSave({parameters.get(), matrix.get()});
}
