#pragma once

#include <QObject>

#include <cstdint>
#include <mutex>
#include <vector>

class THotkeyRemote;

// Offers every key press in the program's windows to every working local hotkey remote, so
// that several of them work side by side. One hub watches the application (a child of the
// application object, found by its name); it sees a press once, when the window receives it,
// and swallows it when some remote ran a command for it.
class TLocalHotkeyHub final : public QObject {
    Q_OBJECT
public:
    // The application's hub, made on first use. Only on the GUI thread.
    static TLocalHotkeyHub& Instance();

    void Add(THotkeyRemote* iRemote);
    void Remove(THotkeyRemote* iRemote);

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    TLocalHotkeyHub();

    std::mutex fMutex;
    std::vector<THotkeyRemote*> fRemotes;
};
