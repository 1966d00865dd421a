// The aircheck recorder as a screen object shows it before a file is open, and its settings
// dialog.

#include "modules/BassAudio/Recording/AircheckRecorderToolWindowConfigForm.h"
#include "modules/BassAudio/Recording/AircheckRecorderToolWindowForm.h"

#include <functional>
#include <memory>
#include <vector>

int AircheckScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const std::unique_ptr<TAircheckRecorderToolWindowForm> window(
        CreateInstanceForm<TAircheckRecorderToolWindowForm>(nullptr, iInstance));
    window->SetInputNumber(2);
    window->GetEncoderSettings()->SetBitrate(192);
    window->move(40, 40);
    window->show();
    const std::unique_ptr<TBaseToolWindowConfigForm> dialog(window->GetConfigForm(nullptr));
    dialog->move(40, 200);
    dialog->show();
    return iSave({window.get(), dialog.get()});
}
