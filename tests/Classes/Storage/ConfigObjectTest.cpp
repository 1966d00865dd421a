/*
 * Drives a configured object with typed fields and an inner object through switching,
 * configuration values, XML, storage and updates. The fixture object logs each start and stop, and
 * the tests compare that log with the calls a change should cause. Enabled and Active together
 * decide whether the object works, and a changed field restarts it only while it works. The values
 * of the inner object appear among the outer one's under the prefix "Inner".
 */
#include "Classes/Storage/ConfigObject.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Storage/PersistentJSON.h"
#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

namespace {

// The prefix "fp" is not part of a key: fpUDP is written and read as "UDP".
ONDALIS_ENUM(TFixtureProtocol, "fp", (fpTCP, fpUDP, fpSerial), ())

class TInnerConfig : public TConfigObject {
    // Used as a part of the fixture below, where its fields show up as InnerHost and InnerPort.
    ONDALIS_OBJECT(TInnerConfig, TConfigObject, ClassIDAttribute("Inner"))
    ONDALIS_PERSISTENT_FIELDS(TInnerConfig, PersistentString(&TInnerConfig::fHost, "Host", "localhost"),
                              PersistentInteger(&TInnerConfig::fPort, "Port", 80))
public:
    using TConfigObject::TConfigObject;
    QString fHost;
    qint32 fPort = 0;
};

// A configured object that records when it is switched and can be told to fail.
class TRemoteFixture : public TConfigObject {
    ONDALIS_OBJECT(TRemoteFixture, TConfigObject, ClassIDAttribute("RemoteFixture"),
                   ClassDescriptionAttribute("Fixture remote"))
    ONDALIS_PERSISTENT_FIELDS(TRemoteFixture, PersistentString(&TRemoteFixture::fName, "Name", "Studio"),
                              PersistentInteger(&TRemoteFixture::fCount, "Count", 3),
                              PersistentFloat(&TRemoteFixture::fGain, "Gain", 0.5),
                              PersistentEnum(&TRemoteFixture::fProtocol, "Protocol", "UDP"),
                              PersistentEnumSet(&TRemoteFixture::fCues, "Cues", "", "CueIn"),
                              PersistentTimeValue(&TRemoteFixture::fDelay, "Delay", 1.5),
                              PersistentPassword(&TRemoteFixture::fPassword, "Password"),
                              PersistentColor(&TRemoteFixture::fColor, "Color"),
                              PersistentConfigObject(&TRemoteFixture::fInner, "Inner"))
public:
    // The inner object is created along with the outer one, because its fields are read and
    // written as part of the outer object's configuration.
    explicit TRemoteFixture(const IInstanceDataPtr& iInstance)
        : TConfigObject(iInstance), fInner(CreateObject<TInnerConfig>(iInstance)) {}

    QString fName;
    // The zero does not last: by the time CreateObject returns, the field holds its declared
    // default, 3.
    qint32 fCount = 0;
    double fGain = 0;
    TFixtureProtocol fProtocol = TFixtureProtocol::fpTCP;
    TCuePositionTypes fCues;
    TTimeValue fDelay = 0;
    QString fPassword;
    TColor fColor = 0;
    std::shared_ptr<TInnerConfig> fInner;

    // Shared, so that a test can read it after the object is gone.
    std::shared_ptr<std::vector<QString>> fLog = std::make_shared<std::vector<QString>>();
    // A reference into fLog, so both names mean the same vector. It must stay declared after fLog,
    // because members are initialized in the order of their declaration.
    std::vector<QString>& fCalls = *fLog;
    bool fFailActivate = false;
    bool fFailDeactivate = false;

protected:
    void DoActivate() override {
        // Logged before the possible exception, so an attempt that fails is in the log too;
        // DoDeactivate does the same.
        fCalls.push_back("activate");
        if (fFailActivate)
            throw EMessage("port busy");
    }
    void DoDeactivate() override {
        fCalls.push_back("deactivate");
        if (fFailDeactivate)
            throw EMessage("cannot close");
    }
};

class ConfigObjectTest : public ::testing::Test {
protected:
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<TRemoteFixture> fObject = CreateObject<TRemoteFixture>(fInstance);

