#include "Classes/SQL/SQLConnection.h"

#include "Classes/SQL/ODBCDriver.h"
#include "Classes/SQL/PGDriver.h"
#include "Classes/SQL/SQLConnectionString.h"
#include "Classes/SQL/SQLDriver.h"
#include "Classes/SQL/SQLiteDriver.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

QDateTime StoredDateTime(TDateTime iValue) {
    QDate date;
    QTime time;
    DecodeDateTime(iValue, date, time);
    return SQLDateTime(date, time);
}

TDateTime ToDateTime(const QVariant& iValue) {
    if (iValue.isNull())
        return 0;
    if (iValue.typeId() == QMetaType::QDateTime)
        return QDateTimeToDateTime(iValue.toDateTime());
    if (iValue.typeId() == QMetaType::QString) {
        const QVariant parsed = ParseSQLDateTime(iValue.toString());
        if (parsed.typeId() == QMetaType::QDateTime)
            return QDateTimeToDateTime(parsed.toDateTime());
    }
    return iValue.toDouble();
}

class TSQLResultSet final : public ISQLResultSet {
public:
    explicit TSQLResultSet(TSQLTable iTable) : fTable(std::move(iTable)) {}

    bool First() override {
        fRow = 0;
        return !fTable.Rows.empty();
    }
    bool Next() override {
        if (fRow < qsizetype(fTable.Rows.size()))
            ++fRow;
        return fRow < qsizetype(fTable.Rows.size());
    }
    bool IsNull(int iColumn) override { return Cell(iColumn).isNull(); }
    QVariant GetValue(int iColumn) override { return Cell(iColumn); }
    QString GetString(int iColumn) override {
        const QVariant& value = Cell(iColumn);
        if (value.typeId() == QMetaType::QDateTime)
            return FormatSQLDateTime(value.toDateTime(), Column(iColumn).Type);
        return value.isNull() ? QString() : value.toString();
    }
    QString GetMemo(int iColumn) override { return GetString(iColumn); }
    int GetInt(int iColumn) override { return Cell(iColumn).toInt(); }
    double GetFloat(int iColumn) override { return Cell(iColumn).toDouble(); }
    TDateTime GetDate(int iColumn) override { return ToDateTime(Cell(iColumn)); }
    TDateTime GetTime(int iColumn) override { return ToDateTime(Cell(iColumn)); }
    TDateTime GetTimestamp(int iColumn) override { return ToDateTime(Cell(iColumn)); }
    bool GetBoolean(int iColumn) override {
        const QVariant& value = Cell(iColumn);
        if (value.typeId() == QMetaType::QString)
            return value.toString() == QLatin1String("1") ||
                   value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        return value.toBool();
    }
    QByteArray GetBinaryStream(int iColumn) override {
        const QVariant& value = Cell(iColumn);
        if (value.typeId() == QMetaType::QString)
            return value.toString().toUtf8();
        return value.toByteArray();
    }
    int GetColumnCount() override { return int(fTable.Columns.size()); }
    QString GetColumnName(int iColumn) override { return Column(iColumn).Name; }
    TFieldType GetColumnFieldType(int iColumn) override { return Column(iColumn).Type; }

private:
    const TSQLColumn& Column(int iColumn) const {
        if (iColumn < 1 || iColumn > int(fTable.Columns.size()))
            throw ERangeError(QStringLiteral("Column %1 out of range").arg(iColumn));
        return fTable.Columns[std::size_t(iColumn - 1)];
    }
    const QVariant& Cell(int iColumn) const {
        Column(iColumn);
        if (fRow < 0 || fRow >= qsizetype(fTable.Rows.size()))
            throw ERangeError(QStringLiteral("No current row"));
        return fTable.Rows[std::size_t(fRow)][std::size_t(iColumn - 1)];
    }

    TSQLTable fTable;
    qsizetype fRow = -1;
};

