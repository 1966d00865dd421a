/*
 * Tests how modules identify themselves, how a list finds them by interface, and how an instance
 * loads and finalises them. Small module classes write their steps to a shared journal, while the
 * constructor table given to the instance decides which are created and in what order. The journal
 * outlives a single test, so a test that compares its content has to clear it first.
 */
#include "Classes/Instance/Module.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Exceptions.h"

#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Each module records its steps in one shared journal, so the test sees their order.
QStringList& Journal() {
    static QStringList journal;
    return journal;
}

class TCoreModule : public TBaseModule, public virtual IInterface {
    ONDALIS_OBJECT(TCoreModule, TBaseModule, ClassDescriptionAttribute("Core Module"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override {
        // The base runs first here and last in Finalize, so this module's own steps happen while
        // the base is set up.
        TBaseModule::Initialize();
        // Runs before the next module exists.
        Journal() << QStringLiteral("init Core (%1 loaded)").arg(GetInstance()->GetModules()->GetCount());
    }
    void Finalize() override {
        Journal() << QStringLiteral("final Core");
        TBaseModule::Finalize();
    }
    IStringsPtr GetCommandList() override {
        // Extends the base list instead of replacing it; the added command is later looked up in
        // the instance's combined list.
        IStringsPtr list = TBaseModule::GetCommandList();
        list->Add(QStringLiteral("CORE TEST"));
        return list;
    }
};

class TBassStreamingModule : public TBaseModule, public virtual IPlayoutModule {
    ONDALIS_OBJECT(TBassStreamingModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    void Initialize() override { Journal() << QStringLiteral("init BassStreaming (%1 loaded)").arg(GetInstance()->GetModules()->GetCount()); }
    void Finalize() override {
        Journal() << QStringLiteral("final BassStreaming");
        TBaseModule::Finalize();
    }
};

// Lacks the "Module" ending that the ID is derived from, so asking for its ID has to fail.
class TBadName : public TBaseModule {
    ONDALIS_OBJECT(TBadName, TBaseModule)
public:
    using TBaseModule::TBaseModule;
};

} // namespace

TEST(Module, IDsDescriptionsAndDefaults) {
    auto instance = MakeTestInstance();
    auto core = CreateObject<TCoreModule>(instance);
    auto streaming = CreateObject<TBassStreamingModule>(instance);
    // The ID is the class name without the leading "T" and the trailing "Module": TCoreModule
    // gives "Core".
    EXPECT_EQ(core->GetID(), QStringLiteral("Core"));
    EXPECT_EQ(streaming->GetID(), QStringLiteral("BassStreaming"));
    EXPECT_EQ(core->GetDescription(), QStringLiteral("Core Module"));
    // Without a description attribute the class name itself serves as the description.
    EXPECT_EQ(streaming->GetDescription(), QStringLiteral("TBassStreamingModule"));
    EXPECT_EQ(streaming->GetVersion(), QStringLiteral("built-in"));
    EXPECT_EQ(streaming->GetCommandList()->GetCount(), 0);
    EXPECT_FALSE(streaming->GetAuthor().isEmpty());

    auto bad = CreateObject<TBadName>(instance);
    try {
        // Construction succeeds with such a name; the exception comes only when the ID is
        // requested.
        bad->GetID();
        FAIL() << "a class name without the pattern has no ID";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot determine module ID: TBadName"));
    }
}

TEST(Module, ListFindsByInterfaceInOrder) {
    auto instance = MakeTestInstance();
    auto modules = std::make_shared<TModuleList>();
    // A failed search returns null by default and throws when the second argument is true.
    EXPECT_EQ(FindModule<IPlayoutModule>(modules), nullptr);
    EXPECT_THROW(FindModule<IPlayoutModule>(modules, true), Exception);
    auto core = CreateObject<TCoreModule>(instance);
    auto first = CreateObject<TBassStreamingModule>(instance);
    auto second = CreateObject<TBassStreamingModule>(instance);
    modules->Add(core);
    modules->Add(first);
    modules->Add(second);
    EXPECT_EQ(modules->GetCount(), 3);
    // Two entries implement the interface, and the one added earlier is returned.
    EXPECT_EQ(FindModule<IPlayoutModule>(modules), first);
    EXPECT_EQ(FindModule<IDBLiteModule>(modules), nullptr);
    // Valid indexes run from 0 to 2 here, so an index equal to the count is already out of range.
    EXPECT_THROW(modules->GetItem(3), ERangeError);
}

TEST(Module, InstanceLoadsInOrderAndFinalisesInReverse) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    Journal().clear();
    // A place without a constructor is a module that this build does not have.
    TModuleConstructors order = {{QStringLiteral("Core"), CreateModule<TCoreModule>},
                                 {QStringLiteral("AdvancedCore"), nullptr},
                                 {QStringLiteral("BassStreaming"), CreateModule<TBassStreamingModule>}};
    auto instance = CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(), order);
    // The watcher has to exist before Initialize, because the loading messages are sent during
    // that call.
    TLogWatcher log(instance);
    instance->Initialize();

    const IModuleListPtr modules = instance->GetModules();
    // The table has three places but the one with a null constructor is skipped, so BassStreaming
    // moves up to index 1.
    ASSERT_EQ(modules->GetCount(), 2);
    EXPECT_EQ(modules->GetItem(0)->GetID(), QStringLiteral("Core"));
    EXPECT_EQ(modules->GetItem(1)->GetID(), QStringLiteral("BassStreaming"));
    // Log messages are waited for before they are read, then filtered by their text, since other
    // lines may be among them.
    ASSERT_TRUE(log.fLines.WaitFor(2));
    QStringList loading;
    for (const auto& m : log.fLines.Messages())
        if (m->GetData(1).toString().startsWith(QStringLiteral("Loading module")))
            loading << m->GetData(1).toString();
    EXPECT_EQ(loading, (QStringList{"Loading module Core...", "Loading module BassStreaming..."}));
    // The module commands join the instance's own.
    EXPECT_GE(instance->GetCommandList()->IndexOf(QStringLiteral("CORE TEST")), 0);

    instance->Finalize();
    // The counts show that modules are created and initialised one at a time: Core sees 1, itself,
    // and BassStreaming sees 2. Finalising runs backwards, so a later module ends while the
    // earlier ones still exist.
    EXPECT_EQ(Journal(), (QStringList{"init Core (1 loaded)", "init BassStreaming (2 loaded)", "final BassStreaming",
                                      "final Core"}));
    EXPECT_EQ(instance->GetModules()->GetCount(), 0);
}

TEST(Module, AnInstanceWithItsModulesIsFreedEvenWithoutFinalize) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Weak pointers observe the objects without keeping them alive. If the instance and its
    // modules held each other by strong references, neither pointer would expire after the block.
    std::weak_ptr<TOndalisInstance> instanceGone;
    std::weak_ptr<IModule> moduleGone;
    {
        auto instance = CreateInstanceData<TOndalisInstance>(
            root.path(), QString(), QString(), QString(),
            TModuleConstructors{{QStringLiteral("Core"), CreateModule<TCoreModule>}});
        instance->Initialize();
        instanceGone = instance;
        moduleGone = instance->GetModules()->GetItem(0);
    }
    EXPECT_TRUE(instanceGone.expired());
    EXPECT_TRUE(moduleGone.expired());
}
