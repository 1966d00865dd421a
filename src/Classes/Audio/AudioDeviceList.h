#pragma once

#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Lists/BaseList.h"

class IAudioDeviceList;
using IAudioDeviceListPtr = std::shared_ptr<IAudioDeviceList>;

// The devices that the audio modules found, in the order they added them.
class IAudioDeviceList : public virtual IBaseList {
public:
    // The first device whose ID is iID exactly; -1 when none.
    virtual int IndexOfID(const QString& iID) = 0;
    virtual IAudioDevicePtr FindByID(const QString& iID) = 0;
    virtual IAudioDevicePtr GetAudioDevice(int iIndex) = 0;
    // The same device objects in the same order.
    virtual bool Equals(const IAudioDeviceListPtr& iValue) = 0;
    using ISerializable::Equals;
    // Removes every device of the class (compared exactly), in one update.
    virtual void DeleteByDeviceClass(const QString& iClass) = 0;
};

class TAudioDeviceList : public TBaseList, public virtual IAudioDeviceList {
    ONDALIS_OBJECT(TAudioDeviceList, TBaseList)
public:
    using TBaseList::TBaseList;

    int IndexOfID(const QString& iID) override;
    IAudioDevicePtr FindByID(const QString& iID) override;
    IAudioDevicePtr GetAudioDevice(int iIndex) override;
    bool Equals(const IAudioDeviceListPtr& iValue) override;
    using TBaseList::Equals;
    void DeleteByDeviceClass(const QString& iClass) override;
};

class IPlaybackDeviceList : public virtual IAudioDeviceList {
public:
    virtual IPlaybackDevicePtr GetItem(int iIndex) = 0;
};
using IPlaybackDeviceListPtr = std::shared_ptr<IPlaybackDeviceList>;

class TPlaybackDeviceList : public TAudioDeviceList, public virtual IPlaybackDeviceList {
    ONDALIS_OBJECT(TPlaybackDeviceList, TAudioDeviceList)
public:
    using TAudioDeviceList::TAudioDeviceList;
    IPlaybackDevicePtr GetItem(int iIndex) override;
};

class IRecordDeviceList : public virtual IAudioDeviceList {
public:
    virtual IRecordDevicePtr GetItem(int iIndex) = 0;
};
using IRecordDeviceListPtr = std::shared_ptr<IRecordDeviceList>;

class TRecordDeviceList : public TAudioDeviceList, public virtual IRecordDeviceList {
    ONDALIS_OBJECT(TRecordDeviceList, TAudioDeviceList)
public:
    using TAudioDeviceList::TAudioDeviceList;
    IRecordDevicePtr GetItem(int iIndex) override;
};
