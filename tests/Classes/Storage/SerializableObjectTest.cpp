/*
 * These tests drive TSerializableObject through small fixture classes whose persistent fields are
 * declared in a table. That one table serves XML, the storage tree, hashing, comparing, cloning,
 * assignment, access by key and change messages. An object made with CreateObject starts at the
 * defaults of the table; loading, assigning and SetField then change it. Change messages reach
 * observers through a queue, so the test that checks them has to wait for them.
 */
#include "Classes/Storage/SerializableObject.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/LocaleScope.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Storage/PersistentJSON.h"
#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

namespace {

// The prefix is not part of the saved text: fmHappy is written as "Happy".
ONDALIS_ENUM(TFixtureMood, "fm", (fmCalm, fmHappy, fmAngry), ())

class TNested : public TSerializableObject {
    ONDALIS_OBJECT(TNested, TSerializableObject, ClassIDAttribute("Nested"))
    ONDALIS_PERSISTENT_FIELDS(TNested, PersistentString(&TNested::fName, "Name"),
                              PersistentInteger(&TNested::fLevel, "Level").AsXMLAttribute())
public:
    using TSerializableObject::TSerializableObject;
    // Has to agree with DoClear, which brings back exactly the state reported as empty here. A
    // field declared to be omitted when empty, such as fOptional, is left out of the XML in that
    // state.
    bool IsEmpty() override { return fName.isEmpty() && fLevel == 0; }
    QString fName;
    qint32 fLevel = 0;

protected:
    void DoClear() override {
        fName.clear();
        fLevel = 0;
    }
};

// One field of every kind.
class TFixture : public TSerializableObject {
    // In the longer entries the key is followed by the default, the filter bits and the change
    // bits. Count has the default 3, no filter and change bit 0x4; Comment has the filter
    // 0x400000, so saving or hashing with that filter skips it.
    ONDALIS_OBJECT(TFixture, TSerializableObject, ClassIDAttribute("Fixture"),
                   PersistentXMLNodeNameAttribute("FixtureItem"))
    ONDALIS_PERSISTENT_FIELDS(
        TFixture, PersistentString(&TFixture::fTitle, "Title", "Untitled", 0, 0x1).AsXMLAttribute(),
        PersistentString(&TFixture::fComment, "Comment", "", 0x400000, 0x2),
        PersistentInteger(&TFixture::fCount, "Count", 3, 0, 0x4),
        PersistentFloat(&TFixture::fGain, "Gain", 1.0), PersistentBoolean(&TFixture::fBoolean, "Flag"),
        PersistentOnOff(&TFixture::fSwitch, "Switch", true),
        PersistentEnum(&TFixture::fMood, "Mood", "Calm", 0, 0x8),
        PersistentEnumSet(&TFixture::fCues, "Cues", "", "CueIn"),
        PersistentEnumSet(&TFixture::fTaggedCues, "TaggedCues", "Item"),
        PersistentEnumSetList(&TFixture::fCueList, "CueList", "-"),
        PersistentDateTime(&TFixture::fCreated, "Created"),
        PersistentTime(&TFixture::fStartTime, "StartTime"),
        PersistentTimeValue(&TFixture::fDuration, "Duration", 0, 0, 0x10),
        PersistentColor(&TFixture::fColor, "Color"), PersistentPassword(&TFixture::fPassword, "Password"),
        PersistentStrings(&TFixture::fLines, "Lines", "Line"),
        PersistentStringsMap(&TFixture::fMap, "Map", "Entry", "Name", "Value", true),
        PersistentSerializable(&TFixture::fNested, "Nested"),
        PersistentSerializable(&TFixture::fOptional, "Optional", 0, 0xFFFFFFFF, true))
public:
    // The lists and nested objects are created here, so each fixture has its own and the field
    // table finds an object behind every pointer. Each nested object belongs to the same instance
    // as its owner.
    explicit TFixture(const IInstanceDataPtr& iInstance)
        : TSerializableObject(iInstance), fLines(std::make_shared<TStringsAdapter>()),
          fMap(std::make_shared<TStringsAdapter>()), fNested(CreateObject<TNested>(iInstance)),
          fOptional(CreateObject<TNested>(iInstance)) {}

