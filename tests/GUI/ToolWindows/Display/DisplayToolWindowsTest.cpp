/*
 * Tests three windows that show something, a static text, an image and a comment viewer, together
 * with their settings dialogs. Settings, commands and files go in, and the checks read the
 * window's own values as well as the Qt widgets that display them. Commands and log lines arrive
 * asynchronously, so the tests wait for them before they compare. The dialog tests share one
 * pattern: edit, see that the window is unchanged, click OK, see that it took the new values.
 */
#include "Classes/Logging/LogCategory.h"
#include "Classes/Routines/TextRoutines.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"
#include "GUI/ToolWindows/Display/CommentViewerToolWindowConfigForm.h"
#include "GUI/ToolWindows/Display/CommentViewerToolWindowForm.h"
#include "GUI/ToolWindows/Display/ImageToolWindowConfigForm.h"
#include "GUI/ToolWindows/Display/ImageToolWindowForm.h"
#include "GUI/ToolWindows/Display/StaticTextToolWindowConfigForm.h"
#include "GUI/ToolWindows/Display/StaticTextToolWindowForm.h"
#include "GUI/ToolWindows/ToolWindowFixture.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Supplies the test data: settings, files, pictures and playlists. The files lie in a temporary
// folder that belongs to the running test.
class DisplayToolWindowsTest : public TToolWindowFixture {
protected:
    // Deleted with its contents when the fixture is destroyed, so no test has to clean up its
    // files.
    QTemporaryDir fFolder;

    static IConfigValuesPtr Values(const QStringList& iLines) { return ToolWindowValues(iLines); }
    // The file is closed when the local QFile goes out of scope, so its content is on disk before
    // the caller uses the path. An existing file of the same name is overwritten.
    QString File(const QString& iName, const QByteArray& iContent) {
        const QString path = fFolder.filePath(iName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iContent);
        return path;
    }
    QString Picture(const QString& iName, int iWidth, int iHeight,
                    QImage::Format iFormat = QImage::Format_RGB32) {
        QImage image(iWidth, iHeight, iFormat);
        // A new QImage has undefined pixels, so it is filled before it is saved. What the picture
        // shows does not matter here, only its size and that it can be read.
        image.fill(0);
        const QString path = fFolder.filePath(iName);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // Makes one item for each comment, in the given order. An empty list gives a playlist without
    // items, while a list with one empty string gives one item without a comment; the viewer
    // treats the two differently.
    IPlaylistPtr Items(const QStringList& iComments) {
        auto playlist = CreateObject<TPlaylist>(fInstance);
        for (const QString& comment : iComments) {
            auto item = CreateObject<TFilePlaylistItem>(fInstance);
            item->SetComment(comment);
            playlist->Add(item);
        }
        return playlist;
    }
};

TEST_F(DisplayToolWindowsTest, TheStaticTextTakesItsCommandsByItsRemoteIDInAnyCase) {
    auto window = Make<TStaticTextToolWindowForm>({"RemoteID=STUDIO1", "Text=Welcome"});
    TToolWindowPanel& panel = *window->GetPanel();
    Execute("studio1 TEXT Hello");
    EXPECT_EQ(window->GetText(), "Hello") << "the prefix is compared upper-cased";
    Execute("STUDIO1 text Hi");
    EXPECT_EQ(window->GetText(), "Hello") << "the window's words are exact";
    Execute("STUDIO1 BACKGROUNDCOLOR #00FF00");
    EXPECT_EQ(panel.GetBackgroundColor(), HTMLColorToColor("#00FF00", 0));
    // A colour name is no valid value for this command, so the green set one step earlier has to
    // stay.
    Execute("STUDIO1 BACKGROUNDCOLOR green");
    EXPECT_EQ(panel.GetBackgroundColor(), HTMLColorToColor("#00FF00", 0)) << "no colour keeps the colour";
    Execute("STUDIO1 FONTNAME Courier");
    Execute("STUDIO1 FONTSIZE 18");
    Execute("STUDIO1 FONTSTYLE 1");
    Execute("STUDIO1 FONTCOLOR #0000FF");
    EXPECT_EQ(panel.GetFontSettings().Name, "Courier");
    EXPECT_EQ(panel.GetFontSettings().Size, 18);
    EXPECT_TRUE(panel.GetFontSettings().Style.Contains(TFontStyle::fsBold));
    EXPECT_EQ(panel.GetFontSettings().Color, HTMLColorToColor("#0000FF", 0));
    // The panel's widget font must follow as well, not just the stored font settings.
    EXPECT_EQ(panel.font().pointSize(), 18);
    Execute("STUDIO1 TEXT \"\"");
    EXPECT_EQ(window->GetText(), "");
    EXPECT_EQ(window->GetCaption(), "Static Text ()");
    // None of it is stored.
    window->SetConfig(Values({"Text=Welcome"}));
    EXPECT_EQ(window->GetText(), "Welcome");
}

TEST_F(DisplayToolWindowsTest, AClickOnTheStaticTextRunsItsCommandAndWithoutOneNothing) {
    auto window = Make<TStaticTextToolWindowForm>({"RemoteID=S1", "Text=Idle"});
    window->show();
    QTest::mouseClick(window->GetPanel(), Qt::LeftButton);
    // Nothing should happen, and that can only be seen after a wait: first for the delivery of
    // anything sent, then for the events it may have posted to this thread. Checking straight
    // after the click would prove nothing.
    ASSERT_TRUE(WaitForDelivery(fInstance));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->GetText(), "Idle");
    EXPECT_EQ(window->GetConfig()->ReadString("ClickCommand", "absent"), "absent")
        << "an empty command is not written";

