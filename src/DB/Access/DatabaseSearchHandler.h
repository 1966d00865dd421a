#pragma once

#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/UpdateObject.h"
#include "DB/Backend/DBRequestInterrupt.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

// A search whose results were complete when it was returned.
class TSyncDatabaseSearchHandler : public TUpdateObject, public virtual IDatabaseSearchHandler {
    ONDALIS_OBJECT(TSyncDatabaseSearchHandler, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;
    bool IsActive() override { return false; }
    void Stop() override {}
};

// Runs the search on a thread of lower priority (the operator waits for its first
// results), loads the items of the IDs found, in order, and appends them to the result
// playlist in batches of cBatchSize. The search hands its IDs over piece by piece: the items
// of the first piece are loaded as it comes, while the search still holds the database, and
// appended at its end, so that the first results show at once; those of the later pieces
// once the search has let the database go, one request each, so that others get their turn
// between them. A failure ends the loading (the items appended so far stay) and is logged;
// either way "SEARCH_DONE" follows. Stop ends the search at its next piece and the loading
// after the item being loaded; letting the handler go stops it, breaks off the statement the
// database runs for it through its interruption, and waits for its thread. A search so
// broken off failed for no one: nothing is shown or logged.
class TDatabaseSearchHandler : public TUpdateObject, public virtual IDatabaseSearchHandler {
    ONDALIS_OBJECT(TDatabaseSearchHandler, TUpdateObject)
public:
    static constexpr int cBatchSize = 10;
    // Takes the IDs of one piece; false asks the search to end.
    using TFound = std::function<bool(const IStringsPtr& iIDs)>;
    // Runs the search, handing each piece of IDs to iFound.
    using TSearch = std::function<void(const TFound& iFound)>;

    // iInterrupt (may be null): what the search hands its backend to be broken off with.
    TDatabaseSearchHandler(IInstanceDataPtr iInstance, TSearch iSearch, IDatabasePtr iDatabase,
                           IPlaylistPtr iResultPlaylist, TDBRequestInterruptPtr iInterrupt = nullptr);

    bool IsActive() override;
    void Stop() override;
    // Waits until the search handed over its first piece (or ended without one) and raises
    // what made it fail before that: the search's own failure is the caller's to show, as
    // it was when the whole answer came first; a failure while the items load is logged.
    void WaitUntilAnswered();

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;

private:
    void AddItems();
    bool Stopped() const;
    // Marks the search answered, with iError when it failed before its first piece.
    void Answered(std::exception_ptr iError);
    bool IsAnswered();
    // Appends iBatch unless the search was stopped, and empties it.
    void Flush(const IPlaylistPtr& iBatch);

    IPlaylistPtr fResultPlaylist;
    IDatabasePtr fDatabase;
    TSearch fSearch;
    TDBRequestInterruptPtr fInterrupt;
    bool fActive = true;
    // Held while a batch is appended, so that Stop returns only after it.
    mutable std::mutex fAppending;
    bool fStopped = false;
    std::mutex fAnswerLock;
    std::condition_variable fAnswer;
    bool fAnswered = false;
    std::exception_ptr fAnswerError;
    std::unique_ptr<TSimpleThread> fAddThread;
};
