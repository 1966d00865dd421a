#pragma once

#include "DB/Access/BaseLocalDBConnection.h"
#include "DB/Backend/DBBackend.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

// The backends of a served connection kept between requests. Each backend holds a connection
// of its own to the database (and the statements it prepared there): opening one costs more
// than most requests, so a request borrows an idle one and gives it back when it went well.
// One that failed is dropped, as its connection may be broken or in a failed transaction; one
// that waited a while is checked before it is lent again, since the database may have gone
// away and come back meanwhile.
class TDBBackendPool {
public:
    // Idle backends kept at most; more at once are made and dropped after their request.
    static constexpr std::size_t cMaxIdle = 16;
    // An idle backend older than this is asked whether its link still works before it is lent.
    static constexpr std::chrono::seconds cCheckAfter{1};

    explicit TDBBackendPool(ILocalDBConnectionPtr iDatabase) : fDatabase(std::move(iDatabase)) {}

    // Lends a backend for one request; it goes back to the pool when Return is called, and is
    // dropped when the lease ends without it (the request failed).
    class TLease {
    public:
        TLease(TDBBackendPool& iPool, IDBBackendPtr iBackend, bool iReused)
            : fPool(iPool), fBackend(std::move(iBackend)), fReused(iReused) {}
        TLease(const TLease&) = delete;
        TLease& operator=(const TLease&) = delete;
        const IDBBackendPtr& operator->() const { return fBackend; }
        const IDBBackendPtr& Get() const { return fBackend; }
        void Return() { fPool.GiveBack(std::move(fBackend)); }
        // It served requests before: a failure may be its link's, broken since.
        bool Reused() const { return fReused; }

    private:
        TDBBackendPool& fPool;
        IDBBackendPtr fBackend;
        bool fReused;
    };
    TLease Take();
    // A backend made for this lease, whatever is idle.
    TLease TakeNew();
    // Backends made so far (for the tests).
    std::size_t Made() const;

private:
    struct TIdle {
        IDBBackendPtr Backend;
        std::chrono::steady_clock::time_point Since;
    };
    void GiveBack(IDBBackendPtr iBackend);

    const ILocalDBConnectionPtr fDatabase;
    mutable std::mutex fLock;
    std::vector<TIdle> fIdle;
    std::size_t fMade = 0;
};
