// The search of the databases in the browser panel: the search on a real SQLite database,
// the state of the button while searches run, the history and the stored settings.

#include "GUI/Browsers/DatabaseBrowserFixtures.h"

#include "GUI/Browsers/DatabaseSearchBrowserForm.h"
#include "GUI/Forms/MessageDialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

class DatabaseSearchBrowserFormTest : public TDatabaseBrowserFixture {
protected:
    ~DatabaseSearchBrowserFormTest() override { fBrowser.reset(); }
    TDatabaseSearchBrowserForm& MakeBrowser() {
        fBrowser.reset(CreateInstanceForm<TDatabaseSearchBrowserForm>(nullptr, fInstance, QString()));
        fBrowser->resize(400, 500);
        fBrowser->show();
        return *fBrowser;
    }
    std::shared_ptr<TStagedDatabase> AddStaged(const QString& iCaption, TDatabaseState iState) {
        auto database = CreateObject<TStagedDatabase>(fInstance);
        database->fCaption = iCaption;
        database->SetEnabled(true);
        database->SetState(iState);
        fInstance->GetDatabases()->Add(database);
        return database;
    }
    // Types the text into the search box and presses Enter, as the operator does, and waits
    // until the databases have been asked (on the browser's starter thread).
    void Search(const QString& iText) {
        fBrowser->cbRequest->setEditText(iText);
        QTest::keyClick(fBrowser->cbRequest->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(ProcessEventsUntil([&] { return !fBrowser->IsStarting(); }));
    }
    QStringList ListTexts() {
        QStringList texts;
        for (int i = 0; i < fBrowser->cbRequest->count(); ++i)
            texts << fBrowser->cbRequest->itemText(i);
        return texts;
    }
    void Tick(TDatabaseSearchField iField, bool iOn) {
        for (QAction* action : fBrowser->mnuSearchFields->actions())
            if (action->data().toInt() == int(iField))
                action->setChecked(iOn);
    }
    // The text of the message window that the step answers.
    static TModalScript::TStep Answer(QString& oText) {
        return [&oText](QWidget* iDialog) {
            if (auto* message = dynamic_cast<TMessageForm*>(iDialog)) {
                oText = message->Message->text();
                message->GetButtons()[0]->click();
            }
        };
    }

    std::unique_ptr<TDatabaseSearchBrowserForm> fBrowser;
};

TEST_F(DatabaseSearchBrowserFormTest, TheConnectedDatabasesAreSearchedInTheTickedFields) {
    MakeDatabase({"Morning Jingle", "Evening Jingle", "News Intro"});
    AddStaged("Offline", TDatabaseState::dsDisconnected);
    TDatabaseSearchBrowserForm& browser = MakeBrowser();
    EXPECT_EQ(browser.cbDatabaseID->count(), 3);
    EXPECT_EQ(browser.cbDatabaseID->itemText(0), "(All databases)");
    EXPECT_TRUE(browser.cbDatabaseID->isVisible());
    EXPECT_EQ(browser.GetSearchFields(), TDatabaseSearchFields::All());

    Search("jingle");
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return browser.GetPlaylist()->GetCount() == 2 && !browser.IsSearching(); }));
    QStringList titles = Titles(browser.GetPlaylist());
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Evening Jingle", "Morning Jingle"}));
    EXPECT_EQ(browser.btnSearch->text(), "Go");
    EXPECT_TRUE(browser.cbRequest->isEnabled());
    // The found items are the database's, ready for a playlist.
    EXPECT_EQ(browser.GetPlaylist()->GetItem(0)->GetDatabase(), fConnection->GetUniqueID());

    // Only the ticked fields count: the artist of every item is "Station".
    Tick(TDatabaseSearchField::dbsfTitle, false);
    Search("jingle");
    ASSERT_TRUE(ProcessEventsUntil([&] { return !browser.IsSearching(); }));
    EXPECT_EQ(browser.GetPlaylist()->GetCount(), 0);
    Search("station");
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return browser.GetPlaylist()->GetCount() == 3 && !browser.IsSearching(); }));

    // The fields are kept in the preferences when the browser goes.
    fBrowser.reset();
    EXPECT_EQ(fConfig->ReadString("preferences", "DatabaseSearch", "Title", "?"), "off");
    EXPECT_EQ(fConfig->ReadString("preferences", "DatabaseSearch", "Artist", "?"), "on");
    TDatabaseSearchBrowserForm& again = MakeBrowser();
    EXPECT_FALSE(again.GetSearchFields().Contains(TDatabaseSearchField::dbsfTitle));
}

