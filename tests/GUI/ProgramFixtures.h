#pragma once

// The program's own module list on a machine without a sound card, its no-audio output on a
// clock that the test renders, and the program's end as the program ends.

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "GUI/GUITestSupport.h"
#include "modules/BassAudio/Devices/NativeAudioBackend.h"
#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"
#include "modules/BassAudio/Module/BassAudioModule.h"
#include "modules/BassAudio/NoCardBackend.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <chrono>

// The program's module list, its audio module on a no-audio clock that the test drives.
inline TModuleConstructors ModulesWithDrivenAudio(std::shared_ptr<TBassAudioModule>& oAudio) {
    TModuleConstructors modules = ProgramModules();
    for (TModuleConstructor& module : modules)
        if (module.ID == QLatin1String("BassAudio"))
            module.Create = [&oAudio](const IInstanceDataPtr& iInstance) -> IModulePtr {
                oAudio = CreateObject<TBassAudioModule>(iInstance, std::make_shared<TNoCardBackend>(),
                                                        TNullClock::ncDriven);
                return oAudio;
            };
    return modules;
}

inline constexpr int cRate = TBassNoAudioMixer::cSampleRate;

// Ends as the program does. A delivery may hold a screen object last and let its window go
// on its own thread: the GUI thread frees it then, which must happen before the instance
// can end.
inline void EndProgram(std::shared_ptr<TOndalisInstance>& ioInstance) {
    ioInstance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = ioInstance->GetEnd();
    ioInstance.reset();
    EXPECT_TRUE(ProcessEventsUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return end->Wait(std::chrono::milliseconds(20));
    })) << "something still holds the instance";
}
