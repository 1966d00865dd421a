/*
 * Checks single attributes and lists of them against exact XML strings, older setting lines and a
 * configuration folder. The single-attribute tests need no more than a test instance. The list
 * tests also register a class with the factory and share one test configuration, which supplies
 * both the older settings and the folder that lists load from and save to. XML is compared as
 * whole strings, so a different attribute order, or a default that starts being written out, fails
 * a test.
 */
#include "Classes/Instance/StandardAttribute.h"

#include "Classes/Object/Factory.h"
#include "Classes/Storage/XMLDocument.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "StandardAttributeFixtures.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// gtest builds a new fixture object for each test, so no test sees an instance that another one
// has changed.
class StandardAttributeTest : public testing::Test {
protected:
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

// The expected key is the enumerator's name less its "ak", so akDropDown gives "DropDown". The
// same word stands in the Kind attribute of the XML further down, so changing a key also affects
// files already saved.
TEST_F(StandardAttributeTest, KindsAreStoredWithoutPrefixAndCarryTheirCaptions) {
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

// Covers the defaults of a new attribute, the round trip through XML and the independence of a
// clone, in that order, because the later steps build on the values set here.
TEST_F(StandardAttributeTest, SavesItsElementWithoutAClassAndLoadsItBack) {
    auto attribute = CreateObject<TStandardAttribute>(fInstance);
    // QString treats a null and an empty string as equal, so either would pass here.
    EXPECT_EQ(attribute->GetName(), QString());
    EXPECT_EQ(attribute->GetKind(), TAttributeKind::akSingleLine);
    EXPECT_EQ(attribute->GetValues()->GetCount(), 0);

    attribute->SetName(QStringLiteral("Mood & Tempo"));
    // Moves the kind away from its default so that it has to appear in the XML; a single-line
    // attribute is written without Kind, as the list test below shows.
    attribute->SetKind(TAttributeKind::akDropDown);
    attribute->GetValues()->Add(QStringLiteral("happy"))->Add(QStringLiteral("sad"));
    const QString xml = attribute->GetXML(false);
    EXPECT_EQ(xml, QStringLiteral("<StandardAttribute Name=\"Mood &amp; Tempo\" Kind=\"DropDown\"><Values>"
                                  "<Value>happy</Value><Value>sad</Value></Values></StandardAttribute>"));

    // Loading goes into a fresh attribute that starts without a name, single-line and without
    // values, so whatever is found afterwards must have come from the XML.
    auto loaded = CreateObject<TStandardAttribute>(fInstance);
    loaded->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    EXPECT_EQ(loaded->GetName(), QStringLiteral("Mood & Tempo"));
    EXPECT_EQ(loaded->GetKind(), TAttributeKind::akDropDown);
    EXPECT_EQ(Lines(loaded->GetValues()), (QStringList{QStringLiteral("happy"), QStringLiteral("sad")}));

    // A clone has values of its own.
    auto clone = std::dynamic_pointer_cast<IStandardAttribute>(attribute->Clone());
    // Ends the test here if the clone is not an attribute, since the next line dereferences it.
    ASSERT_TRUE(clone);
    clone->GetValues()->Add(QStringLiteral("calm"));
    // With a shared list the count would now be 3: happy, sad and calm.
    EXPECT_EQ(attribute->GetValues()->GetCount(), 2);
}

// A "select:" prefix gives a drop-down list of the parts between semicolons, and with nothing
// after it the list is empty rather than holding one empty string. "check:" has to be the entire
// value: "check:yes" falls through to the plain case and becomes a drop-down whose one value is
// that text. An empty value means a single-line field.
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
        // The name is streamed into the failure message because the loop would otherwise not tell
        // which row failed.
        EXPECT_EQ(attribute->GetKind(), c.Kind) << c.Name;
        EXPECT_EQ(Lines(attribute->GetValues()), c.Values) << c.Name;
    }
}

} // namespace

namespace {

// Adds a configuration and a registered attribute class to what a single attribute needs, so that
// lists can be filled from files and settings.
class StandardAttributeListTest : public testing::Test {
protected:
    void SetUp() override {
        // Registers the concrete class under the interface before the test body runs. The stored
        // elements name no class of their own.
        fInstance->GetFactory().RegisterClass<IStandardAttribute>(
            TStandardAttribute::ClassType().CreateAdapter(), 0);
    }
    std::shared_ptr<TStandardAttributeList> NewList(const QStringList& iNames = {}) {
        return MakeStandardAttributeList(fInstance, iNames);
    }
    // The path at which the tests expect the saved list, and where one of them plants a damaged
    // file.
    QString File() const { return fConfig->ConfigFolder() + u'/' + TStandardAttributeList::FileName(); }

