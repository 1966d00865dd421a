// The JSON reader of the storage value tree, over bytes as peers and files send them: it
// must parse or refuse with its error, and what it parsed must write back as text that
// reads as the same tree.

#include "FuzzSupport.h"

#include "Classes/Storage/PersistentJSON.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    QByteArray bytes = FuzzBytes(iData, iSize);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    IPersistentStoragePtr tree;
    try {
        tree = ParsePersistentJSONStream(stream);
    } catch (const Exception& error) {
        FuzzRejected(error);
        return 0;
    }
    // The escaped forms are strict JSON and read back as the same tree. The plain form keeps
    // control characters raw, which the reader refuses; when it reads, it reads the same.
    const QString canonical = tree->AsJSon(false, true);
    const auto readsAs = [&](const QString& iText, bool iMustRead) {
        IPersistentStoragePtr again;
        try {
            again = ParsePersistentJSON(iText);
        } catch (const Exception& error) {
            if (iMustRead)
                FuzzFailure("the written text does not read back", error.Message() + u'\n' + iText);
            return;
        }
        if (again->AsJSon(false, true) != canonical)
            FuzzFailure("the written text reads as another tree",
                        canonical + u'\n' + again->AsJSon(false, true));
    };
    readsAs(canonical, true);
    readsAs(tree->AsJSon(true, true), true);
    readsAs(tree->AsJSon(false, false), false);
    readsAs(tree->AsJSon(true, false), false);
    // The array reader never fails, whatever the text.
    ParseJSONArray(QString::fromUtf8(bytes))->AsJSon(false, false);
    return 0;
}
