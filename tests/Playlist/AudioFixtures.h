/*
 * Gives playlist items a playback device that plays nothing and records what it is asked to build.
 * Its build methods end in Build or BuildMulti, which create the source, note the kind and the
 * item on it and append it to fBuilt under fLock; the other arguments go to the source's public
 * fields. A test reads them back through Built or Last. The file duration and the unreachable
 * addresses are looked up during the build, so they have to be set before an item asks for its
 * source.
 */
#pragma once

#include "Classes/FakeAudioSource.h"
#include "Classes/FileData/FileData.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/MultiAudioSourceInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Playlist/Model/MultiPlaylist.h"

#include <QFileInfo>
#include <QSet>

#include <functional>
#include <mutex>
#include <vector>

// Stand-ins for the audio engine, for tests of what the items ask of it: a source that
// tells what it was built from, and an output that builds such sources and keeps them.

class TTestAudioSource : public TFakeAudioSource {
    ONDALIS_OBJECT(TTestAudioSource, TFakeAudioSource)
public:
    TTestAudioSource(IInstanceDataPtr iInstance, bool iCueable, TTimeValue iDuration)
        : TFakeAudioSource(std::move(iInstance)), fCueable(iCueable), fDuration(iDuration) {}

    bool IsCueable() override { return fCueable; }
    TTimeValue GetDuration() override { return fDuration; }
    TTimeValue GetPosition() override { return 0; }
    // The playing state, the region and the options can change after the build and go through the
    // object's lock; the cueable flag and the duration are fixed by the constructor and are read
    // without it.
    bool GetIsPlaying() override { return GetLocked(fPlaying); }
    void Start() override { SetLocked(fPlaying, true); }
    // Pause and Stop leave the same state and the position stays 0, so a test can see whether the
    // source plays but not how it was halted.
    void Pause() override { SetLocked(fPlaying, false); }
    void Stop() override { SetLocked(fPlaying, false); }
    // A fade does not end playback here: fPlaying stays as it was until Pause or Stop.
    void FadeOut(TTimeValue) override {}
    IPlaylistItemPtr GetItem() override { return fItem; }
    quint8 GetRegion() override { return GetLocked(fRegion); }
    void SetRegion(quint8 iValue) override { SetLocked(fRegion, iValue); }
    TAudioSourceOptions GetOptions() override { return GetLocked(fOptions); }
    void SetOptions(TAudioSourceOptions iValue) override { SetLocked(fOptions, iValue); }

    // What the device built the source from.
    QString fKind;
    IPlaylistItemPtr fItem;
    QString fName;
    IFileDataPtr fData;
    // The defaults -1 and -2 remain on sources whose builder takes no delay or timeout, such as
    // file and slave sources.
    TTimeValue fDelay = -1;
    int fTimeout = -2;
    std::vector<IAudioSourcePtr> fSlaves;
    // What a multi source was built for.
    IMultiPlaylistPtr fItems;
    TByteSet fRegions;
    bool fFailsafe = false;

private:
    bool fCueable;
    TTimeValue fDuration;
    bool fPlaying = false;
    quint8 fRegion = 0;
    TAudioSourceOptions fOptions;
};
using TTestAudioSourcePtr = std::shared_ptr<TTestAudioSource>;

// Answers each question about offsets with 0, whatever the list holds. SyncPlaylist drops its
// argument, so fItems stays the list that the source was built for.
class TTestMultiAudioSource : public TTestAudioSource, public virtual IMultiAudioSource {
    ONDALIS_OBJECT(TTestMultiAudioSource, TTestAudioSource)
public:
    using TTestAudioSource::TTestAudioSource;
    TTimeValue GetMinCueIn() override { return 0; }
    TTimeValue FindPreviousOffset(TTimeValue, TTimeValue) override { return 0; }
    TTimeValue FindNextOffset(TTimeValue, TTimeValue) override { return 0; }
    TTimeValue GetItemOffset(int) override { return 0; }
    void SyncPlaylist(const IMultiPlaylistPtr&) override {}
};

class TTestPlaybackDevice final : public IPlaybackDevice {
public:
    explicit TTestPlaybackDevice(IInstanceDataPtr iInstance, QString iID = QStringLiteral("TEST_OUT"))
        : fInstance(std::move(iInstance)), fID(std::move(iID)) {}

    QString GetID() override { return fID; }
    QString GetDisplayName() override { return GetID(); }
    QString GetSummary() override { return QString(); }
    QString GetDeviceClass() override { return QStringLiteral("TEST"); }
    TPlaybackDeviceCapabilities GetCapabilities() override { return fCapabilities; }
    IInterfacePtr GetLocker() override { return nullptr; }
    bool IsMuted() override { return false; }

