#pragma once

#include "DB/DBFixtures.h"

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"

#include <map>

// A connection whose items are the objects the test puts in (handed out as copies, as the
// database makes new ones), found by database ID or, for file items, by file name.
class TItemDBConnection : public TTestDBConnection {
    ONDALIS_OBJECT(TItemDBConnection, TTestDBConnection)
public:
    using TTestDBConnection::TTestDBConnection;

    void Put(const QString& iID, const IPlaylistItemPtr& iItem) {
        iItem->SetDatabaseID(iID);
        fItems[iID] = iItem;
    }
    // The stored object itself, as the last import left it.
    IPlaylistItemPtr Stored(const QString& iID) { return fItems.at(iID); }

protected:
    IPlaylistItemPtr DoCreatePlaylistItem(const QString& iID) override {
        const auto found = fItems.find(iID);
        if (found == fItems.end())
            throw EMessage(QStringLiteral("Item %1 not found").arg(iID));
        return std::dynamic_pointer_cast<IPlaylistItem>(found->second->Clone());
    }
    IPlaylistItemPtr DoReverseLookup(const QString& iFilename) override {
        for (const auto& [id, item] : fItems)
            if (const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(item);
                file && file->GetFilename() == iFilename)
                return item;
        return nullptr;
    }

private:
    std::map<QString, IPlaylistItemPtr> fItems;
};

// A connected TItemDBConnection on iInstance whose one storage lies at iStorageLocation
// (none when empty).
inline std::shared_ptr<TItemDBConnection> ConnectItemDB(const IInstanceDataPtr& iInstance,
                                                        const QString& iStorageLocation = QString()) {
    const auto backend = CreateObject<TTestDBBackend>(iInstance);
    backend->AnswerDatabaseInfo(QStringLiteral("main"));
    // Temporary folders hold no characters that JSON escapes.
    if (!iStorageLocation.isEmpty())
        backend->Answer(
            "GET /storages/",
            QStringLiteral(R"([{"_id":"3","Name":"Music","DefaultLocation":"%1"}])").arg(iStorageLocation));
    const auto connection = CreateObject<TItemDBConnection>(iInstance);
    connection->fLoginBackend = backend;
    connection->SetDatabaseID(QStringLiteral("main"));
    connection->SetActiveSync();
    return connection;
}

// Ends what ConnectItemDB made: the test backend keeps the requests it was asked, and
// they name the connection, so the two hold each other until the link is cut.
inline void DisconnectItemDB(std::shared_ptr<TItemDBConnection>& ioConnection) {
    ioConnection->SetActive(false);
    ioConnection->fLoginBackend.reset();
    ioConnection.reset();
}
