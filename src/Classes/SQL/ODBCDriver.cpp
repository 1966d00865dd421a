/*
 * Carries the program's SQL statements, transactions and connection strings over ODBC. A
 * connection string is built first, then opened as a connection whose constructor either ends
 * connected or throws, and that connection hands out prepared statements. Each execution converts
 * the parameters into buffers that live in the statement, binds their addresses, runs, and copies
 * the rows out before the cursor is closed. Errors are read from the handle that failed and thrown
 * as ESQLError, or as a transaction conflict for a deadlock victim. A statement handle depends on
 * its connection handle, so statements must be gone before their connection is destroyed.
 */
#include "Classes/SQL/ODBCDriver.h"

#include <QDateTime>

#include <sql.h>
#include <sqlext.h>

#include <limits>

namespace {

// ODBC takes integer attribute values through its pointer parameter.
SQLPOINTER AttributeValue(SQLULEN iValue) {
    return reinterpret_cast<SQLPOINTER>(iValue); // NOLINT(performance-no-int-to-ptr)
}

// SQL Server's own isolation level of row versions; other ODBC drivers know none.
constexpr SQLULEN cTxnSSSnapshot = 0x20;

// Gives a view of the string's own UTF-16 buffer, not a copy: it holds only while iText lives
// unchanged, so a temporary may be passed only within the one call that reads it. The cast relies
// on SQLWCHAR being two bytes wide.
const SQLWCHAR* WideText(const QString& iText) {
    return reinterpret_cast<const SQLWCHAR*>(iText.utf16());
}

// SQL_NO_DATA does not count as success here, so callers for which it is a normal outcome must
// test for it before they use Check.
bool Succeeded(SQLRETURN iResult) {
    return iResult == SQL_SUCCESS || iResult == SQL_SUCCESS_WITH_INFO;
}

// Every diagnostic record of the handle, as the driver manager and the driver word them;
// oState gets the first record's SQLSTATE.
QString Diagnostics(SQLSMALLINT iType, SQLHANDLE iHandle, QString* oState = nullptr) {
    QStringList messages;
    // ODBC numbers diagnostic records from 1; the first number without a record ends the loop.
    for (SQLSMALLINT record = 1;; ++record) {
        // Five characters of SQLSTATE and the terminating zero.
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR text[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN result = SQLGetDiagRecW(iType, iHandle, record, state, &native, text,
                                                SQLSMALLINT(std::size(text)), &length);
        if (!Succeeded(result))
            break;
        if (oState && record == 1)
            *oState = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
        // ODBC reports the full length of the message even when the buffer held only part of it,
        // so the length is capped: a message of 1500 characters is read as the 1023 that fit
        // before the terminating zero.
        messages << QString::fromUtf16(reinterpret_cast<const char16_t*>(text),
                                       qMin<qsizetype>(length, qsizetype(std::size(text)) - 1))
                        .trimmed();
    }
    // The fallback text matters beyond display: End recognises a failed commit by a non-empty
    // text, so a failure without any record must still yield one.
    return messages.isEmpty() ? QStringLiteral("ODBC call failed") : messages.join(QLatin1Char('\n'));
}

// The error of a failed call; a transaction the server gave up (the deadlock victim's
// 40001) as the conflict that running it again may mend.
[[noreturn]] void Raise(const QString& iText, const QString& iState) {
    // Without any diagnostic record the state is empty and the error is the plain one.
    if (iState == QLatin1String("40001"))
        throw ESQLTransactionConflict(iText);
    throw ESQLError(iText);
}

// Must follow the ODBC call directly, because the next call on the same handle replaces its
// diagnostics. When allocating a handle fails, the handle to pass is the parent's, since the new
// one does not exist.
void Check(SQLRETURN iResult, SQLSMALLINT iType, SQLHANDLE iHandle) {
    if (Succeeded(iResult))
        return;
    QString state;
    const QString text = Diagnostics(iType, iHandle, &state);
    Raise(text, state);
}

// Whether the last call's diagnostics say the data did not fit and more follows.
bool Truncated(SQLHSTMT iStatement) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // Only the SQLSTATE is wanted, so no text buffer is given; the message then not fitting is
    // itself a success with info, which Succeeded accepts.
    if (!Succeeded(SQLGetDiagRecW(SQL_HANDLE_STMT, iStatement, 1, state, &native, nullptr, 0, &length)))
        return false;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5) == QLatin1String("01004");
}

// Doubles each closing brace so that it does not end the value early: a}b becomes {a}}b}.
QString BracedValue(const QString& iValue) {
    QString value = iValue;
    value.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + value + QLatin1Char('}');
}

