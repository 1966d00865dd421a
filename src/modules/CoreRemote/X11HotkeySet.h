#pragma once

#include "modules/CoreRemote/GlobalHotkeySet.h"

#include <QString>

#include <memory>
#include <vector>

struct xcb_connection_t;
struct _XCBKeySymbols; // NOLINT(bugprone-reserved-identifier): the xcb library's own name
class QSocketNotifier;

// Key grabs on the root window of an X display, over a connection of its own that the GUI
// thread's event loop reads. Each shortcut is grabbed with and without NumLock and CapsLock,
// which X counts as modifiers.
class TX11HotkeySet final : public IGlobalHotkeySet {
public:
    // iDisplay empty: $DISPLAY.
    TX11HotkeySet(THotkeyPressed iOnPressed, const QString& iDisplay = QString());
    ~TX11HotkeySet() override;
    TX11HotkeySet(const TX11HotkeySet&) = delete;
    TX11HotkeySet& operator=(const TX11HotkeySet&) = delete;

    void SetActive(bool iValue) override;
    bool GetActive() const override { return fActive; }
    void Add(std::uint16_t iCode) override;
    void Clear() override;

private:
    struct TGrab {
        std::uint16_t fCode = 0;
        std::uint8_t fKeycode = 0;
        std::uint16_t fModifiers = 0;
        bool fGrabbed = false;
    };
    void Grab(TGrab& ioGrab);
    void Ungrab(TGrab& ioGrab);
    void ReadEvents();

    THotkeyPressed fOnPressed;
    xcb_connection_t* fConnection = nullptr;
    _XCBKeySymbols* fKeySymbols = nullptr;
    std::uint32_t fRoot = 0;
    std::unique_ptr<QSocketNotifier> fNotifier;
    std::vector<TGrab> fGrabs;
    bool fActive = false;
};
