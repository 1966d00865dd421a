/*
 * Sends synthetic drag events to a plain widget and checks which items a TPlaylistDropTarget makes
 * of the mime data, when it asks its owner and what it hands over. The fixture plays the owner:
 * one callback supplies the playlist to fill, OnCanDrop counts the questions and answers from
 * fAccept, and OnDrop records the filenames. A test builds mime data, sends an enter event and
 * usually a drop, and then reads the outcome from the event's action and the recorded fields.
 */
#include "GUI/PlaylistView/PlaylistDropTarget.h"

#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A playlist that turns each file into an item named after it: the file importer is not
// what these tests are about.
class TNamingPlaylist final : public TPlaylist {
    ONDALIS_OBJECT(TNamingPlaylist, TPlaylist)
public:
    using TPlaylist::TPlaylist;
    // Inserting at iIndex + i keeps the order of the list: with iIndex 0 and two files the items
    // land at 0 and 1. The tasks are kept so that a test can compare them with the full set; the
    // progress indicator is left unused.
    int InsertFilesEx(int iIndex, const IStringsPtr& iFiles, TFileImportTasks iTasks,
                      const IProgressIndicatorPtr&) override {
        Tasks = iTasks;
        for (int i = 0; i < iFiles->GetCount(); ++i) {
            const auto item = CreateObject<TFilePlaylistItem>(fInstance);
            item->SetFilename(iFiles->GetItem(i));
            Insert(iIndex + i, item);
        }
        return iFiles->GetCount();
    }
    TFileImportTasks Tasks;
};

class PlaylistDropTargetTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test has a new fixture and so a new instance, which is why the registration is
        // repeated here.
        fInstance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(),
                                                             0);
        // The callback also stores the playlist in fPlaylist, so that a test can read the tasks of
        // the latest import from it.
        fTarget = new TPlaylistDropTarget(fInstance, &fWindow, [this] {
            fPlaylist = CreateObject<TNamingPlaylist>(fInstance, false);
            return fPlaylist;
        });
        // The count rises before the answer is worked out, so fAsked separates a refusal by the
        // owner from data the owner was never asked about. An empty list is refused whatever
        // fAccept says.
        fTarget->OnCanDrop = [this](TPlaylistDropTarget&, const IPlaylistPtr& iItems, bool& ioAccept) {
            ++fAsked;
            ioAccept = fAccept && iItems->GetCount() >= 1;
        };
        // Clearing first makes fDropped show the latest drop only. The names are copied out here
        // because the target's own list is expected to be empty once the drop is over. The items
        // have to be file items, as the cast leads straight to GetFilename.
        fTarget->OnDrop = [this](TPlaylistDropTarget&, const IPlaylistPtr& iItems) {
            fDropped.clear();
            for (int i = 0; i < iItems->GetCount(); ++i)
                fDropped << std::dynamic_pointer_cast<IFilePlaylistItem>(iItems->GetItem(i))->GetFilename();
        };
        fWindow.resize(200, 100);
    }

    // The action the window offers for the drag as it enters.
    Qt::DropAction Enter(const QMimeData& iData) {
        // A refused event may still carry a drop action, so the refusal is turned into
        // IgnoreAction and one value tells the whole result.
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &iData, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&fWindow, &event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }
    // True only for a drop accepted as a copy, although move is on offer too. The position differs
    // from the (10, 10) of Enter, so the drag point read afterwards must come from the drop.
    bool Drop(const QMimeData& iData) {
        QDropEvent event(QPointF(20, 30), Qt::CopyAction | Qt::MoveAction, &iData, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&fWindow, &event);
        return event.isAccepted() && event.dropAction() == Qt::CopyAction;
    }
    // The text goes in unchecked, which lets a test offer broken XML under the right format name.
    static std::unique_ptr<QMimeData> PlaylistData(const QString& iXML) {
        auto data = std::make_unique<QMimeData>();
        data->setData(ClipboardRegisterFormat(cPlaylistClipboardFormatName), iXML.toUtf8());
        return data;
    }
    QString PlaylistXML(const QStringList& iFiles) {
        const auto playlist = CreateObject<TPlaylist>(fInstance);
        for (const QString& name : iFiles) {
            const auto item = CreateObject<TFilePlaylistItem>(fInstance);
            item->SetFilename(name);
            playlist->Add(item);
        }
        return playlist->GetXML(true);
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    QWidget fWindow;
    TPlaylistDropTarget* fTarget = nullptr;
    std::shared_ptr<TNamingPlaylist> fPlaylist;
    bool fAccept = true;
    int fAsked = 0;
    QStringList fDropped;
};

} // namespace

