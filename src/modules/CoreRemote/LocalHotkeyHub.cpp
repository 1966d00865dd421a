/*
 * Filters the application's events and passes key presses as shortcut codes to the remotes on its
 * list. Instance finds or makes the hub, remotes add themselves on activation, and eventFilter
 * asks each of them in turn. The list holds bare pointers, so a remote must be removed before it
 * is destroyed.
 */
#include "modules/CoreRemote/LocalHotkeyHub.h"

#include "Classes/Object/Exceptions.h"
#include "modules/CoreRemote/HotkeyRemote.h"
#include "modules/CoreRemote/ShortcutCode.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>

#include <algorithm>

namespace {
const QString cHubName = QStringLiteral("ondalisLocalHotkeyHub");
} // namespace

TLocalHotkeyHub::TLocalHotkeyHub() : QObject(QCoreApplication::instance()) {
    setObjectName(cHubName);
    QCoreApplication::instance()->installEventFilter(this);
}

TLocalHotkeyHub& TLocalHotkeyHub::Instance() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        throw EMessage(QStringLiteral("Local hotkeys can only be switched on the GUI thread."));
    // Looked up by name rather than kept in a static, so a new application object gets a hub of
    // its own.
    if (auto* hub = app->findChild<TLocalHotkeyHub*>(cHubName, Qt::FindDirectChildrenOnly))
        return *hub;
    return *new TLocalHotkeyHub();
}

void TLocalHotkeyHub::Add(THotkeyRemote* iRemote) {
    std::lock_guard lock(fMutex);
    // A second entry would run the remote's commands twice for one press.
    if (std::find(fRemotes.begin(), fRemotes.end(), iRemote) == fRemotes.end())
        fRemotes.push_back(iRemote);
}

void TLocalHotkeyHub::Remove(THotkeyRemote* iRemote) {
    std::lock_guard lock(fMutex);
    std::erase(fRemotes, iRemote);
}

bool TLocalHotkeyHub::eventFilter(QObject* iWatched, QEvent* iEvent) {
    // A press reaches the window first and is then handed on to its widgets, each of which
    // passes this filter again: only the window's delivery counts.
    if (iEvent->type() != QEvent::KeyPress || !iWatched->isWindowType())
        return false;
    const std::optional<std::uint16_t> code = ShortcutOfKeyEvent(*static_cast<QKeyEvent*>(iEvent));
    if (!code)
        return false;
    bool handled = false;
    std::lock_guard lock(fMutex);
    // The call stands left of the ||, so the remaining remotes are still asked after one has
    // handled the key.
    for (THotkeyRemote* remote : fRemotes)
        handled = remote->OfferKey(*code) || handled;
    return handled;
}
