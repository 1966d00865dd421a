/*
 * Drives message dialogs with simulated keys, clicks and closing, and checks which button they
 * report, what Ctrl+C copies and how the window is laid out. Tests of the form itself build it
 * through Dialog and inspect it directly. ConfirmDlg returns only after its dialog is answered, so
 * there the actions are queued in a TModalScript beforehand.
 */
#include "GUI/Forms/MessageDialog.h"

#include "GUI/GUITestSupport.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// iCancel and iDefault are zero-based indices into iButtons; if left out, the second button
// cancels and the first is the default.
std::unique_ptr<TMessageForm> Dialog(const QString& iMessage, const QStringList& iButtons, int iCancel = 1,
                                     int iDefault = 0) {
    return CreateMessageDialogEx(iMessage, TMsgDlgType::mtWarning, QStringLiteral("Attention"), iCancel,
                                 iDefault, iButtons);
}

} // namespace

TEST(MessageDialogTest, CtrlCCopiesTheWindowAsText) {
    const auto form =
        Dialog(QStringLiteral("Delete the item?"), {QStringLiteral("Yes"), QStringLiteral("No && more")});
    form->show();
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    // Each caption in the copied text is followed by three spaces. Removing both ampersands from
    // "No && more" leaves the spaces on either side of them, hence the two spaces in the middle.
    const QString dashes = QString(27, QLatin1Char('-')) + QStringLiteral("\r\n");
    // Seven lines: the buttons' captions lose every "&".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), dashes + QStringLiteral("Attention\r\n") + dashes +
                                                        QStringLiteral("Delete the item?\r\n") + dashes +
                                                        QStringLiteral("Yes   No  more   \r\n") + dashes);
    EXPECT_TRUE(form->isVisible());
}

TEST(MessageDialogTest, KeysAndClosingPickTheButtons) {
    struct TCase {
        const char* fName;
        std::function<void(TMessageForm&)> fAct;
        int fResult;
    };
    // Skip is 0, Retry 1 and Abort 2. The dialog is made with cancel 2 and default 1, so
    // cancelling, Enter and the click on Skip give three different numbers.
    const TCase cases[] = {
        {"Esc presses the cancel button", [](TMessageForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }, 2},
        {"closing counts as cancel", [](TMessageForm& f) { f.close(); }, 2},
        {"Enter presses the default button", [](TMessageForm& f) { QTest::keyClick(&f, Qt::Key_Return); }, 1},
        {"a click presses its button", [](TMessageForm& f) { f.GetButtons()[0]->click(); }, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fName);
        const auto form =
            Dialog(QStringLiteral("Go on?"),
                   {QStringLiteral("Skip"), QStringLiteral("Retry"), QStringLiteral("Abort")}, 2, 1);
        form->show();
        QApplication::setActiveWindow(form.get());
        c.fAct(*form);
        EXPECT_EQ(form->GetResultButton(), c.fResult);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST(MessageDialogTest, ConfirmDlgIsTrueOnlyForYes) {
    struct TCase {
        const char* fName;
        bool fDefaultYes;
        TModalScript::TStep fAct;
        bool fResult;
    };
    // Esc and closing run with Yes as the default, so their false cannot come from the default
    // button. The click on Yes runs with No as the default for the same reason.
    const TCase cases[] = {
        {"Esc", true, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, false},
        {"closing", true, [](QWidget* w) { w->close(); }, false},
        {"Enter with Yes as default", true, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, true},
        {"Enter with No as default", false, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, false},
        {"Yes", false, [](QWidget* w) { FindChildWithText<QPushButton>(w, QStringLiteral("Yes"))->click(); },
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fName);
        QString title;
        // The step must be in place before ConfirmDlg is called, because that call blocks while
        // the dialog is open. The title is read inside the step, while the dialog still exists.
        TModalScript script({[&](QWidget* w) {
            title = w->windowTitle();
            c.fAct(w);
        }});
        EXPECT_EQ(ConfirmDlg(QStringLiteral("Really?"), c.fDefaultYes), c.fResult);
        EXPECT_EQ(script.Done(), 1u);
        EXPECT_EQ(title, QStringLiteral("Confirmation"));
    }
}

TEST(MessageDialogTest, AmpersandsShowAndALongCaptionWidensEveryButton) {
    const auto form = Dialog(QStringLiteral("Choose"),
                             {QStringLiteral("&Ok"), QStringLiteral("A much longer caption here")});
    const auto& buttons = form->GetButtons();
    ASSERT_EQ(buttons.size(), 2u);
    // Qt takes a single "&" as the mark of a shortcut letter and draws "&&" as one ampersand, so
    // the caption is doubled to show as given.
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("&&Ok"));
    EXPECT_EQ(buttons[0]->width(), buttons[1]->width());
    EXPECT_GE(buttons[1]->width(),
              buttons[1]->fontMetrics().horizontalAdvance(QStringLiteral("A much longer caption here")));
    // Every button lies inside the window.
    for (const QPushButton* button : buttons)
        EXPECT_TRUE(form->rect().contains(button->geometry()));
}

TEST(MessageDialogTest, ALongMessageWrapsAndTheWindowGrows) {
    const auto shortForm = Dialog(QStringLiteral("Short"), {QStringLiteral("OK")});
    // Replacing each of 60 spaces with "word " gives 300 characters with plenty of places to break
    // the line.
    const auto longForm =
        Dialog(QString(60, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("word ")),
               {QStringLiteral("OK")});
    const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
    EXPECT_LE(longForm->Message->width(), halfScreen);
    EXPECT_GT(longForm->height(), shortForm->height());
    // The label has room for every line of its text.
    EXPECT_GE(longForm->Message->height(), longForm->Message->heightForWidth(longForm->Message->width()));
    EXPECT_TRUE(longForm->rect().contains(longForm->Message->geometry()));
}
