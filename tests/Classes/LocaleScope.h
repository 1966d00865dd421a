#pragma once

#include <QLocale>

// Makes a locale the default for the scope of a test and restores the previous one.
class TLocaleScope {
public:
    explicit TLocaleScope(const QLocale& iLocale) : fPrevious(QLocale()) { QLocale::setDefault(iLocale); }
    explicit TLocaleScope(const char* iName) : TLocaleScope(QLocale(QString::fromLatin1(iName))) {}
    ~TLocaleScope() { QLocale::setDefault(fPrevious); }
    TLocaleScope(const TLocaleScope&) = delete;
    TLocaleScope& operator=(const TLocaleScope&) = delete;

private:
    QLocale fPrevious;
};
