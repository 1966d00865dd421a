/*
 * Turns global shortcuts into passive key grabs on the X root window and reports presses to a
 * callback. Add translates a shortcut code to a keycode and modifiers and stores it in fGrabs,
 * whose order gives the index passed to the callback. Grabs are held only while the set is active,
 * so SetActive walks the stored entries to take or drop them. Presses arrive through a socket
 * notifier that runs ReadEvents, which Grab also calls after its round trips to the server.
 */
#include "modules/CoreRemote/X11HotkeySet.h"

#include "Classes/Object/Exceptions.h"
#include "modules/CoreRemote/ShortcutCode.h"
#include "Platform/X11/X11Display.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <cstdlib>

namespace {

// NumLock is the second modifier on every common keyboard map.
constexpr std::array<std::uint16_t, 4> cLockVariants{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                     XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// NumLock and CapsLock are left out, so a press compares equal whatever their state: Ctrl+Shift
// with NumLock on arrives as 4+1+16 = 21, and masking with 13 leaves 5, the stored value.
constexpr std::uint16_t cCountedModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

std::uint16_t ModifiersOfShortcut(std::uint16_t iCode) {
    std::uint16_t modifiers = 0;
    if (iCode & cShortcutShift)
        modifiers |= XCB_MOD_MASK_SHIFT;
    if (iCode & cShortcutCtrl)
        modifiers |= XCB_MOD_MASK_CONTROL;
    if (iCode & cShortcutAlt)
        modifiers |= XCB_MOD_MASK_1;
    return modifiers;
}

} // namespace

IGlobalHotkeySetPtr CreateX11HotkeySet(THotkeyPressed iOnPressed) {
    return std::make_shared<TX11HotkeySet>(std::move(iOnPressed));
}

TX11HotkeySet::TX11HotkeySet(THotkeyPressed iOnPressed, const QString& iDisplay)
    : fOnPressed(std::move(iOnPressed)) {
    const TX11Display display = OpenX11Display(iDisplay);
    if (!display.fConnection)
        throw EMessage(QStringLiteral("System-wide hotkeys need an X display, and none could be opened."));
    // Taken over only after the check, and from here on this object owns the connection and
    // disconnects it in its destructor.
    fConnection = display.fConnection;
    fRoot = display.fRoot;
    fKeySymbols = xcb_key_symbols_alloc(fConnection);
    fNotifier =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(fConnection), QSocketNotifier::Read);
    QObject::connect(fNotifier.get(), &QSocketNotifier::activated, [this] { ReadEvents(); });
}

// Order matters: the grabs are released while the connection is still open, and the notifier goes
// before the disconnect that closes the descriptor it watches.
TX11HotkeySet::~TX11HotkeySet() {
    Clear();
    fNotifier.reset();
    if (fKeySymbols)
        xcb_key_symbols_free(fKeySymbols);
    if (fConnection)
        xcb_disconnect(fConnection);
}

void TX11HotkeySet::SetActive(bool iValue) {
    if (fActive == iValue)
        return;
    fActive = iValue;
    for (TGrab& grab : fGrabs) {
        if (fActive)
            Grab(grab);
        else
            Ungrab(grab);
    }
    // xcb buffers requests, so the ungrabs would otherwise wait for some later flush.
    xcb_flush(fConnection);
}

void TX11HotkeySet::Add(std::uint16_t iCode) {
    TGrab grab;
    grab.fCode = iCode;
    grab.fModifiers = ModifiersOfShortcut(iCode);
    if (const std::optional<std::uint32_t> keysym = KeysymOfShortcut(iCode)) {
        if (xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(fKeySymbols, *keysym)) {
            // The returned list ends with XCB_NO_SYMBOL, so an empty list gives 0. Only the first
            // keycode is used.
            grab.fKeycode = keycodes[0] == XCB_NO_SYMBOL ? 0 : keycodes[0];
            std::free(keycodes);
        }
    }
    // A shortcut without a keycode is stored too: Grab skips it, but it keeps later entries at the
    // index the callback's owner expects.
    fGrabs.push_back(grab);
    if (fActive) {
        Grab(fGrabs.back());
        xcb_flush(fConnection);
    }
}

void TX11HotkeySet::Clear() {
    for (TGrab& grab : fGrabs)
        Ungrab(grab);
    if (fConnection)
        xcb_flush(fConnection);
    fGrabs.clear();
}

void TX11HotkeySet::Grab(TGrab& ioGrab) {
    if (ioGrab.fKeycode == 0 || ioGrab.fGrabbed)
        return;
    // Set before the requests because Ungrab returns at once on an entry not marked as grabbed,
    // and the failure path below relies on it to release the variants already taken.
    ioGrab.fGrabbed = true;
    for (const std::uint16_t variant : cLockVariants) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(fConnection, 1, fRoot, ioGrab.fModifiers | variant, ioGrab.fKeycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(fConnection, cookie)) {
            // Another program holds the combination: it stays unavailable here.
            std::free(error);
            Ungrab(ioGrab);
            break;
        }
    }
    // Waiting for the answers may have read pending presses off the socket.
    ReadEvents();
}

void TX11HotkeySet::Ungrab(TGrab& ioGrab) {
    if (!ioGrab.fGrabbed)
        return;
    ioGrab.fGrabbed = false;
    for (const std::uint16_t variant : cLockVariants)
        xcb_ungrab_key(fConnection, ioGrab.fKeycode, fRoot, ioGrab.fModifiers | variant);
}

void TX11HotkeySet::ReadEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(fConnection)) {
        // The top bit only marks an event sent by another client, so it is masked off before the
        // type is compared.
        if ((event->response_type & 0x7F) == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
            const std::uint16_t modifiers = press->state & cCountedModifiers;
            for (std::size_t i = 0; i < fGrabs.size(); ++i)
                if (fGrabs[i].fGrabbed && fGrabs[i].fKeycode == press->detail &&
                    fGrabs[i].fModifiers == modifiers) {
                    // The handler may change the set.
                    const int index = static_cast<int>(i);
                    // Freed before the handler runs; the pointer is then cleared so that the free
                    // at the loop's end does nothing. Neither press nor the entry may be used
                    // after the call.
                    std::free(event);
                    event = nullptr;
                    fOnPressed(index);
                    break;
                }
        }
        std::free(event);
    }
}
