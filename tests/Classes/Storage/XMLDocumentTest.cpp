/*
 * Exercises the XML wrapper through its interfaces: documents are built or parsed, written as
 * text, bytes, a stream or a file, and usually read back for comparison. Each test makes its own
 * documents, and those that need files put them in a temporary folder that goes away with the
 * test. Two helpers serve the indented round trip: one builds a varied document, the other
 * flattens a subtree to text so that two trees can be compared with one string comparison. The
 * remaining tests pin down XPath selection, node ownership and lifetime, error behaviour,
 * character encodings and the treatment of entities.
 */
#include "Classes/Storage/XMLDocument.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Element names, attributes and texts of a subtree, one line per element, for comparing
// structures independently of layout.
QString Structure(const ISXMLNodePtr& iNode, int iLevel = 0) {
    QString result = QString(iLevel, ' ') + iNode->GetNodeName();
    // "*" matches child elements only, so text nodes, including whitespace that indentation might
    // leave behind, do not count as children here.
    ISXMLNodeListPtr elements = iNode->SelectNodes("*");
    ISXMLNodeListPtr attributes = iNode->SelectNodes("@*");
    for (int i = 0; i < attributes->GetCount(); ++i)
        result += QStringLiteral(" %1=[%2]")
                      .arg(attributes->GetItem(i)->GetNodeName(), attributes->GetItem(i)->GetNodeText());
    // Text is read only from elements without child elements, because GetNodeText raises EXMLError
    // on mixed content.
    if (elements->GetCount() == 0)
        result += " text=[" + iNode->GetNodeText() + "]";
    result += "\n";
    for (int i = 0; i < elements->GetCount(); ++i)
        result += Structure(elements->GetItem(i), iLevel + 1);
    return result;
}

// Builds a tree with the cases a writer can get wrong: markup characters and quotes in an
// attribute, non-ASCII text, an empty element, a line break inside a text, and elements three
// levels below the root.
ISXMLDocumentPtr SampleDocument() {
    ISXMLDocumentPtr doc = CreateXMLDoc();
    ISXMLNodePtr root = doc->CreateElement("Playlist");
    doc->SetDocumentElement(root);
    root->SetAttribute("Version", "3");
    ISXMLNodePtr item = root->AddChild("Item", "");
    item->SetAttribute("Class", "File & \"quoted\" <x>");
    item->AddChild("Title", QStringLiteral("Caf\u00e9 \u266b 1 < 2 & 3"));
    item->AddChild("Empty", "");
    item->AddChild("Lines", "first\nsecond");
    ISXMLNodePtr nested = item->AddChild("Cue", "");
    nested->AddChild("Position", "12.500");
    root->AddChild("Item", "")->AddChild("Title", "second");
    return doc;
}

} // namespace

TEST(XMLDocument, DocumentElementAndDeclaration) {
    ISXMLDocumentPtr doc = CreateXMLDoc();
    // A new document has no root: the element is null and the text is empty, and neither call
    // raises.
    EXPECT_EQ(doc->GetDocumentElement(), nullptr);
    EXPECT_EQ(doc->GetXML(false), "");

    doc->SetXML(R"(<?xml version="1.0" encoding="UTF-8"?><root a="1"><b>x</b></root>)");
    ASSERT_NE(doc->GetDocumentElement(), nullptr);
    EXPECT_EQ(doc->GetDocumentElement()->GetNodeName(), "root");
    // GetXML leaves out the declaration that GetXMLUTF8 writes: a QString is already decoded,
    // while bytes need their encoding named.
    EXPECT_EQ(doc->GetXML(false), R"(<root a="1"><b>x</b></root>)");
    EXPECT_TRUE(doc->GetXMLUTF8(false).startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));

    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    doc->SaveToStream(stream, true);
    // The stream must receive exactly the bytes GetXMLUTF8 returns for the same indent flag.
    EXPECT_EQ(stream.data(), doc->GetXMLUTF8(true));
}

