#include "Classes/Routines/FileRoutines.h"

#include "Classes/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& iPath, const QByteArray& iBytes) {
    QDir().mkpath(iPath.left(iPath.lastIndexOf(u'/')));
    QFile file(iPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iBytes);
}

QByteArray ReadFile(const QString& iPath) {
    QFile file(iPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QSet<QString> SetOf(const QStringList& iLines) {
    return QSet<QString>(iLines.begin(), iLines.end());
}

class FindFilesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        for (const char* name : {"a.mp3", "B.MP3", ".hidden.mp3", "notes.txt", "noext", "sub1/c.mp3",
                                 "sub1/deeper/d.mp3", "sub2/e.mp3", ".hiddendir/f.mp3", "folder.mp3/g.txt"})
            WriteFile(Path(name), "x");
    }
    QString Path(const QString& iName) const { return fDir.path() + "/" + iName; }
    QTemporaryDir fDir;
};

} // namespace

TEST_F(FindFilesTest, MasksMatchFilesOnlyWithoutRegardToCase) {
    EXPECT_EQ(SetOf(Lines(FindFiles(Path("*.mp3"), false))),
              SetOf({Path("a.mp3"), Path("B.MP3"), Path(".hidden.mp3")}))
        << "hidden files are listed, folders never";
    EXPECT_EQ(SetOf(Lines(FindFiles(Path("*.*"), false))),
              SetOf({Path("a.mp3"), Path("B.MP3"), Path(".hidden.mp3"), Path("notes.txt"), Path("noext")}))
        << "*.* also matches a name without a dot";
    EXPECT_EQ(Lines(FindFiles(Path("nothing*.wav"), false)), QStringList());
    EXPECT_EQ(Lines(FindFiles(Path("missing/*.mp3"), true)), QStringList());
}

TEST_F(FindFilesTest, RecursionIsBreadthFirstAndSkipsHiddenFolders) {
    const QStringList found = Lines(FindFiles(Path("*.mp3"), true));
    ASSERT_EQ(found.size(), 6) << found.join(", ").toStdString();
    EXPECT_EQ(SetOf(found.mid(0, 3)), SetOf({Path("a.mp3"), Path("B.MP3"), Path(".hidden.mp3")}))
        << "the folder's own files come first";
    EXPECT_EQ(SetOf(found.mid(3, 2)), SetOf({Path("sub1/c.mp3"), Path("sub2/e.mp3")}));
    EXPECT_EQ(found[5], Path("sub1/deeper/d.mp3"));
}

TEST_F(FindFilesTest, AFolderLinkedFromBelowIsVisitedOnce) {
    ASSERT_TRUE(QFile::link(fDir.path(), Path("sub1/deeper/loop")));
    ASSERT_TRUE(QFile::link(Path("sub2"), Path("sub1/again")));
    const QStringList found = Lines(FindFiles(Path("*.mp3"), true));
    EXPECT_EQ(found.size(), 6) << found.join(", ").toStdString();
}

TEST(FileRoutines, CopyFileOrRaise) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.path() + "/source.bin";
    const QString target = dir.path() + "/target.bin";
    WriteFile(source, QByteArray("new\0bytes", 9));

    CopyFileOrRaise(source, target, false);
    EXPECT_EQ(ReadFile(target), QByteArray("new\0bytes", 9));

    WriteFile(target, "old");
    try {
        CopyFileOrRaise(source, target, false);
        ADD_FAILURE() << "an existing target without overwrite must fail";
    } catch (const EOSError& error) {
        EXPECT_EQ(error.ErrorCode(), EEXIST);
        EXPECT_EQ(error.Message(), QString::fromLocal8Bit(strerror(EEXIST)));
    }
    EXPECT_EQ(ReadFile(target), "old") << "the target stays as it was";
    CopyFileOrRaise(source, target, true);
    EXPECT_EQ(ReadFile(target), QByteArray("new\0bytes", 9));

    EXPECT_EQ(ErrorOf([&] { CopyFileOrRaise(dir.path() + "/missing", target, true); }),
              QString::fromLocal8Bit(strerror(ENOENT)));
    EXPECT_NE(ErrorOf([&] { CopyFileOrRaise(source, source, true); }), "(no error)");
    EXPECT_EQ(ReadFile(source), QByteArray("new\0bytes", 9)) << "a copy onto itself keeps the file";
    EXPECT_NE(ErrorOf([&] { CopyFileOrRaise(source, dir.path() + "/no/such/folder/x", true); }),
              "(no error)");
}

TEST(FileRoutines, LoadResourceData) {
    EXPECT_EQ(LoadResourceData("sample.bin", "RCDATA"), QByteArray("resource bytes\0\x01\xff", 17));
    EXPECT_EQ(ErrorOf([] { LoadResourceData("missing", "RCDATA"); }), "Resource missing not found");
    EXPECT_EQ(ErrorOf([] { LoadResourceData("sample.bin", "OTHER"); }), "Resource sample.bin not found");
}

TEST(FileRoutines, ShortcutsAreSymbolicLinks) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.path() + "/song.mp3";
    WriteFile(target, "x");
    ASSERT_TRUE(QFile::link(target, dir.path() + "/song.lnk"));
    ASSERT_TRUE(QFile::link("song.mp3", dir.path() + "/relative.lnk"));

    EXPECT_EQ(ResolveShellLink(dir.path() + "/song.lnk"), target);
    EXPECT_EQ(ResolveShellLink(dir.path() + "/relative.lnk"), target)
        << "a relative link target made absolute";
    EXPECT_EQ(ResolveShellLink(target), target);
    EXPECT_EQ(ResolveShellLink(dir.path() + "/missing.lnk"), dir.path() + "/missing.lnk");
}
