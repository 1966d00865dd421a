#pragma once

#include "Classes/SQL/SQLInterface.h"
#include "Classes/SQL/SQLText.h"

#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// What the SQL layer asks of each driver underneath it. Only the layer's own files use it.

struct TSQLParam {
    QVariant Value;
    TFieldType Type = TFieldType::ftUnknown;
    int Size = 0;
};

struct TSQLColumn {
    QString Name;
    TFieldType Type = TFieldType::ftUnknown;
};

// A fetched result: every row's values, one per column, row after row in one vector (a
// vector per row would cost each row an allocation of its own).
struct TSQLTable {
    std::vector<TSQLColumn> Columns;
    std::vector<QVariant> Values;
    std::size_t RowCount = 0;
};

// A query's rows gathered into batches for TSQLDriverStatement::QueryInBatches: the driver
// adds each row's values to Table() and calls RowDone, and Finish after the last row.
class TSQLBatches {
public:
    TSQLBatches(std::size_t iRows, const std::function<void(TSQLTable&)>& iBatch)
        : fRows(iRows), fBatch(iBatch) {}
    TSQLTable& Table() { return fTable; }
    // The batch goes on once it is full.
    void RowDone() {
        if (++fTable.RowCount >= fRows)
            Hand();
    }
    // The rest goes on, or the columns of an empty result when nothing went.
    void Finish() {
        if (fTable.RowCount > 0 || !fHanded)
            Hand();
    }

private:
    void Hand() {
        fBatch(fTable);
        fTable.Values.clear();
        fTable.RowCount = 0;
        fHanded = true;
    }

    std::size_t fRows;
    const std::function<void(TSQLTable&)>& fBatch;
    TSQLTable fTable;
    bool fHanded = false;
};

class TSQLDriverStatement {
public:
    virtual ~TSQLDriverStatement() = default;
    // iParams holds one entry per parameter name of the prepared text.
    virtual TSQLTable Query(const std::vector<TSQLParam>& iParams) = 0;
    virtual int Update(const std::vector<TSQLParam>& iParams) = 0;
    // The rows in batches of at most iRows, each handed to iBatch as it is read (iBatch may
    // move the values out; the columns stay), so that a long result is never held whole. The
    // last batch may be short; an empty result is one empty batch. A driver that cannot read a
    // result in parts hands it whole.
    virtual void QueryInBatches(const std::vector<TSQLParam>& iParams, std::size_t iRows,
                                const std::function<void(TSQLTable&)>& iBatch) {
        (void)iRows;
        TSQLTable table = Query(iParams);
        iBatch(table);
    }
};

class TSQLDriverConnection {
public:
    virtual ~TSQLDriverConnection() = default;
    virtual QString DriverID() const = 0;
    virtual TSQLPlaceholderStyle PlaceholderStyle() const = 0;
    // iParams: the values that the first execution binds.
    virtual std::unique_ptr<TSQLDriverStatement> Prepare(const TSQLText& iText,
                                                         const std::vector<TSQLParam>& iParams) = 0;
    virtual bool Ping() = 0;
    virtual void Begin(TSQLIsolationLevel iLevel) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // Breaks the statement that runs now, if the driver can; any thread may call it.
    virtual void Interrupt() {}
    // The flag that Interrupt's caller sets first (none: no flag): a driver whose break can
    // miss a statement that is just starting looks at it while the statement runs.
    virtual void WatchInterruptFlag(const std::atomic<bool>* iFlag) { (void)iFlag; }
};

// The column's alias "name::TYPE" split into name and the type it asks for; the type is
// ftUnknown when the alias carries none.
TSQLColumn SplitColumnTypeHint(const QString& iName);
// The field type of a declared column type ("VARCHAR", "DATETIME", "INTEGER"...).
TFieldType FieldTypeOfDeclaredType(const QString& iDeclared);
// A date, time or date-time value written as the SQLite file stores it, and read back.
QString FormatSQLDateTime(const QDateTime& iValue, TFieldType iType);
QVariant ParseSQLDateTime(const QString& iText);
// The same of a text in UTF-8, as a server sends it.
QVariant ParseSQLDateTimeUtf8(QByteArrayView iUtf8);
// The value of a stored date and time as the layer hands it on: the wall-clock time as it
// stands, in UTC. As local time, a time in the hour a clock change skips would be moved,
// and every value would ask the system for its time zone (a look at the zone file each).
QDateTime SQLDateTime(const QDate& iDate, const QTime& iTime);
