/*
 * Talks to a PostgreSQL server through libpq, with one object for the connection and one for each
 * prepared statement. The connection hands its PGconn to the statements it prepares; they borrow
 * it, so they must be gone before the connection closes it. Parameters travel as text, byte arrays
 * as raw bytes, and results come back as text that is turned into QVariants by the column's field
 * type. Results and command outcomes pass through one check that turns a failure into an
 * ESQLError, or into ESQLTransactionConflict where running the transaction again may succeed. Only
 * cancelling is meant for another thread; everything else on a connection must run one call at a
 * time.
 */
#include "Classes/SQL/PGDriver.h"

#include <QDateTime>
#include <QSet>

#include <libpq-fe.h>

#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// Takes the place of libpq's default processor, which prints the server's notices and warnings to
// stderr.
void IgnoreNotice(void*, const char*) {}

// The array ends at an entry whose keyword is null. If libpq cannot allocate it the set stays
// empty, and the connection then passes on no extra keys.
QSet<QString> LibraryKeywords() {
    QSet<QString> result;
    if (PQconninfoOption* options = PQconndefaults()) {
        for (const PQconninfoOption* option = options; option->keyword; ++option)
            result.insert(QString::fromLatin1(option->keyword));
        PQconninfoFree(options);
    }
    return result;
}

// Owns one PGresult and clears it on every way out, exceptions included. PQclear takes null, so a
// call that returned no result needs no test; a copy would clear the same result twice.
struct TPGResult {
    PGresult* fResult;
    explicit TPGResult(PGresult* iResult) : fResult(iResult) {}
    ~TPGResult() { PQclear(fResult); }
    TPGResult(const TPGResult&) = delete;
    TPGResult& operator=(const TPGResult&) = delete;
};

// The text belongs to the connection and changes with the next libpq call, so it is copied here,
// without the line break libpq ends it with.
QString ConnectionError(PGconn* iConnection) {
    return QString::fromUtf8(PQerrorMessage(iConnection)).trimmed();
}

// Raises the server's message unless the result is a success.
void CheckResult(PGconn* iConnection, PGresult* iResult) {
    // A null result, which libpq returns when it is out of memory or could not send, reads as a
    // fatal error here and so raises too.
    const ExecStatusType status = PQresultStatus(iResult);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return;
    // A null result has an empty message of its own; the reason then stands on the connection.
    const char* message = PQresultErrorMessage(iResult);
    const QString text =
        message && *message ? QString::fromUtf8(message).trimmed() : ConnectionError(iConnection);
    // Serialization failures and deadlocks get their own exception type, so that a caller can tell
    // them from errors that would come again on a second try.
    const char* state = PQresultErrorField(iResult, PG_DIAG_SQLSTATE);
    if (state && (qstrcmp(state, "40001") == 0 || qstrcmp(state, "40P01") == 0))
        throw ESQLTransactionConflict(text);
    throw ESQLError(text);
}

// The server's built-in types have fixed OIDs, so no catalog lookup is needed. A type created in a
// database, such as an enum, ends as ftUnknown, which ValueOf reads as text.
TFieldType FieldTypeOfOid(Oid iType) {
    switch (iType) {
    case 16:
        return TFieldType::ftBoolean;
    case 20:
        return TFieldType::ftLargeint;
    case 21:
        return TFieldType::ftSmallint;
    case 23:
        return TFieldType::ftInteger;
    case 26:
        return TFieldType::ftLongWord;
    case 700:
        return TFieldType::ftSingle;
    case 701:
        return TFieldType::ftFloat;
    case 790:
        return TFieldType::ftCurrency;
    case 1700:
        return TFieldType::ftBCD;
    case 1082:
        return TFieldType::ftDate;
    case 1083:
        return TFieldType::ftTime;
    case 1114:
        return TFieldType::ftDateTime;
    case 1184:
        return TFieldType::ftTimeStamp;
    case 1186:
        return TFieldType::ftOraInterval;
    case 19:
    case 1042:
    case 1043:
        return TFieldType::ftWideString;
    case 25:
        return TFieldType::ftWideMemo;
    case 17:
        return TFieldType::ftBlob;
    case 142:
        return TFieldType::ftDBaseOle;
    case 2950:
        return TFieldType::ftGuid;
    default:
        return TFieldType::ftUnknown;
    }
}

