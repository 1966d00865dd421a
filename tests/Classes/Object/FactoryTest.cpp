/*
 * Registers small widget classes with the factory of a test instance and checks what comes back:
 * the list order, the created objects, and the errors for bad requests. Classes are filed under an
 * interface, so the same class can be listed under IWidget and IGadget independently. A request
 * goes from the interface and an index or class ID to a registered adapter, which builds the
 * object for the factory's instance. The remaining tests read import settings from a
 * configuration, match audio file names and make the standard value objects. The settings must be
 * in the configuration before the instance is made.
 */
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class IWidget : public virtual IInterface {
public:
    // Returns the class ID of the object's real class, so a test can tell through the interface
    // which registered class was built.
    virtual QString Kind() const = 0;
};
class IGadget : public virtual IInterface {};

class TWidget : public TInstanceObject, public IWidget {
    // The declared ID differs from the class name, which shows that lookup goes by "File" and not
    // by "TWidget".
    ONDALIS_OBJECT(TWidget, TInstanceObject, ClassIDAttribute("File"))
public:
    using TInstanceObject::TInstanceObject;
    QString Kind() const override { return GetObjectClassID(); }
    // One counter serves TWidget and the classes derived from it, since they inherit
    // ClassInitialize. It keeps growing across tests in the same process, so a test must compare
    // against a value read beforehand.
    static inline int sInitialized = 0;
    static void ClassInitialize(const TInstanceObjectClass&, const IInstanceDataPtr&) { ++sInitialized; }
};

// Makes a class T<Name> whose class ID is the bare letter: FIXTURE_WIDGET(A) gives TA with the ID
// "A". The order strings in the tests are built from these IDs.
#define FIXTURE_WIDGET(Name)                                                                                 \
    class T##Name : public TWidget {                                                                         \
        ONDALIS_OBJECT(T##Name, TWidget, ClassIDAttribute(#Name))                                            \
    public:                                                                                                  \
        using TWidget::TWidget;                                                                              \
    };
FIXTURE_WIDGET(A)
FIXTURE_WIDGET(B)
FIXTURE_WIDGET(C)
FIXTURE_WIDGET(D)
FIXTURE_WIDGET(E)
FIXTURE_WIDGET(F)
FIXTURE_WIDGET(G)
FIXTURE_WIDGET(H)
FIXTURE_WIDGET(I)

// Its constructor asks the factory for another object, while the factory is creating it.
class TComposite : public TWidget {
    ONDALIS_OBJECT(TComposite, TWidget, ClassIDAttribute("Composite"))
public:
    // Creation fails unless a class with the ID "A" is registered under IWidget first. The nested
    // call runs on the same thread inside the outer creation, so a factory lock that is not
    // re-entrant would hang here.
    explicit TComposite(const IInstanceDataPtr& iInstance)
        : TWidget(iInstance), fPart(iInstance->GetFactory().CreateObjectByClassID<IWidget>(QStringLiteral("A"))) {}
    std::shared_ptr<IWidget> fPart;
};

class FactoryTest : public testing::Test {
protected:
    // Declared before fInstance, because members are initialised in order and the instance is made
    // from this configuration.
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    // The factory belongs to the instance, and each test gets a new fixture object, so
    // registrations do not carry over from one test to the next.
    IFactory& Factory() { return fInstance->GetFactory(); }
    // Reduces a class list to its IDs, so that a whole order can be compared as one string such as
    // "B,D,A,C".
    QStringList Order(const std::vector<IFactoryClassPtr>& iClasses) {
        QStringList ids;
        for (const auto& c : iClasses)
            ids.append(c->GetClassID());
        return ids;
    }
};

TEST_F(FactoryTest, ClassesComeInPriorityOrder) {
    struct TCase {
        const TInstanceObjectClass& Class;
        qint32 Priority;
        const char* OrderAfter;
    };
    // Rows must stay in this sequence, since every expected string contains the classes registered
    // by the rows above it.
    const TCase cases[] = {
        {TA::ClassType(), 0, "A"},
        {TB::ClassType(), 99, "B,A"},
        {TC::ClassType(), 0, "B,A,C"},
        {TD::ClassType(), 5, "B,D,A,C"},
        {TE::ClassType(), 5, "B,D,E,A,C"},     // ties keep their registration order
        {TF::ClassType(), 99, "B,F,D,E,A,C"},
        {TG::ClassType(), -3, "B,F,D,E,A,C,G"}, // nothing lower: at the end
        {TH::ClassType(), 0, "B,F,D,E,A,C,G,H"}, // 0 always goes to the end
        {TI::ClassType(), -1, "B,F,D,E,A,C,I,G,H"},
        {TA::ClassType(), 5, "B,F,D,E,A,A,C,I,G,H"}, // the same class twice is listed twice
    };
    for (const TCase& c : cases) {
        // The priority passed here decides the place; these fixture classes declare no priority
        // attribute of their own.
        Factory().RegisterClass<IWidget>(c.Class.CreateAdapter(), c.Priority);
        EXPECT_EQ(Order(Factory().GetClasses<IWidget>()).join(','), QString::fromUtf8(c.OrderAfter))
            << c.Class.ClassName().toStdString() << " " << c.Priority;
    }
    // Registrations under IWidget must not show up under another interface.
    EXPECT_TRUE(Factory().GetClasses<IGadget>().empty());
    // The index counts from zero in the sorted list, not in registration order: the list starts
    // B,F, so index 1 gives F although B, A, C, D and E were registered before it.
    EXPECT_EQ(Factory().CreateObject<IWidget>(1)->Kind(), QStringLiteral("F"));
}

