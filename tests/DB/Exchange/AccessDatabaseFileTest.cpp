/*
 * Writes small Access files with WriteAccessFile, reads one back through TAccessDatabaseFile and
 * checks the sizes at which the writer throws.
 */
#include "DB/Exchange/AccessDatabaseFile.h"
#include "DB/Exchange/AccessFileWriter.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

using TType = TAccessTable::TColumnType;

// The writer's files read back through the library as they were written, with the limit of
// one page of rows.
TEST(AccessDatabaseFileTest, ReadsTheWritersTextsNumbersAndNullsAndTheWriterRefusesMoreThanAPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString filename = dir.filePath("t.mdb");
    WriteAccessFile(filename, {"Things",
                               {{"Name"}, {"Count", TType::ctLong}},
                               {{"Caf\u00e9", -7}, {QVariant(), QVariant()}, {"", 2147483647}}});
    TAccessDatabaseFile file(filename);
    // The table and the column "name" are asked for in another case than they were written in, so
    // lookups must ignore case.
    file.OpenTable("things");
    EXPECT_EQ(file.GetRowCount(), 3);
    QStringList rows;
    while (file.Next())
        rows << QString("%1|%2|%3|%4")
                    .arg(file.GetText("name"))
                    .arg(qlonglong(file.GetNumber("Count")))
                    .arg(file.IsNull("Name"))
                    .arg(file.IsNull("Count"));
    // A null reads as an empty text or 0; only IsNull tells it from the empty name in the last
    // row.
    EXPECT_EQ(rows, (QStringList{"Caf\u00e9|-7|0|0", "|0|1|1", "|2147483647|1|0"}));

    TAccessTable big{"Big", {{"Text"}}, {}};
    // Each row takes 200 + 5 = 205 bytes, within the limit of 256, but ten take 2050 and a page
    // has 2048.
    big.Rows.assign(10, {QString(200, 'x')});
    EXPECT_THROW(WriteAccessFile(filename, big), std::length_error);
    EXPECT_THROW(WriteAccessFile(filename, {"Long", {{"Text"}}, {{QString(300, 'x')}}}), std::length_error);
}

} // namespace
