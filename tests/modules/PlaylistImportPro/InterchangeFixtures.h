#pragma once

#include "Playlist/StorageFixtures.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"

// The playlist storages' fixture with a database of dummies ("Item <ID>", IDs starting
// with "x" unknown) that the instance does not list, so that a test chooses whether an
// import has a reference database.
class InterchangeFixture : public StorageFixture {
protected:
    void TearDown() override {
        fDatabase.reset();
        StorageFixture::TearDown();
    }
    template <class TImporter>
    std::shared_ptr<TImporter> Importer() {
        return CreateObject<TImporter>(fInstance);
    }
    template <class TImporter>
    IPlaylistPtr Whole(const QString& iFilename) {
        return Importer<TImporter>()->LoadPlaylist(iFilename, fDatabase, nullptr);
    }
    template <class TImporter>
    IPlaylistPtr Hour(const QString& iFilename, int iHour) {
        return Importer<TImporter>()->LoadPlaylistHour(iFilename, iHour, TPlaylistSplitMode::smAutomatic,
                                                       QString(), fDatabase, nullptr);
    }
    template <class TImporter>
    IPlaylistPtr Block(const QString& iFilename, int iHour, int iBlock) {
        return Importer<TImporter>()->LoadPlaylistBlock(
            iFilename, iHour, iBlock, TPlaylistSplitMode::smAutomatic, QString(),
            TPlaylistSplitMode::smAutomatic, QString(), fDatabase, nullptr);
    }
    void SetConfig(const QString& iSection, const QString& iKey, const QString& iValue) {
        fInstance->GetConfig()->WriteString(cMainCategory, iSection, iKey, iValue);
    }
    // The titles, with "!" in front for error items.
    static QStringList Entries(const IPlaylistPtr& iList) {
        QStringList result;
        for (int i = 0; i < iList->GetCount(); ++i) {
            const IPlaylistItemPtr item = iList->GetItem(i);
            result.append(Supports<IErrorPlaylistItem>(item) ? QStringLiteral("!") + item->GetTitle()
                                                             : item->GetTitle());
        }
        return result;
    }
    // Each entry's timing and fixed time, as "H 06:00:00" for a hard fixed time and "-"
    // for a normal item.
    static QStringList Timings(const IPlaylistPtr& iList) {
        QStringList result;
        for (int i = 0; i < iList->GetCount(); ++i) {
            const IPlaylistItemPtr item = iList->GetItem(i);
            const auto time = [&] {
                return QTime(0, 0)
                    .addSecs(qRound(item->GetFixTime() * 86400))
                    .toString(QStringLiteral("hh:mm:ss"));
            };
            switch (item->GetTiming()) {
            case TTiming::timNormal:
                result.append(QStringLiteral("-"));
                break;
            case TTiming::timHard:
                result.append(QStringLiteral("H ") + time());
                break;
            case TTiming::timSoft:
                result.append(QStringLiteral("S ") + time());
                break;
            default:
                result.append(TEnum<TTiming>::ToKey(item->GetTiming()));
            }
        }
        return result;
    }

    std::shared_ptr<TItemDatabase> fDatabase = CreateObject<TItemDatabase>(fInstance);
};
