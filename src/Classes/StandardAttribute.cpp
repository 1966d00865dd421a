/*
 * Creates standard attributes, either blank with their own value list or filled from an older
 * setting line whose text decides the kind of field.
 */
#include "Classes/StandardAttribute.h"

#include "Classes/StringsAdapter.h"

TStandardAttribute::TStandardAttribute(const IInstanceDataPtr& iInstance)
    : TSerializableObject(iInstance), fValues(std::make_shared<TStringsAdapter>()) {}

std::shared_ptr<TStandardAttribute> TStandardAttribute::CreateFromSetting(const IInstanceDataPtr& iInstance,
                                                                          const QString& iName,
                                                                          const QString& iValue) {
    static const QString cCheck = QStringLiteral("check:");
    static const QString cSelect = QStringLiteral("select:");
    auto attribute = CreateObject<TStandardAttribute>(iInstance);
    // Held across all the setters, so that the attribute is filled as one update.
    TUpdateLocker lock(*attribute);
    attribute->SetName(iName);
    QString values;
    // Compared as a whole: "check:x" is no checkbox but a drop-down that offers "check:x".
    if (iValue == cCheck) {
        attribute->SetKind(TAttributeKind::akCheck);
    } else if (iValue.startsWith(cSelect)) {
        attribute->SetKind(TAttributeKind::akDropDownList);
        values = iValue.mid(cSelect.size());
    } else if (!iValue.isEmpty()) {
        attribute->SetKind(TAttributeKind::akDropDown);
        values = iValue;
    }
    // Splitting an empty text would give one empty value, hence the test. "select:A;B" adds A and
    // B.
    if (!values.isEmpty())
        for (const QString& value : values.split(u';'))
            attribute->fValues->Add(value);
    return attribute;
}