// Numbers and dates are read from the bytes as they came: a text made of each would cost an
// allocation a value, and the rows of a result are most of what a request reads.
QVariant ValueOf(const char* iText, int iLength, TFieldType iType) {
    // A view on the result's own memory: nothing is copied, and it holds only until the PGresult
    // is cleared.
    const QByteArrayView bytes(iText, iLength);
    switch (iType) {
    case TFieldType::ftBoolean:
        return bytes == "t";
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftLongWord:
        // 64 bits signed hold every type listed here, the unsigned 32-bit ftLongWord included.
        return bytes.toLongLong();
    case TFieldType::ftSingle:
    case TFieldType::ftFloat:
    case TFieldType::ftBCD: {
        // The server writes the infinities as words, which no number reader of ours takes.
        bool ok = false;
        const double value = bytes.toDouble(&ok);
        if (ok)
            return value;
        if (bytes == "Infinity")
            return std::numeric_limits<double>::infinity();
        if (bytes == "-Infinity")
            return -std::numeric_limits<double>::infinity();
        return QString::fromUtf8(bytes).toDouble();
    }
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        // A time without a date gets the day 1899-12-30, and a fraction is cut to milliseconds:
        // ".123456" becomes ".123". Text that is no date comes back as a string.
        return ParseSQLDateTimeUtf8(bytes);
    case TFieldType::ftBlob: {
        size_t length = 0;
        // Decodes the text form of a bytea into a buffer of libpq's own, which is copied before
        // PQfreemem releases it. The input must end in a NUL, as the values from PQgetvalue do.
        unsigned char* unescaped = PQunescapeBytea(reinterpret_cast<const unsigned char*>(iText), &length);
        const QByteArray result(reinterpret_cast<const char*>(unescaped), qsizetype(length));
        PQfreemem(unescaped);
        return result;
    }
    default:
        // Besides texts this takes ftCurrency, ftGuid, ftOraInterval and ftUnknown, which stay as
        // the server wrote them.
        return QString::fromUtf8(bytes);
    }
}

// One named statement on the server, prepared in the constructor and released in the destructor.
// If preparing fails the constructor throws, so no DEALLOCATE is sent for a name that was never
// made.
class TPGStatement final : public TSQLDriverStatement {
public:
    TPGStatement(PGconn* iConnection, const TSQLText& iText, const std::vector<TSQLParam>& iParams,
                 int iNumber)
        : fConnection(iConnection), fName(QByteArrayLiteral("ondalis_") + QByteArray::number(iNumber)),
          fCount(int(iText.ParamNames.size())) {
        // The server deduces each parameter's type from where it stands; a text used in
        // several places (a VARCHAR column and a concatenation) is declared text, the type
        // every one of them accepts. Others stay for the server to deduce, so that an ID
        // bound as text still compares with an INT column.
        std::vector<Oid> types(std::size_t(fCount), 0);
        std::vector<int> uses(std::size_t(fCount), 0);
        // Counts the places of each parameter: occurrences 0, 1, 0 give the uses 2, 1, so only the
        // first parameter can be declared text.
        for (const int index : iText.Occurrences)
            ++uses[std::size_t(index)];
        // The kinds of the first values decide this for the life of the statement, which is why
        // TSQLSession hands a used statement only to a caller with the same kinds. A null
        // QVariant() has no string type and leaves its parameter to the server.
        for (std::size_t i = 0; i < types.size() && i < iParams.size(); ++i)
            if (uses[i] > 1 && iParams[i].Value.typeId() == QMetaType::QString)
                types[i] = 25;
        const TPGResult result(
            PQprepare(fConnection, fName.constData(), iText.Text.toUtf8().constData(), fCount, types.data()));
        CheckResult(fConnection, result.fResult);
    }
    ~TPGStatement() override {
        // In a failed transaction the server refuses everything but its end, DEALLOCATE included.
        // The name then stays taken on the server, but no later statement of this connection gets
        // the same number.
        if (PQstatus(fConnection) == CONNECTION_OK && PQtransactionStatus(fConnection) != PQTRANS_INERROR)
            PQclear(PQexec(fConnection, ("DEALLOCATE " + fName).constData()));
    }
    TPGStatement(const TPGStatement&) = delete;
    TPGStatement& operator=(const TPGStatement&) = delete;

