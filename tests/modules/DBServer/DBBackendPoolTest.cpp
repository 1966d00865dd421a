#include "modules/DBServer/DBBackendPool.h"
#include "modules/DBServer/DBServerFixtures.h"

#include <gtest/gtest.h>

#include <future>

namespace {

// A busy server opens no database connections after its first requests: every backend given
// back is kept, however many were lent at once. No more than the bound are lent: one more
// request waits until a backend is dropped after a failure, whose place a new one takes, as
// it does for a backend renewed after its link broke.
TEST(DBBackendPool, LendsAtMostItsBoundAndKeepsEveryBackendGivenBack) {
    QTemporaryDir dir;
    auto instance = MakeServerInstance(dir.path());
    QString databaseID;
    auto served = ServeLiteDatabase(instance, dir.path(), QString(), databaseID);
    {
        constexpr std::size_t cBound = 20;
        TDBBackendPool pool(served, cBound);
        const auto takeAll = [&] {
            std::vector<TDBBackendPool::TLease> leases;
            leases.reserve(cBound);
            for (std::size_t i = 0; i < cBound; ++i)
                leases.push_back(pool.Take());
            return leases;
        };
        std::vector<TDBBackendPool::TLease> leases = takeAll();
        EXPECT_EQ(pool.Made(), cBound);
        for (TDBBackendPool::TLease& lease : leases)
            lease.Return();
        leases = takeAll();
        EXPECT_EQ(pool.Made(), cBound);
        for (const TDBBackendPool::TLease& lease : leases)
            EXPECT_TRUE(lease.Reused());

        auto waiting = std::async(std::launch::async, [&] {
            TDBBackendPool::TLease lease = pool.Take();
            EXPECT_FALSE(lease.Reused());
            lease.Return();
        });
        EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        leases.pop_back();
        ASSERT_EQ(waiting.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        waiting.get();
        EXPECT_EQ(pool.Made(), cBound + 1);

        leases.front().Renew();
        EXPECT_FALSE(leases.front().Reused());
        EXPECT_EQ(pool.Made(), cBound + 2);
        for (TDBBackendPool::TLease& lease : leases)
            lease.Return();
        // Renewing took no place of its own: the bound is lent again at once, all kept ones.
        auto again = std::async(std::launch::async, takeAll);
        ASSERT_EQ(again.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        for (TDBBackendPool::TLease& lease : again.get()) {
            EXPECT_TRUE(lease.Reused());
            lease.Return();
        }
        EXPECT_EQ(pool.Made(), cBound + 2);
    }
    std::shared_ptr<TDBServerSlot> noSlot;
    StopServer(noSlot, served);
    ReleaseInstance(instance);
}

} // namespace
