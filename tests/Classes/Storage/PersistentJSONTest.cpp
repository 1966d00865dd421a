/*
 * These tests pin down the JSON text form of the storage tree: how nodes are written by AsJSon,
 * and how ParsePersistentJSON, ParseJSONArray and ParsePersistentJSONStream turn text or bytes
 * back into nodes. AsJSon takes two flags, the first for the indented layout and the second for
 * escaping characters outside ASCII. Several tests write a tree, read it back and compare, so
 * reader and writer have to change together. Failures are checked by their message through
 * ErrorOf, which makes the exact wording part of the contract.
 */
#include "Classes/Storage/PersistentJSON.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

// QBuffer works on a QByteArray it can modify and does not own, so the bytes are copied into a
// local that outlives the stream.
IPersistentStoragePtr ParseBytes(const QByteArray& iBytes) {
    QByteArray data = iBytes;
    QBuffer stream(&data);
    stream.open(QIODevice::ReadOnly);
    stream.seek(stream.size()); // the reader starts from the beginning whatever the position
    return ParsePersistentJSONStream(stream);
}

// Nested(2) gives "[[]]", so iDepth is the number of arrays inside one another.
QString Nested(int iDepth) {
    return QString(iDepth, '[') + QString(iDepth, ']');
}

} // namespace

