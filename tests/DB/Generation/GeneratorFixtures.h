/*
 * Gives tests a generator whose database requests are answered from the fixture's own members.
 * Settings, folders, item lists and last uses are read when a request arrives, so a test can
 * change them up to that moment. Templates, attributes and folder configurations are stored as
 * finished JSON when they are put, and later changes need another call. SetUp connects instance,
 * backend and connection and scripts the common requests; the Add and Put methods supply the data,
 * and NewGenerator comes last.
 */
#pragma once

#include "DB/Generation/DBPlaylistGenerator.h"
#include "DB/Scheduling/AdvertisingFixtures.h"
#include "DB/Templates/DBMusicTemplate.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/MusicDBTemplateItem.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/TemplateItemClasses.h"

#include "Classes/Routines/TimeTexts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

// Monday, 2 March 2026, 07:00.
inline const TDateTime cGeneratorSlot = EncodeDateTime(QDate(2026, 3, 2), QTime(7, 0));

// A station database of folders of dummy items (each with a title, an artist, a type and a
// length), the configuration values, last uses and templates the test sets, answered
// through the scripted backend as the database answers the generator's requests.
class GeneratorTest : public testing::Test {
protected:
    // The constructor lets a test write an item as a short braced list in the order ID, folder,
    // artist, title. Left out, the rest means 180 seconds of music without attributes.
    struct TItem {
        TItem(QString iID, QString iFolder, QString iArtist, QString iTitle, TTimeValue iDuration = 180,
              TPlaylistItemType iType = TPlaylistItemType::pitMusic,
              std::map<QString, QString> iAttributes = {})
            : ID(std::move(iID)), Folder(std::move(iFolder)), Artist(std::move(iArtist)),
              Title(std::move(iTitle)), Duration(iDuration), Type(iType), Attributes(std::move(iAttributes)) {
        }
        QString ID, Folder, Artist, Title;
        TTimeValue Duration;
        TPlaylistItemType Type;
        std::map<QString, QString> Attributes;
    };

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test works with a folder
        // that couldn't be made.
        ASSERT_TRUE(fDir.isValid());
        fInstance = MakeAdvertisingInstance(0, fDir.path());
        RegisterDBTemplateItemClasses(fInstance->GetFactory());
        // Fills fBackend as well as returning the connection, so all the scripting below has to
        // come after it.
        fDB = ConnectScriptedDB(fInstance, fBackend);
        for (const char* key :
             {"ArtistSeparation", "ArtistSeparationPenalty", "TitleSeparation", "TitleSeparationPenalty",
              "TrackSeparation", "TrackSeparationPenalty", "ArtistGroups"})
            fBackend->Script(
                QStringLiteral("GET /config/%1").arg(key), [this, name = QString(key)](auto&, auto&) {
                    // Looks the value up at each request; the name is captured as a copy because
                    // key changes with the loop. A setting that the test left out is answered with
                    // null, which leaves the generator to its default.
                    const auto found = fConfig.find(name);
                    return found == fConfig.end() ? ParsePersistentJSON(QStringLiteral("null"))
                                                  : std::make_shared<TPersistentString>(found->second);
                });
        // Built anew for each request, starting from the folders with an empty parent, so folders
        // added after SetUp are included.
        fBackend->Script("GET /folders/", [this](auto&, auto&) {
            auto tree = std::make_shared<TPersistentArray>();
            AddSubfolders(*tree, QString());
            return IPersistentStoragePtr(tree);
        });
        fBackend->Answer("GET /subplaylists/", "[]");
        fBackend->AnswerStationConfig("1", "AdvertisingConfig", "");
        fBackend->Script("GET /artists/", [this](auto&, auto&) { return LastUses(fArtistUses); });
        fBackend->Script("GET /titles/", [this](auto&, auto&) { return LastUses(fTitleUses); });
    }
    // Runs before the members are destroyed, so the maps that the scripts reach through this still
    // exist while the connection closes.
    void TearDown() override { DisconnectItemDB(fDB); }

    void AddFolder(const QString& iFolder, const QString& iParent = QString()) {
        // Doesn't look for an existing entry: adding a folder twice would list it twice in the
        // tree. AddItem checks before it calls.
        fFolders.push_back(iFolder);
        fParents[iFolder] = iParent;
        fBackend->Script(
            QStringLiteral("GET /folders/%1/items/").arg(iFolder), [this, iFolder](auto&, auto&) {
                // Filters fItems at the time of the request, so the order of AddFolder and AddItem
                // doesn't matter and clearing fItems empties the folder.
                auto answer = std::make_shared<TPersistentArray>();
                for (const TItem& item : fItems)
                    if (item.Folder == iFolder) {
                        // The list entry carries no length; that comes with the item object stored
                        // in fDB, which is why AddItem has to supply both.
                        const IPersistentObjectPtr object = answer->AddObject();
                        object->SetString(QStringLiteral("_id"), item.ID);
                        object->SetString(QStringLiteral("Type"), TEnum<TPlaylistItemType>::ToKey(item.Type));
                        object->SetString(QStringLiteral("Artist"), item.Artist);
                        object->SetString(QStringLiteral("Title"), item.Title);
                    }
                return IPersistentStoragePtr(answer);
            });
        // An empty default. A test that wants an opener answers the same request again afterwards.
        fBackend->Answer(QStringLiteral("GET /folders/%1/config/").arg(iFolder), "{}");
    }
    // Adds the folder on its first item.
    void AddItem(TItem iItem) {
        // A folder made this way lies at the top level. One that belongs under another has to be
        // added with AddFolder before its first item.
        if (std::find(fFolders.begin(), fFolders.end(), iItem.Folder) == fFolders.end())
            AddFolder(iItem.Folder);
        const auto dummy = CreateObject<TDummyPlaylistItem>(fInstance);
        dummy->SetTitle(iItem.Title);
        dummy->SetArtist(iItem.Artist);
        dummy->SetItemType(iItem.Type);
        dummy->SetDuration(iItem.Duration);
        fDB->Put(iItem.ID, dummy);
        auto attributes = std::make_shared<TPersistentObject>();
        for (const auto& [name, value] : iItem.Attributes)
            attributes->SetString(name, value);
        fBackend->Answer(QStringLiteral("GET /items/%1/attributes").arg(iItem.ID),
                         attributes->AsJSon(false, false));
        // Comes last because the move empties iItem, whose ID and attributes are needed above.
        fItems.push_back(std::move(iItem));
    }
    // Items "<prefix>1" to "<prefix>n" of one folder, each of its own artist.
    void AddItems(const QString& iFolder, const QString& iPrefix, int iCount, TTimeValue iDuration = 180,
                  TPlaylistItemType iType = TPlaylistItemType::pitMusic) {
        // For prefix "S", the first item has ID and title "S1" and artist "S artist 1". With an
        // artist of its own, no item is held back because another one was played.
        for (int i = 1; i <= iCount; ++i)
            AddItem({iPrefix + QString::number(i), iFolder, iPrefix + QStringLiteral(" artist %1").arg(i),
                     iPrefix + QString::number(i), iDuration, iType});
    }

    template <class T>
    std::shared_ptr<T> NewTemplateItem() {
        return CreateObject<T>(fInstance);
    }
    void PutTemplate(const QString& iID, const std::vector<IDBTemplateItemPtr>& iItems) {
        const auto hour = CreateObject<TDBTemplate>(fInstance);
        hour->SetName(QStringLiteral("Hour ") + iID);
        for (const IDBTemplateItemPtr& item : iItems)
            hour->Add(item);
        // Stores the template as JSON text, so the generator loads its own objects, and changing
        // iItems later has no effect. A second call with the same ID replaces the answer.
        fBackend->Answer(QStringLiteral("GET /hourtemplates/%1").arg(iID),
                         hour->Save(0)->AsJSon(false, false));
    }
    void PutMusicTemplate(const QString& iID, const std::shared_ptr<TDBMusicTemplate>& iTemplate) {
        fBackend->Answer(QStringLiteral("GET /musictemplates/%1").arg(iID),
                         iTemplate->Save(0)->AsJSon(false, false));
    }

    std::unique_ptr<TDBPlaylistGenerator> NewGenerator(quint32 iSeed = 1) {
        // Every generator of a test writes to the same log file, so the log has to be read before
        // the next one is made.
        auto generator = std::make_unique<TDBPlaylistGenerator>(fInstance, fDB, cGeneratorSlot,
                                                                fDir.filePath("generation.log"));
        generator->SetRandomSeed(iSeed);
        return generator;
    }
    QStringList LogLines() {
        QFile file(fDir.filePath("generation.log"));
        // A log that can't be opened gives an empty list, so a check for a line fails instead of
        // ending the test run.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    }
    static QStringList Titles(const IPlaylistPtr& iPlaylist) {
        QStringList result;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            result << iPlaylist->GetItem(i)->GetTitle();
        return result;
    }

    // Declared first and so destroyed last: the folder goes only after the connection, backend and
    // instance that were set up with its path.
    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TScriptedDBBackend> fBackend;
    std::shared_ptr<TItemDBConnection> fDB;
    std::map<QString, QString> fConfig;
    // Name and ISO time.
    std::map<QString, QString> fArtistUses;
    std::map<QString, QString> fTitleUses;
    std::vector<QString> fFolders;
    // An empty parent marks a top-level folder.
    std::map<QString, QString> fParents;
    std::vector<TItem> fItems;

private:
    // Works down level by level. With "1" at the top and "2" below it, the tree holds "1", whose
    // Subfolders holds "2", whose Subfolders is empty. A folder whose parent was never added is
    // reached from no level and stays out.
    void AddSubfolders(IPersistentArray& ioTree, const QString& iParent) {
        for (const QString& folder : fFolders)
            if (fParents[folder] == iParent) {
                const IPersistentObjectPtr object = ioTree.AddObject();
                object->SetString(QStringLiteral("_id"), folder);
                object->SetString(QStringLiteral("Name"), QStringLiteral("Folder ") + folder);
                AddSubfolders(*object->CreateArray(QStringLiteral("Subfolders")), folder);
            }
    }
    static IPersistentStoragePtr LastUses(const std::map<QString, QString>& iUses) {
        // An empty map gives an empty array, which means that nothing has been played yet.
        auto answer = std::make_shared<TPersistentArray>();
        for (const auto& [name, time] : iUses)
            answer->AddObject()
                ->SetString(QStringLiteral("Name"), name)
                ->SetString(QStringLiteral("LastUse"), time);
        return answer;
    }
};
