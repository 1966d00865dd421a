/*
 * Holds a variable at a UTF-8 value while an object lives, then restores the old one; a null array
 * from qgetenv means it was unset before.
 */
#pragma once

#include <QByteArray>
#include <QString>

// Sets an environment variable for the life of the object.
class TScopedEnv {
public:
    TScopedEnv(const char* iName, const QString& iValue) : fName(iName), fPrevious(qgetenv(iName)) {
        qputenv(iName, iValue.toUtf8());
    }
    ~TScopedEnv() {
        if (fPrevious.isNull())
            qunsetenv(fName);
        else
            qputenv(fName, fPrevious);
    }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    const char* fName;
    QByteArray fPrevious;
};
