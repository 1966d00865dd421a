#include "Classes/Routines/PathRoutines.h"

#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PathRoutines, DataFolderPathsRoundTripBelowTheRootOnly) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = MakeTestInstance(nullptr, root.path());
    ASSERT_EQ(instance->GetRootFolder(), root.path() + "/") << "the root folder ends with a delimiter";

    const QString below = root.path() + "/music/a.mp3";
    EXPECT_EQ(MakeDataFolderPath(instance, below), "$DATAFOLDER\\music/a.mp3");
    EXPECT_EQ(ExpandDataFolderPath(instance, MakeDataFolderPath(instance, below)), below);

    const QString otherCase = root.path().toUpper() + "/a.mp3";
    if (otherCase != root.path() + "/a.mp3") {
        EXPECT_EQ(MakeDataFolderPath(instance, otherCase), otherCase) << "compared with letter case";
    }
    for (const QString& unchanged : {root.path(), root.path() + "x/a.mp3", QString("/elsewhere/a.mp3"),
                                     QString("http://host/a.mp3"), QString()})
        EXPECT_EQ(MakeDataFolderPath(instance, unchanged), unchanged);
    for (const QString& unchanged : {QString("$datafolder\\a.mp3"), QString("$DATAFOLDER/a.mp3"),
                                     QString("x$DATAFOLDER\\a.mp3"), QString("$DATAFOLDER")})
        EXPECT_EQ(ExpandDataFolderPath(instance, unchanged), unchanged);
    EXPECT_EQ(ExpandDataFolderPath(instance, "$DATAFOLDER\\"), instance->GetRootFolder());
}

TEST(PathRoutines, StoredPathsTurnLocalButKeepTheDataFolderPrefix) {
    struct Case {
        QString stored;
        QString local;
    };
    const Case cases[] = {
        {"music\\pop\\a.mp3", "music/pop/a.mp3"},
        {"$DATAFOLDER\\music\\a.mp3", "$DATAFOLDER\\music/a.mp3"},
        {"/already/local.mp3", "/already/local.mp3"},
        {"http://host/a\\b.mp3", "http://host/a\\b.mp3"},
        {"RAM:a\\b", "RAM:a\\b"},
        {"dbserver:x\\y", "dbserver:x\\y"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalPathFromStored(c.stored), c.local) << c.stored.toStdString();

    QTemporaryDir root;
    auto instance = MakeTestInstance(nullptr, root.path());
    EXPECT_EQ(ExpandDataFolderPath(instance, LocalPathFromStored("$DATAFOLDER\\music\\a.mp3")),
              root.path() + "/music/a.mp3");
}

TEST(PathRoutines, NamesAndDelimiters) {
    struct Case {
        QString path;
        QString baseName;
        QString withDelimiter;
    };
    const Case cases[] = {
        {"/music/song.mp3", "song", "/music/song.mp3/"},
        {"/music/archive.tar.gz", "archive.tar", "/music/archive.tar.gz/"},
        {"song", "song", "song/"},
        {"/music.d/song", "song", "/music.d/song/"},
        {"/music/", "", "/music/"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFileBaseName(c.path), c.baseName) << c.path.toStdString();
        EXPECT_EQ(IncludeTrailingDelimiterIfAny(c.path), c.withDelimiter) << c.path.toStdString();
    }
}

TEST(PathRoutines, RebasePath) {
    struct Case {
        QString oldRoot, newRoot, path, result;
    };
    const Case cases[] = {
        {"/old", "/new", "/old/a/b.mp3", "/new/a/b.mp3"},
        {"/old/", "/new/", "/old/a.mp3", "/new/a.mp3"},
        {"/old", "/new", "/older/a.mp3", "/older/a.mp3"},
        {"/old", "/new", "/OLD/a.mp3", "/OLD/a.mp3"},
        {"/old", "/new", "/old", "/old"},
        {"/old", "", "/old/a.mp3", "/a.mp3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RebasePath(c.oldRoot, c.newRoot, c.path), c.result) << c.path.toStdString();
}

TEST(PathRoutines, LocationKinds) {
    struct Case {
        QString name;
        TLocationKind kind;
    };
    const Case cases[] = {
        {"HTTPS://host/x", TLocationKind::lkURL},
        {"http://host/x", TLocationKind::lkURL},
        {"Ftp:host", TLocationKind::lkURL},
        {"dbserver:42", TLocationKind::lkDBServer},
        {"DBServer:42", TLocationKind::lkDBServer},
        {"Ram:abc", TLocationKind::lkRAM},
        {"", TLocationKind::lkNone},
        {"C:\\a.mp3", TLocationKind::lkLocalFile},
        {"/music/http:x", TLocationKind::lkLocalFile},
        {"httpx://host", TLocationKind::lkLocalFile},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetLocationKind(c.name), c.kind) << c.name.toStdString();
}

TEST(PathRoutines, NamesAreShownWithoutTheUserInformationOfTheirURL) {
    const struct {
        const char* Name;
        const char* Shown;
    } cases[] = {
        {"http://user:secret@radio.example:8000/live", "http://radio.example:8000/live"},
        {"https://token@radio.example/live?x=a@b", "https://radio.example/live?x=a@b"},
        {"ftp://us%40er:p@ss@ftp.example/a.mp3", "ftp://ftp.example/a.mp3"},
        {"http://radio.example/a@b.mp3", "http://radio.example/a@b.mp3"},
        {"http://a:b@host", "http://host"},
        {"http://radio.example#x@y", "http://radio.example#x@y"},
        {"/music/me@home.mp3", "/music/me@home.mp3"},
        {"dbserver:DB1:Music:a.mp3", "dbserver:DB1:Music:a.mp3"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameWithoutUserInfo(QString::fromUtf8(c.Name)), QString::fromUtf8(c.Shown)) << c.Name;
}

TEST(PathRoutines, ErrorsRaisedAgainLeaveTheUserInformationOfTheirNameOut) {
    const QString url = QStringLiteral("http://dj:pw@radio.example/live");
    const auto raise = [](auto iError, const QString& iName) {
        try {
            throw iError;
        } catch (const Exception& error) {
            RaiseWithoutUserInfo(error, iName);
        }
    };
    EXPECT_EQ(ErrorOf([&] { raise(EOSError(5, "Cannot open " + url + ": refused"), url); }),
              QStringLiteral("Cannot open http://radio.example/live: refused"));
    // Without user information in the text the error passes as it is, class and all.
    EXPECT_THROW(raise(EOSError(5, QStringLiteral("refused")), url), EOSError);
    EXPECT_THROW(raise(EOSError(5, QStringLiteral("Cannot open /a.mp3")), QStringLiteral("/a.mp3")),
                 EOSError);
}

TEST(PathRoutines, ExeFolderAndLocalFoldersAreNoShares) {
    const QString exeFolder = GetExeFolder();
    ASSERT_TRUE(exeFolder.endsWith(u'/'));
    EXPECT_EQ(QDir(exeFolder).canonicalPath(),
              QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_FALSE(IsUNCPath(folder.path()));
    EXPECT_FALSE(IsUNCPath(folder.path() + "/not/yet/there.mp3")) << "the nearest existing folder decides";
    EXPECT_FALSE(IsUNCPath("relative.mp3"));
    EXPECT_FALSE(IsUNCPath(""));
}