// A user's value as it stands unless ODBC would split it; a value in braces is already in
// ODBC's notation.
QString PassedValue(const QString& iValue) {
    if (iValue.startsWith(QLatin1Char('{')) && iValue.endsWith(QLatin1Char('}')))
        return iValue;
    // ODBC would end the value at ";", and blanks at the ends could be lost. So a;b is passed as
    // {a;b}, while abc goes as it is.
    if (iValue.contains(QLatin1Char(';')) || iValue.contains(QLatin1Char('{')) ||
        iValue.contains(QLatin1Char('}')) || iValue != iValue.trimmed())
        return BracedValue(iValue);
    return iValue;
}

// A value the program writes into the string of a SQL Server connection. FreeTDS ends a
// braced value at its first "}" (it does not read "}}" as one), so a value that needs braces
// may hold none: it is refused rather than let its rest become pairs of its own. The error
// names the key, never the value.
QString LoginValue(const QString& iKey, const QString& iValue, bool iAlwaysBraced = false) {
    // A "}" alone does not call for braces: p}w passes unchanged and p;w becomes {p;w}, but p;}w
    // needs braces and cannot have them, so it throws.
    const bool braced = iAlwaysBraced || iValue.contains(QLatin1Char(';')) ||
                        iValue.startsWith(QLatin1Char('{')) || iValue != iValue.trimmed();
    if (!braced)
        return iValue;
    if (iValue.contains(QLatin1Char('}')))
        throw ESQLError(
            QStringLiteral("The SQL Server connection's %1 cannot hold \"}\" together with \";\", "
                           "a leading \"{\" or blanks at its ends")
                .arg(iKey));
    return QLatin1Char('{') + iValue + QLatin1Char('}');
}

// Writes the value without any quoting, so it must already have gone through LoginValue or
// PassedValue unless it is a fixed text.
void AddPair(QString& ioText, const QString& iKey, const QString& iValue) {
    ioText += iKey + QLatin1Char('=') + iValue + QLatin1Char(';');
}

// Query uses this only for columns whose name carries no type hint. iUnsigned matters for the
// integers up to 32 bits: an unsigned SQL_INTEGER becomes ftLongWord, a signed one ftInteger.
TFieldType FieldTypeOfSQLType(SQLSMALLINT iType, bool iUnsigned) {
    switch (iType) {
    case SQL_BIT:
        return TFieldType::ftBoolean;
    case SQL_TINYINT:
        return iUnsigned ? TFieldType::ftByte : TFieldType::ftShortint;
    case SQL_SMALLINT:
        return iUnsigned ? TFieldType::ftWord : TFieldType::ftSmallint;
    case SQL_INTEGER:
        return iUnsigned ? TFieldType::ftLongWord : TFieldType::ftInteger;
    case SQL_BIGINT:
        return TFieldType::ftLargeint;
    case SQL_REAL:
        return TFieldType::ftSingle;
    // In ODBC SQL_FLOAT is a double-precision type; the single-precision one is SQL_REAL.
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return TFieldType::ftFloat;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return TFieldType::ftBCD;
    case SQL_TYPE_DATE:
        return TFieldType::ftDate;
    case SQL_TYPE_TIME:
        return TFieldType::ftTime;
    case SQL_TYPE_TIMESTAMP:
        return TFieldType::ftDateTime;
    case SQL_CHAR:
    case SQL_VARCHAR:
        return TFieldType::ftString;
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        return TFieldType::ftWideString;
    case SQL_LONGVARCHAR:
        return TFieldType::ftMemo;
    case SQL_WLONGVARCHAR:
        return TFieldType::ftWideMemo;
    case SQL_BINARY:
    case SQL_VARBINARY:
        return TFieldType::ftVarBytes;
    case SQL_LONGVARBINARY:
        return TFieldType::ftBlob;
    case SQL_GUID:
        return TFieldType::ftGuid;
    case -152: // SQL Server's XML
        return TFieldType::ftDBaseOle;
    default:
        // The interval types have consecutive codes, so one range test covers them.
        if (iType >= SQL_INTERVAL_YEAR && iType <= SQL_INTERVAL_MINUTE_TO_SECOND)
            return TFieldType::ftOraInterval;
        return TFieldType::ftUnknown;
    }
}

// One parameter's value in the form its ODBC binding reads, alive until the execution ends.
struct TODBCValue {
    SQLSMALLINT CType = SQL_C_WCHAR;
    SQLSMALLINT SQLType = SQL_WVARCHAR;
    // Counted in characters for text and in bytes for binary data, unlike Indicator, which counts
    // bytes for both.
    SQLULEN Size = 0;
    SQLSMALLINT Digits = 0;
    // The byte length of text or binary data, or SQL_NULL_DATA. The driver reads it through its
    // address when the statement executes, not when it is bound.
    SQLLEN Indicator = 0;
    // CType decides which one of the following members holds the value; the others keep their
    // defaults.
    QString Text;
    QByteArray Bytes;
    SQLBIGINT Integer = 0;
    double Float = 0;
    SQL_DATE_STRUCT Date{};
    SQL_TIMESTAMP_STRUCT Timestamp{};

