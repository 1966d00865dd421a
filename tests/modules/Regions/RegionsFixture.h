/*
 * Runs the real program instance over a temporary root folder, so that a test can write a
 * configuration, start, stop and start again with what was stored. Configuration files are written
 * before Start, because the region list is read at start. Stop also checks that nothing keeps the
 * instance alive.
 */
#pragma once

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The program's instance with its real module list on a root folder of the test's own, whose
// stored configuration names the regions given.
class RegionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
    }
    // A test that never started, or has already stopped, leaves fInstance null and needs no second
    // stop.
    void TearDown() override {
        if (fInstance)
            Stop();
    }
    void WriteConfigFile(const QString& iName, const QByteArray& iText) {
        QFile file(fRoot.filePath("config/" + iName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iText);
    }
    void NameRegions(const QStringList& iNames) {
        QByteArray text = "[Regions]\r\n";
        // Keys count from 1 without a gap: North and South become Item1=North and Item2=South.
        for (int i = 0; i < iNames.size(); ++i)
            text += "Item" + QByteArray::number(i + 1) + "=" + iNames[i].toUtf8() + "\r\n";
        WriteConfigFile("Ondalis.ini", text);
    }
    void Start() {
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
    }
    void Stop() {
        fInstance->Finalize();
        // Fetched before the reset, which leaves fInstance null and ready for another Start.
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    }
    QStringList Regions() const {
        QStringList names;
        const IStringsPtr regions = fInstance->GetRegions();
        for (int i = 0; i < regions->GetCount(); ++i)
            names << regions->GetItem(i);
        return names;
    }

    // Declared before fInstance, so the folder is removed after the instance is gone.
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
};
