/*
 * Declares the XML interfaces and creation functions to a script engine and binds each declaration
 * to a lambda that forwards to the native object. On a call, the wrapper made by AddMethods casts
 * the script's object to the native interface, then the lambda reads its arguments by position,
 * calls the object and stores the result in the call. Objects cross the border through ToScript
 * and FromScript. The interfaces have to be declared before their methods, because the methods
 * name one another's types.
 */
#include "Classes/Scripting/XMLImport.h"

#include "Classes/Scripting/ScriptObjects.h"
#include "Classes/Scripting/ScriptStream.h"
#include "Classes/Storage/XMLDocument.h"
#include "Platform/Script/ScriptEngine.h"

#include <functional>

namespace {

// A UTF8String of a script holds one byte a character.
QString BytesToScript(const QByteArray& iBytes) {
    // Latin-1 maps each byte to the character of the same number, so nothing is decoded: the UTF-8
    // bytes C3 A9 of "é" become the two characters U+00C3 and U+00A9. Decoding as UTF-8 here would
    // give the script one character and break the way back.
    return QString::fromLatin1(iBytes);
}
// The reverse of BytesToScript, exact for characters up to U+00FF. A higher character has no
// Latin-1 byte, so the text must hold encoded bytes, not ordinary Unicode text.
QByteArray BytesFromScript(const QString& iText) {
    return iText.toLatin1();
}

// The object comes as a reference because the wrapper in AddMethods has already made sure that
// there is one.
template <class I>
using TMethod = std::function<void(I& iSelf, TScriptCall& ioCall)>;

// Adds methods to an interface that the engine already knows. Each entry pairs the script
// declaration with its code, and the two must agree: the lambda's argument indexes count from 0 in
// the order of the declared parameters, and the Return call has to suit the declared result type.
template <class I>
void AddMethods(TScriptEngine& ioEngine, const QString& iInterface,
                std::initializer_list<std::pair<const char*, TMethod<I>>> iMethods) {
    for (const auto& entry : iMethods) {
        const TMethod<I>& method = entry.second;
        // The wrapper captures a copy of the method, since the initializer list is gone when a
        // script makes the call. ScriptSelf raises if the object lacks interface I, and the
        // pointer it returns lives until the method has finished, which keeps the object alive
        // meanwhile.
        ioEngine.AddInterfaceMethod(
            iInterface, QString::fromLatin1(entry.first),
            [method](TScriptCall& ioCall) { method(*ScriptSelf<I>(ioCall.fSelf), ioCall); });
    }
}

// An object argument as interface I. Unlike ScriptSelf it does not raise: nil, or an object that
// lacks I, arrives as an empty pointer and is passed on to the native method.
template <class I>
std::shared_ptr<I> Argument(const TScriptCall& iCall, size_t iIndex) {
    return FromScript<I>(iCall.Object(iIndex));
}

} // namespace

