/*
 * Checks the path of a request from the connection to its backend and back. The fixture's backend
 * records what reaches it and returns prepared answers or errors, so a test can compare both ends
 * of the call. Covered are the values the connection adds, errors passed on unchanged, requests
 * refused without a connection, and the check of user levels.
 */
#include "DB/DBFixtures.h"

#include "Classes/Lists/StringsAdapter.h"

namespace {

using TRequestProtocolTest = DBConnectionFixture;

TEST_F(TRequestProtocolTest, TheDisconnectedBackendRefusesEverythingAndGrantsReadOnly) {
    auto backend = CreateObject<TDisconnectedDBBackend>(fInstance);
    EXPECT_EQ(backend->GetUserLevel(), TDBUserLevel::ulReadOnly);
    EXPECT_FALSE(backend->IsConnectionAlive());
    for (const char* method : {"GET", "PUT", "POST", "DELETE"})
        EXPECT_EQ(ErrorOf([&] {
                      // Administrator level is passed on purpose: the refusal comes from the
                      // missing connection and not from a lack of rights.
                      backend->ProcessRequest(method, "/items/", "1", TDBUserLevel::ulAdmin, nullptr, nullptr,
                                              nullptr, nullptr);
                  }),
                  "Not connected.")
            << method;
}

TEST_F(TRequestProtocolTest, ARequestCarriesTheConnectionsStationLevelAndPermissionsAndItsAnswerUnchanged) {
    fConnection->SetStation("1");
    // Set before the connection becomes active; the request below has to carry this level although
    // the caller never names one.
    fBackend->fLevel = TDBUserLevel::ulManager;
    fBackend->Answer("GET /items/7", R"({"_id":"7","Title":"Song"})");
    fConnection->SetEnabled(true);
    fConnection->SetActiveSync();

    const IPersistentStoragePtr answer = Get("/items/7");
    EXPECT_EQ(answer->AsJSon(false, false), R"({"_id":"7","Title":"Song"})");
    const TRecordedRequest request = fBackend->Requests().back();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.URL, "/items/7");
    EXPECT_EQ(request.Station, "1");
    EXPECT_EQ(request.UserLevel, TDBUserLevel::ulManager);
    // The connection passes itself as the source of permissions. The cast gives both sides the
    // same interface type for the comparison.
    EXPECT_EQ(request.Permissions, std::dynamic_pointer_cast<IDBPermissions>(fConnection));
    // Neither is made up when the caller gives none.
    EXPECT_EQ(request.Parameters, nullptr);
    EXPECT_EQ(request.UploadDocument, nullptr);

    // What the caller gives arrives as it is.
    const IStringsPtr parameters = std::make_shared<TStringsAdapter>();
    parameters->Add("folder=3");
    fBackend->Answer("POST /folders/", R"({"_id":"12"})");
    const IPersistentStoragePtr document = ParsePersistentJSON(R"({"Name":"Rock"})");
    fConnection->ProcessRequest("POST", "/folders/", document, parameters, nullptr);
    // Pointers are compared here, so the backend must receive the very same objects and not equal
    // copies.
    EXPECT_EQ(fBackend->Requests().back().Parameters, parameters);
    EXPECT_EQ(fBackend->Requests().back().UploadDocument, document);
}

TEST_F(TRequestProtocolTest, ABackendErrorReachesTheCallerUnchangedAndTheNextRequestRuns) {
    fBackend->Answer("GET /items/7", R"({"_id":"7"})");
    fConnection->SetActiveSync();
    // Applies to one request only; the ones after it get the prepared answers again.
    fBackend->FailNext([] { throw E403("You must be DJ to perform this operation"); });
    try {
        Get("/items/7");
        ADD_FAILURE() << "no error";
    } catch (const E403& e) {
        EXPECT_EQ(e.Message(), "You must be DJ to perform this operation");
    }
    EXPECT_EQ(ErrorOf([&] { Get("/nowhere"); }), "Invalid document: /nowhere");
    // Another thread gets through: nothing was left locked.
    std::thread other([&] { EXPECT_EQ(Get("/items/7")->AsObject()->FindString("_id", ""), "7"); });
    other.join();
}

TEST_F(TRequestProtocolTest, ARequestOnAConnectionThatIsNotConnectedNeverReachesTheBackend) {
    // The database reports another ID: the new backend stays, but the connection does not
    // count as connected.
    fBackend->Answer("GET /config/", R"({"dbid":"other"})");
    EXPECT_THROW(fConnection->ConnectWithLogin("dj", "secret"), EMessage);
    ASSERT_EQ(fConnection->GetState(), TDatabaseState::dsDisconnected);
    // The attempt to connect has already sent requests of its own, so the count is taken after it
    // and must not grow.
    const std::size_t asked = fBackend->Requests().size();
    EXPECT_EQ(ErrorOf([&] { Get("/items/7"); }), "Not connected.");
    EXPECT_EQ(fBackend->Requests().size(), asked);
}

TEST(UserLevelGate, PassesFromTheNeededLevelOnAndNamesItsCaptionOtherwise) {
    using L = TDBUserLevel;
    // The needed level comes first, the actual one second. The message names the needed one.
    EXPECT_EQ(ErrorOf([] { RequireUserLevel(L::ulDJ, L::ulStudio); }),
              "You must be DJ to perform this operation");
    EXPECT_THROW(RequireUserLevel(L::ulDJ, L::ulStudio), E403);
    EXPECT_EQ(ErrorOf([] { RequireUserLevel(L::ulAdmin, L::ulManager); }),
              "You must be Administrator to perform this operation");
    // An equal level is enough, even at the lowest end of the scale.
    EXPECT_NO_THROW(RequireUserLevel(L::ulDJ, L::ulDJ));
    EXPECT_NO_THROW(RequireUserLevel(L::ulDJ, L::ulAdmin));
    EXPECT_NO_THROW(RequireUserLevel(L::ulReadOnly, L::ulReadOnly));
}

} // namespace
