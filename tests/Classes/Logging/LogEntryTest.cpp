/*
 * Checks that the per-category counters of a log entry list match its content after entries are
 * added, deleted, inserted, moved, removed or cleared, and that they keep their old values as long
 * as an update is open.
 */
#include "Classes/Logging/LogEntry.h"

#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

namespace {

// The order is info, error, warning, so {1, 2, 0} means one info and two errors.
std::array<int, 3> Counts(TLogEntryList& iList) {
    return {iList.GetEntryCount(TLogCategory::lcInfo), iList.GetEntryCount(TLogCategory::lcError),
            iList.GetEntryCount(TLogCategory::lcWarning)};
}

IInterfacePtr Entry(TLogCategory iCategory) {
    return std::make_shared<TLogEntry>(iCategory, QStringLiteral("m"), QString(), 0);
}

} // namespace

TEST(LogEntryList, CountersFollowTheEntriesWhenAnUpdateEnds) {
    auto instance = MakeTestInstance();
    auto list = CreateObject<TLogEntryList>(instance);
    list->Add(Entry(TLogCategory::lcInfo));
    list->Add(Entry(TLogCategory::lcError));
    list->Add(Entry(TLogCategory::lcError));
    EXPECT_EQ(Counts(*list), (std::array<int, 3>{1, 2, 0}));
    {
        // Info, error, error becomes info, error after the deletion, then warning, info, error
        // after the insertion, and info, error, warning after the move. The counters show {1, 1,
        // 1} only when this locker goes out of scope.
        TUpdateObject::TUpdateLocker update(*list);
        list->Delete(1);
        list->Insert(0, Entry(TLogCategory::lcWarning));
        list->Move(0, 2);
        list->Add(CreateObject<TInstanceObject>(instance)); // not an entry: counts for none
        EXPECT_EQ(Counts(*list), (std::array<int, 3>{1, 2, 0})) << "until the update ends";
    }
    EXPECT_EQ(Counts(*list), (std::array<int, 3>{1, 1, 1}));
    // The move left the info entry at index 0, so its counter is the one that drops.
    list->Remove(list->GetListItem(0));
    EXPECT_EQ(Counts(*list), (std::array<int, 3>{0, 1, 1}));
    list->Clear();
    EXPECT_EQ(Counts(*list), (std::array<int, 3>{0, 0, 0}));
}
