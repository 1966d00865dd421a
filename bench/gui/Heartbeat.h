#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// The longest gap between the ticks of a 1 ms timer on the GUI thread, in milliseconds.
class THeartbeat {
public:
    THeartbeat() {
        fTimer.setInterval(1);
        fTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            fLongest = std::max(fLongest, fSince.nsecsElapsed() / 1e6);
            fSince.restart();
        });
        fSince.start();
        fTimer.start();
    }
    // Whatever the caller did since the last tick counts as a stall too.
    double Longest() { return std::max(fLongest, fSince.nsecsElapsed() / 1e6); }

private:
    QTimer fTimer;
    QElapsedTimer fSince;
    double fLongest = 0;
};