    QString fTitle, fComment;
    // Several of these initial values differ from the table on purpose of the checks: fCount is 0
    // here and 3 in the table, fSwitch false and true, fMood fmAngry and Calm. A new object that
    // shows the table's values must have got them from there.
    qint32 fCount = 0;
    double fGain = 0;
    bool fBoolean = false, fSwitch = false;
    TFixtureMood fMood = TFixtureMood::fmAngry;
    TCuePositionTypes fCues, fTaggedCues, fCueList;
    TDateTime fCreated = 0, fStartTime = 0;
    TTimeValue fDuration = 0;
    TColor fColor = 0;
    QString fPassword;
    IStringsPtr fLines, fMap;
    std::shared_ptr<TNested> fNested, fOptional;
};

// Inherits the fixture and adds one field; its own fields come first.
class TDerivedFixture : public TFixture {
    // No XML node name is given, so the class inherits "FixtureItem" from TFixture.
    ONDALIS_OBJECT(TDerivedFixture, TFixture, ClassIDAttribute("DerivedFixture"))
    ONDALIS_PERSISTENT_FIELDS(TDerivedFixture, PersistentString(&TDerivedFixture::fExtra, "Extra"))
public:
    using TFixture::TFixture;
    QString fExtra;
};

// Declares no table, so its fields are exactly those of TFixture.
class TNoOwnFields : public TFixture {
    ONDALIS_OBJECT(TNoOwnFields, TFixture)
public:
    using TFixture::TFixture;
};

// Uses the key "Title" a second time, which the ancestor has already taken. The class can be
// declared like this; the error comes when its field table is requested.
class TDuplicateKey : public TFixture {
    ONDALIS_OBJECT(TDuplicateKey, TFixture)
    ONDALIS_PERSISTENT_FIELDS(TDuplicateKey, PersistentString(&TDuplicateKey::fTwin, "Title"))
public:
    using TFixture::TFixture;
    QString fTwin;
};

class SerializableObjectTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees objects or observers
    // of another one's instance.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();

    // Gives the fields values that differ from their defaults, so a field lost in a round trip
    // shows up as a difference. fOptional is left empty, because its absence from the XML is
    // tested too.
    std::shared_ptr<TFixture> Filled() {
        auto f = CreateObject<TFixture>(fInstance);
        // The brackets, the ampersand and the quotes have a meaning in XML, and this field is
        // saved as an attribute, so the value only survives if all are escaped.
        f->fTitle = QStringLiteral("Song <1> & \"quotes\"");
        f->fComment = QStringLiteral("comment");
        f->fCount = -42;
        f->fGain = 0.125;
        f->fBoolean = true;
        f->fSwitch = false;
        f->fMood = TFixtureMood::fmHappy;
        f->fCues = {TCuePositionType::ptFadeIn, TCuePositionType::ptOutro};
        f->fTaggedCues = {TCuePositionType::ptCueOut};
        f->fCueList = TCuePositionTypes::All();
        f->fCreated = EncodeDateTime(QDate(2015, 7, 1), QTime(12, 30, 0));
        // This field stores a time without a date. 1899-12-30 is day 0 in the TDateTime
        // convention, so the value is just the fraction of a day and can compare equal after
        // loading.
        f->fStartTime = EncodeDateTime(QDate(1899, 12, 30), QTime(8, 15, 30));
        f->fDuration = 183.25;
        // The lowest byte holds red: 0x0080FF is written as #FF8000, with FF first, then 80, then
        // 00.
        f->fColor = 0x0080FF;
        f->fPassword = QStringLiteral("s3cret");
        f->fLines->Add(QStringLiteral("one"))->Add(QStringLiteral("two"));
        // "b" is set before "a", but the XML test expects "a" as the first entry, so the saved
        // order does not follow the order of these calls.
        f->fMap->SetValue(QStringLiteral("b"), QStringLiteral("2"));
        f->fMap->SetValue(QStringLiteral("a"), QStringLiteral("1"));
        f->fNested->fName = QStringLiteral("inner");
        f->fNested->fLevel = 7;
        return f;
    }
};

TEST_F(SerializableObjectTest, NewObjectStartsAtItsDefaultsAndSavesOnlyItsClass) {
    auto f = CreateObject<TFixture>(fInstance);
    EXPECT_EQ(f->fTitle, QStringLiteral("Untitled"));
    EXPECT_EQ(f->fCount, 3);
    EXPECT_TRUE(f->fSwitch);
    EXPECT_EQ(f->fMood, TFixtureMood::fmCalm);
    EXPECT_EQ(f->fCues, (TCuePositionTypes{TCuePositionType::ptCueIn}));
    EXPECT_EQ(f->fColor, ColorNone);
    // Fields at their default are left out, with the set as an exception: Cues is written although
    // it holds just its default CueIn. The nested object appears with nothing but its class,
    // fOptional does not appear, and the class comes last.
    EXPECT_EQ(f->Save(0)->AsJSon(false, true),
              QStringLiteral("{\"Cues\":[\"CueIn\"],\"Nested\":{\"Class\":\"Nested\"},"
                             "\"Class\":\"Fixture\"}"));
    // Only the default set members and the class are left: the nested object's element
    // would hold nothing but its class and is left out of the XML.
    EXPECT_EQ(f->GetXML(false),
              QStringLiteral("<FixtureItem Class=\"Fixture\"><Cues><CueIn/></Cues></FixtureItem>"));
}

