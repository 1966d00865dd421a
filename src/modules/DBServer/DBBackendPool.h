#pragma once

#include "DB/Access/BaseLocalDBConnection.h"
#include "DB/Backend/DBBackend.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// The backends of a served connection kept between requests. Each backend holds a connection
// of its own to the database (and the statements it prepared there): opening one costs more
// than most requests, so a request borrows an idle one and gives it back when it went well.
// There are never more than the pool's bound, lent and idle together, and every one given
// back is kept: the server runs as many handlers as the bound, so a request finds one idle
// or room for a new one, and a busy server opens none after its first requests. One that
// failed is dropped, as its connection may be broken or in a failed transaction; one that
// waited a while is checked before it is lent again, since the database may have gone away
// and come back meanwhile.
class TDBBackendPool {
public:
    // An idle backend older than this is asked whether its link still works before it is lent.
    static constexpr std::chrono::seconds cCheckAfter{1};
    // A request waits this long at most for a backend when all are lent.
    static constexpr std::chrono::seconds cMaxWait{30};

    TDBBackendPool(ILocalDBConnectionPtr iDatabase, std::size_t iMaxBackends)
        : fDatabase(std::move(iDatabase)), fMaxBackends(std::max<std::size_t>(1, iMaxBackends)) {}

    // Lends a backend for one request; it goes back to the pool when Return is called, and is
    // dropped when the lease ends without it (the request failed).
    class TLease {
    public:
        TLease(TDBBackendPool& iPool, IDBBackendPtr iBackend, bool iReused)
            : fPool(iPool), fBackend(std::move(iBackend)), fReused(iReused) {}
        ~TLease() {
            if (fBackend)
                fPool.Drop();
        }
        TLease(TLease&& iOther) noexcept
            : fPool(iOther.fPool), fBackend(std::move(iOther.fBackend)), fReused(iOther.fReused) {}
        TLease(const TLease&) = delete;
        TLease& operator=(const TLease&) = delete;
        TLease& operator=(TLease&&) = delete;
        const IDBBackendPtr& operator->() const { return fBackend; }
        const IDBBackendPtr& Get() const { return fBackend; }
        void Return() { fPool.GiveBack(std::move(fBackend)); }
        // Drops the backend for a new one in its place (its link broke).
        void Renew();
        // It served requests before: a failure may be its link's, broken since.
        bool Reused() const { return fReused; }

    private:
        TDBBackendPool& fPool;
        IDBBackendPtr fBackend;
        bool fReused;
    };
    // Raises EMessage when every backend stays lent for cMaxWait.
    TLease Take();
    // Backends made so far (for the tests).
    std::size_t Made() const;

private:
    struct TIdle {
        IDBBackendPtr Backend;
        std::chrono::steady_clock::time_point Since;
    };
    // A new backend in a place already counted; the place is given up when it cannot be made.
    IDBBackendPtr MakeBackend();
    void GiveBack(IDBBackendPtr iBackend);
    // A lent backend is gone: its place is free.
    void Drop();

    const ILocalDBConnectionPtr fDatabase;
    const std::size_t fMaxBackends;
    mutable std::mutex fLock;
    std::condition_variable fPlaceFree;
    std::vector<TIdle> fIdle;
    // Lent and idle together.
    std::size_t fCount = 0;
    std::size_t fMade = 0;
};
