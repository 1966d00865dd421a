#include "Classes/Lists/DatabaseList.h"
#include "Classes/ConfigObjectListFixtures.h"
#include "Classes/FakeDatabase.h"
#include "Classes/FakeEngine.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/ClientList.h"

#include <gtest/gtest.h>

namespace {

class TFixtureDatabase : public TFakeDatabase {
    ONDALIS_OBJECT(TFixtureDatabase, TFakeDatabase, ClassIDAttribute("FixtureDB"))
    ONDALIS_PERSISTENT_FIELDS(TFixtureDatabase, PersistentString(&TFixtureDatabase::fID, "DatabaseID"),
                              PersistentOnOff(&TFixtureDatabase::fFail, "Fail", false))
public:
    using TFakeDatabase::TFakeDatabase;
    void SetActiveSync() override {
        fConnects->append(GetLocked(fID));
        if (GetLocked(fFail))
            throw EMessage(QStringLiteral("server down"));
        SetActive(true);
    }
    QString GetUniqueID() override { return GetLocked(fID); }
    std::shared_ptr<QStringList> fConnects;

protected:
    QString DoGetCaption() override { return QStringLiteral("DB ") + fID; }

private:
    QString fID;
    bool fFail = false;
};

class DatabaseListTest : public ::testing::Test {
protected:
    void SetUp() override {
        fInstance->GetFactory().RegisterClass<IDatabase>(TFixtureDatabase::ClassType().CreateAdapter(), 0);
    }
    IDatabaseListPtr Load(const QList<QStringList>& iSections) {
        IDatabaseListPtr list = fInstance->GetDatabases();
        list->SetConfig(Sections(iSections));
        for (int i = 0; i < list->GetCount(); ++i)
            std::dynamic_pointer_cast<TFixtureDatabase>(list->GetItem(i))->fConnects = fConnects;
        return list;
    }
    QStringList LogLines(TLogWatcher& iLog) {
        QStringList lines;
        for (const IBaseMessagePtr& m : iLog.SettledLines())
            lines.append(m->GetData(1).toString());
        return lines;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<QStringList> fConnects = std::make_shared<QStringList>();
};

TEST_F(DatabaseListTest, ConnectAllSyncSkipsDisabledDatabasesAndGoesOnAfterAFailure) {
    IDatabaseListPtr list = Load({{"DatabaseID=a"},
                                  {"DatabaseID=b", "Enabled=off"},
                                  {"DatabaseID=c", "Fail=on"},
                                  {"DatabaseID=d"}});
    EXPECT_EQ(list->GetSectionPrefix(), "Database");
    TLogWatcher log(fInstance);
    list->ConnectAllSync();
    EXPECT_EQ(*fConnects, (QStringList{"a", "c", "d"}));
    EXPECT_EQ(LogLines(log), QStringList{"Error connecting to database DB c: server down"});
    // The failed one goes on connecting by itself; the list is on.
    EXPECT_TRUE(list->GetItem(2)->GetActive());
    EXPECT_TRUE(list->GetActive());
}

TEST_F(DatabaseListTest, DuplicateIDsAreReportedOncePerRepeatAndKept) {
    const QString duplicate =
        "There are two or more databases with the same database ID (x) registered in the configuration. "
        "This will lead to unexpected behaviour.";
    struct TCase {
        QList<QStringList> Sections;
        int Reports;
    };
    const TCase cases[] = {
        {{{"DatabaseID=x"}, {"DatabaseID=y"}}, 0},
        {{{"DatabaseID=x"}, {"DatabaseID=x"}}, 1},
        {{{"DatabaseID=x"}, {"DatabaseID=y"}, {"DatabaseID=x"}, {"DatabaseID=x"}}, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Reports);
        TLogWatcher log(fInstance);
        IDatabaseListPtr list = Load(c.Sections);
        EXPECT_EQ(list->GetCount(), c.Sections.size());
        EXPECT_EQ(LogLines(log), QStringList(c.Reports, duplicate));
    }
}

class TFixtureRemote : public TConfigObject, public virtual IRemote {
    ONDALIS_OBJECT(TFixtureRemote, TConfigObject, ClassIDAttribute("FixtureRemote"))
public:
    using TConfigObject::TConfigObject;
};

TEST(InstanceLists, RemotesAndDatabasesComeFromTheirCategoriesAndGoAtTheEnd) {
    auto config = std::make_shared<TTestConfiguration>();
    config->Set("remote", "Remote0", "Type", "FixtureRemote");
    config->Set("remote", "Remote1", "Type", "Nowhere");
    config->Set("remote", "Remote3", "Type", "FixtureRemote");
    config->Set("database", "Database0", "Type", "FixtureDB");
    config->Set("database", "Database0", "DatabaseID", "main");
    auto instance = MakeTestInstance(config);
    instance->GetFactory().RegisterClass<IRemote>(TFixtureRemote::ClassType().CreateAdapter(), 0);
    instance->GetFactory().RegisterClass<IDatabase>(TFixtureDatabase::ClassType().CreateAdapter(), 0);
    instance->Initialize();
    // Numbering ends at the first gap.
    EXPECT_EQ(instance->GetRemoteController()->GetCount(), 1);
    ASSERT_EQ(instance->GetDatabases()->GetCount(), 1);
    IDatabasePtr database = instance->GetDatabases()->GetItem(0);
    EXPECT_EQ(database->GetUniqueID(), "main");
    database->SetActive(true);
    instance->Finalize();
    EXPECT_FALSE(database->GetActive());
    EXPECT_EQ(instance->GetDatabases()->GetCount(), 0);
    EXPECT_EQ(instance->GetRemoteController()->GetCount(), 0);
}

TEST_F(DatabaseListTest, FindByUniqueIDGivesTheFirstExactMatch) {
    IDatabaseListPtr list = Load({{"DatabaseID=main"}, {"DatabaseID=Main"}, {"DatabaseID=main"}});
    EXPECT_EQ(list->FindByUniqueID("main"), list->GetItem(0));
    EXPECT_EQ(list->FindByUniqueID("Main"), list->GetItem(1));
    EXPECT_EQ(list->FindByUniqueID("other"), nullptr);
}

class TClient : public IInterface {};
class TEngineClient : public TFakeEngineBase {};

TEST(ClientList, WeakEntriesComeFirstAndDoNotKeepTheirClients) {
    TClientList clients;
    auto first = std::make_shared<TClient>();
    auto second = std::make_shared<TClient>();
    auto strong = std::make_shared<TClient>();
    clients.AddStrong(strong);
    clients.Add(second);
    clients.Insert(0, first);
    ASSERT_EQ(clients.GetCount(), 3);
    EXPECT_EQ(clients.GetItem(0), first);
    EXPECT_EQ(clients.GetItem(2), strong);
    EXPECT_EQ(clients.CloneStrong(), (std::vector<IInterfacePtr>{first, second, strong}));

    IClientListPtr copy = clients.Clone();
    std::weak_ptr<TClient> watchStrong = strong;
    strong.reset();
    EXPECT_FALSE(watchStrong.expired());
    second.reset();
    EXPECT_EQ(clients.GetItem(1), nullptr);
    EXPECT_EQ(copy->CloneStrong().size(), 2u);

    clients.Remove(first);
    clients.Remove(clients.GetItem(1));
    EXPECT_EQ(clients.GetCount(), 1);
    // The copy still holds the strong client.
    EXPECT_FALSE(watchStrong.expired());
    copy.reset();
    EXPECT_TRUE(watchStrong.expired());
}

TEST(ClientList, TheInstancesEngineIsTheFirstEngineClient) {
    auto instance = MakeTestInstance();
    EXPECT_EQ(instance->GetEngine(), nullptr);
    auto engine = std::make_shared<TEngineClient>();
    {
        auto lock = instance->LockClients();
        instance->GetClients()->Add(std::make_shared<TClient>());
        instance->GetClients()->Add(engine);
    }
    EXPECT_EQ(instance->GetEngine(), engine);
    {
        auto lock = instance->LockClients();
        instance->GetClients()->Remove(engine);
    }
    EXPECT_EQ(instance->GetEngine(), nullptr);
}

} // namespace