    // Values are stored row after row, so with 3 columns the second cell of the third row is at 2
    // * 3 + 1 = 7. A null must take its slot as well, or all cells after it would shift.
    TSQLTable Query(const std::vector<TSQLParam>& iParams) override {
        const TPGResult result(Execute(iParams));
        PGresult* rows = result.fResult;
        TSQLTable table;
        const int columns = PQnfields(rows);
        table.Columns = ColumnsOf(rows);
        const int count = PQntuples(rows);
        table.Values.reserve(std::size_t(count) * std::size_t(columns));
        table.RowCount = std::size_t(count);
        // Values repeat down a column (a studio, a class name): one that has the bytes of the
        // value above it shares that one's text rather than making its own.
        struct TAbove {
            const char* Bytes = nullptr;
            int Length = -1;
            QVariant Value;
        };
        // One entry a column. The length -1 equals no real length, so the first value is always
        // built and memcmp never sees the null pointer. The pointers lead into the result, which
        // outlives this vector.
        std::vector<TAbove> above(static_cast<std::size_t>(columns));
        for (int row = 0; row < count; ++row) {
            for (int i = 0; i < columns; ++i) {
                // A null leaves the remembered value alone: in "A", null, "A" the third row still
                // shares the text of the first.
                if (PQgetisnull(rows, row, i)) {
                    table.Values.emplace_back();
                    continue;
                }
                const char* bytes = PQgetvalue(rows, row, i);
                const int length = PQgetlength(rows, row, i);
                TAbove& last = above[std::size_t(i)];
                // Lengths are compared first, so that memcmp never reads past the shorter value.
                if (length != last.Length || std::memcmp(bytes, last.Bytes, std::size_t(length)) != 0)
                    last = {bytes, length, ValueOf(bytes, length, table.Columns[std::size_t(i)].Type)};
                table.Values.push_back(last.Value);
            }
        }
        return table;
    }