TEST_F(FactoryTest, CreatesByExactClassIDOrFailsWithTheMessages) {
    // Read first because other tests may already have registered these classes and raised the
    // counter.
    const int initialized = TWidget::sInitialized;
    Factory().RegisterClass<IWidget>(TWidget::ClassType().CreateAdapter(), 0);
    Factory().RegisterClass<IWidget>(TA::ClassType().CreateAdapter(), 0);
    // Both registrations count in the same static, one for TWidget and one for TA through the
    // inherited ClassInitialize.
    EXPECT_EQ(TWidget::sInitialized, initialized + 2) << "each registration initialises the class once";

    const auto widget = Factory().CreateObjectByClassID<IWidget>(QStringLiteral("File"));
    EXPECT_EQ(widget->Kind(), QStringLiteral("File"));
    // The created object must carry the very instance whose factory made it, not another one.
    EXPECT_EQ(std::dynamic_pointer_cast<TInstanceObject>(widget)->GetInstance(), fInstance);
    // Class IDs are compared with case, so "file" does not find "File". The message repeats the ID
    // as asked for.
    EXPECT_EQ(ErrorOf([&] { Factory().CreateObjectByClassID<IWidget>(QStringLiteral("file")); }),
              QStringLiteral("Invalid class ID: file"));
    // An interface without registrations gives a different message from an unknown ID, even though
    // "File" exists under IWidget.
    EXPECT_EQ(ErrorOf([&] { Factory().CreateObjectByClassID<IGadget>(QStringLiteral("File")); }),
              QStringLiteral("Don't have any classes of this kind"));
    EXPECT_EQ(ErrorOf([&] { Factory().CreateObject<IGadget>(0); }),
              QStringLiteral("Don't have any classes of this kind"));
    // Two classes are registered, so the valid indexes are 0 and 1, and 2 is the first one out of
    // range.
    EXPECT_THROW(Factory().CreateObject<IWidget>(2), ERangeError);
    // The Try form returns null where CreateObject raised for the same empty interface.
    EXPECT_EQ(Factory().TryCreateObject<IGadget>(0), nullptr);
    // Both classes have priority 0 and keep their registration order, so index 1 is TA.
    EXPECT_EQ(Factory().TryCreateObject<IWidget>(1)->Kind(), QStringLiteral("A"));
    // TA does not implement IGadget, yet registering it is accepted. The mismatch comes out when
    // an object is created and cast to the requested interface.
    Factory().RegisterClass<IGadget>(TA::ClassType().CreateAdapter(), 0);
    EXPECT_THROW(Factory().CreateObject<IGadget>(0), EIntfCastError) << "the object made is not of the asked type";

    // TA was registered under IWidget earlier in this test, which the TComposite constructor
    // depends on.
    Factory().RegisterClass<IWidget>(TComposite::ClassType().CreateAdapter(), 0);
    // This overload takes the interface ID as a value instead of a template argument; the result
    // is cast down here to reach fPart.
    auto composite = std::dynamic_pointer_cast<TComposite>(
        Factory().CreateObjectByClassID(InterfaceID<IWidget>(), QStringLiteral("Composite")));
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->fPart->Kind(), QStringLiteral("A")) << "the factory lock is re-entrant";
}

