/*
 * Opens the settings dialogs of the log interfaces without a user and checks both directions:
 * configured values appear in the fields, and edited fields end up in the interface. Each test
 * builds an interface from configuration lines, hands it to a form, changes widgets and then
 * saves, either by calling Save or by clicking OK. The click matters where the dialog may refuse
 * to close. One test goes on to start a title, so that the saved settings are also seen in a
 * request at the loopback server.
 */
#include "modules/HTTP/HTTPLogInterfaceConfigForm.h"
#include "modules/HTTP/Icecast2LogInterfaceConfigForm.h"
#include "modules/HTTP/TuneInLogInterfaceConfigForm.h"

#include "Classes/TestSupport.h"
#include "HTTPTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

class LogInterfaceConfigFormsTest : public THTTPFixture {};

// Gives each row as "name=value". A cell that was never filled has no item and reads as empty, so
// the spare row at the end shows up as "=".
QStringList Rows(const QTableWidget* iTable) {
    QStringList rows;
    for (int i = 0; i < iTable->rowCount(); ++i) {
        const QTableWidgetItem* name = iTable->item(i, 0);
        const QTableWidgetItem* value = iTable->item(i, 1);
        rows << (name ? name->text() : QString()) + "=" + (value ? value->text() : QString());
    }
    return rows;
}

// The table takes ownership of the new items and deletes those they replace. The row must exist
// already, because setItem adds none; the tests write into the empty row that the dialog offers.
void SetRow(QTableWidget* iTable, int iRow, const QString& iName, const QString& iValue) {
    iTable->setItem(iRow, 0, new QTableWidgetItem(iName));
    iTable->setItem(iRow, 1, new QTableWidgetItem(iValue));
}