    // Except for text and bytes the address lies inside this object, so the object must neither
    // move nor be changed between the binding and the end of the execution.
    SQLPOINTER Buffer() {
        switch (CType) {
        case SQL_C_SBIGINT:
            return &Integer;
        case SQL_C_DOUBLE:
            return &Float;
        case SQL_C_TYPE_DATE:
            return &Date;
        case SQL_C_TYPE_TIMESTAMP:
            return &Timestamp;
        case SQL_C_BINARY:
            return Bytes.data();
        default:
            return Text.data();
        }
    }
    // Fixed-size C types give 0, because ODBC knows their size from the type itself; text counts
    // two bytes for each UTF-16 unit.
    SQLLEN BufferLength() const {
        if (CType == SQL_C_BINARY)
            return SQLLEN(Bytes.size());
        if (CType == SQL_C_WCHAR)
            return SQLLEN(Text.size() * 2);
        return 0;
    }
};

// The SQL type a null of the declared type is sent as.
SQLSMALLINT SQLTypeOfFieldType(TFieldType iType) {
    // A null has no value to take a type from, yet the binding needs one, and a server may refuse
    // to convert between unrelated types such as text and binary even for a null.
    switch (iType) {
    case TFieldType::ftBoolean:
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftShortint:
    case TFieldType::ftByte:
    case TFieldType::ftAutoInc:
        return SQL_INTEGER;
    case TFieldType::ftLargeint:
    case TFieldType::ftLongWord:
        // An unsigned 32-bit number can reach 4294967295, beyond the signed range of SQL_INTEGER,
        // so it shares the 64-bit type.
        return SQL_BIGINT;
    case TFieldType::ftFloat:
    case TFieldType::ftSingle:
    case TFieldType::ftExtended:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        return SQL_DOUBLE;
    case TFieldType::ftDate:
        return SQL_TYPE_DATE;
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return SQL_TYPE_TIMESTAMP;
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
    case TFieldType::ftTypedBinary:
    case TFieldType::ftOraBlob:
        return SQL_VARBINARY;
    case TFieldType::ftMemo:
    case TFieldType::ftWideMemo:
    case TFieldType::ftFmtMemo:
    case TFieldType::ftOraClob:
        return SQL_WLONGVARCHAR;
    default:
        return SQL_WVARCHAR;
    }
}

