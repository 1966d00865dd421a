#pragma once

#include "Classes/SQL/SQLInterface.h"

#include <QStringList>

// The rows of a result from its next one on, each as its values' texts joined by "|", a null
// as "<null>".
inline QStringList ResultRows(const ISQLResultSetPtr& iRows) {
    QStringList result;
    while (iRows->Next()) {
        QStringList values;
        for (int i = 1; i <= iRows->GetColumnCount(); ++i)
            values << (iRows->IsNull(i) ? QStringLiteral("<null>") : iRows->GetString(i));
        result << values.join(u'|');
    }
    return result;
}
