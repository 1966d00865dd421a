/*
 * Runs the conversion of an old 8-bit SQLite music file into a UTF-8 one, once from end to end and
 * once for the dump step alone. The fixture builds the old file with plain SQL in a temporary
 * directory, and input, output and dumps are told apart only by their names. The end-to-end test
 * needs the sqlite3 shell, while the dump test hands ConvertLegacyDump a text it wrote itself.
 * Results are read back through fresh connections or from the written file, so the checks see what
 * reached the disk.
 */
#include "DB/Schema/LegacyDBFileConverter.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "DB/SQLTestSupport.h"
#include "RequiredOnCI.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest makes a new fixture object for each test, so each test has its own directory and the
// fixed file names cannot collide.
class LegacyDBFileConverter : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on without a
    // directory.
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    // The path is quoted because a temporary path may hold characters that mean something in a
    // connection string, such as a semicolon. The same call creates a file and opens an existing
    // one.
    ISQLConnectionPtr Open(const QString& iName) {
        return CreateSQLConnection("DriverID=SQLite;Database=" +
                                   QuoteConnectionStringValue(fDir.filePath(iName)) + ";OpenMode=CreateUTF8");
    }
    // A file of the older format: its texts in the 8-bit code page ("Café €" is 43 61 66 E9
    // 20 80), slots without milliseconds, and the old item view.
    QString MakeOldFile() {
        const ISQLConnectionPtr old = Open("music.db");
        // CAST from a blob to TEXT keeps the bytes as they are, which puts E9 and 80 into the file
        // although they are not valid UTF-8. The second title holds a real line feed, so a text
        // value may span lines.
        for (const char* statement :
             {"CREATE TABLE items (idx INTEGER PRIMARY KEY, title VARCHAR)",
              "CREATE TABLE playlist (station INT, slot DATETIME, pos INT)",
              "CREATE TABLE playlist_attributes (station INT, slot DATETIME, name VARCHAR, value VARCHAR)",
              "CREATE VIEW v_items AS SELECT idx, title FROM items",
              "INSERT INTO items VALUES (1, CAST(X'436166E92080' AS TEXT)), (2, 'two\nlines')",
              "INSERT INTO playlist VALUES (1, '2009-03-01 10:00:00', 0)",
              "INSERT INTO playlist_attributes VALUES (1, '2009-03-01 10:00:00', 'Host', CAST(X'46FC72' AS "
              "TEXT))"})
            old->PrepareStatement(statement)->ExecuteUpdatePrepared();
        return fDir.filePath("music.db");
    }
    QTemporaryDir fDir;
};

