#pragma once

#include "Classes/RemoteFixtures.h"
#include "modules/Tomvera/TomveraLibrary.h"

#include "Classes/CallRecorder.h"
#include "Classes/FakeCartwall.h"

#include <mutex>
#include <thread>

// The console library as the remote sees it: it records every call and calls the callback
// from a thread of its own, as the maker's library does.
class TFakeTomveraLibrary final : public ITomveraLibrary, public TCallRecorder {
public:
    qint32 Open() override {
        Record(QStringLiteral("Open"));
        return fOpenResult;
    }
    void Close() override { Record(QStringLiteral("Close")); }
    void EnableLogging(qint32 iEnable) override { Record(QStringLiteral("EnableLogging %1").arg(iEnable)); }
    void SetReadMode(qint32 iMode) override { Record(QStringLiteral("SetReadMode %1").arg(iMode)); }
    void SetControlSignalChangeCB(TTomveraSignalCallback iCallback, void* iUser) override {
        std::lock_guard lock(fLock);
        fCallback = iCallback;
        fUser = iUser;
        fCalls << QStringLiteral("SetControlSignalChangeCB");
    }
    void ClearControlSignalChangeCB() override {
        std::lock_guard lock(fLock);
        fCallback = nullptr;
        fCalls << QStringLiteral("ClearControlSignalChangeCB");
    }
    void SetLed(qint32 iLed, qint32 iColor) override {
        Record(QStringLiteral("SetLed %1 %2").arg(iLed).arg(iColor));
    }
    void SetLedBlink(qint32 iLed, qint32 iOnColor, qint32 iOffColor, qint32 iSpeed) override {
        Record(QStringLiteral("SetLedBlink %1 %2 %3 %4").arg(iLed).arg(iOnColor).arg(iOffColor).arg(iSpeed));
    }

    // The console reports a signal, on a thread of the library.
    void Signal(int iSignal, bool iState) {
        std::thread([&] {
            std::lock_guard lock(fLock);
            if (fCallback)
                fCallback(iSignal, iState ? 1 : 0, fUser);
        }).join();
    }

    qint32 fOpenResult = 0;

private:
    TTomveraSignalCallback fCallback = nullptr;
    void* fUser = nullptr;
};
