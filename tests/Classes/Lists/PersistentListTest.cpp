/*
 * Checks that a persistent list survives saving and loading as XML, as a file and as a storage
 * tree, and that cloning, ownership, locks and metadata changes behave. The item and list classes
 * declare their stored fields through macros, and a load creates items by class ID through the
 * instance's factory. The fixture therefore registers the item classes first, then fills a list
 * with one entry that has metadata and one that has none. Describe turns a list into a single
 * line, so whole lists can be compared at once.
 */
#include "Classes/Lists/PersistentList.h"
#include "Classes/Object/Factory.h"
#include "Classes/Storage/PersistentJSON.h"
#include "Classes/TestSupport.h"
#include "ListFixtures.h"

#include <QTemporaryDir>

namespace {

// Adds no methods. It identifies the item type: classes are registered in the factory under it,
// and the list names it as its item interface.
class ITestItem : public virtual IPersistentListItem {};
class ITestList : public virtual IPersistentList {};

class TTestItem : public TPersistentListItem, public ITestItem {
    // Title is written as an XML attribute and Comment as a child node. The bit $10 on Comment
    // makes an XML save with filter $10 leave it out.
    ONDALIS_OBJECT(TTestItem, TPersistentListItem, ClassIDAttribute("TestItem"), PersistentXMLNodeNameAttribute("Item"))
    ONDALIS_PERSISTENT_FIELDS(TTestItem, PersistentString(&TTestItem::fTitle, "Title").AsXMLAttribute(),
                              PersistentString(&TTestItem::fComment, "Comment", "", 0x10))
public:
    using TPersistentListItem::TPersistentListItem;
    void SetTitle(const QString& iValue) { SetLockedWithDetails(fTitle, iValue, 0x8); }
    QString fTitle, fComment;
    // Collects the old class names the item was told about; it stays empty if the stored name
    // needed no translation.
    QStringList fTranslatedFrom;
    void HandleTranslatedClassName(const QString& iClassName) override { fTranslatedFrom.append(iClassName); }
};

// Stands in the list without metadata.
class TOtherItem : public TTestItem {
    // Inherits the stored fields, so in a saved list it differs from its base by its class ID.
    ONDALIS_OBJECT(TOtherItem, TTestItem, ClassIDAttribute("Other"))
public:
    using TTestItem::TTestItem;
};

class TTestMetadata : public TPersistentListItemMetadata {
    ONDALIS_OBJECT(TTestMetadata, TPersistentListItemMetadata)
    ONDALIS_PERSISTENT_FIELDS(TTestMetadata, PersistentInteger(&TTestMetadata::fRating, "Rating", 0, 0, 0x20))
public:
    using TPersistentListItemMetadata::TPersistentListItemMetadata;
    void SetRating(qint32 iValue) { SetLockedWithDetails(fRating, iValue, 0x20); }
    qint32 fRating = 0;
};

class TTestList : public TPersistentList, public ITestList {
    // The attribute ties the list to its own interface and that of its items. TBareList lacks it,
    // and asking that list for its GUIDs or loading it fails.
    ONDALIS_OBJECT(TTestList, TPersistentList, PersistentXMLNodeNameAttribute("TestList"),
                   PersistentListGUIDsAttribute::Of<ITestList, ITestItem>())
    ONDALIS_PERSISTENT_FIELDS(TTestList, PersistentString(&TTestList::fName, "Name").AsXMLAttribute())
public:
    using TPersistentList::TPersistentList;
    QString fName;
    int fLoaded = 0;
    void SetSerializeMetadata(bool iValue) { fSerializeMetadata = iValue; }

protected:
    // The class decides whether an entry has metadata, so the same entries get it again after a
    // load or a clone. The list passes itself on, which links the metadata to the list that hears
    // of its changes.
    IInterfacePtr CreateItemMetadata(const IInterfacePtr& iItem) override {
        if (dynamic_cast<TOtherItem*>(iItem.get()))
            return nullptr;
        return CreateObject<TTestMetadata>(fInstance, this);
    }
    void DoItemLoaded(const IPersistentListItemPtr&, const IPersistentListItemMetadataPtr&) override { ++fLoaded; }
    // Changes the one outdated name and leaves others as they are, so an unknown name still
    // reaches the factory and fails there.
    void TranslateClassName(QString& ioClassName) override {
        if (ioClassName == QStringLiteral("OldItem"))
            ioClassName = QStringLiteral("Other");
    }
};

class TBareList : public TPersistentList {
    ONDALIS_OBJECT(TBareList, TPersistentList)
public:
    using TPersistentList::TPersistentList;
};

class PersistentListTest : public testing::Test {
protected:
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    // The argument true makes the list own its items. Lists made without it leave an item's owner
    // and lock alone.
    std::shared_ptr<TTestList> fList = CreateObject<TTestList>(fInstance, true);

