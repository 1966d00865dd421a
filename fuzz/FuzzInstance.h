#pragma once

#include "FuzzSupport.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/InstanceObject.h"

#include <functional>
#include <memory>

// The instance that the list loaders are fuzzed on: the real configuration store in a
// folder of the process, a fixed clock (so that an input always loads alike) and, in its
// factory, the cue data items, the program's playlist item classes (containers, region
// containers and embedded playlists among them) and stand-ins of the action classes, whose
// real ones reach ports, programs and the network when they run.
// Made at the first call, for the whole run; let go of by FuzzEnd.
std::shared_ptr<TInstanceData> FuzzInstance();

class IPersistentList;
using IPersistentListPtr = std::shared_ptr<IPersistentList>;

// Saves the loaded list to a file, loads that file into a new list from iMake and saves it
// again: the two files must be the same bytes, or what was loaded did not survive a save.
void FuzzCheckRoundTrip(IPersistentList& iLoaded, const std::function<IPersistentListPtr()>& iMake);

// A new list of class T on the instance, loaded from the input written to the file iName;
// null when the loader refused the input.
template <class T>
std::shared_ptr<T> FuzzLoadList(const QString& iName, const QByteArray& iInput) {
    const auto list = CreateObject<T>(FuzzInstance());
    try {
        list->LoadFromFile(FuzzWriteFile(iName, iInput));
    } catch (const Exception& error) {
        FuzzRejected(error);
        return nullptr;
    }
    return list;
}

template <class T>
void FuzzCheckRoundTrip(T& iLoaded) {
    FuzzCheckRoundTrip(iLoaded, [] { return CreateObject<T>(FuzzInstance()); });
}