    // The text holds two commands, separated by a semicolon and addressed to this same window, so
    // their effect can be read from its text and its background.
    window->SetConfig(Values({"ClickCommand=S1 TEXT Clicked;S1 BACKGROUNDCOLOR #FF0000"}));
    QTest::mouseClick(window->GetPanel(), Qt::LeftButton);
    // The commands do not run inside the click, so the events are processed until the result
    // shows.
    EXPECT_TRUE(ProcessEventsUntil([&] { return window->GetText() == "Clicked"; }));
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return window->GetPanel()->GetBackgroundColor() == HTMLColorToColor("#FF0000", 0);
    })) << "both commands of the text ran";
    EXPECT_EQ(window->GetConfig()->ReadString("ClickCommand", ""),
              "S1 TEXT Clicked;S1 BACKGROUNDCOLOR #FF0000");
}

TEST_F(DisplayToolWindowsTest, TheStaticTextsSettingsDialogPreviewsTheTextAndOffersTheCommands) {
    auto window = Make<TStaticTextToolWindowForm>({"Text=News", "ClickCommand=ALL PLAYERS STOP"});
    std::unique_ptr<TStaticTextToolWindowConfigForm> dialog(
        static_cast<TStaticTextToolWindowConfigForm*>(window->GetConfigForm(nullptr)));
    EXPECT_EQ(dialog->GetTextEdit()->text(), "News");
    EXPECT_EQ(dialog->GetCommandBox()->currentText(), "ALL PLAYERS STOP");
    dialog->GetTextEdit()->setText("Weather");
    EXPECT_EQ(dialog->GetPreview()->text(), "Weather");
    // Types a command that need not be in the box's list. The window's text is checked next to see
    // that neither edit has reached it yet.
    dialog->GetCommandBox()->setEditText("PLAYLIST 1 NEXT");
    EXPECT_EQ(window->GetText(), "News");
    dialog->GetOkButton()->click();
    EXPECT_EQ(window->GetText(), "Weather");
    EXPECT_EQ(window->GetClickCommand(), "PLAYLIST 1 NEXT");
}