// The type the variant holds chooses the binding. The declared type of the parameter only refines
// it: it gives a null its type, forces 64 bits for ftLargeint, drops the time for ftDate and makes
// ftWideMemo long text.
TODBCValue ODBCValueOf(const TSQLParam& iParam) {
    TODBCValue result;
    const QVariant& value = iParam.Value;
    if (value.isNull()) {
        result.SQLType = SQLTypeOfFieldType(iParam.Type);
        // Variable-length types need a column size of at least 1 even when there is no data; empty
        // bytes and empty text below keep to the same minimum.
        result.Size = 1;
        result.Indicator = SQL_NULL_DATA;
        return result;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: {
        // Switches are INT columns of the schema: a boolean goes as 0 or 1.
        result.CType = SQL_C_SBIGINT;
        result.Integer = value.toLongLong();
        // Sends the number as 32 bits when it fits: 2147483647 goes as SQL_INTEGER, 2147483648 as
        // SQL_BIGINT. The C side is 64 bits wide in both cases.
        const bool small = result.Integer >= std::numeric_limits<qint32>::min() &&
                           result.Integer <= std::numeric_limits<qint32>::max();
        result.SQLType = small && iParam.Type != TFieldType::ftLargeint ? SQL_INTEGER : SQL_BIGINT;
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        result.CType = SQL_C_DOUBLE;
        result.SQLType = SQL_DOUBLE;
        result.Float = value.toDouble();
        break;
    case QMetaType::QByteArray:
        result.CType = SQL_C_BINARY;
        result.SQLType = SQL_VARBINARY;
        result.Bytes = value.toByteArray();
        result.Size = SQLULEN(qMax<qsizetype>(1, result.Bytes.size()));
        // Empty bytes have the indicator 0 and so arrive as an empty value, distinct from
        // SQL_NULL_DATA.
        result.Indicator = SQLLEN(result.Bytes.size());
        break;
    case QMetaType::QDateTime: {
        const QDateTime stamp = value.toDateTime();
        const QDate date = stamp.date();
        if (iParam.Type == TFieldType::ftDate) {
            result.CType = SQL_C_TYPE_DATE;
            result.SQLType = SQL_TYPE_DATE;
            // The length of a date written as "yyyy-mm-dd".
            result.Size = 10;
            result.Date = {SQLSMALLINT(date.year()), SQLUSMALLINT(date.month()), SQLUSMALLINT(date.day())};
            break;
        }
        // A time of day travels as a date-time of the day without date, as SQL Server keeps it.
        const QTime time = stamp.time();
        result.CType = SQL_C_TYPE_TIMESTAMP;
        result.SQLType = SQL_TYPE_TIMESTAMP;
        // The length of "yyyy-mm-dd hh:mm:ss.zzz", whose three decimals are given as Digits.
        result.Size = 23;
        result.Digits = 3;
        // ODBC counts the fraction in nanoseconds: 250 ms is sent as 250000000.
        result.Timestamp = {SQLSMALLINT(date.year()),           SQLUSMALLINT(date.month()),
                            SQLUSMALLINT(date.day()),           SQLUSMALLINT(time.hour()),
                            SQLUSMALLINT(time.minute()),        SQLUSMALLINT(time.second()),
                            SQLUINTEGER(time.msec()) * 1000000u};
        break;
    }
    default:
        // Strings arrive here, and so does any variant type without a case above, in the text form
        // that QVariant gives it.
        result.Text = value.toString();
        // Text of up to 4000 UTF-16 units goes as SQL_WVARCHAR unless it is declared ftWideMemo;
        // from 4001 on it goes as long text.
        result.SQLType = iParam.Type == TFieldType::ftWideMemo || result.Text.size() > 4000 ? SQL_WLONGVARCHAR
                                                                                            : SQL_WVARCHAR;
        result.Size = SQLULEN(qMax<qsizetype>(1, result.Text.size()));
        // Size counts UTF-16 units and the indicator bytes: "abc" has Size 3 and Indicator 6.
        result.Indicator = SQLLEN(result.Text.size() * 2);
        break;
    }
    return result;
}

// A statement prepared once and executed any number of times, one execution at a time: the values,
// the bindings and the fetch buffer belong to the object. Query returns a complete table, so no
// cursor stays open between calls.
class TODBCStatement final : public TSQLDriverStatement {
public:
    TODBCStatement(SQLHDBC iConnection, const TSQLText& iText) : fOccurrences(iText.Occurrences) {
        // The new handle does not exist if this fails, so the error is read from the connection.
        Check(SQLAllocHandle(SQL_HANDLE_STMT, iConnection, &fStatement), SQL_HANDLE_DBC, iConnection);
        // The length is given in characters, not bytes. The ODBC signature lacks const, but the
        // text is only read.
        const SQLRETURN result = SQLPrepareW(fStatement, const_cast<SQLWCHAR*>(WideText(iText.Text)),
                                             SQLINTEGER(iText.Text.size()));
        // The destructor does not run when the constructor throws, so the handle is freed here,
        // after its diagnostics were read, since they vanish with it.
        if (!Succeeded(result)) {
            const QString error = Diagnostics(SQL_HANDLE_STMT, fStatement);
            SQLFreeHandle(SQL_HANDLE_STMT, fStatement);
            throw ESQLError(error);
        }
    }
    ~TODBCStatement() override { SQLFreeHandle(SQL_HANDLE_STMT, fStatement); }
    TODBCStatement(const TODBCStatement&) = delete;
    TODBCStatement& operator=(const TODBCStatement&) = delete;

    TSQLTable Query(const std::vector<TSQLParam>& iParams) override {
        // Declared before Execute so that the cursor and the bindings are also released when
        // executing or fetching throws.
        const TCursor cursor{fStatement};
        Execute(iParams);
        TSQLTable table;
        SQLSMALLINT count = 0;
        CheckStatement(SQLNumResultCols(fStatement, &count));
        std::vector<SQLSMALLINT> types(std::size_t(qMax<SQLSMALLINT>(count, 0)));
        for (SQLSMALLINT i = 1; i <= count; ++i) {
            SQLWCHAR name[256] = {};
            SQLSMALLINT length = 0;
            SQLSMALLINT type = 0;
            SQLULEN size = 0;
            SQLSMALLINT digits = 0;
            SQLSMALLINT nullable = 0;
            CheckStatement(SQLDescribeColW(fStatement, SQLUSMALLINT(i), name, SQLSMALLINT(std::size(name)),
                                           &length, &type, &size, &digits, &nullable));
            SQLLEN isUnsigned = SQL_FALSE;
            // The result is deliberately left unchecked: for a driver that cannot answer,
            // isUnsigned keeps SQL_FALSE and the column counts as signed.
            SQLColAttributeW(fStatement, SQLUSMALLINT(i), SQL_DESC_UNSIGNED, nullptr, 0, nullptr,
                             &isUnsigned);
            // The reported length is that of the full name, so it is capped at the 255 characters
            // that fit. Splitting also yields the column's type when the name carries a hint.
            TSQLColumn column = SplitColumnTypeHint(
                QString::fromUtf16(reinterpret_cast<const char16_t*>(name),
                                   qMin<qsizetype>(length, qsizetype(std::size(name)) - 1)));
            // A type hint in the name wins over what the driver reports.
            if (column.Type == TFieldType::ftUnknown)
                column.Type = FieldTypeOfSQLType(type, isUnsigned == SQL_TRUE);
            // Both types are needed per cell: the driver's type decides how ColumnValue fetches
            // the data, the column's own type what kind of value it makes of it.
            types[std::size_t(i - 1)] = type;
            table.Columns.push_back(std::move(column));
        }
        for (;;) {
            const SQLRETURN result = SQLFetch(fStatement);
            if (result == SQL_NO_DATA)
                break;
            CheckStatement(result);
            // Values is one flat list, row after row: with three columns, column 1 of row 2 (both
            // from 0) is at 2 * 3 + 1 = 7. The columns are read in ascending order because many
            // drivers allow SQLGetData only that way.
            for (SQLSMALLINT i = 1; i <= count; ++i)
                table.Values.push_back(ColumnValue(SQLUSMALLINT(i), types[std::size_t(i - 1)],
                                                   table.Columns[std::size_t(i - 1)].Type));
            ++table.RowCount;
        }
        return table;
    }

    int Update(const std::vector<TSQLParam>& iParams) override {
        const TCursor cursor{fStatement};
        // "No data" is the normal outcome of changing nothing, so it gives 0 without asking for a
        // row count.
        if (!Execute(iParams))
            return 0;
        SQLLEN rows = 0;
        CheckStatement(SQLRowCount(fStatement, &rows));
        // A driver reports -1 when it does not know the count; the caller then gets 0.
        return int(qMax<SQLLEN>(rows, 0));
    }

private:
    // Closes the cursor, without which the statement could not be executed again, and drops the
    // bound addresses, which point into fValues and would dangle once the next Execute clears it.
    struct TCursor {
        SQLHSTMT fStatement;
        ~TCursor() {
            SQLFreeStmt(fStatement, SQL_CLOSE);
            SQLFreeStmt(fStatement, SQL_RESET_PARAMS);
        }
    };

    void CheckStatement(SQLRETURN iResult) { Check(iResult, SQL_HANDLE_STMT, fStatement); }

    // False when the statement touched no row (ODBC's "no data" of an UPDATE or DELETE).
    bool Execute(const std::vector<TSQLParam>& iParams) {
        fValues.clear();
        fValues.reserve(iParams.size());
        // All values are converted before the first one is bound: binding hands out addresses
        // inside fValues, and adding another element could move them.
        for (const TSQLParam& param : iParams)
            fValues.push_back(ODBCValueOf(param));
        // ODBC marks each occurrence with "?"; every occurrence of a name binds its one value.
        for (std::size_t i = 0; i < fOccurrences.size(); ++i) {
            // Each occurrence holds an index into the parameters. For a text that uses A, B and A
            // again the occurrences are 0, 1, 0, so the first and third markers read the same
            // buffer. An index outside the parameters throws std::out_of_range.
            TODBCValue& value = fValues.at(std::size_t(fOccurrences[i]));
            // Markers count from 1. Only addresses are stored here; the driver reads the values
            // during SQLExecute.
            CheckStatement(SQLBindParameter(fStatement, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, value.CType,
                                            value.SQLType, value.Size, value.Digits, value.Buffer(),
                                            value.BufferLength(), &value.Indicator));
        }
        const SQLRETURN result = SQLExecute(fStatement);
        // Tested before CheckStatement, which would throw for it.
        if (result == SQL_NO_DATA)
            return false;
        CheckStatement(result);
        return true;
    }

    // Reads one cell of the current row; SQL null gives an invalid QVariant whatever the type.
    // Variable-length data goes through LongData, the rest through one fixed-size buffer.
    QVariant ColumnValue(SQLUSMALLINT iColumn, SQLSMALLINT iSQLType, TFieldType iType) {
        SQLLEN indicator = 0;
        switch (iSQLType) {
        case SQL_BIT:
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT: {
            // Integers of every width are fetched as 64 bits, so one path serves them all.
            SQLBIGINT value = 0;
            CheckStatement(SQLGetData(fStatement, iColumn, SQL_C_SBIGINT, &value, 0, &indicator));
            if (indicator == SQL_NULL_DATA)
                return QVariant();
            // Applies to SQL_BIT columns and to wider integers hinted as ftBoolean: 0 is false,
            // any other number true.
            if (iType == TFieldType::ftBoolean)
                return value != 0;
            return qint64(value);
        }
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_DECIMAL:
        case SQL_NUMERIC: {
            double value = 0;
            CheckStatement(SQLGetData(fStatement, iColumn, SQL_C_DOUBLE, &value, 0, &indicator));
            return indicator == SQL_NULL_DATA ? QVariant() : QVariant(value);
        }
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIMESTAMP: {
            // A plain date is fetched as a timestamp too; ODBC fills its time with zeros.
            SQL_TIMESTAMP_STRUCT value{};
            CheckStatement(SQLGetData(fStatement, iColumn, SQL_C_TYPE_TIMESTAMP, &value, 0, &indicator));
            if (indicator == SQL_NULL_DATA)
                return QVariant();
            // Nanoseconds become whole milliseconds, the rest cut off: 123900000 gives 123.
            return SQLDateTime(QDate(value.year, value.month, value.day),
                               QTime(value.hour, value.minute, value.second, int(value.fraction / 1000000u)));
        }
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return LongData(iColumn, SQL_C_BINARY);
        default: {
            // Text, and what has no C type of its own (a time of day keeps its fraction as text).
            QVariant text = LongData(iColumn, SQL_C_WCHAR);
            // Text columns are returned before any parsing, so text that looks like a date stays
            // text. Types that are neither text nor a date or time, such as a GUID, also come back
            // as text.
            if (text.isNull() || iType == TFieldType::ftString || iType == TFieldType::ftWideString ||
                iType == TFieldType::ftMemo || iType == TFieldType::ftWideMemo)
                return text;
            if (iType == TFieldType::ftTime || iType == TFieldType::ftDateTime ||
                iType == TFieldType::ftTimeStamp || iType == TFieldType::ftDate)
                return ParseSQLDateTime(text.toString());
            return text;
        }
        }
    }

    // A text or byte column of any length, fetched in parts.
    QVariant LongData(SQLUSMALLINT iColumn, SQLSMALLINT iCType) {
        const bool wide = iCType == SQL_C_WCHAR;
        // The driver ends every part of wide text with a zero character, which takes room in the
        // buffer but is not data. Of 16384 bytes, 16382 carry text.
        const SQLLEN terminator = wide ? SQLLEN(sizeof(SQLWCHAR)) : 0;
        QByteArray data;
        // The buffer is a member so that it is reused from cell to cell instead of being allocated
        // for each.
        fChunk.resize(16384);
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN result =
                SQLGetData(fStatement, iColumn, iCType, fChunk.data(), SQLLEN(fChunk.size()), &indicator);
            // Reached when earlier parts already delivered everything; what was collected so far
            // is the value.
            if (result == SQL_NO_DATA)
                break;
            CheckStatement(result);
            if (indicator == SQL_NULL_DATA)
                return QVariant();
            // Success with info can also be some other warning, so only the truncation state means
            // that the buffer is full and more follows. Text of 40000 bytes comes as two parts of
            // 16382 and a last one of 7236.
            if (result == SQL_SUCCESS_WITH_INFO && Truncated(fStatement)) {
                data.append(fChunk.constData(), fChunk.size() - terminator);
                continue;
            }
            // In the last part the indicator is the number of bytes that were left before this
            // call, thus the length of the part without its terminator.
            data.append(fChunk.constData(), qMin<qsizetype>(indicator, fChunk.size() - terminator));
            break;
        }
        if (!wide)
            return data;
        // The data was collected in bytes, two for each UTF-16 unit.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2);
    }

    SQLHSTMT fStatement = SQL_NULL_HSTMT;
    // For each "?" in the text, in order, the index of its parameter.
    std::vector<int> fOccurrences;
    // The buffers behind the current bindings; they must stay untouched until the execution has
    // ended.
    std::vector<TODBCValue> fValues;
    QByteArray fChunk;
};

