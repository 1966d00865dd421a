#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QKeyEvent;
class QKeySequence;

// A stored shortcut: bits 0 to 12 the virtual-key code, 0x2000 Shift, 0x4000 Ctrl, 0x8000
// Alt; 0 is no shortcut. The stored numbers are those of the configurations that studios
// already have, so they are kept whatever the keyboard layer of this platform numbers.
inline constexpr std::uint16_t cShortcutShift = 0x2000;
inline constexpr std::uint16_t cShortcutCtrl = 0x4000;
inline constexpr std::uint16_t cShortcutAlt = 0x8000;
inline constexpr std::uint16_t cShortcutKeyMask = 0x1FFF;

// The shortcut code of a key press in the program's windows; none for a key that has no
// virtual-key code.
std::optional<std::uint16_t> ShortcutOfKeyEvent(const QKeyEvent& iEvent);
// The X keysym of the code's key; none for a key that has none.
std::optional<std::uint32_t> KeysymOfShortcut(std::uint16_t iCode);
// The code of the first key of a key sequence (as a hot-key input holds it); none for an
// empty sequence or a key without a virtual-key code.
std::optional<std::uint16_t> ShortcutOfKeySequence(const QKeySequence& iKeys);
// "Shift+Ctrl+F5" and the like, for the dialog.
QString ShortcutText(std::uint16_t iCode);
