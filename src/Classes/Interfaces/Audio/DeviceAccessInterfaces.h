#pragma once

#include "Classes/Object/Interface.h"

#include <memory>

class ILevelInfo;
using ILevelInfoPtr = std::shared_ptr<ILevelInfo>;
class TMixerStream;
using TMixerStreamPtr = std::shared_ptr<TMixerStream>;
class TSoundChannel;
using TSoundChannelPtr = std::shared_ptr<TSoundChannel>;

// What physical devices offer to the logical outputs and inputs made on them. A logical
// device opens its part of the physical one only while something holds a locker of it.

// A hold on a device: the device stays open for as long as the locker lives.
class IDeviceLocker : public virtual IInterface {};
using IDeviceLockerPtr = std::shared_ptr<IDeviceLocker>;

// An output part that is opened for its first user and closed after its last.
class IPlaybackDeviceAccess : public virtual IInterface {
public:
    // Opens the part when it is not open yet and returns the mixer stream its sources play
    // into; each call is taken back by one ReleasePlaybackDevice.
    virtual TMixerStreamPtr AcquirePlaybackDevice(int iSubDevice) = 0;
    virtual void ReleasePlaybackDevice(int iSubDevice) = 0;
    // The meter of what the part plays; empty while it is not open.
    virtual ILevelInfoPtr GetPlaybackLevelInfo(int iSubDevice) = 0;
};
using IPlaybackDeviceAccessPtr = std::shared_ptr<IPlaybackDeviceAccess>;

// An input that is opened for its first user and closed after its last.
class IRecordDeviceAccess : public virtual IInterface {
public:
    // Opens the input when needed and returns its recording channel.
    virtual TSoundChannelPtr AcquireRecordDevice(int iSubDevice) = 0;
    virtual void ReleaseRecordDevice(int iSubDevice) = 0;
    virtual ILevelInfoPtr GetRecordLevelInfo(int iSubDevice) = 0;
};
using IRecordDeviceAccessPtr = std::shared_ptr<IRecordDeviceAccess>;