// Owns an environment and one connection in it. Outside a transaction every statement commits on
// its own; Begin switches that off and End switches it on again, with fInTransaction recording
// which state holds.
class TODBCConnection final : public TSQLDriverConnection {
public:
    TODBCConnection(QString iDriverID, const QString& iConnectionString) : fDriverID(std::move(iDriverID)) {
        // No handle exists yet to ask for diagnostics, hence the fixed text.
        if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &fEnvironment)))
            throw ESQLError(QStringLiteral("The ODBC driver manager could not be set up"));
        try {
            // ODBC demands the version before a connection can be allocated in the environment.
            Check(SQLSetEnvAttr(fEnvironment, SQL_ATTR_ODBC_VERSION, AttributeValue(SQL_OV_ODBC3), 0),
                  SQL_HANDLE_ENV, fEnvironment);
            Check(SQLAllocHandle(SQL_HANDLE_DBC, fEnvironment, &fConnection), SQL_HANDLE_ENV, fEnvironment);
            // Limits the login to 15 seconds and must precede the connecting. It is left
            // unchecked, so a driver that does not know the attribute can still connect.
            SQLSetConnectAttrW(fConnection, SQL_ATTR_LOGIN_TIMEOUT, AttributeValue(15), 0);
            // Without a window and with SQL_DRIVER_NOPROMPT the driver may not ask for missing
            // details in a dialog: an incomplete connection string fails instead.
            Check(SQLDriverConnectW(fConnection, nullptr, const_cast<SQLWCHAR*>(WideText(iConnectionString)),
                                    SQLSMALLINT(iConnectionString.size()), nullptr, 0, nullptr,
                                    SQL_DRIVER_NOPROMPT),
                  SQL_HANDLE_DBC, fConnection);
        } catch (...) {
            // The destructor does not run for a failed constructor, so the handles are freed here.
            // Connecting is the last step, so there is no open connection to disconnect.
            if (fConnection != SQL_NULL_HDBC)
                SQLFreeHandle(SQL_HANDLE_DBC, fConnection);
            SQLFreeHandle(SQL_HANDLE_ENV, fEnvironment);
            throw;
        }
    }
    ~TODBCConnection() override {
        // ODBC refuses to disconnect while a transaction is open, so it is rolled back first. The
        // handles are then released from the inside out, the connection before its environment.
        if (fInTransaction)
            SQLEndTran(SQL_HANDLE_DBC, fConnection, SQL_ROLLBACK);
        SQLDisconnect(fConnection);
        SQLFreeHandle(SQL_HANDLE_DBC, fConnection);
        SQLFreeHandle(SQL_HANDLE_ENV, fEnvironment);
    }
    TODBCConnection(const TODBCConnection&) = delete;
    TODBCConnection& operator=(const TODBCConnection&) = delete;

    QString DriverID() const override { return fDriverID; }
    TSQLPlaceholderStyle PlaceholderStyle() const override { return TSQLPlaceholderStyle::psPositional; }
    std::unique_ptr<TSQLDriverStatement> Prepare(const TSQLText& iText,
                                                 const std::vector<TSQLParam>&) override {
        // The parameters are not needed yet: their types and values are bound anew at each
        // execution.
        return std::make_unique<TODBCStatement>(fConnection, iText);
    }
    bool Ping() override {
        SQLUINTEGER dead = SQL_CD_FALSE;
        // The attribute costs no round trip but only tells what the driver has noticed so far.
        // "Dead" is therefore taken as final, while any other answer is put to the test with a
        // real statement.
        if (Succeeded(SQLGetConnectAttrW(fConnection, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
            dead == SQL_CD_TRUE)
            return false;
        try {
            // Update serves here because the row itself is of no interest; the temporary statement
            // closes its cursor and frees its handle.
            TODBCStatement(fConnection, TSQLText{QStringLiteral("SELECT 1"), {}, {}}).Update({});
            return true;
        } catch (const ESQLError&) {
            return false;
        }
    }
    void Begin(TSQLIsolationLevel iLevel) override {
        if (fInTransaction)
            throw ESQLError(QStringLiteral("A transaction is already in progress"));
        // 0 stands for a level without a case below and leaves the connection's isolation as it
        // is.
        SQLULEN level = 0;
        switch (iLevel) {
        case TSQLIsolationLevel::ilDirtyRead:
            level = SQL_TXN_READ_UNCOMMITTED;
            break;
        case TSQLIsolationLevel::ilReadCommitted:
            level = SQL_TXN_READ_COMMITTED;
            break;
        case TSQLIsolationLevel::ilRepeatableRead:
            level = SQL_TXN_REPEATABLE_READ;
            break;
        case TSQLIsolationLevel::ilSnapshot:
            // For drivers other than SQL Server's, repeatable read takes the place of the snapshot
            // level.
            level = fDriverID.compare(QLatin1String("MSSQL"), Qt::CaseInsensitive) == 0
                        ? cTxnSSSnapshot
                        : SQL_TXN_REPEATABLE_READ;
            break;
        case TSQLIsolationLevel::ilSerializable:
            level = SQL_TXN_SERIALIZABLE;
            break;
        default:
            break;
        }
        if (level)
            CheckConnection(
                SQLSetConnectAttrW(fConnection, SQL_ATTR_TXN_ISOLATION, AttributeValue(level), 0));
        // ODBC has no call that begins a transaction: with automatic commit off, the next
        // statement opens one. The isolation level is set before this because it cannot be changed
        // inside a transaction.
        CheckConnection(
            SQLSetConnectAttrW(fConnection, SQL_ATTR_AUTOCOMMIT, AttributeValue(SQL_AUTOCOMMIT_OFF), 0));
        // Set only after both attributes were accepted, so that a failed Begin does not leave a
        // transaction to be ended.
        fInTransaction = true;
    }
    void Commit() override { End(SQL_COMMIT); }
    void Rollback() override { End(SQL_ROLLBACK); }

private:
    void CheckConnection(SQLRETURN iResult) { Check(iResult, SQL_HANDLE_DBC, fConnection); }

    void End(SQLSMALLINT iCompletion) {
        if (!fInTransaction)
            throw ESQLError(QStringLiteral("There is no transaction in progress"));
        // The connection commits on its own again whatever the outcome, as before the transaction.
        fInTransaction = false;
        const SQLRETURN result = SQLEndTran(SQL_HANDLE_DBC, fConnection, iCompletion);
        QString state;
        // The diagnostics are fetched before automatic commit is restored, because that call on
        // the same handle would replace them.
        const QString error =
            Succeeded(result) ? QString() : Diagnostics(SQL_HANDLE_DBC, fConnection, &state);
        const SQLRETURN restored =
            SQLSetConnectAttrW(fConnection, SQL_ATTR_AUTOCOMMIT, AttributeValue(SQL_AUTOCOMMIT_ON), 0);
        // The failure of the commit or rollback itself takes precedence; a failure to restore
        // automatic commit is reported only when there is no other.
        if (!error.isEmpty())
            Raise(error, state);
        CheckConnection(restored);
    }

    QString fDriverID;
    SQLHENV fEnvironment = SQL_NULL_HENV;
    SQLHDBC fConnection = SQL_NULL_HDBC;
    bool fInTransaction = false;
};

} // namespace

