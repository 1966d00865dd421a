#pragma once

// The browsers of the databases on a real SQLite database: a storage "Music" in the
// temporary folder, a folder "Jingles" with three items, and a connected connection in the
// instance's database list. Fake databases stand in where a state or an answer is wanted
// that a real connection does not give at will.

#include "Classes/FakeDatabase.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/Schema/DBSchema.h"
#include "GUI/Browsers/BrowserFixtures.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"

#include <functional>
#include <mutex>

// A new SQLite database file with one storage (ID 1, "Music") at iStorage; its database ID.
inline QString NewLiteDatabase(const QString& iFilename, const QString& iStorage) {
    const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(iFilename, QString(), QString());
    const QString databaseID = SetupDatabase(sql, TDBDialect::ddLite);
    const auto insert = sql->PrepareStatement(
        "INSERT INTO storages (idx, name, description, defaultLocation) VALUES (1, 'Music', '', :location)");
    insert->SetStringByName("location", iStorage);
    insert->ExecuteUpdatePrepared();
    return databaseID;
}

class TDatabaseBrowserFixture : public TBrowserFixture {
protected:
    TDatabaseBrowserFixture() {
        IFactory& factory = fInstance->GetFactory();
        for (const TInstanceObjectClass* itemClass :
             {&TFilePlaylistItem::ClassType(), &TContainerPlaylistItem::ClassType(),
              &TRegionContainerPlaylistItem::ClassType()})
            factory.RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
        factory.RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
    }
    ~TDatabaseBrowserFixture() override {
        if (fConnection)
            fConnection->SetActive(false);
        fConnection.reset();
        fInstance->GetDatabases()->Clear();
    }

    // The database file, its connection (connected, in the list) and the folder "Jingles"
    // with the items named, two minutes each.
    void MakeDatabase(const QStringList& iJingles = {"Jingle A", "Jingle B", "Jingle C"}) {
        const QString storage = fFolder.filePath("storage");
        QDir().mkpath(storage);
        const QString filename = fFolder.filePath("music.kxdb");
        fDatabaseID = NewLiteDatabase(filename, storage);
        fConnection = CreateObject<TDBConnectionLite>(fInstance);
        fConnection->SetFilename(filename);
        fConnection->SetDatabaseID(fDatabaseID);
        fConnection->SetCustomCaption("Music DB");
        // The list makes what it takes as active as itself.
        fInstance->GetDatabases()->Add(fConnection);
        fConnection->SetActiveSync();
        fJingles = fConnection->CreateFolder("Jingles", QString());
        for (const QString& title : iJingles)
            AddItem(title, fJingles);
    }
    // A new item of the database in the folder; its ID.
    QString AddItem(const QString& iTitle, const QString& iFolder, const QString& iArtist = "Station") {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetFilename(MakeFile("storage/" + iTitle + ".mp3"));
        item->SetDuration(120);
        const IPlaylistItemPtr saved =
            fConnection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, QString());
        const QString id = saved->GetDatabaseID();
        if (!iFolder.isEmpty())
            fConnection->AddItemToFolder(id, iFolder);
        return id;
    }
    static QStringList Titles(const IPlaylistPtr& iPlaylist) {
        QStringList titles;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            titles << iPlaylist->GetItem(i)->GetTitle();
        return titles;
    }

    QString fDatabaseID;
    QString fJingles;
    std::shared_ptr<TDBConnectionLite> fConnection;
};

// A search that runs until the test finishes it.
class TStagedSearch final : public TUpdateObject, public virtual IDatabaseSearchHandler {
    ONDALIS_OBJECT(TStagedSearch, TUpdateObject)
public:
    TStagedSearch(IInstanceDataPtr iInstance, bool iActive)
        : TUpdateObject(std::move(iInstance)), fActive(iActive) {}
    bool IsActive() override { return GetLocked(fActive); }
    void Stop() override {}
    void Finish() {
        SetLocked(fActive, false);
        SendMessage(QStringLiteral("SEARCH_DONE"));
    }

private:
    bool fActive;
};

// A database whose state, caption, sub-playlists, tree and hour playlists a test sets.
class TStagedDatabase final : public TFakeDatabase {
    ONDALIS_OBJECT(TStagedDatabase, TFakeDatabase)
public:
    explicit TStagedDatabase(IInstanceDataPtr iInstance) : TFakeDatabase(std::move(iInstance)) {
        fChangeMessage = QStringLiteral("DATABASE_CHANGE");
    }
    void SetState(TDatabaseState iState) {
        TUpdateLocker lock(*this);
        SetLocked(fState, iState);
    }
    TDatabaseState GetState() override { return fState; }
    QString DoGetCaption() override { return fCaption; }
    IStringsPtr GetSubPlaylists() override {
        auto lines = std::make_shared<TStringsAdapter>();
        for (const QString& name : fSubPlaylists)
            lines->Add(name);
        return lines;
    }
    void FillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                          const TDatabaseNodeData& iParentData) override {
        if (fFill)
            fFill(iTree, iParent, iParentData);
    }
    // A running search that adds one item titled by the text, unless the database refuses.
    IDatabaseSearchHandlerPtr SearchItems(const QString& iSearchText, TDatabaseSearchFields,
                                          const IPlaylistPtr& iResultPlaylist) override {
        if (!fSearchFailure.isEmpty())
            throw Exception(fSearchFailure);
        auto item = CreateObject<TDummyPlaylistItem>(fInstance);
        item->SetTitle(fCaption + ": " + iSearchText);
        iResultPlaylist->Add(item);
        std::lock_guard lock(fSearchLock);
        fSearches.push_back(CreateObject<TStagedSearch>(fInstance, fSearchesRun));
        return fSearches.back();
    }
    // The searches handed out so far (the browser starts them on a thread of its own).
    std::vector<std::shared_ptr<TStagedSearch>> Searches() {
        std::lock_guard lock(fSearchLock);
        return fSearches;
    }
    // Asked on the browser's thread: a test reads what was asked once the answer is shown.
    IPlaylistPtr GetPlaylist(TDateTime iSlot, int iSubPlaylist) override {
        fSlotsAsked.push_back({iSlot, iSubPlaylist});
        if (!fFailure.isEmpty())
            throw Exception(fFailure);
        return fHour ? fHour(iSlot) : nullptr;
    }

    QString fCaption = "Staged";
    QStringList fSubPlaylists{"Master"};
    std::function<void(const IDatabaseTreePtr&, TDatabaseTreeNode, const TDatabaseNodeData&)> fFill;
    std::vector<std::pair<TDateTime, int>> fSlotsAsked;
    // The answer for an hour, when set.
    std::function<IPlaylistPtr(TDateTime)> fHour;
    QString fFailure;
    QString fSearchFailure;
    // Whether the searches are still running when they are handed out.
    bool fSearchesRun = true;

private:
    std::mutex fSearchLock;
    std::vector<std::shared_ptr<TStagedSearch>> fSearches;
    TDatabaseState fState = TDatabaseState::dsDisconnected;
};
