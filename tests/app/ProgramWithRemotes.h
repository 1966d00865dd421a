#pragma once

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The program's start-up with its module list, on a root folder whose "remote.ini" holds
// iRemoteIni. Finish ends the instance and checks that nothing still holds it.
class TProgramWithRemotes {
public:
    explicit TProgramWithRemotes(const QString& iRemoteIni) {
        EXPECT_TRUE(fTemp.isValid() && QDir(fTemp.path()).mkpath("config"));
        QFile file(fTemp.path() + "/config/remote.ini");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iRemoteIni.toUtf8());
        file.close();
        fInstance = CreateInstanceData<TOndalisInstance>(fTemp.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
    }

    // The loaded module of that ID, or none.
    IModulePtr Module(const QString& iID) {
        for (int i = 0; i < fInstance->GetModules()->GetCount(); ++i)
            if (fInstance->GetModules()->GetItem(i)->GetID() == iID)
                return fInstance->GetModules()->GetItem(i);
        return nullptr;
    }
    void Finish() {
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    }

    QTemporaryDir fTemp;
    std::shared_ptr<TOndalisInstance> fInstance;
};
