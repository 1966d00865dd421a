#include "Classes/SQL/SQLConnection.h"

#include "Classes/SQL/ODBCDriver.h"
#include "Classes/SQL/PGDriver.h"
#include "Classes/SQL/SQLConnectionString.h"
#include "Classes/SQL/SQLDriver.h"
#include "Classes/SQL/SQLiteDriver.h"
#include "Classes/SQL/SQLRowBatches.h"

#include <QDateTime>
#include <QRegularExpression>

#include <atomic>
#include <list>
#include <mutex>
#include <optional>
#include <type_traits>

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
        return fTable.RowCount > 0;
    }
    bool Next() override {
        if (fRow < qsizetype(fTable.RowCount))
            ++fRow;
        return fRow < qsizetype(fTable.RowCount);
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
        if (fRow < 0 || fRow >= qsizetype(fTable.RowCount))
            throw ERangeError(QStringLiteral("No current row"));
        return fTable.Values[std::size_t(fRow) * fTable.Columns.size() + std::size_t(iColumn - 1)];
    }

    TSQLTable fTable;
    qsizetype fRow = -1;
};

// The statements of one connection that have run and are free to run again, with the
// parsed texts. Preparing costs a round trip to a server and the planning of the statement,
// and a program asks for the same few texts over and over; so a statement that is let go
// waits here, for the next one who asks for its text, until the least recently used ones
// make room for newer texts. A statement out of the cache belongs to one user until it is
// let go, so its bound values are never shared.
class TSQLSession {
public:
    explicit TSQLSession(std::shared_ptr<TSQLDriverConnection> iDriver) : fDriver(std::move(iDriver)) {
        fDriver->WatchInterruptFlag(&fInterrupted);
    }
    // The statements go before the connection that they were prepared on.
    ~TSQLSession() {
        fTexts.clear();
        fDriver->WatchInterruptFlag(nullptr);
    }
    TSQLSession(const TSQLSession&) = delete;
    TSQLSession& operator=(const TSQLSession&) = delete;

    TSQLDriverConnection& Driver() { return *fDriver; }

    void Interrupt() {
        fInterrupted = true;
        fDriver->Interrupt();
    }
    void ClearInterrupt() { fInterrupted = false; }
    // Whether an interruption waits, which this takes.
    bool TakeInterrupt() { return fInterrupted.exchange(false); }

    // The parsed text of iSQL, for this driver.
    TSQLText Text(const QString& iSQL) {
        {
            std::lock_guard lock(fLock);
            if (TEntry* entry = Find(iSQL))
                return entry->Text;
        }
        TSQLText text = PrepareSQLText(iSQL, fDriver->DriverID(), fDriver->PlaceholderStyle());
        std::lock_guard lock(fLock);
        if (!Find(iSQL))
            Insert(iSQL, text);
        return text;
    }

    // A statement of iSQL prepared for parameters of the kinds iKinds; one that ran before
    // when one is free. oGeneration: the schema's generation it was prepared in.
    std::unique_ptr<TSQLDriverStatement> Take(const QString& iSQL, const TSQLText& iText,
                                              const QByteArray& iKinds, const std::vector<TSQLParam>& iParams,
                                              quint64& oGeneration) {
        {
            std::lock_guard lock(fLock);
            oGeneration = fGeneration;
            if (TEntry* entry = Find(iSQL))
                for (auto free = entry->Free.begin(); free != entry->Free.end(); ++free)
                    if (free->first == iKinds) {
                        std::unique_ptr<TSQLDriverStatement> statement = std::move(free->second);
                        entry->Free.erase(free);
                        return statement;
                    }
        }
        return fDriver->Prepare(iText, iParams);
    }

    // Keeps a statement that ran without failing for its text's next user.
    void Give(const QString& iSQL, const QByteArray& iKinds, quint64 iGeneration,
              std::unique_ptr<TSQLDriverStatement> iStatement) {
        std::lock_guard lock(fLock);
        TEntry* entry = Find(iSQL);
        // Otherwise the statement goes with the parameter.
        if (entry && entry->Free.size() < cFreePerText && iGeneration == fGeneration)
            entry->Free.emplace_back(iKinds, std::move(iStatement));
    }

    // After a statement that may have changed what other statements read (a table or view
    // dropped, altered or replaced): the statements prepared before go, also those in use
    // when they are let go. A server may refuse to run a prepared statement whose result
    // would now have another shape.
    void SchemaChanged() {
        std::lock_guard lock(fLock);
        ++fGeneration;
        for (TEntry& entry : fTexts)
            entry.Free.clear();
    }

private:
    // Texts kept; statements kept free per text (one in use in a nested read needs another).
    static constexpr std::size_t cTexts = 128;
    static constexpr std::size_t cFreePerText = 4;

