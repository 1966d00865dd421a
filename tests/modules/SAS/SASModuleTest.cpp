/*
 * Starts the program's instance with its real module list on a temporary folder and follows the
 * SAS module through its whole life. It checks what the module registers, lets the configuration
 * create the remote, and waits for the greeting on a local listener. Finalize must then close the
 * connection, and the instance must really end once the last reference is dropped.
 */
#include "modules/SAS/SASModule.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "modules/SAS/IPSASRemote.h"
#include "modules/SAS/SASFixtures.h"
#include "Playlist/Actions/BaseAction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps the order in which the factory lists the classes; the comparison of the actions depends on
// it.
QStringList ClassIDs(const std::vector<IFactoryClassPtr>& iClasses) {
    QStringList ids;
    for (const IFactoryClassPtr& c : iClasses)
        ids << c->GetClassID();
    return ids;
}

// The program's start-up with its module list, on a root folder whose configuration holds
// a console remote over TCP: once the remotes are switched on, the console is greeted.
TEST(SASModule, TheProgramsModulesRegisterTheConsoleRemotesAndActionsAndTheStartUpMakesTheConfiguredOne) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    TTestListener console;
    {
        // The block closes the file, and so flushes it, before the instance reads the
        // configuration.
        QFile file(temp.path() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral("[Remote0]\r\nType=IPSAS\r\nHost=127.0.0.1\r\nPort=%1\r\nOtherSource0=MIC1\r\n")
                .arg(console.Port())
                .toUtf8());
    }
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    // Declared outside the block below, because the closing of the connection is checked after
    // Finalize.
    TConsoleLine line;
    {
        QStringList ids;
        for (int i = 0; i < instance->GetModules()->GetCount(); ++i)
            ids << instance->GetModules()->GetItem(i)->GetID();
        ASSERT_TRUE(ids.contains("SAS")) << ids.join(' ').toStdString();
        const IModulePtr module = instance->GetModules()->GetItem(ids.indexOf("SAS"));
        EXPECT_NE(std::dynamic_pointer_cast<ISASModule>(module), nullptr);
        EXPECT_EQ(module->GetDescription(), "Lawo SAS Protocol");
        IFactory& factory = instance->GetFactory();
        const QStringList remotes = ClassIDs(factory.GetClasses<IRemote>());
        EXPECT_TRUE(remotes.contains("SerialSAS") && remotes.contains("IPSAS"))
            << remotes.join(' ').toStdString();
        QStringList actions;
        // Filters by category, so actions of other modules do not matter, while a missing, extra
        // or reordered SAS action fails the test.
        for (const IFactoryClassPtr& c : factory.GetClasses<IAction>())
            if (c->GetClassCategory() == QLatin1String("SAS"))
                actions << c->GetClassID();
        EXPECT_EQ(actions,
                  (QStringList{"SASSetFaderLevel", "SASSetFaderInputGain", "SASSetPFLOn", "SASSetPFLOff",
                               "SASSetFaderStartOn", "SASSetFaderStartOff", "SASSetGPIOn", "SASSetGPIOff"}));

        ASSERT_EQ(instance->GetRemoteController()->GetCount(), 1);
        ASSERT_NE(std::dynamic_pointer_cast<TIPSASRemote>(instance->GetRemoteController()->GetItem(0)),
                  nullptr);
        instance->GetRemoteController()->SetActive(true);
        line = TConsoleLine(console.Accept());
        ASSERT_TRUE(line.IsValid());
        // A reset, then the selection of the one configured source, its name padded to eight
        // bytes. As ReadThrough returns everything up to the end of the greeting, equality also
        // shows that nothing was sent before it.
        const QByteArray greeting = Hex("02 01 72 8E") + SASFrame(SAS_SELECT_SOURCE, Name8("MIC1"));
        EXPECT_EQ(line.ReadThrough(greeting).toHex(' '), greeting.toHex(' '));
    }
    // The module, the factory classes and the other references went with the block, so they cannot
    // keep the instance alive.
    instance->Finalize();
    EXPECT_TRUE(line.WaitForClose());
    // Fetched while the instance still exists, since it is needed to wait for the end after the
    // pointer is reset. A reference left anywhere would let the wait run out after 10 s.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

} // namespace
