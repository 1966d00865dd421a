#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

// True where the environment variable CI is set (to anything but an empty text): the machine
// was set up by scripts/setup-deps.sh, so every server and device the tests start must start.
inline bool RunsOnCI() {
    const char* value = std::getenv("CI");
    return value && *value;
}

// Leaves the test when a server or device it needs cannot start here: on CI the test fails
// with the reason, on a developer's machine it is skipped with it. Use it as a statement in
// the test body or in SetUp (it returns from the function it is used in):
//     if (!server.Start(...))
//         SKIP_OR_FAIL_ON_CI("the FTP test server does not start: " + server.Error().toStdString());
#define SKIP_OR_FAIL_ON_CI(iReason)                                                                          \
    do {                                                                                                     \
        if (RunsOnCI())                                                                                      \
            FAIL() << (iReason) << " (required where CI is set)";                                            \
        else                                                                                                 \
            GTEST_SKIP() << (iReason);                                                                       \
    } while (false)