class TSQLPreparedStatement final : public ISQLPreparedStatement {
public:
    TSQLPreparedStatement(std::shared_ptr<TSQLDriverConnection> iDriver, QString iSQL)
        : fDriver(std::move(iDriver)), fSQL(std::move(iSQL)) {
        // The parameter list is known before the statement reaches the server, so that
        // values can be bound before the first execution.
        fText = PrepareSQLText(fSQL, fDriver->DriverID(), fDriver->PlaceholderStyle());
        fParams.resize(std::size_t(fText.ParamNames.size()));
    }

    void SetFieldType(int iIndex, TFieldType iType) override { Param(iIndex).Type = iType; }
    void SetFieldTypeByName(const QString& iName, TFieldType iType) override {
        SetFieldType(IndexOf(iName), iType);
    }
    void SetValue(int iIndex, const QVariant& iValue) override { Param(iIndex).Value = iValue; }
    void SetInt(int iIndex, int iValue) override { Set(iIndex, iValue, TFieldType::ftInteger); }
    void SetString(int iIndex, const QString& iValue) override {
        Set(iIndex, iValue, TFieldType::ftWideString);
    }
    void SetMemo(int iIndex, const QString& iValue) override {
        Set(iIndex, iValue, TFieldType::ftWideString);
    }
    void SetDate(int iIndex, TDateTime iValue) override {
        Set(iIndex, StoredDateTime(double(qint64(iValue))), TFieldType::ftDate);
    }
    void SetTime(int iIndex, TDateTime iValue) override {
        Set(iIndex, StoredDateTime(iValue - double(qint64(iValue))), TFieldType::ftTime);
    }
    void SetTimestamp(int iIndex, TDateTime iValue) override {
        Set(iIndex, StoredDateTime(iValue), TFieldType::ftDateTime);
    }
    void SetFloat(int iIndex, double iValue) override { Set(iIndex, iValue, TFieldType::ftFloat); }
    void SetBoolean(int iIndex, bool iValue) override { Set(iIndex, iValue, TFieldType::ftBoolean); }
    void SetBinaryStream(int iIndex, const QByteArray& iValue) override {
        Set(iIndex, iValue, TFieldType::ftBlob);
    }
    void SetValueByName(const QString& iName, const QVariant& iValue) override {
        SetValue(IndexOf(iName), iValue);
    }
    void SetIntByName(const QString& iName, int iValue) override { SetInt(IndexOf(iName), iValue); }
    void SetStringByName(const QString& iName, const QString& iValue) override {
        SetString(IndexOf(iName), iValue);
    }
    void SetMemoByName(const QString& iName, const QString& iValue) override {
        Set(IndexOf(iName), iValue, TFieldType::ftWideMemo);
    }
    void SetDateByName(const QString& iName, TDateTime iValue) override { SetDate(IndexOf(iName), iValue); }
    void SetTimeByName(const QString& iName, TDateTime iValue) override { SetTime(IndexOf(iName), iValue); }
    void SetTimestampByName(const QString& iName, TDateTime iValue) override {
        SetTimestamp(IndexOf(iName), iValue);
    }
    void SetFloatByName(const QString& iName, double iValue) override { SetFloat(IndexOf(iName), iValue); }
    void SetBooleanByName(const QString& iName, bool iValue) override { SetBoolean(IndexOf(iName), iValue); }
    void SetBinaryStreamByName(const QString& iName, const QByteArray& iValue) override {
        SetBinaryStream(IndexOf(iName), iValue);
    }
    void SetNull(int iIndex, TFieldType iFieldType) override {
        if (iFieldType == TFieldType::ftString)
            iFieldType = TFieldType::ftWideString;
        else if (iFieldType == TFieldType::ftMemo)
            iFieldType = TFieldType::ftWideMemo;
        Set(iIndex, QVariant(), iFieldType);
    }
    void SetNullByName(const QString& iName, TFieldType iFieldType) override {
        SetNull(IndexOf(iName), iFieldType);
    }
    void SetParamSize(int iIndex, int iSize) override { Param(iIndex).Size = iSize; }
    void SetParamSizeByName(const QString& iName, int iSize) override { SetParamSize(IndexOf(iName), iSize); }