TEST_F(PlaylistDropTargetTest, ThePlaylistFormatIsDroppedAsItsItems) {
    const auto data =
        PlaylistData(PlaylistXML({QStringLiteral("/jingles/a.wav"), QStringLiteral("/jingles/b.wav")}));
    // The fixture never turns drops on for the widget, and a QWidget has them off by default, so
    // the target must have done it.
    EXPECT_TRUE(fWindow.acceptDrops());
    EXPECT_EQ(Enter(*data), Qt::CopyAction);
    EXPECT_EQ(fTarget->GetDragItems()->GetCount(), 2);
    EXPECT_TRUE(Drop(*data));
    EXPECT_EQ(fDropped, (QStringList{QStringLiteral("/jingles/a.wav"), QStringLiteral("/jingles/b.wav")}));
    // The drag point is in screen coordinates, hence the mapping of the widget's (20, 30).
    EXPECT_EQ(fTarget->GetDragPoint(), fWindow.mapToGlobal(QPoint(20, 30)));
    EXPECT_EQ(fTarget->GetDragItems()->GetCount(), 0);
}

TEST_F(PlaylistDropTargetTest, AFileListIsImportedWithEveryTaskAndNamesKeptWhole) {
    // The path has 7 + 5000 + 4 = 5011 characters and must come through uncut, as must the space
    // in the other name.
    const QString longName =
        QStringLiteral("/music/") + QString(5000, QLatin1Char('x')) + QStringLiteral(".mp3");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/music/one two.mp3")), QUrl::fromLocalFile(longName)});
    EXPECT_EQ(Enter(data), Qt::CopyAction);
    // Read before the drop: the import already runs when the drag enters.
    EXPECT_EQ(fPlaylist->Tasks.Bits(), TFileImportTasks::All().Bits());
    EXPECT_TRUE(Drop(data));
    EXPECT_EQ(fDropped, (QStringList{QStringLiteral("/music/one two.mp3"), longName}));
}

TEST_F(PlaylistDropTargetTest, WhatGivesNoItemsIsRefusedWithoutAskingTheOwner) {
    QMimeData text;
    text.setText(QStringLiteral("just words"));
    EXPECT_EQ(Enter(text), Qt::IgnoreAction);
    EXPECT_FALSE(Drop(text));

    // The format is present but its content ends inside a tag, so this takes another path than the
    // plain text above.
    const auto broken = PlaylistData(QStringLiteral("<Playlist><Item"));
    EXPECT_EQ(Enter(*broken), Qt::IgnoreAction);
    EXPECT_FALSE(Drop(*broken));
    EXPECT_EQ(fAsked, 0);
    EXPECT_TRUE(fDropped.isEmpty());
    // The refusal has its reason in the log, among the lines the instance logs of its own start
    // on the logger's thread, in whatever order they arrive.
    const ILogEntryListPtr entries = fInstance->GetLogger()->GetEntries();
    EXPECT_TRUE(ProcessEventsUntil([&] {
        // Held for the whole walk, because entries may still arrive from the logger's thread
        // between the count and the access.
        TUpdateObject::TUpdateLocker lock(*entries);
        for (int i = 0; i < entries->GetCount(); ++i)
            if (entries->GetItem(i)->GetMessage().startsWith(QStringLiteral("Dropped playlist not loaded: ")))
                return true;
        return false;
    }));
}

TEST_F(PlaylistDropTargetTest, TheOwnerDecidesAndEachEntryRebuildsTheItems) {
    fAccept = false;
    const auto one = PlaylistData(PlaylistXML({QStringLiteral("/a.wav")}));
    EXPECT_EQ(Enter(*one), Qt::IgnoreAction);
    EXPECT_FALSE(Drop(*one));
    EXPECT_TRUE(fDropped.isEmpty());
    // A lower bound, since the test does not fix how often the owner is asked during one enter and
    // one drop.
    EXPECT_GE(fAsked, 1);

    fAccept = true;
    QDragLeaveEvent leave;
    EXPECT_EQ(Enter(*one), Qt::CopyAction);
    QCoreApplication::sendEvent(&fWindow, &leave);
    EXPECT_EQ(fTarget->GetDragItems()->GetCount(), 0);
    const auto two = PlaylistData(PlaylistXML({QStringLiteral("/b.wav"), QStringLiteral("/c.wav")}));
    EXPECT_EQ(Enter(*two), Qt::CopyAction);
    // Two and not three: nothing of the first drag's single item is carried over.
    EXPECT_EQ(fTarget->GetDragItems()->GetCount(), 2);
}