TEST(XMLDocument, IndentedSaveReloadsToTheSameStructure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString path = dir.filePath("list.kxp");
    ISXMLDocumentPtr doc = SampleDocument();
    doc->SaveToFile(path, true);

    QFile file(path);
    // Opened without QIODevice::Text, so that CR LF reaches the checks below untranslated.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    EXPECT_TRUE(
        bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Playlist Version=\"3\">\r\n  <Item"))
        << bytes.constData();
    EXPECT_TRUE(bytes.contains("\r\n    <Title>Caf\xc3\xa9 \xe2\x99\xab 1 &lt; 2 &amp; 3</Title>\r\n"))
        << "UTF-8 text, two spaces per level, CR LF line ends";
    // Looks for a tag followed by a bare LF. The break inside "first\nsecond" follows a letter, so
    // it cannot trip this check.
    EXPECT_FALSE(bytes.contains(">\n")) << "one line end throughout";
    // Playlist, Item and Cue lie above Position, so three levels of two spaces give six.
    EXPECT_TRUE(bytes.contains("\r\n      <Position>12.500</Position>\r\n"));

    ISXMLDocumentPtr loaded = CreateXMLDocFromFile(path);
    EXPECT_EQ(Structure(loaded->GetDocumentElement()), Structure(doc->GetDocumentElement()));
    EXPECT_EQ(loaded->GetXML(false), doc->GetXML(false)) << "indentation is not read back as text";
    EXPECT_EQ(loaded->GetDocumentElement()->SelectNode("Item/Lines")->GetNodeText(), "first\nsecond");
}

TEST(XMLDocument, LineEndsOfTextsAndAttributesSurviveASave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An XML parser turns a literal CR or CR LF into LF, and a literal line break in an attribute
    // into a space, so these come back unchanged only if they are written as character references.
    // The lone "\r" is also a text of nothing but whitespace, which must not be dropped as if it
    // were indentation.
    const QStringList texts = {"one\rtwo", "one\r\ntwo", "\r", "one\n\rtwo\r\r\n", "one\ntwo"};
    for (const bool indent : {false, true}) {
        ISXMLDocumentPtr doc = CreateXMLDoc();
        ISXMLNodePtr root = doc->CreateElement("Comments");
        doc->SetDocumentElement(root);
        for (const QString& text : texts)
            root->AddChild("Comment", text)->SetAttribute("Note", text);
        const QString path = dir.filePath("comments.kxp");
        doc->SaveToFile(path, indent);
        // Reads the same document back by both routes, from the saved file and from the string,
        // since each has its own path to the parser.
        for (const ISXMLDocumentPtr& loaded :
             {CreateXMLDocFromFile(path), CreateXMLDocFromXML(doc->GetXML(indent))}) {
            const ISXMLNodeListPtr comments = loaded->GetDocumentElement()->SelectNodes("Comment");
            // Fatal on a mismatch, because the loop below indexes texts by the position of the
            // loaded comment.
            ASSERT_EQ(comments->GetCount(), texts.size());
            for (int i = 0; i < comments->GetCount(); ++i) {
                EXPECT_EQ(comments->GetItem(i)->GetNodeText(), texts[i]) << indent << " " << i;
                EXPECT_EQ(comments->GetItem(i)->GetAttribute("Note"), texts[i]) << indent << " " << i;
            }
        }
    }
    // XML cannot hold U+0000: it is left out, and what follows it stays.
    ISXMLDocumentPtr doc = CreateXMLDocFromXML("<r/>");
    const QString withNul = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
    doc->GetDocumentElement()->AddChild("t", withNul)->SetAttribute("a", withNul);
    // With the only character left out nothing remains, so the element is written as <only/>, like
    // one with an empty text.
    doc->GetDocumentElement()->AddChild("only", QString(QChar(0)));
    EXPECT_EQ(doc->GetXML(false), R"(<r><t a="beforeafter">beforeafter</t><only/></r>)");
}

