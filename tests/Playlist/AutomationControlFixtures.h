#pragma once

#include "Classes/FakeEngine.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistFileLoaderInterface.h"
#include "Classes/Interfaces/Playout/AutomationControlInterface.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QStringList>

#include <thread>

// A playlist in playback for the actions' tests: a plain playlist that writes the steps
// asked of its automation, with the depth of its update at each, to a journal.
class TFakeAutomationControl : public TPlaylist, public virtual IAutomationControl {
    ONDALIS_OBJECT(TFakeAutomationControl, TPlaylist)
public:
    explicit TFakeAutomationControl(IInstanceDataPtr iInstance) : TPlaylist(std::move(iInstance), true) {}

    int IndexOfItem(const IPlaylistItemPtr& iItem) override { return IndexOf(iItem); }
    std::vector<IPlaylistItemPtr> GetUpcomingItems(TPlaylistItemTypes) override { return {}; }
    int GetIndex() override { return 0; }
    int GetPlayerCount() override { return 0; }
    IPlayerControlPtr GetPlayer(int) override { throw ERangeError(); }
    int GetPlayerOfItem(const IPlaylistItemPtr&) override { return -1; }
    bool IsPlaying() override { return fPlaying; }
    int GetNextIndex() override { return fNextIndex; }
    void SetAutomation(bool iValue) override { Note(iValue ? "Automation on" : "Automation off"); }
    void AutomationPlay() override { Note("Play"); }
    void AutomationNext() override { Note("Next"); }
    void AutomationStop() override { Note("Stop"); }
    void AssistNext() override { Note("Assist next"); }
    IEventListPtr GetEventList() override { return nullptr; }
    TPlaybackControlOptions GetOptions() override { return {}; }
    bool BeginUpdateWithTimeout(std::uint32_t iTimeout) override {
        const bool locked = TPlaylist::BeginUpdateWithTimeout(iTimeout);
        if (locked && OnTestThread())
            ++fDepth;
        return locked;
    }
    void EndUpdate() override {
        if (OnTestThread())
            --fDepth;
        TPlaylist::EndUpdate();
    }

    // The titles of the entries, in order.
    QStringList Titles() {
        QStringList titles;
        for (int i = 0; i < GetCount(); ++i)
            titles << GetItem(i)->GetTitle();
        return titles;
    }

    bool fPlaying = false;
    int fNextIndex = -1;
    // The depth of the test thread's update: the dispatcher takes the lock too, when it
    // hands the playlist its items' changes.
    int fDepth = 0;
    // Each step with the update depth it was asked at: "Play 1".
    QStringList fJournal;

private:
    const std::thread::id fTestThread = std::this_thread::get_id();
    bool OnTestThread() const { return std::this_thread::get_id() == fTestThread; }
    void Note(const char* iStep) {
        fJournal << QStringLiteral("%1 %2").arg(QLatin1String(iStep)).arg(fDepth);
    }
};

// An engine whose playback controls are the fakes.
using TFakeAutomationEngine = TFakeEngineOf<TFakeAutomationControl>;

// The file import: an item titled by its file name, and playlists of named files whose
// entries are titled "<file>/1", "<file>/2"; a name that begins with "bad" cannot be read.
class TFakePlaylistFileLoader : public IPlaylistFileLoader {
public:
    explicit TFakePlaylistFileLoader(IInstanceDataPtr iInstance) : fInstance(std::move(iInstance)) {}

    IPlaylistItemPtr CreatePlaylistItemFromFile(const QString& iFilename, TFileImportTasks iTasks,
                                                const IDatabasePtr& iReferenceDatabase) override {
        fAsked << iFilename;
        fTasks = iTasks;
        fHadDatabase = iReferenceDatabase != nullptr;
        Check(iFilename);
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(iFilename);
        item->SetTitle(iFilename);
        return item;
    }
    IPlaylistPtr CreatePlaylistFromFile(const QString& iFilename) override {
        fAsked << iFilename;
        Check(iFilename);
        auto playlist = CreateObject<TPlaylist>(fInstance, true);
        for (int i = 1; i <= 2; ++i) {
            auto item = CreateObject<TFilePlaylistItem>(fInstance);
            item->SetTitle(QStringLiteral("%1/%2").arg(iFilename).arg(i));
            playlist->Add(item);
        }
        return playlist;
    }

    QStringList fAsked;
    TFileImportTasks fTasks;
    bool fHadDatabase = false;

private:
    static void Check(const QString& iFilename) {
        if (iFilename.startsWith(QStringLiteral("bad")))
            throw EMessage(QStringLiteral("Cannot read %1").arg(iFilename));
    }
    IInstanceDataPtr fInstance;
};

// A new action of the class registered under IAction.
template <class I = IAction>
std::shared_ptr<I> MakeAction(const IInstanceDataPtr& iInstance, const QString& iClassID) {
    auto action =
        std::dynamic_pointer_cast<I>(iInstance->GetFactory().CreateObjectByClassID<IAction>(iClassID));
    if (!action)
        throw EMessage(QStringLiteral("%1 is not of the kind asked for").arg(iClassID));
    return action;
}

// An instance whose engine has iCount fake controls, and a fake file import.
struct TAutomationScene {
    explicit TAutomationScene(std::shared_ptr<TInstanceData> iInstance, int iCount = 2)
        : Instance(std::move(iInstance)), Engine(std::make_shared<TFakeAutomationEngine>()),
          Loader(std::make_shared<TFakePlaylistFileLoader>(Instance)) {
        for (int i = 0; i < iCount; ++i) {
            Engine->fControls.push_back(CreateObject<TFakeAutomationControl>(Instance));
            Engine->fControls.back()->SetTitle(QStringLiteral("Playlist %1").arg(i));
        }
        auto lock = Instance->LockClients();
        Instance->GetClients()->AddStrong(Engine);
        Instance->GetClients()->AddStrong(Loader);
    }
    TFakeAutomationControl& Control(int iIndex) { return *Engine->fControls.at(std::size_t(iIndex)); }
    // Takes the engine and the loader back from the instance and lets go of everything the
    // scene holds, so that the instance can end; the scene is unusable afterwards.
    void Release() {
        {
            auto lock = Instance->LockClients();
            Instance->GetClients()->Remove(Engine);
            Instance->GetClients()->Remove(Loader);
        }
        Engine.reset();
        Loader.reset();
        Instance.reset();
    }
    // A target with the entries "A", "B", "C".
    void FillControl(int iIndex) {
        for (const char* title : {"A", "B", "C"}) {
            auto item = CreateObject<TFilePlaylistItem>(Instance);
            item->SetTitle(QString::fromLatin1(title));
            Control(iIndex).Add(item);
        }
    }

    std::shared_ptr<TInstanceData> Instance;
    std::shared_ptr<TFakeAutomationEngine> Engine;
    std::shared_ptr<TFakePlaylistFileLoader> Loader;
};
