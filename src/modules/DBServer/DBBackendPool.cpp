#include "modules/DBServer/DBBackendPool.h"

TDBBackendPool::TLease TDBBackendPool::Take() {
    for (;;) {
        TIdle idle;
        {
            std::lock_guard lock(fLock);
            if (fIdle.empty())
                break;
            idle = std::move(fIdle.back());
            fIdle.pop_back();
        }
        if (std::chrono::steady_clock::now() - idle.Since < cCheckAfter || idle.Backend->IsConnectionAlive())
            return TLease(*this, std::move(idle.Backend), true);
    }
    return TakeNew();
}

TDBBackendPool::TLease TDBBackendPool::TakeNew() {
    // The served connection's own login, never the caller's.
    IDBBackendPtr backend = fDatabase->CreateBackend(fDatabase->GetUser(), fDatabase->GetPassword());
    {
        std::lock_guard lock(fLock);
        ++fMade;
    }
    return TLease(*this, std::move(backend), false);
}

void TDBBackendPool::GiveBack(IDBBackendPtr iBackend) {
    if (!iBackend)
        return;
    std::lock_guard lock(fLock);
    if (fIdle.size() < cMaxIdle)
        fIdle.push_back({std::move(iBackend), std::chrono::steady_clock::now()});
}

std::size_t TDBBackendPool::Made() const {
    std::lock_guard lock(fLock);
    return fMade;
}
