/*
 * Runs statements on fConnection and turns the rows of a query into tree nodes. AddNodesFromQuery
 * prepares its SQL and hands over to AddNodesFromStatement, which binds the parameters, executes,
 * and builds the texts of each row with Formatted. These methods and DoExecuteSQL use fConnection
 * without a check, so the connection must be open before they are called.
 */
#include "modules/SQLDatabases/BaseZeosDatabase.h"

namespace {

// The format with "%1", "%2" ... replaced by the columns' texts in one pass, so that a value
// that holds such a mark stays as it is.
QString Formatted(const QString& iFormat, const ISQLResultSetPtr& iRow, const std::vector<int>& iColumns) {
    QString result;
    for (qsizetype i = 0; i < iFormat.size(); ++i) {
        const QChar next = i + 1 < iFormat.size() ? iFormat[i + 1] : QChar();
        // One digit is read, so "%12" is the first column's text followed by "2". "%0" and a "%"
        // at the end stay as plain text.
        if (iFormat[i] == QLatin1Char('%') && next.isDigit() && next != QLatin1Char('0')) {
            // With iColumns {0, 3}, "%2" gives index 1 and so column 3, which the result set
            // counts as 4. A mark beyond the list adds nothing.
            const std::size_t index = std::size_t(next.digitValue() - 1);
            if (index < iColumns.size())
                result += iRow->GetString(iColumns[index] + 1);
            // Skips the digit; the loop's own step skips the "%".
            ++i;
        } else {
            result += iFormat[i];
        }
    }
    return result;
}

} // namespace

ISQLConnectionPtr TBaseZeosDatabase::GetConnection() {
    // Check and copy share one lock, so no disconnect under the lock can come between them.
    TUpdateLocker lock(*this);
    CheckConnected();
    return fConnection;
}

bool TBaseZeosDatabase::IsConnectionAlive() {
    // With pinging off, the default, the answer is true without a look at fConnection.
    if (!fPingServer)
        return true;
    // The local shared pointer keeps the connection object alive during the ping, even if
    // fConnection is reset meanwhile.
    const ISQLConnectionPtr connection = GetLocked(fConnection);
    return connection && connection->PingServer();
}

void TBaseZeosDatabase::DoDisconnect() {
    // Gives up this object's reference; a connection handed out by GetConnection lives on with its
    // holder.
    fConnection.reset();
}

void TBaseZeosDatabase::DoExecuteSQL(const QString& iSQL) {
    fConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
}

void TBaseZeosDatabase::AddNodesFromQuery(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                                          const QString& iSQL, const QVariantList& iParameters,
                                          TDatabaseTreeNodeType iNodeType, const QString& iCaptionFormat,
                                          const std::vector<int>& iCaptionColumns, const QString& iDataFormat,
                                          const std::vector<int>& iDataColumns, int iDurationColumn,
                                          bool iExpectChildren) {
    AddNodesFromStatement(iTree, iParent, fConnection->PrepareStatement(iSQL), iParameters, iNodeType,
                          iCaptionFormat, iCaptionColumns, iDataFormat, iDataColumns, iDurationColumn,
                          iExpectChildren);
}

void TBaseZeosDatabase::AddNodesFromStatement(
    const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent, const ISQLPreparedStatementPtr& iStatement,
    const QVariantList& iParameters, TDatabaseTreeNodeType iNodeType, const QString& iCaptionFormat,
    const std::vector<int>& iCaptionColumns, const QString& iDataFormat, const std::vector<int>& iDataColumns,
    int iDurationColumn, bool iExpectChildren) {
    // Statement parameters count from 1, so list entry 0 goes to parameter 1.
    for (qsizetype i = 0; i < iParameters.size(); ++i)
        iStatement->SetValue(int(i) + 1, iParameters[i]);
    const ISQLResultSetPtr rows = iStatement->ExecuteQueryPrepared();
    // Each node gets this object as its database; shared_from_this needs it to be owned by a
    // shared pointer.
    const auto self = std::dynamic_pointer_cast<IDatabase>(shared_from_this());
    while (rows->Next()) {
        const QString caption = Formatted(iCaptionFormat, rows, iCaptionColumns);
        // Without data columns the data is empty, even if the format has text of its own.
        const QString data = iDataColumns.empty() ? QString() : Formatted(iDataFormat, rows, iDataColumns);
        const TTimeValue duration = iDurationColumn >= 1 ? rows->GetFloat(iDurationColumn) : 0;
        iTree->AddNode(iParent, self, iNodeType, caption, iExpectChildren, duration, data, QString(), 0);
    }
}
