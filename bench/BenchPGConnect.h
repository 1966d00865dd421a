#pragma once

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

// A libpq connection to iDatabase on the bench's own PostgreSQL server at iPort, as its user;
// PQstatus tells whether it is open. The caller finishes it.
inline PGconn* ConnectBenchPG(int iPort, const QString& iDatabase) {
    const QByteArray port = QByteArray::number(iPort);
    const QByteArray database = iDatabase.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", nullptr};
    const char* values[] = {"127.0.0.1", port.constData(), database.constData(), "ondalis", nullptr};
    return PQconnectdbParams(keys, values, 0);
}
