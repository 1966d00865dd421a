/*
 * Parses semicolon-separated connection strings and runs single SQL statements against a SQLite
 * file. OpenLogDatabaseConnection chooses the driver by the "DriverID" key and passes the
 * "Database" value on to a connection object, which holds the open handle from its constructor to
 * its destructor. ExecuteUpdate prepares and finalizes its own statement within the call, so the
 * handle is the only state kept between calls. Failures reach the caller as EMessage.
 */
#include "Classes/Logging/LogDatabaseConnection.h"

#include "Classes/Object/Exceptions.h"

#include <QStringList>

#include <sqlite3.h>

namespace {

std::pair<QString, QString> SplitPair(const QString& iPart) {
    // Splits at the first "=" only, so "Password=a=b" gives "Password" and "a=b". The key is
    // trimmed, but spaces in the value are kept.
    const qsizetype equals = iPart.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {iPart.trimmed(), QString()};
    return {iPart.left(equals).trimmed(), iPart.mid(equals + 1)};
}

class TSQLiteLogDatabaseConnection final : public ILogDatabaseConnection {
public:
    explicit TSQLiteLogDatabaseConnection(const QString& iFilename) {
        if (iFilename.isEmpty())
            throw EMessage(QStringLiteral("No database file given"));
        const int result = sqlite3_open_v2(iFilename.toUtf8().constData(), &fDatabase,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (result != SQLITE_OK) {
            const QString error = fDatabase ? QString::fromUtf8(sqlite3_errmsg(fDatabase))
                                            : QString::fromUtf8(sqlite3_errstr(result));
            // The destructor does not run when a constructor throws, so a handle left by the
            // failed open is closed here, after its error text was copied. SQLite accepts null.
            sqlite3_close(fDatabase);
            throw EMessage(QStringLiteral("Cannot open database %1: %2").arg(iFilename, error));
        }
        // Another connection's lock is waited out for up to 5000 ms before a statement fails as
        // busy.
        sqlite3_busy_timeout(fDatabase, 5000);
    }
    ~TSQLiteLogDatabaseConnection() override { sqlite3_close(fDatabase); }
    // A copy would close the same handle twice.
    TSQLiteLogDatabaseConnection(const TSQLiteLogDatabaseConnection&) = delete;
    TSQLiteLogDatabaseConnection& operator=(const TSQLiteLogDatabaseConnection&) = delete;

    void ExecuteUpdate(const QString& iSQL, const std::vector<std::pair<QString, QString>>& iValues) override {
        // Kept in a variable because tail points into these bytes after the prepare.
        const QByteArray sql = iSQL.toUtf8();
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        Check(sqlite3_prepare_v2(fDatabase, sql.constData(), int(sql.size()), &statement, &tail));
        // Finalizes the statement on every way out, also when a check or a binding below throws.
        struct TFinalize {
            sqlite3_stmt* fStatement;
            ~TFinalize() { sqlite3_finalize(fStatement); }
        } finalize{statement};
        // Blank or comment-only text prepares without an error but yields no statement.
        if (!statement)
            throw EMessage(QStringLiteral("Empty SQL statement"));
        // "INSERT ...; DELETE ..." leaves the second statement in tail and is refused, while
        // blanks after the semicolon pass.
        if (!QString::fromUtf8(tail).trimmed().isEmpty())
            throw EMessage(QStringLiteral("Only one SQL statement can be executed"));
        for (const auto& [name, value] : iValues) {
            // Names come without the colon: "title" binds ":title". A parameter that no value
            // names stays NULL.
            const int index = sqlite3_bind_parameter_index(statement, (QLatin1Char(':') + name).toUtf8().constData());
            if (index == 0)
                throw EMessage(QStringLiteral("Parameter '%1' not found").arg(name));
            const QByteArray text = value.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, as text is gone after this pass of the
            // loop.
            Check(sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT));
        }
        int result = SQLITE_ROW;
        // Rows that the statement returns are dropped; stepping on until it is done makes it run
        // completely.
        while (result == SQLITE_ROW)
            result = sqlite3_step(statement);
        if (result != SQLITE_DONE)
            Check(result);
    }

private:
    void Check(int iResult) {
        if (iResult != SQLITE_OK && iResult != SQLITE_DONE && iResult != SQLITE_ROW)
            throw EMessage(QString::fromUtf8(sqlite3_errmsg(fDatabase)));
    }

    sqlite3* fDatabase = nullptr;
};

} // namespace

QString ConnectionStringValue(const QString& iURL, const QString& iKey) {
    // The first matching key wins. A missing key and a key without "=" both give a null string.
    for (const QString& part : iURL.split(QLatin1Char(';'))) {
        const auto [key, value] = SplitPair(part);
        if (key.compare(iKey, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QString();
}

QString MaskConnectionStringPassword(const QString& iURL) {
    QStringList parts = iURL.split(QLatin1Char(';'));
    // The key keeps its spelling: "password=x" becomes "password=***". Without "=", indexOf gives
    // -1, left(0) is empty and the whole part becomes "***".
    for (QString& part : parts)
        if (SplitPair(part).first.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0)
            part = part.left(part.indexOf(QLatin1Char('=')) + 1) + QStringLiteral("***");
    return parts.join(QLatin1Char(';'));
}

ILogDatabaseConnectionPtr OpenLogDatabaseConnection(const QString& iURL) {
    const QString driver = ConnectionStringValue(iURL, QStringLiteral("DriverID"));
    if (driver.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0)
        return std::make_shared<TSQLiteLogDatabaseConnection>(ConnectionStringValue(iURL, QStringLiteral("Database")));
    throw EMessage(QStringLiteral("Unsupported database driver: %1").arg(driver));
}
