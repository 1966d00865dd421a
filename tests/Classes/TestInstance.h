#pragma once

#include "Classes/Config/IniFileConfiguration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

// A temporary folder with a "config" folder for a configuration store, and a key file
// beside it; removed with the object.
class TTestConfigurationFolder {
public:
    TTestConfigurationFolder() { QDir(fFolder.path()).mkpath(QStringLiteral("config")); }
    QString ConfigFolder() const { return fFolder.path() + QStringLiteral("/config"); }
    QString KeyFile() const { return fFolder.path() + QStringLiteral("/keys/test.key"); }

private:
    QTemporaryDir fFolder;
};

// The configuration store of tests: the real store in a temporary folder.
class TTestConfiguration final : private TTestConfigurationFolder, public TIniFileConfiguration {
public:
    TTestConfiguration() : TIniFileConfiguration(ConfigFolder(), KeyFile()) {}
    using TTestConfigurationFolder::ConfigFolder;
    void Set(const QString& iCategory, const QString& iSection, const QString& iKey, const QString& iValue) {
        WriteString(iCategory, iSection, iKey, iValue);
    }
};

inline std::shared_ptr<TInstanceData> MakeTestInstance(std::shared_ptr<TTestConfiguration> iConfig = nullptr,
                                                       const QString& iRootFolder = QString()) {
    if (!iConfig)
        iConfig = std::make_shared<TTestConfiguration>();
    return CreateInstanceData<TInstanceData>(iConfig, iRootFolder);
}

// Collects messages from any thread and lets a test wait for them.
class TMessageRecorder {
public:
    void Record(const IBaseMessagePtr& iMessage) {
        // Notified under the lock: a waiter that returns may destroy the recorder.
        std::lock_guard lock(fLock);
        ++fCount;
        if (fKeep)
            fMessages.push_back(iMessage);
        fChanged.notify_all();
    }
    // From now on only counts: a long run's messages would stay until its end and be taken
    // for memory that the code under test holds.
    void KeepOnlyTheCount() {
        std::lock_guard lock(fLock);
        fKeep = false;
        fMessages.clear();
    }
    bool WaitFor(std::size_t iCount, std::chrono::milliseconds iTimeout = std::chrono::seconds(10)) {
        std::unique_lock lock(fLock);
        return fChanged.wait_for(lock, iTimeout, [&] { return fCount >= iCount; });
    }
    std::vector<IBaseMessagePtr> Messages() {
        std::lock_guard lock(fLock);
        return fMessages;
    }
    std::vector<QString> Types() {
        std::vector<QString> types;
        for (const auto& m : Messages())
            types.push_back(m->GetMessageType());
        return types;
    }
    std::size_t Count() {
        std::lock_guard lock(fLock);
        return fCount;
    }
    // Messages carry objects that hold the instance: a fixture lets go of them before it.
    void Clear() {
        std::lock_guard lock(fLock);
        fMessages.clear();
        fCount = 0;
    }

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    std::vector<IBaseMessagePtr> fMessages;
    std::size_t fCount = 0;
    bool fKeep = true;
};

inline IBaseMessagePtr Msg(const char* iType, TVariantArray iData = {}) {
    return TBaseMessage::Create(1, QString::fromUtf8(iType), std::move(iData));
}

// Returns once the messages posted before it have been delivered to their queues of the
// dispatch thread, delayed ones due by now included: a probe delayed by nothing is released
// after them and reaches its own queue after them.
inline bool WaitForDelivery(IMessageDispatcher& iDispatcher) {
    TMessageRecorder probe;
    const TMessageHandle handle =
        iDispatcher.CreateQueue([&](const IBaseMessagePtr& m) { probe.Record(m); }, false);
    iDispatcher.PostMessageDelayed(handle, 0, Msg("PROBE"));
    const bool delivered = probe.WaitFor(1);
    iDispatcher.DeleteQueue(handle);
    return delivered;
}

inline bool WaitForDelivery(const IInstanceDataPtr& iInstance) {
    return WaitForDelivery(iInstance->GetMessageDispatcher());
}

// Drops the test's hold on an object and returns once the object is gone: a worker thread
// of its own may hold it for the pass it is in, and what the test tears down next (devices,
// the instance) must not be pulled from under that pass.
template <class T>
void ReleaseObject(std::shared_ptr<T>& ioObject, const IInstanceDataPtr& iInstance) {
    const std::weak_ptr<T> weak = ioObject;
    ioObject.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!weak.expired() && std::chrono::steady_clock::now() < deadline)
        if (!WaitForDelivery(iInstance))
            break;
    EXPECT_TRUE(weak.expired()) << "the object outlived the test's last reference";
}

// Drops the test's hold on the instance once the deliveries under way have let go of
// the objects that hold it, so that the instance ends here and stops its dispatcher
// before the test does: a delivery still running when the process exits meets freed
// statics. Objects that still hold the instance after that are a leak the test reports.
inline void ReleaseInstance(std::shared_ptr<TInstanceData>& ioInstance) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ioInstance.use_count() > 1 && std::chrono::steady_clock::now() < deadline)
        if (!WaitForDelivery(ioInstance))
            break;
    EXPECT_EQ(ioInstance.use_count(), 1) << "objects still hold the instance after the test";
    ioInstance.reset();
}

// Observes the instance's logger and keeps the system-log lines.
class TLogWatcher {
public:
    explicit TLogWatcher(const IInstanceDataPtr& iInstance)
        : fInstance(iInstance), fQueue(iInstance, QStringLiteral("TLogWatcher")) {
        fQueue.SetOnMessage([this](const IBaseMessagePtr& m) {
            if (m->GetMessageType() == QStringLiteral("LOGGER_SYSTEMLOG"))
                fLines.Record(m);
        });
        fQueue.BeginObserve(fInstance->GetLogger());
    }
    ~TLogWatcher() { fQueue.EndObserve(fInstance->GetLogger()); }
    // The lines logged before the call, once a local-only marker line logged now has come
    // after them; the marker itself is left out.
    std::vector<IBaseMessagePtr> SettledLines() {
        static std::atomic<int> sMarker{0};
        const QString marker = QStringLiteral("settle %1").arg(++sMarker);
        fInstance->GetLogger()->SystemLog(TLogCategory::lcDebug, marker, true);
        for (std::size_t count = 1; fLines.WaitFor(count); ++count) {
            std::vector<IBaseMessagePtr> lines = fLines.Messages();
            if (lines[count - 1]->GetData(1).toString() == marker) {
                lines.resize(count - 1);
                return lines;
            }
        }
        ADD_FAILURE() << "the marker line did not reach the log watcher";
        return fLines.Messages();
    }
    TMessageRecorder fLines;

private:
    IInstanceDataPtr fInstance;
    TThreadMessageQueue fQueue;
};
