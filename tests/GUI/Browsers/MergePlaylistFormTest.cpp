/*
 * Feeds two small letter playlists to the merge window and checks the tree it shows: column
 * visibility, row order, titles and status images. The comparison runs inside the form; the test
 * reads its outcome through the view's model, as a user would see it, and finally through the
 * comparer behind it. Icons are rendered to pixels so that a decoration can be compared with a
 * stored icon.
 */
#include "GUI/Browsers/MergePlaylistForm.h"

#include "GUI/Browsers/PlaylistComparer.h"
#include "GUI/Browsers/PlaylistComparerTreeView.h"
#include "GUI/Forms/GUIContext.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include "BrowserFixtures.h"

#include <QImage>

namespace {

class MergePlaylistFormTest : public TBrowserFixture {
protected:
    // "ABC" becomes three items with the filenames A, B and C and the titles "Title A" to "Title
    // C"; the titles are what the rows are recognised by below.
    IPlaylistPtr Letters(const QString& iLetters) {
        const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance);
        for (const QChar letter : iLetters) {
            const auto item = CreateObject<TFilePlaylistItem>(fInstance);
            item->SetFilename(QString(letter));
            item->SetTitle(QStringLiteral("Title ") + letter);
            playlist->Add(item);
        }
        return playlist;
    }
    // QIcon has no equality operator, so both sides are drawn at 16 by 16 and brought to one pixel
    // format before they are compared.
    static QImage Pixels(const QVariant& iDecoration) {
        return iDecoration.value<QIcon>().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

TEST_F(MergePlaylistFormTest, EachRowOfTheComparisonShowsTheImageOfItsStatusInItsTitle) {
    std::unique_ptr<TMergePlaylistForm> form(
        CreateInstanceForm<TMergePlaylistForm>(nullptr, fInstance, Letters("ABC"), Letters("BXA")));
    form->show();
    EXPECT_EQ(form->windowTitle(), "Merge Playlist");
    EXPECT_EQ(form->size(), QSize(659, 435));

    TPlaylistComparerTreeView* view = form->GetTreeView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetColumnSection(), "MergePlaylist");
    EXPECT_TRUE(view->isColumnHidden(TTextPlaylistTreeView::colNumber));
    EXPECT_TRUE(view->isColumnHidden(TTextPlaylistTreeView::colTime));
    EXPECT_FALSE(view->isColumnHidden(TTextPlaylistTreeView::colTitle));

    // ABC against BXA: B in both, X added, A moved (where the new playlist has it), C deleted.
    const QAbstractItemModel& model = *view->model();
    ASSERT_EQ(model.rowCount(), 4);
    struct TRow {
        const char* Title;
        const char* Image;
    };
    // Here nullptr stands for a fully transparent image, not for a missing one.
    const TRow expected[] = {{"Title B", nullptr},
                             {"Title C", "nuvola__16x16__actions__cancel"},
                             {"Title X", "nuvola__16x16__actions__edit_add"},
                             {"Title A", "nuvola__16x16__actions__reload"}};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const QModelIndex title = model.index(row, TTextPlaylistTreeView::colTitle);
        EXPECT_EQ(model.data(title).toString(), expected[row].Title);
        const QImage shown = Pixels(model.data(title, Qt::DecorationRole));
        // A null image has no rows or columns, so without this check the transparency loops below
        // would pass without testing a pixel.
        ASSERT_FALSE(shown.isNull());
        if (expected[row].Image) {
            EXPECT_EQ(shown, Pixels(StoreIcon(expected[row].Image))) << expected[row].Image;
        } else {
            // An entry in both playlists shows an empty image, as wide as the others.
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    ASSERT_EQ(qAlpha(shown.pixel(x, y)), 0);
        }
        EXPECT_FALSE(
            model.data(model.index(row, TTextPlaylistTreeView::colArtist), Qt::DecorationRole).isValid());
    }
    EXPECT_EQ(form->GetComparer()->GetCount(), 4);
}

} // namespace
