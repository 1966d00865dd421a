#include "Classes/Storage/XMLDocument.h"

#include "Classes/Routines/TextRoutines.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <pugixml.hpp>

#include <algorithm>
#include <vector>

namespace {

// The DOM of one loaded document. Wrappers of its nodes share it, so a node stays valid
// while any wrapper holds it, even after the document wrapper has loaded other content.
//
// The DOM library has no free-standing nodes: elements that are created but not yet
// attached live under a hidden holder element at document level, which GetDocumentElement,
// the saved text and XPath results outside it never show. Moving nodes in and out of the
// holder (instead of copying or deleting them) keeps every wrapper pointing at its node.
struct TXMLStore {
    pugi::xml_document Document;
    pugi::xml_node Detached;

    pugi::xml_node DetachedHolder() {
        if (!Detached)
            Detached = Document.append_child(pugi::node_element);
        return Detached;
    }

    bool IsDetached(pugi::xml_node iNode) const {
        if (!Detached)
            return false;
        for (; iNode; iNode = iNode.parent())
            if (iNode == Detached)
                return true;
        return false;
    }

    pugi::xml_node Root() const {
        for (pugi::xml_node node = Document.first_child(); node; node = node.next_sibling())
            if (node.type() == pugi::node_element && node != Detached)
                return node;
        return {};
    }
};
using TXMLStorePtr = std::shared_ptr<TXMLStore>;

const char XMLDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

QByteArray ToUtf8(const QString& iText) {
    return iText.toUtf8();
}

// XML has no way to hold U+0000, and the library would end the text at the first one.
QByteArray TextToUtf8(const QString& iText) {
    return iText.contains(QChar(0)) ? QString(iText).remove(QChar(0)).toUtf8() : iText.toUtf8();
}

QString FromUtf8(const char* iText) {
    return Utf8ValueToString(QByteArrayView(iText));
}

// Appends what the library prints to a byte array, each LF as iLineEnd. The library writes a
// CR of a text as it is, and every reader turns a raw CR into LF; as a character reference
// it comes back as the CR it was. (The layout itself uses LF only.) Done as the text comes,
// so that a large document is held once, not again in a copy for each replacement.
class TByteArrayWriter : public pugi::xml_writer {
public:
    TByteArrayWriter(QByteArray& oTarget, QByteArrayView iLineEnd) : fTarget(oTarget), fLineEnd(iLineEnd) {}
    void write(const void* iData, size_t iSize) override {
        const char* data = static_cast<const char*>(iData);
        const char* const end = data + iSize;
        while (data != end) {
            const char* const special =
                std::find_if(data, end, [](char c) { return c == '\r' || c == '\n'; });
            fTarget.append(data, special - data);
            if (special == end)
                break;
            fTarget.append(*special == '\r' ? QByteArrayView("&#13;") : fLineEnd);
            data = special + 1;
        }
    }

private:
    QByteArray& fTarget;
    QByteArrayView fLineEnd;
};

// Elements on lines of their own, two spaces per level; text-only elements stay on one line.
void PrintNode(pugi::xml_node iNode, bool iIndent, QByteArray& ioTarget, QByteArrayView iLineEnd) {
    TByteArrayWriter writer(ioTarget, iLineEnd);
    iNode.print(writer, "  ", iIndent ? pugi::format_indent : pugi::format_raw, pugi::encoding_utf8);
}

QString PrintedText(pugi::xml_node iNode, bool iIndent) {
    if (!iNode)
        return {};
    QByteArray text;
    PrintNode(iNode, iIndent, text, "\n");
    if (iIndent && text.endsWith('\n'))
        text.chop(1);
    return QString::fromUtf8(text);
}

// The readers of the system's documents take each element in a call of its own, as do the
// saving and the freeing of what they built; a document nested deeper is refused whole.
void RefuseDeepNesting(const pugi::xml_document& iDocument) {
    int depth = 0;
    pugi::xml_node node = iDocument.first_child();
    while (node) {
        if (pugi::xml_node child = node.first_child()) {
            if (++depth > cMaxXMLDepth)
                throw EXMLError(
                    QStringLiteral("XML elements are nested more than %1 levels deep").arg(cMaxXMLDepth));
            node = child;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node)
            node = node.next_sibling();
    }
}

TXMLStorePtr Parse(const char* iData, size_t iSize, pugi::xml_encoding iEncoding) {
    auto store = std::make_shared<TXMLStore>();
    // The default options resolve no external entity and read no DTD: a DOCTYPE is
    // skipped and an entity other than the five predefined ones stays as text.
    pugi::xml_parse_result result = store->Document.load_buffer(iData, iSize, pugi::parse_default, iEncoding);
    if (!result)
        throw EXMLError(QStringLiteral("XML parse error at offset %1: %2")
                            .arg(result.offset)
                            .arg(QString::fromUtf8(result.description())));
    RefuseDeepNesting(store->Document);
    return store;
}

QString NodeKindName(pugi::xml_node_type iType) {
    switch (iType) {
    case pugi::node_pcdata:
        return QStringLiteral("#text");
    case pugi::node_cdata:
        return QStringLiteral("#cdata-section");
    case pugi::node_comment:
        return QStringLiteral("#comment");
    case pugi::node_document:
        return QStringLiteral("#document");
    default:
        return {};
    }
}

bool IsTextNode(pugi::xml_node iNode) {
    return iNode.type() == pugi::node_pcdata || iNode.type() == pugi::node_cdata;
}

class TSXMLNodeList;

class TSXMLNode final : public ISXMLNode {
public:
    TSXMLNode(TXMLStorePtr iStore, std::weak_ptr<ISXMLDocument> iOwner, pugi::xpath_node iNode)
        : fStore(std::move(iStore)), fOwnerDocument(std::move(iOwner)), fNode(iNode.node()),
          fAttribute(iNode.attribute()) {
        if (fAttribute)
            fNode = iNode.parent();
    }