TEST(XMLDocument, AttributesAndTexts) {
    // Holds one element for each kind of content: a CDATA section, text mixed with an element, and
    // plain text.
    ISXMLDocumentPtr doc = CreateXMLDocFromXML("<r><c><![CDATA[a <raw> & b]]></c><m>x<e/></m><t>old</t></r>");
    ISXMLNodePtr root = doc->GetDocumentElement();

    EXPECT_FALSE(root->HasAttribute("missing"));
    EXPECT_EQ(root->GetAttribute("missing"), "");
    root->SetAttribute("k", "1");
    root->SetAttribute("k", "2");
    EXPECT_TRUE(root->HasAttribute("k"));
    EXPECT_EQ(root->GetAttribute("k"), "2");
    EXPECT_EQ(root->SelectNodes("@k")->GetCount(), 1) << "setting again replaces, never duplicates";

    EXPECT_EQ(root->SelectNode("c")->GetNodeText(), "a <raw> & b");
    ISXMLNodePtr text = root->SelectNode("t");
    text->SetNodeText("new");
    EXPECT_EQ(text->GetNodeText(), "new");
    // Setting the text replaced the old text node; had it been added beside it, the count would be
    // 2.
    EXPECT_EQ(text->GetChildNodes()->GetCount(), 1);

    ISXMLNodePtr added = root->AddChild("added", "");
    EXPECT_EQ(added->GetNodeText(), "");
    EXPECT_EQ(root->GetChildNodes()->GetItem(root->GetChildNodes()->GetCount() - 1)->GetNodeName(), "added");

    ISXMLNodePtr mixed = root->SelectNode("m");
    try {
        mixed->GetNodeText();
        // FAIL leaves the test at once, so reaching this line means that GetNodeText returned
        // instead of raising.
        FAIL() << "mixed content has no single text";
    } catch (const EXMLError& error) {
        EXPECT_EQ(error.Message(), R"(Element "m" does not contain a single text node)");
    }
    // The root has child elements, so setting a text is refused and the children are not
    // overwritten.
    EXPECT_THROW(root->SetNodeText("x"), EXMLError);
    ISXMLNodeListPtr children = mixed->GetChildNodes();
    ASSERT_EQ(children->GetCount(), 2) << "every node kind, in document order";
    EXPECT_EQ(children->GetItem(0)->GetNodeName(), "#text");
    EXPECT_EQ(children->GetItem(1)->GetNodeName(), "e");
    // Valid indexes run from 0 to GetCount() - 1; with two children, 2 is the first one out of
    // range.
    EXPECT_THROW(children->GetItem(2), ERangeError);
}

TEST(XMLDocument, AByteOrderMarkAtTheStartOfATextIsText) {
    const QString mark(QChar(0xFEFF));
    ISXMLDocumentPtr doc = CreateXMLDocFromXML("<r/>");
    doc->GetDocumentElement()->SetAttribute("a", mark + "x");
    // Two marks in a row show whether a reader strips one from the start of the text: the result
    // would then be one mark and "y".
    doc->GetDocumentElement()->AddChild("t", mark + mark + "y");
    // The temporary document is gone after this statement; the root stays usable because nodes do
    // not depend on their document wrapper.
    ISXMLNodePtr root = CreateXMLDocFromXML(doc->GetXML(false))->GetDocumentElement();
    EXPECT_EQ(root->GetAttribute("a"), mark + "x");
    EXPECT_EQ(root->SelectNode("t")->GetNodeText(), mark + mark + "y");
}

TEST(XMLDocument, XPathSelection) {
    ISXMLDocumentPtr doc = CreateXMLDocFromXML(
        R"(<list><item id="1"><name>a</name></item><group><item id="2"><name>b</name></item></group>)"
        R"(<item id="3"><name>c</name></item></list>)");
    ISXMLNodePtr root = doc->GetDocumentElement();

    ISXMLNodeListPtr all = root->SelectNodes("//item");
    ASSERT_EQ(all->GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(all->GetItem(i)->GetAttribute("id"), QString::number(i + 1)) << "document order";
    // Finds items 1 and 3, the direct children; item 2 lies inside the group.
    EXPECT_EQ(root->SelectNodes("item")->GetCount(), 2) << "relative to the context node";
    EXPECT_EQ(root->SelectNode("group")->SelectNode("item/name")->GetNodeText(), "b");
    EXPECT_EQ(root->SelectNode("group")->SelectNodes("/list/item")->GetCount(), 2) << "absolute path";
    EXPECT_EQ(root->SelectNode("item[@id='3']/name")->GetNodeText(), "c");
    // The position counts among the item children of the root, so item[2] is the one with id 3,
    // not the nested one with id 2.
    ISXMLNodePtr attribute = root->SelectNode("item[2]/@id");
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->GetNodeName(), "id");
    EXPECT_EQ(attribute->GetNodeText(), "3");

    // Without a match, SelectNodes gives an empty list and SelectNode gives null, so only the
    // single form needs a null check.
    EXPECT_EQ(root->SelectNodes("nothing/here")->GetCount(), 0);
    EXPECT_EQ(root->SelectNode("nothing"), nullptr);
    EXPECT_THROW(root->SelectNodes("item[@id="), EXMLError);
    // The expression is valid XPath, but it yields a number, which cannot be returned as a list of
    // nodes.
    EXPECT_THROW(root->SelectNodes("count(item)"), EXMLError) << "not a node set";
}

