/*
 * Runs SQL on a SQLite database through its C interface. A connection opens and configures one
 * database handle and prepares statements that borrow it; a statement binds its values, steps
 * through the rows and turns each stored value into a QVariant. Query is a single large batch of
 * QueryInBatches, so both read rows by the same code. Each run ends by resetting the statement,
 * which makes it ready for the next one. SQLite's failures come out as ESQLError, read from the
 * shared handle before another call can replace its message.
 */
#include "Classes/SQL/SQLiteDriver.h"

#include <QDateTime>

#include <sqlite3.h>

#include <limits>

namespace {

// Without a handle, as when SQLite had no memory for one, only the result code is left to give a
// text.
QString ErrorText(sqlite3* iDatabase, int iResult) {
    return iDatabase ? QString::fromUtf8(sqlite3_errmsg(iDatabase))
                     : QString::fromUtf8(sqlite3_errstr(iResult));
}

// Owns one compiled statement, which can be run repeatedly with new values. The database handle
// belongs to the connection.
class TSQLiteStatement final : public TSQLDriverStatement {
public:
    TSQLiteStatement(sqlite3* iDatabase, const QString& iText) : fDatabase(iDatabase) {
        const QByteArray sql = iText.toUtf8();
        const char* tail = nullptr;
        const int result =
            sqlite3_prepare_v2(fDatabase, sql.constData(), int(sql.size()), &fStatement, &tail);
        if (result != SQLITE_OK)
            throw ESQLError(ErrorText(fDatabase, result));
        // Text of only blanks or comments compiles without an error but gives no statement.
        if (!fStatement)
            throw ESQLError(QStringLiteral("Empty SQL statement"));
        // The tail points into sql, so this check must come while those bytes are alive.
        RefuseTail(tail, sql.constData() + sql.size());
    }
    ~TSQLiteStatement() override { sqlite3_finalize(fStatement); }
    TSQLiteStatement(const TSQLiteStatement&) = delete;
    TSQLiteStatement& operator=(const TSQLiteStatement&) = delete;

    TSQLTable Query(const std::vector<TSQLParam>& iParams) override {
        TSQLTable whole;
        // The row limit is too large to be reached. The lambda replaces whole at each call, so it
        // relies on getting the result in one batch.
        QueryInBatches(iParams, std::numeric_limits<std::size_t>::max(),
                       [&](TSQLTable& ioBatch) { whole = std::move(ioBatch); });
        return whole;
    }

    void QueryInBatches(const std::vector<TSQLParam>& iParams, std::size_t iRows,
                        const std::function<void(TSQLTable&)>& iBatch) override {
        // Declared first, so it is destroyed last, also when a step fails or iBatch throws. A
        // statement left without a reset could keep its read lock and would refuse new bindings.
        TReset reset{fStatement};
        Bind(iParams);
        TSQLBatches batches(iRows, iBatch);
        TSQLTable& table = batches.Table();
        const int count = sqlite3_column_count(fStatement);
        table.Columns.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            // A type hint in the column's name wins; the declared type is asked only when there is
            // none.
            TSQLColumn column = SplitColumnTypeHint(QString::fromUtf8(sqlite3_column_name(fStatement, i)));
            if (column.Type == TFieldType::ftUnknown) {
                // SQLite has no declared type for an expression such as COUNT(*), so null is
                // normal here.
                const char* declared = sqlite3_column_decltype(fStatement, i);
                if (declared)
                    column.Type = FieldTypeOfDeclaredType(QString::fromUtf8(declared));
            }
            table.Columns.push_back(std::move(column));
        }
        // Marks the columns whose type is settled, so that only the first value that is not null
        // can set a missing one.
        std::vector<bool> knownType(static_cast<std::size_t>(count), false);
        for (int i = 0; i < count; ++i)
            knownType[std::size_t(i)] = table.Columns[std::size_t(i)].Type != TFieldType::ftUnknown;
        std::vector<TTextAbove> above(static_cast<std::size_t>(count));
        for (;;) {
            const int result = sqlite3_step(fStatement);
            if (result == SQLITE_DONE)
                break;
            if (result != SQLITE_ROW)
                throw ESQLError(ErrorText(fDatabase, result));
            for (int i = 0; i < count; ++i) {
                TSQLColumn& column = table.Columns[std::size_t(i)];
                // Values is one flat list, row after row, so each column must add exactly one
                // value, a null included.
                table.Values.push_back(ColumnValue(i, column.Type, above[std::size_t(i)]));
                // A computed column without a type takes the kind of its first value.
                if (!knownType[std::size_t(i)] && !table.Values.back().isNull()) {
                    // With the values NULL, 5 and 1.5 the type becomes ftLargeint at the 5 and
                    // stays so; the 1.5 still arrives as a double, because ColumnValue goes by
                    // what is stored.
                    column.Type = KindOf(sqlite3_column_type(fStatement, i));
                    knownType[std::size_t(i)] = true;
                }
            }
            batches.RowDone();
        }
        batches.Finish();
    }

