#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Runs a test in a time zone with daylight saving time.
class TTimeZoneScope {
public:
    explicit TTimeZoneScope(const char* iZone) : fHad(qEnvironmentVariableIsSet("TZ")), fOld(qgetenv("TZ")) {
        qputenv("TZ", iZone);
        tzset();
    }
    ~TTimeZoneScope() {
        if (fHad)
            qputenv("TZ", fOld);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool fHad;
    QByteArray fOld;
};