    struct TEntry {
        QString SQL;
        TSQLText Text;
        std::vector<std::pair<QByteArray, std::unique_ptr<TSQLDriverStatement>>> Free;
    };

    // The entry of iSQL, made the most recently used.
    TEntry* Find(const QString& iSQL) {
        for (auto entry = fTexts.begin(); entry != fTexts.end(); ++entry)
            if (entry->SQL == iSQL) {
                if (entry != fTexts.begin())
                    fTexts.splice(fTexts.begin(), fTexts, entry);
                return &fTexts.front();
            }
        return nullptr;
    }
    void Insert(const QString& iSQL, const TSQLText& iText) {
        fTexts.push_front(TEntry{iSQL, iText, {}});
        if (fTexts.size() > cTexts)
            fTexts.pop_back();
    }

    // Declared first, so that it goes last.
    std::shared_ptr<TSQLDriverConnection> fDriver;
    std::mutex fLock;
    // The most recently used first.
    std::list<TEntry> fTexts;
    quint64 fGeneration = 0;
    std::atomic<bool> fInterrupted = false;
};

// Whether the statement may change the shape of what other statements read.
bool ChangesSchema(const QString& iText) {
    const QString text = iText.trimmed();
    const auto startsWith = [&](const char* iWord) {
        return text.startsWith(QLatin1String(iWord), Qt::CaseInsensitive);
    };
    return startsWith("ALTER") || startsWith("DROP") ||
           (startsWith("CREATE") &&
            text.mid(6).trimmed().startsWith(QLatin1String("OR "), Qt::CaseInsensitive));
}

class TSQLPreparedStatement final : public ISQLPreparedStatement {
public:
    TSQLPreparedStatement(std::shared_ptr<TSQLSession> iSession, QString iSQL)
        : fSession(std::move(iSession)), fSQL(std::move(iSQL)) {
        // The parameter list is known before the statement reaches the server, so that
        // values can be bound before the first execution.
        fText = fSession->Text(fSQL);
        fParams.resize(std::size_t(fText.ParamNames.size()));
        fChangesSchema = ChangesSchema(fText.Text);
    }
    ~TSQLPreparedStatement() override {
        if (fStatement && !fFailed)
            fSession->Give(fSQL, fKinds, fGeneration, std::move(fStatement));
    }
    TSQLPreparedStatement(const TSQLPreparedStatement&) = delete;
    TSQLPreparedStatement& operator=(const TSQLPreparedStatement&) = delete;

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
        return Guarded([&] { return std::make_shared<TSQLResultSet>(Prepared().Query(fParams)); });
    }
    void QueryInBatches(std::size_t iRows, const std::function<void(const ISQLResultSetPtr&)>& iBatch) {
        Guarded([&] {
            Prepared().QueryInBatches(fParams, iRows, [&](TSQLTable& ioBatch) {
                TSQLTable batch;
                batch.Columns = ioBatch.Columns;
                batch.Values = std::move(ioBatch.Values);
                batch.RowCount = ioBatch.RowCount;
                iBatch(std::make_shared<TSQLResultSet>(std::move(batch)));
            });
        });
    }
    int ExecuteUpdatePrepared() override {
        const int count = Guarded([&] { return Prepared().Update(fParams); });
        if (fChangesSchema)
            fSession->SchemaChanged();
        return count;
    }

private:
    TSQLDriverStatement& Prepared() {
        if (!fStatement) {
            // The kinds of the first values bound: a server may fix the parameters' types
            // from them when it prepares the statement.
            fKinds.clear();
            for (const TSQLParam& param : fParams)
                fKinds += QByteArray::number(param.Value.typeId()) + ',';
            fStatement = fSession->Take(fSQL, fText, fKinds, fParams, fGeneration);
        }
        return *fStatement;
    }
    // A statement that failed is not handed on: it may be in any state its error left. An
    // interruption that came before the statement ran ends it unrun; one that came while it
    // ran is why it failed, whatever the driver called it. A statement that ended before the
    // interruption reached it leaves it for the next one.
    template <class F>
    std::invoke_result_t<F> Guarded(F&& iWork) {
        if (fSession->TakeInterrupt())
            throw ESQLInterrupted(QStringLiteral("The statement was interrupted"));
        try {
            return iWork();
        } catch (const ESQLError& e) {
            fFailed = true;
            if (fSession->TakeInterrupt())
                throw ESQLInterrupted(e.Message());
            throw;
        } catch (...) {
            fFailed = true;
            throw;
        }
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

    std::shared_ptr<TSQLSession> fSession;
    QString fSQL;
    TSQLText fText;
    std::vector<TSQLParam> fParams;
    QByteArray fKinds;
    quint64 fGeneration = 0;
    std::unique_ptr<TSQLDriverStatement> fStatement;
    bool fChangesSchema = false;
    bool fFailed = false;
};

