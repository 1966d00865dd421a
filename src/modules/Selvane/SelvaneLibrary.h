#pragma once

#include "Classes/Object/Interface.h"

#include <QtGlobal>

#include <memory>

class IInstanceData;

// One report of the console: its ID says what Data points at (valid during the call only).
struct TSelvaneEvent {
    qint32 ID;
    qint8 Type;
    const void* Data;
};

// Called on a thread of the library with the event and the pointer given at registration.
extern "C" {
using TSelvaneCallback = void (*)(TSelvaneEvent iEvent, void* iUser);
}

// The console maker's network control library, through the entry points the remote calls.
class ISelvaneLibrary : public virtual IInterface {
public:
    // The connection's handle; 0 when none could be made.
    virtual quint32 Open(const char* iHost, qint32 iReceivePort, qint32 iSendPort) = 0;
    virtual void Close(quint32 iHandle) = 0;
    virtual void RegisterCallback(quint32 iHandle, TSelvaneCallback iCallback, void* iUser) = 0;
    // After it returns, the callback is not called any more.
    virtual void UnregisterCallback(quint32 iHandle) = 0;
    // LED index from 0 (255: all); colour and speed in the library's codes.
    virtual void CtrlLed(quint32 iHandle, qint32 iIndex, qint32 iColor) = 0;
    virtual void CtrlLedBlink(quint32 iHandle, qint32 iIndex, qint32 iOnColor, qint32 iOffColor,
                              qint32 iSpeed) = 0;
};
using ISelvaneLibraryPtr = std::shared_ptr<ISelvaneLibrary>;

// As LoadTomveraLibrary, with the system's "selvane" shared library.
ISelvaneLibraryPtr LoadSelvaneLibrary(const std::shared_ptr<IInstanceData>& iInstance);
