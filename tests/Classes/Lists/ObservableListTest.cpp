/*
 * Checks how an observable list collects the changes of its items and their metadata and announces
 * them to its own observers. Some tests hand messages straight to ProcessMessage, which fixes
 * their order; others change real objects and let the queues carry the news. The fixture starts
 * with A and B in the list, C outside it and an empty record.
 */
#include "Classes/Lists/ObservableList.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/TestSupport.h"
#include "ListFixtures.h"

namespace {

class ObservableListTest : public testing::Test {
protected:
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<THookedList> fList = CreateObject<THookedList>(fInstance);
    std::shared_ptr<TNamedItem> fA = CreateObject<TNamedItem>(fInstance, QStringLiteral("A"));
    std::shared_ptr<TNamedItem> fB = CreateObject<TNamedItem>(fInstance, QStringLiteral("B"));
    std::shared_ptr<TNamedItem> fC = CreateObject<TNamedItem>(fInstance, QStringLiteral("C"));
    TListObserver fObserver{fInstance};

    void SetUp() override {
        fList->fWithMetadata = true;
        fList->Add(fA);
        fList->Add(fB);
        // Lets the messages of the two insertions go out before the observer is attached, so they
        // do not show up in the tests' expected lines.
        fObserver.Settle();
        fObserver.Watch(*fList);
        for (const auto& item : {fA, fB, fC})
            fObserver.Name(item->GetObjectID(), item->fName);
    }
    // A change message as the list's queue hands it over, from the test's thread.
    void Deliver(const IObservable& iSender, const char* iType, std::uint32_t iBits) {
        // The sender's ID is what ties the message to an entry, so any object can be used to play
        // an item or a metadata object.
        fList->ProcessMessage(
            TBaseMessage::Create(iSender.GetObjectID(), QString::fromUtf8(iType), {QVariant::fromValue(iBits)}));
    }
    std::shared_ptr<TNamedItem> MetadataOf(int iIndex) {
        return std::dynamic_pointer_cast<TNamedItem>(fList->GetListItemMetadata(iIndex));
    }
};

TEST_F(ObservableListTest, ItemChangesAreMergedPerItemAfterTheListsOwnChange) {
    fList->BeginUpdate();
    Deliver(*fA, "CHANGE", 0x8);
    Deliver(*fB, "CHANGE", 0x1);
    // A's bits 8 and $400 merge into $408. This later change also moves A behind B, and the list's
    // own $1 still comes first although C is added last.
    Deliver(*fA, "CHANGE", 0x400);
    fList->Add(fC);
    fList->EndUpdate();
    EXPECT_EQ(fObserver.SettledLines(),
              QStringList({"LIST_CHANGE $1", "LIST_ITEMCHANGE B $1", "LIST_ITEMCHANGE A $408"}))
        << "one message per item, in the order of each item's latest change";
}

TEST_F(ObservableListTest, ItemChangesArriveThroughTheListsQueue) {
    // The update bracket joins both setters into one message carrying $408.
    fA->BeginUpdate();
    fA->SetTitle(QStringLiteral("x"));
    fA->SetCount(3);
    fA->EndUpdate();
    ASSERT_TRUE(fObserver.fReceived.WaitFor(1));
    EXPECT_EQ(fObserver.SettledLines(), QStringList({"LIST_ITEMCHANGE A $408"}))
        << "an item change alone is announced, without a list change";

    // C is tried both through its setter and by direct delivery. The one remaining line is the
    // earlier message for A, which is counted again.
    fC->SetTitle(QStringLiteral("x"));
    Deliver(*fC, "CHANGE", 0x8);
    EXPECT_EQ(fObserver.SettledLines().size(), 1) << "changes of objects outside the list are ignored";
}

TEST_F(ObservableListTest, MetadataChangesWaitForTheNextNotification) {
    // Entry 1 is B, so its metadata change is later reported under B's ID, after the item change
    // of A.
    Deliver(*MetadataOf(1), "METADATA_CHANGE", 0x20);
    Deliver(*fA, "METADATA_CHANGE", 0x20);
    EXPECT_TRUE(fObserver.SettledLines().isEmpty()) << "pending metadata messages alone send nothing";

    fList->BeginUpdate();
    Deliver(*fA, "CHANGE", 0x8);
    fList->Add(fC);
    fList->EndUpdate();
    EXPECT_EQ(fObserver.SettledLines(),
              QStringList({"LIST_CHANGE $1", "LIST_ITEMCHANGE A $8", "LIST_METADATACHANGE B $20"}))
        << "keyed by the item of the entry; a sender that is no metadata is ignored";
}

TEST_F(ObservableListTest, ObservedMetadataReportsThroughTheQueue) {
    // Set before C is added, as the test relies on C's metadata being observed.
    fList->SetObserveMetadata(true);
    fList->Add(fC);
    fObserver.Settle();
    // This change waits in the list until the title change of A causes a notification, so it is
    // reported last although it was made first.
    MetadataOf(2)->SetCount(7);
    fA->SetTitle(QStringLiteral("t"));
    ASSERT_TRUE(fObserver.fReceived.WaitFor(2));
    EXPECT_EQ(fObserver.SettledLines(),
              QStringList({"LIST_CHANGE $1", "LIST_ITEMCHANGE A $8", "LIST_METADATACHANGE C $400"}));
}

TEST_F(ObservableListTest, FindsEntriesByObjectID) {
    // A now stands at 0 and 2.
    fList->Add(fA);
    EXPECT_EQ(fList->IndexOfID(fA->GetObjectID()), 0) << "the first of two entries";
    EXPECT_EQ(fList->IndexOfID(fC->GetObjectID()), -1);
    EXPECT_EQ(fList->FindByID(fB->GetObjectID()), std::static_pointer_cast<IObservable>(fB));
    EXPECT_EQ(fList->FindByMetadataID(MetadataOf(1)->GetObjectID()), std::static_pointer_cast<IObservable>(fB));
    EXPECT_EQ(fList->FindByMetadataID(fB->GetObjectID()), nullptr) << "an item's ID is no metadata ID";

    // The adapter does not support what an ID search needs. C is not in the list, so the search
    // runs on to this entry and raises the error.
    auto plain = std::make_shared<TStringsAdapter>();
    fList->Add(plain);
    EXPECT_EQ(ErrorOf([&] { fList->IndexOfID(fC->GetObjectID()); }), QStringLiteral("Interface not supported"));
}

} // namespace
