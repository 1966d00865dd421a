/*
 * Drives the settings dialogs for scripts the way a user would and checks what they leave behind.
 * One test goes from the settings page through the saved configuration to a second program
 * instance in playout mode, so the configuration on disk is the only link between its two halves.
 * The other edits a single object through its dialog and reads the result back from that object.
 * Modal windows are answered by step lists, which have to exist before the click or trigger that
 * opens the window.
 */
#include "ScriptingFixture.h"

#include "GUI/GUITestSupport.h"
#include "GUI/Settings/ConfigUtility/ConfigForm.h"
#include "GUI/Settings/ObjectLists/ConfigObjectListTreeView.h"
#include "modules/Scripting/NotificationScriptConfigForm.h"
#include "modules/Scripting/NotificationScriptsConfigPageForm.h"
#include "modules/Scripting/ScriptDatabase.h"
#include "modules/Scripting/ScriptDatabaseConfigForm.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class BackgroundScriptsSettingsTest : public ScriptingFixture {
protected:
    // The node of the settings tree with that text, at any depth.
    static QTreeWidgetItem* Node(QTreeWidget* iTree, const QString& iText) {
        // The search covers the whole tree and takes the first match; null means no node has that
        // exact text, so callers check before using it.
        const auto found = iTree->findItems(iText, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
};

// As a new user: the configuration utility of a fresh root folder, its page "Background
// Scripts", "Add" with the file chosen in the file dialog and the script's dialog confirmed,
// "Save"; then the playout on the same folder loads the script, which answers a command.
TEST_F(BackgroundScriptsSettingsTest, AScriptAddedOnTheSettingsPageRunsInThePlayout) {
    const QString file =
        WriteScript("hello.kxs", "procedure OnLoad; begin SystemLog('hello from the background'); end;\n"
                                 "procedure OnExecuteCommand(iCommand: string);\n"
                                 "begin if iCommand = 'PING' then SetRuntimeData('pong', 'yes'); end;\n");
    Create("config");
    {
        // The inner block ends the form, and with it the page and the list pointer taken below,
        // before TearDown ends the instance they belong to.
        TConfigForm form(fInstance);
        form.resize(900, 600);
        {
            // A fresh folder offers the import of an older installation first: no.
            TModalScript upgrade({[](QWidget* iWindow) {
                auto* no = FindChildWithText<QPushButton>(iWindow, "No");
                ASSERT_NE(no, nullptr) << iWindow->windowTitle().toStdString();
                no->click();
            }});
            // The import question comes up during the first show, which may finish only in the
            // event loop, so the test waits for the form's own flag before it touches the tree.
            form.show();
            EXPECT_TRUE(ProcessEventsUntil([&] { return form.IsFirstShowDone(); }));
            EXPECT_EQ(upgrade.Done(), 1u);
        }
        QTreeWidgetItem* node = Node(form.GetTree(), "Background Scripts");
        ASSERT_NE(node, nullptr);
        form.GetTree()->setCurrentItem(node);
        // Pages are handed out by their base type, so the cast finds the wanted one; the pointer
        // stays null if none matches.
        TNotificationScriptsConfigPageForm* page = nullptr;
        for (TBaseConfigPageForm* candidate : form.GetPages())
            if (auto* scripts = dynamic_cast<TNotificationScriptsConfigPageForm*>(candidate))
                page = scripts;
        ASSERT_NE(page, nullptr);
        // The page edits the module's own list, which is why the counts below can be read from the
        // module.
        EXPECT_EQ(page->GetConfigObjectList(), IConfigObjectListPtr(fModule->GetNotificationScripts()));

        // Cancelling the file dialog adds nothing.
        {
            TModalScript cancel({[](QWidget* iWindow) {
                ASSERT_NE(qobject_cast<QFileDialog*>(iWindow), nullptr)
                    << iWindow->windowTitle().toStdString();
                // The step gets a plain QWidget, which has no reject(), so the slot is called by
                // name.
                QMetaObject::invokeMethod(iWindow, "reject");
            }});
            page->GetAddAction()->trigger();
            EXPECT_EQ(cancel.Done(), 1u);
        }
        EXPECT_EQ(fModule->GetNotificationScripts()->GetCount(), 0);

        // The steps answer the windows in the order they open: first the file dialog, then the new
        // script's dialog.
        TModalScript add({[&](QWidget* iWindow) {
                              // It opens in the run-script folder.
                              auto* dialog = qobject_cast<QFileDialog*>(iWindow);
                              ASSERT_NE(dialog, nullptr);
                              EXPECT_EQ(dialog->directory().absolutePath(),
                                        QDir(ScriptFolder()).absolutePath());
                              StepShot(iWindow, "backgroundscripts-1-file");
                              TypeIntoFileDialog(iWindow, file);
                          },
                          [&](QWidget* iWindow) {
                              auto* dialog = dynamic_cast<TNotificationScriptConfigForm*>(iWindow);
                              ASSERT_NE(dialog, nullptr);
                              EXPECT_EQ(dialog->windowTitle(), "Configure Notification Script");
                              EXPECT_EQ(dialog->GetFilenameEdit()->text(), file);
                              StepShot(iWindow, "backgroundscripts-2-dialog");
                              dialog->GetOkButton()->click();
                          }});
        page->GetAddAction()->trigger();
        EXPECT_EQ(add.Done(), 2u);
        const INotificationScriptListPtr scripts = fModule->GetNotificationScripts();
        ASSERT_EQ(scripts->GetCount(), 1);
        EXPECT_EQ(scripts->GetConfigObject(0)->GetCaption(), file);
        // The page's list shows the new script.
        EXPECT_TRUE(ProcessEventsUntil([&] { return page->GetTreeView()->model()->rowCount() == 1; }));
        EXPECT_EQ(page->GetTreeView()->model()->index(0, 0).data().toString(), file);
        StepShot(&form, "backgroundscripts-3-page");
        form.GetSaveButton()->click();
    }
    // "absent" is the fallback for a key that was not written, so a failed save shows up as that
    // word.
    EXPECT_EQ(fInstance->GetConfig()->ReadString("scripting", "NotificationScript0", "Type", "absent"),
              "NotificationScript");
    EXPECT_EQ(fInstance->GetConfig()->ReadString("scripting", "NotificationScript0", "Filename", "absent"),
              file);
    TearDown();

    // No script is passed here, so the new instance can know it only from the saved configuration.
    Create("playout");
    fInstance->Startup();
    // Waiting for the OnLoad line ensures the script is loaded before PING is sent.
    EXPECT_TRUE(WaitForLog("hello from the background"));
    Execute("PING");
    EXPECT_TRUE(WaitForData("pong", "yes"));
}

// The script database's dialog shows and keeps its file; "..." starts in the file typed.
TEST_F(BackgroundScriptsSettingsTest, TheScriptDatabaseDialogEditsItsFile) {
    Create("config");
    const QString file = WriteScript("db.kxs", "begin end.");
    auto database = CreateObject<TScriptDatabase>(fInstance);
    database->SetFilename(ScriptFolder() + "/old.kxs");
    std::unique_ptr<TScriptDatabaseConfigForm> form(
        CreateInstanceForm<TScriptDatabaseConfigForm>(nullptr, fInstance, nullptr, database));
    form->show();
    EXPECT_EQ(form->GetFilenameEdit()->text(), ScriptFolder() + "/old.kxs");
    form->GetFilenameEdit()->setText(file);
    {
        TModalScript choose({[&](QWidget* iWindow) {
            // "fileNameEdit" is the object name of the name field in Qt's own file dialog. The
            // database still holds old.kxs here, so finding db.kxs shows that the dialog starts
            // from the typed text.
            auto* name = iWindow->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), "db.kxs");
            StepShot(form.get(), "scriptdatabase-dialog");
            QMetaObject::invokeMethod(iWindow, "reject");
        }});
        form->GetSelectButton()->click();
        EXPECT_EQ(choose.Done(), 1u);
    }
    form->GetOkButton()->click();
    // Cancelling the file dialog left the typed path in place, and OK carried it into the
    // database.
    EXPECT_EQ(database->GetFilename(), file);
    // The form was given the database, so it goes first, and both go before the fixture ends the
    // instance.
    form.reset();
    database.reset();
}

} // namespace
