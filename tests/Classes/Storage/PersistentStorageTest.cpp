/*
 * These tests build storage trees by hand and check how objects and arrays behave apart from
 * reading text. Objects keep insertion order and unique, case-sensitive names; lookups either
 * raise or fall back to a default. Nodes are shared pointers, so the same node can stand in
 * several containers and a change to it shows in all of them. The compact AsJSon text serves as a
 * short way to compare a whole tree.
 */
#include "Classes/Storage/PersistentStorage.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

IPersistentObjectPtr NewObject() {
    return std::make_shared<TPersistentObject>();
}

// Switches the default locale for one test.
class TLocaleScope {
public:
    // The current default is saved before the constructor body replaces it.
    explicit TLocaleScope(const QLocale& iLocale) : fSaved(QLocale()) { QLocale::setDefault(iLocale); }
    // Restoring in the destructor also covers a test that leaves its scope early, so later tests
    // do not inherit the locale.
    ~TLocaleScope() { QLocale::setDefault(fSaved); }

private:
    QLocale fSaved;
};

} // namespace

TEST(PersistentStorage, ObjectMembersKeepOrderAndUniqueNames) {
    IPersistentObjectPtr object = NewObject();
    EXPECT_EQ(object->SetNumber("n", 3)->SetString("s", "x"), object) << "setters chain on the object itself";
    EXPECT_EQ(object->GetCount(), 2);
    EXPECT_EQ(object->AsJSon(false, false), R"({"n":3,"s":"x"})");

    // Add refuses a name that is taken, while SetValue below replaces the value.
    EXPECT_EQ(ErrorOf([&] { object->Add("n", std::make_shared<TPersistentNull>()); }),
              "Duplicates not allowed");
    object->SetValue("n", std::make_shared<TPersistentBoolean>(true));
    EXPECT_EQ(object->GetCount(), 2);
    EXPECT_EQ(object->AsJSon(false, false), R"({"n":true,"s":"x"})") << "replacing keeps the member's place";
    EXPECT_EQ(ErrorOf([&] { object->GetValue("N"); }), "No such item: N") << "names are case-sensitive";

    IPersistentObjectPtr sub = object->CreateObject("sub");
    EXPECT_EQ(ErrorOf([&] { object->CreateObject("sub"); }), "Duplicates not allowed");
    EXPECT_EQ(ErrorOf([&] { object->CreateArray("s"); }), "Duplicates not allowed");
    // The existing node itself comes back, compared by pointer. If the name belongs to another
    // kind, as "s" does, the call raises and does not replace the string.
    EXPECT_EQ(object->FindOrCreateObject("sub"), sub);
    EXPECT_EQ(ErrorOf([&] { object->FindOrCreateObject("s"); }), "Duplicates not allowed");
    IPersistentObjectPtr created = object->FindOrCreateObject("new");
    EXPECT_EQ(object->GetValue("new"), created);

    // Deleting a name that is not there does nothing.
    object->DeleteValue("absent");
    object->DeleteValue("n");
    EXPECT_EQ(object->AsJSon(false, false), R"({"s":"x","sub":{},"new":{}})");
}

TEST(PersistentStorage, LargeObjectsFindMembersAfterDeletes) {
    IPersistentObjectPtr object = NewObject();
    for (int i = 0; i < 40; ++i)
        object->SetNumber(QStringLiteral("k%1").arg(i), i);
    // This removes k0, k3 and so on up to k39, 14 of the 40 members, which leaves 26. Every member
    // behind a deleted one moves up, so any lookup by position has to follow.
    for (int i = 0; i < 40; i += 3)
        object->DeleteValue(QStringLiteral("k%1").arg(i));
    // k5 survived the deletes, so this must find it at its new place and overwrite it; appending a
    // second k5 would break the count below.
    object->SetNumber("k5", 500);
    int expected = 0;
    for (int i = 0; i < 40; ++i) {
        IPersistentStoragePtr value = object->FindValue(QStringLiteral("k%1").arg(i));
        if (i % 3 == 0) {
            EXPECT_EQ(value, nullptr) << i;
            continue;
        }
        ++expected;
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(value->AsNumber()->GetValue(), i == 5 ? 500 : i);
    }
    EXPECT_EQ(object->GetCount(), expected);
    IPersistentArrayPtr values = object->GetValues();
    EXPECT_EQ(values->GetItem(0)->AsNumber()->GetValue(), 1) << "insertion order survives the deletes";
    // k39 was among the deleted, so k38 is now last.
    EXPECT_EQ(values->GetItem(values->GetCount() - 1)->AsNumber()->GetValue(), 38);
}

