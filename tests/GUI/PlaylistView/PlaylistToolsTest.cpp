/*
 * Runs ErrorCheckPlaylist over items with preset errors and checks the messages in the progress
 * window that stays open afterwards. TCheckedItem supplies its error text through DoErrorCheck,
 * and AbandonedProgressWindows finds the window among the application's top-level widgets. Each
 * case must get rid of its window before the next one starts, because exactly one is expected.
 */
#include "GUI/PlaylistView/PlaylistTools.h"

#include "GUI/Forms/ProgressForm.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Items/PlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class TCheckedItem : public TPlaylistItem {
    ONDALIS_OBJECT(TCheckedItem, TPlaylistItem, ClassIDAttribute("Checked"))
public:
    using TPlaylistItem::TPlaylistItem;
    // An empty text means that the item has no error.
    QString fError;

protected:
    QString DoErrorCheck() override { return fError; }
};

// The progress windows left open for reading.
std::vector<TProgressForm*> AbandonedProgressWindows() {
    std::vector<TProgressForm*> result;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TProgressForm*>(window);
            form && form->IsAbandoned() && form->isVisible())
            result.push_back(form);
    return result;
}

} // namespace

TEST(PlaylistToolsTest, TheErrorCheckLeavesItsFindingsOpen) {
    const auto instance = MakeTestInstance();
    struct TCase {
        std::vector<const char*> fErrors;
        QStringList fMessages;
    };
    const TCase cases[] = {
        {{"", ""}, {QStringLiteral("Error check completed, no errors found")}},
        {{"", "File not found"},
         {QStringLiteral("TCheckedItem (Two): File not found"),
          QStringLiteral("Error check completed, 1 errors found")}},
    };
    for (const TCase& c : cases) {
        const auto playlist = CreateObject<TPlaylist>(instance);
        const char* const titles[] = {"One", "Two"};
        // A case may have at most two errors, one for each title.
        for (std::size_t i = 0; i < c.fErrors.size(); ++i) {
            const auto item = CreateObject<TCheckedItem>(instance);
            item->SetTitle(QString::fromLatin1(titles[i]));
            item->fError = QString::fromLatin1(c.fErrors[i]);
            playlist->Add(item);
        }
        ErrorCheckPlaylist(instance, playlist);
        const auto windows = AbandonedProgressWindows();
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("Check playlist for errors"));
        EXPECT_EQ(windows[0]->GetMessages(), c.fMessages);
        // The QPointer turns null when the window is destroyed, so the wait below is for its
        // deletion and not merely for its closing. A window left over would be counted in the next
        // case.
        QPointer<TProgressForm> window = windows[0];
        window->GetCancelButton()->click();
        EXPECT_TRUE(ProcessEventsUntil([&] { return window.isNull(); }));
    }
}
