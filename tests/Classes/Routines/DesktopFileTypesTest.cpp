#include "Classes/Routines/DesktopFileTypes.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Read(const QString& iPath) {
    QFile file(iPath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void Write(const QString& iPath, const QByteArray& iContent) {
    QDir().mkpath(iPath.section(QLatin1Char('/'), 0, -2));
    QFile file(iPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iContent);
}

const TDesktopFileType cDesktop{".kxd", "Ondalis.Desktop", "VELMAR CORAVEL Desktop", true,
                                "x-office-document"};
const TDesktopFileType cPlaylist{".kxp", "Ondalis.Playlist", "VELMAR CORAVEL Playlist", false,
                                 "text-x-generic"};
const TDesktopFileType cActions{".kxa", "Ondalis.Actionlist", "VELMAR CORAVEL Action List", false,
                                "text-x-generic"};

class DesktopFileTypesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fUser.isValid() && fSystem.isValid()); }
    TDesktopFileTypes Types(const QString& iExecutable = QStringLiteral("/opt/ondalis/ondalis")) {
        return {fUser.path(), {fSystem.path()}, iExecutable};
    }

    QTemporaryDir fUser;
    QTemporaryDir fSystem;
};

TEST_F(DesktopFileTypesTest, TheExecLineQuotesTheProgramAndLeavesTheFileToTheLauncher) {
    struct TCase {
        const char* Executable;
        const char* Exec;
    };
    for (const TCase& c : {
             TCase{"/opt/ondalis/ondalis", R"("/opt/ondalis/ondalis" -o %f)"},
             TCase{"/opt/My Radio/bin/ondalis", R"("/opt/My Radio/bin/ondalis" -o %f)"},
             // The quoting escapes, and then the value's own escape of the backslash.
             TCase{R"(/opt/a"b$c`d\e/ondalis)", R"("/opt/a\\"b\\$c\\`d\\\\e/ondalis" -o %f)"},
             TCase{"/opt/100%/ondalis", R"("/opt/100%%/ondalis" -o %f)"},
         })
        EXPECT_EQ(Types(QString::fromUtf8(c.Executable)).ExecLine(), QString::fromUtf8(c.Exec))
            << c.Executable;
    EXPECT_EQ(TDesktopFileTypes::MimeTypeOf("Ondalis.Actionlist"), "application/x-ondalis-actionlist");
}

TEST_F(DesktopFileTypesTest, RegisteringWritesAPackageOfMimeTypesAndADesktopEntryForTheTypesThatOpen) {
    TDesktopFileTypes types = Types("/opt/My Radio/ondalis");
    EXPECT_FALSE(types.IsExtensionRegistered(".kxd"));
    types.Register(cDesktop);
    types.Register(cPlaylist);
    types.Register(cActions);
    // Registering again replaces the type.
    types.Register(cPlaylist);
    EXPECT_TRUE(types.IsExtensionRegistered(".kxd"));
    EXPECT_TRUE(types.IsExtensionRegistered(".KXA"));
    EXPECT_FALSE(types.IsExtensionRegistered(".kxe"));

    const auto registered = types.GetRegistered();
    ASSERT_EQ(registered.size(), 3U);
    EXPECT_EQ(registered[0].MimeType, "application/x-ondalis-desktop");
    EXPECT_EQ(registered[1].Extension, ".kxp");
    EXPECT_EQ(registered[2].Description, "VELMAR CORAVEL Action List");
    EXPECT_EQ(registered[2].Icon, "text-x-generic");
    EXPECT_TRUE(registered[0].Open);
    EXPECT_FALSE(registered[1].Open);

    const QString package = Read(types.GetPackageFile());
    EXPECT_TRUE(
        package.contains(R"(<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">)"));
    EXPECT_TRUE(package.contains(R"(<glob pattern="*.kxp"/>)"));
    EXPECT_TRUE(types.GetPackageFile().startsWith(fUser.path() + "/mime/packages/"));
    const QString entry = Read(types.GetDesktopFile());
    EXPECT_TRUE(types.GetDesktopFile().startsWith(fUser.path() + "/applications/"));
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/My Radio/ondalis\" -o %f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-ondalis-desktop;\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nType=Application\n"));

    // The system's own tool reads the package as one of its own.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        const QString globs = Read(fUser.path() + "/mime/globs2");
        EXPECT_TRUE(globs.contains("application/x-ondalis-playlist:*.kxp")) << globs.toStdString();
        EXPECT_TRUE(globs.contains("application/x-ondalis-actionlist:*.kxa")) << globs.toStdString();
    }
}

TEST_F(DesktopFileTypesTest, ExtensionsClaimedByOthersAreSeenAndUnregisteringLeavesThemAlone) {
    const QByteArray other = R"(<?xml version="1.0"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-other-playlist"><comment>Other</comment><glob pattern="*.kxp"/></mime-type>
</mime-info>
)";
    Write(fUser.path() + "/mime/packages/other.xml", other);
    Write(fUser.path() + "/applications/other.desktop", "[Desktop Entry]\nType=Application\nName=Other\n");
    Write(fSystem.path() + "/mime/globs2", "# comment\n50:text/x-events:*.kxe\n");
    TDesktopFileTypes types = Types();
    EXPECT_TRUE(types.IsExtensionRegistered(".kxp"));
    EXPECT_TRUE(types.IsExtensionRegistered(".kxe"));
    EXPECT_FALSE(types.IsExtensionRegistered(".kxd"));

    types.Register(cDesktop);
    types.Register(cPlaylist);
    types.UnregisterAll();
    EXPECT_FALSE(QFile::exists(types.GetPackageFile()));
    EXPECT_FALSE(QFile::exists(types.GetDesktopFile()));
    EXPECT_EQ(Read(fUser.path() + "/mime/packages/other.xml").toUtf8(), other);
    EXPECT_TRUE(QFile::exists(fUser.path() + "/applications/other.desktop"));
    EXPECT_TRUE(types.IsExtensionRegistered(".kxp"));
    EXPECT_FALSE(types.IsExtensionRegistered(".kxd"));
    // Nothing left to remove is no error.
    EXPECT_NO_THROW(types.UnregisterAll());
}

TEST_F(DesktopFileTypesTest, AFolderThatCannotBeWrittenRaises) {
    Write(fUser.path() + "/mime", "a file where the folder should be");
    TDesktopFileTypes types = Types();
    EXPECT_ANY_THROW(types.Register(cPlaylist));
}

} // namespace
