/*
 * Translates keys between the stored shortcut code, Qt key events, X keysyms and display text.
 * Letters, digits, keypad digits and function keys are computed from ranges. The other keys come
 * from the table cKeys, searched by Qt key in one direction and by virtual-key code in the other.
 */
#include "modules/CoreRemote/ShortcutCode.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <array>

namespace {

// One key in each numbering. fKeypad tells keypad keys from main ones with the same Qt key: the
// keypad's plus has a row, the main plus has none. Code 0x0D has two rows, and the searches by
// code take the first, Return, so the order of those two matters.
struct TKeyRow {
    std::uint16_t fVirtualKey;
    int fQtKey;
    bool fKeypad;
    std::uint32_t fKeysym;
};

// The keys outside the letters and digits, whose virtual-key codes are their ASCII codes.
constexpr std::array cKeys{
    TKeyRow{0x08, Qt::Key_Backspace, false, 0xFF08}, TKeyRow{0x09, Qt::Key_Tab, false, 0xFF09},
    TKeyRow{0x0D, Qt::Key_Return, false, 0xFF0D},    TKeyRow{0x0D, Qt::Key_Enter, true, 0xFF8D},
    TKeyRow{0x13, Qt::Key_Pause, false, 0xFF13},     TKeyRow{0x1B, Qt::Key_Escape, false, 0xFF1B},
    TKeyRow{0x20, Qt::Key_Space, false, 0x0020},     TKeyRow{0x21, Qt::Key_PageUp, false, 0xFF55},
    TKeyRow{0x22, Qt::Key_PageDown, false, 0xFF56},  TKeyRow{0x23, Qt::Key_End, false, 0xFF57},
    TKeyRow{0x24, Qt::Key_Home, false, 0xFF50},      TKeyRow{0x25, Qt::Key_Left, false, 0xFF51},
    TKeyRow{0x26, Qt::Key_Up, false, 0xFF52},        TKeyRow{0x27, Qt::Key_Right, false, 0xFF53},
    TKeyRow{0x28, Qt::Key_Down, false, 0xFF54},      TKeyRow{0x2D, Qt::Key_Insert, false, 0xFF63},
    TKeyRow{0x2E, Qt::Key_Delete, false, 0xFFFF},    TKeyRow{0x6A, Qt::Key_Asterisk, true, 0xFFAA},
    TKeyRow{0x6B, Qt::Key_Plus, true, 0xFFAB},       TKeyRow{0x6D, Qt::Key_Minus, true, 0xFFAD},
    TKeyRow{0x6E, Qt::Key_Period, true, 0xFFAE},     TKeyRow{0x6F, Qt::Key_Slash, true, 0xFFAF},
};

constexpr std::uint16_t cVKNumpad0 = 0x60;
constexpr std::uint16_t cVKF1 = 0x70;
constexpr int cFunctionKeys = 24;

} // namespace

std::optional<std::uint16_t> ShortcutOfKeyEvent(const QKeyEvent& iEvent) {
    const int key = iEvent.key();
    const bool keypad = iEvent.modifiers().testFlag(Qt::KeypadModifier);
    std::optional<std::uint16_t> vk;
    // Qt numbers main digits and letters like ASCII, so they pass unchanged: 5 gives 0x35. Keypad
    // 5 gives 0x60 + 5 = 0x65, and F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        vk = static_cast<std::uint16_t>(keypad ? cVKNumpad0 + (key - Qt::Key_0) : key);
    else if (key >= Qt::Key_A && key <= Qt::Key_Z)
        vk = static_cast<std::uint16_t>(key);
    else if (key >= Qt::Key_F1 && key < Qt::Key_F1 + cFunctionKeys)
        vk = static_cast<std::uint16_t>(cVKF1 + (key - Qt::Key_F1));
    else
        for (const TKeyRow& row : cKeys)
            if (row.fQtKey == key && (row.fKeypad == keypad || row.fQtKey == Qt::Key_Return))
                vk = row.fVirtualKey;
    if (!vk)
        return std::nullopt;
    // Shift+Ctrl+F5 becomes 0x74 | 0x2000 | 0x4000 = 0x6074. Other modifiers, such as Meta, leave
    // no trace in the code.
    std::uint16_t code = *vk;
    const Qt::KeyboardModifiers modifiers = iEvent.modifiers();
    if (modifiers.testFlag(Qt::ShiftModifier))
        code |= cShortcutShift;
    if (modifiers.testFlag(Qt::ControlModifier))
        code |= cShortcutCtrl;
    if (modifiers.testFlag(Qt::AltModifier))
        code |= cShortcutAlt;
    return code;
}

std::optional<std::uint32_t> KeysymOfShortcut(std::uint16_t iCode) {
    // The modifiers are masked off, so the keysym says nothing of them and a caller must read them
    // from the code.
    const std::uint16_t vk = iCode & cShortcutKeyMask;
    if (vk >= 0x30 && vk <= 0x39)
        return vk;
    // The keysyms of the letters are the lower-case ones.
    if (vk >= 0x41 && vk <= 0x5A)
        return vk + 0x20u;
    if (vk >= cVKNumpad0 && vk <= cVKNumpad0 + 9)
        return 0xFFB0u + (vk - cVKNumpad0);
    // For F5, 0x74 gives 0xFFBE + 4 = 0xFFC2.
    if (vk >= cVKF1 && vk < cVKF1 + cFunctionKeys)
        return 0xFFBEu + (vk - cVKF1);
    for (const TKeyRow& row : cKeys)
        if (row.fVirtualKey == vk)
            return row.fKeysym;
    return std::nullopt;
}

std::optional<std::uint16_t> ShortcutOfKeySequence(const QKeySequence& iKeys) {
    if (iKeys.isEmpty())
        return std::nullopt;
    const QKeyCombination first = iKeys[0];
    // Wrapped in a key event so that the dialog's input goes through the same table and ranges as
    // a real press.
    const QKeyEvent press(QEvent::KeyPress, first.key(), first.keyboardModifiers());
    return ShortcutOfKeyEvent(press);
}

QString ShortcutText(std::uint16_t iCode) {
    const std::uint16_t vk = iCode & cShortcutKeyMask;
    // Stays 0 when no key is found: 0x5B then reads "#91".
    int key = 0;
    // Keypad digits get the main digits' Qt key below, so 0x35 and 0x65 both read "5".
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A))
        key = vk;
    else if (vk >= cVKNumpad0 && vk <= cVKNumpad0 + 9)
        key = Qt::Key_0 + (vk - cVKNumpad0);
    else if (vk >= cVKF1 && vk < cVKF1 + cFunctionKeys)
        key = Qt::Key_F1 + (vk - cVKF1);
    else
        for (const TKeyRow& row : cKeys)
            if (row.fVirtualKey == vk) {
                key = row.fQtKey;
                break;
            }
    QString text;
    if (iCode & cShortcutShift)
        text += QStringLiteral("Shift+");
    if (iCode & cShortcutCtrl)
        text += QStringLiteral("Ctrl+");
    if (iCode & cShortcutAlt)
        text += QStringLiteral("Alt+");
    // A key this side does not name keeps its number.
    return text +
           (key ? QKeySequence(key).toString(QKeySequence::PortableText) : QStringLiteral("#%1").arg(vk));
}
