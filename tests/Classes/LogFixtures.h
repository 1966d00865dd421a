/*
 * Provides fakes and helpers for testing the logger and its log interfaces without a real playback
 * engine. TRecordingLogInterface turns the calls it gets into text lines, or throws when its flags
 * say so. Entries reach the in-memory log with a delay, so a test reports its messages, calls
 * SyncLogger and only then reads LogMessages, which leaves out the markers. MakeItem and
 * TFakePlaybackControl supply the items that are logged and those still to come.
 */
#pragma once

#include "Classes/FakeEngine.h"
#include "Classes/FakePlaylistItem.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Logging/LogInterfaceList.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QFile>

// A log interface that records what reaches it and can be told to fail.
class TRecordingLogInterface : public TBaseLogInterface {
    ONDALIS_OBJECT(TRecordingLogInterface, TBaseLogInterface, ClassIDAttribute("Recording"),
                   ClassDescriptionAttribute("Recorder"))
public:
    using TBaseLogInterface::TBaseLogInterface;

    // Returns a copy made under the lock, so a test can walk through it while another thread goes
    // on recording.
    std::vector<QString> Records() {
        std::lock_guard lock(fRecordsLock);
        return fRecords;
    }
    // Makes both starts and stops fail; system-log lines have their own flag. Both are atomic, so
    // a test can switch them while another thread is logging.
    std::atomic<bool> fFailItems{false};
    std::atomic<bool> fFailSystemLog{false};

protected:
    // Only the first item is recorded, and the list must not be empty because front() needs an
    // element.
    void DoStartLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion, const QString& iUniqueID) override {
        Record(fFailItems, QStringLiteral("start %1 %2 %3").arg(iItems.front()->GetTitle()).arg(iRegion).arg(iUniqueID));
    }
    void DoStopLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion, TTimeValue iDuration,
                   const QString& iUniqueID) override {
        // The duration comes last in the text, after the ID, although it is passed before it.
        Record(fFailItems, QStringLiteral("stop %1 %2 %3 %4").arg(iItems.front()->GetTitle()).arg(iRegion).arg(iUniqueID).arg(iDuration));
    }
    void DoSystemLog(TLogCategory iCategory, const QString& iMessage) override {
        Record(fFailSystemLog, TEnum<TLogCategory>::ToKey(iCategory) + QLatin1Char(' ') + iMessage);
    }

private:
    void Record(bool iFail, const QString& iText) {
        // Throws before anything is stored, so a failed call leaves no line in Records.
        if (iFail)
            throw EMessage(QStringLiteral("disk on fire"));
        std::lock_guard lock(fRecordsLock);
        fRecords.push_back(iText);
    }
    std::mutex fRecordsLock;
    std::vector<QString> fRecords;
};

// Returns once the logger has handled everything reported before: a local-only marker
// line, handled after them, has reached the in-memory log.
inline bool SyncLogger(const ILoggerPtr& iLogger) {
    // One counter serves the whole program, so each call has a marker of its own and cannot be
    // satisfied by that of an earlier call.
    static std::atomic<int> sMarker{0};
    const QString marker = QStringLiteral("sync %1").arg(++sMarker);
    iLogger->SystemLog(TLogCategory::lcDebug, marker, true);
    const ILogEntryListPtr entries = iLogger->GetEntries();
    return WaitUntil([&] {
        const int count = entries->GetCount();
        // The marker must be the last entry, so the wait does not succeed if another thread's
        // message lands behind it. The check for a positive count keeps an empty log from being
        // read at index -1.
        return count > 0 && entries->GetItem(count - 1)->GetMessage() == marker;
    });
}

// The messages of the in-memory log, without the markers of SyncLogger.
inline std::vector<QString> LogMessages(const ILoggerPtr& iLogger) {
    // Filters by the "sync " prefix alone, so a test's own message that begins this way would be
    // left out too.
    std::vector<QString> result;
    const ILogEntryListPtr entries = iLogger->GetEntries();
    for (int i = 0; i < entries->GetCount(); ++i)
        if (const QString m = entries->GetItem(i)->GetMessage(); !m.startsWith(QStringLiteral("sync ")))
            result.push_back(m);
    return result;
}

inline QByteArray ReadLogFile(const QString& iFilename) {
    QFile file(iFilename);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline std::shared_ptr<TFakePlaylistItem> MakeItem(const IInstanceDataPtr& iInstance, const QString& iTitle,
                                                   TPlaylistItemType iType = TPlaylistItemType::pitMusic,
                                                   const QString& iArtist = QString()) {
    auto item = CreateObject<TFakePlaylistItem>(iInstance);
    item->fTitle = iTitle;
    item->fArtist = iArtist;
    item->fItemType = iType;
    return item;
}

// An engine of playback controls whose entries are plain lists: the entries after the
// next index are the upcoming ones.
class TFakePlaybackControl : public IPlaybackControl {
public:
    std::vector<IPlaylistItemPtr> fEntries;
    // The entry at this index is itself upcoming: with three entries and the value 1, entries 1
    // and 2 are returned if their types match. A value at or past the end gives no items.
    int fNextIndex = 0;

    // Compares pointers, not contents, so another item with the same title is not found.
    int IndexOfItem(const IPlaylistItemPtr& iItem) override {
        const auto found = std::find(fEntries.begin(), fEntries.end(), iItem);
        return found == fEntries.end() ? -1 : int(found - fEntries.begin());
    }
    std::vector<IPlaylistItemPtr> GetUpcomingItems(TPlaylistItemTypes iTypes) override {
        std::vector<IPlaylistItemPtr> result;
        for (std::size_t i = std::size_t(fNextIndex); i < fEntries.size(); ++i)
            if (iTypes.Contains(fEntries[i]->GetItemType()))
                result.push_back(fEntries[i]);
        return result;
    }
    // The remaining calls describe a control without any players, so there is no player to fetch
    // and no item is on one.
    int GetIndex() override { return 0; }
    int GetPlayerCount() override { return 0; }
    IPlayerControlPtr GetPlayer(int) override { return nullptr; }
    int GetPlayerOfItem(const IPlaylistItemPtr&) override { return -1; }
    void AssistNext() override {}
    IEventListPtr GetEventList() override { return nullptr; }
    TPlaybackControlOptions GetOptions() override { return {}; }
};

using TFakeEngine = TFakeEngineOf<IPlaybackControl>;
