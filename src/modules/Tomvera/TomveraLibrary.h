#pragma once

#include "Classes/Object/Interface.h"

#include <QtGlobal>

#include <memory>

class IInstanceData;

// Called on a thread of the library with the signal number, its new state (in the low byte)
// and the pointer given at registration.
extern "C" {
using TTomveraSignalCallback = void (*)(qint32 iSignal, qint32 iState, void* iUser);
}

// The console maker's control library, through the entry points the remote calls. The
// library is loaded once for the run and shared by every remote of its kind.
class ITomveraLibrary : public virtual IInterface {
public:
    // 0 on success, else the library's error code.
    virtual qint32 Open() = 0;
    virtual void Close() = 0;
    virtual void EnableLogging(qint32 iEnable) = 0;
    // -1: blocking reads; else non-blocking reads with this time-out in ms.
    virtual void SetReadMode(qint32 iMode) = 0;
    // After ClearControlSignalChangeCB returns, the callback is not called any more.
    virtual void SetControlSignalChangeCB(TTomveraSignalCallback iCallback, void* iUser) = 0;
    virtual void ClearControlSignalChangeCB() = 0;
    // LED 1 to 24, or 255 for all; the colour and speed as their ordinals.
    virtual void SetLed(qint32 iLed, qint32 iColor) = 0;
    virtual void SetLedBlink(qint32 iLed, qint32 iOnColor, qint32 iOffColor, qint32 iSpeed) = 0;
};
using ITomveraLibraryPtr = std::shared_ptr<ITomveraLibrary>;

// The instance's library: the first of its clients that is one (a substitute put there
// before), else the system's "tomvera" shared library, which then joins the clients for the
// rest of the run. None when it cannot be loaded or lacks an entry point.
ITomveraLibraryPtr LoadTomveraLibrary(const std::shared_ptr<IInstanceData>& iInstance);
