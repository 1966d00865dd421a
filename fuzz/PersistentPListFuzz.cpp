// The property-list reader over XML documents as other programs write them (a library of
// another player, exported lists): it must convert or refuse with its error, and what it
// converted must be a tree that the JSON writer stores and reads back.

#include "FuzzSupport.h"

#include "Classes/Storage/PersistentJSON.h"
#include "Classes/Storage/PersistentPList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    IPersistentStoragePtr tree;
    try {
        const ISXMLDocumentPtr document = CreateXMLDoc();
        document->SetXMLUTF8(FuzzBytes(iData, iSize));
        ISXMLNodePtr value = document->GetDocumentElement();
        if (!value)
            return 0;
        // A file holds its value in a "plist" element; the reader takes the value itself.
        if (value->GetNodeName() == QLatin1String("plist")) {
            value = value->SelectNode(QStringLiteral("*"));
            if (!value)
                return 0;
        }
        tree = PListNodeToPersistent(value);
    } catch (const Exception& error) {
        FuzzRejected(error);
        return 0;
    }
    const QString text = tree->AsJSon(true, true);
    try {
        if (ParsePersistentJSON(text)->AsJSon(true, true) != text)
            FuzzFailure("the converted tree stores as JSON that reads as another tree", text);
    } catch (const Exception& error) {
        FuzzFailure("the converted tree stores as JSON that does not read back",
                    error.Message() + u'\n' + text);
    }
    return 0;
}
