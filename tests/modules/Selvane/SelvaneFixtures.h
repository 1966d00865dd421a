/*
 * Stands in for the console's network library, so that a test can read what the remote sent and
 * play the console's part. Calls from the remote end up as text lines in the recorder; in the
 * other direction Event hands data to the callback that the remote registered.
 */
#pragma once

#include "Classes/CallRecorder.h"
#include "Classes/FakeCartwall.h"
#include "Classes/RemoteFixtures.h"
#include "modules/Selvane/SelvaneLibrary.h"

#include <thread>
#include <vector>

// The network library as the remote sees it: it records every call and reports events from
// a thread of its own.
class TFakeSelvaneLibrary final : public ISelvaneLibrary, public TCallRecorder {
public:
    quint32 Open(const char* iHost, qint32 iReceivePort, qint32 iSendPort) override {
        Record(
            QStringLiteral("Open %1 %2 %3").arg(QString::fromUtf8(iHost)).arg(iReceivePort).arg(iSendPort));
        return fHandle;
    }
    void Close(quint32 iHandle) override { Record(QStringLiteral("Close %1").arg(iHandle)); }
    void RegisterCallback(quint32 iHandle, TSelvaneCallback iCallback, void* iUser) override {
        // The callback, its user pointer and the recorded line change under one lock, so Event
        // cannot pair a callback with another one's pointer.
        std::lock_guard lock(fLock);
        fCallback = iCallback;
        fUser = iUser;
        fCalls << QStringLiteral("Register %1").arg(iHandle);
    }
    void UnregisterCallback(quint32 iHandle) override {
        std::lock_guard lock(fLock);
        fCallback = nullptr;
        fCalls << QStringLiteral("Unregister %1").arg(iHandle);
    }
    void CtrlLed(quint32 iHandle, qint32 iIndex, qint32 iColor) override {
        Record(QStringLiteral("Led %1 %2 %3").arg(iHandle).arg(iIndex).arg(iColor));
    }
    void CtrlLedBlink(quint32 iHandle, qint32 iIndex, qint32 iOnColor, qint32 iOffColor,
                      qint32 iSpeed) override {
        Record(QStringLiteral("Blink %1 %2 %3 %4 %5")
                   .arg(iHandle)
                   .arg(iIndex)
                   .arg(iOnColor)
                   .arg(iOffColor)
                   .arg(iSpeed));
    }

    // The console reports, on a thread of the library; the data lives only during the call.
    void Event(qint32 iID, const void* iData) {
        // The join keeps the caller's data alive until the callback has returned, and makes
        // successive events arrive in order. The lock is held throughout, so an UnregisterCallback
        // from another thread waits for a running callback.
        std::thread([&] {
            std::lock_guard lock(fLock);
            if (fCallback)
                fCallback(TSelvaneEvent{iID, 0, iData}, fUser);
        }).join();
    }
    void States(qint32 iID, std::vector<qint32> iValues) { Event(iID, iValues.data()); }
    // Bit 0 is switch 1 and bit 8 is switch 9, so 0b101 means that switches 1 and 3 are held.
    void Switches(quint16 iWord) { Event(34, &iWord); }

    // The handle that Open answers; a test sets it to 0 before the remote starts to play a failed
    // connection.
    quint32 fHandle = 7;

private:
    TSelvaneCallback fCallback = nullptr;
    void* fUser = nullptr;
};
