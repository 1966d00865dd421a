/*
 * Lends database backends to concurrent requests and takes them back, with one mutex guarding the
 * idle list and the counters. Take reuses, creates or waits; GiveBack and Drop each wake one
 * waiter. Connections are checked and opened outside the lock, so a slow database does not hold up
 * other requests.
 */
#include "modules/DBServer/DBBackendPool.h"

#include "Classes/Object/Exceptions.h"

TDBBackendPool::TLease TDBBackendPool::Take() {
    const auto deadline = std::chrono::steady_clock::now() + cMaxWait;
    std::unique_lock lock(fLock);
    for (;;) {
        if (!fIdle.empty()) {
            // The backend given back last is taken first. One idle for 0.4 s is lent unchecked,
            // one idle for 5 s is asked first.
            TIdle idle = std::move(fIdle.back());
            fIdle.pop_back();
            lock.unlock();
            if (std::chrono::steady_clock::now() - idle.Since < cCheckAfter ||
                idle.Backend->IsConnectionAlive())
                return TLease(*this, std::move(idle.Backend), true);
            // Its link broke while it waited: a new one takes its place.
            return TLease(*this, MakeBackend(), false);
        }
        if (fCount < fMaxBackends) {
            // The place is counted before unlocking, so two requests cannot both take the last
            // one.
            ++fCount;
            lock.unlock();
            return TLease(*this, MakeBackend(), false);
        }
        // A timeout raises only if there is still nothing to take; otherwise the loop goes round
        // again.
        if (fPlaceFree.wait_until(lock, deadline) == std::cv_status::timeout && fIdle.empty() &&
            fCount >= fMaxBackends)
            throw EMessage(QStringLiteral("Every database connection of the server stays busy"));
    }
}

IDBBackendPtr TDBBackendPool::MakeBackend() {
    try {
        // The served connection's own login, never the caller's.
        IDBBackendPtr backend = fDatabase->CreateBackend(fDatabase->GetUser(), fDatabase->GetPassword());
        std::lock_guard lock(fLock);
        ++fMade;
        return backend;
    } catch (...) {
        // Gives up the place the caller had counted and wakes a waiter, which may then try itself.
        Drop();
        throw;
    }
}

void TDBBackendPool::TLease::Renew() {
    // Emptied first: if MakeBackend throws, it has already dropped the place, and the lease's
    // destructor must not drop it again.
    fBackend.reset();
    fReused = false;
    fBackend = fPool.MakeBackend();
}

void TDBBackendPool::GiveBack(IDBBackendPtr iBackend) {
    if (!iBackend)
        return;
    {
        std::lock_guard lock(fLock);
        fIdle.push_back({std::move(iBackend), std::chrono::steady_clock::now()});
    }
    fPlaceFree.notify_one();
}

void TDBBackendPool::Drop() {
    {
        std::lock_guard lock(fLock);
        --fCount;
    }
    fPlaceFree.notify_one();
}

std::size_t TDBBackendPool::Made() const {
    std::lock_guard lock(fLock);
    return fMade;
}
