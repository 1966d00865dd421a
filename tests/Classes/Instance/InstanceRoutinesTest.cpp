/*
 * Tests the helper functions that work on an instance: creating objects from a class list,
 * choosing a preferred class, finding modules, running script files and merging standard
 * attributes. Small classes defined here are registered with the instance's factory, added as
 * modules or added as databases, and the helpers then have to find the right one among them. The
 * fixture finalizes the instance after each test.
 */
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/FakeDatabase.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "StandardAttributeFixtures.h"

#include <gtest/gtest.h>

namespace {

class IRoutineFixture : public virtual IInterface {};
// Has no class in the factory, so asking for its preferred class gives null.
class IUnregistered : public virtual IInterface {};

// Registered first but with the lowest priority, so a choice by order of registration alone would
// wrongly give this class.
class TLowFixture : public TInstanceObject, public virtual IRoutineFixture {
    ONDALIS_OBJECT(TLowFixture, TInstanceObject, ClassIDAttribute("Low"), ClassPriorityAttribute(5))
public:
    using TInstanceObject::TInstanceObject;
};
class THighFixture : public TInstanceObject, public virtual IRoutineFixture {
    ONDALIS_OBJECT(THighFixture, TInstanceObject, ClassIDAttribute("High"), ClassPriorityAttribute(10))
public:
    using TInstanceObject::TInstanceObject;
};
// Has the same priority as THighFixture but is registered after it; it is there to show that a tie
// goes to the earlier class.
class TAlsoHighFixture : public TInstanceObject, public virtual IRoutineFixture {
    ONDALIS_OBJECT(TAlsoHighFixture, TInstanceObject, ClassIDAttribute("AlsoHigh"),
                   ClassPriorityAttribute(10))
public:
    using TInstanceObject::TInstanceObject;
};

// Notes each run as file name, parameters and whether a playlist was given, joined by "|", so that
// a test can compare a whole call with one string.
class TScriptingModule : public TBaseModule, public virtual IScriptingModule {
    ONDALIS_OBJECT(TScriptingModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    QStringList fRuns;
    void RunScript(const QString& iFilename, const QString& iParameters,
                   const IPlaylistPtr& iCurrentPlaylist) override {
        fRuns << iFilename + u'|' + iParameters + u'|' + (iCurrentPlaylist ? "playlist" : "none");
    }
    INotificationScriptListPtr GetNotificationScripts() override { return nullptr; }
};

class TOtherModule : public TBaseModule {
    ONDALIS_OBJECT(TOtherModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
};

// A database whose own standard attributes the test sets.
class TAttributeDatabase : public TFakeDatabase {
    ONDALIS_OBJECT(TAttributeDatabase, TFakeDatabase, ClassIDAttribute("AttributeDB"))
public:
    using TFakeDatabase::TFakeDatabase;
    IStandardAttributeListPtr GetStandardAttributes() override { return fAttributes; }
    // Null until a test sets it, which stands for a database that has no standard attributes.
    IStandardAttributeListPtr fAttributes;
};

class InstanceRoutinesTest : public ::testing::Test {
protected:
    // The order of this list matters: the test of the preferred class relies on High being
    // registered before AlsoHigh.
    void SetUp() override {
        for (const TInstanceObjectClass* c :
             {&TLowFixture::ClassType(), &THighFixture::ClassType(), &TAlsoHighFixture::ClassType()})
            fInstance->GetFactory().RegisterClass<IRoutineFixture>(c->CreateAdapter(), 0);
    }
    // Modules, databases and attributes hold the instance until it lets them go.
    void TearDown() override { fInstance->Finalize(); }
    void AddDatabase(const IStandardAttributeListPtr& iAttributes) {
        auto database = CreateObject<TAttributeDatabase>(fInstance);
        database->fAttributes = iAttributes;
        fInstance->GetDatabases()->Add(database);
    }
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

TEST_F(InstanceRoutinesTest, ObjectsFromAClassListByExactClassID) {
    const auto classes = fInstance->GetFactory().GetClasses<IRoutineFixture>();
    EXPECT_NE(std::dynamic_pointer_cast<THighFixture>(CreateObjectFromClassList(fInstance, classes, "High")),
              nullptr);
    // Class IDs are compared with their case, so "high" is unknown. An empty class list gives the
    // same error, not a null object.
    EXPECT_EQ(ErrorOf([&] { CreateObjectFromClassList(fInstance, classes, "high"); }), "Unknown class: high");
    EXPECT_EQ(ErrorOf([&] { CreateObjectFromClassList(fInstance, {}, "High"); }), "Unknown class: High");
}

TEST_F(InstanceRoutinesTest, PreferredClassIsTheFirstOfTheHighestPriority) {
    const IFactoryClassPtr preferred = GetPreferredFactoryClass(fInstance, InterfaceID<IRoutineFixture>());
    ASSERT_NE(preferred, nullptr);
    EXPECT_EQ(preferred->GetClassID(), "High");
    EXPECT_EQ(GetPreferredFactoryClass(fInstance, InterfaceID<IUnregistered>()), nullptr);
}

TEST_F(InstanceRoutinesTest, AMissingProgressIndicatorIsReplaced) {
    IProgressIndicatorPtr indicator;
    EnsureProgressIndicator(indicator);
    ASSERT_NE(indicator, nullptr);
    // The second call must leave an existing indicator in place; replacing it would cut the caller
    // off from the one it passed in.
    const IProgressIndicatorPtr given = indicator;
    EnsureProgressIndicator(indicator);
    EXPECT_EQ(indicator, given);
}

TEST_F(InstanceRoutinesTest, FindModuleByTheInterfaceItOffers) {
    // The last argument decides what a missing module means: null for false, an exception for
    // true.
    EXPECT_EQ(FindModule(fInstance, InterfaceID<IScriptingModule>(), false), nullptr);
    EXPECT_EQ(ErrorOf([&] { FindModule(fInstance, InterfaceID<IScriptingModule>(), true); }), "Module not found");
    // Added ahead of the scripting module so that the search has to pass over a module without the
    // wanted interface. Both offer IModule, which is why asking for that gives this one.
    fInstance->AddModule(CreateObject<TOtherModule>(fInstance));
    auto scripting = CreateObject<TScriptingModule>(fInstance);
    fInstance->AddModule(scripting);
    EXPECT_EQ(FindModule(fInstance, InterfaceID<IScriptingModule>(), true), scripting);
    EXPECT_EQ(FindModule<IScriptingModule>(fInstance), scripting);
    EXPECT_EQ(FindModule(fInstance, InterfaceID<IModule>(), false)->GetID(), "Other") << "the first in load order";
}

TEST_F(InstanceRoutinesTest, ScriptFilesRunThroughTheScriptingModule) {
    // RunScriptFile passes the failed search on as an error; a script never goes unrun in silence.
    EXPECT_EQ(ErrorOf([&] { RunScriptFile(fInstance, "/scripts/a.kxs", "x=1"); }), "Module not found");
    auto scripting = CreateObject<TScriptingModule>(fInstance);
    fInstance->AddModule(scripting);
    RunScriptFile(fInstance, "/scripts/a.kxs", "x=1");
    EXPECT_EQ(scripting->fRuns, QStringList{"/scripts/a.kxs|x=1|none"});
}

TEST_F(InstanceRoutinesTest, StandardAttributesOfTheInstanceAndItsDatabases) {
    fInstance->GetFactory().RegisterClass<IStandardAttribute>(TStandardAttribute::ClassType().CreateAdapter(), 0);
    fInstance->GetStandardAttributes()->Copy(MakeStandardAttributeList(fInstance, {"Genre", "Mood"}));
    // Names are merged without regard to case, and the first spelling stays: the instance's Mood
    // wins over mood, and the first database's Tempo over TEMPO. The database without a list is
    // passed over, which leaves Genre, Mood, Tempo and Era in the order they were met.
    AddDatabase(MakeStandardAttributeList(fInstance, {"mood", "Tempo"}));
    AddDatabase(nullptr);
    AddDatabase(MakeStandardAttributeList(fInstance, {"TEMPO", "Era"}));

    const IStandardAttributeListPtr all = GetAllStandardAttributes(fInstance);
    EXPECT_EQ(all->GetNames()->GetText(), "Genre\r\nMood\r\nTempo\r\nEra\r\n");
    EXPECT_EQ(fInstance->GetStandardAttributes()->GetCount(), 2) << "the instance's list is left alone";
    // Renaming an entry of the merged list must not reach the instance's own attribute, so the
    // entries have to be copies and not shared objects.
    all->GetItem(0)->SetName("Changed");
    EXPECT_EQ(fInstance->GetStandardAttributes()->GetItem(0)->GetName(), "Genre") << "a clone";
}

} // namespace
