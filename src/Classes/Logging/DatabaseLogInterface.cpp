/*
 * Runs a configured SQL statement for each start and stop of the play log. Both hooks pass their
 * statement to ExecuteStatement, which has PrepareStatement replace the variables with named
 * parameters and then runs the result on a connection opened for that record.
 */
#include "Classes/Logging/DatabaseLogInterface.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Logging/LogDatabaseConnection.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/Translation.h"

#include <QRegularExpression>

QString TDatabaseLogInterface::GetURL() {
    return GetLocked(fURL);
}

void TDatabaseLogInterface::SetURL(const QString& iValue) {
    SetLocked(fURL, iValue);
}

QString TDatabaseLogInterface::GetStartStatement() {
    return GetLocked(fStartStatement);
}

void TDatabaseLogInterface::SetStartStatement(const QString& iValue) {
    SetLocked(fStartStatement, iValue);
}

QString TDatabaseLogInterface::GetStopStatement() {
    return GetLocked(fStopStatement);
}

void TDatabaseLogInterface::SetStopStatement(const QString& iValue) {
    SetLocked(fStopStatement, iValue);
}

QString TDatabaseLogInterface::DoGetCaption() {
    return Translate("SQL Database");
}

void TDatabaseLogInterface::DoStartLog(const std::vector<IPlaylistItemPtr>& iItems, quint8,
                                       const QString& iUniqueID) {
    // An empty statement switches off logging of starts, and no connection is opened. A start has
    // no duration yet, so 0 is passed.
    if (!fStartStatement.isEmpty())
        ExecuteStatement(fStartStatement, iItems, 0, iUniqueID);
}

void TDatabaseLogInterface::DoStopLog(const std::vector<IPlaylistItemPtr>& iItems, quint8, TTimeValue iDuration,
                                      const QString& iUniqueID) {
    if (!fStopStatement.isEmpty())
        ExecuteStatement(fStopStatement, iItems, iDuration, iUniqueID);
}

TParameterizedStatement TDatabaseLogInterface::PrepareStatement(const QString& iStatement,
                                                                const std::vector<IPlaylistItemPtr>& iItems,
                                                                TTimeValue iDuration, const QString& iUniqueID) {
    // The groups are the "+" signs, the variable's character and an optional argument in braces,
    // which ends at the first "}" and may span lines. "%+A{x}" gives one plus, "A" and "x".
    static const QRegularExpression cVariable(QStringLiteral("%(\\+*)(\\S)(\\{(.*?)\\})?"),
                                              QRegularExpression::DotMatchesEverythingOption);
    // Read once, so that all variables of a record share the same time.
    const TDateTime now = fInstance->FakeNow();
    TParameterizedStatement result;
    qsizetype position = 0;
    for (auto matches = cVariable.globalMatch(iStatement); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        // Numbered from the values collected so far, so names and values stay in step: "a=%A,
        // b=%A" becomes "a=:p1, b=:p2" with two values.
        const QString name = QStringLiteral("p%1").arg(result.Values.size() + 1);
        result.SQL += iStatement.mid(position, match.capturedStart() - position) + QLatin1Char(':') + name;
        // The number of "+" signs picks the item: none means the first, "++" the third. Past the
        // end of the list the variable is expanded with a null item.
        const auto index = std::size_t(match.capturedLength(1));
        const IPlaylistItemPtr item = index < iItems.size() ? iItems[index] : nullptr;
        result.Values.emplace_back(name, ExpandVariable(item, fInstance, match.captured(2).at(0), match.captured(4),
                                                        iUniqueID, now, iDuration));
        position = match.capturedEnd();
    }
    // Adds the text after the last variable, or the whole statement when it has none.
    result.SQL += iStatement.mid(position);
    return result;
}

void TDatabaseLogInterface::ExecuteStatement(const QString& iStatement, const std::vector<IPlaylistItemPtr>& iItems,
                                             TTimeValue iDuration, const QString& iUniqueID) {
    const TParameterizedStatement statement = PrepareStatement(iStatement, iItems, iDuration, iUniqueID);
    // Logged before connecting, so the entry is there even if opening the database fails. The
    // password is masked because the URL may contain one.
    if (fInstance->GetOptions().Contains(TGlobalOption::goDebugMode))
        fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo,
                                          QStringLiteral("Database log: url=%1").arg(MaskConnectionStringPassword(fURL)));
    OpenLogDatabaseConnection(fURL)->ExecuteUpdate(statement.SQL, statement.Values);
}
