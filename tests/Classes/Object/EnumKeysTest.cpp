/*
 * Checks how enumeration values and sets of them turn into texts and back, both through the typed
 * TEnum templates and through the Rtti functions that take a type description and plain ordinals
 * or bits. Small enumerations declared here cover foreign prefixes, an empty prefix and the limit
 * of 32 values in a set. Keys are value names without their prefix, and sets are written as lists
 * of keys.
 */
#include "Classes/Object/EnumKeys.h"

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Two names that do not begin with the prefix: the key drops as many characters anyway.
ONDALIS_ENUM(TFruit, "fr", (frApple, frBlueBerry, xyCherry), ())
ONDALIS_ENUM(TBare, "", (Alpha, Beta), ())
// Exactly as many values as a set holds.
ONDALIS_ENUM(TWide, "w",
             (w0, w1, w2, w3, w4, w5, w6, w7, w8, w9, w10, w11, w12, w13, w14, w15, w16, w17, w18, w19, w20,
              w21, w22, w23, w24, w25, w26, w27, w28, w29, w30, w31),
             ())
// One value more than a set holds.
ONDALIS_ENUM(TTooWide, "t",
             (t0, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12, t13, t14, t15, t16, t17, t18, t19, t20,
              t21, t22, t23, t24, t25, t26, t27, t28, t29, t30, t31, t32),
             ())

using TCue = TEnum<TCuePositionType>;
using TCueSet = TCuePositionTypes;

IStringsPtr Lines(const QStringList& iLines) {
    auto result = std::make_shared<TStringsAdapter>();
    for (const QString& line : iLines)
        result->Add(line);
    return result;
}

} // namespace