    int Update(const std::vector<TSQLParam>& iParams) override {
        TReset reset{fStatement};
        Bind(iParams);
        int result = sqlite3_step(fStatement);
        // A statement that changes data may also return rows, as with a RETURNING clause. They are
        // passed over, since the work is complete only at SQLITE_DONE.
        while (result == SQLITE_ROW)
            result = sqlite3_step(fStatement);
        if (result != SQLITE_DONE)
            throw ESQLError(ErrorText(fDatabase, result));
        // The count is kept per connection, so it must be read before another statement runs
        // there. Rows changed by triggers are not in it.
        return sqlite3_changes(fDatabase);
    }

private:
    // SQLite would run the first statement and drop the rest unseen; what follows it may
    // only be blanks, comments and semicolons.
    void RefuseTail(const char* iTail, const char* iEnd) {
        // An empty statement (";") prepares to nothing and leaves the rest as its tail.
        while (iTail && iTail < iEnd) {
            sqlite3_stmt* next = nullptr;
            const char* rest = nullptr;
            // After "SELECT 1; -- done" the rest compiles to nothing and is accepted; after
            // "SELECT 1; SELECT 2" it gives a statement and is refused. A rest that does not
            // compile is refused too.
            const int result = sqlite3_prepare_v2(fDatabase, iTail, int(iEnd - iTail), &next, &rest);
            // Finalized before the test, so that neither way out leaks it; a null is accepted.
            sqlite3_finalize(next);
            if (result != SQLITE_OK || next) {
                // This runs within the constructor, and the destructor is not called for an object
                // whose constructor throws.
                sqlite3_finalize(fStatement);
                fStatement = nullptr;
                throw ESQLError(QStringLiteral("Cannot run more than one SQL statement at once"));
            }
            // Without progress the loop would compile the same text forever.
            if (!rest || rest <= iTail)
                return;
            iTail = rest;
        }
    }

    // Ends a run on every way out. A reset alone keeps the bound values, so they are cleared as
    // well: their copies are released, and a parameter not bound next time is null.
    struct TReset {
        sqlite3_stmt* fStatement;
        ~TReset() {
            sqlite3_reset(fStatement);
            sqlite3_clear_bindings(fStatement);
        }
    };

    // Maps a storage class to a field type. Integers take the 64-bit type because SQLite stores up
    // to eight bytes; text falls to the default.
    static TFieldType KindOf(int iSQLiteType) {
        switch (iSQLiteType) {
        case SQLITE_INTEGER:
            return TFieldType::ftLargeint;
        case SQLITE_FLOAT:
            return TFieldType::ftFloat;
        case SQLITE_BLOB:
            return TFieldType::ftBlob;
        default:
            return TFieldType::ftWideString;
        }
    }

    // SQLite counts parameters from 1, so iParams[0] goes to "?1". The values must therefore stand
    // in the order of TSQLText::ParamNames, and one binding serves every occurrence of its number.
    void Bind(const std::vector<TSQLParam>& iParams) {
        for (std::size_t i = 0; i < iParams.size(); ++i)
            Check(BindOne(int(i + 1), iParams[i]));
    }

