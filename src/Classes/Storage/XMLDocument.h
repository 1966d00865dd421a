#pragma once

#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Interface.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// Every XML file and XML text of the system goes through these three interfaces; nothing
// outside this unit touches the DOM library. A document and its nodes are used by one
// thread at a time.

class ISXMLDocument;
class ISXMLNode;
class ISXMLNodeList;
using ISXMLDocumentPtr = std::shared_ptr<ISXMLDocument>;
using ISXMLNodePtr = std::shared_ptr<ISXMLNode>;
using ISXMLNodeListPtr = std::shared_ptr<ISXMLNodeList>;

// Parse errors, XPath errors and misuse of nodes (appending a node of another document).
class EXMLError : public Exception {
public:
    using Exception::Exception;
};

class ISXMLDocument : public virtual IInterface {
public:
    // The root element, or nullptr when the document has none.
    virtual ISXMLNodePtr GetDocumentElement() = 0;
    // Makes the element (of this document) the root, replacing any former root.
    virtual void SetDocumentElement(const ISXMLNodePtr& iNode) = 0;
    // A new element of this document, not attached anywhere yet.
    virtual ISXMLNodePtr CreateElement(const QString& iTagName) = 0;
    // The text of the root element only: no declaration, nothing outside the root.
    virtual QString GetXML(bool iIndent) = 0;
    virtual void SetXML(const QString& iValue) = 0;
    // Exactly the bytes that SaveToStream(iIndent) writes.
    virtual QByteArray GetXMLUTF8(bool iIndent) = 0;
    virtual void SetXMLUTF8(const QByteArray& iValue) = 0;
    virtual void LoadFromFile(const QString& iFilename) = 0;
    virtual void SaveToFile(const QString& iFilename, bool iIndent) = 0;
    // Reads from the current position to the end; the encoding comes from the content.
    virtual void LoadFromStream(QIODevice& iStream) = 0;
    virtual void SaveToStream(QIODevice& iStream, bool iIndent) = 0;
};

class ISXMLNode : public virtual IInterface {
public:
    // nullptr once the document wrapper is gone.
    virtual ISXMLDocumentPtr GetOwnerDocument() = 0;
    virtual QString GetNodeName() = 0;
    // Empty for an element without children, else the text of its one text or CDATA child;
    // any other content raises EXMLError.
    virtual QString GetNodeText() = 0;
    virtual void SetNodeText(const QString& iValue) = 0;
    virtual bool HasAttribute(const QString& iName) = 0;
    virtual QString GetAttribute(const QString& iName) = 0;
    virtual void SetAttribute(const QString& iName, const QString& iValue) = 0;
    // Child nodes of every kind, in document order.
    virtual ISXMLNodeListPtr GetChildNodes() = 0;
    virtual ISXMLNodePtr AddChild(const QString& iName, const QString& iValue) = 0;
    // Moves the node (of the same document) to the end of this node's children.
    virtual void AppendChild(const ISXMLNodePtr& iNode) = 0;
    // XPath 1.0 with this node as context; nullptr / an empty list when nothing matches.
    virtual ISXMLNodePtr SelectNode(const QString& iPath) = 0;
    virtual ISXMLNodeListPtr SelectNodes(const QString& iPath) = 0;
    virtual QString GetXML(bool iIndent) = 0;
};

class ISXMLNodeList : public virtual IInterface {
public:
    virtual int GetCount() = 0;
    virtual ISXMLNodePtr GetItem(int iIndex) = 0;
};

// How deep elements may stand within each other in a document that is read: deep enough
// for 500 containers within each other in a playlist or desktop file.
constexpr int cMaxXMLDepth = 1024;

ISXMLDocumentPtr CreateXMLDoc();
ISXMLDocumentPtr CreateXMLDocFromXML(const QString& iXML);
ISXMLDocumentPtr CreateXMLDocFromFile(const QString& iFilename);
