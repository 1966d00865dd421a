/*
 * Takes lists of configured objects through an INI-style file and back: a list becomes export
 * lines, the lines become a file, and an import adds the file's objects to another list. The tests
 * build their lists from literal sections through the fixture, whose temporary folder holds the
 * files and goes away with it. They settle how sections are numbered, where an import ends, what
 * it passes over, and that passwords are left out.
 */
#include "GUI/Settings/ObjectLists/ConfigObjectListFile.h"

#include "Classes/ConfigObjectListFixtures.h"
#include "Classes/Storage/PersistentField.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A fixture object with a password among its settings.
class TGuardedObject : public TFixtureObject {
    // The class ID is what a section's "Type=Guarded" line names.
    ONDALIS_OBJECT(TGuardedObject, TFixtureObject, ClassIDAttribute("Guarded"))
    ONDALIS_PERSISTENT_FIELDS(TGuardedObject, PersistentString(&TGuardedObject::fUser, "User", ""),
                              PersistentPassword(&TGuardedObject::fPassword, "Password", ""))
public:
    using TFixtureObject::TFixtureObject;
    QString Setting() override { return GetLocked(fUser) + QLatin1Char('/') + GetLocked(fPassword); }
    QString fUser;
    QString fPassword;
};

class ConfigObjectListFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fFolder.isValid());
        // Lists make their objects by the Type value of a section, so a class has to be registered
        // here before NewList can use it.
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IFixtureObject>(TAlphaObject::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IFixtureObject>(TBetaObject::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IFixtureObject>(TGuardedObject::ClassType().CreateAdapter(), 0);
    }
    // Without an argument the list holds no objects.
    std::shared_ptr<TFixtureObjectList> NewList(const QList<QStringList>& iSections = {}) {
        auto list = CreateObject<TFixtureObjectList>(fInstance, false, true);
        list->SetConfig(Sections(iSections));
        return list;
    }
    QString File(const char* iName) const { return fFolder.filePath(QString::fromUtf8(iName)); }
    // The file is opened without QIODevice::Text, so "\r\n" comes through unchanged on every
    // platform. A file that cannot be opened reads as empty text, which then fails the comparison.
    static QString Text(const QString& iFilename) {
        QFile file(iFilename);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // A failed ASSERT leaves this function but not the test calling it. The file is closed on
    // return, so an import that follows finds the text on disk.
    void WriteFile(const QString& iFilename, const QByteArray& iText) {
        QFile file(iFilename);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iText);
    }

    QTemporaryDir fFolder;
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    // Must stay below fConfig, which its initializer uses.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
};

TEST_F(ConfigObjectListFileTest, TheSelectionIsExportedAsNumberedSectionsAndImportsBackEqual) {
    const auto selection = NewList({{"Type=Beta", "Port=COM3"}, {"Type=Alpha", "Host=studio-a"}});
    const QStringList lines = ConfigObjectListExportLines(selection);
    // Numbers start at 0 in list order. "Enabled=on" appears although the sections above did not
    // give it.
    EXPECT_EQ(lines, (QStringList{"[Remote0]", "Type=Beta", "Port=COM3", "Enabled=on", "[Remote1]",
                                  "Type=Alpha", "Host=studio-a", "Enabled=on"}));
    SaveConfigObjectListExport(lines, File("export.ini"));
    EXPECT_EQ(Text(File("export.ini")), "[Remote0]\r\nType=Beta\r\nPort=COM3\r\nEnabled=on\r\n[Remote1]\r\n"
                                        "Type=Alpha\r\nHost=studio-a\r\nEnabled=on\r\n");

    // Import appends to what the list holds.
    const auto target = NewList({{"Type=Alpha", "Host=kept"}});
    EXPECT_EQ(ImportConfigObjectList(File("export.ini"), target), 2);
    ASSERT_EQ(target->GetCount(), 3);
    // Copies all three objects and drops the first, the one that was there before the import. The
    // two left are numbered from 0 again and can be compared with the original lines.
    const auto imported = NewList();
    imported->Append(target, true);
    imported->Delete(0);
    EXPECT_EQ(ConfigObjectListExportLines(imported), lines);
}

TEST_F(ConfigObjectListFileTest, ImportStopsAtTheFirstMissingNumberAndSkipsWhatMakesNoObject) {
    // Remote1 is missing, so the import ends after Remote0 and the Alpha in Remote2 is not
    // reached.
    WriteFile(File("gap.ini"), "[Remote0]\r\nType=Beta\r\nPort=COM7\r\n[Remote2]\r\nType=Alpha\r\n");
    const auto target = NewList();
    EXPECT_EQ(ImportConfigObjectList(File("gap.ini"), target), 1);
    ASSERT_EQ(target->GetCount(), 1);
    EXPECT_EQ(target->GetConfigObject(0)->GetObjectClassID(), "Beta");

    // An unknown type does not end the import as a gap does: Remote0 adds nothing, Remote1 still
    // counts, and the list grows from 1 to 2.
    WriteFile(File("unknown.ini"), "[Remote0]\r\nType=NoSuchClass\r\n[Remote1]\r\nType=Alpha\r\nHost=h\r\n");
    EXPECT_EQ(ImportConfigObjectList(File("unknown.ini"), target), 1);
    EXPECT_EQ(target->GetCount(), 2);
}

TEST_F(ConfigObjectListFileTest, PasswordsStayOutOfTheExportFile) {
    const auto selection = NewList({{"Type=Guarded", "User=editor"}});
    // Set on the object in plain text; the list's configuration then gives it back in its stored
    // form.
    std::dynamic_pointer_cast<TGuardedObject>(selection->GetConfigObject(0))->fPassword = "on-air secret";
    // The stored form of a password is there to be left out, not decoded.
    ASSERT_TRUE(LinesOf(selection->GetConfig()->GetItem(0)).join('\n').contains("Password=base64:"));
    // A value that merely looks like the form stays.
    const auto lookalike = NewList({{"Type=Guarded", "User=base64:not really"}});

    EXPECT_EQ(ConfigObjectListExportLines(selection),
              (QStringList{"[Remote0]", "Type=Guarded", "User=editor", "Enabled=on"}));
    EXPECT_EQ(ConfigObjectListExportLines(lookalike),
              (QStringList{"[Remote0]", "Type=Guarded", "User=base64:not really", "Enabled=on"}));
}

TEST_F(ConfigObjectListFileTest, AnExportThatCannotBeWrittenRaises) {
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_ANY_THROW(SaveConfigObjectListExport({"[Remote0]"}, File("missing-folder/export.ini")));
}

} // namespace