TEST(PersistentStorage, FindFallsBackToTheDefault) {
    IPersistentObjectPtr object = NewObject();
    object->SetNumber("half", 2.5)->SetNumber("odd", 3.5)->SetNumber("neg", -2.5)->SetString("text", "t");
    object->SetBoolean("flag", true)->SetNull("null");
    object->CreateArray("list");

    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(object->FindInteger("half", 0), 2);
    EXPECT_EQ(object->FindInteger("odd", 0), 4);
    EXPECT_EQ(object->FindInteger("neg", 0), -2);
    // A value of the wrong kind counts like a missing one and yields the default instead of an
    // error.
    EXPECT_EQ(object->FindInteger("text", 7), 7);
    EXPECT_EQ(object->FindNumber("text", 1.5), 1.5);
    EXPECT_EQ(object->FindNumber("half", 0), 2.5);
    EXPECT_EQ(object->FindBoolean("flag", false), true);
    EXPECT_EQ(object->FindBoolean("null", false), false);
    EXPECT_EQ(object->FindString("text", "d"), "t");
    // FindString turns a number into text, as shown below, but not a boolean.
    EXPECT_EQ(object->FindString("flag", "d"), "d");
    EXPECT_EQ(object->FindString("missing", "d"), "d");
    {
        // The number is formatted with the default locale, unlike in JSON, where the point is
        // fixed. Each scope ends with its block, so the two locales do not overlap.
        TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(object->FindString("half", ""), "2,5");
    }
    {
        TLocaleScope c(QLocale::c());
        EXPECT_EQ(object->FindString("half", ""), "2.5");
    }

    IPersistentArrayPtr array;
    IPersistentObjectPtr sub;
    EXPECT_TRUE(object->FindArray("list", array));
    EXPECT_NE(array, nullptr);
    // A member of the wrong kind is reported as not found, and the output pointer stays null.
    EXPECT_FALSE(object->FindObject("list", sub));
    EXPECT_EQ(sub, nullptr);
    // The pointer starts out set, so the null check below proves that a failed lookup clears it.
    IPersistentStoragePtr value = object;
    EXPECT_FALSE(object->TryGetValue("missing", value));
    EXPECT_EQ(value, nullptr);
    EXPECT_TRUE(object->TryGetValue("text", value));
    EXPECT_EQ(value->GetType(), TPersistentType::ptString);
}

TEST(PersistentStorage, KindsAndCasts) {
    IPersistentStoragePtr number = std::make_shared<TPersistentNumber>(1e300);
    // The cast hands back the same node, not a copy; a cast to another kind raises.
    EXPECT_EQ(number->AsNumber(), number);
    EXPECT_EQ(ErrorOf([&] { number->AsString(); }), "Interface not supported");
    // The value is a valid number but far too large for an integer, so the conversion raises
    // instead of wrapping.
    EXPECT_EQ(ErrorOf([&] { number->AsNumber()->GetIntValue(); }), "1E300 is outside the integer range");
    IPersistentStoragePtr nothing = std::make_shared<TPersistentNull>();
    EXPECT_EQ(nothing->GetType(), TPersistentType::ptNull);
    EXPECT_EQ(nothing->AsNull(), nothing);
    EXPECT_EQ(ErrorOf([&] { nothing->AsObject(); }), "Interface not supported");
    EXPECT_EQ(ErrorOf([&] { NewObject()->AsArray(); }), "Interface not supported");
}

TEST(PersistentStorage, ArraysHoldSharedNodes) {
    auto array = std::make_shared<TPersistentArray>();
    // The node returned here is added again below and changed afterwards, so "b" must appear at
    // both positions.
    IPersistentStringPtr shared = array->AddString("a");
    array->AddNumber(1);
    array->Add(shared);
    array->AddBoolean(false);
    array->AddObject()->SetNull("x");
    shared->SetValue("b");
    EXPECT_EQ(array->AsJSon(false, false), R"(["b",1,"b",false,{"x":null}])");
    // This drops one of the two places that hold the shared node and moves the rest up. Four items
    // remain, with indexes 0 to 3, so 4 is the first one out of range.
    array->Delete(0);
    EXPECT_EQ(array->GetItem(0)->AsNumber()->GetValue(), 1);
    EXPECT_EQ(ErrorOf([&] { array->GetItem(4); }), "Argument out of range");
    EXPECT_EQ(ErrorOf([&] { array->GetItem(-1); }), "Argument out of range");
    EXPECT_EQ(ErrorOf([&] { array->Delete(4); }), "Argument out of range");
    array->Clear();
    EXPECT_EQ(array->GetCount(), 0);
}

TEST(PersistentStorage, MergeSharesNodesAndStopsAtADuplicate) {
    IPersistentObjectPtr target = NewObject();
    target->SetNumber("c", 0);
    IPersistentObjectPtr source = NewObject();
    source->SetNumber("a", 1)->SetNumber("b", 2)->SetNumber("c", 3)->SetNumber("d", 4);

    // Merge adds the members in source order and stops at the first name already taken. Here a and
    // b are added, c collides and d is not reached; what was added before the error stays.
    EXPECT_EQ(ErrorOf([&] { target->Merge(source); }), "Duplicates not allowed");
    EXPECT_EQ(target->AsJSon(false, false), R"({"c":0,"a":1,"b":2})");
    EXPECT_EQ(target->GetValue("a"), source->GetValue("a")) << "merged members are shared, not copied";

    IPersistentObjectPtr empty = NewObject();
    EXPECT_EQ(empty->Merge(source), empty);
    EXPECT_EQ(empty->GetCount(), 4);
    // Merging an object into itself collides at its first member, before anything is added, so the
    // count stays at 4.
    EXPECT_EQ(ErrorOf([&] { source->Merge(source); }), "Duplicates not allowed");
    EXPECT_EQ(source->GetCount(), 4);
}
