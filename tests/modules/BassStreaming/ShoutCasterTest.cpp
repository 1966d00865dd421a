#include "modules/BassStreaming/ShoutCaster.h"

#include "Classes/Object/Exceptions.h"
#include "StreamingFixture.h"

#include <gtest/gtest.h>

// A server that is down makes the connection try again for as long as it is down: every
// attempt takes the handle the last one left, so the program does not grow with them, also
// when the settings change between attempts.
TEST(ShoutCasterTest, AttemptsOnADownServerKeepOneHandleWhateverTheSettings) {
    TCastParameters parameters;
    parameters.Host = "127.0.0.1";
    parameters.Port = FreePort();
    parameters.Mount = "/live";
    parameters.Password = "sourcepw";
    parameters.MimeType = "audio/mpeg";
    parameters.Name = "Test Radio";
    const auto handles = std::make_shared<TShoutHandlePool>();
    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_THROW(TShoutCaster::Open(parameters, handles), EMessage);
        EXPECT_EQ(handles->Kept(), 1u) << "attempt " << attempt;
    }
    parameters.Name.clear();
    EXPECT_THROW(TShoutCaster::Open(parameters, handles), EMessage);
    EXPECT_EQ(handles->Kept(), 1u);
}
