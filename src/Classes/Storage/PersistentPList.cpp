#include "Classes/Storage/PersistentPList.h"

#include <cmath>

namespace {

IPersistentStoragePtr Convert(const ISXMLNodePtr& iNode, int iDepth);

double ToNumber(const QString& iText) {
    bool ok = false;
    double result = iText.trimmed().toDouble(&ok); // "." whatever the locale
    if (!ok || !std::isfinite(result))
        throw EPersistentError(QStringLiteral("'%1' is not a valid floating point value").arg(iText));
    return result;
}

// Child elements only: comments and processing instructions between them do not count.
ISXMLNodeListPtr ChildElements(const ISXMLNodePtr& iNode, int iDepth) {
    if (iDepth >= PersistentMaxDepth)
        throw EPersistentError(
            QStringLiteral("Property list nesting deeper than %1 levels").arg(PersistentMaxDepth));
    return iNode->SelectNodes(QStringLiteral("*"));
}

IPersistentStoragePtr Convert(const ISXMLNodePtr& iNode, int iDepth) {
    QString name = iNode->GetNodeName();
    if (name == QLatin1String("string") || name == QLatin1String("date") || name == QLatin1String("data"))
        return std::make_shared<TPersistentString>(iNode->GetNodeText());
    if (name == QLatin1String("integer") || name == QLatin1String("real"))
        return std::make_shared<TPersistentNumber>(ToNumber(iNode->GetNodeText()));
    if (name == QLatin1String("true") || name == QLatin1String("false"))
        return std::make_shared<TPersistentBoolean>(name == QLatin1String("true"));
    if (name == QLatin1String("array")) {
        ISXMLNodeListPtr children = ChildElements(iNode, iDepth);
        auto result = std::make_shared<TPersistentArray>();
        for (int i = 0; i < children->GetCount(); ++i)
            result->Add(Convert(children->GetItem(i), iDepth + 1));
        return result;
    }
    if (name == QLatin1String("dict")) {
        ISXMLNodeListPtr children = ChildElements(iNode, iDepth);
        auto result = std::make_shared<TPersistentObject>();
        for (int i = 0; i + 1 < children->GetCount(); i += 2) {
            ISXMLNodePtr key = children->GetItem(i);
            if (key->GetNodeName() != QLatin1String("key"))
                throw EPersistentError(
                    QStringLiteral("Invalid node name in dict: %1").arg(key->GetNodeName()));
            result->Add(key->GetNodeText(), Convert(children->GetItem(i + 1), iDepth + 1));
        }
        return result;
    }
    throw EPersistentError(QStringLiteral("Invalid node name: %1").arg(name));
}

} // namespace

IPersistentStoragePtr PListNodeToPersistent(const ISXMLNodePtr& iNode) {
    return Convert(iNode, 0);
}