TEST_F(LogInterfaceConfigFormsTest, TheHTTPDialogEditsTheURLTheParametersTheCredentialsAndTheScope) {
    const auto logInterface = Make<THTTPGetLogInterface>(
        {"BaseURL=http://example.org/now", "Param0=title", "Value0=%b", "OnStart=on", "OnStop=off"});
    // No parent is passed, so the smart pointer alone owns the form.
    const std::unique_ptr<THTTPLogInterfaceConfigForm> form(
        CreateInstanceForm<THTTPLogInterfaceConfigForm>(nullptr, fInstance, nullptr, logInterface));
    EXPECT_EQ(form->GetPages()->tabText(0), "General");
    EXPECT_EQ(form->GetBaseURLEdit()->text(), "http://example.org/now");
    QTableWidget* parameters = form->GetParametersEditor();
    // An empty row takes the next parameter, and another follows once it is filled.
    EXPECT_EQ(Rows(parameters), (QStringList{"title=%b", "="}));
    SetRow(parameters, 1, "artist", "%a");
    EXPECT_EQ(Rows(parameters), (QStringList{"title=%b", "artist=%a", "="}));
    EXPECT_FALSE(form->GetUTF8EncodingCheckBox()->isChecked()) << "a section without the key";
    EXPECT_EQ(form->GetPasswordEdit()->echoMode(), QLineEdit::Password);
    QListWidget* scope = form->GetScopeList();
    // Row 0 stands for OnStart and row 1 for OnStop, as the on and off of the configuration show.
    // Both are flipped below, so a mix-up of the two would be noticed after saving.
    ASSERT_EQ(scope->count(), 2);
    EXPECT_EQ(scope->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(scope->item(1)->checkState(), Qt::Unchecked);

    form->GetBaseURLEdit()->setText("http://example.org/played");
    form->GetUTF8EncodingCheckBox()->setChecked(true);
    form->GetUserEdit()->setText("station");
    form->GetPasswordEdit()->setText("secret");
    scope->item(0)->setCheckState(Qt::Unchecked);
    scope->item(1)->setCheckState(Qt::Checked);
    // Called directly, without the OK button, so only the transfer of the fields to the interface
    // is tested here.
    form->Save();
    EXPECT_EQ(logInterface->GetBaseURL(), "http://example.org/played");
    // The spare empty row is left out; otherwise a nameless third parameter would be saved.
    EXPECT_EQ(Lines(logInterface->GetParameters()), (QStringList{"title=%b", "artist=%a"}));
    EXPECT_TRUE(logInterface->GetUTF8Encoding());
    EXPECT_EQ(logInterface->GetUser(), "station");
    EXPECT_EQ(logInterface->GetPassword(), "secret");
    EXPECT_FALSE(logInterface->GetOnStart());
    EXPECT_TRUE(logInterface->GetOnStop());
    // The caption follows the saved address, not the one the interface was made with.
    EXPECT_EQ(logInterface->GetCaption(), "HTTP GET - http://example.org/played");
}

// A query typed into the base URL of a GET log is not lost: the first OK moves it into the
// parameters and keeps the dialog open with a note, the second saves, and the web server
// gets the song.
TEST_F(LogInterfaceConfigFormsTest, AQueryTypedIntoAGetLogsURLGoesIntoItsParametersAndReachesTheServer) {
    const auto logInterface = Make<THTTPGetLogInterface>({"UTF8Encoding=on", "OnStart=on"});
    const std::unique_ptr<THTTPLogInterfaceConfigForm> form(
        CreateInstanceForm<THTTPLogInterfaceConfigForm>(nullptr, fInstance, nullptr, logInterface));
    // A widget inside a window counts as visible only while the window is shown. Without this call
    // the checks of the note below could not tell a hidden note from a shown one.
    form->show();
    EXPECT_FALSE(form->GetQueryMovedNote()->isVisible());
    // The address carries a query and a fragment, while the table gets a parameter of its own.
    // This shows where the moved entries go and what becomes of the rest of the address.
    form->GetBaseURLEdit()->setText(URL("/np?song=%b&by=%a#top"));
    SetRow(form->GetParametersEditor(), 0, "station", "1");
    form->GetOkButton()->click();
    EXPECT_TRUE(form->isVisible()) << "saved without a word";
    EXPECT_TRUE(form->GetQueryMovedNote()->isVisible());
    // Only the part from "?" up to "#" has moved. Its two pairs stand before the station row that
    // was already typed in, and a spare row follows again.
    EXPECT_EQ(form->GetBaseURLEdit()->text(), URL("/np#top"));
    EXPECT_EQ(Rows(form->GetParametersEditor()), (QStringList{"song=%b", "by=%a", "station=1", "="}));
    // The address holds no query any more, so this click finds nothing to move and closes the
    // dialog.
    form->GetOkButton()->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(logInterface->GetBaseURL(), URL("/np#top"));

    logInterface->StartLog(MakeItem(fInstance, "Blue Song", TPlaylistItemType::pitMusic, "The Band"), 0,
                           "u1");
    ASSERT_TRUE(fServer.WaitForRequests(1));
    // Placeholders are filled after the move: %b gives the title and %a the artist, with blanks
    // sent as "+". The parameters keep the order of the table, and the fragment is not sent.
    EXPECT_EQ(fServer.Requests().front().TargetBytes(), "/np?song=Blue+Song&by=The+Band&station=1");

    // The POST kind keeps its base URL's query: nothing moves.
    const auto post = Make<THTTPPostLogInterface>({});
    const std::unique_ptr<THTTPLogInterfaceConfigForm> postForm(
        CreateInstanceForm<THTTPLogInterfaceConfigForm>(nullptr, fInstance, nullptr, post));
    postForm->GetBaseURLEdit()->setText(URL("/np?station=1"));
    // A single click is enough here, in contrast to the two of the GET dialog.
    postForm->GetOkButton()->click();
    EXPECT_EQ(postForm->result(), QDialog::Accepted);
    EXPECT_EQ(post->GetBaseURL(), URL("/np?station=1"));
}

// Shoutcast takes the streaming dialog, Icecast 2 its own with the mount and the user.
TEST_F(LogInterfaceConfigFormsTest, TheStreamingDialogsEditTheServerTheFormatAndTheDelay) {
    // The user and the password are left out of the configuration, so the values read after saving
    // can only come from the dialog.
    const auto icecast = Make<TIcecast2LogInterface>(
        {"URL=http://radio:8000", "LogFormat=%a - %b", "TitleUpdateDelay=12", "Mount=/live"});
    const std::unique_ptr<TIcecast2LogInterfaceConfigForm> form(
        CreateInstanceForm<TIcecast2LogInterfaceConfigForm>(nullptr, fInstance, nullptr, icecast));
    EXPECT_EQ(form->GetURLEdit()->text(), "http://radio:8000");
    EXPECT_EQ(form->GetLogFormatEdit()->text(), "%a - %b");
    EXPECT_EQ(form->GetTitleUpdateDelayEdit()->value(), 12);
    // The upper limit of the field. A spin box cuts larger values down to its maximum, so a longer
    // delay cannot be entered here.
    EXPECT_EQ(form->GetTitleUpdateDelayEdit()->maximum(), 3600);
    EXPECT_EQ(form->GetMountEdit()->text(), "/live");
    EXPECT_EQ(form->GetPasswordEdit()->echoMode(), QLineEdit::Password);
    form->GetUserEdit()->setText("source");
    form->GetPasswordEdit()->setText("hackme");
    form->GetTitleUpdateDelayEdit()->setValue(30);
    form->GetMountEdit()->setText("/main");
    form->Save();
    EXPECT_EQ(icecast->GetUser(), "source");
    EXPECT_EQ(icecast->GetPassword(), "hackme");
    EXPECT_EQ(icecast->GetTitleUpdateDelay(), 30);
    EXPECT_EQ(icecast->GetMount(), "/main");
    // The format was shown but not edited, and saving must hand it back unchanged.
    EXPECT_EQ(icecast->GetLogFormat(), "%a - %b");
}

// One key is added, one changed and one left alone, to show that saving writes the edited fields
// and keeps the others.
TEST_F(LogInterfaceConfigFormsTest, TheTuneInDialogEditsTheStationsKeys) {
    const auto tuneIn = Make<TTuneInLogInterface>({"PartnerID=p1", "StationID=s42"});
    const std::unique_ptr<TTuneInLogInterfaceConfigForm> form(
        CreateInstanceForm<TTuneInLogInterfaceConfigForm>(nullptr, fInstance, nullptr, tuneIn));
    EXPECT_EQ(form->GetPages()->tabText(0), "TuneIn");
    EXPECT_EQ(form->GetPartnerIDEdit()->text(), "p1");
    EXPECT_EQ(form->GetStationIDEdit()->text(), "s42");
    form->GetPartnerKeyEdit()->setText("key");
    form->GetStationIDEdit()->setText("s43");
    form->Save();
    // The values are read from the configuration the interface gives out after the save. The
    // partner key goes through ReadPassword, the two IDs through ReadString; the empty defaults
    // make a missing key fail the comparison.
    const IConfigValuesPtr config = tuneIn->GetConfig();
    EXPECT_EQ(config->ReadPassword("PartnerKey", ""), "key");
    EXPECT_EQ(config->ReadString("StationID", ""), "s43");
    EXPECT_EQ(config->ReadString("PartnerID", ""), "p1");
}

} // namespace
