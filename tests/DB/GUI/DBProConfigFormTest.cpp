/*
 * Drives the settings dialog of a database connection through its buttons and checks the results
 * in the message windows, the test server's database, the connection object and the stored
 * preferences. A test prepares fPG first and then builds a form, which fills its fields from that
 * connection and from the configuration. Two tests work on a real PostgreSQL server; the third
 * needs none, as it only saves and reloads settings. Message windows are modal, so their answers
 * are queued before the button that opens them is clicked.
 */
#include "DB/GUI/Admin/DBProConfigForm.h"
#include "DBGUIFixtures.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/PGTestServer.h"
#include "Classes/SQL/SQLConnection.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// The dialog on a PostgreSQL connection of the fixture's instance; SQL Server cannot run
// here, so its form is shown only to open and to name its default login.
class DBProConfigFormTest : public DBGUIFixture {
protected:
    void SetUp() override {
        DBGUIFixture::SetUp();
        // Comes after the base SetUp because the connection is created on fInstance.
        fPG = CreateObject<TDBConnectionProPG>(fInstance);
    }
    void TearDown() override {
        // Gives up the fixture's reference before the base class takes down the instance the
        // connection was created on.
        fPG.reset();
        DBGUIFixture::TearDown();
    }
    // Each call builds a new form on the same fPG, so a later form shows what an earlier one has
    // saved.
    std::unique_ptr<TDBProPGConfigForm> Form() {
        return std::unique_ptr<TDBProPGConfigForm>(
            CreateInstanceForm<TDBProPGConfigForm>(nullptr, fInstance, nullptr, fPG));
    }
    // The connection on the test server's database, logging in as iUser.
    void OnServer(const QString& iDatabase, const QString& iUser) {
        fPG->SetHost(QString("127.0.0.1:%1").arg(TPGTestServer::Shared().Port()));
        fPG->SetDatabase(iDatabase);
        fPG->SetUser(iUser);
    }
    // Runs iAction while the message windows it opens are answered with their first button.
    QStringList Messages(const std::function<void()>& iAction, std::size_t iExpected = 1) {
        QStringList messages;
        std::vector<TModalScript::TStep> steps;
        for (std::size_t i = 0; i < iExpected; ++i)
            steps.push_back(AnswerMessage(0, messages));
        TModalScript script(steps);
        iAction();
        // Fewer windows than iExpected leave steps undone and fail here. With 0 the script is
        // empty and so is the returned list.
        EXPECT_EQ(script.Done(), iExpected);
        return messages;
    }
    // iCheck must be a complete boolean SQL expression, as it is pasted into the CASE. Turning it
    // into 'yes' or 'no' avoids depending on how a boolean is delivered; a NULL falls into the
    // ELSE and counts as not granted. Result columns count from 1.
    static bool Granted(const ISQLConnectionPtr& iSQL, const QString& iCheck) {
        const ISQLResultSetPtr rows =
            iSQL->PrepareStatement("SELECT CASE WHEN " + iCheck + " THEN 'yes' ELSE 'no' END")
                ->ExecuteQueryPrepared();
        return rows->First() && rows->GetString(1) == "yes";
    }

    std::shared_ptr<TDBConnectionProPG> fPG;
};