    const TXMLStorePtr& Store() const { return fStore; }
    pugi::xml_node Node() const { return fNode; }
    bool IsAttribute() const { return static_cast<bool>(fAttribute); }

    ISXMLDocumentPtr GetOwnerDocument() override { return fOwnerDocument.lock(); }

    QString GetNodeName() override {
        if (fAttribute)
            return FromUtf8(fAttribute.name());
        if (fNode.type() == pugi::node_element)
            return FromUtf8(fNode.name());
        return NodeKindName(fNode.type());
    }

    QString GetNodeText() override {
        if (fAttribute)
            return FromUtf8(fAttribute.value());
        if (fNode.type() != pugi::node_element)
            return FromUtf8(fNode.value());
        pugi::xml_node child = fNode.first_child();
        if (!child)
            return {};
        if (IsTextNode(child) && !child.next_sibling())
            return FromUtf8(child.value());
        throw NoSingleTextNode();
    }

    void SetNodeText(const QString& iValue) override {
        QByteArray value = TextToUtf8(iValue);
        if (fAttribute) {
            fAttribute.set_value(value.constData());
            return;
        }
        if (fNode.type() != pugi::node_element) {
            fNode.set_value(value.constData());
            return;
        }
        pugi::xml_node child = fNode.first_child();
        if (!child) {
            if (!value.isEmpty())
                fNode.append_child(pugi::node_pcdata).set_value(value.constData());
            return;
        }
        if (IsTextNode(child) && !child.next_sibling()) {
            child.set_value(value.constData());
            return;
        }
        throw NoSingleTextNode();
    }

    bool HasAttribute(const QString& iName) override {
        return !fAttribute && static_cast<bool>(fNode.attribute(ToUtf8(iName).constData()));
    }

    QString GetAttribute(const QString& iName) override {
        if (fAttribute)
            return {};
        return FromUtf8(fNode.attribute(ToUtf8(iName).constData()).value());
    }

    void SetAttribute(const QString& iName, const QString& iValue) override {
        QByteArray name = ToUtf8(iName);
        if (fAttribute || fNode.type() != pugi::node_element)
            throw EXMLError(QStringLiteral("Node \"%1\" cannot hold attributes").arg(GetNodeName()));
        pugi::xml_attribute attribute = fNode.attribute(name.constData());
        if (!attribute)
            attribute = fNode.append_attribute(name.constData());
        attribute.set_value(TextToUtf8(iValue).constData());
    }

    ISXMLNodeListPtr GetChildNodes() override;

    ISXMLNodePtr AddChild(const QString& iName, const QString& iValue) override {
        if (fAttribute || fNode.type() != pugi::node_element)
            throw EXMLError(QStringLiteral("Node \"%1\" cannot hold elements").arg(GetNodeName()));
        pugi::xml_node child = fNode.append_child(ToUtf8(iName).constData());
        auto result = std::make_shared<TSXMLNode>(fStore, fOwnerDocument, pugi::xpath_node(child));
        result->SetNodeText(iValue);
        return result;
    }