    // Row by row as the server sends them (libpq's single-row mode), so that no more than a
    // batch is ever held.
    void QueryInBatches(const std::vector<TSQLParam>& iParams, std::size_t iRows,
                        const std::function<void(TSQLTable&)>& iBatch) override {
        // libpq has copied the parameters when this returns, so their buffers may go while the
        // statement still runs. A failed send is raised outside the try below, as there is nothing
        // to cancel.
        const bool sent = WithParameters(
            iParams, [&](const char* const* iValues, const int* iLengths, const int* iFormats) {
                return PQsendQueryPrepared(fConnection, fName.constData(), fCount, iValues, iLengths,
                                           iFormats, 0) == 1;
            });
        if (!sent)
            throw ESQLError(ConnectionError(fConnection));
        // Takes effect only between the send and the first PQgetResult.
        PQsetSingleRowMode(fConnection);
        TSQLBatches batches(iRows, iBatch);
        TSQLTable& table = batches.Table();
        bool columns = false;
        try {
            // The connection takes no other command until PQgetResult has returned null, so each
            // way out of this block must read that far.
            while (PGresult* next = PQgetResult(fConnection)) {
                const TPGResult result(next);
                // After the rows comes a closing result without any, which passes the check. An
                // error in mid-query arrives here as well, when earlier batches may already have
                // been handed out.
                if (PQresultStatus(next) != PGRES_SINGLE_TUPLE)
                    CheckResult(fConnection, next);
                // When no row matches, the closing result is the first to arrive and still names
                // the columns.
                if (!columns) {
                    table.Columns = ColumnsOf(next);
                    columns = true;
                }
                for (int row = 0; row < PQntuples(next); ++row) {
                    for (int i = 0; i < PQnfields(next); ++i)
                        table.Values.push_back(PQgetisnull(next, row, i)
                                                   ? QVariant()
                                                   : ValueOf(PQgetvalue(next, row, i),
                                                             PQgetlength(next, row, i),
                                                             table.Columns[std::size_t(i)].Type));
                    batches.RowDone();
                }
            }
        } catch (...) {
            // The rest of the rows are not wanted: the server stops sending them, and what it
            // sent already is read away so that the connection takes the next statement.
            if (PGcancel* cancel = PQgetCancel(fConnection)) {
                char error[256];
                // This only asks the server to stop, and may come too late. The loop below
                // therefore reads to the end whatever the outcome.
                PQcancel(cancel, error, int(sizeof(error)));
                PQfreeCancel(cancel);
            }
            while (PGresult* rest = PQgetResult(fConnection))
                PQclear(rest);
            throw;
        }
        // All results have been read by now, so an exception from here leaves nothing on the
        // connection to clear away.
        batches.Finish();
    }

    int Update(const std::vector<TSQLParam>& iParams) override {
        const TPGResult result(Execute(iParams));
        // The count comes as text, empty for commands that touch no rows, such as CREATE TABLE,
        // which makes it 0.
        return QByteArray(PQcmdTuples(result.fResult)).toInt();
    }

private:
    static std::vector<TSQLColumn> ColumnsOf(PGresult* iRows) {
        std::vector<TSQLColumn> columns;
        columns.reserve(std::size_t(PQnfields(iRows)));
        for (int i = 0; i < PQnfields(iRows); ++i) {
            TSQLColumn column = SplitColumnTypeHint(QString::fromUtf8(PQfname(iRows, i)));
            // A hint in the name wins over the server's type: "total::BIGINT" gives the column
            // "total" read as ftLargeint. An unknown hint is still cut from the name, and the OID
            // decides.
            if (column.Type == TFieldType::ftUnknown)
                column.Type = FieldTypeOfOid(PQftype(iRows, i));
            columns.push_back(std::move(column));
        }
        return columns;
    }

    // The caller owns the result it gets and must clear it; a failed one is cleared here before
    // the exception goes on.
    PGresult* Execute(const std::vector<TSQLParam>& iParams) {
        PGresult* result = WithParameters(
            iParams, [&](const char* const* iValues, const int* iLengths, const int* iFormats) {
                // The last argument, 0, asks for results as text, the only form ValueOf reads.
                return PQexecPrepared(fConnection, fName.constData(), fCount, iValues, iLengths, iFormats, 0);
            });
        try {
            CheckResult(fConnection, result);
        } catch (...) {
            PQclear(result);
            throw;
        }
        return result;
    }

