/*
 * Loads the selvane shared library at run time and offers its C functions through ISelvaneLibrary.
 * Load fills the function pointers, and the methods pass their arguments straight on; the handle
 * that Open returns is what the other calls take. The pointers start as null and are called
 * unchecked, so Load has to succeed before a method is used.
 */
#include "modules/Selvane/SelvaneLibrary.h"

#include "Classes/Remote/ConsoleLibrary.h"

namespace {

extern "C" {
using TOpen = quint32 (*)(const char*, qint32, qint32);
using THandleCall = qint32 (*)(quint32);
using TRegister = qint32 (*)(quint32, TSelvaneCallback, void*);
using TCtrlLed = qint32 (*)(quint32, qint32, qint32);
using TCtrlLedBlink = qint32 (*)(quint32, qint32, qint32, qint32, qint32);
}

class TSelvaneSharedLibrary final : public ISelvaneLibrary, private TConsoleSharedLibrary {
public:
    bool Load() {
        if (!LoadLibrary(QStringLiteral("selvane")))
            return false;
        // The chain stops at the first missing symbol and Load reports failure, even though
        // earlier pointers are already set: a library lacking one of the functions is not used in
        // part.
        return Resolve(fOpen, "selvane_open") && Resolve(fClose, "selvane_close") &&
               Resolve(fRegister, "selvane_register_callback") &&
               Resolve(fUnregister, "selvane_unregister_callback") && Resolve(fCtrlLed, "selvane_ctrl_led") &&
               Resolve(fCtrlLedBlink, "selvane_ctrl_led_blink");
    }

    quint32 Open(const char* iHost, qint32 iReceivePort, qint32 iSendPort) override {
        return fOpen(iHost, iReceivePort, iSendPort);
    }
    // The library's result is dropped here and in the methods below; only Open returns a value to
    // the caller.
    void Close(quint32 iHandle) override { fClose(iHandle); }
    void RegisterCallback(quint32 iHandle, TSelvaneCallback iCallback, void* iUser) override {
        fRegister(iHandle, iCallback, iUser);
    }
    void UnregisterCallback(quint32 iHandle) override { fUnregister(iHandle); }
    void CtrlLed(quint32 iHandle, qint32 iIndex, qint32 iColor) override {
        fCtrlLed(iHandle, iIndex, iColor);
    }
    void CtrlLedBlink(quint32 iHandle, qint32 iIndex, qint32 iOnColor, qint32 iOffColor,
                      qint32 iSpeed) override {
        fCtrlLedBlink(iHandle, iIndex, iOnColor, iOffColor, iSpeed);
    }

private:
    TOpen fOpen = nullptr;
    THandleCall fClose = nullptr;
    TRegister fRegister = nullptr;
    THandleCall fUnregister = nullptr;
    TCtrlLed fCtrlLed = nullptr;
    TCtrlLedBlink fCtrlLedBlink = nullptr;
};

} // namespace

ISelvaneLibraryPtr LoadSelvaneLibrary(const IInstanceDataPtr& iInstance) {
    return LoadConsoleLibrary<ISelvaneLibrary, TSelvaneSharedLibrary>(iInstance);
}
