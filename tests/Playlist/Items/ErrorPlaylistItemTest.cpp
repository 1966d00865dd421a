#include "Playlist/PlaylistFixtures.h"

#include "Playlist/Items/ErrorPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"

namespace {

class ErrorItemTest : public PlaylistFixture {
protected:
    void SetUp() override {
        PlaylistFixture::SetUp();
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IPlaylistItem>(TErrorPlaylistItem::ClassType().CreateAdapter(), 0);
    }
    // A playlist document, loaded as the system loads a file.
    std::shared_ptr<TTestTimingPlaylist> LoadXML(const QString& iXML) {
        auto list = NewPlaylist();
        list->LoadFromXML(CreateXMLDocFromXML(iXML)->GetDocumentElement());
        return list;
    }
};

// A descendant whose own construction must run when it is made with a message.
class TNotFoundItem : public TErrorPlaylistItem {
    ONDALIS_OBJECT(TNotFoundItem, TErrorPlaylistItem, ClassIDAttribute("NotFound"))
public:
    using TErrorPlaylistItem::TErrorPlaylistItem;

protected:
    void AfterConstruction() override {
        TErrorPlaylistItem::AfterConstruction();
        fComment = QStringLiteral("made as not found");
    }
};

TEST_F(ErrorItemTest, AnItemMadeWithAMessageShowsItAndIsReportedUntilIgnored) {
    const QString message = QStringLiteral("  No such item: 4711 ");
    const IErrorPlaylistItemPtr item = TErrorPlaylistItem::CreateWithMessage(fInstance, message);
    EXPECT_EQ(item->GetTitle(), message);
    EXPECT_EQ(item->GetArtist(), "ERROR");
    EXPECT_EQ(item->GetItemType(), TPlaylistItemType::pitError);
    EXPECT_EQ(item->GetOptions(), TPlaylistItemOptions{TPlaylistItemOption::pioErrorCheckError});
    EXPECT_EQ(item->GetCapabilities(), TPlaylistItemCapabilities{TPlaylistItemCapability::picEditDuration});
    EXPECT_EQ(item->ErrorCheck(), "Item marked as erroneous in options");
    EXPECT_EQ(ErrorOf([&] { item->BuildSource(nullptr, nullptr); }), "Item is not playable");
    item->SetOptions(item->GetOptions() | TPlaylistItemOptions{TPlaylistItemOption::pioErrorCheckIgnore});
    EXPECT_EQ(item->ErrorCheck(), QString());

    const IErrorPlaylistItemPtr notFound =
        TErrorPlaylistItem::CreateWithMessage(fInstance, message, TNotFoundItem::ClassType());
    EXPECT_NE(std::dynamic_pointer_cast<TNotFoundItem>(notFound), nullptr);
    EXPECT_EQ(notFound->GetComment(), "made as not found");
    EXPECT_EQ(notFound->GetTitle(), message);
}

TEST_F(ErrorItemTest, ErrorItemsRoundTripThroughAPlaylistAndAreCounted) {
    auto list = NewPlaylist();
    const IErrorPlaylistItemPtr error = TErrorPlaylistItem::CreateWithMessage(fInstance, "Line 3: bad time");
    error->SetComment(QStringLiteral("import.csv, line 3"));
    error->SetExternalID(QStringLiteral("X-3"));
    list->Add(error);
    list->Add(NewItem<TFilePlaylistItem>());
    list->Add(TErrorPlaylistItem::CreateWithMessage(fInstance, "Not found"));
    EXPECT_EQ(list->GetErrorCount(), 2);

    const auto loaded = LoadXML(list->GetXML(false));
    ASSERT_EQ(loaded->GetCount(), 3);
    const auto back = std::dynamic_pointer_cast<TErrorPlaylistItem>(loaded->GetItem(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTitle(), "Line 3: bad time");
    EXPECT_EQ(back->GetArtist(), "ERROR");
    EXPECT_EQ(back->GetComment(), "import.csv, line 3");
    EXPECT_EQ(back->GetExternalID(), "X-3");
    EXPECT_EQ(back->GetOptions(), TPlaylistItemOptions{TPlaylistItemOption::pioErrorCheckError});
    EXPECT_EQ(loaded->GetErrorCount(), 2);
}

TEST_F(ErrorItemTest, AnElementWithoutOptionsAndArtistIsNoLongerReportedButStillCounted) {
    const auto list =
        LoadXML("<Playlist><PlaylistItem Class=\"Error\"><Title>Lost</Title></PlaylistItem></Playlist>");
    ASSERT_EQ(list->GetCount(), 1);
    const IPlaylistItemPtr item = list->GetItem(0);
    EXPECT_EQ(item->GetArtist(), QString());
    EXPECT_TRUE(item->GetOptions().IsEmpty());
    EXPECT_EQ(item->ErrorCheck(), QString());
    EXPECT_EQ(list->GetErrorCount(), 1);
}

} // namespace