TEST(XMLDocument, CreatedElementsStayOutsideUntilAppended) {
    ISXMLDocumentPtr doc = CreateXMLDocFromXML("<root><x/></root>");
    ISXMLNodePtr root = doc->GetDocumentElement();
    ISXMLNodePtr created = doc->CreateElement("x");
    ISXMLNodePtr child = created->AddChild("inner", "1");

    EXPECT_EQ(root->SelectNodes("//x")->GetCount(), 1);
    // A created element must not show up as a second top-level node of the document before it is
    // appended.
    EXPECT_EQ(root->SelectNodes("/*")->GetCount(), 1);
    EXPECT_EQ(doc->GetXML(false), "<root><x/></root>");
    EXPECT_EQ(created->SelectNodes("inner")->GetCount(), 1) << "a detached subtree can be searched itself";

    root->AppendChild(created);
    child->SetNodeText("2");
    created->SetAttribute("a", "b");
    EXPECT_EQ(doc->GetXML(false), R"(<root><x/><x a="b"><inner>2</inner></x></root>)")
        << "the wrappers keep editing the appended nodes";
    EXPECT_EQ(root->SelectNodes("//x")->GetCount(), 2);

    // The child lies below created, which is now below root, so this append would close a cycle.
    EXPECT_THROW(child->AppendChild(root), EXMLError) << "an element cannot go below its own descendant";
    // The element belongs to another document, and appending it here raises instead of moving it
    // over.
    EXPECT_THROW(root->AppendChild(CreateXMLDoc()->CreateElement("y")), EXMLError);

    ISXMLNodePtr replacement = doc->CreateElement("other");
    doc->SetDocumentElement(replacement);
    EXPECT_EQ(doc->GetXML(false), "<other/>");
    EXPECT_EQ(root->GetNodeName(), "root") << "the former root stays usable through its wrapper";
    // Searches from the new root no longer reach the former tree, although its wrappers still
    // work.
    EXPECT_EQ(replacement->SelectNodes("//x")->GetCount(), 0);
}

TEST(XMLDocument, NodesOutliveTheirDocumentWrapper) {
    ISXMLDocumentPtr doc = CreateXMLDocFromXML("<root><a>1</a></root>");
    ISXMLNodePtr root = doc->GetDocumentElement();
    EXPECT_EQ(root->GetOwnerDocument(), doc);
    doc->SetXML("<replaced/>");
    // SetXML gives the document a new tree, while the old one stays alive for the wrapper that
    // still refers to it.
    EXPECT_EQ(root->SelectNode("a")->GetNodeText(), "1");
    doc.reset();
    // A node does not keep its document alive: once the last reference is dropped, the owner reads
    // as null, yet the node can still be edited.
    EXPECT_EQ(root->GetOwnerDocument(), nullptr);
    EXPECT_EQ(root->AddChild("b", "2")->GetXML(false), "<b>2</b>");
}

