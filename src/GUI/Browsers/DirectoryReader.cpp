/*
 * Lists a folder on a worker thread and sends the results back as queued calls. Start launches
 * Run, which filters, sorts and probes, and passes its reports to Post together with the
 * generation it was started under. Stop raises that generation and joins the thread, so once it
 * returns the thread has ended and reports still waiting in the queue no longer match.
 */
#include "GUI/Browsers/DirectoryReader.h"

#include "Classes/Messaging/QueuedCall.h"
#include "Classes/Routines/NaturalCompare.h"
#include "Classes/Routines/Translation.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <pthread.h>

#include <algorithm>

TDirectoryReader::TDirectoryReader(QObject* iReceiver, TFilter iFilter)
    : fCallReceiver(new TQueuedCallReceiver(iReceiver)), fFilter(std::move(iFilter)) {}

TDirectoryReader::~TDirectoryReader() {
    // The thread uses the members and posts to fCallReceiver, so it has to end before either goes.
    // The QPointer is null when the receiver has already been freed, and deleting null does
    // nothing.
    Stop();
    delete fCallReceiver.data();
}

void TDirectoryReader::Stop() {
    ++*fGeneration;
    if (fCancel)
        fCancel->store(true);
    if (fThread.joinable())
        fThread.join();
    fCancel.reset();
}

void TDirectoryReader::Start(const QString& iFolder, TDurationProbe iProbe) {
    Stop();
    fCancel = std::make_shared<std::atomic<bool>>(false);
    // Set before the thread exists; set afterwards, it could overwrite the false of a Run that had
    // already finished.
    fRunning.store(true);
    const int generation = fGeneration->load();
    fThread = std::thread(&TDirectoryReader::Run, this, iFolder, std::move(iProbe), generation);
}

void TDirectoryReader::Post(int iGeneration, std::function<void()> iReport) {
    // The receiver's thread runs the report only while this read is still the current one;
    // the reader itself may be gone by then, so the report holds only the generation.
    const std::shared_ptr<std::atomic<int>> generation = fGeneration;
    TQueuedCallEvent::Post(fCallReceiver.data(), [generation, iGeneration, report = std::move(iReport)] {
        if (generation->load() == iGeneration)
            report();
    });
}

void TDirectoryReader::Run(const QString& iFolder, const TDurationProbe& iProbe, int iGeneration) {
    // Linux takes at most 15 characters here, and this name uses them all.
    pthread_setname_np(pthread_self(), "DirectoryReader");
    const std::shared_ptr<std::atomic<bool>> cancel = fCancel;
    const QFileInfo info(iFolder);
    if (!info.isDir() || !info.isReadable() || !QDir(iFolder).isReadable()) {
        const QString message =
            Translate("The folder %1 cannot be read.").arg(QDir::toNativeSeparators(iFolder));
        Post(iGeneration, [this, message] {
            if (OnError)
                OnError(message);
        });
        fRunning.store(false);
        return;
    }
    QStringList names;
    QDirIterator it(iFolder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext() && !cancel->load()) {
        it.next();
        const QString name = it.fileName();
        if (!fFilter || fFilter(name))
            names << name;
    }
    const auto before = [](const QString& a, const QString& b) {
        return NaturalCompareText(a, b, false) < 0;
    };
    // The first rows are wanted first: they are put in order before the rest, which only
    // follows them.
    const auto firstEnd = names.begin() + std::min<qsizetype>(cFirstBatch, names.size());
    std::nth_element(names.begin(), firstEnd, names.end(), before);
    std::sort(names.begin(), firstEnd, before);
    bool restSorted = false;
    // An empty folder still gets one report, with no names and last set. 5000 names go out as 64,
    // 2000, 2000 and 936.
    for (qsizetype start = 0; !cancel->load();) {
        if (start > 0 && !restSorted) {
            std::sort(firstEnd, names.end(), before);
            restSorted = true;
        }
        const qsizetype count = std::min<qsizetype>(start == 0 ? cFirstBatch : cBatch, names.size() - start);
        const QStringList batch = names.mid(start, count);
        start += count;
        const bool last = start >= names.size();
        Post(iGeneration, [this, batch, last] {
            if (OnNames)
                OnNames(batch, last);
        });
        if (last)
            break;
    }
    if (iProbe) {
        const QString folder = QDir(iFolder).absolutePath() + QLatin1Char('/');
        std::vector<TDuration> durations;
        for (qsizetype i = 0; i < names.size() && !cancel->load(); ++i) {
            const int seconds = iProbe(folder + names[i]);
            if (seconds > 0)
                durations.push_back({names[i], seconds});
            // Tested for files of unknown duration too, so that the remainder goes out even when
            // the last file has none: 450 known durations arrive as 200, 200 and 50.
            if ((durations.size() >= 200 || i + 1 == names.size()) && !durations.empty()) {
                Post(iGeneration, [this, durations] {
                    if (OnDurations)
                        OnDurations(durations);
                });
                durations.clear();
            }
        }
    }
    // Also reached after a cancel. The receiver may still have posted reports to run.
    fRunning.store(false);
}
