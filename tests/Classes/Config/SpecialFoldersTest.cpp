/*
 * Checks the folder lookups against a made-up home: environment variables point into a temporary
 * directory, and the results are compared with paths built from the same root. The variables get
 * their former values back when a test ends, even when an ASSERT leaves it early.
 */
#include "Classes/Config/SpecialFolders.h"

#include "Classes/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Sets an environment variable for one scope.
class TEnvironmentScope {
public:
    // The initialisers read the old state before the body overwrites it. fHad keeps a variable
    // that was unset apart from one that was set to an empty string.
    TEnvironmentScope(const char* iName, const QString& iValue)
        : fName(iName), fHad(qEnvironmentVariableIsSet(iName)), fOld(qgetenv(iName)) {
        qputenv(iName, iValue.toLocal8Bit());
    }
    ~TEnvironmentScope() {
        if (fHad)
            qputenv(fName, fOld);
        else
            qunsetenv(fName);
    }

private:
    const char* fName;
    bool fHad;
    QByteArray fOld;
};
} // namespace

TEST(SpecialFolders, TheNumbersStandForTheUsersXDGFolders) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString h = home.path();
    QDir().mkpath(h + "/cfg");
    QDir().mkpath(h + "/data");
    TEnvironmentScope homeScope("HOME", h);
    TEnvironmentScope configScope("XDG_CONFIG_HOME", h + "/cfg");
    TEnvironmentScope dataScope("XDG_DATA_HOME", h + "/data");

    QFile dirs(h + "/cfg/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_MUSIC_DIR=\"$HOME/Tunes\"\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n");
    // QFile buffers its writes, so the file is closed before the lookups read it.
    dirs.close();

    struct Case {
        int id;
        QString folder;
    };
    const Case cases[] = {
        {13, h + "/Tunes"}, {0, h + "/Desk"}, {40, h}, {26, h + "/cfg"}, {28, h + "/data"},
        {35, "/var/lib"},   {-1, ""},         {7, ""}, {99999, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSpecialFolder(c.id), c.folder) << c.id;
    EXPECT_EQ(GetCommonAppDataFolder(), "/var/lib");
}

TEST(SpecialFolders, TempFolderFollowsTheEnvironment) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    TEnvironmentScope scope("TMPDIR", temp.path());
    EXPECT_EQ(GetTempFolder(), temp.path() + "/");
}