    void AppendChild(const ISXMLNodePtr& iNode) override {
        auto* other = dynamic_cast<TSXMLNode*>(iNode.get());
        if (!other || other->fStore != fStore)
            throw EXMLError(QStringLiteral("The node to append belongs to another document"));
        if (fAttribute || other->fAttribute || !fNode.append_move(other->fNode))
            throw EXMLError(
                QStringLiteral("Cannot append \"%1\" to \"%2\"").arg(other->GetNodeName(), GetNodeName()));
    }

    ISXMLNodePtr SelectNode(const QString& iPath) override;
    ISXMLNodeListPtr SelectNodes(const QString& iPath) override;

    QString GetXML(bool iIndent) override {
        if (fAttribute)
            return QStringLiteral("%1=\"%2\"").arg(GetNodeName(), FromUtf8(fAttribute.value()));
        return PrintedText(fNode.type() == pugi::node_document ? fStore->Root() : fNode, iIndent);
    }

private:
    EXMLError NoSingleTextNode() {
        return EXMLError(
            QStringLiteral("Element \"%1\" does not contain a single text node").arg(GetNodeName()));
    }

    std::vector<pugi::xpath_node> Select(const QString& iPath);

    TXMLStorePtr fStore;
    std::weak_ptr<ISXMLDocument> fOwnerDocument;
    pugi::xml_node fNode; // the element of an attribute node
    pugi::xml_attribute fAttribute;
};

class TSXMLNodeList final : public ISXMLNodeList {
public:
    TSXMLNodeList(TXMLStorePtr iStore, std::weak_ptr<ISXMLDocument> iOwner,
                  std::vector<pugi::xpath_node> iNodes)
        : fStore(std::move(iStore)), fOwnerDocument(std::move(iOwner)), fInternalNodeList(std::move(iNodes)) {
    }

    int GetCount() override { return static_cast<int>(fInternalNodeList.size()); }

    ISXMLNodePtr GetItem(int iIndex) override {
        if (iIndex < 0 || iIndex >= GetCount())
            throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(iIndex));
        return std::make_shared<TSXMLNode>(fStore, fOwnerDocument, fInternalNodeList[size_t(iIndex)]);
    }

private:
    TXMLStorePtr fStore;
    std::weak_ptr<ISXMLDocument> fOwnerDocument;
    std::vector<pugi::xpath_node> fInternalNodeList;
};

ISXMLNodeListPtr TSXMLNode::GetChildNodes() {
    std::vector<pugi::xpath_node> children;
    if (!fAttribute)
        for (pugi::xml_node child = fNode.first_child(); child; child = child.next_sibling())
            if (child != fStore->Detached)
                children.emplace_back(child);
    return std::make_shared<TSXMLNodeList>(fStore, fOwnerDocument, std::move(children));
}

std::vector<pugi::xpath_node> TSXMLNode::Select(const QString& iPath) {
    pugi::xpath_node_set found;
    try {
        pugi::xpath_query query(ToUtf8(iPath).constData());
        found = query.evaluate_node_set(fAttribute ? pugi::xpath_node(fAttribute, fNode)
                                                   : pugi::xpath_node(fNode));
    } catch (const pugi::xpath_exception& error) {
        throw EXMLError(QStringLiteral("Invalid XPath expression \"%1\": %2")
                            .arg(iPath, QString::fromUtf8(error.what())));
    }
    found.sort();
    // Elements waiting to be attached are not part of the document, unless the search
    // starts among them.
    bool fromDetached = fStore->IsDetached(fNode);
    std::vector<pugi::xpath_node> result;
    result.reserve(found.size());
    for (const pugi::xpath_node& node : found) {
        pugi::xml_node element = node.attribute() ? node.parent() : node.node();
        if (fromDetached || !fStore->IsDetached(element))
            result.push_back(node);
    }
    return result;
}

ISXMLNodePtr TSXMLNode::SelectNode(const QString& iPath) {
    std::vector<pugi::xpath_node> found = Select(iPath);
    if (found.empty())
        return nullptr;
    return std::make_shared<TSXMLNode>(fStore, fOwnerDocument, found.front());
}

