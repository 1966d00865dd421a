#pragma once

#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "modules/BassAudio/Devices/BaseAudioDevice.h"

#include <vector>

// A logical input: a range of channels of one input of a physical device, opened for its
// first user and closed after its last. Each client stream is a split of the input's
// recording that carries the range's channels (in slave mode one that only follows what the
// others read). When the input hands out a split of its recording, the client streams are its
// siblings: every logical input and client of one recording then reads the same frames.
class TBassRecordDevice : public TBaseAudioDevice,
                          public virtual IBassRecordDevice,
                          public virtual ILevelInfo {
    ONDALIS_OBJECT(TBassRecordDevice, TBaseAudioDevice)
public:
    // iChannelCount must be a multiple of iRegionCount; the device covers its parent's input
    // from channel iChannelOffset (from 0).
    TBassRecordDevice(IInstanceDataPtr iInstance, QString iSummary, QString iDisplayName, QString iID,
                      QString iDeviceClass, bool iSlaveMode, int iRegionCount, int iChannelCount,
                      int iChannelOffset, int iParentSubDevice, IRecordDeviceAccessPtr iParentDevice);
    ~TBassRecordDevice() override;

    QString GetID() override { return fID; }
    QString GetDisplayName() override { return fDisplayName; }
    QString GetSummary() override { return fSummary; }
    QString GetDeviceClass() override { return fDeviceClass; }

    void Acquire() override;
    void Release() override;
    int GetSamplerate() override;
    TSampleFormat GetSampleFormat() override;
    int GetChannelCount() override { return fChannelCount; }
    TSoundChannelPtr CreateClientStream(int iPreBufferAmount) override;
    void FreeClientStream(const TSoundChannelPtr& iStream) override;
    IFileDataRecorderPtr RecordToFileData(const IWritableFileDataPtr& iFileData) override;

    int GetLevelChannelCount() override { return fChannelCount; }
    bool GetLevels(TLevelArray& oLevels) override;

    // Users now (tests).
    int GetUseCount();

private:
    const QString fSummary;
    const QString fDisplayName;
    const QString fID;
    const QString fDeviceClass;
    const bool fSlaveMode;
    const int fRegionCount;
    const int fChannelCount;
    const int fChannelOffset;
    const int fParentSubDevice;
    const IRecordDeviceAccessPtr fParentDevice;
    int fUseCount = 0;
    TSoundChannelPtr fParentChannel;
    ILevelInfoPtr fParentLevelInfo;
    std::vector<TSoundChannelPtr> fClientStreams;
};
