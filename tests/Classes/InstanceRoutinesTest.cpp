/*
 * Checks three helpers that work on an instance: creating an object from a class list by its ID,
 * picking the preferred class for an interface, and filling in a missing progress indicator. Three
 * small classes with set IDs and priorities are registered for one interface before each test and
 * serve as the candidates.
 */
#include "Classes/InstanceRoutines.h"
#include "TestInstance.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class IRoutineFixture : public virtual IInterface {};
// No class is registered for it, which gives the lookup with no candidates.
class IUnregistered : public virtual IInterface {};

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
// Shares priority 10 with THighFixture, so that only the order of registration can decide between
// them.
class TAlsoHighFixture : public TInstanceObject, public virtual IRoutineFixture {
    ONDALIS_OBJECT(TAlsoHighFixture, TInstanceObject, ClassIDAttribute("AlsoHigh"),
                   ClassPriorityAttribute(10))
public:
    using TInstanceObject::TInstanceObject;
};

class InstanceRoutinesTest : public ::testing::Test {
protected:
    // The order of the list matters: Low comes first without winning, and High comes before
    // AlsoHigh, which makes it the first of the highest priority. Changing the order changes the
    // expected preferred class.
    void SetUp() override {
        for (const TInstanceObjectClass* c :
             {&TLowFixture::ClassType(), &THighFixture::ClassType(), &TAlsoHighFixture::ClassType()})
            fInstance->GetFactory().RegisterClass<IRoutineFixture>(c->CreateAdapter(), 0);
    }
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

TEST_F(InstanceRoutinesTest, ObjectsFromAClassListByExactClassID) {
    const auto classes = fInstance->GetFactory().GetClasses<IRoutineFixture>();
    EXPECT_NE(std::dynamic_pointer_cast<THighFixture>(CreateObjectFromClassList(fInstance, classes, "High")),
              nullptr);
    // IDs are compared with case, so "high" does not find "High". An empty list gives the same
    // error as an unknown ID.
    EXPECT_EQ(ErrorOf([&] { CreateObjectFromClassList(fInstance, classes, "high"); }), "Unknown class: high");
    EXPECT_EQ(ErrorOf([&] { CreateObjectFromClassList(fInstance, {}, "High"); }), "Unknown class: High");
}

TEST_F(InstanceRoutinesTest, PreferredClassIsTheFirstOfTheHighestPriority) {
    const IFactoryClassPtr preferred = GetPreferredFactoryClass(fInstance, InterfaceID<IRoutineFixture>());
    ASSERT_NE(preferred, nullptr);
    EXPECT_EQ(preferred->GetClassID(), "High");
    // An interface without classes yields null and no exception, so callers have to check the
    // result.
    EXPECT_EQ(GetPreferredFactoryClass(fInstance, InterfaceID<IUnregistered>()), nullptr);
}

TEST_F(InstanceRoutinesTest, AMissingProgressIndicatorIsReplaced) {
    IProgressIndicatorPtr indicator;
    EnsureProgressIndicator(indicator);
    ASSERT_NE(indicator, nullptr);
    // The second call must keep this same object: an indicator passed in by a caller is not
    // replaced.
    const IProgressIndicatorPtr given = indicator;
    EnsureProgressIndicator(indicator);
    EXPECT_EQ(indicator, given);
}

} // namespace