ISXMLNodeListPtr TSXMLNode::SelectNodes(const QString& iPath) {
    return std::make_shared<TSXMLNodeList>(fStore, fOwnerDocument, Select(iPath));
}

class TSXMLDocument final : public ISXMLDocument, public std::enable_shared_from_this<TSXMLDocument> {
public:
    TSXMLDocument() : fDocument(std::make_shared<TXMLStore>()) {}

    ISXMLNodePtr GetDocumentElement() override {
        pugi::xml_node root = fDocument->Root();
        if (!root)
            return nullptr;
        return NewNode(root);
    }

    void SetDocumentElement(const ISXMLNodePtr& iNode) override {
        auto* node = dynamic_cast<TSXMLNode*>(iNode.get());
        if (!node || node->Store() != fDocument || node->IsAttribute() ||
            node->Node().type() != pugi::node_element)
            throw EXMLError(QStringLiteral("The document element must be an element of this document"));
        pugi::xml_node former = fDocument->Root();
        if (former == node->Node())
            return;
        // The former root is kept aside, not deleted: wrappers of it may still be held.
        if (former)
            fDocument->DetachedHolder().append_move(former);
        if (!fDocument->Document.append_move(node->Node()))
            throw EXMLError(
                QStringLiteral("Cannot make \"%1\" the document element").arg(node->GetNodeName()));
    }

    ISXMLNodePtr CreateElement(const QString& iTagName) override {
        return NewNode(fDocument->DetachedHolder().append_child(ToUtf8(iTagName).constData()));
    }

    QString GetXML(bool iIndent) override { return PrintedText(fDocument->Root(), iIndent); }

    void SetXML(const QString& iValue) override {
        // Already decoded text: a declared encoding must not decode it a second time.
        QByteArray text = ToUtf8(iValue);
        fDocument = Parse(text.constData(), size_t(text.size()), pugi::encoding_utf8);
    }

    // The declaration, then the root element: what is saved is always UTF-8, whatever the
    // document was loaded from.
    QByteArray GetXMLUTF8(bool iIndent) override {
        QByteArray result(XMLDeclaration);
        if (pugi::xml_node root = fDocument->Root()) {
            // One line end throughout the file, the declaration's; a reader turns CR LF in
            // text back into the LF it was.
            PrintNode(root, iIndent, result, "\r\n");
            if (!result.endsWith('\n'))
                result += "\r\n";
        }
        return result;
    }

    void SetXMLUTF8(const QByteArray& iValue) override {
        fDocument = Parse(iValue.constData(), size_t(iValue.size()), pugi::encoding_auto);
    }

    void LoadFromFile(const QString& iFilename) override {
        QFile file(iFilename);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(iFilename, file.errorString()));
        LoadFromStream(file);
    }

    void SaveToFile(const QString& iFilename, bool iIndent) override {
        QSaveFile file(iFilename);
        if (!file.open(QIODevice::WriteOnly))
            throw Exception(
                QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
        SaveToStream(file, iIndent);
        if (!file.commit())
            throw Exception(
                QStringLiteral("Cannot write file \"%1\". %2").arg(iFilename, file.errorString()));
    }

    void LoadFromStream(QIODevice& iStream) override { SetXMLUTF8(iStream.readAll()); }

    void SaveToStream(QIODevice& iStream, bool iIndent) override {
        QByteArray data = GetXMLUTF8(iIndent);
        if (iStream.write(data) != data.size())
            throw Exception(QStringLiteral("Stream write error. %1").arg(iStream.errorString()));
    }

private:
    ISXMLNodePtr NewNode(pugi::xml_node iNode) {
        return std::make_shared<TSXMLNode>(fDocument, weak_from_this(), pugi::xpath_node(iNode));
    }

    TXMLStorePtr fDocument;
};

} // namespace

ISXMLDocumentPtr CreateXMLDoc() {
    return std::make_shared<TSXMLDocument>();
}

ISXMLDocumentPtr CreateXMLDocFromXML(const QString& iXML) {
    ISXMLDocumentPtr result = CreateXMLDoc();
    result->SetXML(iXML);
    return result;
}

ISXMLDocumentPtr CreateXMLDocFromFile(const QString& iFilename) {
    ISXMLDocumentPtr result = CreateXMLDoc();
    result->LoadFromFile(iFilename);
    return result;
}