// A picture that cannot be shown, each as the only one: the placeholder, one log line, and
// the window goes on. The huge picture is refused from its header's size, before any of it
// is decoded, so the GUI thread spends no time on it.
TEST_F(DisplayToolWindowsTest, TheImageShowsAPlaceholderAndLogsOneLineForAMissingAHugeOrACorruptPicture) {
    ASSERT_TRUE(fFolder.isValid());
    // The file begins with the PNG signature and goes on with filler, so it is recognised as a PNG
    // and fails only when it is read further.
    QByteArray corrupt = "\x89PNG\r\n\x1a\n";
    corrupt += QByteArray(64, '\x5a');
    // The huge picture has one bit for each pixel, which keeps 20000 x 20000 pixels at 50 million
    // bytes in memory while the test writes it. The default format with four bytes for each pixel
    // would need 1.6 billion.
    const struct {
        QString File;
        const char* Reason;
    } cases[] = {
        {fFolder.filePath("missing.png"), "does not exist"},
        {Picture("huge.png", 20000, 20000, QImage::Format_Mono), "too large (20000 x 20000 pixels)"},
        {File("corrupt.png", corrupt), ""},
        {File("text.png", "this is no picture"), ""},
    };
    for (const auto& test : cases) {
        // Created anew for each case and before the window, so it sees the line logged while the
        // settings are applied and none from the case before.
        TLogWatcher log(fInstance);
        auto window = Make<TImageToolWindowForm>({"Filename=" + test.File});
        EXPECT_TRUE(window->ShowsPlaceholder()) << test.File.toStdString();
        EXPECT_TRUE(window->GetPictureLabel()->pixmap().isNull());
        EXPECT_FALSE(window->GetPictureLabel()->text().isEmpty());
        EXPECT_EQ(window->GetFilename(), test.File);
        EXPECT_GT(window->GetPreferredHeight(), 0);
        const auto lines = log.SettledLines();
        // Fatal, because the next lines read the first entry. More than one line is a failure too.
        ASSERT_EQ(lines.size(), 1u) << test.File.toStdString();
        // Entry 0 of a log line is its category and entry 1 its text. A picture that cannot be
        // shown is a warning, not an error.
        EXPECT_EQ(lines[0]->GetData(0).toInt(), int(TLogCategory::lcWarning));
        const QString line = lines[0]->GetData(1).toString();
        EXPECT_TRUE(line.startsWith("Cannot show the image " + test.File + ": ")) << line.toStdString();
        EXPECT_TRUE(line.contains(test.Reason)) << line.toStdString();
        // The window still works: it takes the next picture.
        window->SetFilename(Picture("small.png", 30, 20));
        EXPECT_FALSE(window->ShowsPlaceholder());
    }
}

TEST_F(DisplayToolWindowsTest, TheImageShowsItsPictureUnscaledAndKeepsItWhenTheNextFileFails) {
    ASSERT_TRUE(fFolder.isValid());
    const QString picture = Picture("logo.png", 120, 48);
    auto window = Make<TImageToolWindowForm>({"Filename=" + picture});
    EXPECT_EQ(window->GetCaption(), "Image (logo.png)");
    EXPECT_EQ(window->GetPicture().size(), QSize(120, 48));
    EXPECT_EQ(window->GetPictureLabel()->pixmap().size(), QSize(120, 48));
    // Equal to the picture's own height of 48, with nothing added.
    EXPECT_EQ(window->GetPreferredHeight(), 48);
    EXPECT_EQ(window->GetConfig()->ReadString("Filename", ""), picture);
    {
        TLogWatcher log(fInstance);
        // The window takes over the new file name even though the file is missing, and only the
        // picture stays the old one. The last check of this test relies on that and expects
        // "gone.png".
        window->SetFilename(fFolder.filePath("gone.png"));
        EXPECT_EQ(window->GetPicture().size(), QSize(120, 48)) << "the previous picture stays";
        EXPECT_FALSE(window->ShowsPlaceholder());
        EXPECT_EQ(log.SettledLines().size(), 1u);
    }
    // A missing key keeps the file.
    window->SetConfig(Values({}));
    EXPECT_EQ(window->GetFilename(), fFolder.filePath("gone.png"));
}

TEST_F(DisplayToolWindowsTest, TheImagesSettingsDialogReportsABadFileAndAppliesAGoodOne) {
    ASSERT_TRUE(fFolder.isValid());
    auto window = Make<TImageToolWindowForm>();
    std::unique_ptr<TImageToolWindowConfigForm> dialog(
        static_cast<TImageToolWindowConfigForm*>(window->GetConfigForm(nullptr)));
    QString reported;
    // Has to be set up before ChooseFile, which opens a modal box and does not return until the
    // box is closed. The script reads the message and then rejects the box.
    TModalScript answer({[&](QWidget* iBox) {
        if (auto* message = iBox->findChild<QLabel*>("Message"))
            reported = message->text();
        // Called by name because the box is known here only as a plain QWidget.
        QMetaObject::invokeMethod(iBox, "reject");
    }});
    dialog->ChooseFile(File("bad.png", "no picture"));
    EXPECT_EQ(answer.Done(), 1u) << "the dialog reports what the window only logs";
    EXPECT_TRUE(reported.startsWith("Cannot show the image ")) << reported.toStdString();
    // A file that cannot be shown does not become the dialog's choice, so OK could not hand it to
    // the window.
    EXPECT_TRUE(dialog->GetChosenFile().isEmpty());
    const QString good = Picture("good.png", 40, 30);
    dialog->ChooseFile(good);
    EXPECT_EQ(dialog->GetPreview()->pixmap().size(), QSize(40, 30)) << "shown at once";
    EXPECT_TRUE(window->GetFilename().isEmpty());
    dialog->GetOkButton()->click();
    EXPECT_EQ(window->GetFilename(), good);
    EXPECT_EQ(window->GetPicture().size(), QSize(40, 30));
}

