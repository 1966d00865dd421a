/*
 * Checks that the item cache asks the database for an item once, gives each caller a separate
 * copy, and turns to a handler when loading fails. The connection records its requests and the
 * fixture counts them, so a test clears that record right before the calls it counts.
 */
#include "DB/Access/DBItemCache.h"
#include "DB/Access/LocalConnectionFixtures.h"

#include "DB/Access/DBRequestErrors.h"

#include <gtest/gtest.h>

namespace {

class DBItemCacheTest : public LiteConnectionFixture {
protected:
    // The whole request text must match, so asking for item 1 is not counted for item 12. The
    // comparison adds 0 or 1.
    int ItemRequests(const QString& iID) {
        int count = 0;
        for (const TPassedRequest& request : fConnection->Requests())
            count += request.Text() == "GET /items/" + iID;
        return count;
    }
};

TEST_F(DBItemCacheTest, AnItemIsLoadedOnceAndEveryCallerGetsItsOwnCopy) {
    const QString id =
        fConnection
            ->SavePlaylistItemEx(LooseFileItem("Song", fStorage + "/s.mp3"), {TDBSaveOption::soAddItem}, "")
            ->GetDatabaseID();
    TDBItemCache cache(fInstance, fConnection);
    fConnection->ClearRequests();
    const IPlaylistItemPtr first = cache.CreatePlaylistItem(id);
    first->SetTitle("Changed by the first placement");
    // The first copy already has another title, so reading "Song" here means the change never
    // reached what the cache keeps.
    const IPlaylistItemPtr second = cache.CreatePlaylistItem(id);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->GetTitle(), "Song");
    EXPECT_EQ(ItemRequests(id), 1);
}

TEST_F(DBItemCacheTest, AnItemThatCannotBeLoadedIsReplacedByTheHandlerAndAskedForAgain) {
    TDBItemCache cache(fInstance, fConnection);
    EXPECT_THROW(cache.CreatePlaylistItem("999"), EInvalidItem)
        << "without a handler the error reaches the caller";

    QStringList messages;
    const auto replacement = CreateObject<TErrorPlaylistItem>(fInstance);
    replacement->SetTitle("Missing item");
    cache.OnInvalidItem = [&](TDBItemCache&, const QString& iID, const QString& iMessage,
                              IPlaylistItemPtr& oItem) {
        messages << iID + ": " + iMessage;
        oItem = replacement;
    };
    fConnection->ClearRequests();
    IPlaylistItemPtr item;
    // The result stays false although the handler filled in an item: it reports that loading
    // failed, not that the item is missing.
    EXPECT_FALSE(cache.CreatePlaylistItemEx("999", item));
    ASSERT_NE(item, nullptr);
    // The caller gets an object other than the handler's own, with the same title.
    EXPECT_NE(item, IPlaylistItemPtr(replacement));
    EXPECT_EQ(item->GetTitle(), "Missing item");
    EXPECT_FALSE(cache.CreatePlaylistItemEx("999", item));
    // Two calls, two requests: a failure is not kept in the cache.
    EXPECT_EQ(ItemRequests("999"), 2);
    EXPECT_EQ(messages, (QStringList{"999: Invalid item ID: 999", "999: Invalid item ID: 999"}));

    // A handler that supplies nothing leaves the caller without an item.
    cache.OnInvalidItem = [](TDBItemCache&, const QString&, const QString&, IPlaylistItemPtr&) {};
    // The variable still holds the earlier replacement, so the null below shows that the call
    // resets it.
    EXPECT_FALSE(cache.CreatePlaylistItemEx("999", item));
    EXPECT_EQ(item, nullptr);
    EXPECT_THROW(cache.CreatePlaylistItem("999"), EInvalidItem);
}

} // namespace