    // iSend with the parameters as libpq takes them: their texts, lengths and formats.
    template <class F>
    std::invoke_result_t<F, const char* const*, const int*, const int*>
    WithParameters(const std::vector<TSQLParam>& iParams, F&& iSend) {
        // Owns the bytes the pointers lead to. All four vectors start at full size with null
        // pointers, zero lengths and format 0, which is text.
        std::vector<QByteArray> texts(iParams.size());
        std::vector<const char*> values(iParams.size());
        std::vector<int> lengths(iParams.size());
        std::vector<int> formats(iParams.size());
        for (std::size_t i = 0; i < iParams.size(); ++i) {
            const QVariant& value = iParams[i].Value;
            // The pointer stays null, which libpq sends as NULL. An empty text that is not null
            // gets a pointer and arrives as an empty string.
            if (value.isNull())
                continue;
            switch (value.typeId()) {
            case QMetaType::Bool:
                // The server reads "1" and "0" as a boolean as well as a number, whichever type it
                // deduced.
                texts[i] = value.toBool() ? "1" : "0";
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                // 17 significant digits bring any finite double back unchanged; 0.1 goes out as
                // "0.10000000000000001".
                texts[i] = QByteArray::number(value.toDouble(), 'g', 17);
                break;
            case QMetaType::QByteArray:
                texts[i] = value.toByteArray();
                // Binary format: the bytes go as they are by their length, so zeros among them
                // need no escaping.
                formats[i] = 1;
                break;
            case QMetaType::QDateTime:
                // The bound field type picks the form: ftDate sends the date alone, ftTime the
                // time alone, others both with milliseconds.
                texts[i] = FormatSQLDateTime(value.toDateTime(), iParams[i].Type).toUtf8();
                break;
            default:
                texts[i] = value.toString().toUtf8();
                // A text parameter ends at its first NUL on the way to the server.
                if (texts[i].contains('\0'))
                    throw ESQLError(
                        QStringLiteral(
                            "Parameter %1 holds the character U+0000, which the server cannot store")
                            .arg(i + 1));
                break;
            }
            // Taken only after the text is final, since assigning to it would move its bytes.
            values[i] = texts[i].constData();
            lengths[i] = int(texts[i].size());
        }
        // The pointers die with this call, so iSend must not keep them.
        return iSend(values.data(), lengths.data(), formats.data());
    }

    // Borrowed from the connection, which closes it.
    PGconn* fConnection;
    QByteArray fName;
    // The number of parameters libpq reads from the arrays, so a run must bring at least that many
    // values.
    int fCount;
};

class TPGConnection final : public TSQLDriverConnection {
public:
    explicit TPGConnection(const TSQLConnectionString& iSettings) {
        // libpq's keyword first, then the connection string's key for it.
        const std::pair<const char*, const char*> keys[] = {{"host", "Server"},
                                                            {"port", "Port"},
                                                            {"dbname", "Database"},
                                                            {"user", "User_name"},
                                                            {"password", "Password"}};
        std::vector<std::pair<QByteArray, QByteArray>> settings;
        for (const auto& [name, key] : keys)
            if (iSettings.Has(QLatin1String(key)))
                settings.emplace_back(name, iSettings.Value(QLatin1String(key)).toUtf8());
        // In seconds. libpq keeps the last value of a repeated keyword, so a "connect_timeout" the
        // user wrote, added below, replaces this one.
        settings.emplace_back("connect_timeout", "15");
        // Further keys of the library (sslmode, sslrootcert, application_name...) go on as
        // the user wrote them; names the library does not know are not for this driver.
        const QSet<QString> libraryKeys = LibraryKeywords();
        // "SSLMode" goes on as "sslmode", while "DriverID" is no keyword of libpq and is dropped.
        for (const auto& [key, value] : iSettings.Pairs())
            if (const QString name = key.toLower();
                libraryKeys.contains(name) && name != QLatin1String("client_encoding"))
                settings.emplace_back(name.toUtf8(), value.toUtf8());
        // The driver reads and writes UTF-8 only.
        settings.emplace_back("client_encoding", "UTF8");
        // libpq wants two parallel arrays, each ended by a null. The pointers lead into settings,
        // which must not change until the connection is made.
        std::vector<const char*> names;
        std::vector<const char*> values;
        for (const auto& [name, value] : settings) {
            names.push_back(name.constData());
            values.push_back(value.constData());
        }
        names.push_back(nullptr);
        values.push_back(nullptr);
        // The 0 keeps libpq from expanding the database name: one that looks like a connection
        // string or URI is still only a name.
        fConnection = PQconnectdbParams(names.data(), values.data(), 0);
        if (!fConnection)
            throw ESQLError(QStringLiteral("Out of memory"));
        // A failed attempt still returns an object that must be finished, and its message has to
        // be copied before that.
        if (PQstatus(fConnection) != CONNECTION_OK) {
            const QString error = ConnectionError(fConnection);
            PQfinish(fConnection);
            throw ESQLError(error);
        }
        PQsetNoticeProcessor(fConnection, IgnoreNotice, nullptr);
        // Made once: the connection itself is not for other threads, this is.
        fCancel = PQgetCancel(fConnection);
    }
    ~TPGConnection() override {
        PQfreeCancel(fCancel);
        PQfinish(fConnection);
    }
    TPGConnection(const TPGConnection&) = delete;
    TPGConnection& operator=(const TPGConnection&) = delete;