class TSQLConnection final : public ISQLConnection {
public:
    explicit TSQLConnection(std::shared_ptr<TSQLDriverConnection> iDriver)
        : fSession(std::make_shared<TSQLSession>(std::move(iDriver))), fDriver(&fSession->Driver()) {}

    ISQLPreparedStatementPtr PrepareStatement(const QString& iSQL) override {
        return std::make_shared<TSQLPreparedStatement>(fSession, iSQL);
    }
    bool PingServer() override { return fDriver->Ping(); }
    void SetIsolationLevel(TSQLIsolationLevel iLevel) override {
        if (int(iLevel) >= 0 && int(iLevel) < EnumCountOf(TSQLIsolationLevel{}))
            fLevel = iLevel;
    }
    void BeginTransaction() override { fDriver->Begin(fLevel); }
    void CommitTransaction() override { fDriver->Commit(); }
    void RollbackTransaction() override { fDriver->Rollback(); }
    void Interrupt() override { fSession->Interrupt(); }
    void ClearInterrupt() override { fSession->ClearInterrupt(); }

private:
    std::shared_ptr<TSQLSession> fSession;
    TSQLDriverConnection* fDriver;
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

namespace {

char16_t CodeOf(QChar iChar) {
    return iChar.unicode();
}
char16_t CodeOf(char iChar) {
    return char16_t(uchar(iChar));
}

// "yyyy-MM-dd hh:mm:ss" and the same with ".zzz", or with a "T" for the space: what the file
// and the servers write, read without the general parser below (which a row of dates would
// spend most of its time in). Nothing else, nor a date or time that does not exist. Of a
// QStringView or of the bytes of a QByteArrayView.
template <class TView>
std::optional<QDateTime> ParseUsualSQLDateTime(TView iText) {
    const qsizetype size = iText.size();
    if (size != 19 && size != 23)
        return std::nullopt;
    const auto number = [&](qsizetype iAt, int iDigits, int& oValue) {
        oValue = 0;
        for (qsizetype i = iAt; i < iAt + iDigits; ++i) {
            const char16_t c = CodeOf(iText[i]);
            if (c < u'0' || c > u'9')
                return false;
            oValue = oValue * 10 + (c - u'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    if (CodeOf(iText[4]) != u'-' || CodeOf(iText[7]) != u'-' ||
        (CodeOf(iText[10]) != u' ' && CodeOf(iText[10]) != u'T') || CodeOf(iText[13]) != u':' ||
        CodeOf(iText[16]) != u':' || (size == 23 && CodeOf(iText[19]) != u'.'))
        return std::nullopt;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour) ||
        !number(14, 2, minute) || !number(17, 2, second) || (size == 23 && !number(20, 3, msec)))
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return SQLDateTime(date, time);
}

} // namespace

QVariant ParseSQLDateTime(const QString& iText) {
    if (const std::optional<QDateTime> usual = ParseUsualSQLDateTime(QStringView(iText)))
        return *usual;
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

QVariant ParseSQLDateTimeUtf8(QByteArrayView iUtf8) {
    if (const std::optional<QDateTime> usual = ParseUsualSQLDateTime(iUtf8))
        return *usual;
    return ParseSQLDateTime(QString::fromUtf8(iUtf8));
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

void QueryInBatches(const ISQLPreparedStatementPtr& iStatement, std::size_t iRows,
                    const std::function<void(const ISQLResultSetPtr& iRows)>& iBatch) {
    if (const auto statement = std::dynamic_pointer_cast<TSQLPreparedStatement>(iStatement))
        statement->QueryInBatches(iRows, iBatch);
    else
        iBatch(iStatement->ExecuteQueryPrepared());
}

void ListSQLDrivers(QStringList& oDrivers) {
    oDrivers = {QStringLiteral("SQLite"), QStringLiteral("PG"), QStringLiteral("MSSQL"),
                QStringLiteral("ODBC")};
}
