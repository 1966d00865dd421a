/*
 * Looks up the audio module, lists the default JACK server as a physical device when there is one,
 * and registers the settings page. Initialize fills the list, and GetDeviceCount and GetDevice
 * read it under the module's lock.
 */
#include "modules/BassASIO/BassASIOModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassASIO/BassASIOConfigPageForm.h"
#include "modules/BassASIO/BassASIOPhysicalDevice.h"

QString TBassASIOModule::GetDescription() {
    return Translate("ASIO Audio");
}

void TBassASIOModule::Initialize() {
    TBaseModule::Initialize();
    const auto audio = FindModule<IBassAudioModule>(fInstance->GetModules(), true);
    {
        TUpdateLocker lock(*this);
        fBassModule = audio;
        // With no default server the list stays empty, so GetDeviceCount returns 0 and GetDevice
        // raises ERangeError for whatever index it gets.
        if (!TJackClient::DefaultServer().empty())
            fPhysicalDevices.push_back(CreateObject<TBassASIOPhysicalDevice>(fInstance, 0, QString()));
    }
    // The configuration utility and the running program's settings window each list it.
    IFactory& factory = fInstance->GetFactory();
    RegisterConfigPage<TBassASIOConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TBassASIOConfigPageForm, IRuntimeConfigPage>(factory);
}

void TBassASIOModule::Finalize() {
    {
        // The lock covers only the reset and is gone again before the base class finalizes. The
        // physical devices stay in the list.
        TUpdateLocker lock(*this);
        fBassModule.reset();
    }
    TBaseModule::Finalize();
}

int TBassASIOModule::GetDeviceCount() {
    return GetLocked(int(fPhysicalDevices.size()));
}

IBassASIOPhysicalDevicePtr TBassASIOModule::GetDevice(int iIndex) {
    TReadLocker lock(*this);
    if (iIndex < 0 || iIndex >= int(fPhysicalDevices.size()))
        throw ERangeError();
    return fPhysicalDevices[size_t(iIndex)];
}
