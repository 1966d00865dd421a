/*
 * Checks an attribute made of a name, a kind and a list of option values: how its kinds are named,
 * how it is written to XML and read back, and how it is derived from a one-line setting text. The
 * kind's key ties these together, since it is what the XML stores. Each test works on an instance
 * of its own from the fixture.
 */
#include "Classes/StandardAttribute.h"

#include "Classes/XMLDocument.h"
#include "TestInstance.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class StandardAttributeTest : public testing::Test {
protected:
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

TEST_F(StandardAttributeTest, KindsAreStoredWithoutPrefixAndCarryTheirCaptions) {
    // The keys are part of the stored form, as the Kind in the XML of the next test shows, so a
    // changed key would no longer match data already saved. The captions are only for display.
    const struct {
        TAttributeKind Kind;
        const char* Key;
        const char* Caption;
    } cases[] = {
        {TAttributeKind::akSingleLine, "SingleLine", "Single-line text field"},
        {TAttributeKind::akDropDown, "DropDown", "Text field with drop-down option list"},
        {TAttributeKind::akDropDownList, "DropDownList", "Option list"},
        {TAttributeKind::akMultiLine, "MultiLine", "Multi-line text field"},
        {TAttributeKind::akCheck, "Check", "Checkbox"},
        {TAttributeKind::akDate, "Date", "Date"},
        {TAttributeKind::akTime, "Time", "Time"},
        {TAttributeKind::akDateTime, "DateTime", "Date and time"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TEnum<TAttributeKind>::ToKey(c.Kind), QString::fromLatin1(c.Key));
        EXPECT_EQ(TEnum<TAttributeKind>::ToCaption(c.Kind), QString::fromLatin1(c.Caption));
    }
}

// A new attribute has an empty name, is a single-line field and has no values. The ampersand in
// the name shows that special characters are escaped on saving and restored on loading.
TEST_F(StandardAttributeTest, SavesItsElementWithoutAClassAndLoadsItBack) {
    auto attribute = CreateObject<TStandardAttribute>(fInstance);
    EXPECT_EQ(attribute->GetName(), QString());
    EXPECT_EQ(attribute->GetKind(), TAttributeKind::akSingleLine);
    EXPECT_EQ(attribute->GetValues()->GetCount(), 0);

    attribute->SetName(QStringLiteral("Mood & Tempo"));
    attribute->SetKind(TAttributeKind::akDropDown);
    // Add returns something that can be added to again, which allows the chain.
    attribute->GetValues()->Add(QStringLiteral("happy"))->Add(QStringLiteral("sad"));
    const QString xml = attribute->GetXML(false);
    EXPECT_EQ(xml, QStringLiteral("<StandardAttribute Name=\"Mood &amp; Tempo\" Kind=\"DropDown\"><Values>"
                                  "<Value>happy</Value><Value>sad</Value></Values></StandardAttribute>"));

    auto loaded = CreateObject<TStandardAttribute>(fInstance);
    loaded->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    EXPECT_EQ(loaded->GetName(), QStringLiteral("Mood & Tempo"));
    EXPECT_EQ(loaded->GetKind(), TAttributeKind::akDropDown);
    EXPECT_EQ(Lines(loaded->GetValues()), (QStringList{QStringLiteral("happy"), QStringLiteral("sad")}));

    // A clone has values of its own.
    auto clone = std::dynamic_pointer_cast<IStandardAttribute>(attribute->Clone());
    ASSERT_TRUE(clone);
    // If the clone shared the list, the original would now count three values.
    clone->GetValues()->Add(QStringLiteral("calm"));
    EXPECT_EQ(attribute->GetValues()->GetCount(), 2);
}

// The setting text decides the kind. "select:" in front gives a fixed list of the parts between
// semicolons, possibly none; exactly "check:" gives a checkbox; an empty text gives a single-line
// field; other text gives a drop-down field with its parts as options. "check:yes" is more than
// "check:", so it becomes one option, kept whole.
TEST_F(StandardAttributeTest, OlderSettingLinesBecomeAttributesOfTheirKind) {
    const struct {
        const char* Name;
        const char* Value;
        TAttributeKind Kind;
        QStringList Values;
    } cases[] = {
        {"Genre",
         "select:Pop;Rock;Jazz",
         TAttributeKind::akDropDownList,
         {QStringLiteral("Pop"), QStringLiteral("Rock"), QStringLiteral("Jazz")}},
        {"Mood", "happy;sad", TAttributeKind::akDropDown, {QStringLiteral("happy"), QStringLiteral("sad")}},
        {"Single", "only", TAttributeKind::akDropDown, {QStringLiteral("only")}},
        {"Explicit", "check:", TAttributeKind::akCheck, {}},
        {"Note", "", TAttributeKind::akSingleLine, {}},
        {"Empty", "select:", TAttributeKind::akDropDownList, {}},
        {"Checked", "check:yes", TAttributeKind::akDropDown, {QStringLiteral("check:yes")}},
    };
    for (const auto& c : cases) {
        auto attribute = TStandardAttribute::CreateFromSetting(fInstance, QString::fromLatin1(c.Name),
                                                               QString::fromLatin1(c.Value));
        EXPECT_EQ(attribute->GetName(), QString::fromLatin1(c.Name));
        EXPECT_EQ(attribute->GetKind(), c.Kind) << c.Name;
        EXPECT_EQ(Lines(attribute->GetValues()), c.Values) << c.Name;
    }
}

} // namespace