    int BindOne(int iIndex, const TSQLParam& iParam) {
        const QVariant& value = iParam.Value;
        // Comes before the type switch, since a null variant may still carry a type and would be
        // bound as 0 or an empty text.
        if (value.isNull())
            return sqlite3_bind_null(fStatement, iIndex);
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            return sqlite3_bind_int64(fStatement, iIndex, value.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(fStatement, iIndex, value.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the local array is
            // gone before the statement is stepped.
            return sqlite3_bind_blob64(fStatement, iIndex, bytes.constData(), sqlite3_uint64(bytes.size()),
                                       SQLITE_TRANSIENT);
        }
        case QMetaType::QDateTime:
            return BindText(iIndex, FormatSQLDateTime(value.toDateTime(), iParam.Type));
        case QMetaType::QDate:
            // Padded with zeros and the largest unit first, so that comparing the texts of
            // four-digit years compares the dates.
            return BindText(iIndex, value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        case QMetaType::QTime:
            return BindText(iIndex, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        default:
            return BindText(iIndex, value.toString());
        }
    }

    // The length is in UTF-8 bytes, not characters. SQLite copies the text here too, as it is a
    // local.
    int BindText(int iIndex, const QString& iText) {
        const QByteArray text = iText.toUtf8();
        return sqlite3_bind_text64(fStatement, iIndex, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    // Texts repeat down a column (a studio, a class name): one that has the bytes of the text
    // above it shares that one's characters rather than making its own.
    struct TTextAbove {
        // In UTF-8 bytes, unlike the size of Text. No text has the length -1, so a column's first
        // text is always read.
        int Length = -1;
        QString Text;
    };

    // Goes by the storage class of this very value, since a SQLite column may hold different ones
    // from row to row. The column's type matters only for booleans stored as integers and for
    // dates and times stored as text.
    QVariant ColumnValue(int iColumn, TFieldType iType, TTextAbove& ioAbove) {
        switch (sqlite3_column_type(fStatement, iColumn)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER: {
            const qint64 value = sqlite3_column_int64(fStatement, iColumn);
            if (iType == TFieldType::ftBoolean)
                return value != 0;
            return value;
        }
        case SQLITE_FLOAT:
            return sqlite3_column_double(fStatement, iColumn);
        case SQLITE_BLOB: {
            // SQLite's pointer is valid only until the next step or reset, so the bytes are copied
            // into the array.
            const auto* data = static_cast<const char*>(sqlite3_column_blob(fStatement, iColumn));
            return QByteArray(data, sqlite3_column_bytes(fStatement, iColumn));
        }
        default: {
            // The text is fetched before its length, because sqlite3_column_bytes measures the
            // form that the value has after this call.
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(fStatement, iColumn));
            const QByteArrayView bytes(data, sqlite3_column_bytes(fStatement, iColumn));
            // A date is read from the stored bytes: most rows of a log carry one.
            if (iType == TFieldType::ftDateTime || iType == TFieldType::ftTimeStamp ||
                iType == TFieldType::ftDate || iType == TFieldType::ftTime)
                return ParseSQLDateTimeUtf8(bytes);
            // Comparing lengths first is cheap. For "abc", "abc", "abd" the first makes a QString,
            // the second shares it, and the third has the same length but differs, so it makes its
            // own.
            if (bytes.size() != ioAbove.Length ||
                !QAnyStringView::equal(QUtf8StringView(bytes), ioAbove.Text))
                ioAbove = {int(bytes.size()), QString::fromUtf8(bytes)};
            return ioAbove.Text;
        }
        }
    }

    void Check(int iResult) {
        if (iResult != SQLITE_OK)
            throw ESQLError(ErrorText(fDatabase, iResult));
    }

    sqlite3* fDatabase;
    sqlite3_stmt* fStatement = nullptr;
};

// SQLite gives the lengths in bytes, and the texts need not end in a zero. Indexes built with this
// collation are sorted by its order, so changing the comparison would make lookups in existing
// ones fail.
int CompareNoCase(void*, int iLength1, const void* iText1, int iLength2, const void* iText2) {
    const QString a = QString::fromUtf8(static_cast<const char*>(iText1), iLength1);
    const QString b = QString::fromUtf8(static_cast<const char*>(iText2), iLength2);
    return a.compare(b, Qt::CaseInsensitive);
}

// Owns the database handle. All its settings are made in the constructor, before any statement can
// be prepared.
class TSQLiteConnection final : public TSQLDriverConnection {
public:
    explicit TSQLiteConnection(const TSQLConnectionString& iSettings) {
        const QString filename = iSettings.Value(QStringLiteral("Database"));
        const QString openMode = iSettings.Value(QStringLiteral("OpenMode"), QStringLiteral("CreateUTF8"));
        // Holds for "CreateUTF8" and for any mode other than the two below: the file is created
        // when it does not exist.
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (openMode.compare(QLatin1String("ReadOnly"), Qt::CaseInsensitive) == 0)
            flags = SQLITE_OPEN_READONLY;
        else if (openMode.compare(QLatin1String("ReadWrite"), Qt::CaseInsensitive) == 0)
            flags = SQLITE_OPEN_READWRITE;
        flags |= iSettings.Value(QStringLiteral("SharedCache"))
                             .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                     ? SQLITE_OPEN_SHAREDCACHE
                     : SQLITE_OPEN_PRIVATECACHE;
        const int result = sqlite3_open_v2(filename.toUtf8().constData(), &fDatabase, flags, nullptr);
        if (result != SQLITE_OK) {
            // The message is taken before the close, since SQLite can give a handle even when
            // opening fails, and that handle holds the text.
            const QString error = ErrorText(fDatabase, result);
            sqlite3_close(fDatabase);
            throw ESQLError(error);
        }
        // Neither SQL nor a damaged or foreign file may corrupt the database through its schema:
        // no writes to the schema tables, no unsafe functions called from views and triggers.
        sqlite3_db_config(fDatabase, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(fDatabase, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        // In milliseconds: a statement waits up to ten seconds for another connection's lock
        // before it fails as busy.
        sqlite3_busy_timeout(fDatabase, 10000);
        sqlite3_extended_result_codes(fDatabase, 0);
        // Collations are registered per connection, so SQL or a schema that names this one works
        // only where it has been added.
        sqlite3_create_collation(fDatabase, "W32CompareNoCase", SQLITE_UTF8, nullptr, CompareNoCase);
        // A throw from here on skips the destructor, so the handle is closed by hand.
        try {
            if (flags & SQLITE_OPEN_CREATE)
                Execute("PRAGMA encoding = 'UTF-8'");
            const bool foreignKeys = iSettings.Value(QStringLiteral("ForeignKeys"))
                                         .compare(QLatin1String("Off"), Qt::CaseInsensitive) != 0;
            // SQLite keeps this setting per connection and not in the file, so it is given at each
            // opening.
            Execute(foreignKeys ? "PRAGMA foreign_keys = ON" : "PRAGMA foreign_keys = OFF");
            // The value is joined into the SQL, so only the listed words are let through; anything
            // else leaves SQLite's default.
            const QString synchronous = iSettings.Value(QStringLiteral("Synchronous")).toUpper();
            if (synchronous == QLatin1String("OFF") || synchronous == QLatin1String("NORMAL") ||
                synchronous == QLatin1String("FULL"))
                Execute(("PRAGMA synchronous = " + synchronous).toLatin1());
            const QString locking = iSettings.Value(QStringLiteral("LockingMode")).toUpper();
            if (locking == QLatin1String("NORMAL") || locking == QLatin1String("EXCLUSIVE"))
                Execute(("PRAGMA locking_mode = " + locking).toLatin1());
        } catch (...) {
            sqlite3_close(fDatabase);
            throw;
        }
    }
    // This form of close waits for statements not yet finalized, so a statement may outlive its
    // connection object.
    ~TSQLiteConnection() override { sqlite3_close_v2(fDatabase); }
    TSQLiteConnection(const TSQLiteConnection&) = delete;
    TSQLiteConnection& operator=(const TSQLiteConnection&) = delete;

    QString DriverID() const override { return QStringLiteral("SQLite"); }
    TSQLPlaceholderStyle PlaceholderStyle() const override { return TSQLPlaceholderStyle::psNumbered; }
    std::unique_ptr<TSQLDriverStatement> Prepare(const TSQLText& iText,
                                                 const std::vector<TSQLParam>&) override {
        return std::make_unique<TSQLiteStatement>(fDatabase, iText.Text);
    }
    bool Ping() override {
        try {
            Execute("SELECT 1");
            return true;
        } catch (const ESQLError&) {
            return false;
        }
    }
    void Begin(TSQLIsolationLevel iLevel) override {
        // SQLite's transactions are serializable; a dirty read is possible only between
        // connections of one shared cache.
        Execute(iLevel == TSQLIsolationLevel::ilDirtyRead ? "PRAGMA read_uncommitted = 1"
                                                          : "PRAGMA read_uncommitted = 0");
        // A plain BEGIN takes no lock yet; the first read or write does, and that is where a busy
        // database shows.
        Execute("BEGIN");
    }
    void Commit() override { Execute("COMMIT"); }
    void Rollback() override { Execute("ROLLBACK"); }
    // Meant to be called from another thread while a statement runs; that statement's step then
    // fails and raises ESQLError.
    void Interrupt() override { sqlite3_interrupt(fDatabase); }
    // The flag is only pointed to, so it must live until another flag or null is set here.
    void WatchInterruptFlag(const std::atomic<bool>* iFlag) override {
        // A statement that starts just after sqlite3_interrupt forgets it; the engine looks at
        // the flag every thousand of its steps and ends the statement then.
        if (!iFlag) {
            sqlite3_progress_handler(fDatabase, 0, nullptr, nullptr);
            return;
        }
        // A result other than 0 ends the running statement. The cast only fits SQLite's untyped
        // argument; the flag is read, not written.
        sqlite3_progress_handler(
            fDatabase, 1000,
            [](void* iArg) { return static_cast<const std::atomic<bool>*>(iArg)->load() ? 1 : 0; },
            const_cast<std::atomic<bool>*>(iFlag));
    }

private:
    void Execute(const QByteArray& iSQL) {
        char* error = nullptr;
        const int result = sqlite3_exec(fDatabase, iSQL.constData(), nullptr, nullptr, &error);
        if (result != SQLITE_OK) {
            // Copied before error is freed. SQLite may leave error null, and then the handle's own
            // message is used.
            const QString message = error ? QString::fromUtf8(error) : ErrorText(fDatabase, result);
            sqlite3_free(error);
            throw ESQLError(message);
        }
    }

    sqlite3* fDatabase = nullptr;
};

} // namespace

std::shared_ptr<TSQLDriverConnection> OpenSQLiteDriverConnection(const TSQLConnectionString& iSettings) {
    return std::make_shared<TSQLiteConnection>(iSettings);
}