    // Has to stay declared before fInstance: members are initialised in declaration order, and the
    // instance is built from this configuration.
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
};

// Follows one migration through: settings are read while there is no file, saving writes the file
// and drops the settings, and the next load uses the file.
TEST_F(StandardAttributeListTest, OlderSettingsAreTakenOverOnceAndThenTheFileIsRead) {
    const QString gui = QStringLiteral("gui");
    const QString section = QStringLiteral("Attributes");
    fConfig->WriteString(gui, section, QStringLiteral("Genre"), QStringLiteral("select:Pop;Rock;Jazz"));
    fConfig->WriteString(gui, section, QStringLiteral("Mood"), QStringLiteral("happy;sad"));
    fConfig->WriteString(gui, section, QStringLiteral("Explicit"), QStringLiteral("check:"));
    fConfig->WriteString(gui, section, QStringLiteral("Note"), QString());

    auto list = NewList();
    list->LoadFromConfigFolder(fConfig->ConfigFolder());
    // The names come back in the order in which the settings were written, not sorted.
    EXPECT_EQ(Lines(list->GetNames()), (QStringList{QStringLiteral("Genre"), QStringLiteral("Mood"),
                                                    QStringLiteral("Explicit"), QStringLiteral("Note")}));
    EXPECT_EQ(list->GetItem(0)->GetKind(), TAttributeKind::akDropDownList);
    EXPECT_EQ(list->GetItem(0)->GetValues()->GetCount(), 3);
    EXPECT_EQ(list->GetItem(3)->GetKind(), TAttributeKind::akSingleLine);

    list->SaveToConfigFolder(fConfig->ConfigFolder());
    // Saving removes the section that was taken over, so the old lines are not left beside the new
    // file.
    EXPECT_FALSE(fConfig->SectionExists(gui, section));
    const ISXMLDocumentPtr saved = CreateXMLDocFromFile(File());
    // Defaults and empty parts are left out: "Explicit" has no Values element, and "Note" lacks
    // Kind as well because it is single-line.
    EXPECT_EQ(
        saved->GetXML(false),
        QStringLiteral("<StandardAttributes><StandardAttribute Name=\"Genre\" Kind=\"DropDownList\"><Values>"
                       "<Value>Pop</Value><Value>Rock</Value><Value>Jazz</Value></Values></StandardAttribute>"
                       "<StandardAttribute Name=\"Mood\" Kind=\"DropDown\"><Values><Value>happy</Value>"
                       "<Value>sad</Value></Values></StandardAttribute><StandardAttribute Name=\"Explicit\" "
                       "Kind=\"Check\"/><StandardAttribute Name=\"Note\"/>"
                       "</StandardAttributes>"));

    // The file wins over older settings from now on.
    fConfig->WriteString(gui, section, QStringLiteral("Other"), QString());
    auto reloaded = NewList();
    reloaded->LoadFromConfigFolder(fConfig->ConfigFolder());
    // Still the four saved names; "Other", written to the settings after the save, must not turn
    // up.
    EXPECT_EQ(Lines(reloaded->GetNames()), Lines(list->GetNames()));
    EXPECT_EQ(Lines(reloaded->GetItem(0)->GetValues()),
              (QStringList{QStringLiteral("Pop"), QStringLiteral("Rock"), QStringLiteral("Jazz")}));
    EXPECT_EQ(reloaded->GetItem(2)->GetKind(), TAttributeKind::akCheck);
}

// The element name is not checked: "Whatever" loads as an attribute with its name and kind like
// its neighbour.
TEST_F(StandardAttributeListTest, EveryElementLoadsAsAnAttributeAndADamagedFileStopsNothing) {
    auto list = NewList();
    list->LoadFromXML(
        CreateXMLDocFromXML(QStringLiteral("<StandardAttributes><StandardAttribute Name=\"A\"/>"
                                           "<Whatever Name=\"B\" Kind=\"Date\"/></StandardAttributes>"))
            ->GetDocumentElement());
    EXPECT_EQ(Lines(list->GetNames()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(list->GetItem(1)->GetKind(), TAttributeKind::akDate);

    // The storage form, without classes, loads back too.
    auto fromStorage = NewList();
    fromStorage->Load(list->Save(0));
    EXPECT_EQ(Lines(fromStorage->GetNames()), Lines(list->GetNames()));

    QFile file(File());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Breaks off inside a tag, so the text is not well-formed XML.
    file.write("<StandardAttributes><StandardAttribute Name=\"A\"");
    file.close();
    auto damaged = NewList();
    // Checks just that no exception escapes; what the list holds afterwards is left open.
    EXPECT_NO_THROW(damaged->LoadFromConfigFolder(fConfig->ConfigFolder()));
}

// Names are compared without regard to case, also against those added during the same merge.
// "Genre" meets the existing "genre" and is skipped, the first "Tempo" is added, and "TEMPO" and
// the second "Tempo" then meet that one.
TEST_F(StandardAttributeListTest, MergeAddsClonesOfNewNamesOnly) {
    auto own = NewList({QStringLiteral("genre"), QStringLiteral("Mood")});
    auto other = NewList(
        {QStringLiteral("Genre"), QStringLiteral("Tempo"), QStringLiteral("TEMPO"), QStringLiteral("Tempo")});
    other->GetItem(1)->GetValues()->Add(QStringLiteral("fast"));
    own->Merge(other);

    EXPECT_EQ(Lines(own->GetNames()),
              (QStringList{QStringLiteral("genre"), QStringLiteral("Mood"), QStringLiteral("Tempo")}));
    // Unlike the merge, the lookup by name is case-sensitive.
    EXPECT_EQ(own->FindByName(QStringLiteral("Genre")), nullptr);
    ASSERT_NE(own->FindByName(QStringLiteral("genre")), nullptr);
    const IStandardAttributePtr tempo = own->FindByName(QStringLiteral("Tempo"));
    ASSERT_NE(tempo, nullptr);
    // A different object than the source's, so the merge added a clone; the value added to the
    // source next must not show up in it.
    EXPECT_NE(tempo, other->GetItem(1));
    other->GetItem(1)->GetValues()->Add(QStringLiteral("slow"));
    EXPECT_EQ(Lines(tempo->GetValues()), QStringList{QStringLiteral("fast")});
}

} // namespace
