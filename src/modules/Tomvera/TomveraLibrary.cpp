/*
 * Resolves the entry points of the "tomvera" shared library into function pointers and puts them
 * behind ITomveraLibrary, so that the remote never deals with symbols. Load has to succeed before
 * any of the forwarding methods is called, because they call through the pointers without a check.
 * LoadTomveraLibrary is the way in from outside and keeps the concrete class private to this file.
 */
#include "modules/Tomvera/TomveraLibrary.h"

#include "Classes/Remote/ConsoleLibrary.h"

namespace {

extern "C" {
using TOpen = qint32 (*)();
using TClose = qint32 (*)();
using TEnableLogging = qint32 (*)(qint32);
using TSetReadMode = qint32 (*)(qint32);
using TSetCallback = qint32 (*)(TTomveraSignalCallback, void*);
using TClearCallback = qint32 (*)();
using TSetLed = qint32 (*)(qint32, qint32);
using TSetLedBlink = qint32 (*)(qint32, qint32, qint32, qint32);
}

// The system's library, loaded by its name; it stays loaded while the instance holds it.
class TTomveraSharedLibrary final : public ITomveraLibrary, private TConsoleSharedLibrary {
public:
    // Stops at the first name that cannot be resolved, leaving the later pointers null; an object
    // whose Load returned false must therefore not be used.
    bool Load() {
        if (!LoadLibrary(QStringLiteral("tomvera")))
            return false;
        return Resolve(fOpen, "tomveraOpen") && Resolve(fClose, "tomveraClose") &&
               Resolve(fEnableLogging, "tomveraEnableLogging") &&
               Resolve(fSetReadMode, "tomveraSetReadMode") &&
               Resolve(fSetCallback, "tomveraSetControlSignalChangeCB") &&
               Resolve(fClearCallback, "tomveraClearControlSignalChangeCB") &&
               Resolve(fSetLed, "tomveraSetLed") && Resolve(fSetLedBlink, "tomveraSetLedBlink");
    }

    qint32 Open() override { return fOpen(); }
    // The library's result is dropped here and in the calls below; Open alone passes its status
    // on.
    void Close() override { fClose(); }
    void EnableLogging(qint32 iEnable) override { fEnableLogging(iEnable); }
    void SetReadMode(qint32 iMode) override { fSetReadMode(iMode); }
    void SetControlSignalChangeCB(TTomveraSignalCallback iCallback, void* iUser) override {
        // iUser is handed through untouched, so what it points to must live until the callback is
        // cleared.
        fSetCallback(iCallback, iUser);
    }
    void ClearControlSignalChangeCB() override { fClearCallback(); }
    void SetLed(qint32 iLed, qint32 iColor) override { fSetLed(iLed, iColor); }
    void SetLedBlink(qint32 iLed, qint32 iOnColor, qint32 iOffColor, qint32 iSpeed) override {
        fSetLedBlink(iLed, iOnColor, iOffColor, iSpeed);
    }

private:
    TOpen fOpen = nullptr;
    TClose fClose = nullptr;
    TEnableLogging fEnableLogging = nullptr;
    TSetReadMode fSetReadMode = nullptr;
    TSetCallback fSetCallback = nullptr;
    TClearCallback fClearCallback = nullptr;
    TSetLed fSetLed = nullptr;
    TSetLedBlink fSetLedBlink = nullptr;
};

} // namespace

ITomveraLibraryPtr LoadTomveraLibrary(const IInstanceDataPtr& iInstance) {
    return LoadConsoleLibrary<ITomveraLibrary, TTomveraSharedLibrary>(iInstance);
}
