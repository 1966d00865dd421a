#include "Classes/ConfigObjectListFixtures.h"
#include "Classes/Logging/LogCategory.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// A list whose item interface has one class only.
class ISingleObject : public virtual IConfigObject {};
class TSingleObject : public TConfigObject, public virtual ISingleObject {
    ONDALIS_OBJECT(TSingleObject, TConfigObject, ClassIDAttribute("Single"))
    ONDALIS_PERSISTENT_FIELDS(TSingleObject, PersistentString(&TSingleObject::fName, "Name"))
public:
    using TConfigObject::TConfigObject;
    QString fName;
};
class TSingleObjectList : public TConfigObjectList {
    ONDALIS_OBJECT(TSingleObjectList, TConfigObjectList, PersistentXMLNodeNameAttribute("Singles"),
                   PersistentListGUIDsAttribute::Of<IConfigObjectList, ISingleObject>())
public:
    using TConfigObjectList::TConfigObjectList;
};
class TUnnamedList : public TConfigObjectList {
    ONDALIS_OBJECT(TUnnamedList, TConfigObjectList, PersistentXMLNodeNameAttribute("Entry"),
                   PersistentListGUIDsAttribute::Of<IConfigObjectList, ISingleObject>())
public:
    using TConfigObjectList::TConfigObjectList;
};

