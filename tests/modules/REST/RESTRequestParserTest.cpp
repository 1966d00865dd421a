/*
 * Checks the request parser's free functions directly, with no server or connection. One splits a
 * document path into base and format, two read an Accept header and the weight of one entry in it,
 * and the last cuts a raw body into parameters. The first two tests run tables of cases, traced by
 * their input text.
 */
#include "modules/REST/RESTRequestParser.h"

#include <gtest/gtest.h>

namespace {

// The cut is at the last dot, so "/a.b.json" keeps "/a.b". A slash after the dot does not prevent
// it: "/runtimedata/a.b/c" loses ".b/c". A backslash or colon after the dot does. An unknown
// extension such as ".XML" is still cut off but names no format.
TEST(RESTRequestParser, TheExtensionNamesTheFormatOnlyInExactlyItsOwnCase) {
    struct TCase {
        const char* Document;
        const char* Base;
        TDataType Type;
    };
    for (const TCase& c : std::vector<TCase>{
             {"/playlist/0/content.json", "/playlist/0/content", TDataType::dtJSON},
             {"/playlist/0/content.xml", "/playlist/0/content", TDataType::dtXML},
             {"/playlist/0/content.XML", "/playlist/0/content", TDataType::dtNone},
             {"/playlist/0/content", "/playlist/0/content", TDataType::dtNone},
             {"/runtimedata/a.b/c", "/runtimedata/a", TDataType::dtNone},
             {"/a.json\\b", "/a.json\\b", TDataType::dtNone},
             {"/a.json:b", "/a.json:b", TDataType::dtNone},
             {"/a.b.json", "/a.b", TDataType::dtJSON},
         }) {
        SCOPED_TRACE(c.Document);
        TRESTRequest request;
        request.Document = QString::fromLatin1(c.Document);
        SplitDocument(request);
        EXPECT_EQ(request.Document, QString::fromLatin1(c.Document));
        EXPECT_EQ(request.BaseDocument, QString::fromLatin1(c.Base));
        EXPECT_EQ(request.PreferredDataType, c.Type);
    }
}

// On equal weights the earlier entry wins. A decimal comma splits the entry: "text/xml;q=0,8"
// becomes "text/xml;q=0" and "8", so XML weighs 0 and JSON wins with 0.001.
TEST(RESTRequestParser, TheAcceptHeaderIsWeighedAndTheHeaviestKnownTypeWins) {
    struct TCase {
        const char* Accept;
        TDataType Type;
    };
    for (const TCase& c : std::vector<TCase>{
             {"application/xml;q=0.5, application/json", TDataType::dtJSON},
             {"application/json; q=0.2, text/xml; q=0.9", TDataType::dtXML},
             {"application/*", TDataType::dtNone},
             {"", TDataType::dtNone},
             {"text/xml, application/json", TDataType::dtXML},
             {"application/json, text/xml", TDataType::dtJSON},
             {"text/xml;q=0,8, application/json;q=0.001", TDataType::dtJSON},
             {"application/json;q=abc, text/xml", TDataType::dtJSON},
             {"\"text/xml, x\", application/json", TDataType::dtJSON},
             {"  application/xml  ", TDataType::dtXML},
             {"APPLICATION/JSON", TDataType::dtNone},
         }) {
        SCOPED_TRACE(c.Accept);
        EXPECT_EQ(PreferredDataTypeOfAccept(QString::fromLatin1(c.Accept)), c.Type);
    }
    struct TWeight {
        const char* Entry;
        int Weight;
        const char* Rest;
    };
    // Weights are whole thousandths, cut and not rounded: 0.9999 gives 999. A missing, unreadable
    // or overflowing weight counts as 1000.
    for (const TWeight& w : std::vector<TWeight>{{"text/xml;q=0.25", 250, "text/xml"},
                                                 {"text/xml;q=x", 1000, "text/xml"},
                                                 {"text/xml;q=0", 0, "text/xml"},
                                                 {"text/xml", 1000, "text/xml"},
                                                 {"text/xml; q=0.9999", 999, "text/xml"},
                                                 {"text/xml;q=1e400", 1000, "text/xml"}}) {
        // AcceptWeight also strips the parameter from the string it is given, so each case needs
        // its own variable.
        QString entry = QString::fromLatin1(w.Entry);
        EXPECT_EQ(AcceptWeight(entry), w.Weight) << w.Entry;
        EXPECT_EQ(entry, QString::fromLatin1(w.Rest));
    }
}

TEST(RESTRequestParser, ARawBodySplitsAtAmpersandsAndBlanksUndecoded) {
    // The trailing "&&" adds no empty entries, and "%20" does not count as a blank.
    const IStringsPtr lines = RawBodyParameters(QStringLiteral("a=1&command=ON%20AIR b=2&&"));
    EXPECT_EQ(lines->Join(QStringLiteral("|")), QStringLiteral("a=1|command=ON%20AIR|b=2"));
    EXPECT_EQ(RawBodyParameters(QString())->GetCount(), 0);
}

} // namespace
