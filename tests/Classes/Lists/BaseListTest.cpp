/*
 * Checks the list class through a subclass that logs its hooks and can refuse deletions: syncing,
 * moving, deleting, inserting, lookups, assigning and the observation of items. Tests name items
 * by short strings, fill the list from them and compare the resulting names, the logged hook calls
 * and the messages an observer receives. Messages arrive asynchronously, so they are read only
 * once they have settled.
 */
#include "Classes/Lists/BaseList.h"
#include "Classes/TestSupport.h"
#include "ListFixtures.h"

#include <thread>

namespace {

class BaseListTest : public testing::Test {
protected:
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<THookedList> fList = CreateObject<THookedList>(fInstance);
    // One object per name for the length of a test. The list compares items by identity, so asking
    // twice for "a" has to give the same object.
    QHash<QString, std::shared_ptr<TNamedItem>> fItems;

    // Creates the item on first use and stores it through the reference into the hash. Names
    // starting with "t" give tagged items, which offer the ITagged interface as well.
    std::shared_ptr<TNamedItem> Item(const QString& iName) {
        auto& item = fItems[iName];
        if (!item)
            item = iName.startsWith(QLatin1Char('t')) ? CreateObject<TTaggedItem>(fInstance, iName)
                                                      : CreateObject<TNamedItem>(fInstance, iName);
        return item;
    }
    std::shared_ptr<THookedList> ListOf(const QString& iNames) {
        auto list = CreateObject<THookedList>(fInstance);
        for (const QString& name : iNames.split(QLatin1Char(','), Qt::SkipEmptyParts))
            list->Add(Item(name));
        // Forgets the hook calls made while filling, so a test sees only the calls of the step it
        // checks; Fill does the same.
        list->fCalls.clear();
        return list;
    }
    void Fill(const QString& iNames) {
        for (const QString& name : iNames.split(QLatin1Char(','), Qt::SkipEmptyParts))
            fList->Add(Item(name));
        fList->fCalls.clear();
    }
    // The list is not left locked: another thread can open an update at once.
    bool UnlockedForOthers() {
        bool locked = false;
        std::thread([&] {
            // The time limit turns a lock that was left behind into a false result instead of a
            // test that hangs.
            locked = fList->BeginUpdateWithTimeout(100);
            if (locked)
                fList->EndUpdate();
        }).join();
        return locked;
    }
};

TEST_F(BaseListTest, SyncDeletesAndInsertsOnlyWhatDiffers) {
    fList->fWithMetadata = true;
    Fill(QStringLiteral("a,b,c,d"));
    const IInterfacePtr metadataOfB = fList->GetListItemMetadata(1);
    TListObserver observer(fInstance);
    observer.Watch(*fList);

    // Traced: a goes from index 0, leaving b,c,d; c goes from index 1, leaving b,d; x is inserted
    // at 1 and a at 3. The entry a is deleted and inserted anew, not moved, while b and d stay
    // untouched.
    fList->Sync(ListOf(QStringLiteral("b,x,d,a")), false);

    EXPECT_EQ(fList->Names(), QStringList({"b", "x", "d", "a"}));
    EXPECT_EQ(fList->fCalls, QStringList({"CanDelete a 0", "BeforeDelete a 0", "AfterDelete a 0",
                                          "CanDelete c 1", "BeforeDelete c 1", "AfterDelete c 1",
                                          "BeforeInsert x 1", "AfterInsert x 1", "BeforeInsert a 3",
                                          "AfterInsert a 3"}));
    EXPECT_EQ(fList->GetListItemMetadata(0), metadataOfB) << "an entry that stays keeps its metadata";
    EXPECT_EQ(observer.SettledLines(), QStringList({"LIST_CHANGE $1"})) << "one update for the whole sync";

    fList->fCalls.clear();
    fList->Sync(ListOf(QStringLiteral("b,x,d,a")), false);
    EXPECT_TRUE(fList->fCalls.isEmpty());
    EXPECT_EQ(observer.SettledLines().size(), 1) << "syncing to an equal list changes nothing";
}

TEST_F(BaseListTest, SyncCarriesMetadataOnlyWhenAsked) {
    fList->fWithMetadata = true;
    Fill(QStringLiteral("a"));
    auto source = ListOf(QStringLiteral("x,a,y"));
    source->fWithMetadata = true;
    // ListOf added its items before metadata was switched on, so the source is emptied and filled
    // again to give each entry its metadata.
    source->Clear();
    // The explicit metadata differs from what the list would make itself, which is "m" plus the
    // item's name; that is how the checks tell a copied one from a new one.
    source->AddWithMetadata(Item(QStringLiteral("x")), Item(QStringLiteral("from-source")));
    source->Add(Item(QStringLiteral("a")));
    source->Add(Item(QStringLiteral("y")));

    fList->Sync(source, true);
    EXPECT_EQ(NameOf(fList->GetListItemMetadata(0)), QStringLiteral("from-source"));
    EXPECT_NE(fList->GetListItemMetadata(0), source->GetListItemMetadata(0)) << "the list keeps its own object";
    fList->Sync(ListOf(QStringLiteral("z")), false);
    EXPECT_EQ(NameOf(fList->GetListItemMetadata(0)), QStringLiteral("mz"));
}

TEST_F(BaseListTest, SyncKeepsARefusedEntryInItsPlace) {
    Fill(QStringLiteral("a,b,c,d"));
    fList->fVetoed = {QStringLiteral("c")};
    // The sync wants c gone but is refused, so c keeps its place after b, and x is inserted behind
    // it instead of directly after b.
    fList->Sync(ListOf(QStringLiteral("b,x,d,a")), false);
    EXPECT_EQ(fList->Names(), QStringList({"b", "c", "x", "d", "a"}));

    // Refused entries at the front and at the end.
    fList->Clear();
    fList->fVetoed = {QStringLiteral("p"), QStringLiteral("q")};
    Fill(QStringLiteral("p,a,q"));
    // Both refused entries stay in their order, and the new ones follow q.
    fList->Sync(ListOf(QStringLiteral("x,y")), false);
    EXPECT_EQ(fList->Names(), QStringList({"p", "q", "x", "y"}));
}

TEST_F(BaseListTest, MoveClampsTheTargetIndex) {
    struct TCase {
        int From, To;
        QStringList Expected;
        QStringList Calls; // the hook before the move sees the index as asked, the one after as clamped
    };
    // With three entries the highest target index is 2, so 1000 becomes 2 and -5 becomes 0. Moving
    // an entry to its own place still calls both hooks.
    const TCase cases[] = {
        {0, 1000, {"b", "c", "a"}, {"BeforeMove a 0 1000", "AfterMove a 0 2"}},
        {2, -5, {"c", "a", "b"}, {"BeforeMove c 2 -5", "AfterMove c 2 0"}},
        {1, 1, {"a", "b", "c"}, {"BeforeMove b 1 1", "AfterMove b 1 1"}},
        {0, 2, {"b", "c", "a"}, {"BeforeMove a 0 2", "AfterMove a 0 2"}},
    };
    for (const TCase& c : cases) {
        fList->Clear();
        Fill(QStringLiteral("a,b,c"));
        fList->Move(c.From, c.To);
        EXPECT_EQ(fList->Names(), c.Expected) << c.From << "->" << c.To;
        EXPECT_EQ(fList->fCalls, c.Calls);
    }
    // Only the target is clamped; a source index of 3 in a list of three is an error.
    EXPECT_EQ(ErrorOf([&] { fList->Move(3, 0); }), QStringLiteral("List index out of bounds (3)"));
    // The failed move must also have released the list's lock on its way out.
    EXPECT_TRUE(UnlockedForOthers());
}

TEST_F(BaseListTest, VetoedDeletionsKeepTheirEntries) {
    Fill(QStringLiteral("a,b,a,c"));
    TListObserver observer(fInstance);
    observer.Watch(*fList);

    fList->fVetoed = {QStringLiteral("b")};
    EXPECT_FALSE(fList->Delete(1));
    EXPECT_EQ(observer.SettledLines(), QStringList({"LIST_CHANGE $1"})) << "a refused deletion still announces";

    // Each entry now refuses, so the clear leaves all four. The observer's count covers the whole
    // test and therefore stays at the one line from the refused deletion.
    fList->fVetoed = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    fList->Clear();
    EXPECT_EQ(fList->GetCount(), 4);
    EXPECT_EQ(observer.SettledLines().size(), 1) << "a clear that removes nothing sets no bit";

    fList->fVetoed = {QStringLiteral("b")};
    fList->fCalls.clear();
    // Traced on a,b,a,c: a goes at 0, b at 0 refuses and the walk steps to 1, where first a and
    // then c is removed. Stepping on after a removal would skip the entry that moved up.
    fList->Clear();
    EXPECT_EQ(fList->Names(), QStringList({"b"}));
    EXPECT_EQ(fList->fCalls.filter(QStringLiteral("AfterDelete")),
              QStringList({"AfterDelete a 0", "AfterDelete a 1", "AfterDelete c 1"}))
        << "the walk stays at an index after a removal";
    EXPECT_EQ(fList->fCalls.first(), QStringLiteral("CanClear a 0"));
}

TEST_F(BaseListTest, RemoveDeletesEveryOccurrenceUntilRefused) {
    Fill(QStringLiteral("a,b,a,c,a"));
    fList->Remove(Item(QStringLiteral("a")));
    EXPECT_EQ(fList->Names(), QStringList({"b", "c"}));

    fList->Clear();
    Fill(QStringLiteral("a,a"));
    fList->fVetoed = {QStringLiteral("a")};
    // Both entries are the same item, so a refusal for one holds for the other; the single
    // CanDelete call shows that the removal gives up there.
    fList->Remove(Item(QStringLiteral("a")));
    EXPECT_EQ(fList->GetCount(), 2);
    EXPECT_EQ(fList->fCalls, QStringList({"CanDelete a 0"})) << "stops at the first refusal";
}

TEST_F(BaseListTest, InsertListAndAppendCopyMetadataOnlyWhenAsked) {
    fList->fWithMetadata = true;
    Fill(QStringLiteral("a,b"));
    auto source = CreateObject<THookedList>(fInstance);
    source->fWithMetadata = true;
    source->Add(Item(QStringLiteral("x")));
    source->Add(Item(QStringLiteral("y")));

    fList->InsertList(1, source, true);
    EXPECT_EQ(fList->Names(), QStringList({"a", "x", "y", "b"}));
    EXPECT_EQ(NameOf(fList->GetListItemMetadata(2)), QStringLiteral("my"));

    // An index equal to the count is allowed and appends; only a higher one is an error, as the
    // insert at 13 into twelve entries shows.
    fList->InsertList(fList->GetCount(), source, false);
    EXPECT_EQ(fList->Names(), QStringList({"a", "x", "y", "b", "x", "y"}));
    EXPECT_EQ(NameOf(fList->GetListItemMetadata(4)), QStringLiteral("mx")) << "made by the list for the item";

    // The source grows while it is being read, so the number of entries to copy has to be settled
    // beforehand; otherwise the loop would chase its own end.
    fList->Append(fList, false);
    EXPECT_EQ(fList->GetCount(), 12) << "appending a list to itself doubles it once";
    EXPECT_EQ(ErrorOf([&] { fList->Insert(13, Item(QStringLiteral("z"))); }),
              QStringLiteral("List index out of bounds (13)"));
    EXPECT_TRUE(UnlockedForOthers());
}

TEST_F(BaseListTest, LookupsByIdentityAndInterface) {
    Fill(QStringLiteral("a,t1,b,t2,a"));
    EXPECT_EQ(fList->IndexOf(Item(QStringLiteral("a"))), 0);
    EXPECT_EQ(fList->IndexOf(Item(QStringLiteral("t2"))), 3);
    // Another reference type to the same object is the same item.
    const std::shared_ptr<IObservable> asObservable = Item(QStringLiteral("b"));
    EXPECT_TRUE(fList->Contains(std::dynamic_pointer_cast<IInterface>(asObservable)));
    // A new object with the same name is not found: the name plays no part in the comparison.
    EXPECT_FALSE(fList->Contains(CreateObject<TNamedItem>(fInstance, QStringLiteral("a"))));

    // The index counts only the entries that offer the interface: t1 is number 0 and t2 number 1,
    // although they stand at 1 and 3 in the list. Number 2 therefore does not exist.
    EXPECT_EQ(fList->FindItem<ITagged>(1)->GetTag(), QStringLiteral("t2"));
    EXPECT_EQ(NameOf(fList->FindItemByGUID(InterfaceID<ITagged>(), 0)), QStringLiteral("t1"));
    EXPECT_EQ(ErrorOf([&] { fList->FindItem<ITagged>(2); }), QStringLiteral("No such item"));
    EXPECT_EQ(ErrorOf([&] { fList->GetListItem(5); }), QStringLiteral("List index out of bounds (5)"));
    EXPECT_EQ(ErrorOf([&] { fList->GetListItemMetadata(-1); }), QStringLiteral("List index out of bounds (-1)"));
}

TEST_F(BaseListTest, ShufflePermutesTheEntries) {
    QStringList names;
    // With 60 distinct entries, a shuffle that happens to return the original order is practically
    // ruled out, so the inequality check does not fail at random.
    for (int i = 0; i < 60; ++i)
        names.append(QString::number(i));
    Fill(names.join(','));
    fList->Shuffle();
    QStringList shuffled = fList->Names();
    EXPECT_NE(shuffled, names);
    // Both lists are sorted as text, which is enough to show that no entry was lost or doubled.
    shuffled.sort();
    names.sort();
    EXPECT_EQ(shuffled, names);
}

TEST_F(BaseListTest, AssignSharesItemsAndCreateEmptyMakesTheSameClass) {
    Fill(QStringLiteral("a,b"));
    auto copy = std::dynamic_pointer_cast<THookedList>(fList->CreateEmpty());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCount(), 0);
    // An entry of its own, which must be gone after Assign: the contents are replaced, not added
    // to.
    copy->Add(Item(QStringLiteral("z")));
    copy->Assign(fList);
    EXPECT_EQ(copy->Names(), QStringList({"a", "b"}));
    EXPECT_EQ(copy->GetListItem(0), fList->GetListItem(0));
    // Emptying the list before reading the source would lose the entries here, since both are the
    // same list.
    fList->Assign(fList);
    EXPECT_EQ(fList->Names(), QStringList({"a", "b"})) << "assigning a list to itself keeps it";
    EXPECT_FALSE(fList->IsEmpty());
}