    void SetUp() override {
        // Without these registrations a load could not create the items and would stop with an
        // unknown class.
        fInstance->GetFactory().RegisterClass<ITestItem>(TTestItem::ClassType().CreateAdapter(), 0);
        fInstance->GetFactory().RegisterClass<ITestItem>(TOtherItem::ClassType().CreateAdapter(), 0);
        fList->fName = QStringLiteral("Morning");
        fList->Add(NewItem<TTestItem>("first", "one"));
        fList->Add(NewItem<TOtherItem>("second", "two"));
        // Only entry 0 can be rated, since entry 1 is a TOtherItem and its metadata is null.
        Metadata(*fList, 0)->SetRating(5);
    }
    // Writes the fields directly instead of through SetTitle, so filling an item raises no change
    // of its own.
    template <class T>
    std::shared_ptr<T> NewItem(const char* iTitle, const char* iComment) {
        auto item = CreateObject<T>(fInstance);
        item->fTitle = QString::fromUtf8(iTitle);
        item->fComment = QString::fromUtf8(iComment);
        return item;
    }
    // Gives null for an entry without metadata, which Describe relies on.
    static std::shared_ptr<TTestMetadata> Metadata(TTestList& iList, int iIndex) {
        return std::dynamic_pointer_cast<TTestMetadata>(iList.GetPersistentListItemMetadata(iIndex));
    }
    static std::shared_ptr<TTestItem> ItemOf(TTestList& iList, int iIndex) {
        return std::dynamic_pointer_cast<TTestItem>(iList.GetPersistentListItem(iIndex));
    }
    static QString Describe(TTestList& iList) {
        QStringList entries;
        for (int i = 0; i < iList.GetCount(); ++i) {
            auto item = ItemOf(iList, i);
            auto metadata = Metadata(iList, i);
            // The rating part is left out if there is no metadata, so "rating 0" and no rating at
            // all remain distinct results.
            entries.append(item->GetObjectClassID() + QLatin1Char(':') + item->fTitle + QLatin1Char('/') + item->fComment +
                           (metadata ? QStringLiteral(" rating %1").arg(metadata->fRating) : QString()));
        }
        return iList.fName + QStringLiteral(" [") + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    std::shared_ptr<TTestList> LoadedFromXML(const QString& iXML) {
        auto list = CreateObject<TTestList>(fInstance, true);
        list->LoadFromXML(CreateXMLDocFromXML(iXML)->GetDocumentElement());
        return list;
    }
};

// An owning list takes over its items, which reports each of them as changed (cdOwner).
QStringList WithoutOwnerChanges(QStringList iLines) {
    // Matches the whole value at the end of the line. A value merged with other bits, such as
    // $4000008, is kept and would show up in a comparison.
    iLines.removeIf([](const QString& iLine) { return iLine.endsWith(QStringLiteral(" $4000000")); });
    return iLines;
}

const char* const cSaved = "Morning [TestItem:first/one rating 5, Other:second/two]";

TEST_F(PersistentListTest, RoundTripsThroughXMLAndFiles) {
    const ISXMLDocumentPtr document = CreateXMLDoc();
    const ISXMLNodePtr element = fList->SaveAsXML(document, 0);
    // The metadata has no node of its own: Rating stands next to Comment inside the item's node.
    EXPECT_EQ(element->GetXML(false),
              QStringLiteral("<TestList Name=\"Morning\"><Item Class=\"TestItem\" Title=\"first\"><Comment>one</Comment>"
                             "<Rating>5</Rating></Item><Item Class=\"Other\" Title=\"second\"><Comment>two</Comment>"
                             "</Item></TestList>"));

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("list.xml"));
    fList->SaveToFile(file);
    auto loaded = CreateObject<TTestList>(fInstance, true);
    TListObserver observer(fInstance);
    // Attached while the list is still empty, so the observer sees everything the load announces.
    observer.Watch(*loaded);
    loaded->LoadFromFile(file);
    EXPECT_EQ(Describe(*loaded), QString::fromUtf8(cSaved));
    EXPECT_EQ(loaded->fLoaded, 1) << "only the entry with metadata reports a loaded item";
    const QStringList lines = WithoutOwnerChanges(observer.SettledLines());
    // Stops here on a wrong count, because the next checks index into the lines.
    ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("LIST_CHANGE $ffffffff")) << "a load sets every bit";
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("LIST_METADATACHANGE $"))) << "the loaded metadata, after";
    EXPECT_EQ(ItemOf(*loaded, 1)->fTranslatedFrom, QStringList());

    const QString filtered = fList->SaveAsXML(document, 0x10)->GetXML(false);
    EXPECT_FALSE(filtered.contains(QStringLiteral("Comment"))) << "the filter applies to the entries";
    EXPECT_THROW(loaded->LoadFromFile(folder.filePath(QStringLiteral("missing.xml"))), Exception);
    EXPECT_EQ(loaded->GetCount(), 2) << "a file that cannot be read changes nothing";
}

