#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// How a driver marks a parameter in the text it is given.
enum class TSQLPlaceholderStyle {
    psNumbered,  // "?1", "?2": one number per parameter, however often it occurs
    psDollar,    // "$1", "$2", the same way
    psPositional // "?" per occurrence; the driver binds each occurrence's parameter
};

// A statement's text as the driver receives it.
struct TSQLText {
    QString Text;
    // The parameter names (without the colon) in the order they first appear.
    QStringList ParamNames;
    // Per placeholder in the text, in order, the index into ParamNames.
    std::vector<int> Occurrences;
};

// Resolves the program's notations for the driver iDriverID:
//   "{IF id}text{FI}" keeps the text when id is iDriverID (without case), drops it otherwise;
//   "{IIF (id, first, second)}" becomes first or second the same way;
//   ":name" is a parameter, outside quoted literals, quoted names and comments, and not
//   where "::" casts a value.
// A "{IF" without its "{FI}", or an "{IIF" without its closing "}", raises ESQLError.
TSQLText PrepareSQLText(const QString& iSQL, const QString& iDriverID, TSQLPlaceholderStyle iStyle);

// Only the conditional marks resolved: the text a driver with iDriverID would run.
QString ResolveSQLConditionals(const QString& iSQL, const QString& iDriverID);
