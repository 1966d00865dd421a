#include "Classes/Object/Factory.h"
#include "Classes/Storage/XMLDocument.h"
#include "Classes/TestInstance.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>
#include "TargetPaths.h"

namespace {

// A child saves a large desktop over and over; killed at a random moment, a hundred times,
// it leaves each time a desktop that loads whole: the old one or the new one, never a part.
TEST(DesktopKillTest, AKillDuringASaveLeavesAWholeDesktop) {
    constexpr int cItems = 500;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("large.kxd"));
    std::shared_ptr<TInstanceData> instance = MakeTestInstance();
    instance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // One save of this desktop takes about fifty milliseconds here: the kills fall before, inside
    // and between the writes.
    std::uniform_int_distribution<int> delay(0, 60000);
    const QRegularExpression generation(QStringLiteral("Generation (\\d+)"));
    ISXMLNodePtr last;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QProcess child;
        child.start(ONDALIS_DESKTOP_SAVE_CHILD, {folder.path(), QString::number(cItems)});
        ASSERT_TRUE(child.waitForStarted());
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(60000)) << "the child never saved";
        ASSERT_EQ(child.readLine(), QByteArray("saved\n"));
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));

        // Whole: it parses, and holds every item; the first names a generation the child saved.
        const ISXMLDocumentPtr document = CreateXMLDocFromFile(file);
        const ISXMLNodePtr element =
            document->GetDocumentElement()->SelectNode(QStringLiteral("PlaybackControl/Playlist"));
        ASSERT_NE(element, nullptr);
        ASSERT_EQ(element->GetChildNodes()->GetCount(), cItems);
        const QRegularExpressionMatch match =
            generation.match(element->GetChildNodes()->GetItem(0)->GetXML(false));
        ASSERT_TRUE(match.hasMatch());
        EXPECT_GE(match.captured(1).toInt(), 1);
        last = element;
    }
    // And it loads as a playlist (the XML layer reads items slowly, so once).
    {
        const auto playlist = CreateObject<TPlaylist>(instance);
        playlist->LoadFromXML(last);
        EXPECT_EQ(playlist->GetCount(), cItems);
    }
    ReleaseInstance(instance);
}

} // namespace
