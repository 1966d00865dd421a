#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

struct xcb_connection_t;

// Two-number messages with another program on the X display: names become atoms that both
// programs obtain from the same name, a message is a ClientMessage event of format 32 (the
// two numbers in its first two words) sent to the peer's window, and what the peer sends
// arrives at a hidden (never mapped) window of this side's own. The window's events are
// read on a thread of its own, so that any thread may open and close the window; sending
// is safe from any thread.
class TX11MessageWindow {
public:
    // Called on the reading thread for every message of iType at the hidden window.
    using TReceived = std::function<void(std::int32_t iFirst, std::int32_t iSecond)>;

    // iDisplay empty: $DISPLAY. Raises EMessage when no display can be opened.
    explicit TX11MessageWindow(const QString& iDisplay = QString());
    ~TX11MessageWindow();
    TX11MessageWindow(const TX11MessageWindow&) = delete;
    TX11MessageWindow& operator=(const TX11MessageWindow&) = delete;

    // The atom of the name, or the X error code that refused it.
    struct TAtom {
        std::uint32_t fAtom = 0;
        int fError = 0;
    };
    TAtom InternAtom(const QString& iName);
    // The first top-level window titled iTitle (its _NET_WM_NAME, else its WM_NAME): the
    // window manager's client windows first, then the root's children. 0 when none is.
    std::uint32_t FindTopLevelWindow(const QString& iTitle);

    // Creates the hidden window and reads the messages of iType that reach it.
    void Open(std::uint32_t iType, TReceived iReceived);
    // Destroys the window and waits for the reading thread to end.
    void Close();
    // 0 while there is none.
    std::uint32_t GetWindow() const { return fWindow; }

    void Post(std::uint32_t iWindow, std::uint32_t iType, std::int32_t iFirst, std::int32_t iSecond);

private:
    std::optional<QString> Title(std::uint32_t iWindow);
    void Read(std::uint32_t iWindow, std::uint32_t iType, const TReceived& iReceived);

    xcb_connection_t* fConnection = nullptr;
    std::uint32_t fRoot = 0;
    std::uint32_t fWindow = 0;
    std::thread fReader;
};
