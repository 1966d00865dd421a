/*
 * Covers how a start finds its settings: from the command line, from a local settings text and,
 * for the root folder, from a chain of fallbacks. The functions under test receive the working
 * directory, host name, release and candidate folders as arguments, so the expected results do not
 * depend on the machine.
 */
#include "Classes/Config/LocalSettings.h"
#include "Classes/Instance/StartupState.h"
#include "QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Copies the arguments into a QStringList so that a row can be compared, and printed on failure,
// as a whole.
QStringList Extra(const TStartupState& iState) {
    QStringList result;
    for (int i = 0; i < iState.ExtraArguments->GetCount(); ++i)
        result << iState.ExtraArguments->GetItem(i);
    return result;
}

// Each row lists the arguments and then the expected root, mode, instance name, icon text, sleep
// and extra arguments. A sleep that is not a number gives 0, while a negative one is kept as it
// is.
TEST(StartupState, CommandLineTable) {
    struct TCase {
        QStringList arguments;
        QString root, mode, instance, icon;
        int sleep;
        QStringList extra;
    };
    const QString cwd = QStringLiteral("/work/here");
    const TCase cases[] = {
        {{"-mode", "playout", "-instancename", "Studio B", "-icontext", "B"},
         "",
         "playout",
         "Studio B",
         "B",
         0,
         {}},
        // Switches are case-sensitive: a wrong case is an extra argument, as is its "value".
        {{"-mode", "Playout"}, "", "Playout", "", "", 0, {}},
        {{"-RootFolder", "/x", "file.kxp"}, "", "", "", "", 0, {"-RootFolder", "/x", "file.kxp"}},
        // The last of a repeated switch wins; a relative root folder becomes absolute.
        {{"-rootfolder", "/a", "-rootfolder", "rel/b"}, "/work/here/rel/b", "", "", "", 0, {}},
        // A switch as the last argument gets an empty value.
        {{"x.kxp", "-rootfolder"}, "", "", "", "", 0, {"x.kxp"}},
        {{"-sleep", "abc"}, "", "", "", "", 0, {}},
        {{"-sleep", "3", "-mode"}, "", "", "", "", 3, {}},
        {{"-sleep", "-2"}, "", "", "", "", -2, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const TStartupState state = ParseCommandLine(c.arguments, cwd);
        EXPECT_EQ(state.RootFolder, c.root);
        EXPECT_EQ(state.Mode, c.mode);
        EXPECT_EQ(state.InstanceName, c.instance);
        EXPECT_EQ(state.IconText, c.icon);
        EXPECT_EQ(state.Sleep, c.sleep);
        EXPECT_EQ(Extra(state), c.extra);
    }
}

// The order of preference is the given folder, the local setting, the program folder if it has
// "config" in it, and last "ondalis" under the data folder. Each result ends in a slash.
TEST(StartupState, RootFolderIsDerivedWhenNoneIsGiven) {
    QTemporaryDir program, data;
    const TRootFolderSources sources{QString(), program.path(), data.path()};
    EXPECT_EQ(SettleRootFolder(QStringLiteral("/given"), sources), QStringLiteral("/given/"));
    EXPECT_EQ(SettleRootFolder(QString(), {QStringLiteral("/local/"), program.path(), data.path()}),
              QStringLiteral("/local/"));
    EXPECT_EQ(SettleRootFolder(QString(), sources), data.path() + QStringLiteral("/ondalis/"));
    // A "config" folder beside the program makes it a portable installation.
    ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("config")));
    // The same sources gave the data folder a moment ago; the new "config" folder alone changes
    // the outcome.
    EXPECT_EQ(SettleRootFolder(QString(), sources), program.path() + QLatin1Char('/'));
}

// $HOSTNAME takes the second argument and $RELEASE the third. Section and key names match in any
// case, quotes are stripped, backslashes become slashes and a slash is appended to a folder.
TEST(LocalSettings, SectionsAreSearchedInOrderAndPlaceholdersReplaced) {
    const TLocalSettings settings = TLocalSettings::LoadFromText(QStringLiteral(
        "; comment\r\n[All]\r\nRootFolder=/srv/ondalis/$HOSTNAME\r\nLocale=\"/usr/share/locale\"\r\n"
        "[studio-2]\r\nlocale=\r\n[velmar coravel]\r\nOther=x\r\n"));
    EXPECT_EQ(settings.ReadLocalSetting(QStringLiteral("RootFolder"), QStringLiteral("studio-2"),
                                        QStringLiteral("4.2")),
              QStringLiteral("/srv/ondalis/studio-2/"));
    // An empty value in a more specific section does not hide the general one.
    EXPECT_EQ(settings.ReadLocalSetting(QStringLiteral("Locale"), QStringLiteral("studio-2"),
                                        QStringLiteral("4.2")),
              QStringLiteral("/usr/share/locale/"));
    const TLocalSettings product = TLocalSettings::LoadFromText(
        QStringLiteral("[VELMAR CORAVEL]\nRootFolder=D:\\Ondalis\\$RELEASE\n[All]\nRootFolder=/ignored\n"));
    // The product's section wins over [All], which would have given "/ignored/".
    EXPECT_EQ(product.ReadLocalSetting(QStringLiteral("rootfolder"), QString(), QStringLiteral("4.2")),
              QStringLiteral("D:/Ondalis/4.2/"));
    // A key that is found nowhere stays empty and does not become "/".
    EXPECT_EQ(product.ReadLocalSetting(QStringLiteral("Locale"), QString(), QStringLiteral("4.2")),
              QString());
    // A file that does not exist behaves like one without settings.
    EXPECT_EQ(TLocalSettings::LoadFromFile(QStringLiteral("/nonexistent/LocalSettings.ini"))
                  .ReadLocalSetting(QStringLiteral("RootFolder"), QString(), QString()),
              QString());
}

} // namespace