TEST_F(DBProConfigFormTest, TheSetupLoginSetsTheDatabaseAndItsRolesUpWhileTheDefaultLoginCannot) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    const QString database = server.CreateDatabase("pro_config_form");
    // A second connection with the server's own login prepares the role and later checks the
    // results independently of the dialog.
    const ISQLConnectionPtr owner = CreateSQLConnection(server.ConnectionString(database));
    // Roles belong to the whole server and not to one database, so studio_pc may be left from an
    // earlier run and would make CREATE ROLE fail.
    owner->PrepareStatement("DROP ROLE IF EXISTS studio_pc")->ExecuteUpdatePrepared();
    owner->PrepareStatement("CREATE ROLE studio_pc LOGIN")->ExecuteUpdatePrepared();
    OnServer(database, "studio_pc");
    auto form = Form();
    EXPECT_EQ(form->edHostname->text(), fPG->GetHost());
    EXPECT_EQ(form->edDatabase->text(), database);
    ASSERT_TRUE(form->cbSetupLoginIsDefaultLogin->isChecked());
    EXPECT_FALSE(form->edSetupUser->isEnabled());

    // With the default login the studio's account has no right to make the tables.
    QStringList messages = Messages([&] { form->btnSetup->click(); });
    ASSERT_EQ(messages.size(), 1);
    // The wording of the error is left open; only a report of success is ruled out.
    EXPECT_NE(messages[0], "Setup completed successfully.");

    // The box starts checked, so this click unchecks it and opens the separate setup fields.
    form->cbSetupLoginIsDefaultLogin->click();
    EXPECT_TRUE(form->edSetupUser->isEnabled());
    form->edSetupUser->setText("ondalis");
    EXPECT_EQ(Messages([&] { form->btnTestSetupLogin->click(); }), QStringList({"Setup login OK."}));
    EXPECT_EQ(Messages([&] { form->btnSetup->click(); }), QStringList({"Setup completed successfully."}));
    // Setup also brings the new database's ID into the form.
    EXPECT_FALSE(form->edDatabaseID->text().isEmpty());
    EXPECT_EQ(ReadDBSchemaVersion(owner), cDBSchemaVersion);

    // The expected reports have one line for each role in this order, such as "ondalis_dj:
    // created", so the order matters. As roles are shared by the whole server, nothing may have
    // created these six before the first click.
    const QStringList levels = {"ondalis_readonly",      "ondalis_studio",  "ondalis_dj",
                                "ondalis_foldermanager", "ondalis_manager", "ondalis_admin"};
    QString created, existing;
    for (const QString& role : levels) {
        created += role + ": created\n";
        existing += role + ": already exists\n";
    }
    EXPECT_EQ(Messages([&] { form->btnCreateRoles->click(); }), QStringList({created.trimmed()}));
    // The second run finds all six roles in place and reports that as a normal result.
    EXPECT_EQ(Messages([&] { form->btnCreateRoles->click(); }), QStringList({existing.trimmed()}));
    // Permissions come last because a GRANT needs both the tables from the setup and the roles
    // from the previous step.
    EXPECT_EQ(Messages([&] { form->btnRolePermissions->click(); }),
              QStringList({"Role permissions set successfully."}));
    // These functions answer for the named role, so the owner can check each level without logging
    // in as it. The denied cases matter as much as the granted ones, since they show where a level
    // ends.
    EXPECT_TRUE(Granted(owner, "has_table_privilege('ondalis_readonly', 'items', 'SELECT')"));
    EXPECT_FALSE(Granted(owner, "has_table_privilege('ondalis_readonly', 'items', 'INSERT')"));
    EXPECT_TRUE(Granted(owner, "has_table_privilege('ondalis_dj', 'playlist', 'INSERT')"));
    EXPECT_FALSE(Granted(owner, "has_table_privilege('ondalis_manager', 'config', 'UPDATE')"));
    // Drawing the next number from a sequence needs a right of its own; the right to insert into
    // the table does not include it.
    EXPECT_TRUE(
        Granted(owner, "has_sequence_privilege('ondalis_foldermanager', 'folders_idx_seq', 'USAGE')"));

    // Expects no window: the check puts its finding into the label.
    EXPECT_EQ(Messages([&] { form->btnUpgradeCheckClick(); }, 0), QStringList());
    EXPECT_EQ(form->lblUpgradeCurrent->text(), QString::number(cDBSchemaVersion));
    // The schema is already current, and the upgrade still reports success and then shows the
    // reminder as a second window.
    EXPECT_EQ(Messages([&] { form->btnUpgradeUpgradeClick(); }, 2),
              QStringList({"Upgrade completed successfully.",
                           "If you are using the multi-user security features, remember to update the role "
                           "permissions."}));
}

