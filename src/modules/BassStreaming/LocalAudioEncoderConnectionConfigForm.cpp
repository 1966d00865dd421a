/*
 * Lets the user pick the playback device of a local audio connection. The constructor fills the
 * combo box and fDeviceIDs in step, so a row number is also the index of that row's ID. Loading
 * turns the stored ID into a row, and saving turns the current row back into an ID; both run the
 * base class's part first and raise EIntfCastError for an object of another kind.
 */
#include "modules/BassStreaming/LocalAudioEncoderConnectionConfigForm.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Interfaces/Modules/StreamingModuleInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

TLocalAudioEncoderConnectionConfigForm::TLocalAudioEncoderConnectionConfigForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject)
    : TBaseEncoderConnectionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QVBoxLayout* general = AddPage(Translate("General"), QStringLiteral("tsGeneral"));
    auto* gbDevice = new QGroupBox(Translate("Playback Device"));
    cbPlaybackDevice = new QComboBox(gbDevice);
    cbPlaybackDevice->setObjectName(QStringLiteral("cbPlaybackDevice"));
    (new QVBoxLayout(gbDevice))->addWidget(cbPlaybackDevice);
    general->addWidget(gbDevice);
    general->addStretch(1);
    const IPlaybackDeviceListPtr devices = fInstance->GetPlaybackDevices();
    for (int i = 0; devices && i < devices->GetCount(); ++i) {
        const IPlaybackDevicePtr device = devices->GetItem(i);
        // A skipped device adds neither an ID nor a name, so rows can differ from positions in the
        // instance's list: with the second of three devices skipped, row 1 is the third.
        if (!std::dynamic_pointer_cast<IBassMixerProvider>(device) ||
            device->GetDeviceClass() == cEncoderDeviceClass)
            continue;
        fDeviceIDs << device->GetID();
        cbPlaybackDevice->addItem(device->GetDisplayName());
    }
}

int TLocalAudioEncoderConnectionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ILocalAudioEncoderConnection>(iObject) ? 2 : 0;
}

void TLocalAudioEncoderConnectionConfigForm::DoLoad() {
    TBaseEncoderConnectionConfigForm::DoLoad();
    const auto connection = std::dynamic_pointer_cast<ILocalAudioEncoderConnection>(fObject);
    if (!connection)
        throw EIntfCastError();
    const int index = int(fDeviceIDs.indexOf(connection->GetPlaybackDevice()));
    // An ID that is not offered selects row 0, which a later save then stores; without rows, -1
    // selects nothing.
    cbPlaybackDevice->setCurrentIndex(index >= 0 ? index : (fDeviceIDs.isEmpty() ? -1 : 0));
}

void TLocalAudioEncoderConnectionConfigForm::DoSave() {
    TBaseEncoderConnectionConfigForm::DoSave();
    const auto connection = std::dynamic_pointer_cast<ILocalAudioEncoderConnection>(fObject);
    if (!connection)
        throw EIntfCastError();
    const int index = cbPlaybackDevice->currentIndex();
    if (index >= 0 && index < fDeviceIDs.size())
        connection->SetPlaybackDevice(fDeviceIDs[index]);
}
