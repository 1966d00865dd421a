/*
 * Holds a recording device and one client stream of it for the provider's lifetime.
 */
#include "modules/BassAudio/StreamData/BassRecordStreamDataProvider.h"

#include "Classes/Object/Exceptions.h"

TBassRecordStreamDataProvider::TBassRecordStreamDataProvider(IInstanceDataPtr iInstance, int iPreBufferAmount,
                                                             IBassRecordDevicePtr iDevice)
    : TUpdateObject(std::move(iInstance)), fDevice(std::move(iDevice)) {
    Check(fDevice != nullptr, "Assertion failure");
    fDevice->Acquire();
    fAcquired = true;
    try {
        // If this throws, the constructor fails and the object never exists, so the Acquire must
        // be undone here.
        fClientStream = fDevice->CreateClientStream(iPreBufferAmount);
    } catch (...) {
        fDevice->Release();
        throw;
    }
}

void TBassRecordStreamDataProvider::BeforeDestruction() {
    TUpdateObject::BeforeDestruction();
    // The stream goes back while the device is still acquired.
    if (fClientStream)
        fDevice->FreeClientStream(fClientStream);
    fClientStream.reset();
    if (fAcquired)
        fDevice->Release();
    fAcquired = false;
}
