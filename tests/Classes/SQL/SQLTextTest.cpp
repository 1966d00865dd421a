/*
 * Checks how one SQL text written for several databases becomes the text for a given driver:
 * conditional parts are resolved by driver name, and named parameters become that driver's
 * placeholders. The expected texts are compared literally, blanks included, and marks that are not
 * complete have to raise an error.
 */
#include "Classes/SQL/SQLText.h"
#include "Classes/SQL/SQLInterface.h"

#include <gtest/gtest.h>

namespace {

struct TDialectCase {
    const char* SQL;
    const char* SQLite;
    const char* PG;
    const char* MSSQL;
};

TEST(SQLText, ConditionalTextResolvesPerDriver) {
    // Driver names match in any case. The last part of IIF serves every driver but the named one
    // and may be empty; commas inside parentheses do not split it, so MAX(a, b) stays whole.
    // Braces without a known mark stay as they are.
    const TDialectCase cases[] = {
        {"SELECT name FROM items ORDER BY name{IF SQLite} COLLATE NOCASE{FI}",
         "SELECT name FROM items ORDER BY name COLLATE NOCASE", "SELECT name FROM items ORDER BY name",
         "SELECT name FROM items ORDER BY name"},
        {"x {IF SQLITE}lite{FI}{IF pg}pg{FI}{IF MSSQL}ms{FI} y", "x lite y", "x pg y", "x ms y"},
        {"title {IIF (PG, ILIKE, LIKE)} :t", "title LIKE ?1", "title ILIKE $1", "title LIKE ?"},
        {"{IIF (MSSQL, TOP 1, )}", "", "", "TOP 1"},
        {"SELECT {IIF (SQLite, MAX(a, b), GREATEST(a, b))}", "SELECT MAX(a, b)", "SELECT GREATEST(a, b)",
         "SELECT GREATEST(a, b)"},
        {"{a}", "{a}", "{a}", "{a}"},
    };
    for (const TDialectCase& c : cases) {
        SCOPED_TRACE(c.SQL);
        EXPECT_EQ(PrepareSQLText(c.SQL, "SQLite", TSQLPlaceholderStyle::psNumbered).Text, c.SQLite);
        EXPECT_EQ(PrepareSQLText(c.SQL, "PG", TSQLPlaceholderStyle::psDollar).Text, c.PG);
        EXPECT_EQ(PrepareSQLText(c.SQL, "MSSQL", TSQLPlaceholderStyle::psPositional).Text, c.MSSQL);
    }
}

TEST(SQLText, ARepeatedNameIsOneParameter) {
    const QString sql = "SELECT * FROM playlist WHERE station=:station AND slot>=:from "
                        "AND item IN (SELECT item FROM x WHERE station=:Station)";
    const TSQLText numbered = PrepareSQLText(sql, "SQLite", TSQLPlaceholderStyle::psNumbered);
    // Station and station are one parameter, listed in the spelling that came first.
    EXPECT_EQ(numbered.ParamNames, QStringList({"station", "from"}));
    EXPECT_EQ(numbered.Text, "SELECT * FROM playlist WHERE station=?1 AND slot>=?2 "
                             "AND item IN (SELECT item FROM x WHERE station=?1)");
    const TSQLText positional = PrepareSQLText(sql, "MSSQL", TSQLPlaceholderStyle::psPositional);
    // A plain ? carries no number, so each occurrence gives the index of its name: station, from,
    // station become 0, 1, 0.
    EXPECT_EQ(positional.Occurrences, (std::vector<int>{0, 1, 0}));
}

TEST(SQLText, ColonsThatAreNoParameters) {
    // Colons in a quoted name, a string, a cast and a comment are passed over. The comment ends at
    // the line break, so :z after it still counts.
    const QString sql = "SELECT MAX(slot) AS \"slot::DATETIME\", 'a:b', x::int, y -- :c\n FROM t WHERE z=:z";
    const TSQLText text = PrepareSQLText(sql, "PG", TSQLPlaceholderStyle::psDollar);
    EXPECT_EQ(text.ParamNames, QStringList({"z"}));
    EXPECT_EQ(text.Text,
              "SELECT MAX(slot) AS \"slot::DATETIME\", 'a:b', x::int, y -- :c\n FROM t WHERE z=$1");
}

TEST(SQLText, UnterminatedMarksAreErrors) {
    EXPECT_THROW(ResolveSQLConditionals("a {IF PG} b", "PG"), ESQLError);
    EXPECT_THROW(ResolveSQLConditionals("a {IIF (PG, x, y", "PG"), ESQLError);
    // Closed properly, but with only one of the two alternatives.
    EXPECT_THROW(ResolveSQLConditionals("a {IIF (PG, x)}", "PG"), ESQLError);
}

} // namespace
