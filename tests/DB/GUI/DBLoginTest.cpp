/*
 * Checks how a login chooses among the connections of the instance: a single usable connection
 * that does not ask for a login is opened directly, otherwise a dialog offers those that qualify.
 * The fixture adds each connection to the instance's list and to fOffered in the same order, so an
 * index into fOffered tells which one was opened. Connections must be closed and both lists
 * emptied between the cases of a table and before the base class tears down.
 */
#include "DB/GUI/DBLogin.h"
#include "DB/GUI/DBLoginForm.h"
#include "DBGUIFixtures.h"

#include "Classes/Lists/DatabaseList.h"
#include "DB/Access/DBConnectionPro.h"
#include "GUI/Forms/MessageDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class DBLoginTest : public DBGUIFixture {
protected:
    // The connections are closed and released while the instance they belong to is still there.
    void TearDown() override {
        TearDownConnections();
        DBGUIFixture::TearDown();
    }
    // A file connection opens without a server, so these are the ones that can succeed in the
    // tests.
    IDBConnectionPtr AddLite(bool iEnabled, TDBOptions iOptions) {
        auto connection = NewConnection();
        connection->SetEnabled(iEnabled);
        connection->SetOptions(iOptions);
        return Offer(connection);
    }
    // A connection to a PostgreSQL server that refuses every connection.
    IDBConnectionPtr AddPro(TDBOptions iOptions, const QString& iUser) {
        auto connection = CreateObject<TDBConnectionProPG>(fInstance);
        connection->SetHost("127.0.0.1:1");
        connection->SetDatabase("music");
        connection->SetUser(iUser);
        connection->SetPassword("stored secret");
        connection->SetOptions(iOptions);
        return Offer(connection);
    }
    // Both lists are filled here and nowhere else, which keeps their order the same.
    IDBConnectionPtr Offer(const IDBConnectionPtr& iConnection) {
        fInstance->GetDatabases()->Add(iConnection);
        fOffered.push_back(iConnection);
        return iConnection;
    }
    // Gives an empty string for a window that is not a message, so an unexpected window shows up
    // as a failed comparison.
    static QString MessageText(QWidget* iWindow) {
        auto* form = dynamic_cast<TMessageForm*>(iWindow);
        return form ? form->Message->text() : QString();
    }

    // Also runs between the cases of a table: each case then counts its connections from 0 and
    // finds none left open.
    void TearDownConnections() {
        for (const IDBConnectionPtr& connection : fOffered)
            connection->SetActive(false);
        fOffered.clear();
        fInstance->GetDatabases()->Clear();
    }

    std::vector<IDBConnectionPtr> fOffered;
};

// Each case sets up its connections, runs one login and compares the windows that opened, the
// result and the state of every connection.
TEST_F(DBLoginTest, ConnectsDirectlyOrAsksAsTheConnectionsAndTheirLoginOptionsSay) {
    const TDBOptions none;
    const TDBOptions management{TDBOption::dboManagementLogin};
    const TDBOptions server{TDBOption::dboDBServerLogin};
    struct TConnection {
        bool Enabled;
        TDBOptions Options;
    };
    struct TCase {
        const char* Name;
        std::vector<TConnection> Connections;
        // The number of the option that makes this kind of login ask: in the table 0 goes with
        // dboManagementLogin and 1 with dboDBServerLogin. An option set for another number does
        // not open the dialog.
        int LoginOption;
        // The row the user picks in the dialog; -1 cancels it.
        int Pick;
        // What opened: "dialog:<rows>" or the message's text.
        QStringList Windows;
        bool Result;
        // An index into Connections with the disabled ones counted, while Pick counts only the
        // rows offered. In the case "two", row 1 is Connections[2], because the disabled one
        // between them is not listed. -1 means that none is connected.
        int Connected;
    };
    const std::vector<TCase> cases = {
        {"none enabled", {{false, none}}, 0, 0, {"No database connections found."}, false, -1},
        {"one", {{true, none}}, 0, 0, {}, true, 0},
        {"a disabled one beside does not count", {{false, none}, {true, none}}, 0, 0, {}, true, 1},
        {"the mode's option set", {{true, management}}, 0, 0, {"dialog:1"}, true, 0},
        {"another mode's option", {{true, server}}, 0, 0, {}, true, 0},
        {"that mode's option", {{true, server}}, 1, 0, {"dialog:1"}, true, 0},
        {"an ordinal above 15", {{true, management}}, 16, 0, {}, true, 0},
        {"two", {{true, none}, {false, none}, {true, none}}, 0, 1, {"dialog:2"}, true, 2},
        {"two, cancelled", {{true, none}, {true, none}}, 0, -1, {"dialog:2"}, false, -1},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        for (const TConnection& connection : test.Connections)
            AddLite(connection.Enabled, connection.Options);
        QStringList windows;
        // One step serves whichever window appears and records it, so the table decides whether a
        // dialog, a message or nothing was right.
        const auto step = [&](QWidget* iWindow) {
            if (auto* login = dynamic_cast<TDBLoginForm*>(iWindow)) {
                windows << QStringLiteral("dialog:%1").arg(login->lbDatabases->count());
                if (test.Pick < 0) {
                    login->btnCancel->click();
                    return;
                }
                login->lbDatabases->setCurrentRow(test.Pick);
                login->btnOk->click();
                return;
            }
            windows << MessageText(iWindow);
            iWindow->close();
        };
        // No case expects more than one window. The second step lets an unwanted one be recorded
        // and closed, and the comparison of the windows then fails.
        TModalScript script({step, step});
        // Starts as the first connection, so a case that ends on another one shows that the login
        // replaces it.
        IDBConnectionPtr connection = fOffered.front();
        EXPECT_EQ(LoginToDatabase(fInstance, InterfaceID<IDBConnection>(), test.LoginOption, connection),
                  test.Result);
        EXPECT_EQ(windows, test.Windows);
        // All connections are checked, not just the chosen one: a login must not leave a second
        // one open.
        for (int i = 0; i < int(fOffered.size()); ++i)
            EXPECT_EQ(fOffered[std::size_t(i)]->GetState() == TDatabaseState::dsConnected,
                      i == test.Connected)
                << i;
        if (test.Result) {
            EXPECT_EQ(connection, fOffered[std::size_t(test.Connected)]);
        }
        TearDownConnections();
    }
}