TEST_F(DatabaseSearchBrowserFormTest, TheButtonShowsStopWhileASearchRunsAndEscapeStopsIt) {
    const auto offline = AddStaged("Offline", TDatabaseState::dsDisconnected);
    const auto online = AddStaged("Online", TDatabaseState::dsConnected);
    TDatabaseSearchBrowserForm& browser = MakeBrowser();
    Search("rock");
    EXPECT_TRUE(offline->Searches().empty()) << "a database that is not connected is skipped";
    ASSERT_EQ(online->Searches().size(), 1u);
    EXPECT_TRUE(browser.IsSearching());
    EXPECT_EQ(browser.btnSearch->text(), "Stop");
    EXPECT_FALSE(browser.cbRequest->isEnabled());
    EXPECT_FALSE(browser.cbDatabaseID->isEnabled());
    online->Searches().back()->Finish();
    EXPECT_TRUE(ProcessEventsUntil([&] { return !browser.IsSearching(); }));
    EXPECT_EQ(browser.btnSearch->text(), "Go");
    EXPECT_TRUE(browser.cbRequest->isEnabled());
    // The box was disabled meanwhile; the text searched is selected again, so that the next
    // text typed replaces it.
    EXPECT_EQ(browser.cbRequest->lineEdit()->selectedText(), "rock");

    // Escape stops a running search; what it found stays.
    browser.btnSearch->click();
    ASSERT_TRUE(browser.IsSearching());
    ASSERT_TRUE(ProcessEventsUntil([&] { return !browser.IsStarting(); }));
    ASSERT_TRUE(browser.IsSearching());
    QTest::keyClick(browser.btnSearch, Qt::Key_Escape);
    EXPECT_FALSE(browser.IsSearching());
    EXPECT_EQ(Titles(browser.GetPlaylist()), QStringList{"Online: rock"});

    // A search that is over at once leaves the button on Go; only the chosen database is
    // searched.
    online->fSearchesRun = false;
    browser.cbDatabaseID->setCurrentIndex(2);
    Search("pop");
    EXPECT_FALSE(browser.IsSearching());
    EXPECT_EQ(browser.btnSearch->text(), "Go");
    EXPECT_EQ(Titles(browser.GetPlaylist()), QStringList{"Online: pop"});
}

TEST_F(DatabaseSearchBrowserFormTest, ShortTextsAndFailingDatabasesAreReportedAndTheOthersStillSearched) {
    fConfig->WriteString("gui", "DatabaseSearch", "MinChars", "3");
    const auto failing = AddStaged("Broken", TDatabaseState::dsConnected);
    failing->fSearchFailure = "boom";
    const auto online = AddStaged("Online", TDatabaseState::dsConnected);
    online->fSearchesRun = false;
    TDatabaseSearchBrowserForm& browser = MakeBrowser();
    QString shown;
    {
        TModalScript answers({Answer(shown)});
        Search("abc");
        EXPECT_TRUE(ProcessEventsUntil([&] { return !shown.isEmpty(); }));
    }
    EXPECT_EQ(shown, "Error searching Broken: boom");
    EXPECT_EQ(Titles(browser.GetPlaylist()), QStringList{"Online: abc"});

    shown.clear();
    {
        TModalScript answers({Answer(shown)});
        Search("ab");
    }
    EXPECT_EQ(shown, "Please enter at least 3 characters.");
    EXPECT_EQ(Titles(browser.GetPlaylist()), QStringList{"Online: abc"}) << "the previous results stay";
    EXPECT_EQ(online->Searches().size(), 1u);
}

TEST_F(DatabaseSearchBrowserFormTest, TheHistoryKeepsTheLast21TextsButNotThePredefinedTerms) {
    fConfig->WriteString("gui", "SearchTerms", "Item0", "news %Y");
    fConfig->WriteString("gui", "SearchTerms", "Item1", "jingles");
    fConfig->WriteString("gui", "SearchTerms", "Item3", "after a gap: never read");
    fConfig->WriteString("preferences", "SearchHistory", "Item0", "zebra");
    fConfig->WriteString("preferences", "SearchHistory", "Item1", "Apple");
    AddStaged("Online", TDatabaseState::dsConnected)->fSearchesRun = false;
    TDatabaseSearchBrowserForm& browser = MakeBrowser();
    const QString year = QString::number(QDate::currentDate().year());
    // The list offers the terms expanded, then the history in alphabetical order.
    browser.FillRequestList();
    EXPECT_EQ(ListTexts(), (QStringList{"news " + year, "jingles", "Apple", "zebra"}));

    Search("news " + year);
    Search("jingles");
    EXPECT_EQ(browser.GetHistory(), (QStringList{"zebra", "Apple"}));
    Search("zebra");
    Search("blues");
    Search("blues");
    EXPECT_EQ(browser.GetHistory(), (QStringList{"zebra", "Apple", "blues"}));
    for (int i = 0; i < 25; ++i)
        Search(QString("text %1").arg(i));
    ASSERT_EQ(browser.GetHistory().size(), 21);
    EXPECT_EQ(browser.GetHistory().first(), "text 4");
    EXPECT_EQ(browser.GetHistory().last(), "text 24");

    // The history is written anew when the browser goes.
    fBrowser.reset();
    EXPECT_EQ(fConfig->ReadString("preferences", "SearchHistory", "Item0", ""), "text 4");
    EXPECT_EQ(fConfig->ReadString("preferences", "SearchHistory", "Item20", ""), "text 24");
    EXPECT_EQ(fConfig->ReadString("preferences", "SearchHistory", "Item21", "none"), "none");

    // Without a kept history nothing is read, and the stored one is erased.
    fConfig->WriteString("gui", "Browser", "SearchHistory", "off");
    TDatabaseSearchBrowserForm& forgetting = MakeBrowser();
    EXPECT_TRUE(forgetting.GetHistory().isEmpty());
    Search("kept nowhere");
    EXPECT_TRUE(forgetting.GetHistory().isEmpty());
    fBrowser.reset();
    EXPECT_EQ(fConfig->ReadString("preferences", "SearchHistory", "Item0", "none"), "none");
}

} // namespace