    ISQLResultSetPtr ExecuteQueryPrepared() override {
        return std::make_shared<TSQLResultSet>(Prepared().Query(fParams));
    }
    int ExecuteUpdatePrepared() override { return Prepared().Update(fParams); }

private:
    TSQLDriverStatement& Prepared() {
        if (!fStatement)
            fStatement = fDriver->Prepare(fText, fParams);
        return *fStatement;
    }
    void Set(int iIndex, QVariant iValue, TFieldType iType) {
        TSQLParam& param = Param(iIndex);
        param.Value = std::move(iValue);
        param.Type = iType;
    }
    TSQLParam& Param(int iIndex) {
        if (iIndex < 1 || iIndex > int(fParams.size()))
            throw ESQLError(QStringLiteral("Invalid param: %1").arg(iIndex));
        return fParams[std::size_t(iIndex - 1)];
    }
    int IndexOf(const QString& iName) const {
        for (qsizetype i = 0; i < fText.ParamNames.size(); ++i)
            if (fText.ParamNames[i].compare(iName, Qt::CaseInsensitive) == 0)
                return int(i + 1);
        throw ESQLError(QStringLiteral("Invalid param: %1").arg(iName));
    }

    std::shared_ptr<TSQLDriverConnection> fDriver;
    QString fSQL;
    TSQLText fText;
    std::vector<TSQLParam> fParams;
    std::unique_ptr<TSQLDriverStatement> fStatement;
};

class TSQLConnection final : public ISQLConnection {
public:
    explicit TSQLConnection(std::shared_ptr<TSQLDriverConnection> iDriver) : fDriver(std::move(iDriver)) {}

    ISQLPreparedStatementPtr PrepareStatement(const QString& iSQL) override {
        return std::make_shared<TSQLPreparedStatement>(fDriver, iSQL);
    }
    bool PingServer() override { return fDriver->Ping(); }
    void SetIsolationLevel(TSQLIsolationLevel iLevel) override {
        if (int(iLevel) >= 0 && int(iLevel) < EnumCountOf(TSQLIsolationLevel{}))
            fLevel = iLevel;
    }
    void BeginTransaction() override { fDriver->Begin(fLevel); }
    void CommitTransaction() override { fDriver->Commit(); }
    void RollbackTransaction() override { fDriver->Rollback(); }

private:
    std::shared_ptr<TSQLDriverConnection> fDriver;
    TSQLIsolationLevel fLevel = TSQLIsolationLevel::ilSerializable;
};

} // namespace

TSQLColumn SplitColumnTypeHint(const QString& iName) {
    const qsizetype mark = iName.indexOf(QStringLiteral("::"));
    if (mark <= 0)
        return {iName, TFieldType::ftUnknown};
    return {iName.left(mark), FieldTypeOfDeclaredType(iName.mid(mark + 2))};
}

TFieldType FieldTypeOfDeclaredType(const QString& iDeclared) {
    const QString type = iDeclared.trimmed().toUpper();
    if (type.isEmpty())
        return TFieldType::ftUnknown;
    if (type.startsWith(QLatin1String("DATETIME")))
        return TFieldType::ftDateTime;
    if (type.startsWith(QLatin1String("TIMESTAMP")))
        return TFieldType::ftTimeStamp;
    if (type == QLatin1String("DATE"))
        return TFieldType::ftDate;
    if (type == QLatin1String("TIME"))
        return TFieldType::ftTime;
    if (type.contains(QLatin1String("BOOL")))
        return TFieldType::ftBoolean;
    if (type.contains(QLatin1String("BIGINT")) || type.contains(QLatin1String("INT8")))
        return TFieldType::ftLargeint;
    if (type.contains(QLatin1String("SMALLINT")))
        return TFieldType::ftSmallint;
    if (type.contains(QLatin1String("INT")) || type == QLatin1String("SERIAL"))
        return TFieldType::ftInteger;
    if (type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("CLOB")))
        return TFieldType::ftWideMemo;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("STRING")))
        return TFieldType::ftWideString;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
        type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUMERIC")))
        return TFieldType::ftFloat;
    if (type.contains(QLatin1String("BLOB")) || type.contains(QLatin1String("BYTEA")))
        return TFieldType::ftBlob;
    return TFieldType::ftUnknown;
}