TEST(PersistentJSON, NumberForms) {
    // Numbers carry at most 15 significant digits, which is why 0.1 + 0.2 reads "0.3" and
    // 999999999999999.9 rounds up to "1E15". Plain notation reaches down to 0.00001 and up to 15
    // integer digits; 0.0000099 and 1e15 are the first cases beyond, written with an exponent that
    // has no plus sign or padding. JSON has no NaN or infinity, so both become null.
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {3, "3"},
        {-3, "-3"},
        {0.25, "0.25"},
        {1200, "1200"},
        {1e20, "1E20"},
        {1.5e-6, "1.5E-6"},
        {0.00001, "0.00001"},
        {0.000015, "0.000015"},
        {0.0000099, "9.9E-6"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {-1.25e100, "-1.25E100"},
        {1e-300, "1E-300"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {123456.789, "123456.789"},
        {12345678901234.5, "12345678901234.5"},
        {999999999999999.9, "1E15"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::make_shared<TPersistentNumber>(c.Value)->AsJSon(false, true), c.Text) << c.Text;
    // The second argument replaces the decimal point and leaves the exponent as it is.
    EXPECT_EQ(PersistentNumberText(1.5e-6, ","), "1,5E-6");
}

TEST(PersistentJSON, StringEscapes) {
    QString text = QStringLiteral("\b\t\n\f\r\"\\/\x01\x1f\x7f A\u00e9\u00ff\u0100\u266b") + QChar(0) +
                   QString::fromUtf8("\xf0\x9f\x98\x80");
    auto node = std::make_shared<TPersistentString>(text);
    // 0x7f is below 0x80 and no JSON control character, so it stays raw even with escaping on. It
    // sits in an ordinary literal because a raw one would keep the backslash.
    EXPECT_EQ(node->AsJSon(false, true), R"("\b\t\n\f\r\"\\\/\u0001\u001f)"
                                         "\x7f"
                                         R"( A\u00e9\u00ff\u0100\u266b\u0000\ud83d\ude00")");
    // With escaping off, the quote, the backslash and the null character are still escaped, while
    // the slash is written bare.
    EXPECT_EQ(node->AsJSon(false, false),
              "\"" + QStringLiteral("\b\t\n\f\r\\\"\\\\/\x01\x1f\x7f A\u00e9\u00ff\u0100\u266b") + "\\u0000" +
                  QString::fromUtf8("\xf0\x9f\x98\x80") + "\"");
    EXPECT_EQ(ParsePersistentJSON(node->AsJSon(false, true))->AsString()->GetValue(), text);
    // Without escaping, control characters stand raw, which strict JSON readers refuse; the
    // rest of the text reads back.
    auto printable = std::make_shared<TPersistentString>(QStringLiteral("a\"b\\c/\u00e9\u266b"));
    EXPECT_EQ(ParsePersistentJSON(printable->AsJSon(true, false))->AsString()->GetValue(),
              printable->GetValue());
}

TEST(PersistentJSON, AByteOrderMarkAtTheStartOfAStringIsText) {
    // Two marks are used, so a reader that strips a single leading one would still be caught.
    const QString marks = QString(2, QChar(0xFEFF));
    auto object = std::make_shared<TPersistentObject>();
    object->SetString(marks + "key", marks + "value");
    for (const bool escape : {true, false}) {
        const IPersistentObjectPtr read = ParsePersistentJSON(object->AsJSon(false, escape))->AsObject();
        // A missing name makes GetValue raise, so the test stops here if the key has changed.
        ASSERT_EQ(read->GetNames()->GetItem(0), marks + "key");
        EXPECT_EQ(read->GetValue(marks + "key")->AsString()->GetValue(), marks + "value");
    }
}

TEST(PersistentJSON, IndentedLayout) {
    auto object = std::make_shared<TPersistentObject>();
    object->SetString("name", "x");
    IPersistentArrayPtr list = object->CreateArray("list");
    list->AddNumber(1);
    list->AddNumber(2.5);
    // AddObject returns the new object and not the array, so the chained setters fill that object.
    list->AddObject()->SetBoolean("a", true)->SetNull("b");
    object->CreateObject("empty");
    object->CreateArray("none");
    object->CreateObject("sub")->CreateArray("deep")->AddString("s");

    // Each level indents by one space and lines end in CRLF. Array items share a line and the
    // closing bracket follows the last item directly, while an object puts each member and its
    // closing brace on lines of their own. Empty containers stay on one line.
    EXPECT_EQ(object->AsJSon(true, true), "{\r\n"
                                          " \"name\": \"x\",\r\n"
                                          " \"list\": [\r\n"
                                          "  1,2.5,{\r\n"
                                          "   \"a\": true,\r\n"
                                          "   \"b\": null\r\n"
                                          "  }],\r\n"
                                          " \"empty\": {},\r\n"
                                          " \"none\": [],\r\n"
                                          " \"sub\": {\r\n"
                                          "  \"deep\": [\r\n"
                                          "   \"s\"]\r\n"
                                          " }\r\n"
                                          "}");
    EXPECT_EQ(object->AsJSon(false, true),
              R"({"name":"x","list":[1,2.5,{"a":true,"b":null}],"empty":{},"none":[],"sub":{"deep":["s"]}})");
    EXPECT_EQ(ParsePersistentJSON(object->AsJSon(true, true))->AsJSon(false, true),
              object->AsJSon(false, true));
}

TEST(PersistentJSON, ReadingKeepsMemberOrderAndKinds) {
    // The numbers are already in the writer's own form, such as 1E20, so the output can be
    // compared with the input character by character.
    const QString text =
        R"({"zeta":1,"alpha":{"y":[],"b":"t","a":false},"mid":null,"Alpha":1E20,"big":1.5E-6})";
    EXPECT_EQ(ParsePersistentJSON(text)->AsJSon(false, true), text);

    IPersistentArrayPtr array = ParsePersistentJSON(R"( [1, 2.5, "s", true, null, {}] )")->AsArray();
    ASSERT_EQ(array->GetCount(), 6);
    const TPersistentType kinds[] = {TPersistentType::ptNumber, TPersistentType::ptNumber,
                                     TPersistentType::ptString, TPersistentType::ptBoolean,
                                     TPersistentType::ptNull,   TPersistentType::ptObject};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(array->GetItem(i)->GetType(), kinds[i]) << i;
    EXPECT_EQ(array->GetItem(1)->AsNumber()->GetValue(), 2.5);

    // This value exceeds the signed 64-bit range, so it has to be read as a double.
    EXPECT_EQ(ParsePersistentJSON("12345678901234567890")->AsNumber()->GetValue(), 12345678901234567890.0);
    EXPECT_EQ(ParsePersistentJSON("-7")->AsNumber()->GetValue(), -7);
    EXPECT_EQ(ParsePersistentJSON(R"("\u00e9\ud83d\ude00\/")")->AsString()->GetValue(),
              QString::fromUtf8("\xc3\xa9\xf0\x9f\x98\x80/"));
    EXPECT_EQ(ParsePersistentJSON("[1] trailing")->AsArray()->GetCount(), 1)
        << "text after the value is ignored";
    EXPECT_EQ(ParsePersistentJSON("{} {}")->GetType(), TPersistentType::ptObject);
}

TEST(PersistentJSON, InvalidTextIsRejected) {
    // Among these, "[1e400]" is valid grammar but overflows a double, and a raw control character
    // inside a string is refused as well.
    for (const char* text : {"", "   ", "{", "[1,]", "{'a':1}", "{\"a\"}", "{\"a\":}", "-", "NaN", "[1 2]",
                             "tru", "\"\x01\"", "\"unterminated", "/*c*/1", "[1e400]", "\"\\x\"", "+1"})
        EXPECT_EQ(ErrorOf([&] { ParsePersistentJSON(QString::fromUtf8(text)); }), "Not a valid JSON object")
            << text;
    EXPECT_EQ(ErrorOf([] { ParsePersistentJSON(R"({"a":1,"a":2})"); }), "Duplicates not allowed");

    // ParseJSONArray does not raise for these inputs: empty text, a root that is no array, broken
    // syntax and excessive depth all give an empty array.
    EXPECT_EQ(ParseJSONArray("")->GetCount(), 0);
    EXPECT_EQ(ParseJSONArray("{\"a\":[1]}")->GetCount(), 0);
    EXPECT_EQ(ParseJSONArray("[1,")->GetCount(), 0);
    EXPECT_EQ(ParseJSONArray(Nested(100000))->GetCount(), 0);
    EXPECT_EQ(ParseJSONArray("[1,[2]]")->GetCount(), 2);
}

TEST(PersistentJSON, NestingDepthIsLimited) {
    // The limit itself is allowed, both in reading and in writing; one level more is refused.
    IPersistentStoragePtr deepest = ParsePersistentJSON(Nested(PersistentMaxDepth));
    EXPECT_EQ(deepest->AsJSon(false, false), Nested(PersistentMaxDepth));
    const QString tooDeep = QStringLiteral("JSON nesting deeper than %1 levels").arg(PersistentMaxDepth);
    EXPECT_EQ(ErrorOf([] { ParsePersistentJSON(Nested(PersistentMaxDepth + 1)); }), tooDeep);
    // The brackets are never closed, yet the depth error is the one reported, so the limit has to
    // act while the text is being read.
    EXPECT_EQ(ErrorOf([] { ParsePersistentJSON(QString(1000000, '[')); }), tooDeep);
    EXPECT_EQ(ErrorOf([] { ParsePersistentJSON(QString(1000000, '{').replace("{", "{\"a\":")); }), tooDeep);

    // A tree built by hand that is too deep to be read back is not written either.
    auto root = std::make_shared<TPersistentObject>();
    IPersistentObjectPtr node = root;
    // The root is the first level, so this many nested objects below it make a tree one level too
    // deep.
    for (int i = 0; i < PersistentMaxDepth; ++i)
        node = node->CreateObject("a");
    EXPECT_EQ(ErrorOf([&] { root->AsJSon(true, true); }), tooDeep);
}

TEST(PersistentJSON, StreamsDecodeUtf8Latin1AndUtf16) {
    // The raw literal keeps the escape as six ASCII characters, so it is the JSON reader that
    // resolves it and not the byte decoding.
    EXPECT_EQ(ParseBytes(R"(["\u00e9"])")->AsArray()->GetItem(0)->AsString()->GetValue(),
              QStringLiteral("\u00e9"));
    EXPECT_EQ(ParseBytes("[\"caf\xc3\xa9 \xe2\x99\xab\"]")->AsArray()->GetItem(0)->AsString()->GetValue(),
              QStringLiteral("caf\u00e9 \u266b"))
        << "raw UTF-8 from peers is decoded, not read as one character per byte";
    // In UTF-8, 0xE9 announces two continuation bytes, but a quote follows, so the bytes cannot be
    // UTF-8.
    EXPECT_EQ(ParseBytes("[\"caf\xe9\"]")->AsArray()->GetItem(0)->AsString()->GetValue(),
              QStringLiteral("caf\u00e9"))
        << "bytes that are not UTF-8 are Latin-1";

    QString text = QStringLiteral("{\"k\":\"\u266b\"}");
    // FF FE marks little-endian UTF-16. The text is appended in the machine's own byte order, two
    // bytes per unit, so mark and text agree on little-endian machines.
    QByteArray utf16("\xff\xfe", 2);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(ParseBytes(utf16)->AsObject()->FindString("k", ""), QStringLiteral("\u266b"));
    // The Latin-1 fallback does not excuse bad syntax: the byte after the string is neither a
    // comma nor a closing bracket.
    EXPECT_EQ(ErrorOf([] { ParseBytes("[\"a\"\xff"); }), "Not a valid JSON object");
}

TEST(PersistentJSON, SaveWritesIndentedSevenBitText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto object = std::make_shared<TPersistentObject>();
    object->SetString("title", QStringLiteral("Caf\u00e9 \u266b"))->SetNumber("duration", 181.25);
    QString path = dir.filePath("doc.json");
    object->Save(path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "{\r\n \"title\": \"Caf\\u00e9 \\u266b\",\r\n \"duration\": 181.25\r\n}");
    // readAll has left the file at its end; the stream reader goes back to the start by itself.
    EXPECT_EQ(ParsePersistentJSONStream(file)->AsJSon(false, false), object->AsJSon(false, false));
    // Save does not create missing directories, it raises.
    EXPECT_THROW(object->Save(dir.filePath("missing/doc.json")), Exception);
}
