#pragma once

#include "DB/Backend/ItemBackendFixtures.h"

#include <gtest/gtest.h>

// Every route, given what an attacker or a broken client might send where an ID, a number or
// a document of a kind is expected: an error, and not one row changed in any table. Texts
// that are free by their route (a configuration name) are read as themselves. The database
// needs storage 3.
inline void ExpectHostileRequestsChangeNothing(TItemBackend& ioDB) {
    const QString id = ioDB.Post(FullFileItem(ioDB.fInstance));
    ioDB.Post(CreateObject<TContainerPlaylistItem>(ioDB.fInstance));
    const QStringList before = TableChecksums(ioDB.fConnection);

    const QStringList hostile = {"1'; DROP TABLE items; --",
                                 "1 OR 1=1",
                                 "1/* comment */",
                                 "1\"; DELETE FROM items; --",
                                 "1; DROP TABLE items",
                                 QString("1") + QChar(0) + "2",
                                 "1" + QString(1 << 20, 'x'),
                                 "99999999999999999999",
                                 "-1",
                                 "0x10",
                                 "1e3",
                                 ""};
    const auto quoted = [](const QString& iText) {
        return std::make_shared<TPersistentString>(iText)->AsJSon(false, false);
    };
    for (const QString& value : hostile) {
        SCOPED_TRACE(value.left(30).toStdString());
        const QString q = quoted(value);
        struct TCase {
            QString Method, Path;
            QString Document;
            QStringList Parameters;
        };
        const std::vector<TCase> cases = {
            // "/items/" alone is the item list.
            {"GET", "/items/" + value + (value.isEmpty() ? "x" : ""), "", {}},
            {"GET", "/items/" + value + (value.isEmpty() ? "x" : ""), "", {"externalid=1"}},
            {"GET", "/items/", "", {"folder=" + value + (value.isEmpty() ? "x" : "")}},
            {"GET", "/items/", "", {"storage=" + value + (value.isEmpty() ? "x" : "")}},
            {"GET", "/playlists/2026/3/2/" + value + (value.isEmpty() ? "x" : ""), "", {}},
            {"GET", "/playlistlog/", "", {"item=" + value + (value.isEmpty() ? "x" : "")}},
            {"PUT", "/items/" + value, R"({"Class":"Dummy"})", {}},
            {"PUT", "/items/" + id, "{\"Class\":" + q + "}", {}},
            {"POST", "/items/", "{\"Class\":" + q + "}", {}},
            {"POST", "/items/", "{\"Class\":\"File\",\"Filename\":" + q + "}", {}},
            {"PUT", "/batch/items/type", "{\"Type\":\"Music\",\"Items\":[" + q + "]}", {}},
            {"POST", "/delete/items/", "[" + q + "]", {}},
            {"POST", "/delete/items/" + value, "[\"" + id + "\"," + q + "]", {}},
            {"GET", "/reverselookup", "", {"storage=" + value, "filename=a.mp3"}},
            {"GET", "/storages/" + value + (value.isEmpty() ? "x" : ""), "", {}},
            {"PUT", "/storages/7" + value, R"({"Name":"x"})", {}},
            {"DELETE", "/storages/" + value, "", {}},
            {"PUT", "/stations/" + value, R"({"Name":"x"})", {}},
            {"GET", "/stations/" + value + "/config/", "", {}},
            {"GET", "/stations/" + value + "/config/x", "", {}},
            {"PUT", "/stations/" + value + "/config/x", q, {}},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE((c.Method + " " + c.Path.left(40)).toStdString());
            const IStringsPtr parameters = std::make_shared<TStringsAdapter>();
            for (const QString& line : c.Parameters)
                parameters->Add(line);
            EXPECT_NE(ioDB.Refusal(c.Method, c.Path,
                                   c.Document.isEmpty() ? nullptr : ParsePersistentJSON(c.Document),
                                   TDBUserLevel::ulAdmin, parameters),
                      "no error");
        }
        // A prefix route acts on the number the path begins with (7 names no station) and
        // takes the rest of the path for nothing.
        ioDB.Refusal("DELETE", "/stations/7" + value);
        // A configuration name is any text: it names no value here. A server may refuse a
        // NUL in a text outright.
        if (!value.isEmpty())
            for (const QString& path : {"/config/" + value, "/stations/1/config/" + value}) {
                SCOPED_TRACE(path.left(40).toStdString());
                try {
                    EXPECT_EQ(StorageForm(ioDB.Request("GET", path)), "\"\"");
                } catch (const Exception& e) {
                    EXPECT_TRUE(value.contains(QChar(0))) << e.Message().toStdString();
                }
            }
    }
    // Documents of the wrong shape, or with members of the wrong type.
    for (const auto& [method, path, document] : std::vector<std::tuple<QString, QString, QString>>{
             {"POST", "/items/", "[]"},
             {"POST", "/items/", R"({"Title":"no class"})"},
             {"POST", "/items/", R"({"Class":7})"},
             {"POST", "/items/", R"("File")"},
             {"PUT", "/items/" + id, "null"},
             {"PUT", "/batch/items/type", R"(["1"])"},
             {"PUT", "/batch/items/type", R"({"Type":"Music","Items":"1"})"},
             {"PUT", "/batch/items/type", R"({"Type":"Music","Items":[{"idx":1}]})"},
             {"POST", "/delete/items/", R"({"Items":["1"]})"},
             {"POST", "/delete/items/", "[1]"},
             {"POST", "/delete/items/", "[null]"},
             {"POST", "/delete/items/", R"([["1"]])"},
             {"POST", "/config", "[]"},
             {"POST", "/config", R"("name")"},
             {"POST", "/stations/", "[]"},
             {"PUT", "/stations/1", R"("x")"},
             {"PUT", "/stations/1/config/x", R"({"value":"x"})"},
             {"PUT", "/stations/1/config/x", "7"},
             {"POST", "/storages/", R"(["x"])"},
             {"PUT", "/storages/3", "null"},
         }) {
        SCOPED_TRACE((method + " " + path + " " + document).toStdString());
        EXPECT_NE(ioDB.Refusal(method, path, ParsePersistentJSON(document)), "no error");
    }
    EXPECT_EQ(TableChecksums(ioDB.fConnection), before);
}
