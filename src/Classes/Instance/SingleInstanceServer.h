#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

// The name under which the playout main window of a root folder answers: the product
// title, a blank and the MD5 of the root folder upper-cased without its trailing
// delimiter, so that letter case and a trailing "/" name the same folder.
QString MainWindowClassName(const QString& iRootFolder);

// Lets a second start on the same root folder bring the running main window to the front
// instead of starting another: a local socket that only the user may connect to.
class TSingleInstanceServer {
public:
    // iOnActivate runs on the GUI thread when a second start asks for the window.
    explicit TSingleInstanceServer(std::function<void()> iOnActivate);
    ~TSingleInstanceServer();
    TSingleInstanceServer(const TSingleInstanceServer&) = delete;
    TSingleInstanceServer& operator=(const TSingleInstanceServer&) = delete;

    // Answers under the name from now on; a socket that a process which died left behind
    // is taken over. False when the name cannot be served.
    bool Listen(const QString& iName);

    // Asks the process that answers under the name to show its window; false when none
    // answers within iTimeoutMs. Waits, so it runs before the caller's event loop does.
    static bool ActivateRunning(const QString& iName, int iTimeoutMs = 3000);

private:
    void Answer();

    std::function<void()> fOnActivate;
    std::unique_ptr<QLocalServer> fServer;
};
