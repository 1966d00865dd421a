/*
 * Makes one object per PulseAudio sink and source at start, hands them out by position and lets
 * them go at the end. Initialize fills the two lists and registers the settings page, which reads
 * the devices back through the getters. Finalize takes the devices out of the instance's lists
 * before it drops its own references.
 */
#include "modules/BassWASAPI/BassWASAPIModule.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassWASAPI/BassWAPIConfigPageForm.h"
#include "modules/BassWASAPI/BassWASAPIPhysicalPlaybackDevice.h"
#include "modules/BassWASAPI/BassWASAPIPhysicalRecordDevice.h"
#include "Platform/Sound/Devices/PulseServer.h"

namespace {

const QString cDeviceClass = QStringLiteral("WASAPI");

// Returns a copy, so a caller's shared pointer keeps its device alive after the list is cleared.
// Index 2 of a list of two raises ERangeError, as does -1.
template <class T>
T At(const std::vector<T>& iList, int iIndex) {
    if (iIndex < 0 || iIndex >= int(iList.size()))
        throw ERangeError();
    return iList[size_t(iIndex)];
}

} // namespace

QString TBassWASAPIModule::GetDescription() {
    return Translate("WASAPI Audio Output");
}

void TBassWASAPIModule::Initialize() {
    TBaseModule::Initialize();
    {
        // The lock ends with this block, before the pages are registered.
        TUpdateLocker lock(*this);
        CreateDevices();
    }
    // The configuration utility and the running program's settings window each list it.
    IFactory& factory = fInstance->GetFactory();
    RegisterConfigPage<TBassWAPIConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TBassWAPIConfigPageForm, IRuntimeConfigPage>(factory);
}

void TBassWASAPIModule::CreateDevices() {
    // The index counts every device of the server, sinks first, as the messages name them.
    int index = 0;
    // A device whose creation throws is logged and left out, and the others are still made.
    // Nothing is appended then, because the object is created before push_back runs.
    auto guarded = [&](auto iMake) {
        try {
            iMake();
        } catch (const std::exception& error) {
            fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                              QStringLiteral("Error initializing WASAPI device %1: %2")
                                                  .arg(index)
                                                  .arg(ExceptionMessage(error)));
        }
        // Counts failures too: with two sinks and one source, a failing second sink leaves one
        // playback entry, yet the source still gets index 2.
        ++index;
    };
    for (const TDeviceInfo& sink : TPulseServer::Outputs())
        guarded([&] {
            fPhysicalPlaybackDevices.push_back(
                CreateObject<TBassWASAPIPhysicalPlaybackDevice>(fInstance, index, sink, QString(), true));
        });
    for (const TDeviceInfo& source : TPulseServer::Inputs())
        guarded([&] {
            fPhysicalRecordDevices.push_back(
                CreateObject<TBassWASAPIPhysicalRecordDevice>(fInstance, index, source, QString(), false));
        });
}

void TBassWASAPIModule::Finalize() {
    fInstance->GetPlaybackDevices()->DeleteByDeviceClass(cDeviceClass);
    fInstance->GetRecordDevices()->DeleteByDeviceClass(cDeviceClass);
    {
        TUpdateLocker lock(*this);
        fPhysicalPlaybackDevices.clear();
        fPhysicalRecordDevices.clear();
    }
    TBaseModule::Finalize();
}

int TBassWASAPIModule::GetPhysicalPlaybackDeviceCount() {
    return GetLocked(int(fPhysicalPlaybackDevices.size()));
}

IBassWASAPIPhysicalPlaybackDevicePtr TBassWASAPIModule::GetPhysicalPlaybackDevice(int iIndex) {
    // Held until the pointer has been copied out of the list.
    TReadLocker lock(*this);
    return At(fPhysicalPlaybackDevices, iIndex);
}

int TBassWASAPIModule::GetPhysicalRecordDeviceCount() {
    return GetLocked(int(fPhysicalRecordDevices.size()));
}

// The index is the position among the sources that were created, not the one given out in
// CreateDevices.
IBassWASAPIPhysicalRecordDevicePtr TBassWASAPIModule::GetPhysicalRecordDevice(int iIndex) {
    TReadLocker lock(*this);
    return At(fPhysicalRecordDevices, iIndex);
}