TEST(XMLDocument, ParseErrorsRaiseAndKeepTheDocument) {
    ISXMLDocumentPtr doc = CreateXMLDocFromXML("<kept/>");
    // Empty input, an unclosed element, a mismatched end tag and plain text each have to fail in
    // both the string and the byte entry point.
    for (const char* text : {"", "<a>", "<a></b>", "no xml"}) {
        EXPECT_THROW(doc->SetXML(text), EXMLError) << text;
        EXPECT_THROW(doc->SetXMLUTF8(text), EXMLError) << text;
    }
    // Eight failed loads later the old content is still there, so a parse has to succeed before it
    // replaces anything.
    EXPECT_EQ(doc->GetXML(false), "<kept/>");
    EXPECT_THROW(doc->LoadFromFile("/nonexistent/dir/file.xml"), Exception);
}

TEST(XMLDocument, EncodingComesFromTheContent) {
    // The byte order mark FF FE announces UTF-16 in little-endian order; there is no declaration
    // to name the encoding.
    QByteArray utf16("\xff\xfe", 2);
    QString text = QStringLiteral("<a>\u00e9\u20ac</a>");
    // size() counts 16-bit units, hence two bytes for each.
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QBuffer stream(&utf16);
    stream.open(QIODevice::ReadOnly);
    ISXMLDocumentPtr doc = CreateXMLDoc();
    doc->LoadFromStream(stream);
    EXPECT_EQ(doc->GetDocumentElement()->GetNodeText(), QStringLiteral("\u00e9\u20ac"));

    // The single byte E9 is é in ISO-8859-1 but incomplete as UTF-8, so the text comes out right
    // only if the declaration is followed.
    doc->SetXMLUTF8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9</a>");
    EXPECT_EQ(doc->GetDocumentElement()->GetNodeText(), QStringLiteral("\u00e9"));
    EXPECT_TRUE(doc->GetXMLUTF8(false).endsWith("<a>\xc3\xa9</a>\r\n")) << "saved as UTF-8";

    // The string is already decoded, so its declaration must be ignored; following it would turn é
    // into other characters.
    doc->SetXML(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\u00e9</a>"));
    EXPECT_EQ(doc->GetDocumentElement()->GetNodeText(), QStringLiteral("\u00e9")) << "text is decoded once";
}

TEST(XMLDocument, NeverResolvesEntitiesOrDTDs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both files really exist and hold recognisable words, so a parser that followed the
    // references would leave a trace in the results.
    QFile secret(dir.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOPSECRET");
    // Closing flushes the content to disk before the parser could try to open the file.
    secret.close();
    QFile dtd(dir.filePath("evil.dtd"));
    ASSERT_TRUE(dtd.open(QIODevice::WriteOnly));
    dtd.write("<!ENTITY fromdtd \"DTDVALUE\">");
    dtd.close();

    // The references cover an external entity (a), an internal one built from another (b), one
    // declared only in the external DTD (c), and a predefined and a numeric one (d).
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>"
                                 "<!DOCTYPE r SYSTEM \"file://%1\" ["
                                 "<!ENTITY xxe SYSTEM \"file://%2\">"
                                 "<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]>"
                                 "<r><a>&xxe;</a><b>&lol2;</b><c>&fromdtd;</c><d>&amp;&#65;</d></r>")
                      .arg(dtd.fileName(), secret.fileName());
    QByteArray bytes = xml.toUtf8();
    ISXMLDocumentPtr doc = CreateXMLDoc();
    doc->SetXMLUTF8(bytes);
    ISXMLNodePtr root = doc->GetDocumentElement();
    EXPECT_EQ(root->SelectNode("a")->GetNodeText(), "&xxe;");
    // Expanded, this would read "lollollollol"; instead the reference itself stays as the text.
    EXPECT_EQ(root->SelectNode("b")->GetNodeText(), "&lol2;");
    EXPECT_EQ(root->SelectNode("c")->GetNodeText(), "&fromdtd;");
    EXPECT_EQ(root->SelectNode("d")->GetNodeText(), "&A") << "predefined and character references still work";
    EXPECT_FALSE(doc->GetXMLUTF8(false).contains("TOPSECRET"));
    EXPECT_FALSE(doc->GetXMLUTF8(false).contains("DTDVALUE"));
    EXPECT_FALSE(doc->GetXMLUTF8(false).contains("DOCTYPE")) << "the DTD is not kept or written back";
}
