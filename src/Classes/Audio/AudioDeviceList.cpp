/*
 * Device lists that find devices by ID, class or index on top of a general base list, whose items
 * are plain interface pointers. Typed access goes through one checked cast, so an item of the
 * wrong kind raises an exception instead of coming back as null. Methods that walk the list hold
 * its lock for the whole walk, so their indices stay valid.
 */
#include "Classes/Audio/AudioDeviceList.h"

namespace {

template <class I>
std::shared_ptr<I> DeviceAs(const IInterfacePtr& iItem) {
    auto device = std::dynamic_pointer_cast<I>(iItem);
    if (!device)
        throw EIntfCastError();
    return device;
}

} // namespace

int TAudioDeviceList::IndexOfID(const QString& iID) {
    TReadLocker lock(*this);
    for (int i = 0; i < GetCount(); ++i)
        if (GetAudioDevice(i)->GetID() == iID)
            return i;
    return -1;
}

IAudioDevicePtr TAudioDeviceList::FindByID(const QString& iID) {
    // Held across both calls, so that the index still means the same device when it is fetched.
    // IndexOfID takes the read lock once more inside this one.
    TReadLocker lock(*this);
    const int index = IndexOfID(iID);
    return index < 0 ? nullptr : GetAudioDevice(index);
}

IAudioDevicePtr TAudioDeviceList::GetAudioDevice(int iIndex) {
    return DeviceAs<IAudioDevice>(GetListItem(iIndex));
}

bool TAudioDeviceList::Equals(const IAudioDeviceListPtr& iValue) {
    if (!iValue)
        return false;
    // One list at a time: holding both locks could deadlock with a comparison the other way.
    std::vector<IInterfacePtr> other;
    {
        TReadLocker otherLock(*iValue);
        for (int i = 0; i < iValue->GetCount(); ++i)
            other.push_back(iValue->GetListItem(i));
    }
    TReadLocker lock(*this);
    if (static_cast<int>(other.size()) != GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i)
        if (other[i] != GetListItem(i))
            return false;
    return true;
}

void TAudioDeviceList::DeleteByDeviceClass(const QString& iClass) {
    TUpdateLocker lock(*this);
    // Backwards, because a deletion moves the later items down: going up, the second of two
    // neighbours of the class would be skipped.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (GetAudioDevice(i)->GetDeviceClass() == iClass)
            Delete(i);
}

IPlaybackDevicePtr TPlaybackDeviceList::GetItem(int iIndex) {
    return DeviceAs<IPlaybackDevice>(GetListItem(iIndex));
}

IRecordDevicePtr TRecordDeviceList::GetItem(int iIndex) {
    return DeviceAs<IRecordDevice>(GetListItem(iIndex));
}
