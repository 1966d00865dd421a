#pragma once

#include "PlaybackControlFixtures.h"

#include "Classes/Instance/Module.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playout/Cartwall/AudioCartwallItem.h"
#include "Playout/Engine/PlaybackEngine.h"

#include <QFile>

// The events module as far as the playlists ask for it: with it, each has an event list.
class TTestEventsModule : public TBaseModule, public virtual IEventsModule {
    ONDALIS_OBJECT(TTestEventsModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
};

// A playout engine of two playlists on the driven "NOAUDIO" output, made and initialised by
// Make once the test has set what it needs; the root folder takes the files it writes.
class PlaybackEngineFixture : public PlaybackControlFixture {
protected:
    PlaybackEngineFixture() {
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IPlaylistItem>(TLevelSongItem::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<ICartwallItem>(TAudioCartwallItem::ClassType().CreateAdapter(), 0);
        Set(QStringLiteral("General"), QStringLiteral("PlaylistCount"), QStringLiteral("2"));
    }
    void TearDown() override {
        if (fEngine)
            fEngine->Finalize();
        ReleaseObject(fEngine, fInstance);
        if (fEvents)
            fEvents->Finalize();
        fEvents.reset();
        PlaybackControlFixture::TearDown();
    }

    using PlaybackControlFixture::Set;
    void Set(const QString& iSection, const QString& iKey, const QString& iValue) {
        fConfig->Set(QStringLiteral("Ondalis"), iSection, iKey, iValue);
    }
    void Make(bool iCartwallOnly = false) {
        fLog = std::make_unique<TLogWatcher>(fInstance);
        fEngine = CreateObject<TPlaybackEngine>(fInstance, iCartwallOnly);
        fEngine->Initialize();
    }
    std::shared_ptr<TPlaybackControl> Control(int iIndex) {
        return fEngine->GetPlaybackControlObject(iIndex);
    }
    QString Path(const QString& iName) const { return fFolder.filePath(iName); }

    // Before Make: the playlists get event lists.
    void UseEvents() {
        fEvents = CreateObject<TTestEventsModule>(fInstance);
        fInstance->GetModules()->Add(fEvents);
    }
    // A setting of playlist iIndex, before Make.
    void SetPlaylist(int iIndex, const QString& iKey, const QString& iValue) {
        Set(QStringLiteral("Playlist%1").arg(iIndex), iKey, iValue);
    }
    // A WAV file in the temporary folder of a constant level, 44100 Hz stereo 16 bit.
    QString WriteWav(const QString& iName, double iSeconds, double iLevel) {
        const QString path = Path(iName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(LevelWav(iSeconds, iLevel));
        return path;
    }
    // A file item of iFile (which need not exist) with its duration.
    IPlaylistItemPtr FileItem(const QString& iTitle, const QString& iFile, double iSeconds,
                              double iStartNext = 0) {
        const auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetFilename(iFile);
        item->SetDuration(iSeconds);
        if (iStartNext > 0)
            item->SetCuePosition(TCuePositionType::ptStartNext, iStartNext);
        return item;
    }
    QStringList Titles(int iControl) {
        QStringList titles;
        const std::shared_ptr<TPlaybackControl> control = Control(iControl);
        TUpdateObject::TReadLocker lock(*control);
        for (int i = 0; i < control->GetCount(); ++i)
            titles << control->GetItem(i)->GetTitle();
        return titles;
    }

    std::shared_ptr<TPlaybackEngine> fEngine;
    std::shared_ptr<TTestEventsModule> fEvents;
};
