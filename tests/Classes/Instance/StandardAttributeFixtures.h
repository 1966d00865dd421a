#pragma once

#include "Classes/Instance/StandardAttribute.h"

#include <QStringList>

// An owning list of new attributes with the given names, in order.
inline std::shared_ptr<TStandardAttributeList> MakeStandardAttributeList(const IInstanceDataPtr& iInstance,
                                                                         const QStringList& iNames = {}) {
    auto list = CreateObject<TStandardAttributeList>(iInstance, true);
    for (const QString& name : iNames) {
        auto attribute = CreateObject<TStandardAttribute>(iInstance);
        attribute->SetName(name);
        list->Add(attribute);
    }
    return list;
}
