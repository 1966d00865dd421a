/*
 * Checks how a connection string splits into key and value pairs: what quotes protect, how keys
 * are matched and which value of a repeated key is read.
 */
#include "Classes/SQL/SQLConnectionString.h"

#include <gtest/gtest.h>

namespace {

TEST(SQLConnectionString, QuotedValuesHoldSeparatorsAndQuotes) {
    // Joined in without quoting, this value would end early and bring in a second Server; read
    // back whole, it leaves exactly five pairs.
    const QString password = "a\";Server=evil;\"b";
    const TSQLConnectionString settings("DriverID=PG;Server=\"db.local\";User_name=\"ann\";Password=" +
                                        QuoteConnectionStringValue(password) + ";Port=5432");
    EXPECT_EQ(settings.Value("driverid"), "PG");
    EXPECT_EQ(settings.Value("Server"), "db.local");
    EXPECT_EQ(settings.Value("Password"), password);
    EXPECT_EQ(settings.Value("Port"), "5432");
    EXPECT_EQ(settings.Pairs().size(), 5u);
    EXPECT_FALSE(settings.Has("OSAuthent"));
}

TEST(SQLConnectionString, LaterKeysWinAndEmptyPartsAreSkipped) {
    const TSQLConnectionString settings(
        "DriverID=SQLite;;Synchronous=;Synchronous=Off ; Database=\"/a b;c.kxdb\"");
    EXPECT_EQ(settings.Value("Synchronous"), "Off");
    EXPECT_EQ(settings.Value("Database"), "/a b;c.kxdb");
    EXPECT_EQ(settings.Value("Missing", "x"), "x");
}

} // namespace