TEST_F(SerializableObjectTest, EveryKindRoundTripsThroughXMLAndStorage) {
    auto original = Filled();
    const QString xml = original->GetXML(true);
    auto fromXML = CreateObject<TFixture>(fInstance);
    // Loading starts from the root element of the parsed document, not from the document itself.
    fromXML->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    EXPECT_TRUE(fromXML->Equals(original)) << xml.toStdString();
    // Objects that are equal must also give the same hash for the same filter.
    EXPECT_EQ(fromXML->GetHash(0), original->GetHash(0));
    EXPECT_EQ(fromXML->fNested->fLevel, 7);
    EXPECT_EQ(fromXML->fMap->GetValue(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(fromXML->fPassword, QStringLiteral("s3cret"));

    const QString json = original->Save(0)->AsJSon(true, true);
    auto fromStorage = CreateObject<TFixture>(fInstance);
    // The JSON goes through its full text form, so this covers the writer and the parser as well
    // as Save and Load.
    fromStorage->Load(ParsePersistentJSON(json));
    EXPECT_TRUE(fromStorage->Equals(original)) << json.toStdString();
    // The password is saved as Base64 behind a "base64:" prefix; loading turns it back into the
    // plain text, as the check on fPassword above shows.
    EXPECT_NE(json.indexOf(QStringLiteral("\"Password\": \"base64:czNjcmV0\"")), -1) << json.toStdString();
    EXPECT_EQ(xml.indexOf(QStringLiteral("s3cret")), -1) << "no password in clear";

    auto clone = std::dynamic_pointer_cast<TFixture>(original->Clone());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->Equals(original));
    // Equals compares contents, so these pointer checks are needed to show that changing the
    // clone's lists or nested object leaves the original alone.
    EXPECT_NE(clone->fLines, original->fLines) << "a clone has lists of its own";
    EXPECT_NE(clone->fNested, original->fNested);
}

TEST_F(SerializableObjectTest, XMLFormsOfEachKind) {
    auto f = Filled();
    const ISXMLNodePtr root = CreateXMLDocFromXML(f->GetXML(false))->GetDocumentElement();
    struct TCase {
        const char* path;
        const char* text;
    };
    // In the paths, @ selects an attribute and positions count from 1, so Lines/Line[2] is the
    // second line. The three sets show three forms: an element per member for Cues, an item with a
    // name and a value for TaggedCues, and a single text for CueList, which becomes "All" when
    // every member is in.
    const TCase cases[] = {
        {"@Title", "Song <1> & \"quotes\""},
        {"Count", "-42"},
        {"Gain", "0.125"},
        {"Flag", "true"},
        {"Switch", "off"},
        {"Mood", "Happy"},
        {"CueList", "All"},
        {"Created", "2015-07-01T12:30:00"},
        {"Duration", "183.250"},
        {"Color", "#FF8000"},
        {"Password", "base64:czNjcmV0"},
        {"Lines/Line[2]", "two"},
        {"Map/Entry[1]/@Name", "a"},
        {"Cues/FadeIn", ""},
        {"TaggedCues/Item/@Name", "CueOut"},
        {"TaggedCues/Item/@Value", "on"},
        {"Nested/Name", "inner"},
        {"Nested/@Level", "7"},
        {"Nested/@Class", "Nested"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path);
        const ISXMLNodePtr node = root->SelectNode(QString::fromUtf8(c.path));
        // Ends the test at a path that finds nothing, because the next line uses the node; the
        // trace names the path.
        ASSERT_TRUE(node);
        EXPECT_EQ(node->GetNodeText(), QString::fromUtf8(c.text));
    }
    EXPECT_FALSE(root->SelectNode(QStringLiteral("Optional"))) << "empty and omitted when empty";
}

TEST_F(SerializableObjectTest, FiltersLeaveFieldsOutOfSavesAndHashes) {
    auto f = Filled();
    // The filter names what to leave out: a field is skipped if its filter bit is set in the
    // argument, so 0 keeps them all.
    EXPECT_FALSE(f->Save(0x400000)->AsObject()->FindValue(QStringLiteral("Comment")));
    EXPECT_TRUE(f->Save(0)->AsObject()->FindValue(QStringLiteral("Comment")));
    const QString hash = f->GetHash(0x400000);
    EXPECT_EQ(hash.size(), 32);
    EXPECT_EQ(hash, hash.toUpper());
    // Comment carries the filter bit, so changing it must not affect the filtered hash, while the
    // hash without a filter includes it.
    f->fComment = QStringLiteral("another");
    EXPECT_EQ(f->GetHash(0x400000), hash);
    EXPECT_NE(f->GetHash(0), hash);
    EXPECT_THROW(f->GetHash(-1), ERangeError);
}

TEST_F(SerializableObjectTest, UnreadableTextsFallBackToDefaultsWithoutRaising) {
    // Starting from filled fields shows that loading really resets them; a field that was merely
    // skipped would keep its old value.
    auto f = Filled();
    TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    f->LoadFromXML(
        CreateXMLDocFromXML(
            QStringLiteral("<FixtureItem><Count>many</Count><Gain>1,5</Gain><Flag/><Switch>0</Switch>"
                           "<Mood>Furious</Mood><Created>2015-07-01 12:30</Created>"
                           "<Duration>soon</Duration><Color></Color><Password>plain</Password>"
                           "<CueList>Bogus, Outro</CueList><Comment>a<b/>c</Comment></FixtureItem>"))
            ->GetDocumentElement());
    // The default "Untitled" does not apply here, unlike the default 3 for the unreadable count
    // below.
    EXPECT_EQ(f->fTitle, QString()) << "an absent attribute reads as an empty text";
    EXPECT_EQ(f->fCount, 3);
    EXPECT_DOUBLE_EQ(f->fGain, 1.5);
    EXPECT_TRUE(f->fBoolean) << "an empty boolean element reads as true";
    EXPECT_TRUE(f->fSwitch) << "0 is not a switch text: the default";
    EXPECT_EQ(f->fMood, TFixtureMood::fmCalm);
    // The text has a blank where the date form has a T, so it is unreadable and gives 0.
    EXPECT_EQ(f->fCreated, 0);
    EXPECT_EQ(f->fDuration, 0);
    EXPECT_EQ(f->fColor, ColorNone);
    // A password without the "base64:" prefix is taken as it stands.
    EXPECT_EQ(f->fPassword, QStringLiteral("plain"));
    // Unknown names in a list are dropped one by one, and the known ones are kept.
    EXPECT_EQ(f->fCueList, (TCuePositionTypes{TCuePositionType::ptOutro}));
    EXPECT_EQ(f->fComment, QString()) << "mixed content is unreadable";
    EXPECT_EQ(f->fLines->GetCount(), 0) << "absent lists are cleared";
    EXPECT_EQ(f->fNested->fName, QString()) << "absent nested objects are cleared";

    // "1,5" reads as 1.5 where the separator is ".", "1.5" where it is ","; floats are
    // written with ".".
    {
        TLocaleScope c(QLocale::c());
        // The root is called X here and still loads, so the name of the element is not checked.
        f->LoadFromXML(CreateXMLDocFromXML(QStringLiteral("<X><Gain>1,5</Gain></X>"))->GetDocumentElement());
        EXPECT_DOUBLE_EQ(f->fGain, 1.5);
    }
    f->LoadFromXML(CreateXMLDocFromXML(QStringLiteral("<X><Gain>1.5</Gain></X>"))->GetDocumentElement());
    EXPECT_DOUBLE_EQ(f->fGain, 1.5);
    f->fGain = 2.75;
    // The German locale is in force again after the inner block, and still the point is written.
    EXPECT_NE(f->GetXML(false).indexOf(QStringLiteral("<Gain>2.75</Gain>")), -1);

    // The storage form: an integer that does not fit 32 bits is a range error.
    EXPECT_THROW(f->Load(ParsePersistentJSON(QStringLiteral("{\"Count\": 5000000000}"))), ERangeError);
    // "x" is no integer, so the count falls back to 3 without an error. "0:05.250" is minutes and
    // seconds and gives 5.25. The number 1 is not accepted as a boolean, so the flag takes its
    // default, false.
    f->Load(
        ParsePersistentJSON(QStringLiteral("{\"Count\": \"x\", \"Duration\": \"0:05.250\", \"Flag\": 1}")));
    EXPECT_EQ(f->fCount, 3);
    EXPECT_DOUBLE_EQ(f->fDuration, 5.25);
    EXPECT_FALSE(f->fBoolean);
}

TEST_F(SerializableObjectTest, FieldAccessByKeyAndChangeBits) {
    auto f = CreateObject<TFixture>(fInstance);
    // The recorder is declared before the observer, whose handler refers to it, so it is destroyed
    // after the observer.
    TMessageRecorder received;
    TDefaultMessageQueue observer(fInstance, QStringLiteral("TObserver"));
    observer.SetOnMessage([&](const IBaseMessagePtr& m) { received.Record(m); });
    f->AddObserver(observer.GetHandle());

    // An enum field is passed as its ordinal in a 64-bit integer: 0 is fmCalm, and 2 below is
    // fmAngry.
    EXPECT_EQ(f->GetField(QStringLiteral("Mood")), QVariant::fromValue<qint64>(0));
    f->SetField(QStringLiteral("Mood"), 2);
    EXPECT_EQ(f->fMood, TFixtureMood::fmAngry);
    f->SetField(QStringLiteral("Count"), QStringLiteral("17"));
    EXPECT_EQ(f->fCount, 17);
    f->SetField(QStringLiteral("Count"), 17); // unchanged: no bits
    // Unlike loading, SetField raises when a text cannot be converted, and the old value stays.
    EXPECT_THROW(f->SetField(QStringLiteral("Count"), QStringLiteral("seventeen")), EConvertError);
    EXPECT_EQ(f->fCount, 17);
    EXPECT_THROW(f->GetField(QStringLiteral("Nope")), EPersistentError);
    try {
        f->SetField(QStringLiteral("Nope"), 1);
    } catch (const EPersistentError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown field: Nope"));
    }
    // Only the changes of Mood and Count send messages. One sent by mistake for the unchanged or
    // the failed assignment would push the message of the load away from index 2 below.
    ASSERT_TRUE(received.WaitFor(2));
    auto messages = received.Messages();
    // These are the change bits from the field table, 0x8 for Mood and 0x4 for Count, in the order
    // of the calls.
    EXPECT_EQ(messages[0]->GetData(0).toUInt(), 0x8u);
    EXPECT_EQ(messages[1]->GetData(0).toUInt(), 0x4u);

    // Loading sends one message with every bit.
    f->LoadFromXML(CreateXMLDocFromXML(QStringLiteral("<X/>"))->GetDocumentElement());
    ASSERT_TRUE(received.WaitFor(3));
    EXPECT_EQ(received.Messages()[2]->GetData(0).toUInt(), 0xFFFFFFFFu);
}

TEST_F(SerializableObjectTest, FieldTablesListOwnFieldsFirstAndRejectDuplicates) {
    const auto& derived = TSerializableObject::GetPersistentFields(TDerivedFixture::ClassType());
    // Two fields must exist before the lines below index them, so the test stops here if there are
    // fewer.
    ASSERT_GE(derived.Fields.size(), 2u);
    EXPECT_EQ(derived.Fields[0]->Key, QStringLiteral("Extra"));
    EXPECT_EQ(derived.Fields[1]->Key, QStringLiteral("Title"));
    EXPECT_EQ(TSerializableObject::GetPersistentFields(TNoOwnFields::ClassType()).Fields.size(),
              TSerializableObject::GetPersistentFields(TFixture::ClassType()).Fields.size());
    EXPECT_THROW(TSerializableObject::GetPersistentFields(TDuplicateKey::ClassType()), EPersistentError);
    // The derived class takes the node name of its ancestor; TNested has none to inherit and uses
    // its class name.
    EXPECT_EQ(TDerivedFixture::ClassType().GetXMLNodeName(), QStringLiteral("FixtureItem"));
    EXPECT_EQ(TNested::ClassType().GetXMLNodeName(), QStringLiteral("TNested"));
}

TEST_F(SerializableObjectTest, AssignFromAnAncestorCopiesOnlyItsFields) {
    auto source = Filled();
    auto target = CreateObject<TDerivedFixture>(fInstance);
    target->fExtra = QStringLiteral("kept");
    // The source is a TFixture and knows nothing of fExtra, so that field keeps its value while
    // all the shared ones are copied.
    target->Assign(source);
    EXPECT_EQ(target->fExtra, QStringLiteral("kept"));
    EXPECT_EQ(target->fTitle, source->fTitle);
    // The contents of nested objects and lists are copied along with the plain fields.
    EXPECT_EQ(target->fNested->fName, QStringLiteral("inner"));
    EXPECT_EQ(target->fLines->GetCount(), 2);

    auto back = CreateObject<TFixture>(fInstance);
    target->fTitle = QStringLiteral("from derived");
    // The other direction works too: a derived source fills the fields that the target has.
    back->AssignCopy(target);
    EXPECT_EQ(back->fTitle, QStringLiteral("from derived"));
}

} // namespace