    // A local file that is not there cannot be opened, as on a real device.
    IAudioSourcePtr BuildFileSource(const IPlaylistItemPtr& iItem, const QString& iFilename) override {
        // The check comes before Build, so a refused file leaves no entry in fBuilt.
        if (!QFileInfo::exists(iFilename))
            throw EMessage(QStringLiteral("Cannot open %1: no such file").arg(iFilename));
        auto source = Build(QStringLiteral("file"), iItem, fFileDuration);
        source->fName = iFilename;
        return source;
    }
    IAudioSourcePtr BuildFileDataSource(const IPlaylistItemPtr& iItem, const IFileDataPtr& iData) override {
        auto source = Build(QStringLiteral("data"), iItem, fFileDuration);
        source->fData = iData;
        return source;
    }
    // An address in fUnreachable cannot be opened; the error names it, as libraries do.
    IAudioSourcePtr BuildNetworkStreamSource(const IPlaylistItemPtr& iItem, const QString& iURL,
                                             TTimeValue iDelay, int iTimeout) override {
        // The hook runs before fUnreachable is searched, so it can still add the address there and
        // make this very open fail. Calling an empty std::function would throw, hence the test.
        if (fOnNetworkOpen)
            fOnNetworkOpen(iURL);
        if (fUnreachable.contains(iURL))
            throw EMessage(QStringLiteral("Cannot connect to %1").arg(iURL));
        // Streams and recordings get duration 0 and are not cueable; the other sources made by
        // Build keep its cueable default.
        auto source = Build(QStringLiteral("stream"), iItem, 0, false);
        source->fName = iURL;
        source->fDelay = iDelay;
        source->fTimeout = iTimeout;
        return source;
    }
    IAudioSourcePtr BuildRecordDeviceSource(const IPlaylistItemPtr& iItem,
                                            const IRecordDevicePtr& iRecordDevice, TTimeValue iDelay,
                                            int iTimeout) override {
        auto source = Build(QStringLiteral("record"), iItem, 0, false);
        // A null record device is accepted and leaves the name empty.
        source->fName = iRecordDevice ? iRecordDevice->GetID() : QString();
        source->fDelay = iDelay;
        source->fTimeout = iTimeout;
        return source;
    }
    IAudioSourcePtr BuildSlaveSource(const IPlaylistItemPtr& iItem,
                                     const std::vector<IAudioSourcePtr>& iSlaves,
                                     TTimeValue iDuration) override {
        // The duration comes from the caller and not from fFileDuration, which lets an item such
        // as TProbedItem choose the length of its source.
        auto source = Build(QStringLiteral("slave"), iItem, iDuration);
        source->fSlaves = iSlaves;
        return source;
    }
    // Sources of the multi-playlist's duration at the time of the build.
    IMultiAudioSourcePtr BuildMultiSource(const IPlaylistItemPtr& iItem, const IMultiPlaylistPtr& iItems,
                                          const TByteSet& iRegions, bool iFailsafe) override {
        return BuildMulti(QStringLiteral("multi"), iItem, iItems, iRegions, iFailsafe);
    }
    IMultiAudioSourcePtr BuildMultiRegionSource(const IPlaylistItemPtr& iItem,
                                                const IMultiPlaylistPtr& iItems, bool iFailsafe) override {
        // The caller passes no regions for this kind, so the source is recorded with all of them
        // set.
        return BuildMulti(QStringLiteral("multiregion"), iItem, iItems, TByteSet().set(), iFailsafe);
    }

    // Returns a copy, so the caller can walk through it without the lock while more sources are
    // being built.
    std::vector<TTestAudioSourcePtr> Built() {
        std::lock_guard lock(fLock);
        return fBuilt;
    }
    TTestAudioSourcePtr Last() {
        std::lock_guard lock(fLock);
        return fBuilt.empty() ? nullptr : fBuilt.back();
    }

    TTimeValue fFileDuration = 180;
    QSet<QString> fUnreachable;
    TPlaybackDeviceCapabilities fCapabilities;
    // Called as a network stream is opened, with its address, before it fails or is built.
    std::function<void(const QString&)> fOnNetworkOpen;

private:
    IMultiAudioSourcePtr BuildMulti(const QString& iKind, const IPlaylistItemPtr& iItem,
                                    const IMultiPlaylistPtr& iItems, const TByteSet& iRegions,
                                    bool iFailsafe) {
        // iItems must not be null, since its duration is read here.
        auto source = CreateObject<TTestMultiAudioSource>(fInstance, true, iItems->GetDuration());
        source->fKind = iKind;
        source->fItem = iItem;
        source->fItems = iItems;
        source->fRegions = iRegions;
        source->fFailsafe = iFailsafe;
        // The lock covers only the append: the source is created and filled in first, so an entry
        // of this kind is complete once Built or Last can return it.
        std::lock_guard lock(fLock);
        fBuilt.push_back(source);
        return source;
    }

    // Returns the concrete type so that the build methods can fill in the fields of their kind
    // before they hand the source on as an IAudioSourcePtr.
    TTestAudioSourcePtr Build(const QString& iKind, const IPlaylistItemPtr& iItem, TTimeValue iDuration,
                              bool iCueable = true) {
        auto source = CreateObject<TTestAudioSource>(fInstance, iCueable, iDuration);
        source->fKind = iKind;
        source->fItem = iItem;
        std::lock_guard lock(fLock);
        fBuilt.push_back(source);
        return source;
    }

    IInstanceDataPtr fInstance;
    QString fID;
    std::mutex fLock;
    // The shared pointers keep each source alive after its item has let go of it, so a test can
    // inspect it for as long as the device exists.
    std::vector<TTestAudioSourcePtr> fBuilt;
};
