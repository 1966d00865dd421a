/*
 * Drives the remote control console through its own widgets: a command goes into the combo box, is
 * executed by button or Enter key, and is read back from the log's plain text. Executed commands
 * reach the log through the event loop and are waited for, while lines added with AddLogLine are
 * read at once. Each test gets a fresh instance and form.
 */
#include "GUI/MainWindow/RemoteControlConsoleForm.h"

#include "Classes/Instance/RemoteController.h"
#include "GUI/GUITestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RemoteControlConsoleFormTest : public testing::Test {
protected:
    void SetUp() override { fForm.reset(CreateInstanceForm<TRemoteControlConsoleForm>(nullptr, fInstance)); }
    // The form was made on the instance, so it goes first.
    void TearDown() override {
        fForm.reset();
        ReleaseInstance(fInstance);
    }
    // Splitting an empty text would give one empty part; skipping those makes an empty log count
    // as 0 lines.
    QStringList Lines() const { return fForm->Log()->toPlainText().split('\n', Qt::SkipEmptyParts); }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::unique_ptr<TRemoteControlConsoleForm> fForm;
};

TEST_F(RemoteControlConsoleFormTest, OffersTheVocabularyAndLogsWhatIsExecuted) {
    EXPECT_GT(fForm->Command()->count(), 0);
    EXPECT_NE(fForm->Command()->findText("ON AIR"), -1);

    fForm->Command()->setEditText("PLAYLIST 1 NEXT");
    fForm->ExecuteButton()->click();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Lines().size() == 1; }));
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d: PLAYLIST 1 NEXT$")
                    .match(Lines()[0])
                    .hasMatch())
        << Lines()[0].toStdString();

    // Enter in the command box executes too; an unknown command is logged like any other.
    fForm->Command()->setEditText("NO SUCH COMMAND");
    QTest::keyClick(fForm->Command()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Lines().size() == 2; }));
    EXPECT_TRUE(Lines()[1].endsWith(": NO SUCH COMMAND"));
}

TEST_F(RemoteControlConsoleFormTest, KeepsTheNewestFiftyLines) {
    for (int i = 1; i <= 51; ++i)
        fForm->AddLogLine(QStringLiteral("line %1").arg(i));
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 50);
    EXPECT_TRUE(lines.first().endsWith(": line 2"));
    EXPECT_TRUE(lines.last().endsWith(": line 51"));
}

TEST_F(RemoteControlConsoleFormTest, ClosingOnlyHidesIt) {
    fForm->show();
    fForm->AddLogLine("kept");
    fForm->close();
    EXPECT_FALSE(fForm->isVisible());
    EXPECT_EQ(Lines().size(), 1);
}

} // namespace
