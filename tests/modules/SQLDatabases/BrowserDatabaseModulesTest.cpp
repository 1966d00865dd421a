/*
 * Starts an instance with the program's module list and creates databases and the play log from
 * its factory by class ID. For each database, the adapter found for the new object has to name the
 * expected form class; the play log's dialog is built and edited as well. The inner scope lets go
 * of the objects and forms before the instance is finalized, and the wait at the end fails if
 * something still holds the instance.
 */
#include "app/ModuleOrder.h"
#include "modules/MiscDatabases/iTunesDatabaseConfigForm.h"
#include "modules/MiscDatabases/OnTheFlyDatabaseConfigForm.h"
#include "modules/ModuleTestSupport.h"
#include "modules/SQLDatabases/BaseConfigurableZeosDatabaseConfigForm.h"
#include "modules/SQLDatabases/DatabaseLogInterfaceConfigForm.h"

#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Logging/DatabaseLogInterface.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program's module list offers the three browser databases and the SQL play log, each
// with its own dialog; the play log's dialog shows and keeps its connection and statements.
TEST(BrowserDatabaseModulesTest, TheProgramsModulesOfferTheBrowserDatabasesAndTheSQLPlayLog) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    auto instance =
        CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        IFactory& factory = instance->GetFactory();
        const QStringList databases = ClassIDs(factory.GetClasses<IDatabase>());
        // Addresses are kept because the check below compares the form class object itself and not
        // its name.
        const std::vector<std::pair<QString, const TInstanceFormClass*>> pages{
            {"SAM4", &TBaseConfigurableZeosDatabaseConfigForm::FormClass()},
            {"OnTheFly", &TOnTheFlyDatabaseConfigForm::FormClass()},
            {"iTunes", &TiTunesDatabaseConfigForm::FormClass()}};
        for (const auto& [id, page] : pages) {
            // The ID is checked before anything is created from it, so a missing module is
            // reported by the name of its database.
            ASSERT_TRUE(databases.contains(id)) << id.toStdString();
            const auto database = factory.CreateObjectByClassID<IDatabase>(id);
            const auto* form = dynamic_cast<const TBaseInstanceFormAdapter*>(
                FindConfigFormAdapter(instance, database).get());
            ASSERT_NE(form, nullptr) << id.toStdString();
            EXPECT_EQ(&form->GetFormClass(), page) << id.toStdString();
        }
        ASSERT_TRUE(ClassIDs(factory.GetClasses<ILogInterface>()).contains("Database"));
        const auto log = std::dynamic_pointer_cast<TDatabaseLogInterface>(
            factory.CreateObjectByClassID<ILogInterface>("Database"));
        ASSERT_NE(log, nullptr);
        log->SetURL("DriverID=SQLite;Database=\"plays.db\"");
        std::unique_ptr<TDatabaseLogInterfaceConfigForm> form(
            CreateInstanceForm<TDatabaseLogInterfaceConfigForm>(nullptr, instance, nullptr, log));
        form->show();
        // The field is compared with the getter and not with the text set above, so the check does
        // not depend on how the log spells its URL.
        EXPECT_EQ(form->edURL->text(), log->GetURL());
        form->edStartStatement->setPlainText("INSERT INTO plays (title) VALUES (%b)");
        // OK writes the field back to the log object, with %b still in the statement as typed.
        form->GetOkButton()->click();
        EXPECT_EQ(log->GetStartStatement(), "INSERT INTO plays (title) VALUES (%b)");
    }
    instance->Finalize();
    // The end object is fetched while the instance pointer is valid, and the test's own reference
    // is dropped before the wait.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
}

} // namespace
