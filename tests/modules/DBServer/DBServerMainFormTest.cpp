/*
 * Drives the server's main window through its widgets and checks the slot behind it, the saved
 * settings and the log view. Each form gets the same served database and instance, so a second
 * form finds the settings that the first one saved. Log lines reach the view through the event
 * loop, so the tests process events until the expected text appears before they judge it.
 */
#include "modules/DBServer/DBServerMainForm.h"
#include "modules/DBServer/DBServerFixtures.h"

#include "Classes/Config/Configuration.h"
#include "Classes/TestSupport.h"
#include "GUI/GUITestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

class DBServerMainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fServed = ServeLiteDatabase(fInstance, fDir.path(), fDir.path(), fDatabaseID);
    }
    void TearDown() override {
        fServed->SetActive(false);
        fServed.reset();
        ReleaseInstance(fInstance);
    }
    // Every call builds a new window with its own slot for the same database, which is how the
    // tests imitate another run of the program.
    std::unique_ptr<TDBServerMainForm> NewForm() {
        return std::make_unique<TDBServerMainForm>(fInstance, ILocalDBConnectionPtr(fServed));
    }

    QTemporaryDir fDir;
    // Needs fDir to be declared above it, as the initialiser uses its path.
    std::shared_ptr<TInstanceData> fInstance = MakeServerInstance(fDir.path());
    QString fDatabaseID;
    std::shared_ptr<TServedLite> fServed;
};

// Ticking "Enable server" starts it and logs so; the settings and users are kept, so that
// the next run for the same database starts it again with the same users.
TEST_F(DBServerMainFormTest, AServerEnabledAtExitStartsAgainWithItsUsersAtTheNextRun) {
    const int port = FreeLoopbackPort();
    {
        auto form = NewForm();
        EXPECT_EQ(form->windowTitle(), "CORAVEL DB Server - " + fServed->GetCaption());
        EXPECT_FALSE(form->GetSlot()->IsRunning()) << "a new slot stays off until enabled";
        form->GetPortEdit()->setText(QString::number(port));
        // setText alone does not emit editingFinished, so the signal is sent by hand, as if the
        // user had left the field.
        Q_EMIT form->GetPortEdit()->editingFinished();
        AddServerUser(fInstance, form->GetSlot()->GetUsers(), "studio", "pw", TDBUserLevel::ulStudio);
        form->GetEnabledBox()->click();
        ASSERT_TRUE(form->GetSlot()->IsRunning()) << form->GetSlot()->GetLog().join("\n").toStdString();
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return form->GetLogView()->toPlainText().contains(
                QString("HTTP Server started on port %1").arg(port));
        })) << form->GetLogView()->toPlainText().toStdString();
        // Port, mode and certificate cannot be edited while the server is enabled.
        EXPECT_FALSE(form->GetServerGroup()->isEnabled());
        EXPECT_FALSE(form->GetCertificateGroup()->isEnabled());
        // Saved at once, not only at the end.
        const IConfigValuesPtr saved =
            fInstance->GetConfig()->ReadSectionValues("dbserver", "Database " + fServed->GetUniqueID());
        EXPECT_TRUE(saved->ReadOnOff("Enabled", false));
        EXPECT_EQ(saved->ReadString("User0_Login", ""), "studio");
    }
    // The first form ended with its block, so its slot no longer holds the port when this one
    // starts on the same number.
    auto again = NewForm();
    ASSERT_TRUE(again->GetSlot()->IsRunning()) << again->GetSlot()->GetLog().join("\n").toStdString();
    EXPECT_TRUE(again->GetEnabledBox()->isChecked());
    EXPECT_EQ(again->GetPortEdit()->text(), QString::number(port));
    const QString started = QString("HTTP Server started on port %1").arg(port);
    EXPECT_TRUE(ProcessEventsUntil([&] { return again->GetLogView()->toPlainText().contains(started); }));
    // A start from saved settings logs while the window is still being built. Lines taken over
    // from the slot's log must not be shown again as new ones.
    EXPECT_EQ(again->GetLogView()->toPlainText().count(started), 1) << "each line of the start once";
    ASSERT_EQ(again->GetSlot()->GetUsers()->GetCount(), 1);
    EXPECT_NE(again->GetSlot()->GetUsers()->Authenticate("studio", "pw"), nullptr);
}

// A start that fails leaves its line in the log and the box ticked; unticking lets the
// settings be changed again. Letters in a port field keep the port.
TEST_F(DBServerMainFormTest, AFailedStartIsLoggedAndBadPortsAreIgnored) {
    // No users or saved settings exist here, so the port is whatever the new slot begins with; the
    // field must return to it after the bad input.
    auto form = NewForm();
    const int previous = form->GetSlot()->GetPort();
    form->GetPortEdit()->setText("eighty");
    Q_EMIT form->GetPortEdit()->editingFinished();
    EXPECT_EQ(form->GetSlot()->GetPort(), previous);
    EXPECT_EQ(form->GetPortEdit()->text(), QString::number(previous));

    form->GetModeBox()->setCurrentIndex(int(TDBServerMode::smHTTPS));
    form->GetSSLPortEdit()->setText(QString::number(FreeLoopbackPort()));
    Q_EMIT form->GetSSLPortEdit()->editingFinished();
    // No file of this name is ever created in the temporary folder, which is what makes the HTTPS
    // start fail.
    form->GetCertificateEdit()->setText(fDir.filePath("missing.pem"));
    form->GetEnabledBox()->click();
    EXPECT_FALSE(form->GetSlot()->IsRunning());
    EXPECT_TRUE(form->GetEnabledBox()->isChecked());
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return form->GetLogView()->toPlainText().contains("Error starting server: ");
    })) << form->GetLogView()->toPlainText().toStdString();
    // The ticked box locks the settings, not a running server, so they stay locked after the
    // failed start until the second click unticks it.
    EXPECT_FALSE(form->GetServerGroup()->isEnabled());
    form->GetEnabledBox()->click();
    EXPECT_TRUE(form->GetServerGroup()->isEnabled());
    EXPECT_TRUE(form->GetCertificateGroup()->isEnabled());
}

// The log view keeps the newest 1000 lines.
TEST_F(DBServerMainFormTest, TheLogShowsTheNewestThousandLines) {
    auto form = NewForm();
    for (int i = 0; i < 1005; ++i)
        form->GetSlot()->AddLog(QString("line %1").arg(i));
    EXPECT_TRUE(ProcessEventsUntil([&] { return form->GetLogView()->toPlainText().endsWith("line 1004"); }));
    const QStringList lines = form->GetLogView()->toPlainText().split('\n');
    EXPECT_EQ(lines.size(), 1000);
    // value(0) gives an empty string for an empty list, so a blank view fails the check instead of
    // crashing the test.
    EXPECT_EQ(lines.value(0), "line 5");
}

} // namespace
