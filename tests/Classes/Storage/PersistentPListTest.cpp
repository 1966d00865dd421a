/*
 * These tests cover the conversion of XML property lists into the same storage tree that JSON
 * uses. The XML text is parsed into a document first, and PListNodeToPersistent then turns its
 * root element into nodes. An error can therefore come from either step, and its message tells
 * which one refused the input.
 */
#include "Classes/Storage/PersistentPList.h"
#include "Classes/Storage/XMLDocument.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

IPersistentStoragePtr Convert(const QString& iXML) {
    return PListNodeToPersistent(CreateXMLDocFromXML(iXML)->GetDocumentElement());
}

QString ConversionError(const QString& iXML) {
    return ErrorOf([&] { Convert(iXML); });
}

} // namespace

TEST(PersistentPList, ConvertsEveryValueElement) {
    // Dates and data blocks have no kind of their own in the tree and arrive as strings,
    // unchanged. Children of a dict are taken in pairs of key and value, so the comment must be
    // skipped or the pairs after it would shift.
    IPersistentStoragePtr tree = Convert(R"(<dict>
        <key>Name</key><string>Song &amp; Dance</string>
        <key>Track ID</key><integer>42</integer>
        <!-- comments between entries do not count -->
        <key>Rating</key><real>1.5</real>
        <key>Date Added</key><date>2021-03-04T05:06:07Z</date>
        <key>Artwork</key><data>AAEC</data>
        <key>Enabled</key><true/>
        <key>Disabled</key><false/>
        <key>Tracks</key><array><integer>-3</integer><dict/><array/><string></string></array>
    </dict>)");
    EXPECT_EQ(tree->AsJSon(false, false),
              R"({"Name":"Song & Dance","Track ID":42,"Rating":1.5,"Date Added":"2021-03-04T05:06:07Z",)"
              R"("Artwork":"AAEC","Enabled":true,"Disabled":false,"Tracks":[-3,{},[],""]})");
}

TEST(PersistentPList, DictPairsAndErrors) {
    EXPECT_EQ(Convert("<dict><key>a</key><string>1</string><key>b</key></dict>")->AsJSon(false, false),
              R"({"a":"1"})")
        << "an odd last child is ignored";
    EXPECT_EQ(ConversionError("<dict><string>a</string><string>1</string></dict>"),
              "Invalid node name in dict: string");
    EXPECT_EQ(ConversionError("<dict><key>a</key><string>1</string><key>a</key><true/></dict>"),
              "Duplicates not allowed");
    // One unknown element fails the whole conversion, even after a valid item.
    EXPECT_EQ(ConversionError("<array><string>a</string><foo/></array>"), "Invalid node name: foo");
    EXPECT_EQ(ConversionError("<integer>abc</integer>"), "'abc' is not a valid floating point value");
    // Some number parsers accept "inf"; here it is refused like any other text.
    EXPECT_EQ(ConversionError("<real>inf</real>"), "'inf' is not a valid floating point value");
    EXPECT_EQ(ConversionError("<string><b/></string>"),
              R"(Element "string" does not contain a single text node)");
}

TEST(PersistentPList, RealsUseThePointWhateverTheLocale) {
    QLocale saved;
    // German uses the comma as decimal sign and the point for grouping, so a conversion that
    // followed the locale would not give 1.5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    double value = Convert("<real>1.5</real>")->AsNumber()->GetValue();
    QLocale::setDefault(saved);
    EXPECT_EQ(value, 1.5);
}

TEST(PersistentPList, NestingDepthIsLimited) {
    auto nested = [](int iDepth) {
        return QString("<array>").repeated(iDepth) + QString("</array>").repeated(iDepth);
    };
    EXPECT_EQ(Convert(nested(PersistentMaxDepth))->GetType(), TPersistentType::ptArray);
    // For this message to appear, the XML reader has to accept the document first, so cMaxXMLDepth
    // must stay above PersistentMaxDepth.
    EXPECT_EQ(ConversionError(nested(PersistentMaxDepth + 1)),
              QStringLiteral("Property list nesting deeper than %1 levels").arg(PersistentMaxDepth));
    // Deeper than any document may be, it is refused when it is read.
    EXPECT_EQ(ConversionError(nested(200000)),
              QStringLiteral("XML elements are nested more than %1 levels deep").arg(cMaxXMLDepth));
}
