#pragma once

#include "Classes/Interfaces/DatabaseInterface.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/UpdateObject.h"

#include <memory>

// A search whose results were complete when it was returned.
class TSyncDatabaseSearchHandler : public TUpdateObject, public virtual IDatabaseSearchHandler {
    ONDALIS_OBJECT(TSyncDatabaseSearchHandler, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;
    bool IsActive() override { return false; }
};

// Loads the items of the IDs found, in order, on a thread of lowest priority, and appends
// them to the result playlist in batches of cBatchSize. A failure ends the loading (the
// items appended so far stay) and is logged; either way "SEARCH_DONE" follows. Letting the
// handler go stops the loading after the item being loaded.
class TDatabaseSearchHandler : public TUpdateObject, public virtual IDatabaseSearchHandler {
    ONDALIS_OBJECT(TDatabaseSearchHandler, TUpdateObject)
public:
    static constexpr int cBatchSize = 10;

    TDatabaseSearchHandler(IInstanceDataPtr iInstance, IStringsPtr iIDs, IDatabasePtr iDatabase,
                           IPlaylistPtr iResultPlaylist);

    bool IsActive() override;

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;

private:
    void AddItems();

    IPlaylistPtr fResultPlaylist;
    IDatabasePtr fDatabase;
    IStringsPtr fIDs;
    bool fActive = true;
    std::unique_ptr<TSimpleThread> fAddThread;
};