TEST_F(LegacyDBFileConverter, AnOldFileBecomesUTF8WithoutTheViewAndWithTheSlotsInTheCurrentForm) {
    if (QStandardPaths::findExecutable("sqlite3").isEmpty())
        SKIP_OR_FAIL_ON_CI("the SQLite shell (Debian package sqlite3) is not installed");
    const QString input = MakeOldFile();
    const QString output = LegacyDBOutputFilename(input);
    EXPECT_EQ(output, fDir.filePath("music.kxdb"));
    QStringList log;
    ConvertLegacyDBFile(input, output, false, [&](const QString& iLine) { log << iLine; });
    // Fatal, because log[0] to log[4] are read below.
    ASSERT_EQ(log.size(), 5) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], "Conversion process started");
    // The test does not know the dump's path beforehand. It takes it later from this line, as the
    // text after " to ".
    EXPECT_TRUE(log[1].startsWith("Creating text dump of " + input + " to ")) << log[1].toStdString();
    EXPECT_TRUE(log[2].startsWith("Converting dump from  ")) << log[2].toStdString();
    EXPECT_TRUE(log[3].startsWith("Creating " + output + " from ")) << log[3].toStdString();
    EXPECT_EQ(log[4], "Finished");
    // The dumps were private and are gone; nothing is left beside the output.
    EXPECT_FALSE(QFile::exists(log[1].section(" to ", 1)));
    EXPECT_FALSE(QFile::exists(output + ".part"));

    const ISQLConnectionPtr converted = Open("music.kxdb");
    // E9 must become é and 80 must become €, each a single byte in the old file and several in
    // UTF-8.
    EXPECT_EQ(QueryColumn(converted, "SELECT title FROM items ORDER BY idx"),
              QStringList({QString::fromUtf8("Café €"), "two\nlines"}));
    EXPECT_EQ(QueryColumn(converted, "SELECT value FROM playlist_attributes"),
              QStringList{QString::fromUtf8("Für")});
    // The stored 10:00:00 gains its milliseconds and reads 10:00:00.000, in both tables that have
    // a slot.
    EXPECT_EQ(QueryColumn(converted, "SELECT slot FROM playlist"), QStringList{"2009-03-01 10:00:00.000"});
    EXPECT_EQ(QueryColumn(converted, "SELECT slot FROM playlist_attributes"),
              QStringList{"2009-03-01 10:00:00.000"});
    EXPECT_TRUE(QueryColumn(converted, "SELECT name FROM sqlite_master WHERE type='view'").isEmpty());
    // The input is as it was.
    EXPECT_EQ(QueryColumn(Open("music.db"), "SELECT hex(title) FROM items WHERE idx=1"),
              QStringList{"436166E92080"});

    // An existing output stays unless it may be replaced; the input is never the output.
    converted->PrepareStatement("INSERT INTO items VALUES (3, 'mine')")->ExecuteUpdatePrepared();
    // Cleared so that the check below speaks of the second call alone: the refusal comes before
    // the first progress line. The third item added above marks the output, so a count of 3 means
    // untouched and 2 means built anew from the input.
    log.clear();
    try {
        ConvertLegacyDBFile(input, output, false, [&](const QString& iLine) { log << iLine; });
        ADD_FAILURE();
    } catch (const EMessage& e) {
        EXPECT_EQ(e.Message(), output + " already exists");
    }
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(QueryColumn(Open("music.kxdb"), "SELECT COUNT(*) FROM items"), QStringList{"3"});
    // The "./" makes the two names differ as text though they mean one file, and permission to
    // replace does not help. The empty log function is accepted too, as the next call shows by
    // succeeding with it.
    EXPECT_THROW(ConvertLegacyDBFile(input, fDir.filePath("./music.db"), true, {}), EMessage);
    ConvertLegacyDBFile(input, output, true, {});
    EXPECT_EQ(QueryColumn(Open("music.kxdb"), "SELECT COUNT(*) FROM items"), QStringList{"2"});
}

TEST_F(LegacyDBFileConverter, ADumpIsReencodedLineByLineWithoutTheItemView) {
    QFile dump(fDir.filePath("dump.txt"));
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.write("BEGIN TRANSACTION;\n");
    for (int i = 0; i < 1000; ++i)
        dump.write(QByteArray("INSERT INTO items VALUES(") + QByteArray::number(i) + ",'\xe9');\n");
    dump.write("CREATE VIEW v_items AS SELECT * FROM items;\nCREATE VIEW v_other AS SELECT 1;\nCOMMIT;\n");
    // Closing flushes the buffered writes before the converter opens the file by name.
    dump.close();
    QStringList log;
    ConvertLegacyDump(dump.fileName(), fDir.filePath("unicode.txt"),
                      [&](const QString& iLine) { log << iLine; });
    // The dump has 1 + 1000 + 3 = 1004 lines; progress is told at each full 500 and not for the
    // last four.
    EXPECT_EQ(log, QStringList({"500 lines...", "1000 lines..."}));
    QFile result(fDir.filePath("unicode.txt"));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(result.readAll()).split('\n');
    // BEGIN, 1000 inserts, v_other, COMMIT and two updates make 1005 lines, and the final line
    // feed gives an empty last part.
    ASSERT_EQ(lines.size(), 1006);
    EXPECT_EQ(lines[0], "BEGIN TRANSACTION;");
    EXPECT_EQ(lines[1], QString::fromUtf8("INSERT INTO items VALUES(0,'é');"));
    EXPECT_EQ(lines[1000], QString::fromUtf8("INSERT INTO items VALUES(999,'é');"));
    // Only v_items is dropped, not every view. The slot updates come after COMMIT, when the tables
    // have been filled.
    EXPECT_EQ(lines.mid(1001),
              QStringList({"CREATE VIEW v_other AS SELECT 1;", "COMMIT;",
                           "UPDATE playlist SET slot=strftime('%Y-%m-%d %H:%M:%f', slot);",
                           "UPDATE playlist_attributes SET slot=strftime('%Y-%m-%d %H:%M:%f', slot);", ""}));
}

} // namespace