TEST(EnumKeys, KeysDropThePrefixAndReadBackWithoutRegardToCase) {
    // Listed in ordinal order, because the loop turns the index straight into the value. A new
    // enumeration value has to be entered here at its own position.
    const QStringList keys = {"CueIn",  "FadeIn",    "Ramp1",   "Ramp2",  "Ramp3",
                              "HookIn", "HookFade",  "HookOut", "LoopIn", "LoopOut",
                              "Outro",  "StartNext", "FadeOut", "CueOut", "Anchor"};
    ASSERT_EQ(EnumType<TCuePositionType>()->Count(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        const auto value = TCuePositionType(i);
        EXPECT_EQ(TCue::ToKey(value), keys[i]);
        for (const QString& written : {keys[i], keys[i].toLower(), keys[i].toUpper()}) {
            TCuePositionType read = TCuePositionType::ptAnchor;
            EXPECT_TRUE(TCue::FromKey(written, read)) << written.toStdString();
            EXPECT_EQ(read, value) << written.toStdString();
        }
    }
    EXPECT_EQ(TCue::Prefix(), "pt");

    // A key is valid only when prefix plus key names a value.
    for (const char* unknown : {"ptCueIn", "Cue In", "", "CueInX"}) {
        // Preset to a value that none of these texts names, so a failed read that writes to it is
        // noticed.
        TCuePositionType read = TCuePositionType::ptOutro;
        EXPECT_FALSE(TCue::FromKey(unknown, read)) << unknown;
        EXPECT_EQ(read, TCuePositionType::ptOutro) << "untouched on failure: " << unknown;
    }
}

TEST(EnumKeys, PrefixIsCutByLengthAndMissingPrefixKeepsWholeNames) {
    EXPECT_EQ(TEnum<TFruit>::ToKey(TFruit::frBlueBerry), "BlueBerry");
    // Two characters are cut because "fr" has two, whatever they are. Reading puts "fr" in front
    // again, giving "frCherry" or "frxyCherry", and neither exists. The key of such a value
    // therefore can't be read back.
    EXPECT_EQ(TEnum<TFruit>::ToKey(TFruit::xyCherry), "Cherry");
    TFruit fruit = TFruit::frApple;
    EXPECT_FALSE(TEnum<TFruit>::FromKey("Cherry", fruit)) << "\"frCherry\" is no value name";
    EXPECT_FALSE(TEnum<TFruit>::FromKey("xyCherry", fruit));

    EXPECT_EQ(TEnum<TBare>::Prefix(), "");
    EXPECT_EQ(TEnum<TBare>::ToKey(TBare::Beta), "Beta");
    TBare bare = TBare::Alpha;
    EXPECT_TRUE(TEnum<TBare>::FromKey("BETA", bare));
    EXPECT_EQ(bare, TBare::Beta);
}

TEST(EnumKeys, CaptionsByOrdinalAndKeysWhereThereAreNone) {
    EXPECT_EQ(TCue::ToCaption(TCuePositionType::ptCueIn), "Cue In");
    EXPECT_EQ(TCue::ToCaption(TCuePositionType::ptHookFade), "Hook Fade");
    EXPECT_EQ(TCue::ToCaption(TCuePositionType::ptAnchor), "Anchor");
    // TFruit is declared with an empty caption list, so its key stands in for the caption.
    EXPECT_EQ(TEnum<TFruit>::ToCaption(TFruit::frBlueBerry), "BlueBerry");
}

TEST(EnumKeys, TypeErasedConversionsCheckTheirArguments) {
    const TEnumInfo* fruit = EnumType<TFruit>();
    int ordinal = -1;
    EXPECT_TRUE(RttiEnumFromKey(fruit, "blueberry", ordinal));
    EXPECT_EQ(ordinal, 1);
    EXPECT_EQ(RttiEnumToKey(fruit, 2), "Cherry");
    EXPECT_EQ(fruit->TypeName, "TFruit");

    EXPECT_EQ(ErrorOf([] { RttiEnumToKey(nullptr, 0); }), "Is not an enumeration");
    EXPECT_EQ(ErrorOf([] { RttiEnumPrefix(nullptr); }), "Is not an enumeration");
    EXPECT_EQ(ErrorOf([] { RttiSetToText(nullptr, 0); }), "Is not an enumeration");
    // TFruit has the ordinals 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(ErrorOf([&] { RttiEnumToKey(fruit, 3); }), "Range check error");
    EXPECT_EQ(ErrorOf([&] { RttiEnumToCaption(fruit, -1); }), "Range check error");
}

TEST(EnumKeys, SetTexts) {
    using enum TCuePositionType;
    EXPECT_EQ(TCue::SetToText(TCueSet::All()), "All");
    EXPECT_EQ(TCue::SetToText(TCueSet()), "-");
    EXPECT_EQ(TCue::SetToText({ptOutro, ptCueIn}), "CueIn,Outro") << "ordinal order, no blanks";
    TCueSet allButOne = TCueSet::All();
    allButOne.Exclude(ptAnchor);
    // 15 values less one leave 14 keys, with 13 commas between them.
    EXPECT_EQ(TCue::SetToText(allButOne).count(u','), 13);

    // Differs from the expected result of every case but the empty text, so it shows when the
    // fallback is used.
    const TCueSet fallback{ptRamp2};
    struct Case {
        const char* text;
        TCueSet expected;
    };
    // "All" is matched with its exact case: "all" is taken for an unknown key and gives an empty
    // set. Keys themselves ignore case, unknown ones are skipped, and blanks separate them as
    // commas do. Only the empty text yields the fallback.
    const Case cases[] = {
        {"All", TCueSet::All()},
        {"all", {}},
        {"-", {}},
        {"", fallback},
        {"Bogus", {}},
        {"CueIn, outro", {ptCueIn, ptOutro}},
        {"CueIn,Bogus,FADEOUT", {ptCueIn, ptFadeOut}},
        {" HookIn  HookOut ,", {ptHookIn, ptHookOut}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCue::SetFromText(c.text, fallback), c.expected) << c.text;

    // The empty set survives the round trip because it is written as "-"; an empty text would come
    // back as the fallback.
    for (const TCueSet& set :
         {TCueSet(), TCueSet{ptAnchor}, TCueSet{ptCueIn, ptStartNext}, allButOne, TCueSet::All()})
        EXPECT_EQ(TCue::SetFromText(TCue::SetToText(set), fallback), set)
            << TCue::SetToText(set).toStdString();
}

TEST(EnumKeys, SetsAsStringLists) {
    using enum TCuePositionType;
    const TEnumInfo* cue = EnumType<TCuePositionType>();
    bool all = true;
    IStringsPtr list;
    // Ramp1 comes first in the list although it is given second, as the lines follow the ordinals.
    RttiSetToStrings(cue, TCueSet{ptFadeOut, ptRamp1}.Bits(), all, list);
    EXPECT_FALSE(all);
    EXPECT_EQ(list->GetText(), "Ramp1\r\nFadeOut\r\n");
    RttiSetToStrings(cue, TCueSet::All().Bits(), all, list);
    EXPECT_TRUE(all);
    // The list is filled even when the flag already says that all values are in it.
    EXPECT_EQ(list->GetCount(), 15);
    RttiSetToStrings(cue, 0, all, list);
    EXPECT_FALSE(all);
    EXPECT_EQ(list->GetCount(), 0);

    // Each line is one key and isn't split at blanks, so "Cue Out" is unknown and skipped like
    // "Other".
    EXPECT_EQ(TCueSet::FromBits(RttiSetFromStrings(cue, Lines({"ramp1", "Other", "CueOut", "Cue Out"}))),
              (TCueSet{ptRamp1, ptCueOut}));
}

TEST(EnumKeys, SetsHoldTheFirstThirtyTwoValues) {
    // 32 values use every bit of the mask, the case in which shifting a 32-bit one by the count
    // would be undefined.
    EXPECT_EQ(RttiSetAll(EnumType<TWide>()), 0xFFFFFFFFu);
    EXPECT_EQ(TEnum<TWide>::SetToText(TEnumSet<TWide>::All()), "All");
    EXPECT_EQ(TEnum<TWide>::SetFromText("All", {}), TEnumSet<TWide>::All());
    EXPECT_EQ(TEnum<TWide>::SetToText({TWide::w31, TWide::w0}), "0,31");

    // A value beyond them is neither set nor reported.
    TEnumSet<TTooWide> set{TTooWide::t32, TTooWide::t1};
    // t1 sets bit 1, which is 2; t32 leaves no trace.
    EXPECT_EQ(set.Bits(), 2u);
    EXPECT_FALSE(set.Contains(TTooWide::t32));
    // The key 32 is skipped, while 31 sets the highest bit.
    EXPECT_EQ(TEnum<TTooWide>::SetFromText("32,31", {}).Bits(), 0x80000000u);
    bool all = true;
    IStringsPtr list;
    RttiSetToStrings(EnumType<TTooWide>(), 0xFFFFFFFFu, all, list);
    // A full mask still covers only 32 of the 33 values, so it doesn't count as all. The flag
    // starts as true to show that the call resets it.
    EXPECT_FALSE(all);
    EXPECT_EQ(list->GetCount(), 32);
}
