#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// Shortcuts claimed from the desktop, so that they reach the program whichever window has the
// keyboard. A shortcut that the desktop refuses (another program holds it) is left out without
// a word. Lives on the GUI thread, where its presses are reported.
class IGlobalHotkeySet {
public:
    virtual ~IGlobalHotkeySet() = default;
    // Switching on claims every shortcut of the set, switching off gives them back.
    virtual void SetActive(bool iValue) = 0;
    virtual bool GetActive() const = 0;
    // Claimed at once while the set is on.
    virtual void Add(std::uint16_t iCode) = 0;
    // Gives back and forgets every shortcut.
    virtual void Clear() = 0;
};
using IGlobalHotkeySetPtr = std::shared_ptr<IGlobalHotkeySet>;

// Called with the position in its set of the shortcut that was pressed.
using THotkeyPressed = std::function<void(int iIndex)>;

// A set on the X display of $DISPLAY; fails with EMessage when there is none.
IGlobalHotkeySetPtr CreateX11HotkeySet(THotkeyPressed iOnPressed);
