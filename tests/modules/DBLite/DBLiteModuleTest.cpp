/*
 * Starts real instances on temporary root folders and checks what their modules bring into the
 * factory, the database list and the audio device configuration. The first test runs the program's
 * own module list on a written database.ini; the second runs short module lists in two rounds,
 * without and with the network mode. Results are compared by class ID, by concrete type or by the
 * address of a form class. Both tests end alike: local pointers leave their scope, the instance is
 * finalized and released, and its end must come within ten seconds.
 */
#include "modules/DBLite/DBLiteModule.h"
#include "modules/DBPro/DBProModule.h"
#include "modules/ModuleTestSupport.h"

#include "app/ModuleOrder.h"
#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Factory.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/Access/DBConnectionPro.h"
#include "DB/Access/LineBasedDBExporter.h"
#include "DB/Access/LineBasedDBImporter.h"
#include "DB/Actions/DBGeneratePlaylistsAction.h"
#include "DB/GUI/Admin/DBLiteConfigForm.h"
#include "DB/GUI/Admin/DBProConfigForm.h"
#include "DB/GUI/DBGeneratePlaylistsActionConfigForm.h"
#include "DB/GUI/Items/DBEditPlaylistItemPageForm.h"
#include "DB/GUI/Items/DBHistoryEditPlaylistItemPageForm.h"
#include "DB/GUI/Templates/DBMusicBlockConfigItemConfigForm.h"
#include "DB/GUI/Templates/DBTemplateItemConfigForms.h"
#include "DB/GUI/Templates/DBTransitionRuleConfigForm.h"
#include "DB/Templates/DBMusicBlockConfig.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/DBTransitionRule.h"
#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/MainWindow/MainWindowClass.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program's module list with a configuration that names one database of each kind.
TEST(DBLiteModuleTest, TheProgramsModulesMakeTheConfiguredLocalAndNetworkDatabases) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The folder has to exist before the file below can be opened for writing in it.
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    {
        // Leaving this scope closes the file, so its content is on disk before the instance
        // starts.
        QFile file(root.path() + "/config/database.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Type carries the class ID under which a module registers its connection. The section
        // numbers give the positions in the list: Database0 becomes item 0, which the checks at
        // the end of the test rely on.
        file.write("[Database0]\r\nType=OndalisDBLite\r\nDatabaseID=local\r\n"
                   "[Database1]\r\nType=OndalisDBPro\r\nDatabaseID=shared\r\n"
                   "[Database2]\r\nType=OndalisDBProMSSQL\r\nDatabaseID=other\r\n");
    }
    auto instance =
        CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(), ProgramModules());
    // Comes after the file is written, as the three databases checked below are taken from it.
    instance->Initialize();
    {
        // The scope around these checks matters: modules, adapters, created objects and the
        // database list are released at its end. One of them kept beyond it could hold the
        // instance and let the wait at the end of the test fail.
        const IModuleListPtr modules = instance->GetModules();
        // Found by its interface, while the network module below is looked up by its ID.
        const auto lite = FindModule<IDBLiteModule>(modules);
        ASSERT_NE(lite, nullptr);
        EXPECT_EQ(lite->GetID(), "DBLite");
        EXPECT_EQ(lite->GetDescription(), "CORAVEL DB (local mode)");
        QStringList ids;
        for (int i = 0; i < modules->GetCount(); ++i)
            ids << modules->GetItem(i)->GetID();
        // Must stop the test on failure: without the entry, indexOf gives -1 and the next line
        // would ask for an item at that position.
        ASSERT_TRUE(ids.contains("DBPro")) << ids.join(' ').toStdString();
        EXPECT_EQ(modules->GetItem(int(ids.indexOf("DBPro")))->GetDescription(), "CORAVEL DB (network mode)");

        IFactory& factory = instance->GetFactory();
        // Just the presence of the three kinds is checked here; their order is the subject of the
        // second test.
        const QStringList databases = ClassIDs(factory.GetClasses<IDatabase>());
        for (const char* id : {"OndalisDBLite", "OndalisDBPro", "OndalisDBProMSSQL"})
            EXPECT_TRUE(databases.contains(id)) << id;
        // The editor offers the kinds in this order, the shared database's after the others.
        const QStringList items = ClassIDs(factory.GetClasses<IDBTemplateItem>());
        const QStringList expected = {"Random",
                                      "RandomFill",
                                      "Specific",
                                      "MusicOneSong",
                                      "MusicBlock",
                                      "MusicFill",
                                      "Dummy",
                                      "StartOfHour",
                                      "EndOfHour",
                                      "SubPlaylistContainer",
                                      "NextFromSubPlaylist",
                                      "AllFromSubPlaylist"};
        // Compares the first twelve entries, so kinds registered after them, such as Advertising,
        // do not disturb the test. With fewer than twelve, mid returns a shorter list and the
        // comparison fails.
        EXPECT_EQ(items.mid(0, expected.size()), expected) << items.join(' ').toStdString();
        // Each kind gets the page of its family: the container the container page, next-from
        // the sub-playlist page (which ties with the container page and was registered
        // first), the hour markers the dummy page.
        const std::vector<std::pair<QString, const TInstanceFormClass*>> pages{
            {"Random", &TRandomDBTemplateItemConfigForm::FormClass()},
            {"Specific", &TSpecificDBTemplateItemConfigForm::FormClass()},
            {"MusicFill", &TBaseMusicDBTemplateItemConfigForm::FormClass()},
            {"StartOfHour", &TDummyDBTemplateItemConfigForm::FormClass()},
            {"SubPlaylistContainer", &TSubPlaylistContainerDBTemplateItemConfigForm::FormClass()},
            {"NextFromSubPlaylist", &TBaseSubPlaylistDBTemplateItemConfigForm::FormClass()},
            {"Advertising", &TAdvertisingDBTemplateItemConfigForm::FormClass()}};
        // For each kind a new object is made by its class ID and the adapter is looked up for that
        // object, the way an editor would get from an item to its page.
        for (const auto& [kind, page] : pages) {
            const IConfigFormAdapterPtr adapter =
                FindConfigFormAdapter(instance, factory.CreateObjectByClassID<IDBTemplateItem>(kind));
            // The cast reaches GetFormClass, which the general adapter interface does not offer
            // here; the adapter variable keeps the object alive while the raw pointer is used.
            const auto* form = dynamic_cast<const TBaseInstanceFormAdapter*>(adapter.get());
            ASSERT_NE(form, nullptr) << kind.toStdString();
            // FormClass() gives a reference to one object per form, so equal addresses mean the
            // same page. A page of a base class would have another address and fail, even if it
            // could show the object.
            EXPECT_EQ(&form->GetFormClass(), page) << kind.toStdString();
        }
        // The generation action once, with its dialog, for the connections of both modes.
        EXPECT_EQ(ClassIDs(factory.GetClasses<IAction>()).count("DatabaseGeneratePlaylists"), 1);
        const auto generate = factory.CreateObjectByClassID<IAction>("DatabaseGeneratePlaylists");
        // Proves that the class ID leads to the real action and not to another one registered
        // under the same name.
        ASSERT_NE(std::dynamic_pointer_cast<TDBGeneratePlaylistsAction>(generate), nullptr);
        const IConfigFormAdapterPtr generateAdapter = FindConfigFormAdapter(instance, generate);
        const auto* generatePage = dynamic_cast<const TBaseInstanceFormAdapter*>(generateAdapter.get());
        ASSERT_NE(generatePage, nullptr);
        EXPECT_EQ(&generatePage->GetFormClass(), &TDBGeneratePlaylistsActionConfigForm::FormClass());
        // The exact counts here and in the next line also make at(0) further down unambiguous: it
        // is the sole class of its kind.
        EXPECT_EQ(factory.GetClasses<IDBMusicBlockConfigItem>().size(), 1u);
        EXPECT_EQ(factory.GetClasses<IDBTransitionRule>().size(), 1u);
        // The item properties dialog finds the database's two pages.
        std::vector<const TInstanceFormClass*> itemPages;
        // Collects the form classes of all registered item pages; adapters of another type are
        // passed over, since they have no form class to compare.
        for (const IFactoryClassPtr& page : factory.GetClasses<IEditPlaylistItemPageAdapter>())
            if (const auto* adapter = dynamic_cast<const TBaseInstanceFormAdapter*>(page.get()))
                itemPages.push_back(&adapter->GetFormClass());
        // Checks membership only, so other modules may add pages, before or after these two.
        for (const TInstanceFormClass* page :
             {&TDBEditPlaylistItemPageForm::FormClass(), &TDBHistoryEditPlaylistItemPageForm::FormClass()})
            EXPECT_NE(std::find(itemPages.begin(), itemPages.end(), page), itemPages.end())
                << page->GetClassID().toStdString();
        // The music template editor's entries and rules open in their own pages.
        const std::vector<std::pair<IInterfacePtr, const TInstanceFormClass*>> musicPages{
            {factory.GetClasses<IDBMusicBlockConfigItem>().at(0)->CreateInstance(instance),
             &TDBMusicBlockConfigItemConfigForm::FormClass()},
            {factory.GetClasses<IDBTransitionRule>().at(0)->CreateInstance(instance),
             &TDBTransitionRuleConfigForm::FormClass()}};
        // The objects were made directly from the registered classes, without going through a
        // class ID as above.
        for (const auto& [object, page] : musicPages) {
            const auto* form =
                dynamic_cast<const TBaseInstanceFormAdapter*>(FindConfigFormAdapter(instance, object).get());
            ASSERT_NE(form, nullptr) << page->ClassName().toStdString();
            EXPECT_EQ(&form->GetFormClass(), page);
        }
        // The run mode "db" opens the database window.
        EXPECT_EQ(ClassIDs(factory.GetClasses<IMainWindowClass>()).count("db"), 1);

        // These are the connections made from database.ini, in contrast to the classes looked at
        // so far.
        const IDatabaseListPtr list = instance->GetDatabases();
        // Ends the test if a section was not turned into a connection, because the checks below
        // use the positions 0 to 2.
        ASSERT_EQ(list->GetCount(), 3);
        // The file's settings open in the dialog of the file, above the one of every connection.
        const IConfigFormAdapterPtr form = FindConfigFormAdapter(instance, list->GetItem(0));
        ASSERT_NE(form, nullptr);
        const auto adapter = std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(form);
        ASSERT_NE(adapter, nullptr);
        // The dialog for the local file must win over a more general one that would also accept a
        // connection.
        EXPECT_EQ(&adapter->GetFormClass(), &TDBLiteConfigForm::FormClass());
        // Each server's settings open in the dialog of its kind of server.
        for (const auto& [index, page] : std::vector<std::pair<int, const TInstanceFormClass*>>{
                 {1, &TDBProPGConfigForm::FormClass()}, {2, &TDBProMSSQLConfigForm::FormClass()}}) {
            const auto* server = dynamic_cast<const TBaseInstanceFormAdapter*>(
                FindConfigFormAdapter(instance, list->GetItem(index)).get());
            ASSERT_NE(server, nullptr) << index;
            EXPECT_EQ(&server->GetFormClass(), page) << index;
        }
        // The concrete types tell the two servers apart: OndalisDBPro stands for PostgreSQL,
        // OndalisDBProMSSQL for SQL Server.
        EXPECT_NE(std::dynamic_pointer_cast<TDBConnectionLite>(list->GetItem(0)), nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<TDBConnectionProPG>(list->GetItem(1)), nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<TDBConnectionProMSSQL>(list->GetItem(2)), nullptr);
    }
    // The order is fixed: finalize while the instance is still held, fetch the end object from it,
    // then drop this last local reference. The end object stays valid without the instance, and
    // the wait shows whether something else still refers to it.
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