TEST_F(DisplayToolWindowsTest, TheCommentViewerShowsTheFirstItemsCommentAndRefusesOtherDrags) {
    auto window = Make<TCommentViewerToolWindowForm>();
    EXPECT_EQ(window->GetPreferredHeight(), 200);
    EXPECT_EQ(window->GetTextFont().Name, "Arial");
    // Three items are given, and only the comment of the first may appear.
    window->ShowItems(Items({"First comment", "Second", "Third"}));
    EXPECT_EQ(window->GetTextBox()->toPlainText(), "First comment");
    window->ShowItems(Items({}));
    EXPECT_EQ(window->GetTextBox()->toPlainText(), "First comment") << "no item changes nothing";
    window->ShowItems(Items({""}));
    EXPECT_EQ(window->GetTextBox()->toPlainText(), "") << "an item without comment empties the box";

    // Text or files from another program are no items of a list of the program.
    window->show();
    QMimeData data;
    data.setText("a comment");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A text box receives drags through its viewport, so the event is sent there. sendEvent
    // returns after the event was handled, which lets the next line read the answer and lets the
    // event and its data live on the stack.
    QApplication::sendEvent(window->GetTextBox()->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(DisplayToolWindowsTest, TheCommentViewersLookIsStoredAndEditedInItsDialog) {
    auto window = Make<TCommentViewerToolWindowForm>(
        {"FontName=Courier", "FontSize=12", "BackgroundColor=#FFFF00", "Alignment=Center"});
    EXPECT_EQ(window->GetTextFont().Name, "Courier");
    EXPECT_EQ(window->GetBackgroundColor(), HTMLColorToColor("#FFFF00", 0));
    EXPECT_EQ(window->GetTextAlignment(), Qt::AlignHCenter);
    // Base is the palette role that text widgets paint their background with, so this checks the
    // colour on the widget and not only the stored setting.
    EXPECT_EQ(window->GetTextBox()->palette().color(QPalette::Base), QColor(255, 255, 0));
    window->SetConfig(Values({"Alignment=Middle"}));
    EXPECT_EQ(window->GetTextAlignment(), Qt::AlignHCenter) << "an unknown alignment keeps the current one";
    // Read after the bad alignment was applied: the stored text is still "Center", and the font
    // name, which that call did not mention, is kept as well.
    const IConfigValuesPtr stored = window->GetConfig();
    EXPECT_EQ(stored->ReadString("Alignment", ""), "Center");
    EXPECT_EQ(stored->ReadString("FontName", ""), "Courier");

    std::unique_ptr<TCommentViewerToolWindowConfigForm> dialog(
        static_cast<TCommentViewerToolWindowConfigForm*>(window->GetConfigForm(nullptr)));
    EXPECT_EQ(dialog->GetPreview()->toPlainText(), "This is a demo comment.");
    // The buttons are addressed by index: 1 is centred, matching the window, and 2, chosen below,
    // is right-aligned.
    EXPECT_TRUE(dialog->GetAlignmentButton(1)->isChecked());
    EXPECT_EQ(dialog->GetPreview()->font().family(), window->GetTextBox()->font().family());
    dialog->GetAlignmentButton(2)->setChecked(true);
    EXPECT_EQ(window->GetTextAlignment(), Qt::AlignHCenter);
    dialog->GetOkButton()->click();
    EXPECT_EQ(window->GetTextAlignment(), Qt::AlignRight);
    // The dialog hands back the whole look, so a font that nobody touched in it has to come
    // through unchanged.
    EXPECT_EQ(window->GetTextFont().Name, "Courier");
}

} // namespace
