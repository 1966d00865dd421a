/*
 * Requests a list of templates from the database server and reduces the answer to pairs of ID and
 * name. IDs are brought to text whatever type the backend uses, so callers can compare them as
 * strings.
 */
#include "DB/GUI/Templates/TemplateList.h"

#include "Classes/Storage/PersistentStorage.h"

namespace {

// IDs come as numbers from some backends and as texts from others.
QString IDText(const IPersistentStoragePtr& iValue) {
    if (!iValue)
        return {};
    // The number 42 becomes "42". Values that are neither number nor text give an empty ID.
    if (iValue->GetType() == TPersistentType::ptNumber)
        return QString::number(iValue->AsNumber()->GetIntValue());
    if (iValue->GetType() == TPersistentType::ptString)
        return iValue->AsString()->GetValue();
    return {};
}

} // namespace

std::vector<TTemplateListEntry> RequestTemplateList(const IDBConnectionPtr& iDatabase, const QString& iURL) {
    std::vector<TTemplateListEntry> result;
    const IPersistentStoragePtr answer =
        iDatabase->ProcessRequest(QStringLiteral("GET"), iURL, nullptr, nullptr, nullptr);
    // An answer that is no array yields an empty list, just as an empty array does.
    if (!answer || answer->GetType() != TPersistentType::ptArray)
        return result;
    const IPersistentArrayPtr list = answer->AsArray();
    for (int i = 0; i < list->GetCount(); ++i) {
        const IPersistentStoragePtr element = list->GetItem(i);
        if (!element || element->GetType() != TPersistentType::ptObject)
            continue;
        const IPersistentObjectPtr entry = element->AsObject();
        // An object without a usable ID or name is still listed, with that text empty.
        result.push_back({IDText(entry->FindValue(QStringLiteral("_id"))),
                          entry->FindString(QStringLiteral("Name"), QString())});
    }
    return result;
}