// The local mode registers its connection first, yet the network mode's two (priority 100)
// come before it (priority 99) in the order callers pick from; the exchange files come with
// the modules, the other system's lists only with the network mode; the database window's
// pre-listen output is declared once.
TEST(DBLiteModuleTest, BothModulesListTheServerConnectionsFirstAndBringTheExchangeFilters) {
    // Two complete rounds, each with its own root folder and instance, so nothing registered in
    // the first can show up in the second.
    for (const bool network : {false, true}) {
        // Adds the round to each failure message, as the same checks run twice.
        SCOPED_TRACE(network ? "both modules" : "local mode only");
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        // The local module stands first in both rounds. In the second, its connection still has to
        // come out last, which shows that the priority decides and not the order of registration.
        TModuleConstructors modules{{QStringLiteral("DBLite"), CreateModule<TDBLiteModule>}};
        if (network)
            modules.push_back({QStringLiteral("DBPro"), CreateModule<TDBProModule>});
        // The root folder is empty this time: no database is configured, and the checks concern
        // registered classes and the device node.
        auto instance =
            CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(), modules);
        instance->Initialize();
        IFactory& factory = instance->GetFactory();
        // Compares the complete list, so an additional or a missing connection class fails as well
        // as a wrong order.
        EXPECT_EQ(ClassIDs(factory.GetClasses<IDatabase>()),
                  network ? QStringList({"OndalisDBPro", "OndalisDBProMSSQL", "OndalisDBLite"})
                          : QStringList({"OndalisDBLite"}));
        // The same list in both rounds: the network module must neither add an importer nor
        // register the shared ones a second time.
        EXPECT_EQ(ClassIDs(factory.GetClasses<IDBImporter>()),
                  QStringList({"CSV", "SAM4", "SAM4New", "CarmenDigital", "CarmenJingles"}));
        // The network round keeps the two CSV exporters in front and adds four; a repeated CSV
        // entry would fail here too.
        EXPECT_EQ(ClassIDs(factory.GetClasses<IDBExporter>()),
                  network ? QStringList({"CSV", "CSVNoIDs", "RadugaAlbum", "ShuffledRadugaAlbum",
                                         "RadugaRotation", "ShuffledRadugaRotation"})
                          : QStringList({"CSV", "CSVNoIDs"}));
        {
            // The database window's pre-listen output; the configuration holds the instance.
            int found = 0;
            // Held in a scope of its own because this pointer would otherwise still keep the
            // instance when the end is awaited.
            const IAudioDeviceConfigPtr devices = instance->GetDeviceConfig();
            for (int i = 0; i < devices->GetNodeCount(); ++i)
                if (const TDeviceConfigNode node = devices->GetNode(i); node.ID == "OndalisDB") {
                    // The loop goes on after a match, so a second declaration of the node gives 2
                    // and fails. That matters in the network round, where both modules are loaded.
                    ++found;
                    EXPECT_EQ(node.DeviceType, TAudioDeviceType::adtPlayback);
                    EXPECT_EQ(node.DefaultID, "DefaultPFL");
                    // The doubled backslash is C++ escaping; the path itself has one, between the
                    // group and the name.
                    EXPECT_EQ(node.ReadablePath, "PFL\\Database Window");
                }
            // Also catches a missing node, since the checks inside the loop would then not run at
            // all.
            EXPECT_EQ(found, 1);
        }
        // Each round ends its own instance before the next begins, and before the temporary root
        // folder is removed.
        instance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
        instance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
    }
}

} // namespace
