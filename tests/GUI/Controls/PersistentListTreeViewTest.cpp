#include "GUI/Controls/PersistentListTreeView.h"

#include "Classes/ConfigObjectListFixtures.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Items/PlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class TNamedItem : public TPlaylistItem {
    ONDALIS_OBJECT(TNamedItem, TPlaylistItem, ClassIDAttribute("NamedItem"))
public:
    using TPlaylistItem::TPlaylistItem;
};

// An item that cannot be written as XML.
class TUnwritableItem : public TPlaylistItem {
    ONDALIS_OBJECT(TUnwritableItem, TPlaylistItem, ClassIDAttribute("UnwritableItem"))
public:
    using TPlaylistItem::TPlaylistItem;

protected:
    void SaveXMLFields(const ISXMLNodePtr&, std::uint32_t) override {
        throw Exception(QStringLiteral("Cannot write the item"));
    }
};

// A list kind without a clipboard format of its own.
class TUnformattedList : public TFixtureObjectList {
    ONDALIS_OBJECT(TUnformattedList, TFixtureObjectList)
public:
    using TFixtureObjectList::TFixtureObjectList;
    QString GetClipboardFormatName() override { return QString(); }
};

// The view of a playlist follows the playlist's own change message, as the playlist editors do.
class TPlaylistListView : public TPersistentListTreeView {
public:
    TPlaylistListView(QWidget* iOwner, IInstanceDataPtr iInstance)
        : TPersistentListTreeView(iOwner, std::move(iInstance)) {
        fListChangeMessage = QStringLiteral("PLAYLIST_CHANGE");
    }
};

class PersistentListTreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fInstance->GetFactory().RegisterClass<IPlaylistItem>(TNamedItem::ClassType().CreateAdapter(), 0);
        fInstance->GetFactory().RegisterClass<IFixtureObject>(TAlphaObject::ClassType().CreateAdapter(), 0);
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        fViews.clear();
        fInstance->Finalize();
    }

    std::shared_ptr<TPlaylist> Playlist(const QStringList& iTitles) {
        auto playlist = CreateObject<TPlaylist>(fInstance);
        for (const QString& title : iTitles) {
            const auto item = CreateObject<TNamedItem>(fInstance);
            item->SetTitle(title);
            playlist->Add(item);
        }
        return playlist;
    }
    static QStringList Titles(const IPlaylistPtr& iPlaylist) {
        QStringList titles;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            titles << iPlaylist->GetItem(i)->GetTitle();
        return titles;
    }
    TPersistentListTreeView& View(const IBaseListPtr& iList) {
        if (std::dynamic_pointer_cast<IPlaylist>(iList))
            fViews.push_back(std::make_unique<TPlaylistListView>(nullptr, fInstance));
        else
            fViews.push_back(std::make_unique<TPersistentListTreeView>(nullptr, fInstance));
        fViews.back()->SetList(iList);
        return *fViews.back();
    }
    static void Select(TPersistentListTreeView& iView, std::initializer_list<int> iRows) {
        iView.selectionModel()->clearSelection();
        for (int row : iRows)
            iView.selectionModel()->select(iView.model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::vector<std::unique_ptr<TPersistentListTreeView>> fViews;
};

TEST_F(PersistentListTreeViewTest, CopiedItemsPasteAtTheFocusOrAtTheEndOfAnotherView) {
    const auto source = Playlist({"one", "two", "three"});
    TPersistentListTreeView& from = View(source);
    EXPECT_EQ(from.GetClipboardFormat(), "application/x-ondalis-playlist");
    Select(from, {0, 2});
    from.Copy();
    ASSERT_TRUE(ClipboardHasFormat("application/x-ondalis-playlist"));
    EXPECT_EQ(ClipboardGetUnicodeText(cfUnicodeText),
              ClipboardGetUnicodeText("application/x-ondalis-playlist"));
    EXPECT_EQ(Titles(source), (QStringList{"one", "two", "three"}));

    const auto target = Playlist({"a", "b"});
    TPersistentListTreeView& to = View(target);
    to.UpdatePopupMenu();
    EXPECT_TRUE(to.GetPasteAction()->isEnabled());
    to.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    to.Paste();
    EXPECT_EQ(Titles(target), (QStringList{"a", "b", "one", "three"}));
    // The pasted items are copies.
    EXPECT_NE(target->GetItem(2), source->GetItem(0));

    ASSERT_TRUE(ProcessEventsUntil([&] { return to.model()->rowCount() == 4; }));
    to.selectionModel()->setCurrentIndex(to.model()->index(1, 0), QItemSelectionModel::NoUpdate);
    to.Paste();
    EXPECT_EQ(Titles(target), (QStringList{"a", "one", "three", "b", "one", "three"}));
}

TEST_F(PersistentListTreeViewTest, CutRemovesOnlyWhatReachedTheClipboard) {
    const auto playlist = Playlist({"one", "two"});
    TPersistentListTreeView& view = View(playlist);
    Select(view, {1});
    view.Cut();
    EXPECT_EQ(Titles(playlist), QStringList{"one"});
    ASSERT_TRUE(ProcessEventsUntil([&] { return view.model()->rowCount() == 1; }));
    const auto pasted = Playlist({});
    pasted->LoadFromXML(ClipboardGetXMLDocument(view.GetClipboardFormat())->GetDocumentElement());
    EXPECT_EQ(Titles(pasted), QStringList{"two"});

    // An item that cannot be written: the message says why and the items stay.
    const auto bad = CreateObject<TUnwritableItem>(fInstance);
    bad->SetTitle("unwritable");
    playlist->Add(bad);
    ASSERT_TRUE(ProcessEventsUntil([&] { return view.model()->rowCount() == 2; }));
    Select(view, {0, 1});
    QString shown;
    {
        TModalScript error({[&](QWidget* iDialog) {
            shown = static_cast<TMessageForm*>(iDialog)->Message->text();
            FindChildWithText<QPushButton>(iDialog, "OK")->click();
        }});
        view.Cut();
    }
    EXPECT_EQ(shown, "Cannot write the item");
    EXPECT_EQ(Titles(playlist), (QStringList{"one", "unwritable"}));
    // The clipboard still holds what the first cut put there.
    pasted->LoadFromXML(ClipboardGetXMLDocument(view.GetClipboardFormat())->GetDocumentElement());
    EXPECT_EQ(Titles(pasted), QStringList{"two"});
}

TEST_F(PersistentListTreeViewTest, AListWithoutAFormatOfItsOwnCopiesNothingAndPastesNothing) {
    const auto list = CreateObject<TUnformattedList>(fInstance, false, true);
    list->SetConfig(Sections({{"Type=Alpha", "Host=studio"}}));
    TPersistentListTreeView& view = View(list);
    EXPECT_TRUE(view.GetClipboardFormat().isEmpty());
    Select(view, {0});
    view.UpdatePopupMenu();
    EXPECT_FALSE(view.GetCopyAction()->isEnabled());
    EXPECT_FALSE(view.GetPasteAction()->isEnabled());
    // Asked all the same, it puts the text alone on the clipboard.
    view.Copy();
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{cfUnicodeText});
    EXPECT_TRUE(ClipboardGetUnicodeText(cfUnicodeText).contains("studio"));

    view.SetReadOnly(true);
    view.UpdatePopupMenu();
    EXPECT_FALSE(view.GetCutAction()->isVisible());
    // Its key does nothing either.
    view.Cut();
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_FALSE(view.GetPasteAction()->isVisible());
    EXPECT_TRUE(view.GetCopyAction()->isVisible());
}

} // namespace