    QString DriverID() const override { return QStringLiteral("PG"); }
    TSQLPlaceholderStyle PlaceholderStyle() const override { return TSQLPlaceholderStyle::psDollar; }
    std::unique_ptr<TSQLDriverStatement> Prepare(const TSQLText& iText,
                                                 const std::vector<TSQLParam>& iParams) override {
        // The counter makes the server-side name unique on this connection, as several statements
        // of the same text can exist at once.
        return std::make_unique<TPGStatement>(fConnection, iText, iParams, ++fStatements);
    }
    // The status alone only tells what libpq last saw, so a query makes the round trip. An error
    // to it, as in a failed transaction, is still an answer; only a lost connection counts as
    // false.
    bool Ping() override {
        if (PQstatus(fConnection) != CONNECTION_OK)
            return false;
        try {
            Execute("SELECT 1");
            return true;
        } catch (const ESQLError&) {
            return PQstatus(fConnection) == CONNECTION_OK;
        }
    }
    void Begin(TSQLIsolationLevel iLevel) override {
        switch (iLevel) {
        case TSQLIsolationLevel::ilDirtyRead:
            Execute("BEGIN ISOLATION LEVEL READ UNCOMMITTED");
            break;
        case TSQLIsolationLevel::ilReadCommitted:
            Execute("BEGIN ISOLATION LEVEL READ COMMITTED");
            break;
        case TSQLIsolationLevel::ilRepeatableRead:
        // PostgreSQL's REPEATABLE READ reads from one snapshot for the whole transaction, so both
        // levels map to it.
        case TSQLIsolationLevel::ilSnapshot:
            Execute("BEGIN ISOLATION LEVEL REPEATABLE READ");
            break;
        case TSQLIsolationLevel::ilSerializable:
            Execute("BEGIN ISOLATION LEVEL SERIALIZABLE");
            break;
        default:
            // Leaves the level to the server's default.
            Execute("BEGIN");
            break;
        }
    }
    void Commit() override {
        // The server answers a COMMIT outside a transaction with a mere warning, which
        // IgnoreNotice drops, so the mistake is caught here.
        if (PQtransactionStatus(fConnection) == PQTRANS_IDLE)
            throw ESQLError(QStringLiteral("There is no transaction in progress"));
        Execute("COMMIT");
    }
    void Rollback() override { Execute("ROLLBACK"); }
    // The server ends the statement it runs for this connection, if any, with an error.
    void Interrupt() override {
        // Uses only the cancel object, never the PGconn that another thread may be waiting on. The
        // stopped statement fails there with an ESQLError, which TSQLPreparedStatement turns into
        // ESQLInterrupted.
        char error[256];
        if (fCancel)
            PQcancel(fCancel, error, int(sizeof(error)));
    }

private:
    void Execute(const char* iSQL) {
        const TPGResult result(PQexec(fConnection, iSQL));
        CheckResult(fConnection, result.fResult);
    }

    PGconn* fConnection = nullptr;
    PGcancel* fCancel = nullptr;
    // Only ever grows, so a name is not used twice even when its statement could not be
    // deallocated.
    int fStatements = 0;
};

} // namespace

// Connects before it returns; a failure raises ESQLError with libpq's message.
std::shared_ptr<TSQLDriverConnection> OpenPGDriverConnection(const TSQLConnectionString& iSettings) {
    return std::make_shared<TPGConnection>(iSettings);
}
