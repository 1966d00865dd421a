#include "Classes/Instance/TerminationSignals.h"

#include "Classes/Object/Exceptions.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> cSignals{SIGTERM, SIGINT, SIGHUP};

// What the handler may touch: a signal handler has no object to reach, and lock-free
// atomics are safe in it.
std::atomic<int> gWriteEnd{-1};
std::atomic<int> gReceived{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnTerminationSignal(int iSignal) {
    if (gReceived.fetch_add(1) > 0)
        _exit(128 + iSignal);
    const int saved = errno;
    const auto number = static_cast<unsigned char>(iSignal);
    // The pipe is empty (nothing was written before), so the byte fits; a failure leaves
    // only the second signal's way out.
    [[maybe_unused]] const ssize_t written = write(gWriteEnd.load(), &number, 1);
    errno = saved;
}

} // namespace

struct TTerminationSignals::TSavedHandlers {
    std::array<struct sigaction, cSignals.size()> Actions{};
};

TTerminationSignals::TTerminationSignals(std::function<void(int iSignal)> iOnSignal)
    : fOnSignal(std::move(iOnSignal)), fSaved(std::make_unique<TSavedHandlers>()) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw Exception(QStringLiteral("Cannot make the pipe of the termination signals."));
    fReadEnd = ends[0];
    fWriteEnd = ends[1];
    gReceived = 0;
    gWriteEnd = fWriteEnd;
    fNotifier = std::make_unique<QSocketNotifier>(fReadEnd, QSocketNotifier::Read);
    QObject::connect(fNotifier.get(), &QSocketNotifier::activated, fNotifier.get(), [this] { Received(); });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // A system call that the signal breaks goes on: the program's own code does not expect EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < cSignals.size(); ++i)
        sigaction(cSignals[i], &action, &fSaved->Actions[i]);
}

TTerminationSignals::~TTerminationSignals() {
    for (std::size_t i = 0; i < cSignals.size(); ++i)
        sigaction(cSignals[i], &fSaved->Actions[i], nullptr);
    gWriteEnd = -1;
    fNotifier.reset();
    close(fReadEnd);
    close(fWriteEnd);
}

QString TTerminationSignals::SignalName(int iSignal) {
    switch (iSignal) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QString::number(iSignal);
    }
}

void TTerminationSignals::Received() {
    unsigned char number = 0;
    if (read(fReadEnd, &number, 1) != 1)
        return;
    // Once: what follows is the shutdown, which a second signal cuts short.
    fNotifier->setEnabled(false);
    if (fOnSignal)
        fOnSignal(number);
}
