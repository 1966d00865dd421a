#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Reads a folder's files on a thread of its own ("DirectoryReader"), so that a large folder
// holds up no window: the file names that pass the filter come in name order, the first
// few at once and the rest in larger batches, then, when asked, the durations of the files.
// Each report is handed to the receiver's thread (the GUI thread) and dropped once a newer
// read has started or the reader has gone. The filter and the duration probe run on the
// reader's thread.
class TDirectoryReader {
public:
    struct TDuration {
        QString Name;
        int Seconds;
    };
    using TFilter = std::function<bool(const QString& iName)>;
    // Whole seconds of a file's duration; 0 or less when unknown.
    using TDurationProbe = std::function<int(const QString& iPath)>;
    using TNamesEvent = std::function<void(const QStringList& iNames, bool iLast)>;
    using TDurationsEvent = std::function<void(const std::vector<TDuration>& iDurations)>;
    using TErrorEvent = std::function<void(const QString& iMessage)>;

    // The first report carries this many names.
    static constexpr int cFirstBatch = 64;
    static constexpr int cBatch = 2000;

    TDirectoryReader(QObject* iReceiver, TFilter iFilter);
    ~TDirectoryReader();
    TDirectoryReader(const TDirectoryReader&) = delete;
    TDirectoryReader& operator=(const TDirectoryReader&) = delete;

    // Stops a running read and starts one of iFolder. Without a probe no durations come.
    void Start(const QString& iFolder, TDurationProbe iProbe);
    // Stops the running read and waits for its thread.
    void Stop();
    bool IsRunning() const { return fRunning.load(); }

    TNamesEvent OnNames;
    TDurationsEvent OnDurations;
    TErrorEvent OnError;

private:
    void Run(const QString& iFolder, const TDurationProbe& iProbe, int iGeneration);
    void Post(int iGeneration, std::function<void()> iReport);

    // Made on the receiver's thread as its child; the reader frees it when it goes first.
    QPointer<QObject> fCallReceiver;
    TFilter fFilter;
    std::thread fThread;
    // Raised by Stop; the thread looks at it between files.
    std::shared_ptr<std::atomic<bool>> fCancel;
    std::shared_ptr<std::atomic<int>> fGeneration = std::make_shared<std::atomic<int>>(0);
    std::atomic<bool> fRunning{false};
};
