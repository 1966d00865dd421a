/*
 * Opens the settings form of an action on a test instance, changes its controls as a user would,
 * presses OK and reads the action back. The action carries the state: a form takes its starting
 * texts from it and writes them back on OK, so later forms in a test show what earlier ones
 * stored. Where a form offers a list, the expected entries come from the instance itself. File
 * picking runs through a real modal dialog driven by a script.
 */
#include "GUI/Settings/Actions/StringActionConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/SerialPortManager.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Actions/ComPortActionConfigForm.h"
#include "GUI/Settings/Actions/DownloadFileActionConfigForm.h"
#include "GUI/Settings/Actions/ExecuteCommandActionConfigForm.h"
#include "GUI/Settings/Actions/URLActionConfigForm.h"
#include "Playlist/Actions/ComPortAction.h"
#include "Playlist/Actions/DownloadFileAction.h"
#include "Playlist/Actions/ExecuteCommandAction.h"
#include "Playlist/Actions/FileAction.h"
#include "Playlist/Actions/URLAction.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StandardActionConfigFormTest : public ::testing::Test {
protected:
    // The forms and actions are locals of the test bodies, so they are gone before the instance is
    // finalized here.
    void TearDown() override { fInstance->Finalize(); }

    // The caller owns the form. Declared after its action, it is destroyed before the action's
    // local pointer is.
    template <class TForm>
    std::unique_ptr<TForm> Open(const IInterfacePtr& iObject) {
        return std::unique_ptr<TForm>(CreateInstanceForm<TForm>(nullptr, fInstance, nullptr, iObject));
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

TEST_F(StandardActionConfigFormTest, AFileActionsNameIsTypedOrPickedAndSaved) {
    QTemporaryDir folder;
    const QString picked = folder.filePath(QStringLiteral("jingle.wav"));
    // The temporary QFile creates an empty file and closes it at the end of the statement, so the
    // path that is picked exists. The folder and the file vanish with the QTemporaryDir.
    QFile(picked).open(QIODevice::WriteOnly);
    const auto action = CreateObject<TPlayFileAction>(fInstance);
    action->SetData(QStringLiteral("/old/file.mp3"));
    const auto form = Open<TBaseFileActionConfigForm>(action);
    EXPECT_EQ(form->GetDataCaptionLabel()->text(), "Filename:");
    EXPECT_EQ(form->GetDataEdit()->text(), "/old/file.mp3");
    {
        // The script has to exist before the click, because the dialog is modal and click() comes
        // back only after it has closed. A failing ASSERT in the lambda leaves just the lambda;
        // the checks after the click still run.
        TModalScript choose({[&](QWidget* iWindow) {
            auto* dialog = dynamic_cast<QFileDialog*>(iWindow);
            ASSERT_NE(dialog, nullptr);
            // The name field holds the old name and has the focus: the path is typed over it.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), "file.mp3");
            TypeIntoFileDialog(dialog, picked);
        }});
        form->GetSelectButton()->click();
        // Proves that the step ran: if no dialog had opened, the checks inside the lambda would
        // have been skipped silently.
        EXPECT_EQ(choose.Done(), 1u);
    }
    EXPECT_EQ(form->GetDataEdit()->text(), picked);
    form->GetOkButton()->click();
    EXPECT_EQ(action->GetData(), picked);
}

TEST_F(StandardActionConfigFormTest, AStreamsDurationIsUnlimitedOrTypedAndKeepsWholeDays) {
    const auto action = CreateObject<TPlayStreamAction>(fInstance);
    action->SetURL(QStringLiteral("http://127.0.0.1:8000/live"));
    const auto unlimited = Open<TStreamActionConfigForm>(action);
    EXPECT_EQ(unlimited->GetURLEdit()->text(), "http://127.0.0.1:8000/live");
    // No duration was set on the new action, and that counts as unlimited. The duration edit is
    // locked until the other button is checked.
    EXPECT_TRUE(unlimited->GetUnlimitedButton()->isChecked());
    EXPECT_FALSE(unlimited->GetDurationEdit()->isEnabled());
    unlimited->GetDurationButton()->setChecked(true);
    EXPECT_TRUE(unlimited->GetDurationEdit()->isEnabled());
    unlimited->GetDurationEdit()->setText(QStringLiteral("1:30:00"));
    unlimited->GetStreamTitleEdit()->setText(QStringLiteral("Live"));
    unlimited->GetOkButton()->click();
    // 1:30:00 is 1 * 3600 + 30 * 60 = 5400 seconds.
    EXPECT_DOUBLE_EQ(action->GetDuration(), 5400);
    EXPECT_EQ(action->GetItemTitle(), "Live");

    // A text that is no duration stores 0, which is unlimited.
    const auto letters = Open<TStreamActionConfigForm>(action);
    // The second form shows the 5400 seconds stored by the first, formatted back to the same text.
    EXPECT_EQ(letters->GetDurationEdit()->text(), "1:30:00");
    letters->GetDurationEdit()->setText(QStringLiteral("abc"));
    letters->GetOkButton()->click();
    EXPECT_DOUBLE_EQ(action->GetDuration(), 0);

    // 90000.0004 seconds: more than a day, with a fraction that the text cannot show. The hours
    // run on past 24 instead of wrapping to 1:00:00.
    action->SetDuration(25 * 3600 + 0.0004);
    const auto long_ = Open<TStreamActionConfigForm>(action);
    EXPECT_EQ(long_->GetDurationEdit()->text(), "25:00:00");
    long_->GetOkButton()->click();
    // An untouched text must not be parsed back: "25:00:00" would give 90000 and lose the 0.0004.
    // The comparison is tight enough to notice that difference.
    EXPECT_DOUBLE_EQ(action->GetDuration(), 25 * 3600 + 0.0004);
    const auto retyped = Open<TStreamActionConfigForm>(action);
    retyped->GetDurationEdit()->setText(QStringLiteral("26:00:00"));
    retyped->GetOkButton()->click();
    // A changed text does replace the whole value, so 26:00:00 gives 93600 and nothing of the old
    // fraction remains.
    EXPECT_DOUBLE_EQ(action->GetDuration(), 26 * 3600);
}

TEST_F(StandardActionConfigFormTest, ACommandIsTypedOrPickedFromTheInstancesTemplates) {
    const auto action = CreateObject<TExecuteCommandAction>(fInstance);
    action->SetData(QStringLiteral("PLAYLIST 1 NEXT; ALL PLAYERS STOP"));
    const auto form = Open<TExecuteCommandActionConfigForm>(action);
    EXPECT_EQ(form->GetCommandBox()->currentText(), "PLAYLIST 1 NEXT; ALL PLAYERS STOP");
    const IStringsPtr templates = fInstance->GetCommandList();
    // The stored command is shown as edit text and is not added as an entry, so the count equals
    // that of the templates. The ASSERT also keeps the loop below from running past the shorter
    // list.
    ASSERT_EQ(form->GetCommandBox()->count(), templates->GetCount());
    for (int i = 0; i < templates->GetCount(); ++i)
        EXPECT_EQ(form->GetCommandBox()->itemText(i), templates->GetItem(i));
    // A free text that need not match a template; OK must store the text and not the entry last
    // chosen.
    form->GetCommandBox()->setEditText(QStringLiteral("AUTOMATION 2 ON"));
    form->GetOkButton()->click();
    EXPECT_EQ(action->GetData(), "AUTOMATION 2 ON");
}

// The machine decides which ports there are; a port it does not know is not kept either way.
TEST_F(StandardActionConfigFormTest, ASerialPortIsOneTheInstanceKnows) {
    const auto action = CreateObject<TComPortAction>(fInstance);
    action->SetData(QStringLiteral("PING"));
    // A port name that the port list is expected not to contain, so the form cannot select it.
    action->SetPort(QStringLiteral("/dev/pts/999"));
    const auto form = Open<TComPortActionConfigForm>(action);
    const IStringsPtr ports = fInstance->GetSerialPortManager()->GetPortList();
    EXPECT_EQ(form->GetDataEdit()->text(), "PING");
    ASSERT_EQ(form->GetPortBox()->count(), ports->GetCount());
    for (int i = 0; i < ports->GetCount(); ++i)
        EXPECT_EQ(form->GetPortBox()->itemText(i), ports->GetItem(i));
    // With ports the box falls back to the first entry; with an empty list there is no selection,
    // which QComboBox reports as -1.
    EXPECT_EQ(form->GetPortBox()->currentIndex(), ports->GetCount() > 0 ? 0 : -1);
    form->GetOkButton()->click();
    // OK replaces the unknown port even though nothing was touched. With ports A and B the action
    // ends up with A; with no ports it ends up with an empty name.
    EXPECT_EQ(action->GetPort(), ports->GetCount() > 0 ? ports->GetItem(0) : QString());
}

TEST_F(StandardActionConfigFormTest, ADownloadsSourceLoginAndDestinationRoundTripWithThePasswordMasked) {
    const auto action = CreateObject<TDownloadFileAction>(fInstance);
    action->SetURL(QStringLiteral("http://127.0.0.1:8080/news.mp3"));
    action->SetUser(QStringLiteral("editor"));
    action->SetPassword(QStringLiteral("s3cret"));
    action->SetLocalFilename(QStringLiteral("/data/news.mp3"));
    const auto form = Open<TDownloadFileActionConfigForm>(action);
    EXPECT_EQ(form->GetURLEdit()->text(), "http://127.0.0.1:8080/news.mp3");
    EXPECT_EQ(form->GetUserEdit()->text(), "editor");
    // The masking concerns the display only: text() of the edit still gives the real characters,
    // which is what OK stores.
    EXPECT_EQ(form->GetPasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->GetLocalFilenameEdit()->text(), "/data/news.mp3");
    form->GetPasswordEdit()->setText(QStringLiteral("new one"));
    form->GetLocalFilenameEdit()->setText(QStringLiteral("/data/later.mp3"));
    form->GetOkButton()->click();
    EXPECT_EQ(action->GetPassword(), "new one");
    EXPECT_EQ(action->GetLocalFilename(), "/data/later.mp3");
    // The user was not edited, so this shows that OK writes an untouched field back unchanged.
    EXPECT_EQ(action->GetUser(), "editor");
}

} // namespace