TEST_F(BaseListTest, ItemsAreObservedWhileTheyStandInTheList) {
    Fill(QStringLiteral("a,a,b"));
    TListObserver observer(fInstance);
    observer.Watch(*fList);
    // Messages carry object IDs; this gives the observer a readable name to print for this one.
    observer.Name(Item(QStringLiteral("a"))->GetObjectID(), QStringLiteral("a"));

    fList->Delete(0);
    // Waits for the deletion to be announced before the title changes, so the two arrive as
    // separate lines in a known order.
    observer.Settle();
    Item(QStringLiteral("a"))->SetTitle(QStringLiteral("x"));
    ASSERT_TRUE(observer.fReceived.WaitFor(2));
    EXPECT_EQ(observer.SettledLines(), QStringList({"LIST_CHANGE $1", "LIST_ITEMCHANGE a $8"}))
        << "an item that still stands once is still observed";

    // Takes the last remaining a out of the list, which ends its observation. The title changes
    // that follow may add only one line, the one for b: two lines from before, one for the removal
    // and one for b make four.
    fList->Remove(Item(QStringLiteral("a")));
    Item(QStringLiteral("a"))->SetTitle(QStringLiteral("y"));
    Item(QStringLiteral("b"))->SetTitle(QStringLiteral("y"));
    ASSERT_TRUE(observer.fReceived.WaitFor(4));
    const QStringList lines = observer.SettledLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("LIST_ITEMCHANGE"))) << lines.join('|').toStdString();
    EXPECT_FALSE(lines[3].contains(QStringLiteral(" a "))) << "a removed item is no longer observed";
}

} // namespace
