#pragma once

#include "Classes/FakeEngine.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Playlist/Actions/BaseAction.h"

#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>

// What the fixture actions did, shared by every action of one instance's tests.
struct TActionJournal {
    std::mutex Lock;
    std::condition_variable Added;
    QStringList Lines;
    void Add(const QString& iLine) {
        std::lock_guard lock(Lock);
        Lines << iLine;
        Added.notify_all();
    }
    // Waits up to ten seconds for iCount lines.
    bool WaitFor(int iCount) {
        std::unique_lock lock(Lock);
        return Added.wait_for(lock, std::chrono::seconds(10), [&] { return Lines.size() >= iCount; });
    }
    QStringList Take() {
        std::lock_guard lock(Lock);
        return std::exchange(Lines, {});
    }
};

// Writes its title (and the arguments it got) to the journal; a title that starts with
// "F" fails, one that starts with "X" aborts.
class TJournalAction : public TBaseAction {
    ONDALIS_OBJECT(TJournalAction, TBaseAction, ClassIDAttribute("Journal"),
                   ClassDescriptionAttribute("Journal"))
public:
    using TBaseAction::TBaseAction;
    static inline TActionJournal* sJournal = nullptr;

    QString GetCaption() override { return QStringLiteral("Journal ") + GetTitle(); }
    // What the action's variables expand to, for the tests of the base's helpers.
    QString Expanded(const QString& iText, qint32 iTimeOffset) { return ExpandVariables(iText, iTimeOffset); }
    void UsePlaybackControl(qint32 iDefaultPlaylist) { GetPlaybackControl(iDefaultPlaylist); }

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override {
        if (fTitle.startsWith(QLatin1Char('F')))
            throw EMessage(QStringLiteral("no such player"));
        if (fTitle.startsWith(QLatin1Char('X')))
            throw EAbort();
        if (sJournal)
            sJournal->Add(QStringLiteral("%1 %2 %3").arg(fTitle).arg(iDefaultPlaylist).arg(iTimeOffset));
    }
};

class TEmergencyJournalAction : public TJournalAction, public virtual IEmergencyAction {
    ONDALIS_OBJECT(TEmergencyJournalAction, TJournalAction, ClassIDAttribute("EmergencyJournal"))
public:
    using TJournalAction::TJournalAction;
};

// Stands for the encoder input switch that older list files name in several ways.
class TSwitchInputAction : public TJournalAction {
    ONDALIS_OBJECT(TSwitchInputAction, TJournalAction, ClassIDAttribute("EncoderSwitchInput"))
public:
    using TJournalAction::TJournalAction;
    QString fStoredAs;
    void HandleTranslatedClassName(const QString& iClassName) override { fStoredAs = iClassName; }
};

inline void RegisterFixtureActions(IFactory& iFactory) {
    iFactory.RegisterClass<IAction>(TJournalAction::ClassType().CreateAdapter(), 0);
    iFactory.RegisterClass<IAction>(TEmergencyJournalAction::ClassType().CreateAdapter(), 0);
    iFactory.RegisterClass<IAction>(TSwitchInputAction::ClassType().CreateAdapter(), 0);
}

// An engine with a number of playback controls that records which one was asked for.
class TFakeEngine : public TFakeEngineBase {
public:
    explicit TFakeEngine(int iCount) : fCount(iCount) {}
    int GetPlaybackControlCount() override { return fCount; }
    IPlaybackControlPtr GetPlaybackControl(int iIndex) override {
        fAsked.push_back(iIndex);
        return nullptr;
    }
    int fCount;
    std::vector<int> fAsked;
};