class ConfigObjectListTest : public ::testing::Test {
protected:
    void SetUp() override {
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IFixtureObject>(TAlphaObject::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IFixtureObject>(TBetaObject::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<ISingleObject>(TSingleObject::ClassType().CreateAdapter(), 0);
    }
    std::shared_ptr<TFixtureObjectList> NewList(bool iPassive = false) {
        return CreateObject<TFixtureObjectList>(fInstance, false, iPassive);
    }
    std::shared_ptr<TFixtureObject> Item(const IConfigObjectListPtr& iList, int iIndex) {
        return std::dynamic_pointer_cast<TFixtureObject>(iList->GetConfigObject(iIndex));
    }
    QStringList ClassesAndSettings(const IConfigObjectListPtr& iList) {
        QStringList result;
        for (int i = 0; i < iList->GetCount(); ++i)
            result.append(Item(iList, i)->GetObjectClassID() + QLatin1Char(' ') + Item(iList, i)->Setting());
        return result;
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
};

TEST_F(ConfigObjectListTest, SavedAsNumberedTypeSectionsAndLoadedBackThroughTheFactory) {
    auto list = NewList();
    list->SetConfig(Sections({{"Type=Beta", "Port=COM3"}, {"Type=Alpha", "Host=studio-a"}, {"Type=Beta"}}));
    ASSERT_EQ(ClassesAndSettings(list), (QStringList{"Beta COM3", "Alpha studio-a", "Beta COM1"}));

    EXPECT_EQ(list->GetSectionPrefix(), "Remote");
    fConfig->WriteMultiSectionValues("remote", list->GetSectionPrefix(), list->GetConfig());
    fConfig->Flush();
    QFile file(fConfig->ConfigFolder() + "/remote.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("[Remote0]\r\nType=Beta\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[Remote1]\r\nType=Alpha\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[Remote2]\r\nType=Beta\r\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("[Remote3]"));

    // A store that reads the file anew.
    auto reread = std::make_shared<TIniFileConfiguration>(fConfig->ConfigFolder(), fConfig->ConfigFolder() + "/../keys/test.key");
    auto loaded = NewList();
    loaded->SetConfig(reread->ReadMultiSectionValues("remote", "Remote"));
    EXPECT_EQ(ClassesAndSettings(loaded), ClassesAndSettings(list));
    EXPECT_EQ(LinesOf(loaded->GetConfig()), LinesOf(list->GetConfig()));
}

TEST_F(ConfigObjectListTest, ASectionThatCannotBecomeAnObjectIsLoggedAndSkipped) {
    struct TCase {
        const char* Name;
        QList<QStringList> Sections;
        QStringList Loaded;
        QString Error;
    };
    const TCase cases[] = {
        {"unknown class",
         {{"Type=Alpha", "Host=a"}, {"Type=Gamma", "Host=g"}, {"Type=Beta", "Port=b"}},
         {"Alpha a", "Beta b"},
         "Error creating object Gamma: Unknown class: Gamma"},
        {"class ID compared exactly", {{"Type=alpha"}, {"Type=Beta"}}, {"Beta COM1"},
         "Error creating object alpha: Unknown class: alpha"},
        {"no type among two classes", {{"Host=x"}, {"Type=Alpha"}}, {"Alpha localhost"},
         "Error creating object : Type is not specified."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLogWatcher log(fInstance);
        auto list = NewList();
        list->SetConfig(Sections(c.Sections));
        EXPECT_EQ(ClassesAndSettings(list), c.Loaded);
        ASSERT_TRUE(WaitForDelivery(fInstance));
        const auto lines = log.SettledLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->GetData(0).toInt(), static_cast<int>(TLogCategory::lcError));
        EXPECT_EQ(lines[0]->GetData(1).toString(), c.Error);
    }
}

TEST_F(ConfigObjectListTest, ASectionWithoutTypeTakesTheOnlyRegisteredClass) {
    auto list = CreateObject<TSingleObjectList>(fInstance);
    list->SetConfig(Sections({{"Name=first"}, {"Type=Single", "Name=second"}}));
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(std::dynamic_pointer_cast<TSingleObject>(list->GetConfigObject(0))->fName, "first");
    EXPECT_EQ(std::dynamic_pointer_cast<TSingleObject>(list->GetConfigObject(1))->fName, "second");
    // Written back with the type that loading took for granted.
    EXPECT_EQ(LinesOf(list->GetConfig())[0], (QStringList{"Type=Single", "Name=first", "Enabled=on"}));
}

TEST_F(ConfigObjectListTest, SectionPrefixFromTheElementName) {
    EXPECT_EQ(CreateObject<TSingleObjectList>(fInstance)->GetSectionPrefix(), "Single");
    EXPECT_EQ(CreateObject<TUnnamedList>(fInstance)->GetSectionPrefix(), "Item");
}

TEST_F(ConfigObjectListTest, ItemsFollowTheListsActiveState) {
    auto list = NewList();
    list->SetActive(true);
    list->SetConfig(Sections({{"Type=Alpha", "Host=a"}, {"Type=Beta", "Port=b"}}));
    auto a = Item(list, 0);
    auto b = Item(list, 1);
    EXPECT_TRUE(a->GetActive());
    EXPECT_TRUE(b->GetActive());
    EXPECT_EQ(*a->fLog, QStringList{"on a"});

    // Reloading stops the old objects before the new ones start.
    list->SetConfig(Sections({{"Type=Alpha", "Host=c"}}));
    EXPECT_EQ(*a->fLog, (QStringList{"on a", "off a"}));
    EXPECT_EQ(*b->fLog, (QStringList{"on b", "off b"}));
    auto c = Item(list, 0);
    EXPECT_EQ(*c->fLog, QStringList{"on c"});

    list->SetActive(false);
    EXPECT_FALSE(c->GetActive());
    list->SetActive(false);
    EXPECT_EQ(*c->fLog, (QStringList{"on c", "off c"}));

    // An item that leaves an active list stops working.
    list->SetActive(true);
    list->Delete(0);
    EXPECT_EQ(*c->fLog, (QStringList{"on c", "off c", "on c", "off c"}));
}

TEST_F(ConfigObjectListTest, APassiveListNeverSwitchesItsItems) {
    auto running = NewList();
    running->SetActive(true);
    running->SetConfig(Sections({{"Type=Alpha", "Host=a"}}));

    auto copy = std::dynamic_pointer_cast<TConfigObjectList>(running->CreateEmpty());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsPassive());
    EXPECT_EQ(copy->GetClassType().ClassName(), running->GetClassType().ClassName());
    copy->SetActive(true);
    copy->SetConfig(running->GetConfig());
    auto item = Item(copy, 0);
    EXPECT_FALSE(item->GetActive());
    copy->SetActive(false);
    copy->SetActive(true);
    copy->Clear();
    EXPECT_TRUE(item->fLog->isEmpty()) << item->fLog->join(", ").toStdString();
    EXPECT_TRUE(Item(running, 0)->GetActive());
}

} // namespace