void TPSImport_SimpleXMLInterface::Declare(TScriptEngine& ioEngine) {
    const QString document = QStringLiteral("ISXMLDocument");
    const QString node = QStringLiteral("ISXMLNode");
    const QString nodeList = QStringLiteral("ISXMLNodeList");
    // Each declaration names only types declared before it.
    ioEngine.AddType(QStringLiteral("UTF8String = AnsiString"));
    // The last argument is the test behind the script's "as": it succeeds when the object can be
    // cast to the native interface. All three interfaces are added without methods first, because
    // ISXMLNode returns documents and lists while both of those return nodes.
    ioEngine.AddInterface(document, QStringLiteral("{337491F9-3B7B-47DB-915A-FF90EAEEF1D4}"),
                          QStringLiteral("IUnknown"), ScriptSupports<ISXMLDocument>());
    ioEngine.AddInterface(nodeList, QStringLiteral("{05308D52-30C6-4230-9BA7-10E034B66F3C}"),
                          QStringLiteral("IUnknown"), ScriptSupports<ISXMLNodeList>());
    ioEngine.AddInterface(node, QStringLiteral("{58973479-CBA8-4838-BF5F-DE02BA1B7DA9}"),
                          QStringLiteral("IUnknown"), ScriptSupports<ISXMLNode>());
    AddMethods<ISXMLNode>(
        ioEngine, node,
        {
            {"Function GetOwnerDocument : ISXMLDocument",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) {
                 ioCall.ReturnObject(ToScript(iSelf.GetOwnerDocument()));
             }},
            {"Function GetNodeName : string",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) { ioCall.ReturnString(iSelf.GetNodeName()); }},
            {"Function GetNodeText : string",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) { ioCall.ReturnString(iSelf.GetNodeText()); }},
            {"Procedure SetNodeText( iValue : string)",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) { iSelf.SetNodeText(ioCall.String(0)); }},
            {"Function HasAttribute( iName : string) : boolean",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) {
                 ioCall.ReturnBool(iSelf.HasAttribute(ioCall.String(0)));
             }},
            {"Function GetAttribute( iName : string) : string",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) {
                 ioCall.ReturnString(iSelf.GetAttribute(ioCall.String(0)));
             }},
            {"Procedure SetAttribute( iName, iValue : string)",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) {
                 // "iName, iValue : string" declares two parameters, so the name is argument 0 and
                 // the value argument 1.
                 iSelf.SetAttribute(ioCall.String(0), ioCall.String(1));
             }},
            {"Function GetChildNodes : ISXMLNodeList",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) {
                 ioCall.ReturnObject(ToScript(iSelf.GetChildNodes()));
             }},
            {"Function AddChild( iName : string; iValue : string) : ISXMLNode",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) {
                 ioCall.ReturnObject(ToScript(iSelf.AddChild(ioCall.String(0), ioCall.String(1))));
             }},
            {"Procedure AppendChild( iNode : ISXMLNode)",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) {
                 // A nil node reaches AppendChild as an empty pointer.
                 iSelf.AppendChild(Argument<ISXMLNode>(ioCall, 0));
             }},
            {"Function SelectNode( iPath : string) : ISXMLNode",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) {
                 // An empty pointer stays empty in ToScript and is nil for the script, so a script
                 // can test the result before it uses the node.
                 ioCall.ReturnObject(ToScript(iSelf.SelectNode(ioCall.String(0))));
             }},
            {"Function SelectNodes( iPath : string) : ISXMLNodeList",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) {
                 ioCall.ReturnObject(ToScript(iSelf.SelectNodes(ioCall.String(0))));
             }},
            {"Function GetXML( iIndent : boolean) : string",
             [](ISXMLNode& iSelf, TScriptCall& ioCall) {
                 ioCall.ReturnString(iSelf.GetXML(ioCall.Bool(0)));
             }},
        });
    AddMethods<ISXMLNodeList>(
        ioEngine, nodeList,
        {
            {"Function GetCount : integer",
             [](ISXMLNodeList& iSelf, TScriptCall& ioCall) { ioCall.ReturnInt(iSelf.GetCount()); }},
            {"Function GetItem( iIndex : integer) : ISXMLNode",
             [](ISXMLNodeList& iSelf, TScriptCall& ioCall) {
                 // The call delivers whole numbers as 64 bits, while the list is indexed by int.
                 // The index is not checked against the count here.
                 ioCall.ReturnObject(ToScript(iSelf.GetItem(static_cast<int>(ioCall.Int(0)))));
             }},
        });
    AddMethods<ISXMLDocument>(
        ioEngine, document,
        {
            {"Function GetDocumentElement : ISXMLNode",
             [](ISXMLDocument& iSelf, TScriptCall& ioCall) {
                 ioCall.ReturnObject(ToScript(iSelf.GetDocumentElement()));
             }},
            {"Procedure SetDocumentElement( iNode : ISXMLNode)",
             [](ISXMLDocument& iSelf, TScriptCall& ioCall) {
                 iSelf.SetDocumentElement(Argument<ISXMLNode>(ioCall, 0));
             }},
            {"Function CreateElement( iTagName : string) : ISXMLNode",
             [](ISXMLDocument& iSelf, TScriptCall& ioCall) {
                 ioCall.ReturnObject(ToScript(iSelf.CreateElement(ioCall.String(0))));
             }},
            {"Function GetXML( iIndent : boolean) : string",
             [](ISXMLDocument& iSelf, TScriptCall& ioCall) {
                 ioCall.ReturnString(iSelf.GetXML(ioCall.Bool(0)));
             }},
            {"Procedure SetXML( iValue : string)",
             [](ISXMLDocument& iSelf, TScriptCall& ioCall) { iSelf.SetXML(ioCall.String(0)); }},
            {"Function GetXMLUTF8( iIndent : boolean) : UTF8String",
             [](ISXMLDocument& iSelf, TScriptCall& ioCall) {
                 // The bytes travel one to a character, so the script gets the UTF-8 form itself,
                 // whereas GetXML gives it ordinary text.
                 ioCall.ReturnString(BytesToScript(iSelf.GetXMLUTF8(ioCall.Bool(0))));
             }},
            {"Procedure SetXMLUTF8( iValue : UTF8String)",
             [](ISXMLDocument& iSelf, TScriptCall& ioCall) {
                 // Expects the form that GetXMLUTF8 returns, one byte a character; ordinary text
                 // belongs in SetXML.
                 iSelf.SetXMLUTF8(BytesFromScript(ioCall.String(0)));
             }},
            {"Procedure LoadFromFile( iFilename : string)",
             [](ISXMLDocument& iSelf, TScriptCall& ioCall) { iSelf.LoadFromFile(ioCall.String(0)); }},
            {"Procedure SaveToFile( iFilename : string; iIndent : boolean)",
             [](ISXMLDocument& iSelf, TScriptCall& ioCall) {
                 iSelf.SaveToFile(ioCall.String(0), ioCall.Bool(1));
             }},
            {"Procedure LoadFromStream( iStream : TStream)",
             [](ISXMLDocument& iSelf, TScriptCall& ioCall) {
                 // Nil and a freed stream raise before the document is touched. Reading starts at
                 // the stream's current position, so a script that has just filled the stream must
                 // first move back to its start.
                 iSelf.LoadFromStream(ScriptStreamDevice(ioCall.Object(0)));
             }},
            {"Procedure SaveToStream( iStream : TStream; iIndent : boolean)",
             [](ISXMLDocument& iSelf, TScriptCall& ioCall) {
                 // Writes from the stream's current position on. The call's arguments hold the
                 // stream, which keeps the device valid until saving is done.
                 iSelf.SaveToStream(ScriptStreamDevice(ioCall.Object(0)), ioCall.Bool(1));
             }},
        });
    // The creation functions belong to no object, so they are added without the ScriptSelf
    // wrapper.
    ioEngine.AddFunction(QStringLiteral("Function CreateXMLDoc : ISXMLDocument"),
                         [](TScriptCall& ioCall) { ioCall.ReturnObject(ToScript(CreateXMLDoc())); });
    ioEngine.AddFunction(
        QStringLiteral("Function CreateXMLDocFromXML( iXML : string) : ISXMLDocument"),
        [](TScriptCall& ioCall) { ioCall.ReturnObject(ToScript(CreateXMLDocFromXML(ioCall.String(0)))); });
    ioEngine.AddFunction(
        QStringLiteral("Function CreateXMLDocFromFile( iFilename : string) : ISXMLDocument"),
        [](TScriptCall& ioCall) { ioCall.ReturnObject(ToScript(CreateXMLDocFromFile(ioCall.String(0)))); });
}
