#include "Classes/Remote/LoginRefusals.h"

#include "Classes/TestSupport.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::string cPeer = "192.0.2.1";
const std::string cOtherPeer = "192.0.2.2";

// A client's parallel requests with the right password wait for the first check only, then
// are checked side by side (a panel that polls with one account is not slowed by its own
// requests); while they are, a login with another password is refused unchecked.
TEST(LoginRefusals, ParallelLoginsWithTheRightPasswordWaitForTheFirstCheckOnlyAndThenRunSideBySide) {
    TLoginRefusals refusals;
    ASSERT_TRUE(refusals.BeginCheck(cPeer, "dj", "right"));
    constexpr int cClients = 3;
    std::atomic<int> checking{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> clients;
    for (int i = 0; i < cClients; ++i)
        clients.emplace_back([&] {
            if (!refusals.BeginCheck(cPeer, "dj", "right"))
                return;
            ++checking;
            WaitUntil([&] { return release.load(); }, std::chrono::seconds(30));
            refusals.EndCheck(cPeer, "dj", true);
        });
    ASSERT_TRUE(WaitUntil([&] { return refusals.GetWaitingCount() == cClients; }));
    EXPECT_EQ(checking, 0);
    // Another password of the pair is not checked meanwhile; another user is.
    EXPECT_FALSE(refusals.BeginCheck(cPeer, "dj", "guess"));
    ASSERT_TRUE(refusals.BeginCheck(cPeer, "news", "desk"));
    EXPECT_EQ(refusals.EndCheck(cPeer, "news", true), 0);

    EXPECT_EQ(refusals.EndCheck(cPeer, "dj", true), 0);
    EXPECT_TRUE(WaitUntil([&] { return checking == cClients; }));
    // One more joins them at once; another password still does not.
    EXPECT_TRUE(refusals.BeginCheck(cPeer, "dj", "right"));
    EXPECT_FALSE(refusals.BeginCheck(cPeer, "dj", "guess"));
    EXPECT_EQ(refusals.EndCheck(cPeer, "dj", true), 0);
    release = true;
    for (std::thread& client : clients)
        client.join();
    // Once they are through, the pair starts over.
    ASSERT_TRUE(refusals.BeginCheck(cPeer, "dj", "guess"));
    EXPECT_EQ(refusals.EndCheck(cPeer, "dj", false), 1);
}

// Logins that wait for a check of a wrong password are refused with it, and the pair pauses;
// neither another user of the peer nor the user from another peer is held up.
TEST(LoginRefusals, LoginsThatWaitForAWrongPasswordAreRefusedWithItAndOnlyThePairPauses) {
    TLoginRefusals refusals;
    ASSERT_TRUE(refusals.BeginCheck(cPeer, "dj", "guess"));
    std::atomic<int> outcome{-1};
    std::thread client([&] { outcome = refusals.BeginCheck(cPeer, "dj", "guess") ? 1 : 0; });
    ASSERT_TRUE(WaitUntil([&] { return refusals.GetWaitingCount() == 1; }));
    EXPECT_EQ(refusals.EndCheck(cPeer, "dj", false), 1);
    client.join();
    EXPECT_EQ(outcome, 0);
    // Within the pause even the right password of the pair is refused unchecked.
    EXPECT_FALSE(refusals.BeginCheck(cPeer, "dj", "right"));
    ASSERT_TRUE(refusals.BeginCheck(cPeer, "news", "desk"));
    EXPECT_EQ(refusals.EndCheck(cPeer, "news", true), 0);
    ASSERT_TRUE(refusals.BeginCheck(cOtherPeer, "dj", "right"));
    EXPECT_EQ(refusals.EndCheck(cOtherPeer, "dj", true), 0);
    // After the pause the right password gets in and the count starts over.
    EXPECT_TRUE(WaitUntil([&] { return refusals.BeginCheck(cPeer, "dj", "right"); }));
    EXPECT_EQ(refusals.EndCheck(cPeer, "dj", true), 0);
    ASSERT_TRUE(refusals.BeginCheck(cPeer, "dj", "guess"));
    EXPECT_EQ(refusals.EndCheck(cPeer, "dj", false), 1);
}

} // namespace