TEST_F(DBProConfigFormTest, AnEmptyIDIsAskedForTwiceAndTheSecondYesReadsItWithSQL) {
    ONDALIS_REQUIRE_PG_SERVER();
    TPGTestServer& server = TPGTestServer::Shared();
    const QString database = server.CreateDatabase("pro_config_id");
    // The database is set up without the dialog, and the returned ID is what the dialog has to
    // find later.
    const QString id =
        SetupDatabase(CreateSQLConnection(server.ConnectionString(database)), TDBDialect::ddProPG);
    OnServer(database, "ondalis");
    fPG->SetDatabaseID(QString());
    auto form = Form();
    QStringList messages;
    {
        // Button 1 declines the first question, which brings the same question up again. Button 0
        // then accepts it, and the last answer closes the report.
        TModalScript script(
            {AnswerMessage(1, messages), AnswerMessage(0, messages), AnswerMessage(0, messages)});
        form->GetOkButton()->click();
        EXPECT_EQ(script.Done(), 3u);
    }
    const QString question = "Database ID has not yet been retrieved. Do you want to retrieve it now?";
    EXPECT_EQ(messages, QStringList({question, question, "Database ID retrieved successfully."}));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(fPG->GetDatabaseID(), id);

    // A database without its ID row is no success: the dialog stays open.
    CreateSQLConnection(server.ConnectionString(database))
        ->PrepareStatement("DELETE FROM config WHERE name='dbid'")
        ->ExecuteUpdatePrepared();
    fPG->SetDatabaseID(QString());
    // The first form has already been accepted, so a new one is needed for its result to mean
    // anything.
    form = Form();
    messages.clear();
    {
        TModalScript script(
            {AnswerMessage(1, messages), AnswerMessage(0, messages), AnswerMessage(0, messages)});
        form->GetOkButton()->click();
        EXPECT_EQ(script.Done(), 3u);
    }
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[2], "Database ID not found in config table.");
    EXPECT_NE(form->result(), QDialog::Accepted);
}

TEST_F(DBProConfigFormTest, TheSetupLoginIsKeptPerDatabaseAndItsPasswordNeverInClear) {
    // The ID becomes part of the section name, which keeps the setup logins of different databases
    // apart.
    fPG->SetDatabaseID("{station-a}");
    fPG->SetHost("db1:5433");
    const IConfigurationPtr config = fInstance->GetConfig();
    const QString section = "DBSetup {station-a}";
    {
        auto form = Form();
        form->cbSetupLoginIsDefaultLogin->click();
        form->edSetupUser->setText("postgres");
        form->edSetupPassword->setText("s3cret-pw");
        form->cbSaveSetupPassword->setChecked(true);
        form->edDatabase->setText("music");
        form->Save();
    }
    // The database name goes to the connection, while the setup login goes to the configuration
    // section.
    EXPECT_EQ(fPG->GetDatabase(), "music");
    // The default passed in is the opposite of the expected value, so a missing entry would fail
    // the check. The later reads use the same device.
    EXPECT_FALSE(config->ReadOnOff("preferences", section, "UseDefaultLogin", true));
    EXPECT_EQ(config->ReadString("preferences", section, "SetupUser", ""), "postgres");
    const QString stored = config->ReadString("preferences", section, "SetupPassword", "");
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains("s3cret")) << stored.toStdString();
    // ReadString sees the stored form and ReadPassword the original, so the password is kept in a
    // form that can be turned back.
    EXPECT_EQ(config->ReadPassword("preferences", section, "SetupPassword", ""), "s3cret-pw");
    {
        auto form = Form();
        EXPECT_FALSE(form->cbSetupLoginIsDefaultLogin->isChecked());
        EXPECT_TRUE(form->edSetupPassword->isEnabled());
        EXPECT_EQ(form->edSetupUser->text(), "postgres");
        EXPECT_EQ(form->edSetupPassword->text(), "s3cret-pw");
        EXPECT_TRUE(form->cbSaveSetupPassword->isChecked());
        form->cbSaveSetupPassword->setChecked(false);
        form->Save();
    }
    // Saving with the box unchecked overwrites the stored password with an empty text; the default
    // "x" would show up if the entry were missing.
    EXPECT_EQ(config->ReadString("preferences", section, "SetupPassword", "x"), "");
    {
        auto form = Form();
        EXPECT_TRUE(form->edSetupPassword->text().isEmpty());
        EXPECT_FALSE(form->cbSaveSetupPassword->isChecked());
        // This time the box was loaded unchecked, so the same click checks it.
        form->cbSetupLoginIsDefaultLogin->click();
        form->Save();
    }
    EXPECT_TRUE(config->ReadOnOff("preferences", section, "UseDefaultLogin", false));
    // Going back to the default login also empties the stored setup user.
    EXPECT_EQ(config->ReadString("preferences", section, "SetupUser", "x"), "");

    const auto mssql = CreateObject<TDBConnectionProMSSQL>(fInstance);
    std::unique_ptr<TDBProMSSQLConfigForm> other(
        CreateInstanceForm<TDBProMSSQLConfigForm>(nullptr, fInstance, nullptr, mssql));
    EXPECT_EQ(other->gbDefaultLogin->title(), "Default Login (leave empty to use Windows authentication)");
}

} // namespace
