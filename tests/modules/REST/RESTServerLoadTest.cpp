#include "modules/REST/RESTFixtures.h"
#include "modules/REST/RESTLoad.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

// A few seconds by default; ONDALIS_REST_LOAD_SECONDS sets a longer run, a minute for a soak.
int LoadSeconds() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("ONDALIS_REST_LOAD_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 3;
}

TEST(RESTServerLoad, AHundredClientsHaveEveryRequestAnsweredAndMemoryStaysFlat) {
    TRESTFixture f;
    f.AddServer();
    const QByteArray login = BasicAuthorization("studio", "secret");
    // The first login pays for the slow hash; the load measures the requests.
    ASSERT_EQ(f.Get("/status/onair").Status, 200);
    f.fCommands.KeepOnlyTheCount();
    const TRESTLoadResult result = RunRESTLoad(f.fPort, login, 100, std::chrono::seconds(LoadSeconds()));
    std::cout << "requests " << result.Requests << ", p50 " << result.P50Milliseconds << " ms, p99 "
              << result.P99Milliseconds << " ms, max " << result.MaxMilliseconds << " ms, resident "
              << result.EarlyResidentMB << " -> " << result.FinalResidentMB << " MB\n";
    EXPECT_GE(result.Requests, 100u);
    EXPECT_EQ(result.Failures, 0u);
    // Each command answered "ok" ran, once.
    EXPECT_TRUE(f.fCommands.WaitFor(result.Executed, std::chrono::seconds(60)));
    f.fCommands.Settled();
    EXPECT_EQ(f.fCommands.Count(), result.Executed);
#if !defined(__SANITIZE_ADDRESS__)
    // Bounded, not timed: what a leak per request would add over the run. The address
    // sanitizer holds freed memory back for a while and checks for leaks itself.
    EXPECT_LT(result.FinalResidentMB - result.EarlyResidentMB, 64.0);
#endif
}

} // namespace