TEST_F(PersistentListTest, RoundTripsThroughTheStorageTree) {
    // The same filter removes Comment from the XML form, but here Comment is still expected in the
    // entries.
    const IPersistentStoragePtr saved = fList->Save(0x10);
    EXPECT_EQ(saved->AsJSon(false, true),
              QStringLiteral("{\"Name\":\"Morning\",\"Items\":[{\"Title\":\"first\",\"Comment\":\"one\",\"Class\":\"TestItem\","
                             "\"Rating\":5},{\"Title\":\"second\",\"Comment\":\"two\",\"Class\":\"Other\"}]}"))
        << "entries are stored unfiltered, with their metadata merged in";
    auto loaded = CreateObject<TTestList>(fInstance, true);
    loaded->Load(saved);
    EXPECT_EQ(Describe(*loaded), QString::fromUtf8(cSaved));
    EXPECT_EQ(loaded->fLoaded, 1);

    // The list already holds two entries, so this also shows that a load replaces the old content
    // rather than adding to it.
    loaded->Load(ParsePersistentJSON(QStringLiteral("{\"Name\":\"Evening\"}")));
    EXPECT_EQ(Describe(*loaded), QStringLiteral("Evening []")) << "no \"Items\": an empty list";
}

TEST_F(PersistentListTest, TranslatedClassIDsAreReportedToTheItem) {
    // OldItem is not registered. TranslateClassName turns it into Other, and the created item is
    // told the old name. The second entry already has the current name and hears nothing.
    auto loaded = LoadedFromXML(QStringLiteral("<TestList><Item Class=\"OldItem\" Title=\"a\"/>"
                                               "<Item Class=\"Other\" Title=\"b\"/></TestList>"));
    EXPECT_EQ(Describe(*loaded), QStringLiteral(" [Other:a/, Other:b/]"));
    EXPECT_EQ(ItemOf(*loaded, 0)->fTranslatedFrom, QStringList({"OldItem"}));
    EXPECT_EQ(ItemOf(*loaded, 1)->fTranslatedFrom, QStringList());
}

TEST_F(PersistentListTest, AnUnknownClassStopsTheLoadAndKeepsWhatCameBefore) {
    // Class IDs are case-sensitive, so "testitem" does not find TestItem. The third entry is valid
    // but is never reached, while the name and the first entry stay loaded.
    const QString xml = QStringLiteral("<TestList Name=\"N\"><Item Class=\"TestItem\" Title=\"a\"/>"
                                       "<Item Class=\"testitem\" Title=\"b\"/><Item Class=\"Other\" Title=\"c\"/></TestList>");
    auto list = CreateObject<TTestList>(fInstance, true);
    EXPECT_EQ(ErrorOf([&] { list->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement()); }),
              QStringLiteral("Unknown class: testitem"));
    EXPECT_EQ(Describe(*list), QStringLiteral("N [TestItem:a/ rating 0]"));

    EXPECT_EQ(ErrorOf([&] {
                  // An entry without "Class" counts as having an empty class ID, which is why the
                  // message ends after the colon. The entry from the previous load is gone.
                  list->Load(ParsePersistentJSON(QStringLiteral("{\"Items\":[{\"Class\":\"Other\"},{\"Title\":\"x\"}]}")));
              }),
              QStringLiteral("Unknown class: "));
    EXPECT_EQ(Describe(*list), QStringLiteral(" [Other:/]"));
}

TEST_F(PersistentListTest, CloneCopiesItemsAndKeepsTheListsFlags) {
    fList->SetSerializeMetadata(false);
    auto clone = std::dynamic_pointer_cast<TTestList>(fList->CloneList());
    ASSERT_NE(clone, nullptr);
    // The clone has the rating although saving metadata is switched off, so cloning does not
    // depend on that flag.
    EXPECT_EQ(Describe(*clone), QString::fromUtf8(cSaved));
    EXPECT_TRUE(clone->GetOwnsObjects());
    EXPECT_FALSE(clone->Save(0)->AsJSon(false, true).contains(QStringLiteral("Rating")))
        << "a clone saves its metadata as its source does";
    EXPECT_NE(clone->GetListItem(0), fList->GetListItem(0));
    // Changes the clone's item to show that the source has an object of its own. The metadata are
    // likewise separate objects with equal content.
    ItemOf(*clone, 0)->SetTitle(QStringLiteral("changed"));
    EXPECT_EQ(ItemOf(*fList, 0)->fTitle, QStringLiteral("first"));
    EXPECT_NE(Metadata(*clone, 0), Metadata(*fList, 0));
    EXPECT_TRUE(Metadata(*clone, 0)->Equals(Metadata(*fList, 0)));

    // This list does not own its items, so they can stand in both lists while fList remains their
    // owner.
    auto shared = CreateObject<TTestList>(fInstance);
    shared->Assign(fList);
    EXPECT_EQ(shared->GetListItem(1), fList->GetListItem(1)) << "assigning shares the items";
    // Clearing the target before reading the source would empty the list here, as both are the
    // same object.
    fList->Copy(fList);
    EXPECT_EQ(fList->GetCount(), 2) << "a copy of itself keeps the list";
}

