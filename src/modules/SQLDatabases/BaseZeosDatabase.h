#pragma once

#include "Classes/SQL/SQLInterface.h"
#include "DB/Access/BaseDatabase.h"

#include <QVariantList>

// A browser database that hands out its SQL connection (to scripts, for one).
class ISQLDatabase : public virtual IDatabase {
public:
    // Raises "Not connected." unless connected.
    virtual ISQLConnectionPtr GetConnection() = 0;
};
using ISQLDatabasePtr = std::shared_ptr<ISQLDatabase>;

// A browser database over an open connection of the SQL layer: it runs the statements of
// ExecuteSQL and makes tree nodes from the rows of a query. Every value of a query is a bound
// parameter.
class TBaseZeosDatabase : public TBaseDatabase, public virtual ISQLDatabase {
    ONDALIS_OBJECT(TBaseZeosDatabase, TBaseDatabase)
public:
    using TBaseDatabase::TBaseDatabase;

    ISQLConnectionPtr GetConnection() override;

protected:
    bool IsConnectionAlive() override;
    void DoDisconnect() override;
    void DoExecuteSQL(const QString& iSQL) override;

    // One node per row of the query, in the query's order. Captions and data are the formats
    // ("%1 ...") filled with the texts of the 0-based columns; iDurationColumn counts from 1,
    // and below 1 the nodes get no duration.
    void AddNodesFromQuery(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent, const QString& iSQL,
                           const QVariantList& iParameters, TDatabaseTreeNodeType iNodeType,
                           const QString& iCaptionFormat, const std::vector<int>& iCaptionColumns,
                           const QString& iDataFormat, const std::vector<int>& iDataColumns,
                           int iDurationColumn, bool iExpectChildren);
    void AddNodesFromStatement(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                               const ISQLPreparedStatementPtr& iStatement, const QVariantList& iParameters,
                               TDatabaseTreeNodeType iNodeType, const QString& iCaptionFormat,
                               const std::vector<int>& iCaptionColumns, const QString& iDataFormat,
                               const std::vector<int>& iDataColumns, int iDurationColumn,
                               bool iExpectChildren);

    ISQLConnectionPtr fConnection;
    bool fPingServer = false;
};
