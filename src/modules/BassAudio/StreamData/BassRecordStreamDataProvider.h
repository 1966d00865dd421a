#pragma once

#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "modules/BassAudio/StreamData/BassStreamDataInterfaces.h"

// A live input as stream data: one client stream of the input, taken at creation with
// iPreBufferAmount ms of what it has recorded, handed to every caller and given back when the
// provider goes.
class TBassRecordStreamDataProvider : public TUpdateObject, public virtual IBassStreamDataProvider {
    ONDALIS_OBJECT(TBassRecordStreamDataProvider, TUpdateObject)
public:
    TBassRecordStreamDataProvider(IInstanceDataPtr iInstance, int iPreBufferAmount,
                                  IBassRecordDevicePtr iDevice);

    QString GetDescription() override { return fDevice->GetDisplayName(); }
    TSoundChannelPtr GetClientStream() override { return fClientStream; }
    void FreeClientStream(const TSoundChannelPtr&) override {}
    bool HasDynamicTitle() override { return false; }
    QString GetDynamicTitle() override { return {}; }

protected:
    void BeforeDestruction() override;

private:
    const IBassRecordDevicePtr fDevice;
    bool fAcquired = false;
    TSoundChannelPtr fClientStream;
};