TEST_F(PersistentListTest, AnOwningListOwnsItsItemsAndSharesItsLock) {
    // These pointers keep the item and its metadata alive after the entry is deleted, so both can
    // still be examined.
    const auto item = ItemOf(*fList, 0);
    const auto metadata = Metadata(*fList, 0);
    // Owners are compared by address, so the list is first converted to its IInterface base, by
    // way of ITestList.
    EXPECT_EQ(item->GetOwner().get(), static_cast<IInterface*>(static_cast<ITestList*>(fList.get())));
    EXPECT_EQ(item->GetMutex(), fList->GetMutex());
    EXPECT_EQ(metadata->GetMutex(), fList->GetMutex());

    // No handler of the list may be running while its lock is replaced.
    ASSERT_TRUE(WaitForDelivery(fInstance));
    const IMutexPtr lock = TMutex::New();
    fList->SetSharedLock(lock);
    EXPECT_EQ(ItemOf(*fList, 1)->GetMutex(), lock) << "a new lock of the list goes to its items";
    EXPECT_NE(metadata->GetMutex(), lock) << "metadata keep the lock they were made with";

    fList->Delete(0);
    EXPECT_EQ(item->GetOwner(), nullptr);
    TListObserver observer(fInstance);
    observer.Watch(*fList);
    // The metadata left the list together with its entry, so this change must not be reported.
    metadata->SetRating(9);
    // A metadata change alone sends nothing. Invalidating gives the list something to announce,
    // and a metadata message still pending would go out with it.
    fList->Invalidate();
    EXPECT_FALSE(observer.SettledLines().join(' ').contains(QStringLiteral("METADATA"))) << "released metadata";

    auto plain = CreateObject<TTestList>(fInstance);
    const auto foreign = NewItem<TTestItem>("x", "");
    plain->Add(foreign);
    EXPECT_EQ(foreign->GetOwner(), nullptr) << "a list that does not own leaves the owner alone";
    EXPECT_NE(foreign->GetMutex(), plain->GetMutex());
}

TEST_F(PersistentListTest, MetadataChangesReachTheListInsideItsUpdate) {
    ASSERT_TRUE(WaitForDelivery(fInstance)); // the owner changes of SetUp have reached the list
    TListObserver observer(fInstance);
    observer.Watch(*fList);
    observer.Name(ItemOf(*fList, 0)->GetObjectID(), QStringLiteral("first"));
    // Made outside an update, this change sends nothing, as the next check shows.
    Metadata(*fList, 0)->SetRating(6);
    EXPECT_TRUE(observer.SettledLines().isEmpty());
    fList->BeginUpdate();
    Metadata(*fList, 0)->SetRating(7);
    // The rating changes account for just $20 of the expected $ffffffff; SetTag brings in the
    // other bits.
    Metadata(*fList, 0)->SetTag(3);
    // Adding an item gives the list a change of its own, which is announced first. The item has no
    // metadata, so it adds no metadata line.
    fList->Add(NewItem<TOtherItem>("third", ""));
    fList->EndUpdate();
    EXPECT_EQ(WithoutOwnerChanges(observer.SettledLines()),
              QStringList({"LIST_CHANGE $1", "LIST_METADATACHANGE first $ffffffff"}));
    EXPECT_EQ(Metadata(*fList, 0)->GetTag(), 3);
}

TEST_F(PersistentListTest, ListsNameTheirInterfacesAndClipboardFormat) {
    EXPECT_EQ(fList->GetClipboardFormatName(), QStringLiteral("Ondalis TestList"));
    EXPECT_TRUE(fList->GetGUID() == InterfaceID<ITestList>());
    EXPECT_TRUE(fList->GetItemGUID() == InterfaceID<ITestItem>());
    auto bare = CreateObject<TBareList>(fInstance);
    const QString missing = QStringLiteral("Cannot determine PersistentList GUIDs for TBareList");
    EXPECT_EQ(ErrorOf([&] { bare->GetClipboardFormatName(); }), missing);
    EXPECT_EQ(ErrorOf([&] { bare->GetItemGUID(); }), missing);
    // Even an empty object fails to load, so the missing GUIDs matter before any entry is read.
    EXPECT_EQ(ErrorOf([&] { bare->Load(ParsePersistentJSON(QStringLiteral("{}"))); }), missing);
}

} // namespace
