#include "Playout/PlaybackControlFixtures.h"

#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"

#include <QDir>
#include <QFile>

#include <map>

namespace {

// An automation run over fifty items where every fifth cannot be played: a file that is not
// there, a file that is no audio, a stream that cannot be reached. The good ones play one
// after the other without a gap longer than the player's fade, and each bad one is logged and
// skipped.
class AutomationRunTest : public PlaybackControlFixture {
protected:
    static constexpr double cFade = 0.5;
    static constexpr std::size_t cBlock = 441;

    IPlaylistItemPtr BadItem(int iKind, int iNumber) {
        const QString title = QStringLiteral("Bad %1").arg(iNumber);
        if (iKind == 2) {
            const auto stream = CreateObject<TStreamPlaylistItem>(fInstance);
            stream->SetTitle(title);
            stream->SetURL(QStringLiteral("http://127.0.0.1:9/unreachable"));
            stream->SetDuration(1);
            return stream;
        }
        const auto file = CreateObject<TFilePlaylistItem>(fInstance);
        file->SetTitle(title);
        const QString path = fFolder.filePath(QStringLiteral("bad%1.wav").arg(iNumber));
        if (iKind == 1) {
            QFile corrupt(path);
            EXPECT_TRUE(corrupt.open(QIODevice::WriteOnly));
            corrupt.write(QByteArray(4096, '\x5a'));
        }
        file->SetFilename(path);
        file->SetDuration(1);
        return file;
    }
};

TEST_F(AutomationRunTest, EveryGoodItemPlaysAndEachBadOneIsLoggedOnceAndSkipped) {
    Set(QStringLiteral("CleanUpHistory"), QStringLiteral("off"));
    Make();
    ASSERT_TRUE(fFolder.isValid());
    std::vector<QString> good;
    std::vector<QString> bad;
    std::vector<IPlaylistItemPtr> badItems;
    for (int i = 0; i < 50; ++i) {
        if (i % 5 == 4) {
            const IPlaylistItemPtr item = BadItem(int(bad.size() % 3), i + 1);
            bad.push_back(item->GetTitle());
            badItems.push_back(item);
            fControl->Add(item);
        } else {
            good.push_back(AddSong(QStringLiteral("Good %1").arg(i + 1), 0.25, 0.1)->GetTitle());
        }
    }
    for (int i = 0; i < fControl->GetPlayerCount(); ++i)
        Player(i)->SetFadeDuration(cFade);
    const IPlaylistItemPtr last = fControl->GetItem(fControl->GetCount() - 2);

    fControl->SetAutomation(true);
    fControl->AutomationPlay();
    std::vector<float> output;
    auto somethingPlays = [&] {
        for (int i = 0; i < fControl->GetPlayerCount(); ++i)
            if (Player(i)->GetState() == TPlayerState::psPlaying)
                return true;
        return StateOf(last) == TPlaylistItemState::pisHistory;
    };
    // A block at a time; between blocks the automation gets to start what follows, as a real
    // output would render on meanwhile.
    while (StateOf(last) != TPlaylistItemState::pisHistory) {
        ASSERT_TRUE(WaitUntil(somethingPlays))
            << "the automation stopped after " << output.size() / 2 << " frames";
        Render(cBlock, &output);
        ASSERT_LT(output.size() / 2, std::size_t(60 * cRate)) << "the run does not end";
    }

    std::size_t longestGap = 0;
    std::size_t gap = 0;
    const std::size_t frames = output.size() / 2;
    std::size_t end = frames;
    while (end > 0 && output[(end - 1) * 2] == 0)
        --end;
    for (std::size_t frame = 0; frame < end; ++frame) {
        gap = output[frame * 2] == 0 ? gap + 1 : 0;
        longestGap = std::max(longestGap, gap);
    }
    EXPECT_LE(longestGap, std::size_t(cFade * cRate));
    EXPECT_NEAR(double(end) / cRate, 0.25 * double(good.size()), 0.02 * double(good.size()))
        << "each good song played once, whole";

    for (const IPlaylistItemPtr& item : badItems)
        EXPECT_EQ(StateOf(item), TPlaylistItemState::pisHistory) << item->GetTitle().toStdString();
    std::map<QString, int> started;
    // "Start: " and the item's summary, which ends with its title in brackets.
    for (const QString& line : LogLines(QStringLiteral("Start: ")))
        ++started[line.mid(line.lastIndexOf(QLatin1Char('(')) + 1).chopped(1)];
    for (const QString& title : good)
        EXPECT_EQ(started[title], 1) << title.toStdString();
    for (const QString& title : bad) {
        EXPECT_EQ(started[title], 0) << title.toStdString();
        EXPECT_EQ(LogLines(QStringLiteral("Skipping erroneous item \"%1\"").arg(title)).size(), 1u)
            << title.toStdString();
    }
}

} // namespace
