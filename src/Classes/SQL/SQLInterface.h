#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Interface.h"
#include "Classes/Routines/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

// The one way every part of the program speaks SQL: an open connection with its one
// transaction, statements with named parameters, and fully fetched result sets. Values
// travel as QVariant: null, integers, doubles, text, QDateTime, bool, QByteArray.

ONDALIS_ENUM(TSQLIsolationLevel, "il",
             (ilUnspecified, ilDirtyRead, ilReadCommitted, ilRepeatableRead, ilSnapshot, ilSerializable), ())

ONDALIS_ENUM(TFieldType, "ft",
             (ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
              ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
              ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
              ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant,
              ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar, ftWideMemo,
              ftOraTimeStamp, ftOraInterval, ftLongWord, ftShortint, ftByte, ftExtended, ftConnection,
              ftParams, ftStream, ftTimeStampOffset, ftObject, ftSingle),
             ())

// A failure of the driver or the server, with the driver's message and nothing added.
class ESQLError : public Exception {
public:
    using Exception::Exception;
};

// The server gave a transaction up because it met another one (SQLSTATE 40001, or the
// deadlock 40P01): nothing of it stays, and the same work may succeed when it runs again.
class ESQLTransactionConflict : public ESQLError {
public:
    using ESQLError::ESQLError;
};

// The statement was ended by ISQLConnection::Interrupt; the connection stays usable.
class ESQLInterrupted : public ESQLError {
public:
    using ESQLError::ESQLError;
};

// The rows of a query, all fetched when it ran. The position starts before the first row.
// Column numbers count from 1; reading a null gives the type's empty value.
class ISQLResultSet : public virtual IInterface {
public:
    virtual bool First() = 0;
    virtual bool Next() = 0;
    virtual bool IsNull(int iColumn) = 0;
    virtual QVariant GetValue(int iColumn) = 0;
    virtual QString GetString(int iColumn) = 0;
    virtual QString GetMemo(int iColumn) = 0;
    virtual int GetInt(int iColumn) = 0;
    virtual double GetFloat(int iColumn) = 0;
    virtual TDateTime GetDate(int iColumn) = 0;
    virtual TDateTime GetTime(int iColumn) = 0;
    virtual TDateTime GetTimestamp(int iColumn) = 0;
    virtual bool GetBoolean(int iColumn) = 0;
    virtual QByteArray GetBinaryStream(int iColumn) = 0;
    virtual int GetColumnCount() = 0;
    virtual QString GetColumnName(int iColumn) = 0;
    virtual TFieldType GetColumnFieldType(int iColumn) = 0;
};
using ISQLResultSetPtr = std::shared_ptr<ISQLResultSet>;

// A statement with named parameters (":name"), prepared on its first execution and then
// reused. Index arguments count the parameters from 1 in the order their names first
// appear; a name that appears several times is one parameter. Binding a name that the
// statement lacks raises "Invalid param: %s".
class ISQLPreparedStatement : public virtual IInterface {
public:
    virtual void SetFieldType(int iIndex, TFieldType iType) = 0;
    virtual void SetFieldTypeByName(const QString& iName, TFieldType iType) = 0;
    virtual void SetValue(int iIndex, const QVariant& iValue) = 0;
    virtual void SetInt(int iIndex, int iValue) = 0;
    virtual void SetString(int iIndex, const QString& iValue) = 0;
    virtual void SetMemo(int iIndex, const QString& iValue) = 0;
    virtual void SetDate(int iIndex, TDateTime iValue) = 0;
    virtual void SetTime(int iIndex, TDateTime iValue) = 0;
    virtual void SetTimestamp(int iIndex, TDateTime iValue) = 0;
    virtual void SetFloat(int iIndex, double iValue) = 0;
    virtual void SetBoolean(int iIndex, bool iValue) = 0;
    virtual void SetBinaryStream(int iIndex, const QByteArray& iValue) = 0;
    virtual void SetValueByName(const QString& iName, const QVariant& iValue) = 0;
    virtual void SetIntByName(const QString& iName, int iValue) = 0;
    virtual void SetStringByName(const QString& iName, const QString& iValue) = 0;
    virtual void SetMemoByName(const QString& iName, const QString& iValue) = 0;
    virtual void SetDateByName(const QString& iName, TDateTime iValue) = 0;
    virtual void SetTimeByName(const QString& iName, TDateTime iValue) = 0;
    virtual void SetTimestampByName(const QString& iName, TDateTime iValue) = 0;
    virtual void SetFloatByName(const QString& iName, double iValue) = 0;
    virtual void SetBooleanByName(const QString& iName, bool iValue) = 0;
    virtual void SetBinaryStreamByName(const QString& iName, const QByteArray& iValue) = 0;
    // Declares the type, then null; ftString is declared as ftWideString, ftMemo as ftWideMemo.
    virtual void SetNull(int iIndex, TFieldType iFieldType) = 0;
    virtual void SetNullByName(const QString& iName, TFieldType iFieldType) = 0;
    virtual void SetParamSize(int iIndex, int iSize) = 0;
    virtual void SetParamSizeByName(const QString& iName, int iSize) = 0;
    virtual ISQLResultSetPtr ExecuteQueryPrepared() = 0;
    // The number of rows affected.
    virtual int ExecuteUpdatePrepared() = 0;
};
using ISQLPreparedStatementPtr = std::shared_ptr<ISQLPreparedStatement>;

// An open connection. Outside an explicit transaction every statement commits on its own.
// Used by one thread at a time; its statements live no longer than it.
class ISQLConnection : public virtual IInterface {
public:
    virtual ISQLPreparedStatementPtr PrepareStatement(const QString& iSQL) = 0;
    virtual bool PingServer() = 0;
    // Applies to the transactions begun after it.
    virtual void SetIsolationLevel(TSQLIsolationLevel iLevel) = 0;
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollbackTransaction() = 0;
    // The one call of a connection that another thread may make, also while a statement
    // runs: ends that statement with ESQLInterrupted or, when none runs, the next one to run.
    // A driver that cannot break a running statement lets it end and refuses the next.
    virtual void Interrupt() = 0;
    // Withdraws an interruption that has not met a statement yet.
    virtual void ClearInterrupt() = 0;
};
using ISQLConnectionPtr = std::shared_ptr<ISQLConnection>;