QString FormatSQLDateTime(const QDateTime& iValue, TFieldType iType) {
    switch (iType) {
    case TFieldType::ftDate:
        return iValue.date().toString(QStringLiteral("yyyy-MM-dd"));
    case TFieldType::ftTime:
        return iValue.time().toString(QStringLiteral("hh:mm:ss.zzz"));
    default:
        return iValue.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    }
}

QDateTime SQLDateTime(const QDate& iDate, const QTime& iTime) {
    return QDateTime(iDate, iTime, Qt::UTC);
}

QVariant ParseSQLDateTime(const QString& iText) {
    QString text = iText.trimmed();
    // Servers write as many digits of a fraction as it has: milliseconds are three.
    static const QRegularExpression cFraction(QStringLiteral("\\.(\\d+)$"));
    if (const QRegularExpressionMatch fraction = cFraction.match(text); fraction.hasMatch())
        text = text.left(fraction.capturedStart(1)) + (fraction.captured(1) + QStringLiteral("00")).left(3);
    const auto parseTime = [](const QString& iTime, std::initializer_list<const char*> iFormats) {
        for (const char* format : iFormats)
            if (const QTime time = QTime::fromString(iTime, QLatin1String(format)); time.isValid())
                return time;
        return QTime();
    };
    // "yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss" or "yyyy-MM-dd hh:mm", and the first two
    // with a "T" for the space.
    if (text.size() > 11 && (text[10] == QLatin1Char(' ') || text[10] == QLatin1Char('T'))) {
        const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        const QTime time = text[10] == QLatin1Char(' ')
                               ? parseTime(text.mid(11), {"hh:mm:ss.zzz", "hh:mm:ss", "hh:mm"})
                               : parseTime(text.mid(11), {"hh:mm:ss.zzz", "hh:mm:ss"});
        if (date.isValid() && time.isValid())
            return SQLDateTime(date, time);
    }
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid())
        return SQLDateTime(date, QTime(0, 0));
    if (const QTime time = parseTime(text, {"hh:mm:ss.zzz", "hh:mm:ss", "hh:mm"}); time.isValid())
        return SQLDateTime(QDate(1899, 12, 30), time);
    return iText;
}

ISQLConnectionPtr CreateSQLConnection(const QString& iConnectionString) {
    const TSQLConnectionString settings(iConnectionString);
    const QString driver = settings.Value(QStringLiteral("DriverID"));
    if (driver.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        return std::make_shared<TSQLConnection>(OpenSQLiteDriverConnection(settings));
    if (driver.compare(QLatin1String("PG"), Qt::CaseInsensitive) == 0)
        return std::make_shared<TSQLConnection>(OpenPGDriverConnection(settings));
    if (driver.compare(QLatin1String("MSSQL"), Qt::CaseInsensitive) == 0)
        return std::make_shared<TSQLConnection>(
            OpenODBCDriverConnection(QStringLiteral("MSSQL"), MSSQLODBCConnectionString(settings)));
    if (driver.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0)
        return std::make_shared<TSQLConnection>(
            OpenODBCDriverConnection(QStringLiteral("ODBC"), ODBCConnectionString(settings)));
    throw ESQLError(QStringLiteral("Unknown database driver \"%1\"").arg(driver));
}

void ListSQLDrivers(QStringList& oDrivers) {
    oDrivers = {QStringLiteral("SQLite"), QStringLiteral("PG"), QStringLiteral("MSSQL"),
                QStringLiteral("ODBC")};
}