// Steps through three rows of one dialog: a server connection that asks for this login, one that
// asks only for another, and a file.
TEST_F(DBLoginTest, TheDialogFillsTheLoginOnlyForServerConnectionsThatDoNotAskForIt) {
    const IDBConnectionPtr asking = AddPro({TDBOption::dboManagementLogin}, "dj");
    const IDBConnectionPtr stored = AddPro({TDBOption::dboDBServerLogin}, "engineer");
    const IDBConnectionPtr local = AddLite(true, {});
    // The form gets the list itself, so its rows match fOffered one to one and no login attempt is
    // made.
    TDBLoginForm form(nullptr, fOffered, fInstance);
    EXPECT_EQ(form.windowTitle(), "VELMAR CORAVEL Database Login");
    EXPECT_EQ(form.lbDatabases->item(1)->text(), stored->GetCaption());
    EXPECT_EQ(form.edPassword->echoMode(), QLineEdit::Password);
    // The first row is selected at creation.
    EXPECT_EQ(form.GetSelectedIndex(), 0);
    // The connection has a stored user, but it asks for the login, so the fields are open for
    // typing and start empty.
    EXPECT_TRUE(form.edUser->isEnabled());
    EXPECT_EQ(form.GetUser(), "");
    EXPECT_EQ(form.GetPassword(), "");
    form.lbDatabases->setCurrentRow(1);
    // The option set here belongs to another kind of login, so the stored user and password are
    // filled in.
    EXPECT_EQ(form.GetUser(), "engineer");
    EXPECT_EQ(form.GetPassword(), "stored secret");
    form.lbDatabases->setCurrentRow(2);
    EXPECT_FALSE(form.edUser->isEnabled());
    EXPECT_FALSE(form.edPassword->isEnabled());
    // The fields of a file connection are disabled but not cleared: the text is still that of the
    // row before.
    EXPECT_EQ(form.GetUser(), "engineer");
}

// Expects three windows in this order: the dialog, the error message and the dialog again. The
// login returns only when the second dialog is cancelled.
TEST_F(DBLoginTest, AFailedLoginIsShownAndTheDialogComesBackAsItWasUntilCancelled) {
    const IDBConnectionPtr server = AddPro({TDBOption::dboManagementLogin}, "dj");
    AddLite(true, {});
    QStringList seen;
    TModalScript script({
        [&](QWidget* iWindow) {
            auto* login = dynamic_cast<TDBLoginForm*>(iWindow);
            ASSERT_NE(login, nullptr);
            login->edUser->setText("typed");
            login->edPassword->setText("wrong");
            login->btnOk->click();
        },
        [&](QWidget* iWindow) {
            // Only the part before the first colon is compared, since the detail behind it comes
            // from the failed connection attempt.
            seen << MessageText(iWindow).section(':', 0, 0);
            iWindow->close();
        },
        [&](QWidget* iWindow) {
            auto* login = dynamic_cast<TDBLoginForm*>(iWindow);
            ASSERT_NE(login, nullptr);
            // Row, user and password are joined into one string, so "0 typed wrong" shows that the
            // selection and both entries came back.
            seen << QStringLiteral("%1 %2 %3")
                        .arg(login->GetSelectedIndex())
                        .arg(login->GetUser(), login->GetPassword());
            login->btnCancel->click();
        },
    });
    IDBConnectionPtr connection;
    EXPECT_FALSE(LoginToDatabase(fInstance, InterfaceID<IDBConnection>(), 0, connection));
    EXPECT_EQ(seen, QStringList({"Connection to database failed", "0 typed wrong"}));
    // The typed login is not kept in the settings.
    EXPECT_EQ(server->GetUser(), "dj");
    EXPECT_EQ(server->GetPassword(), "stored secret");
}

TEST_F(DBLoginTest, OnlyConnectionsOfTheRequiredInterfaceAreOffered) {
    AddLite(true, {});
    // With no option set, this connection does not ask for a login, so no dialog comes before the
    // attempt.
    AddPro({}, "dj");
    QStringList windows;
    TModalScript script({[&](QWidget* iWindow) {
        windows << MessageText(iWindow).section(':', 0, 0);
        iWindow->close();
    }});
    IDBConnectionPtr connection;
    // The only server connection is tried directly, and its failure ends the login.
    EXPECT_FALSE(LoginToDatabase(fInstance, InterfaceID<IDBConnectionPro>(), 1, connection));
    EXPECT_EQ(windows, QStringList({"Connection to database failed"}));
    // The file connection is enabled and would have opened, but it lacks the required interface
    // and must not serve as a substitute.
    EXPECT_NE(fOffered[0]->GetState(), TDatabaseState::dsConnected);
}

} // namespace
