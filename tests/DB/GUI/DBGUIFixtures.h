#pragma once

#include "DB/Access/LocalConnectionFixtures.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"

#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/ErrorPlaylistItem.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <functional>

// Answers a message window with its button iButton and keeps its text in ioMessages.
inline TModalScript::TStep AnswerMessage(int iButton, QStringList& ioMessages) {
    return [iButton, &ioMessages](QWidget* iWindow) {
        auto* message = dynamic_cast<TMessageForm*>(iWindow);
        ASSERT_NE(message, nullptr);
        ioMessages << message->Message->text();
        message->GetButtons().at(std::size_t(iButton))->click();
    };
}

// A recording SQLite connection whose granted level a test sets, as a login of that level
// would have it granted; the backend's gates see the same level.
class TLevelLite : public TRecordingLite {
    ONDALIS_OBJECT(TLevelLite, TRecordingLite)
public:
    using TRecordingLite::TRecordingLite;
    void SetGrantedLevel(TDBUserLevel iLevel) {
        fLimitUserLevel = iLevel;
        fUserLevel = iLevel;
    }
    IPersistentStoragePtr ProcessRequest(const QString& iMethod, const QString& iURL,
                                         const IPersistentStoragePtr& iUploadDocument,
                                         const IStringsPtr& iParameters,
                                         const IProgressIndicatorPtr& iProgressIndicator) override {
        if (OnRequest)
            OnRequest(iMethod + QLatin1Char(' ') + iURL);
        return TRecordingLite::ProcessRequest(iMethod, iURL, iUploadDocument, iParameters,
                                              iProgressIndicator);
    }
    // "METHOD path" of each request before it is passed on, on the thread that asks; set
    // before any thread of a window asks, and kept while it may.
    std::function<void(const QString&)> OnRequest;
};

// The database file of the connection fixture (storage 1 "Music", folder 12 "Jingles"),
// with a connection of a level the test sets and a way to add items.
class DBGUIFixture : public LiteConnectionFixture {
protected:
    void SetUp() override {
        LiteConnectionFixture::SetUp();
        fConnection->SetActive(false);
        ConnectWithLevel();
    }
    // A new connection of a level the test sets, to the fixture's file, in place of the
    // one before (which the caller has let go): what it learns of the instance at its
    // creation, such as the modules loaded, is as it is now.
    void ConnectWithLevel() {
        fLevelConnection = CreateObject<TLevelLite>(fInstance);
        fLevelConnection->SetFilename(fFilename);
        fLevelConnection->SetDatabaseID(fDatabaseID);
        fLevelConnection->SetActiveSync();
        fConnection = fLevelConnection;
    }
    void TearDown() override {
        fLevelConnection.reset();
        LiteConnectionFixture::TearDown();
    }
    // A file item in the storage, saved into the folder ("" for none).
    QString AddFileItem(const QString& iTitle, const QString& iFolder = QStringLiteral("12"),
                        double iDuration = 120) {
        const QString name = fStorage + QStringLiteral("/") + iTitle + QStringLiteral(".mp3");
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bytes");
        file.close();
        auto item = LooseFileItem(iTitle, name);
        item->SetDuration(iDuration);
        return Save(item, iFolder);
    }
    QString AddDummyItem(const QString& iTitle, const QString& iFolder = QStringLiteral("12")) {
        auto item = CreateObject<TDummyPlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        return Save(item, iFolder);
    }
    QString Save(const IPlaylistItemPtr& iItem, const QString& iFolder) {
        return fConnection
            ->SavePlaylistItemEx(iItem, {TDBSaveOption::soAddItem}, iFolder.isEmpty() ? "unsorted" : iFolder)
            ->GetDatabaseID();
    }
    // The IDs of a folder's items, in the answer's order.
    QStringList FolderItems(const QString& iFolder) {
        QStringList result;
        const IPersistentArrayPtr items =
            fConnection
                ->ProcessRequest("GET", QStringLiteral("/folders/%1/items/").arg(iFolder), nullptr, nullptr,
                                 nullptr)
                ->AsArray();
        for (int i = 0; i < items->GetCount(); ++i) {
            const IPersistentStoragePtr item = items->GetItem(i);
            result << (item->GetType() == TPersistentType::ptObject
                           ? item->AsObject()->FindString("_id", QString())
                           : item->AsString()->GetValue());
        }
        return result;
    }
    // "METHOD path [parameters] document" of every request since the last clear.
    QStringList Passed() {
        QStringList result;
        for (const TPassedRequest& request : fLevelConnection->Requests()) {
            QString line = request.Text();
            if (!request.Parameters.isEmpty())
                line += " [" + request.Parameters + "]";
            if (request.Document != "-")
                line += " " + request.Document;
            result << line;
        }
        return result;
    }

    std::shared_ptr<TLevelLite> fLevelConnection;
};