// Translates the program's own keys into those of FreeTDS. With Server=db1, Database=Air,
// User_name=u and Password=p the result is DRIVER={FreeTDS};SERVER=db1;DATABASE=Air;UID=u;PWD=p;
// and further pairs follow after these.
QString MSSQLODBCConnectionString(const TSQLConnectionString& iSettings) {
    QString result;
    AddPair(result, QStringLiteral("DRIVER"),
            LoginValue(QStringLiteral("ODBCDriver"),
                       iSettings.Value(QStringLiteral("ODBCDriver"), QStringLiteral("FreeTDS")), true));
    AddPair(result, QStringLiteral("SERVER"),
            LoginValue(QStringLiteral("Server"), iSettings.Value(QStringLiteral("Server"))));
    if (iSettings.Has(QStringLiteral("Database")))
        AddPair(result, QStringLiteral("DATABASE"),
                LoginValue(QStringLiteral("Database"), iSettings.Value(QStringLiteral("Database"))));
    // With operating system authentication neither user name nor password is written, even when
    // the settings hold them.
    if (iSettings.Value(QStringLiteral("OSAuthent")).compare(QLatin1String("True"), Qt::CaseInsensitive) ==
        0) {
        AddPair(result, QStringLiteral("Trusted_Connection"), QStringLiteral("Yes"));
    } else {
        AddPair(result, QStringLiteral("UID"),
                LoginValue(QStringLiteral("User_name"), iSettings.Value(QStringLiteral("User_name"))));
        AddPair(result, QStringLiteral("PWD"),
                LoginValue(QStringLiteral("Password"), iSettings.Value(QStringLiteral("Password"))));
    }
    // These settings were dealt with above under their ODBC names or, like DriverID, concern only
    // the program; the loop below must not pass them on again.
    static const char* const cOwnKeys[] = {"DriverID",  "ODBCDriver", "Server",   "Database",
                                           "User_name", "Password",   "OSAuthent"};
    for (const auto& [key, value] : iSettings.Pairs()) {
        bool own = false;
        for (const char* ownKey : cOwnKeys)
            own = own || key.compare(QLatin1String(ownKey), Qt::CaseInsensitive) == 0;
        if (!own)
            AddPair(result, key, PassedValue(value));
    }
    return result;
}

// Passes the user's pairs on in their order. Only DriverID is left out, as it selects the driver
// within the program: DriverID=ODBC;DSN=Studio becomes DSN=Studio; with the closing semicolon.
QString ODBCConnectionString(const TSQLConnectionString& iSettings) {
    QString result;
    for (const auto& [key, value] : iSettings.Pairs())
        if (key.compare(QLatin1String("DriverID"), Qt::CaseInsensitive) != 0)
            AddPair(result, key, PassedValue(value));
    return result;
}

// The connection returned is already open; a failure to connect throws, so the result is not null.
std::shared_ptr<TSQLDriverConnection> OpenODBCDriverConnection(const QString& iDriverID,
                                                               const QString& iODBCConnectionString) {
    return std::make_shared<TODBCConnection>(iDriverID, iODBCConnectionString);
}