    // Returns the calls made since the last time and leaves the log empty, so each check sees only
    // the calls of its own step.
    std::vector<QString> TakeCalls() { return std::exchange(fObject->fCalls, {}); }
};

using TCalls = std::vector<QString>;

// The object starts enabled but not active, hence idle. A call is caused only when "both on"
// becomes true or stops being true.
TEST_F(ConfigObjectTest, WorksExactlyWhileEnabledAndActive) {
    EXPECT_TRUE(fObject->GetEnabled());
    EXPECT_FALSE(fObject->GetActive());

    // Each step: which switch, its new value, the calls it causes.
    struct TStep {
        bool Enabled;
        bool Value;
        TCalls Calls;
    };
    // The steps build on each other and cannot be reordered. The remarks give Enabled/Active after
    // the step: the fifth turns Enabled on while Active is off, which starts nothing, and the
    // sixth then starts the object.
    const std::vector<TStep> steps = {
        {false, true, {"activate"}},    // on/on: works
        {false, true, {}},              // the same value again does nothing
        {true, false, {"deactivate"}},  // off/on: stops
        {false, false, {}},             // off/off
        {true, true, {}},               // on/off: still idle
        {false, true, {"activate"}},    // on/on
        {false, false, {"deactivate"}}, // on/off
    };
    for (const TStep& step : steps) {
        if (step.Enabled)
            fObject->SetEnabled(step.Value);
        else
            fObject->SetActive(step.Value);
        EXPECT_EQ(TakeCalls(), step.Calls) << (step.Enabled ? "Enabled := " : "Active := ") << step.Value;
    }
}

TEST_F(ConfigObjectTest, FailingSwitchIsLoggedAndReverted) {
    // The watcher is set up before the first failure so that it receives both lines.
    TLogWatcher log(fInstance);
    fObject->fFailActivate = true;
    EXPECT_NO_THROW(fObject->SetActive(true));
    EXPECT_FALSE(fObject->GetActive());
    EXPECT_EQ(TakeCalls(), TCalls{"activate"});

    fObject->fFailActivate = false;
    fObject->SetActive(true);
    fObject->fFailDeactivate = true;
    // Disabling has to stop the working object. As the stop fails, Enabled goes back to true and
    // Active is not touched, so the switches still say what the object does.
    EXPECT_NO_THROW(fObject->SetEnabled(false));
    EXPECT_TRUE(fObject->GetEnabled()) << "the switch being changed keeps its value";
    EXPECT_TRUE(fObject->GetActive());

    // Waits until both lines have arrived, and leaves the test if they do not, since the code
    // below indexes them directly.
    ASSERT_TRUE(log.fLines.WaitFor(2));
    const auto lines = log.fLines.Messages();
    EXPECT_EQ(lines[0]->GetData(0).toInt(), int(TLogCategory::lcError));
    EXPECT_EQ(lines[0]->GetData(1).toString(), "Error (de-)activating object \"Fixture remote\": port busy");
    EXPECT_FALSE(lines[0]->GetData(2).toBool());
    EXPECT_EQ(lines[1]->GetData(1).toString(),
              "Error (de-)activating object \"Fixture remote\": cannot close");
    // The object is still working and is stopped again when the fixture frees it; that stop has to
    // succeed.
    fObject->fFailDeactivate = false;
}

// The values come in the order in which the fields are declared, with the object's own Enabled at
// the end. Active and the colour do not appear.
TEST_F(ConfigObjectTest, ConfigValuesListEveryFieldInOrder) {
    fObject->fCues.Include(TCuePositionType::ptFadeOut);
    fObject->fPassword = "secret";
    const IConfigValuesPtr config = fObject->GetConfig();
    QStringList lines;
    for (int i = 0; i < config->GetCount(); ++i)
        lines << config->GetItem(i);
    QStringList expected = {"Name=Studio", "Count=3", "Gain=0.5", "Protocol=UDP"};
    // One switch per member of the set's element type.
    const TEnumInfo* cues = EnumType<TCuePositionType>();
    for (int i = 0; i < cues->Count() && i < cMaxSetMembers; ++i) {
        // CueIn is in the set by the field's default and FadeOut was included above; the other
        // members are listed as off.
        const bool member = cues->Keys[i] == "CueIn" || cues->Keys[i] == "FadeOut";
        expected << cues->Keys[i] + (member ? "=on" : "=off");
    }
    // The time is written in seconds with three decimals, and the password as the base64 form of
    // "secret". The inner object adds its own Enabled next to its two fields.
    expected << "Delay=1.500"
             << "Password=base64:c2VjcmV0"
             << "InnerHost=localhost"
             << "InnerPort=80"
             << "InnerEnabled=on"
             << "Enabled=on";
    EXPECT_EQ(lines, expected);
}

// An empty configuration leaves text and number fields alone, in the inner object too, but puts an
// enumeration back to its default.
TEST_F(ConfigObjectTest, SetConfigKeepsAbsentFieldsButResetsEnumerations) {
    fObject->fName = "Changed";
    fObject->fProtocol = TFixtureProtocol::fpSerial;
    fObject->fInner->fPort = 8080;
    fObject->SetConfig(std::make_shared<TConfigStringList>());
    EXPECT_EQ(fObject->fName, "Changed");
    EXPECT_EQ(fObject->fInner->fPort, 8080);
    EXPECT_EQ(fObject->fProtocol, TFixtureProtocol::fpUDP) << "an absent enumeration takes its default";

    auto values = std::make_shared<TConfigStringList>();
    values->AddValue("Protocol", "Carrier pigeon"); // names no value: unchanged
    values->AddValue("Count", "many");              // unreadable: unchanged
    // A decimal comma is read like a point, so this is 0.25.
    values->AddValue("Gain", "0,25");
    // The prefix leads to the inner object, whose own field is called "Port".
    values->AddValue("InnerPort", "9000");
    values->AddValue("FadeOut", "on");
    // Minutes and seconds: 0 * 60 + 2.25 = 2.25.
    values->AddValue("Delay", "0:02.250");
    values->AddValue("Password", "base64:c2VjcmV0");
    // Set to a value other than the default, so that an unreadable name that changes nothing can
    // be told from a reset to UDP.
    fObject->fProtocol = TFixtureProtocol::fpSerial;
    fObject->SetConfig(values);
    EXPECT_EQ(fObject->fProtocol, TFixtureProtocol::fpSerial);
    EXPECT_EQ(fObject->fCount, 3);
    EXPECT_DOUBLE_EQ(fObject->fGain, 0.25);
    EXPECT_EQ(fObject->fInner->fPort, 9000);
    EXPECT_TRUE(fObject->fCues.Contains(TCuePositionType::ptFadeOut));
    EXPECT_TRUE(fObject->fCues.Contains(TCuePositionType::ptCueIn)) << "absent members keep their membership";
    EXPECT_DOUBLE_EQ(fObject->fDelay, 2.25);
    EXPECT_EQ(fObject->fPassword, "secret");
}

// The same object goes through XML, storage and Assign, and each copy is compared with it by
// configuration text or single fields.
TEST_F(ConfigObjectTest, XMLAndStorageFormsRoundTripAndRestartAWorkingObjectOnce) {
    fObject->fName = "Main";
    fObject->fInner->fHost = "example.org";
    fObject->fProtocol = TFixtureProtocol::fpSerial;
    fObject->fColor = 0x123456;
    const QString xml = fObject->GetXML(false);
    EXPECT_TRUE(xml.contains("Class=\"RemoteFixture\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Name>Main</Name>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<InnerHost>example.org</InnerHost>")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("Color")) << "colours are not configuration values";

    auto copy = CreateObject<TRemoteFixture>(fInstance);
    copy->SetActive(true);
    // Drops the "activate" from switching the copy on, so that the log shows only what loading
    // causes.
    copy->fCalls.clear();
    copy->LoadFromXML(fObject->GetXMLDoc()->GetDocumentElement());
    // Many fields change in one load, but the working copy stops once before and starts once after
    // it.
    EXPECT_EQ(copy->fCalls, (TCalls{"deactivate", "activate"}));
    EXPECT_EQ(copy->GetConfig()->GetText(), fObject->GetConfig()->GetText());

    const IPersistentStoragePtr stored = fObject->Save(0);
    const IPersistentObjectPtr members = stored->AsObject();
    // "Type" comes first among the stored names and carries the same class ID as "Class". Numbers
    // are stored as text, so Count is the string "3".
    EXPECT_EQ(members->GetNames()->GetItem(0), "Type");
    EXPECT_EQ(members->GetValue("Type")->AsString()->GetValue(), "RemoteFixture");
    EXPECT_EQ(members->GetValue("Class")->AsString()->GetValue(), "RemoteFixture");
    EXPECT_EQ(members->GetValue("Count")->AsString()->GetValue(), "3");
    auto fromStorage = CreateObject<TRemoteFixture>(fInstance);
    fromStorage->Load(stored);
    EXPECT_EQ(fromStorage->GetConfig()->GetText(), fObject->GetConfig()->GetText());

    auto assigned = CreateObject<TRemoteFixture>(fInstance);
    assigned->Assign(fObject);
    EXPECT_EQ(assigned->fName, "Main");
    EXPECT_EQ(assigned->fInner->fHost, "example.org");
}

TEST_F(ConfigObjectTest, ChangedFieldRestartsAfterTheWholeUpdateAndDestructionStops) {
    fObject->SetActive(true);
    TakeCalls();
    // Without this bracket each SetField would be an update of its own; within it, the restart
    // waits for EndUpdate and happens once for both changes.
    fObject->BeginUpdate();
    fObject->SetField("Name", "One");
    fObject->SetField("Count", 7);
    fObject->EndUpdate();
    EXPECT_EQ(TakeCalls(), (TCalls{"deactivate", "activate"}));

    fObject->SetEnabled(false);
    fObject->SetField("Name", "Two");
    // The single call comes from SetEnabled(false). The new name is set on an object that is
    // already idle and adds nothing.
    EXPECT_EQ(TakeCalls(), TCalls{"deactivate"}) << "an idle object does not restart";

    auto object = CreateObject<TRemoteFixture>(fInstance);
    object->SetActive(true);
    // Copies the shared pointer, not the vector, so the log stays readable after the object is
    // gone and includes what freeing adds.
    const auto log = object->fLog;
    // The stop has to run while the object is still a whole TRemoteFixture: in a base class
    // destructor the call would no longer reach its DoDeactivate, and the log would end with
    // "activate".
    object.reset();
    EXPECT_EQ(*log, (TCalls{"activate", "deactivate"})) << "a working object stops when it is freed";
}

} // namespace
