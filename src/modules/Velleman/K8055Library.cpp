#include "modules/Velleman/K8055Library.h"

#include "Classes/Remote/ConsoleLibrary.h"

namespace {

extern "C" {
using TIntOfInt = qint32 (*)(qint32);
using TIntOfNone = qint32 (*)();
using TNoneOfInt = void (*)(qint32);
using TNoneOfNone = void (*)();
}

// The system's library, loaded by its name; it stays loaded while the instance holds it.
class TK8055SharedLibrary final : public IK8055Library, private TConsoleSharedLibrary {
public:
    bool Load() {
        if (!LoadLibrary(QStringLiteral("K8055D")))
            return false;
        return Resolve(fOpenDevice, "OpenDevice") && Resolve(fSetCurrentDevice, "SetCurrentDevice") &&
               Resolve(fCloseDevice, "CloseDevice") && Resolve(fReadAllDigital, "ReadAllDigital") &&
               Resolve(fSetDigitalChannel, "SetDigitalChannel") &&
               Resolve(fClearDigitalChannel, "ClearDigitalChannel") &&
               Resolve(fClearAllDigital, "ClearAllDigital");
    }

    qint32 OpenDevice(qint32 iCardAddress) override { return fOpenDevice(iCardAddress); }
    qint32 SetCurrentDevice(qint32 iCardAddress) override { return fSetCurrentDevice(iCardAddress); }
    void CloseDevice() override { fCloseDevice(); }
    qint32 ReadAllDigital() override { return fReadAllDigital(); }
    void SetDigitalChannel(qint32 iChannel) override { fSetDigitalChannel(iChannel); }
    void ClearDigitalChannel(qint32 iChannel) override { fClearDigitalChannel(iChannel); }
    void ClearAllDigital() override { fClearAllDigital(); }

private:
    TIntOfInt fOpenDevice = nullptr;
    TIntOfInt fSetCurrentDevice = nullptr;
    TNoneOfNone fCloseDevice = nullptr;
    TIntOfNone fReadAllDigital = nullptr;
    TNoneOfInt fSetDigitalChannel = nullptr;
    TNoneOfInt fClearDigitalChannel = nullptr;
    TNoneOfNone fClearAllDigital = nullptr;
};

} // namespace

IK8055LibraryPtr LoadK8055Library(const std::shared_ptr<IInstanceData>& iInstance) {
    return LoadConsoleLibrary<IK8055Library, TK8055SharedLibrary>(iInstance);
}
