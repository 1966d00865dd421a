/*
 * Tests copying to and reading from the system clipboard, for whole playlists and for single
 * formats. CopyPlaylistToClipboard offers a playlist as XML in the program's own format, as plain
 * text and, if it has file items, as a file list. The writer tests call Empty, then the setters,
 * then Close before reading back. The clipboard is shared by the whole process, so the fixture
 * clears it before each test.
 */
#include "GUI/Forms/Clipboard.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// An item that is not a file: it must survive a copy as XML but stay out of the file list.
class TClipBreakItem : public TPlaylistItem {
    ONDALIS_OBJECT(TClipBreakItem, TPlaylistItem, ClassIDAttribute("ClipBreak"))
public:
    using TPlaylistItem::TPlaylistItem;
};

class ClipboardTest : public testing::Test {
protected:
    void SetUp() override {
        // Pasting rebuilds items from XML, so both item classes have to be known to this
        // instance's factory.
        fInstance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(),
                                                             0);
        fInstance->GetFactory().RegisterClass<IPlaylistItem>(TClipBreakItem::ClassType().CreateAdapter(), 0);
        QGuiApplication::clipboard()->clear();
    }
    IPlaylistItemPtr File(const QString& iName) {
        const auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(iName);
        // Takes the part after the last slash, so /music/one.mp3 gets the title "Title of
        // one.mp3".
        item->SetTitle(QStringLiteral("Title of ") + iName.section(QLatin1Char('/'), -1));
        return item;
    }
    IPlaylistItemPtr Break() {
        const auto item = CreateObject<TClipBreakItem>(fInstance);
        item->SetTitle(QStringLiteral("Break"));
        return item;
    }
    std::shared_ptr<TPlaylist> NewPlaylist() { return CreateObject<TPlaylist>(fInstance); }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

} // namespace

// A break between two files checks that item classes and order survive the round trip, not just
// file names.
TEST_F(ClipboardTest, APlaylistCopiedAndPastedBackIsEqual) {
    const auto playlist = NewPlaylist();
    playlist->SetTitle(QStringLiteral("Morning"));
    playlist->Add(File(QStringLiteral("/music/one.mp3")));
    playlist->Add(Break());
    playlist->Add(File(QStringLiteral("/music/two.flac")));
    CopyPlaylistToClipboard(playlist);

    // The readable name becomes a MIME type: lower case, a hyphen for the space and a prefix in
    // front.
    const TClipboardFormat format = ClipboardRegisterFormat(QStringLiteral("Ondalis Playlist"));
    EXPECT_EQ(format, QStringLiteral("application/x-ondalis-playlist"));
    ASSERT_TRUE(ClipboardHasFormat(format));
    const auto pasted = NewPlaylist();
    // Loads into a new playlist, so what it holds afterwards can only come from the clipboard.
    pasted->LoadFromXML(ClipboardGetXMLDocument(format)->GetDocumentElement());
    ASSERT_EQ(pasted->GetCount(), 3);
    // Comparing the whole XML covers the fields that the single checks below do not name.
    EXPECT_EQ(pasted->GetXML(true), playlist->GetXML(true));
    EXPECT_EQ(pasted->GetTitle(), QStringLiteral("Morning"));
    EXPECT_EQ(pasted->GetItem(1)->GetTitle(), QStringLiteral("Break"));
    // Other programs get the same text.
    EXPECT_EQ(ClipboardGetUnicodeText(cfUnicodeText), playlist->GetXML(true));
}

TEST_F(ClipboardTest, TheFileListHoldsExactlyTheFileItemsWithLongPathsWhole) {
    // The path has 7 + 600 + 8 = 615 characters, far beyond a buffer of a few hundred, and its
    // ending shows whether it was cut.
    const QString longPath =
        QStringLiteral("/music/") + QString(600, QLatin1Char('x')) + QStringLiteral("/end.wav");
    const auto playlist = NewPlaylist();
    playlist->Add(File(QStringLiteral("/music/one.mp3")));
    playlist->Add(Break());
    playlist->Add(File(longPath));
    // A space and an ampersand are special in URIs, so this name must come back decoded exactly.
    playlist->Add(File(QStringLiteral("/music/with space & more.ogg")));
    CopyPlaylistToClipboard(playlist);

    ASSERT_TRUE(ClipboardHasFileList());
    // Four items went in and three paths come out: the break is skipped and the order of the files
    // is kept.
    EXPECT_EQ(Lines(ClipboardGetFileList()), (QStringList{QStringLiteral("/music/one.mp3"), longPath,
                                                          QStringLiteral("/music/with space & more.ogg")}));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/uri-list")));
}

// Two ways to have no files: a playlist of breaks only, and an empty list given to the writer.
// Neither may leave an empty file list behind, as reading one must then throw.
TEST_F(ClipboardTest, NoFileItemsNoFileList) {
    const auto playlist = NewPlaylist();
    playlist->Add(Break());
    CopyPlaylistToClipboard(playlist);
    EXPECT_TRUE(ClipboardHasFormat(ClipboardRegisterFormat(cPlaylistClipboardFormatName)));
    EXPECT_FALSE(ClipboardHasFileList());

    TClipboardWriter writer;
    writer.Empty();
    writer.SetUnicodeText(cfUnicodeText, QStringLiteral("text"));
    writer.SetFileList(std::make_shared<TStringsAdapter>());
    writer.Close();
    EXPECT_FALSE(ClipboardHasFileList());
    EXPECT_EQ(ErrorOf([] { ClipboardGetFileList(); }),
              QStringLiteral("Cannot read clipboard data: text/uri-list"));
}

// Covers custom formats written as text and as raw bytes, and the error for a format that is
// absent.
TEST_F(ClipboardTest, TextOfTheProgramsOwnFormatReadsUpToItsEnd) {
    TClipboardWriter writer;
    writer.Empty();
    // The text holds a null character in the middle, and reading stops there: "before" comes back
    // and "after" is dropped.
    writer.SetUnicodeText(QStringLiteral("application/x-test"),
                          QStringLiteral("before") + QChar(0) + QStringLiteral("after"));
    writer.SetAnsiText(QStringLiteral("application/x-bytes"), QByteArray("plain"));
    writer.Close();
    EXPECT_EQ(ClipboardGetUnicodeText(QStringLiteral("application/x-test")), QStringLiteral("before"));
    // Read through Qt directly, so the comparison shows the stored bytes themselves, with no
    // terminator added.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("application/x-bytes")),
              QByteArray("plain"));
    EXPECT_EQ(ErrorOf([] { ClipboardGetUnicodeText(QStringLiteral("application/x-none")); }),
              QStringLiteral("Cannot read clipboard data: application/x-none"));
}
