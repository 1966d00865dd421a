/*
 * Sets up a connected, scripted database with one item for the tests of item pages. ItemPageTest
 * builds the instance, the backend and the connection in that order, connects, and then creates
 * item 42 with scripts for its PUT requests. The connection class lets a test lower the user level
 * or claim the advertising module. What a page saves ends up in fPuts, in the order of sending.
 */
#pragma once

#include "DB/Scheduling/AdvertisingFixtures.h"
#include "DB/ScriptedDBConnection.h"
#include "GUI/GUITestSupport.h"

#include "Classes/Lists/DatabaseList.h"
#include "Classes/Storage/PersistentJSON.h"
#include "Playlist/Items/DummyPlaylistItem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A scripted connection whose granted level, and whether it saw an advertising module, a
// test sets.
class TLevelScriptedConnection : public TItemDBConnection {
    ONDALIS_OBJECT(TLevelScriptedConnection, TItemDBConnection)
public:
    using TItemDBConnection::TItemDBConnection;
    // Sets the limit and the level in force together, so that the two never disagree after this
    // call.
    void SetGrantedLevel(TDBUserLevel iLevel) {
        fLimitUserLevel = iLevel;
        fUserLevel = iLevel;
    }
    // As a connection made while an advertising module was loaded.
    void SetAdvertisingModuleAvailable() { fAdvertisingModuleAvailable = true; }
};

// Item 42 of a connected database in the instance's list, whose backend the test scripts;
// every PUT is kept as "path document".
class ItemPageTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fInstance = MakeAdvertisingInstance(2, fDir.path());
        fBackend = CreateObject<TScriptedDBBackend>(fInstance);
        fBackend->AnswerDatabaseInfo(QStringLiteral("main"));
        fDB = CreateObject<TLevelScriptedConnection>(fInstance);
        // The backend has to be attached before SetActiveSync below, as the login goes through it.
        fDB->fLoginBackend = fBackend;
        fDB->SetDatabaseID(QStringLiteral("main"));
        fDB->SetStation(QStringLiteral("1"));
        fInstance->GetDatabases()->Add(fDB);
        fDB->SetActiveSync();
        // A test without a connection would fail in confusing ways, so setup stops here and shows
        // the connection's message.
        ASSERT_EQ(fDB->GetState(), TDatabaseState::dsConnected) << fDB->GetErrorMessage().toStdString();
        fItem = CreateObject<TDummyPlaylistItem>(fInstance);
        fItem->SetTitle("Spot");
        fItem->SetArtist("Shop");
        fItem->SetDatabase(fDB->GetUniqueID());
        fItem->SetDatabaseID("42");
        // The path is copied into each script, because the loop's variable is gone when a request
        // arrives.
        for (const char* path : {"/items/42/folders", "/items/42/restrictions", "/items/42/campaigns"})
            fBackend->Script(QStringLiteral("PUT ") + path,
                             [this, path = QString(path)](auto&, const auto& iDoc) {
                                 fPuts << path + QLatin1Char(' ') + iDoc->AsJSon(false, false);
                                 return ParsePersistentJSON("null");
                             });
    }
    // The connection leaves the list and is closed while its backend is still attached; only then
    // are both let go.
    void TearDown() override {
        fInstance->GetDatabases()->Clear();
        fDB->SetActive(false);
        fDB->fLoginBackend.reset();
        fDB.reset();
    }

    // Declared first and so destroyed last, after the instance that works in this folder.
    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TScriptedDBBackend> fBackend;
    std::shared_ptr<TLevelScriptedConnection> fDB;
    std::shared_ptr<TDummyPlaylistItem> fItem;
    // Collects the requests of the whole test; a test that saves twice clears it in between.
    QStringList fPuts;
};
