/*
 * Gives playlist storage tests real item classes, a folder for their files and a database to
 * resolve entries against. SetUp registers the item classes and the storages with the instance's
 * factory, which has to happen before a list is loaded. A test then writes a file with Write, may
 * add a database with AddDatabase, reads the file with Load and compares the Titles it got. The
 * test and the instance's list share a database, so TearDown empties that list before the base
 * class tears down.
 */
#pragma once

#include "GoldenFiles.h"
#include "PlaylistFixtures.h"

#include "Classes/FakeDatabase.h"
#include "Classes/Lists/DatabaseList.h"
#include "Playlist/Files/PlaylistStorages.h"
#include "Playlist/Items/BreakPlaylistItem.h"
#include "Playlist/Items/CommandPlaylistItem.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/EmbeddedPlaylistPlaylistItem.h"
#include "Playlist/Items/ErrorPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

// A database whose items are dummies titled "Item <ID>"; an ID starting with "x" is
// unknown, and file names under "/db/" are its files.
class TItemDatabase : public TFakeDatabase {
    ONDALIS_OBJECT(TItemDatabase, TFakeDatabase)
public:
    using TFakeDatabase::TFakeDatabase;
    QString GetUniqueID() override { return QStringLiteral("Test:1"); }
    // An unknown ID throws instead of returning null. The check is case-sensitive: "7" gives "Item
    // 7" with the database ID "7", "x7" throws, and "X7" is an item like others.
    IPlaylistItemPtr CreatePlaylistItem(const QString& iID) override {
        if (iID.startsWith(QLatin1Char('x')))
            throw EMessage(QStringLiteral("Item %1 not found").arg(iID));
        const auto item = CreateObject<TDummyPlaylistItem>(fInstance);
        item->SetTitle(QStringLiteral("Item ") + iID);
        item->SetDatabaseID(iID);
        return item;
    }
    TDatabaseCapabilities GetCapabilities() override { return {TDatabaseCapability::dcReverseLookup}; }
    // The path is compared as text, so the file need not exist. A path outside "/db/" gives null,
    // not an exception. The item found gets no database ID here; its title is what shows that the
    // database supplied it.
    IPlaylistItemPtr ReverseLookup(const QString& iFilename) override {
        if (!iFilename.startsWith(QStringLiteral("/db/")))
            return nullptr;
        const auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(iFilename);
        item->SetTitle(QStringLiteral("From database"));
        return item;
    }
};

// The item classes of the core modules, the containers, and the system's playlist storages.
class StorageFixture : public PlaylistFixture {
protected:
    void SetUp() override {
        PlaylistFixture::SetUp();
        IFactory& factory = fInstance->GetFactory();
        for (const TInstanceObjectClass* itemClass :
             {&TFilePlaylistItem::ClassType(), &TDummyPlaylistItem::ClassType(),
              &TErrorPlaylistItem::ClassType(), &TBreakPlaylistItem::ClassType(),
              &TCommandPlaylistItem::ClassType(), &TSilencePlaylistItem::ClassType(),
              &TStreamPlaylistItem::ClassType(), &TContainerPlaylistItem::ClassType(),
              &TEmbeddedPlaylistPlaylistItem::ClassType(), &TRegionContainerPlaylistItem::ClassType(),
              &TTestCueableItem::ClassType()})
            factory.RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
        RegisterPlaylistStorages(factory);
    }
    // The databases a test added hold the instance, whose list holds them.
    void TearDown() override {
        fInstance->GetDatabases()->Clear();
        PlaylistFixture::TearDown();
    }
    QString Path(const QString& iName) const { return fFolder.filePath(iName); }
    // Writes iText as it stands (in UTF-8) and returns the file's path.
    QString Write(const QString& iName, const QByteArray& iText) const {
        const QString path = Path(iName);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when it goes out of scope, so the text is on disk before the caller
        // can load it.
        file.write(iText);
        return path;
    }
    std::shared_ptr<TItemDatabase> AddDatabase() {
        const auto database = CreateObject<TItemDatabase>(fInstance);
        fInstance->GetDatabases()->Add(database);
        return database;
    }
    // Each call fills a new list, so a test can load several files side by side. What the loading
    // throws reaches the test.
    IPlaylistPtr Load(const QString& iFilename, const QString& iFilter = QString(),
                      const IDatabasePtr& iDatabase = nullptr) {
        const auto list = NewPlaylist();
        list->LoadFromFileEx(iFilename, iFilter, iDatabase, nullptr);
        return list;
    }
    static QStringList Titles(const IPlaylistPtr& iList) {
        QStringList result;
        for (int i = 0; i < iList->GetCount(); ++i)
            result.append(iList->GetItem(i)->GetTitle());
        return result;
    }

    // Deletes the folder and its files when the fixture is destroyed, after TearDown.
    QTemporaryDir fFolder;
};
