#include "modules/BassStreaming/EncoderConnectionsConfigPageForm.h"

#include "modules/BassStreaming/EncoderConnectionListTreeView.h"

void TEncoderConnectionsConfigPageForm::CreateTreeView() {
    fTreeView = new TEncoderConnectionListTreeView(this, fRuntime, fInstance);
}