TEST_F(FactoryTest, ReadsTheFileImportSettings) {
    // The fixture's configuration sets nothing, so these are the defaults used when keys are
    // absent.
    EXPECT_EQ(Factory().GetFileImportOptions().Bits(), 0x1B83u);
    EXPECT_EQ(Factory().GetDefaultItemType(), TPlaylistItemType::pitUnknown);
    EXPECT_EQ(Factory().GetKMDFolder(), QString());

    auto config = std::make_shared<TTestConfiguration>();
    // One option that is on by default is switched off and one that is off by default is switched
    // on, so both directions are covered.
    config->Set("Ondalis", "FileImport", "ImportComment", "off");
    config->Set("Ondalis", "FileImport", "Normalize", "on");
    config->Set("Ondalis", "FileImport", "DefaultItemType", "jingle");
    config->Set("Ondalis", "Options", "KMDFolder", "/data/kmd");
    auto instance = MakeTestInstance(config);
    IFactory& factory = instance->GetFactory();
    // ImportComment clears bit 0x1 and Normalize adds bit 0x8000, while the other defaults stay:
    // 0x1B83 becomes 0x1B82 and then 0x9B82.
    EXPECT_EQ(factory.GetFileImportOptions().Bits(), (0x1B83u & ~1u) | 0x8000u);
    EXPECT_EQ(factory.GetDefaultItemType(), TPlaylistItemType::pitJingle);
    EXPECT_EQ(factory.GetKMDFolder(), QStringLiteral("/data/kmd"));
    EXPECT_EQ(&instance->GetFactory(), &factory) << "one factory per instance";

    // An unknown type name falls back to pitUnknown instead of raising. A new instance is made so
    // that its factory reads the changed setting.
    config->Set("Ondalis", "FileImport", "DefaultItemType", "Nonsense");
    EXPECT_EQ(MakeTestInstance(config)->GetFactory().GetDefaultItemType(), TPlaylistItemType::pitUnknown);

    factory.SetDefaultItemType(TPlaylistItemType::pitNews);
    // The setter replaces the whole set: 0x9B82 becomes exactly 0x8000, with none of the earlier
    // options left.
    factory.SetFileImportOptions({TFileImportOption::fioNormalize});
    EXPECT_EQ(factory.GetDefaultItemType(), TPlaylistItemType::pitNews);
    EXPECT_EQ(factory.GetFileImportOptions().Bits(), 0x8000u);
    EXPECT_EQ(config->ReadString("Ondalis", "FileImport", "DefaultItemType", ""), QStringLiteral("Nonsense"))
        << "setters do not write the configuration";
}

TEST_F(FactoryTest, RecognisesAudioFilesByExtension) {
    // Extensions are stored in lower case without a leading dot, so ".MP3" and "mp3" become one
    // entry and three calls leave two.
    Factory().RegisterAudioFileExtension(QStringLiteral(".MP3"));
    Factory().RegisterAudioFileExtension(QStringLiteral("mp3"));
    Factory().RegisterAudioFileExtension(QStringLiteral("Wav"));
    EXPECT_EQ(Lines(Factory().GetAudioFileExtensions()), QStringList({"mp3", "wav"}));
    // The list is changed through the returned pointer; if it were the factory's own list, "a.ogg"
    // would count as audio from now on.
    Factory().GetAudioFileExtensions()->Add(QStringLiteral("ogg"));
    EXPECT_FALSE(Factory().IsAudioFile(QStringLiteral("a.ogg"))) << "the list handed out is a copy";

    struct TCase {
        const char* Name;
        bool Audio;
    };
    // The extension is what follows the last dot of the last path part, compared without case.
    // Both slash and backslash end a folder, so "/music.mp3/readme" has no extension. A name
    // without a dot, or with nothing after it, is not audio, and in "song.mp3.txt" just "txt"
    // counts.
    for (const TCase& c : {TCase{"/music/Song.Mp3", true}, TCase{"take.two.WAV", true}, TCase{"mp3", false},
                           TCase{"/music.mp3/readme", false}, TCase{"C:\\x.mp3\\y", false}, TCase{"song.", false},
                           TCase{"song.mp3.txt", false}})
        EXPECT_EQ(Factory().IsAudioFile(QString::fromUtf8(c.Name)), c.Audio) << c.Name;
    EXPECT_FALSE(Factory().IsPlaylistFile(QStringLiteral("a.kxp"))) << "no importer registered";
}

// Each creation method must return an object that holds the given value, or an empty one where no
// value is given.
TEST_F(FactoryTest, MakesStandardObjects) {
    EXPECT_EQ(Factory().CreatePersistentNumber(2.5)->GetValue(), 2.5);
    EXPECT_EQ(Factory().CreatePersistentString(QStringLiteral("x"))->GetValue(), QStringLiteral("x"));
    EXPECT_TRUE(Factory().CreatePersistentBoolean(true)->GetValue());
    EXPECT_EQ(Factory().CreatePersistentNull()->GetType(), TPersistentType::ptNull);
    EXPECT_EQ(Factory().CreatePersistentObject()->GetCount(), 0);
    EXPECT_EQ(Factory().CreatePersistentArray()->GetCount(), 0);
    EXPECT_EQ(Factory().CreateStrings()->GetCount(), 0);
    // A new document has no root element yet, and asking for it gives null rather than an error.
    EXPECT_EQ(Factory().CreateXMLDocument()->GetDocumentElement(), nullptr);
    EXPECT_EQ(Factory().CreateXMLDocumentFromString(QStringLiteral("<a b=\"1\"/>"))->GetDocumentElement()->GetAttribute(
                  QStringLiteral("b")),
              QStringLiteral("1"));
}

} // namespace
